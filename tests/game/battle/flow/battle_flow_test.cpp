// The battle flow through the game object: a round played step by step from the turn menus, the refusals that
// start no round, the opponent's plain choice, the opponent-only round, the link-battle round and broken attacks; and
// a trained opponent choosing its super-effective move by score in a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/battle/battle_flow_support.h"

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::plainHit;
using testing::ScriptedDraw;
using testing::swiftHit;

// Three Confirm presses after the attack menu opens carry the round through: the first commits
// both sides and lets the opponent strike, the second runs the player's attack, and the third ends
// the round. The checks between presses show that no press runs more than its own share.
TEST(BattleFlowScenario, AWildRoundIsPlayedOneStepPerDeferredStepUntilTheTurnMenuReturns) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  test::PlayedGame& game = *harness.played;
  EXPECT_TRUE(game.battle.running);
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Fight", "Switch Dizirud", "Item", "Run"}));
  // texts() is called here for its side effect: it takes what has been said so far, so that a
  // later size check of 1 counts only the lines of the step just played.
  harness.texts();

  // Each narrated result is also spoken, so every step waits for the player.
  std::vector<bool> narratedSides;
  // The side is recorded before the result is spoken, so narratedSides gives the order of the
  // attacks: false is the opponent, true the player.
  harness.flow().narrateAttackResult = [&](const AttackResult& result, AttackNarrationContext& context) {
    narratedSides.push_back(context.userSide);
    harness.flow().speakAttackResult(result, context);
  };
  game.action(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "attack");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"Tackle, PP 10 out of 20"});
  harness.texts();

  // The opponent's choice, four order words, then Righty (faster) and Lefty attack in that order.
  const std::vector<ScriptedDraw> draws =
      joinedDraws(joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(7)), swiftHit()), plainHit(90));
  // The draws are listed in the order the round asks for them, since each is an inclusive low
  // bound, a high bound and the value to answer. A change in the order of the round's random calls
  // therefore means reordering this script too.
  harness.withDraws(draws, [&] {
    game.action(Action::Confirm);
    EXPECT_EQ(narratedSides, std::vector<bool>{false});
    EXPECT_TRUE(game.menus().current().empty());
    // The player's attack is still queued at this point. It may not run in the same press, or two
    // attacks would be heard without a pause.
    EXPECT_EQ(game.outputQueue().deferredSteps().size(), 1U);
    std::vector<std::string> said = harness.texts();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0].rfind("The wild Righty used Swift! ", 0), 0U) << said[0];

    game.action(Action::Confirm);
    EXPECT_EQ(narratedSides, (std::vector<bool>{false, true}));
    said = harness.texts();
    ASSERT_EQ(said.size(), 1U);
    EXPECT_EQ(said[0].rfind("Your Lefty used Tackle! ", 0), 0U) << said[0];

    // This last press adds no attack. It runs the end of the round, which is why the menu and
    // roundInProgress are checked only after it.
    game.action(Action::Confirm);
  });
  EXPECT_EQ(game.menus().current(), "battle");
  EXPECT_FALSE(game.battle.roundInProgress);
  // All four words hold the scripted 7, so they were drawn once for the round and stayed in place
  // after it finished.
  EXPECT_EQ(game.battle.orderWords, (std::array<std::uint16_t, 4>{7, 7, 7, 7}));
  EXPECT_EQ(game.state.party[0].lastMove, "tackle");
  // One use of Tackle costs one PP: the menu offered 10 out of 20, and 9 remain.
  EXPECT_EQ(game.state.party[0].moves[0].pp, 9);
  EXPECT_LT(game.battle.opponents[0].hp, harness.database.species.at(4).baseStats[0] * 3);
}

// Running spends the player's turn. The opponent's move and the four order words are drawn before
// the escape is tried, so that a failed attempt already has an attack ready to answer it.
TEST(BattleFlowScenario, RunningFromAWildBattleCommitsTheOpponentFirst) {
  struct Case {
    const char* name;
    std::int32_t escapeDraw;
    bool escaped;
  };
  // An escape works when the draw is below the odds. The slower Lefty has speed x 128 / foe speed,
  // at most 127 on a first try, so 0 gets away and 255 is caught.
  for (const Case& c : std::vector<Case>{{"escapes", 0, true}, {"is caught", 255, false}}) {
    BattleFlowHarness harness;
    BattleBuilder().start(harness);
    harness.texts();
    std::vector<ScriptedDraw> draws = joinedDraws({{0, 0, 0}}, orderWordDraws(4));
    draws.push_back({0, 255, c.escapeDraw});
    // Only a failed escape leads to an attack, so the draws for Swift are added to that case
    // alone.
    if (!c.escaped) draws = joinedDraws(draws, swiftHit());
    harness.withDraws(draws, [&] {
      harness.played->action(Action::Back);
      // The opponent's attack waits until the failure has been heard.
      if (!c.escaped) harness.played->action(Action::Confirm);
    });
    const std::vector<std::string> said = harness.texts();
    ASSERT_FALSE(said.empty()) << c.name;
    EXPECT_EQ(said[0], c.escaped ? "You got away safely." : "Couldn't get away!") << c.name;
    EXPECT_EQ(harness.played->battle.running, !c.escaped) << c.name;
    // Counting narrated attacks separates the endings: none after a clean escape, and exactly the
    // opponent's one after a failure.
    EXPECT_EQ(harness.narrated.size(), c.escaped ? 0U : 1U) << c.name;
    if (!c.escaped) {
      EXPECT_EQ(harness.played->battle.escapeAttempts, 1) << c.name;
    }
  }
}

// A refused move must leave no trace of a round: one spoken reason, no round in progress and
// nothing queued. The empty draw script fits that, because the refusal comes before the opponent
// chooses or order words are drawn.
TEST(BattleFlowScenario, ARestrictedMoveSpeaksItsReasonAndStartsNoRound) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here because the lambdas below capture nothing. Each one
    // changes a single condition on the lead battler.
    void (*restrict)(Zevuduz&);
    int slot;
    const char* reason;
  };
  // Slot 0 is Tackle and slot 1 is Protect, as set up in the loop. The Taunt case has to pick slot
  // 1, since Taunt blocks status moves and would let Tackle through.
  const std::vector<Case> cases = {
      {"disabled", [](Zevuduz& z) { z.disabledMove = "tackle"; }, 0, "Disable prevents this move."},
      {"no PP", [](Zevuduz& z) { z.moves[0].pp = 0; }, 0, "No PP left."},
      {"taunted status move", [](Zevuduz& z) { z.tauntTurns = 2; }, 1, "Taunt prevents this move."},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh battle, so a restriction from one case cannot cause the refusal in
    // the next.
    BattleFlowHarness harness;
    BattleBuilder().player({"tackle", "protect"}).start(harness);
    c.restrict(harness.played->state.party[0]);
    harness.texts();
    harness.withDraws({}, [&] { harness.flow().combatTurn(c.slot); });
    EXPECT_EQ(harness.texts(), std::vector<std::string>{c.reason}) << c.name;
    EXPECT_FALSE(harness.played->battle.roundInProgress) << c.name;
    EXPECT_TRUE(harness.played->outputQueue().deferredSteps().empty()) << c.name;
  }
}

// chooseEnemyAction returns a slot of the full move list, although it draws only among the usable
// moves. When there is no real choice it returns 0 without drawing.
TEST(BattleFlowScenario, TheOpponentDrawsAmongItsUsableMovesOnlyWhenItMayChoose) {
  BattleFlowHarness harness;
  BattleBuilder().foe({"swift", "ember", "tackle"}).start(harness);
  Zevuduz& foe = harness.played->battle.opponents[0];
  // With Ember out of PP the usable slots are 0 and 2. The draw therefore runs from 0 to 1, and
  // the answer 1 maps back to slot 2, not to slot 1.
  foe.moves[1].pp = 0;
  // 9 lies outside the three-move list, so a call that never assigned its result could not pass
  // for a valid choice.
  std::uint64_t slot = 9;
  harness.withDraws({{0, 1, 1}}, [&] { slot = harness.flow().chooseEnemyAction(); });
  EXPECT_EQ(slot, 2U) << "the second of the two usable moves";
  foe.rechargeTurns = 1;
  harness.withDraws({}, [&] { slot = harness.flow().chooseEnemyAction(); });
  EXPECT_EQ(slot, 0U) << "a recharging battler chooses nothing";
  // Recharging is lifted again so that the next result of 0 comes from the empty PP alone.
  foe.rechargeTurns = 0;
  for (ZevuduzMove& move : foe.moves) move.pp = 0;
  harness.withDraws({}, [&] { slot = harness.flow().chooseEnemyAction(); });
  EXPECT_EQ(slot, 0U) << "only Struggle is left";
}

// beginEnemyOnlyRound commits both sides and runEnemyOnlyRound plays the result, so they must be
// called in this order. The draws are those of a normal round without the player's hit.
TEST(BattleFlowScenario, AnOpponentOnlyRoundLetsOnlyTheOpponentAttack) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  harness.withDraws(joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(3)), swiftHit()), [&] {
    harness.flow().beginEnemyOnlyRound();
    // Index 0 is the player and index 1 the opponent. Kind 1 is an attack, while kind 3 marks a
    // player who does not act in this round.
    EXPECT_EQ(harness.played->battle.committed[0].kind, 3);
    EXPECT_EQ(harness.played->battle.committed[1].kind, 1);
    harness.flow().runEnemyOnlyRound();
  });
  ASSERT_EQ(harness.narrated.size(), 1U);
  EXPECT_FALSE(harness.narrated[0].first);
  EXPECT_EQ(harness.played->outputQueue().deferredSteps().size(), 1U) << "the round end waits as the next step";
  // Clearing the commitment and the round flag puts the battle back to where beginEnemyOnlyRound
  // has not been called. Running the round then throws std::logic_error instead of attacking with
  // a choice that does not exist.
  harness.played->battle.committedEnemy.reset();
  harness.played->battle.roundInProgress = false;
  EXPECT_THROW(harness.flow().runEnemyOnlyRound(), std::logic_error);
}

// Outside a link battle every attack waits for its own step. With linkBattle set, combatTurn still
// queues one step, but that step plays both attacks and the end of the round without queueing
// another.
TEST(BattleFlowScenario, ALinkBattleRoundRunsToItsEndInOneCall) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  harness.flow().linkBattle = true;
  int endOfRound = 0;
  // The counter takes the place of the real end-of-round work, so the test can tell that it was
  // reached exactly once and inside the single step.
  harness.flow().applyEndOfRound = [&] { ++endOfRound; };
  const std::vector<ScriptedDraw> draws =
      joinedDraws(joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(2)), swiftHit()), plainHit(90));
  harness.withDraws(draws, [&] {
    harness.flow().combatTurn(0);
    ASSERT_EQ(harness.played->outputQueue().deferredSteps().size(), 1U);
    // The step is taken out of the queue and called directly, with no player action involved.
    // Whatever the queue holds afterwards must have been added by the step itself.
    auto step = harness.played->outputQueue().takeStep();
    step();
  });
  EXPECT_EQ(harness.narrated.size(), 2U);
  EXPECT_EQ(endOfRound, 1);
  EXPECT_TRUE(harness.played->outputQueue().deferredSteps().empty());
}

TEST(BattleFlowScenario, AnAttackThatBreaksIsSpokenPlainlyLoggedAndCountsAsActed) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  // A move whose content record is missing cannot be looked up.
  harness.played->state.party[0].moves[0].id = "ember";
  harness.database.moves.erase("ember");
  std::vector<std::string> logged;
  // The log line is collected apart from the spoken text: the player hears a plain sentence, while
  // the move's id goes only to the log.
  harness.flow().attackErrorLog = [&](const std::string& line) { logged.push_back(line); };
  harness.texts();
  harness.withDraws({}, [&] { harness.flow().resolveAttack(true, 0, false, AttackExecutionMode::Normal, true); });
  EXPECT_EQ(harness.texts(), std::vector<std::string>{"This move cannot be used."});
  ASSERT_EQ(logged.size(), 1U);
  EXPECT_NE(logged[0].find("move=ember"), std::string::npos) << logged[0];
  // The broken attack still uses up the battler's action. Otherwise the round would go on treating
  // the player as yet to move.
  EXPECT_TRUE(harness.played->battle.actedThisRound[0]);
  // In a link battle the same failure is not turned into speech: the std::out_of_range from the
  // failed lookup leaves resolveAttack and reaches the caller.
  harness.flow().linkBattle = true;
  EXPECT_THROW(harness.flow().resolveAttack(true, 0, false, AttackExecutionMode::Normal, true), std::out_of_range);
}

// Once a faint has been handled the round must stop there. handleFaints runs a single time
// although the opponent's attack, the player's attack and the faint are all part of one round.
TEST(BattleFlowScenario, EnemyFaintEndsTheRoundAndHandsOverToFaintHandling) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  // With 1 HP left, any damage from Tackle is enough, so the test does not depend on the damage
  // formula.
  harness.played->battle.opponents[0].hp = 1;
  int handled = 0;
  harness.flow().handleFaints = [&] {
    ++handled;
    return true;
  };
  // Lefty is slower, so Righty strikes first; its hit leaves Lefty standing, then Tackle knocks Righty out.
  const std::vector<ScriptedDraw> draws =
      joinedDraws(joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(1)), swiftHit()), plainHit(90));
  harness.withDraws(draws, [&] {
    harness.flow().combatTurn(0);
    // The queue is drained by hand because steps may queue further steps. The limit of 5 turns an
    // endless chain into a failed check instead of a hang.
    for (int guard = 0; guard < 5 && !harness.played->outputQueue().deferredSteps().empty(); ++guard) {
      auto step = harness.played->outputQueue().takeStep();
      step();
    }
  });
  EXPECT_EQ(harness.played->battle.opponents[0].hp, 0);
  EXPECT_EQ(handled, 1);
  EXPECT_FALSE(harness.played->battle.roundInProgress);
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

using testing::BattleBuilder;
using testing::BattleFlowHarness;
using testing::joinedDraws;
using testing::orderWordDraws;
using testing::plainHit;
using testing::ScriptedDraw;

// A switch uses the player's turn: the newcomer enters first, and then the opponent's already
// committed attack lands on it. Picks that cannot be made are answered with a reason and draw
// nothing.
TEST(BattleFlowSwitch, ASwitchCommitsTheOpponentAndRefusesUnfitMembers) {
  BattleFlowHarness harness;
  BattleBuilder builder;
  Zevuduz reserve = testing::engineBattler(harness.database, 1, {"tackle"});
  reserve.nickname = "Reserve";
  // The copy is made after the nickname is set and before HP is cleared, so the two reserves
  // differ only in HP. They become party slots 1 and 2 behind Lefty.
  Zevuduz fainted = reserve;
  fainted.hp = 0;
  builder.reserves = {reserve, fainted};
  builder.start(harness);
  test::PlayedGame& game = *harness.played;
  harness.flow().openSwitchPick(false);
  ASSERT_EQ(game.menus().rows().size(), 3U);
  EXPECT_EQ(game.menus().rows()[0].rfind("Lefty, level 50, HP ", 0), 0U) << game.menus().rows()[0];
  EXPECT_NE(game.menus().rows()[0].find(", battling"), std::string::npos);
  EXPECT_NE(game.menus().rows()[2].find(", fainted"), std::string::npos);
  harness.texts();
  harness.withDraws({}, [&] {
    // Row 0 is the battler already in play and row 2 the fainted one. The two refusals have
    // different texts, so each shows which check answered.
    harness.flow().choose("switchpick", 0);
    harness.flow().choose("switchpick", 2);
  });
  EXPECT_EQ(harness.texts(),
            (std::vector<std::string>{"This Dizirud is already battling.", "This Dizirud has fainted."}));

  const std::vector<ScriptedDraw> draws = joinedDraws(joinedDraws({{0, 0, 0}}, orderWordDraws(5)), swiftHit());
  harness.withDraws(draws, [&] {
    harness.flow().choose("switchpick", 1);
    // Kind 2 is a switch. Both switch lines are spoken at once, and only the opponent's attack is
    // left as a queued step.
    EXPECT_EQ(game.battle.committed[0].kind, 2);
    EXPECT_EQ(harness.texts(),
              (std::vector<std::string>{"Your Lefty is being called back!", "Your Reserve enters the battle."}));
    auto step = game.outputQueue().takeStep();
    step();
  });
  EXPECT_EQ(game.battle.playerActive, 1);
  // The battler that was called back stays listed as a participant beside the newcomer.
  EXPECT_EQ(game.battle.participants, (std::set<std::int32_t>{0, 1}));
  ASSERT_EQ(harness.narrated.size(), 1U);
  EXPECT_FALSE(harness.narrated[0].first) << "only the opponent attacks";
  // The local reserve still has its starting HP because the party received a copy. A lower value
  // in slot 1 proves that Swift hit the newcomer and not Lefty.
  EXPECT_LT(game.state.party[1].hp, reserve.hp);
}

TEST(BattleFlowAttack, LifeOrbCostsATenthAfterAHitButNotAfterAMiss) {
  // The miss is the counter-check: the same holder and move, with only the accuracy draw changed,
  // must cost nothing and say nothing.
  for (const bool hits : {true, false}) {
    BattleFlowHarness harness;
    BattleBuilder builder;
    builder.playerItem = "life_orb";
    builder.start(harness);
    Zevuduz& lead = harness.played->state.party[0];
    // HP is read before the attack because the loss is worked out from it. The battler starts at
    // full HP, so this is also the value the tenth is taken from.
    const std::int32_t full = lead.hp;
    harness.texts();
    std::vector<ScriptedDraw> draws = plainHit(90);
    // An accuracy draw of 100 misses Tackle.
    if (!hits) draws.back().value = 100;
    harness.withDraws(draws, [&] { harness.flow().resolveAttack(true, 0, false, AttackExecutionMode::Normal, true); });
    const std::vector<std::string> said = harness.texts();
    // The recoil line carries the HP change of the holder.
    const bool spoken = std::any_of(said.begin(), said.end(), [](const std::string& line) {
      return line.starts_with("Your Lefty loses HP because of its Life Orb. ") &&
             line.find(" HP. HP: ") != std::string::npos;
    });
    EXPECT_EQ(spoken, hits);
    // Integer division rounds the cost down, so a holder with 137 HP would lose 13.
    EXPECT_EQ(full - lead.hp, hits ? full / 10 : 0);
  }
}

TEST(BattleFlowAttack, RoarFailsAgainstAHigherLevelTargetOnALowDraw) {
  BattleFlowHarness harness;
  BattleBuilder().start(harness);
  // Both battlers are copies, so the levels set below affect only this call and not the running
  // battle.
  Zevuduz user = harness.played->state.party[0];
  Zevuduz target = harness.played->battle.opponents[0];
  user.level = 30;
  target.level = 50;
  struct Case {
    std::int32_t draw;
    bool succeeds;
  };
  // (r x 80) / 256 against 50 / 4 = 12: 38 gives 11, 39 gives 12.
  for (const Case& c : std::vector<Case>{{38, false}, {39, true}}) {
    bool result = false;
    // 80 is the sum of the levels 30 and 50. A draw of 38 gives 3040 / 256 = 11, below the limit
    // of 12, and 39 gives 3120 / 256 = 12, which is enough because reaching the limit counts as
    // success.
    harness.withDraws({{0, 255, c.draw}}, [&] { result = harness.flow().phazeSucceeds(user, target); });
    EXPECT_EQ(result, c.succeeds) << c.draw;
  }
  // At equal levels the move succeeds without a draw; the roll is made only against a higher-level
  // target.
  user.level = 50;
  harness.withDraws({}, [&] { EXPECT_TRUE(harness.flow().phazeSucceeds(user, target)); });
}

// A trainer's Zevuduz driven out by Roar is replaced by one from its party, which cries as it enters.
TEST(BattleFlowAttack, TheZevuduzRoarBringsInCriesAsItEnters) {
  BattleFlowHarness harness;
  // The record for Roar is added by the test and has to be in place before the attack looks the
  // move up.
  harness.database.moves["roar"] = testing::engineMoveRecord({"roar", 0, 0, 0, 2, ""});
  BattleBuilder builder;
  builder.player({"roar"}).trainer();
  builder.foeReserves = {testing::engineBattler(harness.database, 1, {"tackle"})};
  builder.start(harness);
  harness.texts();
  harness.withDraws({{0, 0, 0}},
                    [&] { harness.flow().resolveAttack(true, 0, false, AttackExecutionMode::Normal, true); });
  EXPECT_EQ(harness.played->battle.opponentActive, 1);
  // Whole outputs are taken instead of texts(), because the cry is attached to the output as a
  // sound and does not show in its text.
  const std::vector<GameOutput> said = harness.played->takeOutputs();
  const auto entered = std::find_if(said.begin(), said.end(), [](const GameOutput& output) {
    return output.text.find("is sent into battle.") != std::string::npos;
  });
  ASSERT_NE(entered, said.end());
  // The number in the sound's name is the species of the reserve, 1, so the cry belongs to the
  // newcomer and not to the battler driven out.
  EXPECT_EQ(entered->sounds, std::vector<std::string>{"cry.1"});
}

// Species 4 is fire; species 1 is grass and poison.
void giveFireFoeAGrassBattler(Database& database) {
  // Types are kept on the species records, so changing them here affects every battler of these
  // species. It only touches the database of the harness passed in.
  database.species.at(4).firstType = 1;
  Species& grass = database.species.at(1);
  grass.firstType = 4;
  grass.secondType = 7;
  grass.hasSecondType = true;
}

// A trained opponent facing a grass battler: its fire move scores far above its plain one, so the round played
// through the game's actions has it use that move even though every draw answers its lowest value.
TEST(EnemyChoice, ATrainedOpponentUsesItsSuperEffectiveMoveInARound) {
  // The two passes differ in the trainer id alone. The plain trainer shows what the same draws
  // lead to without scoring.
  for (const bool trained : {true, false}) {
    BattleFlowHarness harness;
    giveFireFoeAGrassBattler(harness.database);
    BattleBuilder builder;
    builder.foe({"tackle", "ember"}).trainer().start(harness);
    test::PlayedGame& game = *harness.played;
    game.battle.trainerId = trained ? "trainer_league_1" : "trainer_test";
    harness.texts();
    // With every draw at its lowest, a plain choice lands on slot 0, Tackle. Ember sits in slot 1,
    // so it can be used only if the scores decide.
    test::ScriptedRandom lowest;
    game.random = &lowest;
    game.menus().select(0);
    game.action(Action::Confirm);
    game.menus().select(0);
    game.action(Action::Confirm);
    // Confirm both closes waiting texts and runs queued steps, so it is pressed until neither is
    // left. The limit of 20 keeps a round that never settles from hanging the test.
    for (int i = 0; i < 20 && (!game.outputQueue().deferredSteps().empty() || game.outputQueue().waiting()); ++i)
      game.action(Action::Confirm);
    // The game holds only a pointer to lowest, which is destroyed before the harness at the end of
    // each pass, so the harness's own source is put back first.
    game.random = &harness.idle;
    bool foeActed = false;
    for (const auto& [side, result] : harness.narrated) {
      if (side) continue;
      foeActed = true;
      EXPECT_EQ(result.move, trained ? "ember" : "tackle") << (trained ? "trained" : "plain");
    }
    // Without this check the loop above would pass even if the opponent had never attacked.
    EXPECT_TRUE(foeActed);
  }
}

}  // namespace
}  // namespace yorl
