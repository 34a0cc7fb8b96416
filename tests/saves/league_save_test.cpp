// A League challenge kept by a save: saving between battles in the third hall and loading it into a new game keeps
// the attempt, which then goes on; a broken challenge record is neither written nor loaded.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/game.h"
#include "game/league/league_world.h"
#include "game/links/league_links.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using test::errorOf;

// Plays three halls, saves, loads into a second player's game and finishes the challenge there, so
// whatever the later steps need must have come through the save text.
TEST(LeagueSave, AnAttemptSavedInTheThirdHallGoesOnAfterLoading) {
  test::LeaguePlayer player;
  Game& game = player.game;
  player.press(Action::Left);
  player.choose("leagueentry", 1);
  for (int hall = 1; hall <= 3; ++hall) {
    // The entry choice already leads into hall 1, so the step to the left is needed just for halls
    // 2 and 3.
    if (hall > 1) player.press(Action::Left);
    ASSERT_EQ(game.state.map, test::kLeagueHalls[hall]);
    player.fightToTheEnd();
  }
  // The save is taken after the third win and before the champion's room, so three win flags must
  // come back and the champion's must be absent.
  std::stringstream saved;
  game.writeSave(saved);

  test::LeaguePlayer later;
  later.game.readSave(saved);
  EXPECT_EQ(later.game.state.map, "league3");
  EXPECT_TRUE(later.game.feature<LeagueOperations>().leagueChallengeActive());
  for (const char* opponent : {"trainer_league1", "trainer_league2", "trainer_league3"}) {
    EXPECT_TRUE(later.game.state.flags.contains(std::string("league:won:") + opponent)) << opponent;
  }
  EXPECT_FALSE(later.game.state.flags.contains("league:won:trainer_champion"));
  (void)later.texts();
  later.press(Action::Left);
  EXPECT_EQ(later.game.state.map, "champion");
  later.fightToTheEnd();
  EXPECT_TRUE(later.game.state.flags.contains("league:won:trainer_champion"));
  // A win during the challenge is kept as a league:won: flag; the champion stays out of the
  // defeated set even after losing.
  EXPECT_FALSE(later.game.state.defeated.contains("trainer_champion"));
}

TEST(LeagueSave, ABrokenChallengeIsNeitherWrittenNorLoaded) {
  const std::string won = "league:won:trainer_";
  const struct {
    const char* label;
    const char* room;
    std::set<std::string> flags;
    std::string error;
  } cases[] = {
      {"a challenge on the forecourt", "league", {"league:active"}, "Ungültiger Standort einer laufenden Ligaserie."},
      {"the second win without the first",
       "league2",
       {"league:active", won + "league2"},
       "Ungültiger Fortschritt einer Ligaserie."},
      {"a win over another trainer", "league1", {"league:active", won + "rival"}, "Ungültige Ligaserie im Spielstand."},
      {"a broken Hall of Fame team", "league", {"hall:v1:1 \"\" 1 25 5 \"\" 3"}, "Ungültiges Siegerteam."},
  };
  for (const auto& c : cases) {
    test::LeaguePlayer player;
    Game& game = player.game;
    // Starting from a valid state leaves the room and the added flags as the reason for the
    // refusal.
    State broken = game.state;
    broken.map = c.room;
    broken.flags.insert(c.flags.begin(), c.flags.end());
    const State before = game.state;
    EXPECT_EQ(errorOf([&] { game.restoreState(broken); }), c.error) << c.label;
    EXPECT_EQ(game.state.map, before.map) << c.label;
    EXPECT_EQ(game.state.flags, before.flags) << c.label;
    // Assigning the state directly goes round the check in restoreState, so the broken record
    // reaches the writer, which must refuse it with the same message.
    game.state = broken;
    std::stringstream out;
    EXPECT_EQ(errorOf([&] { game.writeSave(out); }), c.error) << c.label;
  }
}

}  // namespace
}  // namespace yorl
