// What the player hears on arriving and on asking where they are, on the shipped world by keys in English and German:
// "Here:" names every person the room list holds, the ferry mates at their posts among them; a stretch of water that
// bears its route's name is named once, on arrival and on N; and N in every room of the world names no place twice
// in a row and ends in the blank after its paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/shipped_world.h"
#include "game/world/world_feature.h"

namespace yorl::test {
namespace {

// The name a text says twice in a row, or empty: a sentence that only repeats the one before it, or the end of a label
// ("Route 8: Kelp Strait") said again as the next sentence.
std::string nameSaidTwice(const std::string& text) {
  std::vector<std::string> sentences;
  std::size_t start = 0;
  for (std::size_t end = text.find(". "); end != std::string::npos; end = text.find(". ", start)) {
    sentences.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  for (std::size_t i = 1; i < sentences.size(); ++i) {
    const std::string& said = sentences[i];
    if (!said.empty() && (sentences[i - 1] == said || sentences[i - 1].ends_with(": " + said))) return said;
  }
  return {};
}

TEST(NameSaidTwice, FindsARepeatedNameAndNothingElse) {
  EXPECT_EQ(nameSaidTwice("Route 8: Kelp Strait. Kelp Strait. Open water. Paths: "), "Kelp Strait");
  EXPECT_EQ(nameSaidTwice("Frost Road. Frost Road. Paths: Up: Town. "), "Frost Road");
  EXPECT_EQ(nameSaidTwice("Route 2: Echo Way. Echo Way Hillside. Paths: Up: Echo Way Hillside. "), "");
  EXPECT_EQ(nameSaidTwice("Route 8: Kelp Strait. You are on the water with Surf. Paths: "), "");
}

// No wild Zevuduz ever comes out: every draw gives its upper bound.
class ArrivalDrawsHigh final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

class ArrivalWords : public ::testing::TestWithParam<const char*> {
 protected:
  ArrivalWords() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
  }

  bool german() const { return std::string(GetParam()) == "de"; }

  // A save standing in the room with a partner that knows Surf and the HM earned, the Surf Gym and the pier's sailor
  // beaten.
  void standIn(const std::string& room) {
    State state = game.state;
    Zevuduz surfer = createZevuduz(shippedWorld(), 9, 60, nullptr, 65535);
    surfer.moves = {ZevuduzMove{"surf", 15, 0, std::nullopt}};
    state.party = {surfer};
    state.defeated = {"rival_voduz_0", "wegwache_finn", "leader_brisalia", "tangwik_pier_sailor_fiete"};
    state.flags.insert({"intro_rival:done", "fieldtool:earned:surf"});
    state.map = room;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // The step and every text it made, the water's confirmation taken.
  std::vector<Heard> step(Action action) {
    std::vector<Heard> heard = pressAndHear(game, action);
    if (game.menus().current() == "waterconfirm") {
      const std::vector<Heard> more = pressAndHear(game, Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
    return heard;
  }

  std::string actorName(const std::string& id) const {
    return game.localization.text("world.actor." + id + ".name", "");
  }

  std::string roomName(const std::string& room) const {
    return game.localization.text("world.room." + room + ".name", "");
  }

  ArrivalDrawsHigh random;
  KeptGame kept;
  PlayedGame& game = kept.played;
};

TEST_P(ArrivalWords, HereNamesTheFerryMatesBesideEveryoneElse) {
  struct Case {
    const char* from;
    Action action;
    const char* room;
    std::vector<std::string> people;
  };
  const Case cases[] = {
      {"tangwik", Action::Right, "tangwik_pier", {"ferry_tangwik_brisalia", "tangwik_pier_sailor_fiete"}},
      {"brisalia", Action::Left, "brisalia_pier", {"ferry_brisalia_tangwik"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    standIn(c.from);
    const std::vector<Heard> heard = step(c.action);
    ASSERT_EQ(game.state.map, c.room);
    ASSERT_FALSE(heard.empty());
    std::string names;
    for (const std::string& person : c.people) names += (names.empty() ? "" : ", ") + actorName(person);
    const std::string here =
        c.people.size() == 1 ? (german() ? " Hier: " : " Here: ") : (german() ? " Hier sind: " : " Here: ");
    const std::string& arrival = heard.front().text;
    EXPECT_TRUE(arrival.starts_with(roomName(c.room) + ". ")) << arrival;
    EXPECT_TRUE(arrival.ends_with(here + names + ".")) << arrival;
  }
}

TEST_P(ArrivalWords, SurfingOntoTheStraitNamesItOnce) {
  standIn("tangwik_pier");
  const std::vector<Heard> heard = step(Action::Right);
  ASSERT_EQ(game.state.map, "meerweg_1");
  const std::string heading = german() ? "Route 8: Tangstraße. " : "Route 8: Kelp Strait. ";
  const auto arrival =
      std::find_if(heard.begin(), heard.end(), [&heading](const Heard& one) { return one.text.starts_with(heading); });
  ASSERT_NE(arrival, heard.end()) << ::testing::PrintToString(heard.size());
  const std::string description = game.localization.text("world.room.meerweg_1.base.description", "");
  EXPECT_TRUE(arrival->text.starts_with(heading + description + " ")) << arrival->text;
  // N there says the route's label in the room's place, then the surfing sentence and the long description.
  const std::vector<Heard> described = pressAndHear(game, Action::DescribeLocation);
  ASSERT_EQ(described.size(), 1u);
  const std::string surfing = german() ? "Du bist mit Surfer auf dem Wasser. " : "You are on the water with Surf. ";
  const std::string full = game.localization.text("world.room.meerweg_1.base.long_description", "");
  EXPECT_TRUE(described.front().text.starts_with(heading + surfing + full + " ")) << described.front().text;
}

TEST_P(ArrivalWords, EveryRoomIsNamedOnceAndItsTextEndsInTheBlankAfterItsPaths) {
  standIn("tangwik_pier");
  WorldFeature& world = game.feature<WorldFeature>();
  const std::string paths = german() ? " Wege: " : " Paths: ";
  for (const auto& entry : shippedWorld().maps) {
    const std::string& id = entry.first;
    SCOPED_TRACE(id);
    game.state.map = id;
    const std::vector<Heard> heard = pressAndHear(game, Action::DescribeLocation);
    ASSERT_EQ(heard.size(), 1u);
    const std::string& text = heard.front().text;
    EXPECT_EQ(nameSaidTwice(text), "") << text;
    // Every room of the world has a way on, and each path closes with its full stop and a blank.
    EXPECT_TRUE(text.ends_with(". ")) << text;
    EXPECT_NE(text.find(paths), std::string::npos) << text;
    // Arriving from off its route names the room after the route's label.
    EXPECT_EQ(nameSaidTwice(world.arrivalHeading(world.routeChangeCaption("", id), id)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ArrivalWords, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
