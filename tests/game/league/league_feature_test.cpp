// The League's rules one by one on the League world: the hall doors, who counts as beaten, scripted battles, the
// entry and abort menus, talking to the opponents and the historian, and the victory.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/base/feature_groups.h"
#include "game/league/hall_feature.h"
#include "game/league/hall_of_fame.h"
#include "game/league/league_feature.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/shipped_player.h"
#include "game/support/feature_bench.h"
#include "league_world.h"

namespace yorl {
namespace {

// Checks the League's rules at two levels. The tables ask a LeagueFeature alone on a bench for
// single answers, while the other tests run a whole seeded game through keys, menus and direct
// calls to its operations. Both levels share one model of progress: the flag league:active marks a
// running challenge, a league:won: flag marks an opponent beaten in it, and trainer_champion among
// the defeated marks the League as won. A test sets this state first, then acts, then reads the
// spoken texts, the menu and the state. The sentences below are compared with the game's English
// texts, so a change of wording there must be repeated here.
const std::string kRestart =
    "The League challenge starts on the forecourt outside the first hall. Return there to enter again.";
const std::string kClosed =
    "The door behind you is closed. To return to the forecourt, end the League challenge under More options. All "
    "battles start over on your next attempt.";
const std::string kWinFirst = "Win the battle in this hall first.";
const std::string kStay = "You stay on the League forecourt.";
// What the answer to the League's question said before the place, which follows it when the player stays in the room.
std::string beforePlace(const std::vector<std::string>& transcript) {
  // The place is the last text, so the answer is the one before it: with kStay and then "Star
  // League Forecourt." this gives kStay. Fewer than two texts give an empty string, so the
  // comparison fails instead of reading outside the vector.
  return transcript.size() < 2 ? std::string() : transcript[transcript.size() - 2];
}
const std::string kRequirements = "You need a team that can battle, and you must be on the League forecourt.";
const std::string kBetween = "You can only end a League challenge between battles.";
const std::string kPrepare =
    "The League challenge starts on the forecourt. You can prepare there before entering the first hall.";
const std::string kBriefing =
    "A League challenge consists of five battles. Beyond the first door, you cannot return to the healing station. "
    "You can use healing items you brought with you. If you lose or end the challenge, your next attempt starts from "
    "the beginning.";

// Opponents count from 1 and the id array from 0, so won(4) gives "league:won:trainer_champion".
// The argument must lie between 1 and 5.
std::string won(int opponent) { return std::string("league:won:") + test::kLeagueOpponentIds[opponent - 1]; }

// Fills in only the id and the role. The tables can therefore ask about a trainer without looking
// one up on a map, but an answer that needed a name or a team would find none here.
Actor actorOf(const std::string& id) {
  Actor actor;
  actor.id = id;
  actor.role = "trainer";
  return actor;
}

// Plays the whole game. GoogleTest builds a new fixture for each test, so flags, party and
// transcript never carry over from one test to the next.
class LeagueRules : public ::testing::Test {
 protected:
  test::LeaguePlayer player;
  // Refers into player, so player has to stay declared before it.
  test::PlayedGame& game = player.played;

  // Puts the challenge into a known state without playing it. Only flags with the prefix league:
  // are dropped first, so others such as rest:league_center survive. Among the defeated only
  // trainer_champion is touched; an entry like trainer_league1 stays.
  void setChallenge(bool active, std::set<int> wins, bool champion) {
    std::erase_if(game.state.flags, [](const std::string& flag) { return flag.starts_with("league:"); });
    if (active) game.state.flags.insert("league:active");
    for (int opponent : wins) game.state.flags.insert(won(opponent));
    if (champion) {
      game.state.defeated.insert("trainer_champion");
    } else {
      game.state.defeated.erase("trainer_champion");
    }
  }
};

// The League's answers about doors, opponents and battles, asked of the League feature alone on the bench.
class LeagueAnswers : public ::testing::Test {
 protected:
  test::FeatureBench bench{test::leagueWorld()};
  // Members are initialised in the order they are declared, so the bench must come before the
  // feature built on it. The League feature takes the hall feature as its argument.
  LeagueFeature& league = bench.build<LeagueFeature>(bench.build<HallFeature>());

  // Works on a copy of the flags and hands the finished set back to the bench, where the game
  // fixture edits its state in place.
  void setChallenge(bool active, std::set<int> wins, bool champion) {
    std::set<std::string> flags = bench.state().flags;
    std::erase_if(flags, [](const std::string& flag) { return flag.starts_with("league:"); });
    if (active) flags.insert("league:active");
    for (int opponent : wins) flags.insert(won(opponent));
    bench.setFlags(std::move(flags));
    bench.setDefeated("trainer_champion", champion);
  }
};

// An empty reason means an open door. From champion_final to hall with wins 1 to 4 the fifth
// opponent is still missing, so the answer is kWinFirst. The row from league2 to league3 with
// champion set shows that an earlier League victory opens nothing during a new attempt.
TEST_F(LeagueAnswers, HallDoorsByRoomChallengeAndWins) {
  struct Case {
    const char* from;
    const char* to;
    bool active;
    std::set<int> wins;
    bool champion;
    std::string reason;
  } cases[] = {
      // Without a challenge only steps deeper than the first hall are closed, until the League has been won.
      {"league", "league1", false, {}, false, ""},
      {"league1", "league2", false, {}, false, kRestart},
      {"league_center", "champion", false, {}, false, kRestart},
      {"league2", "league1", false, {}, false, ""},
      {"league1", "league", false, {}, false, ""},
      {"league1", "league2", false, {}, true, ""},
      {"champion_final", "hall", false, {}, true, ""},
      {"champion_final", "hall", false, {}, false, kRestart},
      // During a challenge a hall's door opens onward once its opponent is won in this attempt.
      {"league1", "league2", true, {}, false, kWinFirst},
      {"league1", "league2", true, {1}, false, ""},
      {"league2", "league3", true, {1}, false, kWinFirst},
      {"league2", "league3", true, {1}, true, kWinFirst},
      {"league2", "league3", true, {1, 2}, false, ""},
      {"champion", "champion_final", true, {1, 2, 3, 4}, false, ""},
      {"champion_final", "hall", true, {1, 2, 3, 4}, false, kWinFirst},
      // Every way back is closed, even with the hall's opponent won.
      {"league2", "league1", true, {1, 2}, false, kClosed},
      {"league1", "league", true, {1}, false, kClosed},
      {"league3", "league3", true, {1, 2}, false, kClosed},
      {"league2", "league_center", true, {1, 2}, false, kClosed},
      // Outside the halls the challenge closes nothing.
      {"league", "league1", true, {}, false, ""},
      {"league_center", "league", true, {}, false, ""},
  };
  for (const Case& c : cases) {
    // Replaces the League state of the row before, so the rows don't depend on their order.
    setChallenge(c.active, c.wins, c.champion);
    EXPECT_EQ(league.leagueHallDoor(c.from, c.to).render(bench.tools().localization), c.reason)
        << c.from << " > " << c.to << " active " << c.active << " wins " << c.wins.size() << " champion " << c.champion;
  }
}

// During a challenge only this attempt's wins count for the five opponents: trainer_league2 among
// the defeated is not beaten until its flag is set. Outside one the defeated list counts, except
// that trainer_league_voduz is judged by trainer_champion and not by his own id. The rival follows
// the defeated list in both cases.
TEST_F(LeagueAnswers, BeatenInAndOutsideAChallenge) {
  struct Case {
    const char* trainer;
    bool active;
    std::set<int> wins;
    std::set<std::string> defeated;
    bool beaten;
  } cases[] = {
      {"trainer_league2", false, {}, {"trainer_league2"}, true},
      {"trainer_league2", false, {}, {}, false},
      {"trainer_league2", true, {}, {"trainer_league2"}, false},
      {"trainer_league2", true, {1, 2}, {}, true},
      {"trainer_champion", true, {1, 2, 3, 4}, {}, true},
      {"trainer_champion", false, {}, {"trainer_champion"}, true},
      {"trainer_league_voduz", false, {}, {"trainer_league_voduz"}, false},
      {"trainer_league_voduz", false, {}, {"trainer_champion"}, true},
      {"trainer_league_voduz", true, {1, 2, 3, 4}, {"trainer_champion", "trainer_league_voduz"}, false},
      {"rival", true, {}, {"rival"}, true},
      {"rival", false, {}, {}, false},
  };
  for (const Case& c : cases) {
    setChallenge(c.active, c.wins, false);
    // Must follow setChallenge, which clears trainer_champion; the other way round, the rows that
    // list it would lose it.
    bench.setDefeated(c.defeated);
    EXPECT_EQ(league.trainerDefeated(actorOf(c.trainer)), c.beaten)
        << c.trainer << " active " << c.active << " wins " << c.wins.size();
  }
}

// Three things must agree: a running challenge, the opponent's own hall, and wins over those
// before. With wins {2} the third opponent is refused in league3 because the first was never
// beaten in this attempt. Other trainers are the reverse: the rival may battle outside a challenge
// but not during one.
TEST_F(LeagueAnswers, ScriptedBattlesOnlyWithTheOpponentOfTheHall) {
  struct Case {
    const char* trainer;
    const char* room;
    bool active;
    std::set<int> wins;
    bool allowed;
  } cases[] = {
      {"rival", "league", false, {}, true},
      {"rival", "league1", true, {}, false},
      {"trainer_league1", "league1", false, {}, false},
      {"trainer_league1", "league1", true, {}, true},
      {"trainer_league2", "league1", true, {1}, false},
      {"trainer_league2", "league2", true, {1}, true},
      {"trainer_league3", "league3", true, {2}, false},
      {"trainer_league_voduz", "champion_final", true, {1, 2, 3, 4}, true},
      {"trainer_league1", "league", true, {}, false},
  };
  for (const Case& c : cases) {
    setChallenge(c.active, c.wins, false);
    bench.setRoom(c.room);
    EXPECT_EQ(league.leagueBattleAllowed(actorOf(c.trainer)), c.allowed) << c.trainer << " in " << c.room;
  }
}

TEST_F(LeagueRules, TheStepTowardTheFirstHallOpensTheEntryAndThePlayerStays) {
  // The forecourt's west exit leads to league1, so this key asks for the step into the first hall.
  // The map staying at league shows that the menu came in place of the step.
  player.press(Action::Left);
  EXPECT_EQ(game.state.map, "league");
  EXPECT_EQ(game.menus().current(), "leagueentry");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Prepare some more", "Begin the League challenge"}));
  EXPECT_TRUE(player.heard(kBriefing));
  // The rows follow a change of language while the menu is open.
  game.language().setLanguage("de");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Noch etwas vorbereiten", "Die Liga-Herausforderung beginnen"}));
  game.language().setLanguage("en");
  // Takes and drops what is still queued, so that it doesn't enter the transcript with the next
  // key.
  player.texts();
  player.choose("leagueentry", 0);
  EXPECT_EQ(beforePlace(player.transcript), kStay);
  EXPECT_EQ(player.transcript.back(), "Star League Forecourt.");
  EXPECT_TRUE(game.menus().current().empty());

  player.press(Action::Left);
  // Starting from an empty transcript lets the next check compare everything said, so an extra or
  // repeated sentence would fail it.
  player.transcript.clear();
  player.press(Action::Back);
  EXPECT_EQ(player.transcript, (std::vector<std::string>{kStay, "Star League Forecourt."}));
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());

  // The help explains the challenge on either menu.
  player.league().openLeagueMenu("leagueabort");
  player.transcript.clear();
  player.press(Action::Explain);
  ASSERT_FALSE(player.transcript.empty());
  EXPECT_TRUE(player.transcript.back().starts_with("The League challenge has five battles."));
  // Only known menu ids are accepted; any other is an error of the caller and throws.
  EXPECT_THROW(player.league().openLeagueMenu("leagueexit"), std::invalid_argument);
}

TEST_F(LeagueRules, BeginningNeedsAnAbleTeamOnTheForecourtAndARecordableTeam) {
  // The two members are unfit for different reasons, one still an egg and one without hit points.
  // Together they show that a party which isn't empty can still have nobody able to battle.
  Zevuduz egg = player.strong(3);
  egg.eggSteps = 200;
  Zevuduz fainted = player.strong(9);
  fainted.hp = 0;
  game.state.party = {egg, fainted};
  player.league().openLeagueMenu("leagueentry");
  player.choose("leagueentry", 1);
  EXPECT_EQ(beforePlace(player.transcript), kRequirements);
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());

  game.state.party = {player.strong(3)};
  // Now the team is able and only the room is wrong. The refusal is the same sentence, since it
  // names both requirements.
  game.state.map = "league_center";
  player.league().openLeagueMenu("leagueentry");
  player.choose("leagueentry", 1);
  EXPECT_EQ(beforePlace(player.transcript), kRequirements);
  EXPECT_EQ(game.state.map, "league_center");

  // The Hall could not take the team: the challenge never starts.
  game.state.map = "league";
  // With this entry among the flags the team can't be registered. It is found by its exact text,
  // so the erase further down must repeat it character for character.
  game.state.flags.insert("hall:v1:200000 \"\" 1 25 5 \"\" 0");
  player.league().openLeagueMenu("leagueentry");
  player.choose("leagueentry", 1);
  EXPECT_EQ(beforePlace(player.transcript),
            "Your team cannot be registered in the Hall of Fame right now. The League challenge has not started.");
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());
  EXPECT_EQ(game.state.map, "league");

  // A start whose step is refused leaves no challenge behind.
  game.state.flags.erase("hall:v1:200000 \"\" 1 25 5 \"\" 0");
  game.state.party = {player.strong(3)};
  // A win left over without a challenge. If beginning didn't clear it, the second opponent would
  // count as beaten before being fought.
  game.state.flags.insert(won(2));
  player.league().openLeagueMenu("leagueentry");
  player.choose("leagueentry", 1);
  EXPECT_EQ(game.state.map, "league1");
  EXPECT_TRUE(game.feature<LeagueOperations>().leagueChallengeActive());
  EXPECT_FALSE(game.state.flags.contains(won(2))) << "an earlier attempt's flags are gone";
}

TEST_F(LeagueRules, TalkingToOpponentsAndTheHistorian) {
  // The League world gives each of these rooms exactly one actor, so index 0 is the opponent here
  // and the historian below.
  const Actor& first = game.database->maps.at("league1").actors.at(0);
  const Actor& historian = game.database->maps.at("hall").actors.at(0);
  game.state.map = "league1";
  game.featureContext().core.interact(first);
  EXPECT_EQ(player.texts(), std::vector<std::string>{kPrepare});
  // A battle would wait among the deferred steps, so an empty list shows that talking started
  // none.
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());

  // Once the League is won the opponents speak as beaten trainers.
  game.state.defeated = {"trainer_champion", "trainer_league1"};
  game.featureContext().core.interact(first);
  const std::vector<std::string> thanks = player.texts();
  ASSERT_FALSE(thanks.empty());
  EXPECT_NE(thanks.front(), kPrepare);
  EXPECT_FALSE(game.battleRunning());

  // During a challenge the opponent battles.
  setChallenge(true, {}, true);
  game.featureContext().core.interact(first);
  EXPECT_FALSE(game.outputQueue().deferredSteps().empty());
  // Drops the waiting battle without running it, so the historian's part begins with nothing
  // pending.
  game.outputQueue().clearSteps();
  player.texts();

  // The historian keeps the records only in the Hall of Fame.
  setChallenge(false, {}, true);
  game.state.map = "hall";
  game.featureContext().core.interact(historian);
  EXPECT_TRUE(player.texts().front().starts_with("Alma: We keep the names of winning teams here."));
  game.state.addHallOfFameTeam("20240513");
  game.featureContext().core.interact(historian);
  EXPECT_EQ(player.texts(), std::vector<std::string>{"Alma: Every team that has won the Star League is written in "
                                                     "this book. Shall I read you the records?"});
  // The records wait behind the greeting as a deferred step. Running the steps by hand stands in
  // for the player hearing it to the end.
  EXPECT_NE(game.menus().current(), "hallrecords");
  test::runDeferredSteps(game);
  EXPECT_EQ(game.menus().current(), "hallrecords");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"Winning team 1, 13 May 2024"});
}

TEST_F(LeagueRules, EndingByChoiceOnlyBetweenBattles) {
  player.league().openLeagueMenu("leagueabort");
  EXPECT_EQ(game.menus().rows(),
            (std::vector<std::string>{"Continue the challenge", "End the challenge and return to the forecourt"}));
  // No challenge is running at this point, and the refusal is the same one as during a battle.
  player.choose("leagueabort", 1);
  EXPECT_EQ(player.transcript.back(), kBetween);

  setChallenge(true, {1, 2}, false);
  game.state.map = "league3";
  // Only the running mark is set, with no real battle behind it. It has to be cleared again below,
  // or the later choices would be refused as well.
  game.battle.running = true;
  player.league().openLeagueMenu("leagueabort");
  game.takeOutputs();
  game.menus().select(1);
  game.choose();
  EXPECT_EQ(player.texts(), std::vector<std::string>{kBetween});
  EXPECT_TRUE(game.feature<LeagueOperations>().leagueChallengeActive());
  game.battle.running = false;

  // Continue and Back both return to the More menu.
  player.league().openLeagueMenu("leagueabort");
  player.choose("leagueabort", 0);
  EXPECT_EQ(game.menus().current(), "more");
  player.league().openLeagueMenu("leagueabort");
  player.press(Action::Back);
  EXPECT_EQ(game.menus().current(), "more");

  player.league().openLeagueMenu("leagueabort");
  // Emptying the queue here makes the outputs taken below those of this choice alone. They are
  // taken raw, and not through the player's texts, because the sound cues are checked too.
  game.takeOutputs();
  game.menus().select(1);
  game.choose();
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_TRUE(outputs.back().text.starts_with(
      "You return to the League forecourt. The challenge is over; all five opponents will battle you again on your "
      "next attempt. Your team and supplies remain as they are. Star League Forecourt. A wide forecourt before the "
      "first door."))
      << outputs.back().text;
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::DoorOpen});
  EXPECT_EQ(game.state.map, "league");
  // Column 3 and row 2, counted from 0, are the middle of the forecourt, which is 7 wide and 5
  // high.
  EXPECT_EQ(game.state.x, 3);
  EXPECT_EQ(game.state.y, 2);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());
  EXPECT_FALSE(game.state.flags.contains(won(1)));
}

// Ending the challenge takes the player back to the forecourt: the words name it in either language.
TEST(LeagueEnding, TheReturnNamesTheForecourtInGerman) {
  // The fixture's player speaks English, so this test builds its own.
  test::LeaguePlayer player("de");
  test::PlayedGame& game = player.played;
  game.state.flags.insert("league:active");
  game.state.map = "league2";
  player.league().openLeagueMenu("leagueabort");
  game.takeOutputs();
  game.menus().select(1);
  game.choose();
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  // The searched piece runs from the last sentence of the ending into the name of the place, so it
  // also checks that the two are joined in one output.
  EXPECT_NE(outputs.back().text.find("Dein Team und deine Vorräte bleiben, wie sie sind. Vorplatz der Sternenliga. "),
            std::string::npos)
      << outputs.back().text;
  EXPECT_EQ(game.state.map, "league");
}

TEST_F(LeagueRules, VictoriesAdvanceTheChallengeAndTheLastOneRecordsTheTeam) {
  // Victories are announced directly, without battles. Without a running challenge the call must
  // leave no win behind.
  player.league().leagueAnnounceVictory("trainer_league1");
  EXPECT_FALSE(game.state.flags.contains(won(1))) << "no challenge runs";
  setChallenge(true, {}, false);
  // The room stays league1 for all the announcements, so the wins are credited by the opponent's
  // id and not by where the player stands.
  game.state.map = "league1";
  for (int opponent = 1; opponent <= 4; ++opponent)
    player.league().leagueAnnounceVictory(test::kLeagueOpponentIds[opponent - 1]);
  player.league().leagueAnnounceVictory("rival");
  for (int opponent = 1; opponent <= 4; ++opponent) EXPECT_TRUE(game.state.flags.contains(won(opponent))) << opponent;
  // Nothing has been taken from the queue since the test began, so this covers the announcement
  // without a challenge, the first four wins and the rival together: all are silent.
  EXPECT_TRUE(player.texts().empty());
  // The fifth win closes the attempt. It enters trainer_champion among the defeated, removes the
  // challenge's flags and writes the team into the Hall of Fame, dated by the game's fixed clock.
  player.league().leagueAnnounceVictory("trainer_league_voduz");
  EXPECT_EQ(player.texts(),
            std::vector<std::string>{"You have won the entire League challenge! The Hall of Fame awaits."});
  EXPECT_TRUE(game.state.defeated.contains("trainer_champion"));
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());
  for (int opponent = 1; opponent <= 4; ++opponent) EXPECT_FALSE(game.state.flags.contains(won(opponent))) << opponent;
  const std::vector<HallOfFameEntry> hall = readHallOfFame(game.state);
  ASSERT_EQ(hall.size(), 1U);
  EXPECT_EQ(hall[0].date, "20240513");
  // The player starts with two members, species 3 and 9, and both are recorded.
  EXPECT_EQ(hall[0].members.size(), 2U);
}

// The shipped world has no League rooms: nothing the League does needs them.
TEST(LeagueWithoutRooms, DoorsAndADefeatDuringAChallengeKeepToTheShippedRooms) {
  test::ShippedPlayer player("en");
  test::PlayedGame& game = player.played;
  game.state.map = "morgenau";
  EXPECT_EQ(game.feature<LeagueOperations>().leagueHallDoor("morgenau", "home").render(game.localization), "");
  // The challenge is set by hand, since this world offers no forecourt to begin it on.
  game.state.flags.insert("league:active");
  game.state.flags.insert("league:won:trainer_league1");
  game.feature<WorldOperations>().handlePartyDefeat("You lost the battle.");
  // The defeat must lead to a room that this world really has, whichever it is.
  EXPECT_TRUE(game.database->maps.contains(game.state.map)) << game.state.map;
  EXPECT_FALSE(game.feature<LeagueOperations>().leagueChallengeActive());
  EXPECT_FALSE(game.state.flags.contains("league:won:trainer_league1"));
  const std::vector<GameOutput> outputs = game.takeOutputs();
  // Guards the index below: with fewer than two outputs, size minus 2 would wrap around to a huge
  // unsigned number.
  ASSERT_GE(outputs.size(), 2U);
  EXPECT_EQ(outputs[outputs.size() - 2].text,
            "The League challenge has ended. All five battles start over on your next attempt.");
}

}  // namespace
}  // namespace yorl
