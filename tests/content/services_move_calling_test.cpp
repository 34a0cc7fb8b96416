// The move-calling catalogue: the callable lists, the catalogue checks, the pick of each calling move, the
// calling history and the resolution of a call in battle.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/move_effect_rules.h"
#include "content/gen4/tables.h"
#include "content/gen4_key_lists.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz.h"
#include "scripted_random.h"
#include "support/expect_error.h"

namespace yorl::gen4 {
namespace {

using yorl::testing::ScriptedDraw;
using yorl::testing::ScriptedRandom;

// These are the move numbers the catalogue works with. The numbers a move may have run from 1 to
// 467; 0 stands for no move, and 468 is the first number the tests below expect to be refused.
constexpr std::int32_t kTackle = 33;
constexpr std::int32_t kFly = 19;
constexpr std::int32_t kRecover = 105;
constexpr std::int32_t kStruggle = 165;
constexpr std::int32_t kThunderbolt = 85;
constexpr std::int32_t kGrowl = 45;
constexpr std::int32_t kFocusPunch = 264;
constexpr std::int32_t kMetronome = 118;
constexpr std::int32_t kSleepTalk = 214;
constexpr std::int32_t kCounter = 68;

using yorl::testing::expectError;

// A content whose move table holds the given fourth-generation moves.
Database contentWithMoves(const std::vector<std::string_view>& names) {
  Database database;
  for (std::string_view name : names) {
    Move move;
    // Only the identifier is filled in. The effect and power that the catalogue reports for Tackle
    // further down therefore come from the built-in metadata, not from these records.
    move.identifier = std::string(name);
    database.moves.emplace(move.identifier, move);
  }
  return database;
}

// Every fourth-generation move: the whole built-in table (which has no Chatter).
Database fullContent() { return contentWithMoves({testing::kMoveKeys.begin(), testing::kMoveKeys.end()}); }

Zevuduz battlerKnowing(const std::vector<std::string>& moves) {
  Zevuduz battler;
  for (const std::string& id : moves) {
    // The identifier is not checked against any content, which lets a later test give a battler a
    // move that no table knows. Slots follow the order of the list, so the first name is slot 0.
    battler.moves.push_back(ZevuduzMove{id, 10, 0, std::nullopt});
  }
  return battler;
}

TEST(MoveCalling, ProgramOfEachEffect) {
  // An effect that calls nothing yields None instead of an error. The lower-case spelling at the
  // end also yields None, so names are matched exactly, case included.
  const std::vector<std::pair<std::string_view, CallingProgram>> cases{
      {"BATTLE_EFFECT_CALL_RANDOM_MOVE", CallingProgram::Metronome},
      {"BATTLE_EFFECT_COPY_MOVE", CallingProgram::MirrorMove},
      {"BATTLE_EFFECT_USE_LAST_USED_MOVE", CallingProgram::Copycat},
      {"BATTLE_EFFECT_USE_MOVE_FIRST", CallingProgram::MeFirst},
      {"BATTLE_EFFECT_USE_RANDOM_ALLY_MOVE", CallingProgram::Assist},
      {"BATTLE_EFFECT_USE_RANDOM_LEARNED_MOVE_SLEEP", CallingProgram::SleepTalk},
      {"BATTLE_EFFECT_HIT", CallingProgram::None},
      {"battle_effect_copy_move", CallingProgram::None},
  };
  for (const auto& [effect, program] : cases) {
    EXPECT_EQ(callingProgramOf(effect), program) << effect;
  }
}

TEST(MoveCalling, CallableMoveLists) {
  struct Case {
    std::int32_t move;
    // A bit mask of the conditions in force; the Metronome test joins two of them with a bitwise
    // or.
    std::uint32_t flags;
    bool callable;
  };
  // Fly drops out only under Gravity and Recover only under Heal Block, so each flag acts on its
  // own list. Counter, Metronome, 448 and 415 are refused with no flag set.
  const std::vector<Case> cases{
      {0, 0, false},
      {kCounter, 0, false},
      {kMetronome, 0, false},
      {448, 0, false},
      {415, 0, false},
      {kTackle, 0, true},
      {kFly, 0, true},
      {kFly, kCallingGravity, false},
      {kRecover, 0, true},
      {kRecover, kCallingHealBlock, false},
      {kRecover, kCallingGravity, true},
      {467, 0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isCallableMove(c.move, c.flags), c.callable) << c.move << " flags " << c.flags;
  }
  // Going past 467 is an error of the caller and throws, whereas 0 above is a plain "not
  // callable".
  expectError<std::invalid_argument>([] { isCallableMove(468, 0); }, "Invalid original calling move");

  // Sleep Talk has its own, stricter list: Fly passes isCallableMove when no flag is set, yet is
  // refused here.
  EXPECT_TRUE(isSleepTalkCallable(kTackle, "BATTLE_EFFECT_HIT"));
  EXPECT_FALSE(isSleepTalkCallable(kFly, "BATTLE_EFFECT_FLY"));
  EXPECT_FALSE(isSleepTalkCallable(91, "BATTLE_EFFECT_DIG"));
  EXPECT_FALSE(isSleepTalkCallable(253, "BATTLE_EFFECT_UPROAR"));
  EXPECT_FALSE(isSleepTalkCallable(kFocusPunch, "BATTLE_EFFECT_HIT_LAST_WHIFF_IF_HIT"));
  EXPECT_FALSE(isSleepTalkCallable(0, "BATTLE_EFFECT_HIT"));
  // Unlike isCallableMove, this check answers false for 468 and does not throw, so it must not be
  // relied on to catch a bad number.
  EXPECT_FALSE(isSleepTalkCallable(468, "BATTLE_EFFECT_HIT"));
}

TEST(MoveCalling, FullContentHasACompleteMetronomeCatalogue) {
  const Database content = fullContent();
  const CallingCatalogue catalogue = metronomeCatalogue(content);
  // ASSERT, not EXPECT, because the next lines call back(), which is undefined on an empty
  // catalogue.
  ASSERT_EQ(catalogue.size(), 467U);
  // Entry 448 is added behind the 466 moves of the content, although higher numbers exist.
  // Position therefore does not follow from move number in a built catalogue, and lookups have to
  // go through findCallingEntry.
  EXPECT_EQ(catalogue.back().move, 448);
  EXPECT_FALSE(catalogue.back().effectReady);
  // The added entry is not ready, but the check passes all the same because 448 is not callable
  // and only callable moves must be ready.
  EXPECT_NO_THROW(checkMetronomeCatalogue(content));
  const CallingEntry& tackle = findCallingEntry(catalogue, kTackle);
  EXPECT_EQ(tackle.effect, "BATTLE_EFFECT_HIT");
  EXPECT_EQ(tackle.power, 35);
  // The ordinary catalogue is the content's moves alone.
  EXPECT_EQ(callingCatalogue(content, false).size(), 466U);
}

TEST(MoveCalling, BadCataloguesAreRefused) {
  Database missingOne = fullContent();
  // One move fewer leaves 465 moves and the added entry, so the count falls short of 467.
  missingOne.moves.erase("tackle");
  expectError<std::invalid_argument>([&] { checkMetronomeCatalogue(missingOne); }, "Incomplete Metronome catalogue");

  // With two moves this content is also far too small, but the unknown name is reported first:
  // both builders look up the metadata of each move while building, before a count could matter.
  Database unknown = contentWithMoves({"tackle", "made_up_move"});
  expectError<std::invalid_argument>([&] { metronomeCatalogue(unknown); }, "Missing original Metronome metadata");
  expectError<std::invalid_argument>([&] { callingCatalogue(unknown, false); }, "Missing calling move metadata");

  // Hand-made catalogues of 467 entries.
  CallingCatalogue numbered;
  // Entry n - 1 holds move n in this catalogue, which is why the cases below can index it with
  // kTackle - 1. Every entry is valid and ready, so a refusal can only come from the one change a
  // case makes.
  for (std::int32_t move = 1; move <= 467; ++move) {
    numbered.push_back(CallingEntry{move, "BATTLE_EFFECT_HIT", 40, true});
  }
  EXPECT_NO_THROW(validateMetronomeCatalogue(numbered));
  struct Case {
    // The change is made in place on a copy of the good catalogue.
    std::function<void(CallingCatalogue&)> change;
    std::string message;
  };
  // Setting the second entry to 1 keeps the count at 467 but names move 1 twice and move 2 not at
  // all, so a count alone would not catch it. Zero counts as an invalid catalogue, while 468 is
  // caught earlier as an invalid number. A power of 256 is out of range.
  const std::vector<Case> cases{
      {[](CallingCatalogue& c) { c[1].move = 1; }, "Invalid Metronome catalogue"},
      {[](CallingCatalogue& c) { c[1].move = 0; }, "Invalid Metronome catalogue"},
      {[](CallingCatalogue& c) { c[1].move = 468; }, "Invalid original calling move"},
      {[](CallingCatalogue& c) { c[kTackle - 1].effectReady = false; }, "Metronome effects are not ready"},
      {[](CallingCatalogue& c) { c[kTackle - 1].power = 256; }, "Invalid original calling metadata"},
      {[](CallingCatalogue& c) { c[kTackle - 1].effect = ""; }, "Invalid original calling metadata"},
      {[](CallingCatalogue& c) { c.pop_back(); }, "Incomplete Metronome catalogue"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one change from spilling into the next.
    CallingCatalogue changed = numbered;
    c.change(changed);
    expectError<std::invalid_argument>([&] { validateMetronomeCatalogue(changed); }, c.message);
  }
  // Counter is never called, so its entry need not be ready.
  CallingCatalogue counterNotReady = numbered;
  // The same change made to Tackle is refused in the table above; the difference is that Tackle
  // can be called.
  counterNotReady[kCounter - 1].effectReady = false;
  EXPECT_NO_THROW(validateMetronomeCatalogue(counterNotReady));
  // A missing entry throws, so the reference this function returns always points at a real entry.
  expectError<std::invalid_argument>([&] { findCallingEntry({}, kTackle); }, "Missing original calling metadata");
}

TEST(MoveCalling, MetronomeSkipsKnownExcludedAndBlockedMoves) {
  const CallingCatalogue catalogue = metronomeCatalogue(fullContent());
  const std::vector<std::int32_t> userMoves{kTackle, kMetronome};
  // Each scripted draw gives the lowest value, the highest value and the result. Tackle is
  // rejected because the user knows it, Counter because it is never callable, Fly because of
  // Gravity and Recover because of Heal Block; Thunderbolt is the first to pass. Every retry draws
  // from the full 1 to 467 again and does not narrow the range.
  ScriptedRandom random(
      {{1, 467, kTackle}, {1, 467, kCounter}, {1, 467, kFly}, {1, 467, kRecover}, {1, 467, kThunderbolt}});
  EXPECT_EQ(pickMetronomeMove(catalogue, userMoves, random, kCallingGravity | kCallingHealBlock), kThunderbolt);

  const std::vector<std::int32_t> six{1, 2, 3, 4, 5, 6};
  // The script is empty because bad user moves must be refused before anything is drawn.
  ScriptedRandom none({});
  expectError<std::invalid_argument>([&] { pickMetronomeMove(catalogue, six, none, 0); }, "Too many Metronome slots");
  // The user's own moves are range-checked too, not just compared with the draw.
  const std::vector<std::int32_t> bad{500};
  expectError<std::invalid_argument>([&] { pickMetronomeMove(catalogue, bad, none, 0); },
                                     "Invalid original calling move");
}

TEST(MoveCalling, AssistCandidates) {
  // The two flags say whether the slot is filled and whether it holds an Egg; the list holds the
  // member's moves.
  const AssistMember user{true, false, {kTackle}};
  // Alone in the party: nothing to call, and no draw.
  ScriptedRandom none({});
  EXPECT_FALSE(pickAssistMove(std::vector<AssistMember>{user}, 0, none, 0));

  const std::vector<AssistMember> party{
      user,
      {true, false, {kMetronome, kSleepTalk, kThunderbolt, kCounter}},
      {true, true, {kGrowl}},    // an Egg
      {false, false, {kGrowl}},  // an empty slot
      {true, false, {kThunderbolt, kFly}},
  };
  // Candidates keep party order and then slot order. The user's Tackle is left out, Metronome,
  // Sleep Talk and Counter are not callable, and the Egg and the empty slot give nothing.
  // Thunderbolt stays in twice because two members know it, which doubles its chance of being
  // drawn.
  EXPECT_EQ(assistCandidates(party, 0, 0), (std::vector<std::int32_t>{kThunderbolt, kThunderbolt, kFly}));
  // Gravity filters the list before the draw, so Assist needs no retry and the draw range shrinks
  // with the list.
  EXPECT_EQ(assistCandidates(party, 0, kCallingGravity), (std::vector<std::int32_t>{kThunderbolt, kThunderbolt}));
  // One draw over the three candidates, 0 to 2; index 2 is Fly.
  ScriptedRandom random({{0, 2, 2}});
  EXPECT_EQ(pickAssistMove(party, 0, random, 0), kFly);

  struct Case {
    std::vector<AssistMember> party;
    // The user's index in the party.
    std::uint64_t user;
    std::string message;
  };
  // The party must hold one to six members, and the user's index must point at a filled slot that
  // is not an Egg. Bad data in another member, such as six moves or the number 470, is refused as
  // well and not skipped.
  const std::vector<Case> cases{
      {{}, 0, "Invalid Assist party"},
      {{user, user, user, user, user, user, user}, 0, "Invalid Assist party"},
      {{user}, 1, "Invalid Assist party"},
      {{{true, true, {}}}, 0, "Invalid Assist party"},
      {{{false, false, {}}}, 0, "Invalid Assist party"},
      {{user, {true, false, {1, 2, 3, 4, 5, 6}}}, 0, "Too many Assist slots"},
      {{user, {true, false, {470}}}, 0, "Invalid original calling move"},
  };
  for (const Case& c : cases) {
    expectError<std::invalid_argument>([&] { assistCandidates(c.party, c.user, 0); }, c.message);
  }
}

TEST(MoveCalling, MirrorMoveCopycatAndMeFirst) {
  const CallingCatalogue catalogue = callingCatalogue(fullContent(), false);
  EXPECT_EQ(mirrorMoveResult(kTackle, catalogue), kTackle);
  // No recorded move, a move that may not be mirrored and an empty history entry all give an empty
  // result, not an error.
  EXPECT_FALSE(mirrorMoveResult(0, catalogue));
  EXPECT_FALSE(mirrorMoveResult(kStruggle, catalogue));
  EXPECT_FALSE(mirrorMoveResult(227, catalogue));  // Encore

  EXPECT_EQ(copycatResult(kTackle, catalogue, 0), kTackle);
  EXPECT_FALSE(copycatResult(kStruggle, catalogue, 0));
  EXPECT_FALSE(copycatResult(kMetronome, catalogue, 0));
  // Copycat takes the condition flags, which mirrorMoveResult does not, so the same Fly that
  // Copycat could use fails under Gravity.
  EXPECT_FALSE(copycatResult(kFly, catalogue, kCallingGravity));
  expectError<std::invalid_argument>([&] { copycatResult(468, catalogue, 0); }, "Invalid original calling move");

  struct Case {
    // In order, the view holds the committed move, two flags that each rule out the call, the
    // encored move, its slot, whether Encore is in force, and the target's moves.
    MeFirstView view;
    std::optional<std::int32_t> move;
  };
  // In the last two cases Encore names Thunderbolt. With slot 1 the target's list holds
  // Thunderbolt there, so it replaces the committed Growl. With slot 0 the list holds Growl, the
  // encored move no longer matches, and nothing is called.
  const std::vector<Case> cases{
      {{kTackle, false, false, 0, 0, false, {kTackle}}, kTackle},
      {{kGrowl, false, false, 0, 0, false, {kGrowl}}, std::nullopt},            // a status move
      {{kFocusPunch, false, false, 0, 0, false, {kFocusPunch}}, std::nullopt},  // a move that hits last
      {{kTackle, true, false, 0, 0, false, {kTackle}}, std::nullopt},
      {{kTackle, false, true, 0, 0, false, {kTackle}}, std::nullopt},
      {{0, false, false, 0, 0, false, {}}, std::nullopt},
      // The encored move stands in for the committed one when it is still in its slot.
      {{kGrowl, false, false, kThunderbolt, 1, true, {kGrowl, kThunderbolt}}, kThunderbolt},
      {{kGrowl, false, false, kThunderbolt, 0, true, {kGrowl, kThunderbolt}}, std::nullopt},
  };
  // The index is printed on failure because the cases carry no name of their own.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(meFirstResult(cases[i].view, catalogue), cases[i].move) << "case " << i;
  }
  expectError<std::invalid_argument>(
      [&] {
        // Slot 2 lies past the two known moves. That is broken input and throws, unlike a valid
        // slot that merely holds another move.
        meFirstResult({kTackle, false, false, kTackle, 2, true, {kTackle, kGrowl}}, catalogue);
      },
      "Invalid Me First slots");
  expectError<std::invalid_argument>(
      [&] {
        meFirstResult({kTackle, false, false, 0, 0, false, {1, 2, 3, 4, 5, 6}}, catalogue);
      },
      "Invalid Me First slots");
  expectError<std::invalid_argument>(
      [&] {
        meFirstResult({468, false, false, 0, 0, false, {}}, catalogue);
      },
      "Invalid original calling move");
}

TEST(MoveCalling, CallingSlotDraws) {
  // The draw always covers 0 to 4, even with three slots. Here 4 is past the end and 0 is not
  // usable, so both are drawn again, and 2 is accepted.
  ScriptedRandom random({{0, 4, 4}, {0, 4, 0}, {0, 4, 2}});
  EXPECT_EQ(pickCallingSlot({false, true, true}, random), std::optional<std::uint64_t>(2));
  ScriptedRandom none({});
  // With nothing usable the function must answer before drawing, since repeating the draw could
  // never find a slot.
  EXPECT_FALSE(pickCallingSlot({false, false}, none));
  EXPECT_FALSE(pickCallingSlot({}, none));
  expectError<std::invalid_argument>([&] { pickCallingSlot(std::vector<bool>(6, true), none); },
                                     "Too many calling slots");
}

TEST(MoveCalling, HistoryRecordsAndClears) {
  // A new history holds 0, no move, in each entry, as the entries left untouched by the first
  // record show.
  CallingHistory history;
  // The record starts with the side, then the move that was used and the user's own move. They are
  // equal here because nothing was called; further down Metronome is the own move and the called
  // move differs.
  EXPECT_EQ(recordCallingMove(history, {0, kTackle, kTackle, true, true, false, true, true}), 1U);
  EXPECT_EQ(history.entries,
            (std::array<std::int32_t, 11>{kTackle, kTackle, 0, kTackle, 0, 0, kTackle, kTackle, 0, 0, kTackle}));
  // A move that fails before it starts clears the battle's and the side's last moves, not the mirror entries.
  recordCallingMove(history, {0, 0, 0, false, false, false, true, false});
  // Entries 3 and 6 survive with Tackle: 3 is side 0's last move that took effect, and 6 is what
  // side 1 can mirror.
  EXPECT_EQ(history.entries, (std::array<std::int32_t, 11>{0, 0, 0, kTackle, 0, 0, kTackle, 0, 0, 0, 0}));
  // A silent record touches only the side's last move that took effect.
  recordCallingMove(history, {1, kGrowl, kMetronome, true, true, true, true, true});
  EXPECT_EQ(history.entries, (std::array<std::int32_t, 11>{0, 0, 0, kTackle, kGrowl, 0, kTackle, 0, 0, 0, 0}));
  // Mirror Move after the failure still finds the move recorded before it.
  const CallingCatalogue catalogue = callingCatalogue(fullContent(), false);
  EXPECT_EQ(mirrorMoveResult(history.entries[6], catalogue), kTackle);

  recordCallingMove(history, {1, kThunderbolt, kMetronome, true, true, false, true, true});
  // Clearing side 1 empties entry 4, which held side 1's move, and entry 6, what it could mirror.
  // The battle's last move in entry 0, side 0's Tackle in entry 3 and the Metronome in entry 9
  // stay.
  clearCallingSide(history, 1);
  EXPECT_EQ(history.entries, (std::array<std::int32_t, 11>{kThunderbolt, 0, 0, kTackle, 0, 0, 0, 0, 0, kMetronome, 0}));
  expectError<std::invalid_argument>(
      [&] {
        recordCallingMove(history, {2, 0, 0, false, false, false, false, false});
      },
      "Invalid calling history side");
  expectError<std::invalid_argument>(
      [&] {
        // The move number is checked although every flag is false, so a bad number is refused even
        // in a record that would store little.
        recordCallingMove(history, {0, 468, 0, false, false, false, false, false});
      },
      "Invalid original calling move");
  expectError<std::invalid_argument>([&] { clearCallingSide(history, 2); }, "Invalid calling entry side");
}

TEST(MoveCalling, MoveOfASlot) {
  Zevuduz battler = battlerKnowing({"tackle", "fly"});
  EXPECT_EQ(moveInSlot(battler, 1, false), "fly");
  // The last argument asks for Struggle and is looked at before the slot, so slot 5 is no error
  // here although the battler has two moves.
  EXPECT_EQ(moveInSlot(battler, 5, true), "struggle");
  expectError<std::invalid_argument>([&] { moveInSlot(battler, 2, false); }, "Invalid calling owner slot");
  // Outrage is not among the battler's moves, so an answer of outrage can only come from the lock.
  battler.lockedMove = LockedMove{"outrage", 0, 0};
  // The lock binds only while a continuing move is under way.
  EXPECT_EQ(moveInSlot(battler, 0, false), "tackle");
  // Each of these five states alone is enough to put the lock in force.
  const std::vector<std::function<void(Zevuduz&)>> binding{
      [](Zevuduz& z) { z.chargingMove = "fly"; }, [](Zevuduz& z) { z.rollingMove = "rollout"; },
      [](Zevuduz& z) { z.bideTurns = 1; }, [](Zevuduz& z) { z.rampageTurns = 2; },
      [](Zevuduz& z) { z.uproarTurns = 1; }};
  for (const auto& bind : binding) {
    Zevuduz bound = battler;
    bind(bound);
    EXPECT_EQ(moveInSlot(bound, 0, false), "outrage");
    // The lock changes the answer for slot 0 only; slot 1 still gives its own move.
    EXPECT_EQ(moveInSlot(bound, 1, false), "fly");
  }
}

// Every usable slot is usable: the move menu rules belong to the battle.
std::vector<bool> allUsable(const Zevuduz& battler, const CallingBattleContext*, const Zevuduz*) {
  // The list has one flag per known move, so its indices match the battler's slots. Sleep Talk's
  // own exclusions come on top of it, as the calls below show.
  return std::vector<bool>(battler.moves.size(), true);
}

TEST(MoveCalling, ResolvingEachProgram) {
  const Database content = fullContent();
  const Zevuduz target = battlerKnowing({"growl", "thunderbolt"});
  CallingBattleContext context;
  // Struggle cannot be copied, which is why Copycat finds nothing further down.
  context.history.entries[0] = kStruggle;  // last move of the battle
  context.history.entries[5] = kTackle;    // what side 0 (the user's) can mirror
  // The target's slot 1 is Thunderbolt, so the committed action agrees with its move list, as Me
  // First needs.
  context.committed[1] = CommittedAction{1, kThunderbolt, false};
  CallingCallbacks callbacks;
  callbacks.usableMoves = allUsable;
  ScriptedRandom none({});

  Zevuduz user = battlerKnowing({"tackle", "sleep_talk"});
  // The 1 after the context is the target's side; the user is on the other one, which the party
  // callback below confirms by expecting 0.
  EXPECT_FALSE(resolveCallingMove(content, user, target, CallingProgram::None, none, &context, 1, callbacks).found);
  const CallingResult mirrored =
      resolveCallingMove(content, user, target, CallingProgram::MirrorMove, none, &context, 1, callbacks);
  EXPECT_EQ(mirrored.move, kTackle);
  EXPECT_TRUE(mirrored.found);
  EXPECT_FALSE(mirrored.meFirst);
  EXPECT_FALSE(
      resolveCallingMove(content, user, target, CallingProgram::MirrorMove, none, nullptr, 1, callbacks).found);
  EXPECT_FALSE(resolveCallingMove(content, user, target, CallingProgram::Copycat, none, &context, 1, callbacks).found);
  const CallingResult first =
      resolveCallingMove(content, user, target, CallingProgram::MeFirst, none, &context, 1, callbacks);
  EXPECT_EQ(first.move, kThunderbolt);
  EXPECT_TRUE(first.meFirst);

  // Assist reads the user's party through the engine.
  const std::vector<Zevuduz> party{user, battlerKnowing({"ember"})};
  // The callback returns a view, not a copy, so the party has to stay alive while calls are
  // resolved.
  callbacks.party = [&](std::uint64_t side) {
    EXPECT_EQ(side, 0U);
    return std::span<const Zevuduz>(party);
  };
  // The range 0 to 0 shows a single candidate, Ember: the user's own Tackle is not offered to
  // Assist.
  ScriptedRandom assist({{0, 0, 0}});
  EXPECT_EQ(resolveCallingMove(content, user, target, CallingProgram::Assist, assist, &context, 1, callbacks).move, 52);

  // Sleep Talk: only asleep, and never itself.
  EXPECT_FALSE(
      resolveCallingMove(content, user, target, CallingProgram::SleepTalk, none, &context, 1, callbacks).found);
  // This alone turns the refusal above into a call; the user and its moves are otherwise the same.
  user.status = 4;
  // Slot 1 is Sleep Talk itself and is drawn again; slot 0 gives Tackle.
  ScriptedRandom talk({{0, 4, 1}, {0, 4, 0}});
  EXPECT_EQ(resolveCallingMove(content, user, target, CallingProgram::SleepTalk, talk, &context, 1, callbacks).move,
            kTackle);
  // Sleep Talk and Fly are both ruled out, so no slot remains and nothing is drawn.
  Zevuduz sleeper = battlerKnowing({"sleep_talk", "fly"});
  sleeper.status = 4;
  EXPECT_FALSE(
      resolveCallingMove(content, sleeper, target, CallingProgram::SleepTalk, none, &context, 1, callbacks).found);

  // Metronome under Heal Block passes Recover by.
  Zevuduz caller = battlerKnowing({"metronome"});
  caller.healBlockTurns = 2;
  // Recover falls to Heal Block, which the resolver reads from the user's turn count, and
  // Metronome is the user's own move; Growl passes. No context is needed for this program.
  ScriptedRandom metronome({{1, 467, kRecover}, {1, 467, kMetronome}, {1, 467, kGrowl}});
  EXPECT_EQ(
      resolveCallingMove(content, caller, target, CallingProgram::Metronome, metronome, nullptr, 1, callbacks).move,
      kGrowl);

  // A value outside the enumeration throws, while None is a valid request that finds nothing.
  expectError<std::invalid_argument>(
      [&] { resolveCallingMove(content, user, target, static_cast<CallingProgram>(7), none, &context, 1, callbacks); },
      "Invalid calling program");
  // The content is complete here, so the error is about the user's move, which has no number to
  // compare with the draws.
  const Zevuduz stranger = battlerKnowing({"made_up_move"});
  const Database small = contentWithMoves({"metronome", "tackle"});
  expectError<std::invalid_argument>(
      [&] { resolveCallingMove(content, stranger, target, CallingProgram::Metronome, none, nullptr, 1, callbacks); },
      "Unknown Metronome user move");
  // The caller's move is known to the small content, so what fails is the catalogue's
  // completeness, which is checked as part of resolving.
  expectError<std::invalid_argument>(
      [&] { resolveCallingMove(small, caller, target, CallingProgram::Metronome, none, nullptr, 1, callbacks); },
      "Incomplete Metronome catalogue");
}

TEST(MoveCalling, DamagePreparationPrograms) {
  // Effects map to program numbers 0 to 6. The effect of Sleep Talk has an entry, with program 0,
  // so 0 is a known answer and not a sign of a missing one.
  const std::vector<std::pair<std::string_view, std::int32_t>> cases{
      {"BATTLE_EFFECT_HIT", 1},
      {"BATTLE_EFFECT_ATK_DOWN", 0},
      {"BATTLE_EFFECT_SPIT_UP", 2},
      {"BATTLE_EFFECT_COUNTER", 3},
      {"BATTLE_EFFECT_RANDOM_POWER_MAYBE_HEAL", 4},
      {"BATTLE_EFFECT_ONE_HIT_KO", 5},
      {"BATTLE_EFFECT_BEAT_UP", 6},
      {"BATTLE_EFFECT_USE_RANDOM_LEARNED_MOVE_SLEEP", 0},
  };
  for (const auto& [effect, program] : cases) {
    EXPECT_EQ(damagePreparationProgram(effect), program) << effect;
  }
  EXPECT_EQ(damagePreparationTable().size(), 251U);
  // An effect without an entry throws, in contrast to callingProgramOf, which answers None. The
  // effect must be given with its full prefix, so "HIT" fails too.
  expectError<std::invalid_argument>([] { damagePreparationProgram("BATTLE_EFFECT_CALL_RANDOM_MOVE"); },
                                     "Unknown original damage preparation program");
  expectError<std::invalid_argument>([] { damagePreparationProgram("HIT"); },
                                     "Unknown original damage preparation program");
  EXPECT_TRUE(isGravityBlockedMove(393));
  EXPECT_FALSE(isGravityBlockedMove(kTackle));
  EXPECT_TRUE(isHealBlockMove(461));
  EXPECT_FALSE(isHealBlockMove(kTackle));
  // The rule takes the effect name, not the move number as the two checks above do.
  EXPECT_FALSE(isEncorableEffect("BATTLE_EFFECT_LEARN_MOVE_PERMANENT"));
  EXPECT_TRUE(isEncorableEffect("BATTLE_EFFECT_HIT"));
}

}  // namespace
}  // namespace yorl::gen4
