// The opponent asked for by key in a battle of the shipped game, in English and German: the wild opponent's caught
// text and size in the language's decimals, a trainer's opponent without a caught text, nobody outside battles.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/battle_time.h"
#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

struct FoeTexts {
  std::string language;
  std::string uncaught;
  std::string caught;
  std::string opponent;
  std::string measure;
  std::string nobody;
};

void PrintTo(const FoeTexts& texts, std::ostream* out) { *out << texts.language; }

class FoeProfileTrip : public ::testing::TestWithParam<FoeTexts> {};

// The first text the describe key said (the turn menu it waited for follows), or empty.
std::string describedFoe(test::ShippedPlayer& trip) {
  const std::vector<test::Heard> heard = trip.press(Action::Explain);
  return heard.empty() ? std::string() : heard.front().text;
}

TEST_P(FoeProfileTrip, TheDescribeKeySpeaksTheOpponent) {
  const FoeTexts& expected = GetParam();
  test::ShippedPlayer trip(expected.language);
  test::PlayedGame& game = trip.played;
  game.state.party = {createZevuduz(*game.database, 7, 30, nullptr, kContentTrainerId)};

  // Outside battles the key describes the place; asked for directly, nobody faces the player.
  EXPECT_EQ(game.feature<BattleOperations>().describeFoe(), expected.nobody);

  // Zapril: 0.4 metres, 6.0 kilograms on average.
  const auto wildBattle = [&game] {
    game.feature<WorldOperations>().startBattle({createZevuduz(*game.database, 25, 5, nullptr, kContentTrainerId)},
                                                true, "", "", gen4::EncounterOrigin::OnFoot);
    (void)game.takeOutputs();
  };
  wildBattle();
  std::string said = describedFoe(trip);
  EXPECT_TRUE(said.starts_with(expected.uncaught + expected.opponent)) << said;
  EXPECT_TRUE(said.ends_with(expected.measure)) << said;

  game.battle.running = false;
  game.state.caught.insert(25);
  wildBattle();
  said = describedFoe(trip);
  EXPECT_TRUE(said.starts_with(expected.caught + expected.opponent)) << said;

  game.battle.running = false;
  game.feature<WorldOperations>().startBattle({createZevuduz(*game.database, 25, 5, nullptr, kContentTrainerId)}, false,
                                              "", "", gen4::EncounterOrigin::OnFoot);
  (void)game.takeOutputs();
  said = describedFoe(trip);
  EXPECT_TRUE(said.starts_with(expected.opponent)) << said;
  EXPECT_TRUE(said.ends_with(expected.measure)) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FoeProfileTrip,
    ::testing::Values(
        FoeTexts{"en", "Not yet caught. ", "Already caught. ", "Opponent: Zapril, number 25. Type Electric. ",
                 "Fully grown Dizirud of this species average 0.4 metres tall and weigh 6.0 kilograms.",
                 "There is no Dizirud facing you right now."},
        FoeTexts{"de", "Noch nicht gefangen. ", "Bereits gefangen. ", "Gegner: Zapril, Nummer 25. Typ Elektro. ",
                 "Ausgewachsene Dizirud dieser Art sind durchschnittlich 0,4 Meter groß und wiegen 6,0 Kilogramm.",
                 "Gerade steht dir kein Dizirud gegenüber."}),
    [](const ::testing::TestParamInfo<FoeTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
