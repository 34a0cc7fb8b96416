// The League played by keys on the League world, seeded: enter, win halls 1 to 4, lose in hall 5, enter again and win
// all five; the Hall of Fame then holds exactly the team of that victory. In English and German.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/league/hall_of_fame.h"
#include "game/links/league_links.h"
#include "league_world.h"

namespace yorl {
namespace {

class LeagueScenario : public ::testing::TestWithParam<const char*> {
 protected:
  test::LeaguePlayer player{GetParam()};
  test::PlayedGame& game = player.played;

  std::string said(const std::string& english, const std::string& german) const {
    return std::string(GetParam()) == "de" ? german : english;
  }

  // From the forecourt: the step west, the entry menu and its second row.
  void enter() {
    ASSERT_EQ(game.state.map, "league");
    player.press(Action::Left);
    player.choose("leagueentry", 1);
    ASSERT_TRUE(game.feature<LeagueOperations>().leagueChallengeActive());
    ASSERT_EQ(game.state.map, "league1");
  }

  // Fights the opponent of the hall the player stands in; a win leaves its flag.
  void fightHall(int hall) {
    ASSERT_EQ(game.state.map, test::kLeagueHalls[hall]);
    player.fightToTheEnd();
  }

  // The step west into the next hall, which opens its opponent's challenge.
  void walkOn(int hall) {
    player.press(Action::Left);
    ASSERT_EQ(game.state.map, test::kLeagueHalls[hall]) << ::testing::PrintToString(player.transcript);
  }
};

TEST_P(LeagueScenario, FourHallsThenADefeatThenTheWholeLeague) {
  enter();
  fightHall(1);
  EXPECT_TRUE(game.state.flags.contains("league:won:trainer_league1"));
  EXPECT_FALSE(game.state.defeated.contains("trainer_champion"));
  // The way back stays closed.
  player.transcript.clear();
  player.press(Action::Right);
  EXPECT_EQ(game.state.map, "league1");
  ASSERT_FALSE(player.transcript.empty());
  EXPECT_TRUE(player.transcript.back().starts_with(
      said("The door behind you is closed.", "Die Tür hinter dir ist verschlossen.")));
  walkOn(2);
  fightHall(2);
  walkOn(3);
  fightHall(3);
  walkOn(4);
  fightHall(4);
  EXPECT_TRUE(game.state.flags.contains("league:won:trainer_champion"));
  EXPECT_FALSE(game.state.defeated.contains("trainer_champion")) << "kept out during the challenge";

  // A worn-out team loses in the fifth hall: the challenge ends at the healing station.
  Zevuduz tired = createZevuduz(*game.database, 3, 2, nullptr, 65535);
  tired.moves = {ZevuduzMove{"tackle", 35, 0, std::nullopt}};
  tired.hp = 1;
  const std::vector<Zevuduz> team = game.state.party;
  game.state.party = {tired};
  walkOn(5);
  player.fightToTheEnd();
  EXPECT_EQ(game.state.map, "league_center");
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());
  for (const char* opponent : test::kLeagueOpponentIds) {
    EXPECT_FALSE(game.state.flags.contains(std::string("league:won:") + opponent)) << opponent;
  }
  EXPECT_TRUE(player.heard(
      said("The League challenge has ended. All five battles start over on your next attempt.",
           "Die Liga-Herausforderung ist beendet. Beim nächsten Versuch beginnen alle fünf Kämpfe von vorn.")))
      << ::testing::PrintToString(player.transcript);
  EXPECT_TRUE(readHallOfFame(game.state).empty());

  // Healed and with the strong team again, the player walks back and wins all five.
  game.state.party = team;
  player.press(Action::Down);
  EXPECT_EQ(game.state.map, "league");
  enter();
  fightHall(1);
  for (int hall = 2; hall <= 5; ++hall) {
    walkOn(hall);
    fightHall(hall);
  }
  EXPECT_TRUE(player.heard(said("You have won the entire League challenge! The Hall of Fame awaits.",
                                "Du hast die gesamte Liga-Herausforderung gewonnen! Die Ruhmeshalle erwartet dich.")));
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());
  EXPECT_TRUE(game.state.defeated.contains("trainer_champion"));
  const std::vector<HallOfFameEntry> hall = readHallOfFame(game.state);
  ASSERT_EQ(hall.size(), 1U);
  EXPECT_EQ(hall[0].number, 1);
  EXPECT_EQ(hall[0].date, "20240513");
  ASSERT_EQ(hall[0].members.size(), 2U);
  EXPECT_EQ(hall[0].members[0].species, 3);
  EXPECT_EQ(hall[0].members[1].species, 9);
  EXPECT_EQ(hall[0].members[0].level, 100);

  // The Hall of Fame's door is open now; the historian greets the player in her own words, and once they are heard
  // her records open on the new team, its day said as a date of the player's language.
  walkOn(6);
  player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "room");
  player.transcript.clear();
  player.choose("room", 0);
  EXPECT_EQ(player.transcript,
            std::vector<std::string>{said("Alma: Every team that has won the Star League is written in this book. "
                                          "Shall I read you the records?",
                                          "Alma: Jedes Team, das die Sternenliga gewonnen hat, steht in diesem Buch. "
                                          "Soll ich dir die Aufzeichnungen vorlesen?")});
  EXPECT_NE(game.menus().current(), "hallrecords") << "the records wait until the greeting is heard";
  player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "hallrecords") << ::testing::PrintToString(player.transcript);
  EXPECT_EQ(game.menus().rows(),
            std::vector<std::string>{said("Winning team 1, 13 May 2024", "Siegerteam 1, 13. Mai 2024")});
  ASSERT_FALSE(player.transcript.empty());
  EXPECT_EQ(player.transcript.back(),
            said("Winning team 1, 13 May 2024. 1 of 1", "Siegerteam 1, 13. Mai 2024. 1 von 1"));
  // Outside a challenge the halls no longer refuse the way deeper, but the first step still asks.
  game.state.map = "league1";
  EXPECT_EQ(player.league().leagueHallDoor("league1", "league2").render(game.localization), "");
  game.state.map = "league";
  game.menus().close();
  player.press(Action::Left);
  EXPECT_EQ(game.menus().current(), "leagueentry");
  EXPECT_EQ(game.state.map, "league");
}

INSTANTIATE_TEST_SUITE_P(Languages, LeagueScenario, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace yorl
