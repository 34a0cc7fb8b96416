// The Vodara Zozuv run on a small tower: entering from the pick menu, battles on the floors won and lost through the
// world's battle start and the battle flow's end, the best record, Battle Points, the completion and the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../battle/battle_flow_content.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/support/bench_game.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/support/playing_core.h"
#include "game/tower/tower_feature.h"
#include "game/world/world_feature.h"

namespace yorl {
namespace {

// Adds the tower's names to those of the battle flow tests. The floor names follow the same
// numbering as the maps built in the fixture.
test::Messages towerChallengeMessages() {
  test::Messages messages = testing::battleFlowMessages();
  messages["world.room.tower_lobby.name"] = "Tower Lobby";
  for (int floor = 1; floor <= 7; ++floor) {
    messages["world.room.tower_floor" + std::to_string(floor) + ".name"] = "Floor " + std::to_string(floor);
  }
  messages["terms.species.4"] = "Emberpup";
  messages["terms.species.7"] = "Shellet";
  // Species 150 has a name here but no record in the database, so a test with it fails at the
  // record and not at a missing text.
  messages["terms.species.150"] = "Stranger";
  messages["terms.item.goldberry"] = "Gold Berry";
  messages["terms.item.mysteryberry"] = "Mystery Berry";
  messages["terms.item.miracleberry"] = "Miracle Berry";
  messages["terms.item.ultraball"] = "Ultra Ball";
  messages["terms.item.choice_scarf"] = "Choice Scarf";
  messages["terms.item.focus_sash"] = "Focus Sash";
  return messages;
}

// All characters share one name, which is why Rivu both speaks and stands in every room. The role
// alone decides what talking to one of them does.
Actor towerCharacter(const std::string& id, const std::string& role) {
  Actor actor;
  actor.id = id;
  actor.role = role;
  actor.name = LocalizedText(std::string("Rivu"));
  return actor;
}

// A lobby with the reception and the prize clerk, seven floors with one fighter each, and a party of four whose
// members are far from level 50, hurt, poisoned and low on PP.
class TowerChallenge : public ::testing::Test {
 protected:
  // Declared first because the bench is built over it, and the members below follow in the order
  // in which they need each other.
  Database database = testing::engineDatabase();
  // The held player and the activity are answered as the game answers them.
  test::PlayingCore core;
  // The features are built once the content below is complete, as a game is built over it.
  test::FeatureBench bench{database, core};
  test::BenchGame view{bench};
  // Lets the tests write game-> as they would with a real game while it points at the view beside
  // it.
  test::BenchGame* const game = &view;
  std::vector<std::string> logged;

  // The order is fixed by what each step needs: the content is completed, the core is attached to
  // the bench, and only then are the features added. The party comes last because its members look
  // up species records.
  TowerChallenge() {
    testing::addBuiltInSpecies(database, 7);
    database.localization = test::catalogLocalization(towerChallengeMessages());
    database.maps["home"].id = "home";
    Map lobby;
    lobby.id = "tower_lobby";
    lobby.description = LocalizedText(std::string("A quiet hall."));
    // The positions matter: talkTo addresses the reception as actor 0 and the prize clerk as actor
    // 1.
    lobby.actors = {towerCharacter("reception", "tower"), towerCharacter("prize_clerk", "towerprizes")};
    database.maps["tower_lobby"] = lobby;
    for (int floor = 1; floor <= 7; ++floor) {
      Map room;
      room.id = "tower_floor" + std::to_string(floor);
      room.description = LocalizedText(std::string("A bare arena."));
      Actor fighter = towerCharacter("fighter" + std::to_string(floor), "towerfighter");
      // One battler for each fighter keeps the battles small. The tests set the outcome
      // themselves, so its strength does not matter.
      fighter.team = {testing::engineBattler(database, 4, {"swift"})};
      room.actors = {fighter};
      database.maps[room.id] = room;
    }
    core.attach(bench);
    // A clock that stands still at 0, so no result can depend on how long a test takes.
    bench.setSecondsClock([] { return std::int64_t{0}; });
    bench.setLocalization(database.localization);
    test::addGameFeatures(bench);
    // Needs the tower feature to exist already, so it follows addGameFeatures. Unreadable records
    // are reported through this log.
    tower().diagnosticLog = [this](const std::string& line) { logged.push_back(line); };
    game->state.map = "tower_lobby";
    // A known sum, so the tests can show that neither a win nor a loss in the tower changes the
    // money.
    game->state.money = 1200;
    // Levels lie below and above 50, so entering has to lower a member as well as raise others.
    // Members 0 and 2 share a species, which is why the own team is picked from 0, 1 and 3.
    // Members 0 and 3 hold items whose return is checked later.
    game->state.party = {partyMember(1, 12, "oran_berry"), partyMember(4, 70, ""), partyMember(1, 30, ""),
                         partyMember(7, 33, "focus_sash")};
    // Drops what the setup queued, so a test starts with an empty queue.
    game->takeOutputs();
  }

  // Builds a member whose experience agrees with its level. Everything that entering should reset
  // is set to another value first: HP 3, a status, a pending evolution and moves with 2 and 0 PP.
  Zevuduz partyMember(std::int32_t species, std::int32_t level, const std::string& item) const {
    Zevuduz member;
    member.species = species;
    member.level = level;
    member.experience = experienceForLevel(database.species.at(species), level);
    member.hp = 3;
    member.status = 1;
    member.pendingEvolution = true;
    member.heldItem = item;
    member.moves = {{"tackle", 2, 0, {}}, {"swift", 0, 0, {}}};
    return member;
  }

  TowerFeature& tower() { return bench.feature<TowerFeature>(); }

  // Takes all outputs and leaves out those without words, such as a pure sound, so the result
  // holds only what is spoken.
  std::vector<std::string> texts() {
    std::vector<std::string> result;
    for (const GameOutput& output : game->takeOutputs()) {
      if (!output.text.empty()) result.push_back(output.text);
    }
    return result;
  }

  void choose(const std::string& menu, int row) {
    // An assertion in a helper leaves only the helper. A wrong menu is reported and nothing is
    // chosen in it, but the calling test goes on.
    ASSERT_EQ(game->menus().current(), menu);
    game->menus().select(row);
    game->choose();
  }

  // Addresses an actor by its position in the map and answers by its role, as a conversation in
  // the world does. The player's own position plays no part.
  void talkTo(const std::string& room, std::size_t actor) {
    game->feature<WorldOperations>().answerByRole(database.maps.at(room).actors.at(actor));
  }

  // Talks to the reception and enters with party members 0, 1 and 3 in that order.
  void enterWithOwnTeam() {
    talkTo("tower_lobby", 0);
    // Row 0 of the reception's menu is the challenge with the own party.
    choose("towerentry", 0);
    for (int row : {0, 1, 3}) choose("towerpick", row);
    // The party has four members in rows 0 to 3, so row 4 is the first one after them and starts
    // the challenge with the picks.
    choose("towerpick", 4);
  }

  // Talks to the fighter of the next floor and runs the queued steps up to the battle's first turn.
  void meetNextFighter() {
    // Places the player on the floor directly. With two wins, for example, the next fighter stands
    // on floor 3.
    game->state.map = "tower_floor" + std::to_string(game->findFeature<TowerFeature>()->run().wins + 1);
    talkTo(game->state.map, 0);
    // The limit of 20 steps ends the loop if steps keep queuing others, so such a mistake fails a
    // check instead of hanging the test.
    for (int guard = 0; guard < 20 && !game->outputQueue().deferredSteps().empty(); ++guard) {
      // The step is taken out of the queue before it runs, because it may add further steps to the
      // same queue.
      auto step = game->outputQueue().takeStep();
      step();
    }
  }

  // Climbs to the next floor, talks to its fighter and ends the battle that follows with the given outcome.
  void fightNextFloor(bool won) {
    meetNextFighter();
    ASSERT_TRUE(game->battle.running);
    // Ends the battle through the same hand-over that the battle flow uses, without playing a
    // turn.
    game->feature<BattleHandOver>().endBattle(won);
  }

  // What ended the challenge, which is given back, then the lobby's arrival text last: the place is named after the
  // words that took the player there.
  GameOutput wordsThenLobbyArrival(const std::string& text) {
    const std::vector<GameOutput> outputs = game->takeOutputs();
    // Checked before the second to last output is read, since size - 2 would wrap around for an
    // unsigned size below 2.
    if (outputs.size() < 2) {
      ADD_FAILURE() << "only " << outputs.size() << " outputs";
      return {};
    }
    EXPECT_EQ(outputs[outputs.size() - 2].text, text);
    EXPECT_EQ(outputs.back().text, "Tower Lobby. A quiet hall. Here: Rivu.");
    return outputs[outputs.size() - 2];
  }

  std::int32_t points() const {
    // Battle Points are kept as an inventory item, and a missing entry counts as none.
    const auto entry = game->state.inventory.find("towerpoint");
    return entry == game->state.inventory.end() ? 0 : entry->second;
  }

  // The record is a flag with the number in its name. Returning all of them lets a test notice an
  // old record left beside the new one.
  std::vector<std::string> bestFlags() const {
    std::vector<std::string> found;
    for (const std::string& flag : game->state.flags) {
      if (flag.starts_with("tower_best:")) found.push_back(flag);
    }
    return found;
  }
};

TEST_F(TowerChallenge, TheTeamEntersAtLevelFiftyWithFullHpAndPpWhileTheOwnPartyWaits) {
  // Copied before entering, because the party in the state is then replaced by the challenge team.
  const std::vector<Zevuduz> own = game->state.party;
  enterWithOwnTeam();
  ASSERT_TRUE(game->findFeature<TowerFeature>()->run().active);
  EXPECT_EQ(game->findFeature<TowerFeature>()->run().wins, 0);
  // The waiting party is kept exactly as it was, with its injuries, levels and fourth member.
  EXPECT_EQ(game->findFeature<TowerFeature>()->run().originalParty, own);
  ASSERT_EQ(game->state.party.size(), 3U);
  const std::vector<std::int32_t> species = {1, 4, 7};
  for (std::size_t index = 0; index < 3; ++index) {
    const Zevuduz& member = game->state.party[index];
    const Species& record = database.species.at(member.species);
    EXPECT_EQ(member.species, species[index]) << index;
    EXPECT_EQ(member.level, 50) << index;
    EXPECT_EQ(member.experience, experienceForLevel(record, 50)) << index;
    // Stat 0 is the full HP at the new level, so the member is healed after its level changes and
    // not before.
    EXPECT_EQ(member.hp, zevuduzStat(record, member, 0)) << index;
    EXPECT_GT(member.hp, 100) << index;
    EXPECT_EQ(member.status, 0) << index;
    EXPECT_FALSE(member.pendingEvolution) << index;
    // The moves started with 2 and 0 PP, so both a partly used and an empty move are filled.
    for (const ZevuduzMove& move : member.moves) EXPECT_EQ(move.pp, 20) << index << move.id;
  }
  EXPECT_EQ(game->state.party[0].heldItem, "oran_berry");
  // The entered team is remembered after it was prepared. Later restoring returns to this state
  // and not to the original party.
  EXPECT_EQ(game->findFeature<TowerFeature>()->run().enteredTeam, game->state.party);
  // The picks hold party positions in the order chosen, not species numbers.
  EXPECT_EQ(tower().picks(), (std::vector<std::int32_t>{0, 1, 3}));
  EXPECT_EQ(game->state.map, "tower_floor1");
  EXPECT_EQ(game->state.x, 3);
  EXPECT_EQ(game->state.y, 2);
  EXPECT_TRUE(game->menus().current().empty());
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().text,
            "Rivu: Your challenge begins! Seven battles, three Dizirud, level 50. Your original party is safe at "
            "reception. Floor 1. A bare arena. Here: Rivu. Your opponent is waiting.");
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::BattleStart});
}

TEST_F(TowerChallenge, AWinRestoresTheTeamAndItsEatenBerryAndSendsThePlayerUpstairs) {
  enterWithOwnTeam();
  game->takeOutputs();
  meetNextFighter();
  ASSERT_TRUE(game->battle.running);
  // The battle ate the berry, handed another item to the second member, hurt the team and used up PP.
  std::vector<Zevuduz>& team = game->state.party;
  // The reference is to the party in the state itself, so the checks after the battle see the
  // restored members through it.
  team[0].heldItem.clear();
  // This member entered without an item. Restoring must therefore also take items away and not
  // only give missing ones back.
  team[1].heldItem = "focus_band";
  team[2].heldItem.clear();
  for (Zevuduz& member : team) {
    member.hp = 1;
    member.status = 3;
    member.moves[0].pp = 0;
  }
  // A win is handled completely inside this call: the restoring, the point, the record and the
  // words are all checked straight afterwards.
  game->feature<BattleHandOver>().endBattle(true);
  EXPECT_FALSE(game->battle.running);
  ASSERT_TRUE(game->findFeature<TowerFeature>()->run().active);
  EXPECT_EQ(game->findFeature<TowerFeature>()->run().wins, 1);
  EXPECT_EQ(points(), 1);
  EXPECT_EQ(bestFlags(), std::vector<std::string>{"tower_best:1"});
  EXPECT_EQ(team[0].heldItem, "oran_berry");
  EXPECT_EQ(team[1].heldItem, "");
  EXPECT_EQ(team[2].heldItem, "focus_sash");
  for (const Zevuduz& member : team) {
    EXPECT_EQ(member.hp, zevuduzStat(database.species.at(member.species), member, 0));
    EXPECT_EQ(member.status, 0);
    EXPECT_EQ(member.moves[0].pp, 20);
  }
  EXPECT_EQ(game->state.money, 1200);
  // The usual pause in wild encounters after a battle is not granted here.
  EXPECT_EQ(game->findFeature<WorldFeature>()->encounterGrace, 0);
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().text,
            "Battle 1 cleared! You earned one Battle Point. Your team is fully restored for the next round, including "
            "its held Berries. Head upstairs to the next floor.");
  EXPECT_EQ(outputs.back().cues, std::vector<AudioEvent>{AudioEvent::Healing});
  // The fighter of the floor just cleared has been passed; the next floor's fighter is ready.
  talkTo("tower_floor1", 0);
  EXPECT_EQ(texts(), std::vector<std::string>{"You have passed this test. Continue upstairs."});
  game->state.map = "tower_floor2";
  talkTo("tower_floor2", 0);
  // One queued step shows that the battle has been prepared but does not start until the queue is
  // run.
  EXPECT_EQ(game->outputQueue().deferredSteps().size(), 1U);
}

TEST_F(TowerChallenge, TheBestRecordRisesToThreeAndALaterRunKeepsIt) {
  // The record starts at 2, so the first two wins do not beat it and the third raises it to 3. The
  // other flag shows that replacing a record leaves unrelated flags alone.
  game->state.flags = {"tower_best:2", "visited:tower_lobby"};
  enterWithOwnTeam();
  for (int battle = 0; battle < 3; ++battle) fightNextFloor(true);
  EXPECT_EQ(bestFlags(), std::vector<std::string>{"tower_best:3"});
  EXPECT_EQ(points(), 3);
  // Leaving between battles keeps the points and gives the own party back in the lobby.
  const std::vector<Zevuduz> own = game->findFeature<TowerFeature>()->run().originalParty;
  game->takeOutputs();
  // The menu is opened directly here, since only the effect of its second row matters.
  game->menus().openLocalized("towerabort", {LocalizedText("Continue"), LocalizedText("Leave")});
  choose("towerabort", 1);
  EXPECT_FALSE(game->findFeature<TowerFeature>()->run().active);
  EXPECT_EQ(game->state.party, own);
  EXPECT_EQ(game->state.map, "tower_lobby");
  EXPECT_EQ(points(), 3);
  const std::vector<std::string> said = texts();
  // When the player leaves by choice the lobby is described first and the farewell comes last, the
  // opposite order to a loss or a completion.
  ASSERT_GE(said.size(), 2U);
  EXPECT_EQ(said[said.size() - 2], "Tower Lobby. A quiet hall. Here: Rivu.");
  EXPECT_EQ(said.back(),
            "Rivu: Your challenge has ended. Your original party is back with you. You keep the Battle Points you "
            "earned.");

  // The second run earns its point, 3 + 1 = 4, but one win does not lower the record of 3.
  enterWithOwnTeam();
  fightNextFloor(true);
  EXPECT_EQ(bestFlags(), std::vector<std::string>{"tower_best:3"});
  EXPECT_TRUE(game->state.flags.contains("visited:tower_lobby"));
  EXPECT_EQ(points(), 4);
  EXPECT_TRUE(logged.empty());
}

// After the first win the new record is the higher of 1 and the best readable flag, and it
// replaces every earlier record flag.
TEST_F(TowerChallenge, BestRecordsAreAllReadFirstAndAnUnreadableOneCountsAsZero) {
  struct Case {
    std::vector<std::string> flags;
    std::string best;
    bool logged;
  };
  // An empty number counts as zero without a log line. Text after the digits makes a flag
  // unreadable as a whole, so 3abc is not taken as 3, and a number too large is treated the same
  // way. With two readable flags, 0 and 4, the higher one stays alone.
  const std::vector<Case> cases = {
      {{"tower_best:5"}, "tower_best:5", false},
      {{"tower_best:"}, "tower_best:1", false},
      {{"tower_best:0", "tower_best:4"}, "tower_best:4", false},
      {{"tower_best:2", "tower_best:x9"}, "tower_best:2", true},
      {{"tower_best:3abc", "tower_best:99999999999"}, "tower_best:1", true},
  };
  for (const Case& c : cases) {
    // Cleared for each case, or one unreadable flag would make all later cases look logged.
    logged.clear();
    game->state.flags = std::set<std::string>(c.flags.begin(), c.flags.end());
    enterWithOwnTeam();
    fightNextFloor(true);
    EXPECT_EQ(bestFlags(), std::vector<std::string>{c.best}) << c.flags.back();
    EXPECT_EQ(game->findFeature<TowerFeature>()->run().wins, 1) << c.flags.back();
    EXPECT_EQ(!logged.empty(), c.logged) << c.flags.back();
    // Searching backwards from position 0 can only match at the start, which makes this a prefix
    // check.
    EXPECT_EQ(texts().back().rfind("Battle 1 cleared!", 0), 0U) << c.flags.back();
    // Ends the run and gives the own party back, so the next case can enter again from the lobby
    // with the same four members.
    tower().returnToTowerLobby();
  }
}

TEST_F(TowerChallenge, TheSeventhWinPaysOnePlusThreeAndCompletesInTheLobby) {
  // Kept from before the seven battles to show that none of them touches the waiting party.
  const std::vector<Zevuduz> own = game->state.party;
  enterWithOwnTeam();
  // Six wins at one point each. Completion must not have been recorded yet, which the checks
  // before the last battle show.
  for (int battle = 0; battle < 6; ++battle) fightNextFloor(true);
  EXPECT_EQ(points(), 6);
  EXPECT_FALSE(game->state.flags.contains("tower_completed"));
  game->takeOutputs();
  fightNextFloor(true);
  // The seventh win pays its own point and a bonus of three: 6 + 1 + 3 = 10.
  EXPECT_EQ(points(), 10);
  EXPECT_TRUE(game->state.flags.contains("tower_completed"));
  EXPECT_EQ(bestFlags(), std::vector<std::string>{"tower_best:7"});
  EXPECT_FALSE(game->findFeature<TowerFeature>()->run().active);
  // Completing clears the whole run, including its wins, stored party and picks. Only the flags
  // and the points remain as a trace.
  EXPECT_EQ(game->findFeature<TowerFeature>()->run().wins, 0);
  EXPECT_TRUE(game->findFeature<TowerFeature>()->run().originalParty.empty());
  EXPECT_TRUE(tower().picks().empty());
  EXPECT_EQ(game->state.party, own);
  EXPECT_EQ(game->state.map, "tower_lobby");
  // The closing words come before the lobby is described, because the player hears the result
  // before the new place.
  const GameOutput last = wordsThenLobbyArrival(
      "Rivu: Seven wins! You receive three bonus Battle Points, making ten for this challenge. Your original party "
      "is back with you. The prize hut is on the left in Battle Park.");
  EXPECT_EQ(last.cues, std::vector<AudioEvent>{AudioEvent::GymVictory});
  EXPECT_EQ(last.vibrations, std::vector<std::int32_t>{6});
}

TEST_F(TowerChallenge, ALossInTheFirstBattleEndsWithNoWinsAndTheOwnPartyBack) {
  const std::vector<Zevuduz> own = game->state.party;
  enterWithOwnTeam();
  // Removes the berry from the challenge team only. The own party waits as a separate copy and
  // gets its berry back untouched.
  game->state.party[0].heldItem.clear();
  game->takeOutputs();
  fightNextFloor(false);
  EXPECT_FALSE(game->findFeature<TowerFeature>()->run().active);
  EXPECT_EQ(game->state.party, own);
  EXPECT_EQ(game->state.party[0].heldItem, "oran_berry");
  EXPECT_EQ(game->state.map, "tower_lobby");
  // Losing in the tower costs no money.
  EXPECT_EQ(game->state.money, 1200);
  EXPECT_EQ(points(), 0);
  // A loss with no wins writes no record at all, not even one of zero.
  EXPECT_TRUE(bestFlags().empty());
  const GameOutput last = wordsThenLobbyArrival(
      "You lost the battle. Rivu: Your challenge ends here. Battles won: 0. Your original party and its held items "
      "are back with you. You keep your money. Come and try again!");
  EXPECT_EQ(last.cues, std::vector<AudioEvent>{AudioEvent::Healing});
}

TEST_F(TowerChallenge, AChangedTeamSizeIsRefusedBeforeTheWinCounts) {
  game->state.flags = {"tower_best:2"};
  enterWithOwnTeam();
  meetNextFighter();
  // The entered team had three members and the party now has two, so items can no longer be
  // matched to members by position.
  game->state.party.pop_back();
  // Caught by hand because the message is checked as well as the type.
  try {
    game->feature<BattleHandOver>().endBattle(true);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Changed Tower party slots");
  }
  // The run is still active with no win, point or new record, so the size is checked before
  // anything is counted.
  EXPECT_TRUE(game->findFeature<TowerFeature>()->run().active);
  EXPECT_EQ(game->findFeature<TowerFeature>()->run().wins, 0);
  EXPECT_EQ(points(), 0);
  EXPECT_EQ(bestFlags(), std::vector<std::string>{"tower_best:2"});
}

TEST_F(TowerChallenge, AnUnknownSpeciesStartsNothingAndThePrizeClerkOpensTheExchange) {
  // Member 3 is the last one picked, so the failure comes after two valid picks and must still
  // leave nothing half done.
  game->state.party[3].species = 150;
  const std::vector<Zevuduz> own = game->state.party;
  // The missing record makes the lookup throw out of the whole entry. The checks below show that
  // the run, the party and the place are as before.
  EXPECT_THROW(enterWithOwnTeam(), std::out_of_range);
  EXPECT_FALSE(game->findFeature<TowerFeature>()->run().active);
  EXPECT_TRUE(game->findFeature<TowerFeature>()->run().originalParty.empty());
  EXPECT_EQ(game->state.party, own);
  EXPECT_EQ(game->state.map, "tower_lobby");

  game->state.inventory["towerpoint"] = 5;
  talkTo("tower_lobby", 1);
  ASSERT_EQ(game->menus().current(), "towerprizes");
  // Seven prizes and the balance row, which comes last at index 7.
  ASSERT_EQ(game->menus().rows().size(), 8U);
  EXPECT_EQ(game->menus().rows()[0], "Gold Berry, 2 Battle Points");
  EXPECT_EQ(game->menus().rows()[6], "Focus Sash, 48 Battle Points");
  EXPECT_EQ(game->menus().rows()[7], "Balance");
  game->takeOutputs();
  choose("towerprizes", 0);
  // The price of 2 is taken from the 5 points, leaving 3.
  EXPECT_EQ(texts(), std::vector<std::string>{"Received Gold Berry. Battle Points remaining: 3."});
}

// E on each of the host's rows says what the row does instead of repeating its name.
TEST_F(TowerChallenge, EOnTheHostsRowsExplainsEachRow) {
  talkTo("tower_lobby", 0);
  ASSERT_EQ(game->menus().current(), "towerentry");
  const std::vector<std::string> explained = {
      "Enter lets you pick three Dizirud of different species from your party for the challenge. They battle at level "
      "50, and your party comes back unchanged when the challenge ends.",
      "Enter lists the three rental teams of three Dizirud each, ready to battle at level 50. Your own party waits at "
      "reception.",
      "Enter has Rivu read out the rules: seven battles in a row, the Battle Points each win earns, and what you can "
      "do between battles.",
  };
  // Compared first so that the loop below cannot index past either list.
  ASSERT_EQ(game->menus().rows().size(), explained.size());
  for (std::size_t row = 0; row < explained.size(); ++row) {
    SCOPED_TRACE(game->menus().rows()[row]);
    game->menus().select(static_cast<std::int32_t>(row));
    // Anything queued by moving to the row is dropped, so only the explanation is compared.
    game->takeOutputs();
    // True means the row had an explanation. Asking for it chooses nothing, and the same menu is
    // still open afterwards.
    EXPECT_TRUE(game->menuEntryHelp());
    EXPECT_EQ(texts(), std::vector<std::string>{explained[row]});
    EXPECT_EQ(game->menus().current(), "towerentry");
  }
}

// E on a row of the exchange says what the row does instead of repeating its name.
TEST_F(TowerChallenge, EOnThePrizeClerksRowsExplainsEachRow) {
  // Enough for the first prize at 2 points but not for the Focus Sash at 48, so an explanation is
  // shown to be given for a prize that cannot be paid.
  game->state.inventory["towerpoint"] = 5;
  talkTo("tower_lobby", 1);
  ASSERT_EQ(game->menus().current(), "towerprizes");
  struct Case {
    int row;
    std::string heard;
  };
  const std::vector<Case> cases = {
      {0, "Enter trades 2 Battle Points for this prize: Gold Berry. You have 5."},
      {6, "Enter trades 48 Battle Points for this prize: Focus Sash. You have 5."},
      {7, "Enter says how many Battle Points you have. Each win in the Vodara Zozuv earns one."},
  };
  // One row from each end of the prizes and the balance row, which has its own wording without a
  // price.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    game->menus().select(c.row);
    game->takeOutputs();
    EXPECT_TRUE(game->menuEntryHelp());
    EXPECT_EQ(texts(), std::vector<std::string>{c.heard});
  }
}

}  // namespace
}  // namespace yorl
