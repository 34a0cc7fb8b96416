// The way to the Forest Shrine walked by keys exactly as the guides' Relic Ball advice describes it, in English and
// in German: from the Echoford Gym's backyard into Whispering Forest, then Moss Path, Old Oak, Root Steps and twice
// more to the right to the shrine, and back the same way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/action.h"
#include "game/base/key_table.h"
#include "game/heard.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// No wild Zevuduz ever comes out: every draw gives its upper bound.
class NoForestDraws final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

// Keys as the main window hands them on, through its key table.
constexpr int kKeyLeft = key::kLeft;
constexpr int kKeyRight = key::kRight;

struct ForestStep {
  int key;
  const char* room;
  const char* english;  // the arrival's first words
  const char* german;
  bool namedInAdvice;  // the advice names this room by its name
};

// The advice: "Start at Moss Path: go right to Old Oak, right to Root Steps, then right twice to the shrine."
const std::vector<ForestStep> kIntoTheForest = {
    {kKeyRight, "whisper_moss_path", "Moss Path. ", "Moospfad. ", true},
    {kKeyRight, "whisper_old_oak", "Old Oak. ", "Alte Eiche. ", true},
    {kKeyRight, "whisper_root_steps", "Root Steps. ", "Wurzelstufen. ", true},
    {kKeyRight, "whisper_fern_rise", "Fern Rise. ", "Farnhang. ", false},
    {kKeyRight, "foxwood_shrine", "Forest Shrine. ", "Waldschrein. ", true},
};

const std::vector<ForestStep> kBackOut = {
    {kKeyLeft, "whisper_fern_rise", "Fern Rise. ", "Farnhang. ", false},
    {kKeyLeft, "whisper_root_steps", "Root Steps. ", "Wurzelstufen. ", false},
    {kKeyLeft, "whisper_old_oak", "Old Oak. ", "Alte Eiche. ", false},
    {kKeyLeft, "whisper_moss_path", "Moss Path. ", "Moospfad. ", false},
    {kKeyLeft, "klang_backyard", "Gym Backyard. ", "Arenahof. ", false},
};

class WhisperingForestWalk : public ::testing::TestWithParam<const char*> {
 protected:
  WhisperingForestWalk() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
  }

  bool german() const { return std::string(GetParam()) == "de"; }

  // A League winner with a partner standing in the room.
  void standIn(const std::string& room) {
    State state = game.state;
    state.party = {createZevuduz(shippedWorld(), 1, 60, nullptr, static_cast<std::int32_t>(state.trainerId))};
    state.defeated.insert({"rival_voduz_0", "wegwache_finn", "trainer_champion"});
    state.flags.insert("intro_rival:done");
    state.map = room;
    state.x = 4;
    state.y = 2;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  std::vector<std::string> press(int key) {
    game.action(actionOfKey(key));
    std::vector<std::string> spoken;
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) spoken.push_back(output.text);
    }
    return spoken;
  }

  // Walks the steps; each key reaches its room and the arrival starts with the room's name.
  void walk(const std::vector<ForestStep>& steps) {
    for (const ForestStep& step : steps) {
      const std::vector<std::string> spoken = press(step.key);
      ASSERT_EQ(game.state.map, step.room);
      ASSERT_FALSE(spoken.empty()) << step.room;
      EXPECT_TRUE(spoken.front().starts_with(german() ? step.german : step.english)) << spoken.front();
    }
  }

  NoForestDraws random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_P(WhisperingForestWalk, TheRelicBallAdviceLeadsFromMossPathToTheShrineByItsOwnDirections) {
  // The advice names the places of the walk in the order the walk meets them.
  const std::string advice = game.localization.text("npc.travel_advice.relic_ball", "");
  std::size_t from = 0;
  for (const ForestStep& step : kIntoTheForest) {
    if (!step.namedInAdvice) continue;
    std::string name = german() ? step.german : step.english;
    name.resize(name.size() - 2);
    if (step.room == std::string("foxwood_shrine")) name = german() ? "Schrein" : "shrine";
    // German inflects the places after "zu": "zur Alten Eiche", "zu den Wurzelstufen".
    if (german() && name == "Alte Eiche") name = "Alten Eiche";
    const std::size_t at = advice.find(name, from);
    ASSERT_NE(at, std::string::npos) << name << " after " << from << " in " << advice;
    from = at + name.size();
  }

  // Whispering Forest begins east of the Gym's backyard, where the mirror advice already leads.
  standIn("klang_backyard");
  walk(kIntoTheForest);

  // The shrine itself stands in the room's list of things to examine.
  game.menus().clear();
  (void)press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "room");
  bool listed = false;
  for (const std::string& row : game.menus().rows()) {
    listed = listed || row.starts_with(german() ? "Waldschrein" : "Forest Shrine");
  }
  EXPECT_TRUE(listed);
  game.menus().clear();

  walk(kBackOut);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WhisperingForestWalk, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
