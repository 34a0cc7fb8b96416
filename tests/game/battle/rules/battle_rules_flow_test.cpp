// The battle rules the flow asks: turn order, hit chance, the move-selection failures, held items, the item
// ledger, entry hazards, the turn menus and the role phrases of own, wild and opposing battlers.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/battle/battle_bench.h"
#include "game/battle/rules/held_item_rules.h"
#include "game/battle/rules/item_ledger.h"
#include "game/battle/rules/turn_order.h"
#include "game/battle/rules/usable_moves.h"

namespace yorl {
namespace {

using testing::BattleBench;
using testing::BattleBuilder;
using testing::engineBattler;
using testing::engineDatabase;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Two battlers built alike, so neither outruns the other until a setup changes one of them. The
// database is declared first because member initializers run in declaration order and both
// battlers are built from it.
struct OrderFixture {
  Database database = engineDatabase();
  Zevuduz first = engineBattler(database, 1, {"tackle"});
  Zevuduz second = engineBattler(database, 1, {"tackle"});
};

// Lowers stage 4, the speed stage, of the first battler alone. From equal speeds one step down is
// enough to lose the turn order.
void orderFirstSlower(OrderFixture& f) { f.first.stages[4] = -1; }
// Starts from the slower battler so that moving first can come from nothing but the item; with
// equal speeds a won tie would look the same.
void orderFirstSlowerWithQuickClaw(OrderFixture& f) {
  orderFirstSlower(f);
  f.first.heldItem = "quick_claw";
}

// Each row sets up a fresh pair, fixes the random input and asks who moves first and whether Quick
// Claw is reported. Results are seen from the first battler; the second one stays plain.
TEST(BattleTurnOrder, RulesInTheirOrder) {
  const auto slower = orderFirstSlower;
  struct Case {
    const char* name;
    void (*setup)(OrderFixture&);
    // One random word per battler, read for Quick Claw. The rows fit a one in five rule: 0, 5 and
    // 65535 (5 times 13107) divide by five and trigger it, while 1 and 65534 do not. The second
    // word is 1 in every row.
    std::array<std::uint16_t, 2> words;
    std::int32_t firstPriority;
    // 0 asks for the full order, 1 for a refresh by speed. In mode 1 priority is ignored, and
    // Quick Claw still puts its holder first but is not flagged.
    std::int32_t mode;
    bool trickRoom;
    // Lower bound, upper bound and result of each expected draw. The two rows that end in a speed
    // tie have one; the others must settle the order without a draw.
    std::vector<ScriptedDraw> draws;
    bool firstMovesFirst;
    bool firstQuickClaw;
  };
  // Lagging Tail, Stall and the fainted battler are tested at equal speeds with no draw scripted,
  // so these rules have to decide before the tie-break. The Trick Room row uses the same battlers
  // as "slower loses" and turns its result around.
  const std::vector<Case> cases = {
      {"equal speeds draw once, 0 puts the first first",
       [](OrderFixture&) {},
       {1, 1},
       0,
       0,
       false,
       {{0, 1, 0}},
       true,
       false},
      {"equal speeds, draw 1", [](OrderFixture&) {}, {1, 1}, 0, 0, false, {{0, 1, 1}}, false, false},
      {"slower loses", slower, {1, 1}, 0, 0, false, {}, false, false},
      {"priority beats speed", slower, {1, 1}, 1, 0, false, {}, true, false},
      {"a speed-only refresh ignores priority", slower, {1, 1}, 1, 1, false, {}, false, false},
      {"Trick Room lets the slower go first", slower, {1, 1}, 0, 0, true, {}, true, false},
      {"Quick Claw on word 0", orderFirstSlowerWithQuickClaw, {0, 1}, 0, 0, false, {}, true, true},
      {"Quick Claw on word 5", orderFirstSlowerWithQuickClaw, {5, 1}, 0, 0, false, {}, true, true},
      {"Quick Claw on word 65535", orderFirstSlowerWithQuickClaw, {65535, 1}, 0, 0, false, {}, true, true},
      {"no Quick Claw on word 1", orderFirstSlowerWithQuickClaw, {1, 1}, 0, 0, false, {}, false, false},
      {"no Quick Claw on word 65534", orderFirstSlowerWithQuickClaw, {65534, 1}, 0, 0, false, {}, false, false},
      {"a speed-only refresh does not report Quick Claw",
       orderFirstSlowerWithQuickClaw,
       {0, 1},
       0,
       1,
       false,
       {},
       true,
       false},
      {"Lagging Tail goes last",
       [](OrderFixture& f) { f.first.heldItem = "lagging_tail"; },
       {1, 1},
       0,
       0,
       false,
       {},
       false,
       false},
      {"Stall goes last",
       [](OrderFixture& f) { f.first.abilityOverride = 100; },
       {1, 1},
       0,
       0,
       false,
       {},
       false,
       false},
      {"a fainted battler goes last despite priority",
       [](OrderFixture& f) { f.first.hp = 0; },
       {1, 1},
       3,
       0,
       false,
       {},
       false,
       false},
  };
  for (const Case& c : cases) {
    // A new fixture per row, since the setup writes stages, items, an ability or HP into the
    // battlers and would leak into the next row.
    OrderFixture fixture;
    c.setup(fixture);
    ScriptedRandom random(c.draws);
    // The second battler's priority is fixed at 0, so a firstPriority of 1 or 3 is an advantage by
    // itself. Trick Room is the last of the three field flags.
    const TurnOrder order = compareTurnOrder(fixture.database, fixture.first, fixture.second, c.firstPriority, 0,
                                             random, c.words.data(), c.mode, "", {false, false, c.trickRoom});
    EXPECT_EQ(order.firstMovesFirst, c.firstMovesFirst) << c.name;
    EXPECT_EQ(order.firstQuickClaw, c.firstQuickClaw) << c.name;
    // The second battler holds no item in any row, so a true flag here would mean that the wrong
    // battler's item was read.
    EXPECT_FALSE(order.secondQuickClaw) << c.name;
  }
}

// The chance is a whole percent, rounded down. Compound Eyes turns 70 into 91, and Bright Powder
// leaves nine tenths of that, 81.9, which becomes 81.
TEST(BattleHitChance, StagesAbilitiesItemsWeatherGravityAndFog) {
  struct Case {
    const char* name;
    const char* move;
    // Taken from the row and not from the database. 0 marks a move that never misses; it comes out
    // as 100, and fog does not lower it.
    std::int32_t accuracy;
    void (*setup)(Zevuduz& user, Zevuduz& target);
    const char* weather;
    bool sureHit;
    std::int32_t gravityTurns;
    bool fog;
    // Not capped at 100: Gravity raises 90 by five thirds to 150. Code that compares the chance
    // with a percent roll has to accept such values.
    std::int32_t chance;
  };
  // Captures nothing, so it converts to the plain function pointer of the setup field; a lambda
  // with captures would not compile there.
  const auto none = [](Zevuduz&, Zevuduz&) {};
  // Accuracy +1 gives 70 times 4/3 = 93, and -1 gives 100 times 3/4 = 75. Foresight cancels raised
  // evasion only: at +2 the 80 stays, at -2 the 60 still grows by 5/3 to 100. Fog comes before
  // Gravity: 100 falls to 60 and rises by 5/3 to 100, while the other order would go through 166
  // and end at 99.
  const std::vector<Case> cases = {
      {"plain", "tackle", 70, none, "", false, 0, false, 70},
      {"accuracy +1", "tackle", 70, [](Zevuduz& u, Zevuduz&) { u.stages[5] = 1; }, "", false, 0, false, 93},
      {"accuracy -1", "tackle", 100, [](Zevuduz& u, Zevuduz&) { u.stages[5] = -1; }, "", false, 0, false, 75},
      {"identified target ignores raised evasion", "tackle", 80,
       [](Zevuduz&, Zevuduz& t) { t.stages[6] = 2, t.foresight = true; }, "", false, 0, false, 80},
      {"identified target keeps lowered evasion", "tackle", 60,
       [](Zevuduz&, Zevuduz& t) { t.stages[6] = -2, t.foresight = true; }, "", false, 0, false, 100},
      {"Thunder in sun", "thunder", 70, none, "sun", false, 0, false, 50},
      {"Thunder in rain with sure hits", "thunder", 70, none, "rain", true, 0, false, 100},
      {"Thunder in rain without them", "thunder", 70, none, "rain", false, 0, false, 70},
      {"Compound Eyes", "tackle", 70, [](Zevuduz& u, Zevuduz&) { u.abilityOverride = 14; }, "", false, 0, false, 91},
      {"Compound Eyes and Bright Powder", "tackle", 70,
       [](Zevuduz& u, Zevuduz& t) { u.abilityOverride = 14, t.heldItem = "brightpowder"; }, "", false, 0, false, 81},
      {"Sand Veil in sand", "tackle", 100, [](Zevuduz&, Zevuduz& t) { t.abilityOverride = 8; }, "sand", false, 0, false,
       80},
      {"Hustle on a physical move", "tackle", 100, [](Zevuduz& u, Zevuduz&) { u.abilityOverride = 55; }, "", false, 0,
       false, 80},
      {"Tangled Feet while confused", "tackle", 100,
       [](Zevuduz&, Zevuduz& t) { t.abilityOverride = 77, t.confusionTurns = 2; }, "", false, 0, false, 50},
      {"Gravity", "tackle", 90, none, "", false, 3, false, 150},
      {"never misses", "swift", 0, none, "", false, 0, false, 100},
      {"fog", "tackle", 100, none, "", false, 0, true, 60},
      {"fog after Compound Eyes", "tackle", 70, [](Zevuduz& u, Zevuduz&) { u.abilityOverride = 14; }, "", false, 0,
       true, 54},
      {"fog cleared by Cloud Nine", "tackle", 100, [](Zevuduz&, Zevuduz& t) { t.abilityOverride = 13; }, "", false, 0,
       true, 100},
      {"fog and Gravity", "tackle", 100, none, "", false, 3, true, 100},
      {"fog leaves a move that never misses", "swift", 0, none, "", false, 0, true, 100},
  };
  for (const Case& c : cases) {
    OrderFixture fixture;
    c.setup(fixture.first, fixture.second);
    Move move;
    move.identifier = c.move;
    move.accuracy = c.accuracy;
    // Class 0 is physical, which the Hustle row needs for its cut from 100 to 80.
    move.damageClass = 0;
    BattleState field;
    field.calling.gravityTurns = c.gravityTurns;
    field.fog = c.fog;
    EXPECT_EQ(moveAccuracy(move, fixture.first, fixture.second, c.weather, c.sureHit, &field), c.chance) << c.name;
    // A missing battle state must give the same chance as one without Gravity or fog. Rows that
    // use either are left out, since a null pointer cannot carry them.
    if (!c.fog && c.gravityTurns == 0) {
      EXPECT_EQ(moveAccuracy(move, fixture.first, fixture.second, c.weather, c.sureHit, nullptr), c.chance) << c.name;
    }
  }
}

// The table walks through kinds 0 to 12, where 0 means the move is accepted. Kind 13 is checked by
// its text alone after the loop.
TEST(BattleMoveSelection, TheFourteenFailureKindsAndTheirTexts) {
  struct Case {
    const char* name;
    void (*setup)(Zevuduz& battler, Zevuduz& opponent, BattleState& field);
    // Index into tackle, protect, fly and recover, chosen to suit the rule: Taunt needs a status
    // move (1), Gravity an airborne one (2), Heal Block a healing one (3), and 4 lies one past the
    // end.
    std::uint64_t slot;
    // Kind, item and move. The last two are filled for the Choice item alone, because its sentence
    // names both.
    MoveSelectionFailure failure;
    const char* text;
  };
  // Where two rules apply, their order decides: with tackle disabled and at 0 PP the answer is
  // kind 4 and not 10. The rampage and Encore rows tie the battler to one move and choose the
  // other, so the mismatch is what gets refused. The Choice row stores move number 182, which
  // comes back as the identifier protect.
  const std::vector<Case> cases = {
      {"accepted", [](Zevuduz&, Zevuduz&, BattleState&) {}, 0, {0, {}, {}}, ""},
      {"recharge",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.rechargeTurns = 1; },
       0,
       {1, {}, {}},
       "The Dizirud must recharge."},
      {"continuing",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.rampageTurns = 2, b.rampageMove = "tackle"; },
       1,
       {2, {}, {}},
       "The Dizirud is continuing its move."},
      {"no move there", [](Zevuduz&, Zevuduz&, BattleState&) {}, 4, {3, {}, {}}, "No move selected."},
      {"Disable before no PP",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.disabledMove = "tackle", b.moves[0].pp = 0; },
       0,
       {4, {}, {}},
       "Disable prevents this move."},
      {"Torment",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.torment = true, b.tormentLastMove = "tackle"; },
       0,
       {5, {}, {}},
       "Torment prevents repeating this move."},
      {"Taunt",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.tauntTurns = 1; },
       1,
       {6, {}, {}},
       "Taunt prevents this move."},
      {"Imprison",
       [](Zevuduz&, Zevuduz& o, BattleState&) { o.imprison = true; },
       0,
       {7, {}, {}},
       "Imprison prevents this move."},
      {"Encore",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.encoredMove = "protect"; },
       0,
       {8, {}, {}},
       "Encore makes the Dizirud use its previous move."},
      {"Gravity",
       [](Zevuduz&, Zevuduz&, BattleState& f) { f.calling.gravityTurns = 2; },
       2,
       {9, {}, {}},
       "Gravity prevents this move."},
      {"no PP", [](Zevuduz& b, Zevuduz&, BattleState&) { b.moves[0].pp = 0; }, 0, {10, {}, {}}, "No PP left."},
      {"Heal Block",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.healBlockTurns = 2; },
       3,
       {11, {}, {}},
       "Heal Block prevents this move."},
      {"Choice item",
       [](Zevuduz& b, Zevuduz&, BattleState&) { b.heldItem = "choice_band", b.choiceLockedMove = 182; },
       0,
       {12, "choice_band", "protect"},
       "Because of Choice Band, the Dizirud can only use Protect."},
  };
  for (const Case& c : cases) {
    Database database = engineDatabase();
    // The failure of the Choice row carries this identifier, and its text names the item.
    database.items["choice_band"].identifier = "choice_band";
    database.localization = test::catalogLocalization(testing::battleFlowMessages());
    Zevuduz battler = engineBattler(database, 1, {"tackle", "protect", "fly", "recover"});
    // Knows tackle as the battler does. Imprison seals moves that both sides know, so without the
    // shared move that row would be accepted.
    Zevuduz opponent = engineBattler(database, 4, {"tackle"});
    BattleState field;
    c.setup(battler, opponent, field);
    // The rule returns data, and the sentence is made from it in a second step. Comparing both
    // tells a wrong decision from a wrong wording.
    const MoveSelectionFailure failure = moveSelectionFailure(database, battler, c.slot, &field, &opponent);
    EXPECT_EQ(failure, c.failure) << c.name;
    EXPECT_EQ(moveSelectionFailureText(database.localization, failure), c.text) << c.name;
  }
  // An empty Localization falls back to the English default, so this text needs no catalog.
  EXPECT_EQ(moveSelectionFailureText(Localization(), {13, {}, {}}), "This move cannot be used right now.");
  // A number past 13 throws instead of giving a vague sentence, so a kind added without a text
  // shows up at once.
  EXPECT_THROW(moveSelectionFailureText(Localization(), {14, {}, {}}), std::invalid_argument);
}

// One battler is changed step by step, and each block builds on the state left before it: no PP at
// all, then PP in slot 1 with an outdated Choice lock, then a locked move.
TEST(BattleMoveSelection, UsableBitsStruggleForcedAndChoiceRelease) {
  Database database = engineDatabase();
  Zevuduz battler = engineBattler(database, 1, {"tackle", "protect"});
  for (ZevuduzMove& move : battler.moves) move.pp = 0;
  gen4::BattleMoveSelection selection = usableBattleMoves(battler, nullptr, nullptr, 0);
  EXPECT_TRUE(selection.mustStruggle);
  EXPECT_EQ(usableBattleMoves(battler, nullptr, nullptr, 1).usable, (std::vector<bool>{true, true}))
      << "mode 1 ignores PP";
  battler.moves[1].pp = 5;
  battler.heldItem = "choice_scarf";
  // Neither tackle nor protect has this number. If the lock were kept, it would shut out protect
  // as well and force Struggle with 5 PP left. Once it is released, only tackle stays closed, for
  // lack of PP.
  battler.choiceLockedMove = 999;
  selection = usableBattleMoves(battler, nullptr, nullptr, 0);
  EXPECT_EQ(selection.choiceLockedMove, 0) << "a lock on a move no longer known is released";
  EXPECT_EQ(selection.usable, (std::vector<bool>{false, true}));
  // The second value is the slot, 1 for protect, and it comes back as forcedSlot.
  battler.lockedMove = LockedMove{"protect", 1, 0};
  selection = usableBattleMoves(battler, nullptr, nullptr, 0);
  EXPECT_TRUE(selection.forced);
  EXPECT_EQ(selection.forcedSlot, std::optional<std::uint64_t>(1));
}

// Two functions work together here: releaseUnlearnedContinuation drops a continuation that no slot
// can carry, and usableBattleMoves throws when it still meets one. After a called move the release
// therefore has to run first.
TEST(BattleMoveSelection, ACalledMoveIsNotContinuedWithoutASlot) {
  Database database = engineDatabase();
  Zevuduz battler = engineBattler(database, 1, {"tackle", "swift"});
  // Another move called Fly and a rampage: neither is learned, so neither can be forced next round.
  battler.lockedMove = LockedMove{"fly", 7, 0};
  // The charge and the rampage are set beside the locked move, so one release has to clear all
  // three.
  battler.chargingMove = "fly";
  battler.rampageTurns = 2;
  battler.rampageMove = "outrage";
  EXPECT_THROW(usableBattleMoves(battler, nullptr, nullptr, 0), std::logic_error);
  EXPECT_TRUE(releaseUnlearnedContinuation(battler));
  EXPECT_FALSE(battler.lockedMove.has_value());
  EXPECT_TRUE(battler.chargingMove.empty());
  EXPECT_EQ(battler.rampageTurns, 0);
  EXPECT_FALSE(usableBattleMoves(battler, nullptr, nullptr, 0).forced);
  // A learned move, or a locked move whose record names a slot, keeps its continuation.
  battler.lockedMove = LockedMove{"fly", 0, 0};
  // Slot 0 exists, which is enough: the battler has learned no fly, and the lock is still kept.
  // The slot 7 used above lay past its two moves.
  EXPECT_FALSE(releaseUnlearnedContinuation(battler));
  // Cleared so that the uproar is the only thing left that can force a move; otherwise the forced
  // slot could come from the lock.
  battler.lockedMove.reset();
  battler.uproarTurns = 2;
  battler.uproarMove = "swift";
  EXPECT_FALSE(releaseUnlearnedContinuation(battler));
  // The uproar stores a name and no slot, so the 1 has to be found by looking up swift among the
  // learned moves.
  EXPECT_EQ(usableBattleMoves(battler, nullptr, nullptr, 0).forcedSlot, std::optional<std::uint64_t>(1));
}

// These rules take plain numbers and flags, so no battle or database is built. Fractions of the
// maximum HP are rounded down.
TEST(BattleHeldItems, LeftoversSludgeBarbChoiceAndLifeOrb) {
  struct HpCase {
    const char* item;
    std::int32_t hp;
    bool poison;
    bool magicGuard;
    // Signed, positive for healing. Of 100 maximum HP a sixteenth is 6 and an eighth is 12. At 98
    // HP Leftovers restore the missing 2, and at 5 HP Black Sludge takes 5 and not 12, so HP stays
    // between 0 and the maximum.
    std::int32_t change;
  };
  const std::vector<HpCase> hpCases = {
      {"leftovers", 50, false, false, 6},      {"leftovers", 100, false, false, 0},
      {"leftovers", 98, false, false, 2},      {"black_sludge", 50, true, false, 6},
      {"black_sludge", 50, false, false, -12}, {"black_sludge", 50, false, true, 0},
      {"black_sludge", 5, false, false, -5},   {"oran_berry", 50, false, false, 0},
  };
  for (const HpCase& c : hpCases) {
    EXPECT_EQ(heldItemHpChange(c.item, c.hp, 100, c.poison, c.magicGuard), c.change) << c.item << " " << c.hp;
  }
  // More HP than the maximum is refused, as the missing HP would come out negative.
  EXPECT_THROW(heldItemHpChange("leftovers", 101, 100, false, false), std::invalid_argument);
  EXPECT_EQ(stickyBarbDamage("sticky_barb", 100, 100, false), -12);
  EXPECT_EQ(stickyBarbDamage("sticky_barb", 100, 100, true), 0);
  // The two transfer checks differ in the fifth flag alone, so that flag by itself is enough to
  // keep the barb where it is.
  EXPECT_TRUE(stickyBarbTransfers({"sticky_barb", true, false, false, true, true, false}));
  EXPECT_FALSE(stickyBarbTransfers({"sticky_barb", true, false, false, true, false, false}));

  // Each entry starts with the move number and ends with whether the move is usable so far. The
  // lock on 33 closes 45, while the same lock with 0 as first argument closes nothing.
  const ChoiceLockResult locked = applyChoiceLock(1, 33, {{33, 5, true}, {45, 5, true}});
  EXPECT_EQ(locked.usable, (std::vector<bool>{true, false}));
  EXPECT_EQ(applyChoiceLock(0, 33, {{33, 5, true}, {45, 5, true}}).usable, (std::vector<bool>{true, true}));
  // The second argument is the lock so far and the third the move just used: with no lock yet, 33
  // becomes the lock.
  EXPECT_EQ(choiceLockedMove(1, 0, 33, true, false, false), 33);
  EXPECT_EQ(choiceLockedMove(1, 33, 165, true, true, false), 33) << "Struggle keeps the lock";
  // Without the Choice effect the old lock on 33 is not replaced by 45 but cleared to 0, the value
  // for no lock.
  EXPECT_EQ(choiceLockedMove(0, 33, 45, true, false, false), 0);
  EXPECT_THROW(applyChoiceLock(1, -1, {}), std::invalid_argument);

  // Recoil is a tenth of the second number, rounded down, but at least 1: 155 gives 15, while 9
  // would give 0 and is raised to 1.
  EXPECT_EQ(lifeOrbRecoil(4, {100, 155, true, true, false}), 15);
  EXPECT_EQ(lifeOrbRecoil(4, {5, 9, true, true, false}), 1);
  EXPECT_EQ(lifeOrbRecoil(4, {100, 155, true, true, true}), 0) << "Magic Guard";
  EXPECT_EQ(lifeOrbRecoil(4, {100, 155, false, true, false}), 0) << "a status move";
}

// One ledger is followed through bind, consume, recycle, remove and a new bind. The calls cannot
// be reordered, since each check reads the state left by those before it.
TEST(BattleItemLedger, ConsumeRemoveRecycleAndBindings) {
  ItemLedger ledger;
  ledger.initialize(3, 1);
  // A second start is refused, so it cannot wipe the records of a running battle.
  EXPECT_THROW(ledger.initialize(3, 1), std::logic_error);
  Zevuduz battler;
  battler.heldItem = "sitrus_berry";
  // Binds the battler to the pair 0 and 2 and takes its battle item from the held item. Later
  // calls pass no slot and find the record through this binding.
  EXPECT_EQ(ledger.bindActiveItem(battler, 0, 2), "sitrus_berry");
  consumeBattleItem(battler, &ledger);
  EXPECT_EQ(ledger.lastConsumed(0), "sitrus_berry");
  // The optional has a value, an empty string, which differs from having none: the battler holds
  // nothing in this battle, whatever heldItem still says.
  EXPECT_EQ(battler.battleItem, std::optional<std::string>(""));
  EXPECT_EQ(battler.heldItem, "sitrus_berry") << "the own held item stays";
  // Recycling hands the item back and clears the record of the last consumed one, so the same
  // berry is not there to be recycled again.
  EXPECT_TRUE(recycleBattleItem(battler, ledger));
  EXPECT_EQ(battler.battleItem, std::optional<std::string>("sitrus_berry"));
  EXPECT_TRUE(ledger.lastConsumed(0).empty());
  EXPECT_FALSE(recycleBattleItem(battler, ledger)) << "it holds an item";
  // Removal succeeds once; the second call finds no item and reports false. The slot then counts
  // as consumed, although this time the item was taken away and not used.
  EXPECT_TRUE(removeBattleItem(battler, ledger));
  EXPECT_FALSE(removeBattleItem(battler, ledger));
  EXPECT_TRUE(isBattleItemConsumed(battler, &ledger));
  // The battler is bound with 2, so asking with 1 is a logic error of the caller, whereas a first
  // index of 2 is out of range and an invalid argument.
  EXPECT_THROW(ledger.checkActiveSlot(battler, 0, 1), std::logic_error);
  EXPECT_THROW(ledger.bindActiveItem(battler, 2, 0), std::invalid_argument);
  // A new object with its own Leftovers, bound to the same pair. The empty result shows that the
  // loss is remembered by the ledger and not by the battler.
  Zevuduz again;
  again.heldItem = "leftovers";
  EXPECT_EQ(ledger.bindActiveItem(again, 0, 2), "") << "a removed slot enters empty-handed";
}

// Hazards are laid directly on the opposing side of a started battle, then the entry step is run
// for it. Loss, status and texts are compared together, since a hazard that does nothing must also
// stay silent.
TEST(BattleEntryHazards, SpikesToxicSpikesAndStealthRock) {
  struct Case {
    const char* name;
    EntryHazards hazards;
    std::int32_t ability;
    // A negative divisor and not an amount: -8 stands for an eighth of full HP, -4 for a quarter,
    // and 0 for no loss.
    std::int32_t expectedLoss;
    std::int32_t status;
    std::vector<std::string> texts;
  };
  // Righty (species 4) has no type of the chart's weaknesses in this content, so rocks hurt by an eighth.
  const std::vector<Case> cases = {
      {"one layer of Spikes", {1, 0, false}, 0, -8, 0, {"The wild Righty is hurt by Spikes."}},
      {"three layers", {3, 0, false}, 0, -4, 0, {"The wild Righty is hurt by Spikes."}},
      {"Stealth Rock", {0, 0, true}, 0, -8, 0, {"The wild Righty is hurt by Stealth Rock."}},
      {"Levitate keeps Spikes off but not rocks",
       {2, 0, true},
       26,
       -8,
       0,
       {"The wild Righty is hurt by Stealth Rock."}},
      {"Magic Guard keeps all off", {3, 2, true}, 98, 0, 0, {}},
      {"two layers of Toxic Spikes", {0, 2, false}, 0, 0, 1, {"The wild Righty is badly poisoned by Toxic Spikes."}},
  };
  for (const Case& c : cases) {
    BattleBench harness;
    BattleBuilder().start(harness);
    Zevuduz& foe = harness.battle().opponents[0];
    // Overridden so that the species' own ability cannot interfere; rows with 0 run without
    // Levitate or Magic Guard.
    foe.abilityOverridden = true;
    foe.abilityOverride = c.ability;
    // Index 1 is the opponents' side, the one applyEntryHazards is asked for below.
    harness.battle().hazards[1] = c.hazards;
    // Calculated from the species and the battler, so the expected loss follows the content and
    // not a fixed number.
    const std::int32_t full = zevuduzStat(harness.database.species.at(4), foe, 0);
    foe.hp = full;
    // The result is dropped on purpose: the call takes away the lines of the battle start, which
    // would otherwise stand before the hazard's line in the last comparison.
    harness.texts();
    // The script is empty because entry hazards work without random draws.
    harness.withDraws({}, [&] { harness.flow().applyEntryHazards(BattleSides::opponent); });
    // Negating the entry turns -8 into 8. With 30 full HP the loss is 3; with 7 it would be 0,
    // which the check below raises to 1.
    const std::int32_t expected = c.expectedLoss == 0 ? 0 : full / -c.expectedLoss;
    EXPECT_EQ(full - foe.hp, std::max(expected, c.expectedLoss == 0 ? 0 : 1)) << c.name;
    EXPECT_EQ(foe.status, c.status) << c.name;
    EXPECT_EQ(harness.texts(), c.texts) << c.name;
  }
}

TEST(BattleMenus, TurnRowsMoveRowsStruggleAndRememberedMove) {
  BattleBench harness;
  BattleBuilder().player({"tackle", "protect", "swift"}).start(harness);
  BattleBench& game = harness;
  Zevuduz& lead = game.state().party[0];
  // A battler that must recharge has nothing to choose, so the turn opens on a menu with a single
  // row.
  lead.rechargeTurns = 1;
  harness.flow().presentBattleTurn();
  EXPECT_EQ(game.menus().current(), "forcedturn");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"Continue the recharge turn"});
  // Ended before the move list is opened, since a recharge would refuse the moves for a reason of
  // its own.
  lead.rechargeTurns = 0;
  lead.disabledMove = "tackle";
  lead.moves[1].pp = 0;
  // The memory points at the blocked Tackle, and Protect has no PP, so the selection has to pass
  // over two rows and end at 2, Swift.
  game.battle().moveMenuMemory[0].move = "tackle";
  harness.flow().openMovesMenu(0, true);
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Tackle, PP 10 out of 20, currently blocked",
                                                           "Protect, PP 0 out of 20", "Swift, PP 10 out of 20"}));
  EXPECT_EQ(game.menus().selection(), 2) << "the remembered move is blocked, so the first usable one";
  // With no PP left the second argument decides: true puts one Struggle row in place of the moves,
  // false still lists all three.
  for (ZevuduzMove& move : lead.moves) move.pp = 0;
  harness.flow().openMovesMenu(0, true);
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{"Struggle, no other move available"});
  harness.flow().openMovesMenu(0, false);
  EXPECT_EQ(game.menus().current(), "moves:0");
  EXPECT_EQ(game.menus().rows().size(), 3U);
  // An unknown menu name throws instead of opening an empty menu.
  EXPECT_THROW(harness.flow().openBattleChoices("elsewhere", {}), std::invalid_argument);
}

// Each row is rendered twice: with an empty Localization for the English, and with a German
// catalog of one entry to prove which key was looked up.
TEST(BattleRolePhrases, KeysAndEnglishForOwnWildAndFoe) {
  struct Case {
    bool own;
    // Read together with own: if both are false, the battler is an opposing one. This picks own,
    // wild or foe as the middle part of the key.
    bool wild;
    BattleRole role;
    bool capital;
    const char* key;
    const char* english;
  };
  const std::vector<Case> cases = {
      {true, false, BattleRole::Subject, true, "battle.role.own.subject.capital", "Your Lefty"},
      {false, true, BattleRole::Accusative, false, "battle.role.wild.acc", "the wild Lefty"},
      {true, false, BattleRole::Accusative, true, "battle.role.own.acc.capital", "Your Lefty"},
      {false, false, BattleRole::Genitive, false, "battle.role.foe.gen", "the opposing Lefty's"},
      {true, false, BattleRole::SentenceOwner, false, "battle.role.own.sentence_owner", "Your Lefty's"},
      {false, true, BattleRole::Team, false, "battle.role.wild.team", "the opposing team"},
      {false, false, BattleRole::Dative, false, "battle.role.foe.dat", "the opposing Lefty"},
      {false, false, BattleRole::Of, false, "battle.role.foe.of", "the opposing Lefty"},
      {true, false, BattleRole::At, true, "battle.role.own.at.capital", "Your Lefty"},
  };
  for (const Case& c : cases) {
    const BattlerLabel label{LocalizedText("Lefty"), c.own, c.wild};
    EXPECT_EQ(battlerRolePhrase(label, c.role, c.capital).render(Localization()), c.english) << c.key;
    const bool team = c.role == BattleRole::Team;
    std::string pattern = c.english;
    // Turns the rendered English back into its pattern, so "the wild Lefty" becomes "the wild
    // {name}"; 5 is the length of Lefty. The team phrase holds no name, and there find would
    // return npos and replace would throw.
    if (!team) pattern.replace(pattern.find("Lefty"), 5, "{name}");
    // The catalog knows this one key, so the DE text can appear only if the phrase asks for
    // exactly that key.
    const Localization german =
        test::catalogLocalization({{c.key, pattern}}, {{c.key, team ? "DE Team" : "DE {name}"}}, "de");
    const std::string expected = team ? "DE Team" : "DE Lefty";
    EXPECT_EQ(battlerRolePhrase(label, c.role, c.capital).render(german), expected) << c.key;
  }
  // Position 0 is the own battler and 1 the wild one. A BattleRoleReference starts with this
  // position, so a message gets its names only when it is rendered with a view.
  const BattleMessageView view{{LocalizedText("Lefty"), true, false}, {LocalizedText("Righty"), false, true}};
  BattleMessages messages = singleBattleMessage("battle.effect.burned", "{targetSubject} was burned. ",
                                                {{"targetSubject", BattleRoleReference{1, 0, true}}});
  // singleBattleMessage returns a list, so its one element is taken out before it is appended.
  messages.push_back(singleBattleMessage("battle.effect.x", "{userSubject} rests. ",
                                         {{"userSubject", BattleRoleReference{0, 0, true}}})[0]);
  EXPECT_EQ(renderBattleMessages(Localization(), messages, view), "The wild Righty was burned. Your Lefty rests. ");
  EXPECT_EQ(renderBattleMessages(Localization(), {}, view), "");
}

// German names a battler with the article and ending of its species' gender, and a weak masculine noun in its own
// form after the accusative and dative; a nickname takes its species' gender and keeps its letters. A possessive, and
// the battler after "of" and "at", carry their preposition, contracted with a masculine or neuter article.
TEST(BattleRolePhrases, GermanFollowsTheSpeciesGenderAndCase) {
  // Loads the catalogs from the data directory instead of a table made for the test, so the rows
  // check the German the game shows.
  Localization german;
  german.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  german.setLanguagePreference("de");
  struct Case {
    std::int32_t species;  // 258 Schlammflosse (f), 443 Haidrache (m, weak), 255 Glutküken (n)
    const char* nickname;
    bool own;
    bool wild;
    BattleRole role;
    const char* german;
  };
  const Case cases[] = {
      {258, "", false, false, BattleRole::Subject, "die gegnerische Schlammflosse"},
      {443, "", false, false, BattleRole::Subject, "der gegnerische Haidrache"},
      {255, "", false, false, BattleRole::Subject, "das gegnerische Glutküken"},
      {443, "", false, true, BattleRole::Accusative, "den wilden Haidrachen"},
      {258, "", false, true, BattleRole::Accusative, "die wilde Schlammflosse"},
      {443, "", true, false, BattleRole::Dative, "deinem Haidrachen"},
      {258, "", true, false, BattleRole::Genitive, "von deiner Schlammflosse"},
      {255, "", false, true, BattleRole::SentenceOwner, "vom wilden Glutküken"},
      {443, "", false, false, BattleRole::Of, "vom gegnerischen Haidrachen"},
      {258, "", false, true, BattleRole::Of, "von der wilden Schlammflosse"},
      {255, "", false, true, BattleRole::At, "beim wilden Glutküken"},
      {258, "", true, false, BattleRole::At, "bei deiner Schlammflosse"},
      {258, "Flossi", true, false, BattleRole::Subject, "deine Flossi"},
      {443, "Hai", true, false, BattleRole::Accusative, "deinen Hai"},
      {443, "Hai", false, false, BattleRole::Dative, "dem gegnerischen Hai"},
  };
  for (const Case& c : cases) {
    Zevuduz battler;
    battler.species = c.species;
    battler.nickname = c.nickname;
    // The fourth field brings the species' term, which the grammar needs. Flossi gets "deine"
    // because species 258 is feminine, not because of the nickname.
    const BattlerLabel label{battleName(battler, 0, false), c.own, c.wild, zevuduzTerm(battler)};
    EXPECT_EQ(battlerRolePhrase(label, c.role, false).render(german), c.german);
  }
  // Without a term the phrase keeps the catalog's own form.
  const BattlerLabel unknown{LocalizedText("Schlammflosse"), false, false};
  EXPECT_EQ(battlerRolePhrase(unknown, BattleRole::Subject, false).render(german), "das gegnerische Schlammflosse");
}

}  // namespace
}  // namespace yorl
