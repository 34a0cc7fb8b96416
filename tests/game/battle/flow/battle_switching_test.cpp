// Switching in battle through the game object: the voluntary switch and a foe's Pursuit, U-turn and Baton Pass with
// the state they hand over, Healing Wish and Lunar Dance replacements, and the requests the state does not allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "game/battle/battle_flow_support.h"
#include "game/battle/moves/hit_programs.h"

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::ScriptedDraw;

// The moves these tests use beyond the engine tests' table.
void addSwitchingMoves(Database& database) {
  // Writing by id adds the record or replaces one already there, in this harness's own database.
  // Each test does this before it starts its battle.
  for (const testing::EngineMove& row :
       {testing::EngineMove{"u_turn", 11, 70, 100, 0, ""}, testing::EngineMove{"baton_pass", 0, 0, 0, 2, ""},
        testing::EngineMove{"lunar_dance", 10, 0, 0, 2, ""}}) {
    database.moves[row.id] = testing::engineMoveRecord(row);
  }
}

// The moves above and the names the attacks speak.
void prepareSwitching(BattleFlowHarness& harness) {
  addSwitchingMoves(harness.database);
  // The localization is replaced as a whole, so the shared battle texts are copied first and the
  // names added to them. Baton Pass gets no name because no test here speaks an attack with it.
  test::Messages messages = testing::battleFlowMessages();
  messages["terms.move.pursuit"] = "Pursuit";
  messages["terms.move.u_turn"] = "U-turn";
  messages["terms.move.lunar_dance"] = "Lunar Dance";
  harness.played->localization = test::catalogLocalization(messages);
}

// A harness whose attacks are spoken, so their texts take their place among the switch's own.
void speakSwitchingAttacks(BattleFlowHarness& harness) {
  // This takes the place of the harness's own hook, so it must still record the result itself;
  // tests count the entries of narrated to see who attacked. The hook keeps a reference to the
  // harness and may not outlive it.
  harness.flow().narrateAttackResult = [&harness](const AttackResult& result, AttackNarrationContext& context) {
    harness.narrated.emplace_back(context.userSide, result);
    harness.flow().speakAttackResult(result, context);
  };
}

// The nickname is what the tests look for in the spoken texts, so each member of a battle needs a
// different one.
Zevuduz switchingMember(const Database& database, std::int32_t species, const char* name,
                        std::vector<std::string> moves = {"tackle"}) {
  Zevuduz member = testing::engineBattler(database, species, std::move(moves));
  member.nickname = name;
  return member;
}

// Rows count from 0. In the turn menu row 1 opens the switch list, and in that list row 1 is the
// party member in slot 1.
void confirmSwitchingRow(test::PlayedGame& game, int row) {
  game.menus().select(row);
  game.action(Action::Confirm);
}

// Lets every spoken text be heard and every queued step run; the outputs in the order they were given.
std::vector<GameOutput> playOutSwitching(test::PlayedGame& game) {
  std::vector<GameOutput> outputs = game.takeOutputs();
  // The loop confirms only while a text waits or a step is queued. One Confirm too many would act
  // on the menu that opened last and start something new. The limit of 40 ends the loop if the
  // game never comes to rest, and the outputs gathered so far are returned.
  for (int guard = 0; guard < 40 && (game.outputQueue().waiting() || !game.outputQueue().deferredSteps().empty());
       ++guard) {
    game.action(Action::Confirm);
    for (GameOutput& output : game.takeOutputs()) outputs.push_back(std::move(output));
  }
  return outputs;
}

std::vector<std::string> spokenSwitchingTexts(test::PlayedGame& game) {
  std::vector<std::string> texts;
  for (const GameOutput& output : playOutSwitching(game)) {
    if (!output.text.empty()) texts.push_back(output.text);
  }
  return texts;
}

// Finds the first text that begins with the prefix. When there is none the result is texts.size(),
// not an error, so a caller has to check the last expected index against the size before the order
// of the others means anything.
std::size_t indexOfText(const std::vector<std::string>& texts, const std::string& prefix) {
  const auto found = std::find_if(texts.begin(), texts.end(),
                                  [&prefix](const std::string& text) { return text.rfind(prefix, 0) == 0; });
  return static_cast<std::size_t>(found - texts.begin());
}

// Scenario: the player switches Lefty for Reserve from the turn menu while the wild Righty chose Pursuit.
// Actions: Switch Dizirud, the Reserve row. Expected: the recall text, Pursuit on Lefty, Reserve enters with its cry,
// Righty does not act again, and the next turn menu opens.
TEST(BattleSwitchingScenario, PursuitStrikesTheLeavingBattlerBeforeTheReplacementEnters) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  builder.foe({"pursuit"});
  builder.reserves = {switchingMember(harness.database, 1, "Reserve")};
  builder.start(harness);
  speakSwitchingAttacks(harness);
  test::PlayedGame& game = *harness.played;
  const std::int32_t leadHp = game.state.party[0].hp;
  const std::int32_t reserveHp = game.state.party[1].hp;
  confirmSwitchingRow(game, 1);
  ASSERT_EQ(game.menus().current(), "switchpick");
  // The list's own texts are taken out here, so that what is collected below begins with the
  // switch.
  harness.texts();

  // The opponent's choice and the four order words, then Pursuit's critical-hit and damage draws: it skips accuracy.
  const std::vector<ScriptedDraw> draws =
      joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(3)), {{0, 15, 1}, {85, 100, 100}});
  std::vector<GameOutput> outputs;
  // Playing out belongs inside the scripted draws: the queued steps run on later confirms, and
  // Pursuit's draws may come only then.
  harness.withDraws(draws, [&] {
    confirmSwitchingRow(game, 1);
    outputs = playOutSwitching(game);
  });
  std::vector<std::string> said;
  for (const GameOutput& output : outputs) {
    if (!output.text.empty()) said.push_back(output.text);
  }
  // The output itself is searched for, not just its text, because the cry is attached to the same
  // output as the entry text.
  const auto entered = std::find_if(outputs.begin(), outputs.end(), [](const GameOutput& output) {
    return output.text == "Your Reserve enters the battle.";
  });
  ASSERT_NE(entered, outputs.end());
  EXPECT_FALSE(entered->sounds.empty()) << "the entering battler's cry";
  const std::size_t recall = indexOfText(said, "Your Lefty is being called back!");
  const std::size_t pursuit = indexOfText(said, "The wild Righty used Pursuit! ");
  const std::size_t entry = indexOfText(said, "Your Reserve enters the battle.");
  // Checking the last index is enough for all three. If the Pursuit text were missing, its index
  // would be said.size() and the comparison with the entry below would fail.
  ASSERT_LT(entry, said.size());
  EXPECT_LT(recall, pursuit);
  EXPECT_LT(pursuit, entry);
  // The first half of a narrated entry is true for the player's side. A single entry with false
  // means Righty attacked once, during the switch, and its turn in the round was used up by that.
  ASSERT_EQ(harness.narrated.size(), 1U) << "Righty's own step is skipped";
  EXPECT_FALSE(harness.narrated[0].first);
  EXPECT_GT(harness.narrated[0].second.hpLost, 0);
  EXPECT_LT(game.state.party[0].hp, leadHp);
  EXPECT_EQ(game.state.party[1].hp, reserveHp);
  EXPECT_EQ(game.battle.playerActive, 1);
  // Lefty stays a participant after leaving, so both party slots are in the set.
  EXPECT_EQ(game.battle.participants, (std::set<std::int32_t>{0, 1}));
  EXPECT_EQ(game.menus().current(), "battle");
}

TEST(BattleSwitchingPursuit, OnlyAnAwakeFoeThatChosePursuitAndHasNotActedStrikes) {
  struct PursuitCase {
    const char* name;
    std::vector<std::string> foeMoves;
    std::int32_t foeStatus;
    bool foeActed;
    bool strikes;
  };
  // The first row is the one that strikes. Each other row changes a single condition of it, so a
  // wrong answer points to the condition that was missed.
  const std::vector<PursuitCase> cases = {
      {"Pursuit", {"pursuit"}, 0, false, true},      {"asleep", {"pursuit"}, 4, false, false},
      {"frozen", {"pursuit"}, 5, false, false},      {"already acted", {"pursuit"}, 0, true, false},
      {"another move", {"tackle"}, 0, false, false},
  };
  for (const PursuitCase& c : cases) {
    BattleFlowHarness harness;
    prepareSwitching(harness);
    BattleBuilder builder;
    builder.foe(c.foeMoves);
    builder.reserves = {switchingMember(harness.database, 1, "Reserve")};
    builder.start(harness);
    test::PlayedGame& game = *harness.played;
    Zevuduz& foe = game.battle.opponents[0];
    foe.status = c.foeStatus;
    const std::int32_t leadHp = game.state.party[0].hp;
    std::vector<ScriptedDraw> draws = joinedDraws({{0, 0, 0}}, orderWordDraws(3));
    // The opponent's choice and the order words are drawn in every case. Only a strike adds the
    // critical-hit and damage draws.
    if (c.strikes) draws = joinedDraws(draws, {{0, 15, 1}, {85, 100, 100}});
    harness.withDraws(draws, [&] {
      // The round is begun first and the two records are written over it afterwards. Set earlier,
      // they could be replaced when the round's own choices are made.
      harness.flow().beginEnemyOnlyRound();
      game.battle.committed[0] = RoundCommitment{2, 0, 0, 0, false};
      game.battle.actedThisRound[1] = c.foeActed;
      EXPECT_TRUE(harness.flow().performVoluntarySwitch(true, 1)) << c.name;
    });
    EXPECT_EQ(harness.narrated.size(), c.strikes ? 1U : 0U) << c.name;
    // Comparing the drop in HP with the expected flag checks both directions: the lead is hurt
    // when Pursuit strikes and is not hurt when it does not.
    EXPECT_EQ(game.state.party[0].hp < leadHp, c.strikes) << c.name;
    EXPECT_EQ(game.battle.playerActive, 1) << c.name;
    EXPECT_TRUE(game.battle.actedThisRound[0]) << c.name << ": the switch was the side's action";
  }
}

TEST(BattleSwitchingPursuit, KnockingOutALeavingOpponentRewardsThePartyAndTheReplacementStillEnters) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  // The sides are reversed here: the player holds Pursuit and the trainer's battler is the one
  // leaving.
  builder.player({"pursuit"}).trainer();
  builder.foeReserves = {switchingMember(harness.database, 4, "Second")};
  builder.start(harness);
  speakSwitchingAttacks(harness);
  test::PlayedGame& game = *harness.played;
  // With 1 HP left, whatever damage the hit does knocks Righty out before it can leave.
  game.battle.opponents[0].hp = 1;
  harness.texts();
  harness.withDraws({{0, 15, 1}, {85, 100, 100}}, [&] {
    // Both sides need their commitment before the switch is carried out, because Pursuit answers a
    // switch only when it is the move its user has committed to.
    harness.flow().commitRoundAction(true, 1, 0, false);
    game.battle.committed[1] = RoundCommitment{2, 1, 0, 0, false};
    EXPECT_TRUE(harness.flow().performVoluntarySwitch(false, 1));
  });
  const std::vector<std::string> said = harness.texts();
  const std::size_t fainted = indexOfText(said, "The opposing Righty fainted!");
  const std::size_t gained = indexOfText(said, "Lefty gains ");
  const std::size_t entry = indexOfText(said, "The opposing Second enters the battle.");
  // As the entry is the last of the three, finding it and the two comparisons below prove that the
  // faint, the experience and the entry were all spoken, in that order.
  ASSERT_LT(entry, said.size());
  EXPECT_LT(fainted, gained);
  EXPECT_LT(gained, entry);
  EXPECT_TRUE(game.battle.running);
  EXPECT_EQ(game.battle.opponentActive, 1);
  EXPECT_GT(game.state.party[0].experience, 0);
}

TEST(BattleSwitchingPivot, BatonPassHandsItsStateOverAndUTurnLeavesItBehind) {
  struct PivotCase {
    gen4::AttackSwitchKind kind;
    bool handsOver;
  };
  // The same battle is set up afresh for both kinds, so the differences found at the end come from
  // the kind of switch alone.
  for (const PivotCase& c :
       {PivotCase{gen4::AttackSwitchKind::BatonPass, true}, PivotCase{gen4::AttackSwitchKind::UTurn, false}}) {
    BattleFlowHarness harness;
    prepareSwitching(harness);
    BattleBuilder builder;
    builder.reserves = {switchingMember(harness.database, 1, "Reserve")};
    builder.start(harness);
    test::PlayedGame& game = *harness.played;
    Zevuduz& lead = game.state.party[0];
    lead.stages[0] = 2;
    lead.stages[4] = -1;
    lead.substituteHp = 20;
    lead.confusionTurns = 3;
    lead.perishSong = true;
    lead.perishCount = 2;
    lead.tormentLastMove = "tackle";
    // Mean Look and Lock-On that the player's side put on Righty.
    Zevuduz& foe = game.battle.opponents[0];
    foe.trappedBy = 0;
    foe.lockOnTurns = 1;
    foe.lockOnSource = 0;
    harness.texts();
    // For the player the request only opens the pick and leaves the switch pending; nothing is
    // exchanged until a slot is chosen below. The empty script stands for a step that needs no
    // draws.
    harness.withDraws({}, [&] { harness.flow().requestPivotSwitch(true, c.kind, 0, false); });
    ASSERT_TRUE(game.battle.attackSwitchPending);
    ASSERT_EQ(game.menus().current(), "pivotpick");
    EXPECT_EQ(game.menus().selection(), 1) << "the first member that can be sent in";
    harness.texts();
    harness.withDraws({}, [&] { harness.flow().choose("pivotpick", 1); });
    EXPECT_FALSE(game.battle.attackSwitchPending);
    EXPECT_EQ(game.battle.playerActive, 1);
    const Zevuduz& replacement = game.state.party[1];
    // Here this is a yes or no: true for Baton Pass. In the checks below the first value is what
    // is handed over and the second is what a U-turn replacement starts with.
    const bool kind = c.handsOver;
    EXPECT_EQ(replacement.stages[0], kind ? 2 : 0);
    EXPECT_EQ(replacement.stages[4], kind ? -1 : 0);
    EXPECT_EQ(replacement.substituteHp, kind ? 20 : 0);
    EXPECT_EQ(replacement.confusionTurns, kind ? 3 : 0);
    EXPECT_EQ(replacement.perishSong, kind);
    EXPECT_EQ(replacement.perishCount, kind ? 2 : 0);
    EXPECT_EQ(replacement.tormentLastMove, "tackle") << "the record Torment compares with goes on in both cases";
    EXPECT_EQ(foe.trappedBy, kind ? std::optional<std::int32_t>(0) : std::nullopt);
    // Lock-On is renewed for the replacement and not just kept: it stood at 1 turn before the
    // switch and is 2 after Baton Pass, while U-turn ends it at 0.
    EXPECT_EQ(foe.lockOnTurns, kind ? 2 : 0);
    // This holds for Baton Pass too, so the state has to be read from the leaving battler before
    // it is cleared.
    EXPECT_EQ(lead.stages[0], 0) << "the leaving battler keeps nothing";
    EXPECT_EQ(lead.substituteHp, 0);
    EXPECT_EQ(harness.texts(), std::vector<std::string>{"Your Reserve enters the battle."});
    EXPECT_EQ(game.outputQueue().deferredSteps().size(), 1U) << "the round goes on";
  }
}

// Scenario: Lefty, sped up, uses U-turn from the move menu; the pivot pick opens, the player names Reserve and the
// round goes on with Righty's Swift against Reserve. Expected: both attacks narrated, Reserve hurt, Lefty untouched,
// the next turn menu.
TEST(BattleSwitchingScenario, UTurnHitsThenThePlayerPicksTheReplacementAndTheRoundGoesOn) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  builder.player({"u_turn"});
  builder.reserves = {switchingMember(harness.database, 1, "Reserve")};
  builder.start(harness);
  speakSwitchingAttacks(harness);
  test::PlayedGame& game = *harness.played;
  // Lefty has to act first. If Righty moved before the switch, its Swift would hit Lefty and not
  // Reserve.
  game.state.party[0].stages[4] = 6;
  const std::int32_t leadHp = game.state.party[0].hp;
  const std::int32_t reserveHp = game.state.party[1].hp;
  const std::int32_t foeHp = game.battle.opponents[0].hp;
  game.action(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "attack");
  harness.texts();
  // The critical-hit, damage and accuracy draws, in the order the attack takes them. Pursuit's
  // script above is the same without the last one.
  const std::vector<ScriptedDraw> uTurn = {{0, 15, 1}, {85, 100, 100}, {1, 100, 1}};
  harness.withDraws(joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(2)), uTurn), [&] {
    game.action(Action::Confirm);
    playOutSwitching(game);
  });
  ASSERT_EQ(game.menus().current(), "pivotpick");
  EXPECT_TRUE(game.battle.attackSwitchPending);
  // One attack so far: Righty's waits until the replacement has been named, so its draws belong to
  // the second script and not to this one.
  ASSERT_EQ(harness.narrated.size(), 1U);
  EXPECT_LT(game.battle.opponents[0].hp, foeHp);
  harness.texts();
  std::vector<std::string> said;
  harness.withDraws(testing::swiftHit(), [&] {
    game.action(Action::Confirm);
    said = spokenSwitchingTexts(game);
  });
  const std::size_t entry = indexOfText(said, "Your Reserve enters the battle.");
  const std::size_t swift = indexOfText(said, "The wild Righty used Swift! ");
  // Only Swift needs the check against the size. It is the later of the two, and the next line
  // then shows that the entry was spoken as well.
  ASSERT_LT(swift, said.size());
  EXPECT_LT(entry, swift);
  ASSERT_EQ(harness.narrated.size(), 2U);
  EXPECT_FALSE(harness.narrated[1].first);
  EXPECT_EQ(game.battle.playerActive, 1);
  EXPECT_EQ(game.state.party[0].hp, leadHp);
  EXPECT_LT(game.state.party[1].hp, reserveHp);
  EXPECT_EQ(game.menus().current(), "battle");
}

TEST(BattleSwitchingPivot, TheOpponentPivotsToADrawnReserveAtOnce) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  builder.trainer();
  Zevuduz fainted = switchingMember(harness.database, 4, "Fainted");
  // The fainted member sits in slot 2, between the two that can fight, so a drawn number cannot be
  // used as a slot directly.
  fainted.hp = 0;
  builder.foeReserves = {switchingMember(harness.database, 4, "Second"), fainted,
                         switchingMember(harness.database, 4, "Third")};
  builder.start(harness);
  test::PlayedGame& game = *harness.played;
  game.battle.opponents[0].stages[1] = 3;
  harness.texts();
  // Two candidates, Second and Third; the draw names the second of them.
  harness.withDraws({{0, 1, 1}},
                    [&] { harness.flow().requestPivotSwitch(false, gen4::AttackSwitchKind::BatonPass, 0, false); });
  // The opponent has no menu to answer, so its request is made and completed within the one call.
  EXPECT_FALSE(game.battle.attackSwitchPending);
  // The candidates are slots 1 and 3. The draw of 1 picks the second of them, which is slot 3.
  EXPECT_EQ(game.battle.opponentActive, 3);
  EXPECT_EQ(game.battle.opponents[3].stages[1], 3);
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"The opposing Third enters the battle."});
}

TEST(BattleSwitchingSacrifice, TheOpponentsReplacementIsHealedOrDrawnAgainWhenSpikesKnockItOut) {
  struct SacrificeCase {
    const char* name;
    std::int32_t firstHp;
    std::vector<ScriptedDraw> draws;
    std::int32_t healed;
  };
  const std::vector<SacrificeCase> cases = {
      {"healed", 50, {{0, 1, 0}}, 1},
      // The first replacement falls to the spikes (an eighth of its HP); the one left is drawn from one candidate.
      {"drawn again", 10, {{0, 1, 0}, {0, 0, 0}}, 2},
  };
  for (const SacrificeCase& c : cases) {
    BattleFlowHarness harness;
    prepareSwitching(harness);
    BattleBuilder builder;
    builder.trainer();
    builder.foeReserves = {switchingMember(harness.database, 4, "Second"),
                           switchingMember(harness.database, 4, "Third")};
    builder.start(harness);
    test::PlayedGame& game = *harness.played;
    // Hazards are kept by the side they lie on; index 1 is the opponent's, so they strike whoever
    // replaces Righty.
    game.battle.hazards[1].spikes = 1;
    Zevuduz& first = game.battle.opponents[1];
    first.hp = c.firstHp;
    first.status = 2;
    // Third is hurt and given a status like Second, so that a restoration shows on whichever of
    // them receives it.
    game.battle.opponents[2].hp = 50;
    game.battle.opponents[2].status = 2;
    game.battle.opponents[0].hp = 0;
    harness.texts();
    // In the second case Second enters with 10 HP, falls to the spikes and leaves the request
    // open. Third is then drawn from a range of one, survives with 50 HP and takes the healing.
    harness.withDraws(c.draws, [&] { harness.flow().faintForSacrifice(false, 3); });
    EXPECT_FALSE(game.battle.sacrificePending) << c.name;
    EXPECT_EQ(game.battle.opponentActive, c.healed) << c.name;
    const Zevuduz& healed = game.battle.opponents[static_cast<std::size_t>(c.healed)];
    // Full HP although spikes lie on the field shows that the healing comes after their damage.
    // The other way round, an eighth would be missing.
    EXPECT_EQ(healed.hp, zevuduzStat(harness.database.species.at(4), healed, 0)) << c.name;
    EXPECT_EQ(healed.status, 0) << c.name;
    const std::vector<std::string> said = harness.texts();
    EXPECT_LT(indexOfText(said, "The opposing Righty fainted!"), said.size()) << c.name;
    const std::string healedName = c.healed == 1 ? "Second" : "Third";
    EXPECT_LT(indexOfText(said, "The opposing " + healedName + " receives the Healing Wish."), said.size()) << c.name;
    // The healing must not reach the member that fell on the way in: Second stays at 0 HP and its
    // own faint is told.
    if (c.healed == 2) {
      EXPECT_EQ(first.hp, 0) << c.name;
      EXPECT_LT(indexOfText(said, "The opposing Second fainted!"), said.size()) << c.name;
    }
  }
}

TEST(BattleSwitchingSacrifice, AnOpponentsReplacementHeldBackIsDrawnWhenTheTurnMenuReturns) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  builder.trainer();
  builder.foeReserves = {switchingMember(harness.database, 4, "Second")};
  builder.start(harness);
  test::PlayedGame& game = *harness.played;
  // A learning menu kept the draw back while Righty's Healing Wish waited for its replacement.
  game.battle.opponents[0].hp = 0;
  // The waiting request is written by hand, with the opponent's side as its first value. The menu
  // is closed below so that the turn menu found at the end was opened by the call under test.
  game.battle.sacrificePending = true;
  game.battle.sacrifice = SacrificeRequest{1, 3, 0};
  game.menus().close();
  harness.texts();
  // Presenting the turn settles the waiting request before the menu opens. One reserve is left, so
  // the draw has a single possible value.
  harness.withDraws({{0, 0, 0}}, [&] { harness.flow().presentBattleTurn(); });
  EXPECT_FALSE(game.battle.sacrificePending);
  EXPECT_EQ(game.battle.opponentActive, 1);
  EXPECT_EQ(game.menus().current(), "battle") << "the player is not asked to pick for the opponent";
  EXPECT_LT(indexOfText(harness.texts(), "The opposing Second receives the Healing Wish."), 2U);
}

TEST(BattleSwitchingSacrifice, LunarDanceRestoresThePlayersPickWithItsPp) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  Zevuduz tired = switchingMember(harness.database, 1, "Reserve");
  // HP, status and PP are all worn down, because Lunar Dance restores each of them and one left
  // untouched would go unnoticed.
  tired.hp = 5;
  tired.status = 3;
  tired.moves[0].pp = 1;
  builder.player({"lunar_dance"});
  builder.reserves = {tired};
  builder.start(harness);
  test::PlayedGame& game = *harness.played;
  harness.texts();
  // The attack is resolved directly and not through a round, so Righty takes no action and
  // Reserve's restored HP can be compared exactly.
  harness.withDraws({}, [&] { harness.flow().resolveAttack(true, 0, false, AttackExecutionMode::Normal, true); });
  EXPECT_EQ(game.state.party[0].hp, 0);
  ASSERT_TRUE(game.battle.sacrificePending);
  // Unlike the opponent's side, which draws its replacement at once, the player is asked, and the
  // restoration waits for the pick.
  ASSERT_EQ(game.menus().current(), "sacrificepick");
  std::vector<std::string> said = harness.texts();
  EXPECT_LT(indexOfText(said, "Your Lefty fainted!"), said.size());
  harness.withDraws({}, [&] { harness.flow().choose("sacrificepick", 1); });
  EXPECT_FALSE(game.battle.sacrificePending);
  const Zevuduz& reserve = game.state.party[1];
  // A newly made battler of the same species supplies the HP that Reserve should be back at.
  EXPECT_EQ(reserve.hp, testing::engineBattler(harness.database, 1, {}).hp);
  EXPECT_EQ(reserve.status, 0);
  EXPECT_EQ(reserve.moves[0].pp, harness.database.maxPp(reserve.moves[0]));
  said = harness.texts();
  ASSERT_GE(said.size(), 2U);
  EXPECT_EQ(said[0], "Your Reserve enters the battle.");
  // Only the beginning is compared; the amount gained follows it and is not fixed here.
  EXPECT_EQ(said[1].rfind("Your Reserve is revitalized by Lunar Dance. Gained ", 0), 0U) << said[1];
  EXPECT_EQ(game.menus().current(), "battle");
}

TEST(BattleSwitchingRefusals, RequestsTheStateDoesNotAllowChangeNothing) {
  BattleFlowHarness harness;
  prepareSwitching(harness);
  BattleBuilder builder;
  Zevuduz fainted = switchingMember(harness.database, 1, "Fainted");
  fainted.hp = 0;
  builder.reserves = {switchingMember(harness.database, 1, "Reserve"), fainted};
  builder.start(harness);
  test::PlayedGame& game = *harness.played;
  BattleFeature& flow = harness.flow();
  struct RefusalCase {
    const char* name;
    std::function<void()> request;
    const char* message;
  };
  // Slot 0 is the active Lefty, 1 the healthy Reserve and 2 the fainted member, so 3 is the first
  // slot outside the party. The opponent is alone, which leaves its pivot without a reserve.
  const std::vector<RefusalCase> cases = {
      {"switch to the active member", [&] { flow.performVoluntarySwitch(true, 0); }, "Invalid voluntary replacement"},
      {"switch to a fainted member", [&] { flow.performVoluntarySwitch(true, 2); }, "Invalid voluntary replacement"},
      {"switch outside the party", [&] { flow.performVoluntarySwitch(true, 3); }, "Invalid voluntary replacement"},
      {"switch to a negative slot", [&] { flow.performVoluntarySwitch(true, -1); }, "Invalid voluntary replacement"},
      {"attack switch without a request", [&] { flow.carryOutAttackSwitch(1); }, "Missing attack switch"},
      {"healing without a request", [&] { flow.enterSacrificeReplacement(1); }, "No healing-sacrifice request"},
      {"opponent pivot without a reserve",
       [&] { flow.requestPivotSwitch(false, gen4::AttackSwitchKind::UTurn, 0, false); }, "Pivot reserve disappeared"},
  };
  for (const RefusalCase& c : cases) {
    // A request that raised its flag before it was refused must not carry over into the next case.
    game.battle.attackSwitchPending = false;
    try {
      // Reaching the line after this one means nothing was thrown. That is recorded as a failure
      // and the remaining cases still run.
      harness.withDraws({}, c.request);
      ADD_FAILURE() << c.name << ": no refusal";
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
    EXPECT_EQ(game.battle.playerActive, 0) << c.name;
  }

  // A pending request refuses a member that cannot take the place.
  game.battle.attackSwitchPending = true;
  game.battle.pivot = PivotRequest{0, 2, 0, 0, false, std::nullopt};
  // With a request open, the slot itself is judged: 0 is still active, 2 has fainted and 5 does
  // not exist.
  for (const int slot : {0, 2, 5}) {
    EXPECT_THROW(flow.carryOutAttackSwitch(slot), std::invalid_argument) << slot;
  }
  // Slot 1 holds a healthy member, but the request now names a leaving battler that is not the
  // active one, so it no longer fits the battle and is refused.
  game.battle.pivot.leavingSlot = 1;
  EXPECT_THROW(flow.carryOutAttackSwitch(1), std::invalid_argument) << "the leaving battler is no longer active";
  // Just one kind of request is open at a time, so the refusals below come from the sacrifice
  // alone.
  game.battle.attackSwitchPending = false;
  game.battle.sacrificePending = true;
  game.battle.sacrifice = SacrificeRequest{0, 3, 0};
  for (const int slot : {0, 2, -1}) {
    EXPECT_THROW(flow.enterSacrificeReplacement(slot), std::invalid_argument) << slot;
  }
  // A refused pick keeps the request open, so a valid one can still follow.
  EXPECT_TRUE(game.battle.sacrificePending);
  EXPECT_EQ(game.battle.playerActive, 0);
}

}  // namespace
}  // namespace yorl
