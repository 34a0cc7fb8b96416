// The shipped water areas crossed by keys in English and German: with the Surf machine in the Bag the player sets
// off at the Dawn Path fork, lands and walks away; then crosses Echo Lake through the whirlpool, lands on the islet,
// sets off again, is saved and loaded on the water and goes ashore at the promenade.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/player_travel.h"
#include "game/heard.h"
#include "game/shipped_player.h"
#include "game/world/water_trip.h"
#include "tests/game/room_questions_stub.h"

namespace yorl {
namespace {

using test::Heard;

struct CrossingTexts {
  std::string language;
  std::string helperCall;
  std::string helperResume;
  std::string whirlpool;
  std::string locationChanged;
};

void PrintTo(const CrossingTexts& texts, std::ostream* out) { *out << texts.language; }

class WaterCrossingScenario : public ::testing::TestWithParam<CrossingTexts> {};

bool heardSound(const std::vector<Heard>& heard, const std::string& sound) {
  return std::any_of(heard.begin(), heard.end(), [&sound](const Heard& one) {
    return std::find(one.sounds.begin(), one.sounds.end(), sound) != one.sounds.end();
  });
}

// Presses the key, then Enter on every text that waits, as a player listening to the end would.
std::vector<Heard> act(test::ShippedPlayer& player, Action action) {
  std::vector<Heard> heard = player.press(action);
  for (int guard = 0; player.played.outputQueue().waiting() && guard < 20; ++guard) {
    for (Heard& more : player.press(Action::Confirm)) heard.push_back(std::move(more));
  }
  return heard;
}

std::vector<std::string> tripKeys(const State& state) {
  std::vector<std::string> keys;
  for (const std::string& flag : state.flags) {
    if (flag.starts_with("watertrip:")) keys.push_back(flag);
  }
  return keys;
}

TEST_P(WaterCrossingScenario, BothShippedWaterAreasAreCrossedByKeys) {
  const CrossingTexts& expected = GetParam();
  test::ShippedPlayer player(expected.language);
  test::PlayedGame& game = player.played;
  // A strong lead and a long Repel keep wild Zevuduz out of the way; none of the party knows Surf.
  game.state.party = {createZevuduz(*game.database, 7, 100, nullptr, kContentTrainerId)};
  game.state.party[0].moves = {{"tackle", 35, 0, {}}};
  game.state.repel = 200;
  // The swimmer on the pond has been beaten already.
  game.state.defeated.insert("pond_swimmer_lia");
  game.state.inventory["pt_hm03"] = 1;
  game.state.inventory["travel_radio"] = 1;
  std::vector<std::optional<PlayerTravel>> travels;
  test::roomQuestions(game).roomChange = [&travels](const std::string&, const std::optional<PlayerTravel>& travel) {
    travels.push_back(travel);
  };

  // The Reed Pond from the fork of the Dawn Path.
  game.state.map = "fork";
  (void)act(player, Action::Right);
  ASSERT_EQ(game.menus().current(), "waterconfirm");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.helperCall});
  (void)act(player, Action::Confirm);
  EXPECT_EQ(game.state.map, "route1_pond");
  EXPECT_EQ(tripKeys(game.state),
            (std::vector<std::string>{"watertrip:v1:companion:131:", "watertrip:v1:shore:fork", "watertrip:v1:surf"}));
  ASSERT_TRUE(travels.back().has_value());
  EXPECT_EQ(*travels.back(), (PlayerTravel{"surf", 131, ""}));
  (void)act(player, Action::Left);
  EXPECT_EQ(game.state.map, "fork");
  EXPECT_EQ(travels.back(), (PlayerTravel{"land", 131, ""}));
  EXPECT_EQ(tripKeys(game.state).size(), 3U);
  (void)act(player, Action::Up);
  EXPECT_EQ(game.state.map, "route1");
  EXPECT_TRUE(tripKeys(game.state).empty());

  // Echo Lake, open to holders of the Echo Badge; the whirlpool needs its move as well.
  game.state.defeated.insert("leader_zaza");
  game.state.inventory["hm06"] = 1;
  game.state.map = "klang_shore";
  (void)act(player, Action::Down);
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.helperCall});
  // Something moved the player before the confirmation.
  game.state.map = "klang_south";
  const std::vector<Heard> stale = act(player, Action::Confirm);
  EXPECT_TRUE(test::anyHeard(stale, expected.locationChanged));
  EXPECT_EQ(game.state.map, "klang_south");
  game.state.map = "klang_shore";
  (void)act(player, Action::Down);
  (void)act(player, Action::Confirm);
  ASSERT_EQ(game.state.map, "klang_lake");
  // The helper's rotation went on: the second helper carries the player this time.
  EXPECT_EQ(readWaterCompanion(game.state, *game.database), (PlayerTravel{"surf", 9, ""}));

  (void)act(player, Action::Right);
  ASSERT_EQ(game.menus().current(), "waterconfirm");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.whirlpool});
  EXPECT_TRUE(heardSound(act(player, Action::Confirm), "field.whirlpool"));
  EXPECT_EQ(game.state.map, "klang_lake_east");
  // Back through the calmed channel: no question and no whirlpool sound.
  EXPECT_FALSE(heardSound(act(player, Action::Left), "field.whirlpool"));
  EXPECT_EQ(game.state.map, "klang_lake");

  // The islet, and off again with the same helper.
  (void)act(player, Action::Down);
  EXPECT_EQ(game.state.map, "klang_islet");
  (void)act(player, Action::Up);
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.helperResume});
  (void)act(player, Action::Confirm);
  EXPECT_EQ(game.state.map, "klang_lake");
  EXPECT_TRUE(game.state.flags.contains("watertrip:v1:shore:klang_shore"));

  // Saved and loaded on the water: the trip is kept, the whirlpool asks and sounds once more.
  const State saved = game.state;
  game.restoreState(saved);
  EXPECT_EQ(game.state.map, "klang_lake");
  EXPECT_EQ(tripKeys(game.state), tripKeys(saved));
  (void)act(player, Action::Right);
  ASSERT_EQ(game.menus().current(), "waterconfirm");
  EXPECT_TRUE(heardSound(act(player, Action::Confirm), "field.whirlpool"));
  (void)act(player, Action::Left);
  EXPECT_EQ(game.state.map, "klang_lake");

  // Ashore at the promenade, then away from the lake: the trip ends.
  (void)act(player, Action::Up);
  EXPECT_EQ(game.state.map, "klang_shore");
  EXPECT_EQ(travels.back(), (PlayerTravel{"land", 9, ""}));
  (void)act(player, Action::Up);
  EXPECT_EQ(game.state.map, "klang_south");
  EXPECT_TRUE(tripKeys(game.state).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WaterCrossingScenario,
    ::testing::Values(CrossingTexts{"en", "Call a Surf helper and set off", "Continue with your Surf helper",
                                    "Cross the swirling channel with Whirlpool",
                                    "Please choose a water route from your current location."},
                      CrossingTexts{"de", "Einen Surfer-Helfer rufen und aufbrechen", "Mit deinem Surfer-Helfer weiter",
                                    "Die Strudelrinne mit Strudel überqueren",
                                    "Bitte wähle einen Wasserweg von deinem aktuellen Standort aus."}),
    [](const ::testing::TestParamInfo<CrossingTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
