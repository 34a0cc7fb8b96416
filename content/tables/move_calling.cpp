// The callable-move lists, the catalogue of callable moves and the picks of each calling move, and the
// calling history of a battle.
#include "content/tables/move_calling.h"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "content/gen4/move_effect_rules.h"
#include "content/gen4/tables.h"
#include "core/random.h"

namespace yorl::gen4 {
namespace {

// Numbers outside 0..467 name no move of the fourth generation.
void checkMoveNumber(std::int32_t move) {
  // Zero passes, because callers use it for "no move"; those that need a real move test for zero
  // themselves.
  if (move < 0 || move > kLastCallingMove) {
    throw std::invalid_argument("Invalid original calling move");
  }
}

template <std::size_t N>
bool contains(const std::array<std::int32_t, N>& list, std::int32_t move) {
  return std::find(list.begin(), list.end(), move) != list.end();
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& list, std::string_view effect) {
  return std::find(list.begin(), list.end(), effect) != list.end();
}

// Counter, Mimic, Metronome, Mirror Move, Struggle, Sketch, Thief, Protect, Destiny Bond, Detect, Endure, Sleep
// Talk, Mirror Coat, Focus Punch, Follow Me, Helping Hand, Trick, Assist, Snatch, Covet, Feint, Me First,
// Copycat, Switcheroo and Chatter.
constexpr std::array<std::int32_t, 25> kNeverCalled{68,  102, 118, 119, 165, 166, 168, 182, 194, 197, 203, 214, 243,
                                                    264, 266, 270, 271, 274, 289, 343, 364, 382, 383, 415, 448};

// Metronome, Mirror Move, Sleep Talk, Uproar, Focus Punch, Assist, Me First, Copycat and Chatter.
constexpr std::array<std::int32_t, 9> kSleepTalkRefused{118, 119, 214, 253, 264, 274, 382, 383, 448};

// Two-turn and waiting moves that Sleep Talk cannot start.
constexpr std::array<std::string_view, 10> kSleepTalkRefusedEffects{
    "BATTLE_EFFECT_FLY",
    "BATTLE_EFFECT_DIG",
    "BATTLE_EFFECT_BIDE",
    "BATTLE_EFFECT_DIVE",
    "BATTLE_EFFECT_BOUNCE",
    "BATTLE_EFFECT_SHADOW_FORCE",
    "BATTLE_EFFECT_CHARGE_TURN_DEF_UP",
    "BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT",
    "BATTLE_EFFECT_SKIP_CHARGE_TURN_IN_SUN",
    "BATTLE_EFFECT_CHARGE_TURN_HIGH_CRIT_FLINCH",
};

// The calling moves themselves, which Assist and Copycat never repeat: none, Metronome, Mirror Move, Sleep
// Talk, Assist, Me First and Copycat.
constexpr std::array<std::int32_t, 7> kCallingMoves{0, 118, 119, 214, 274, 382, 383};

// Effects Me First cannot use first.
constexpr std::array<std::string_view, 5> kMeFirstRefusedEffects{
    "BATTLE_EFFECT_COUNTER", "BATTLE_EFFECT_CHATTER", "BATTLE_EFFECT_MIRROR_COAT", "BATTLE_EFFECT_STEAL_HELD_ITEM",
    "BATTLE_EFFECT_HIT_LAST_WHIFF_IF_HIT"};

constexpr std::int32_t kChatter = 448;

// Sides are added to fixed offsets in the history, so a side of 2 would land in another group: 7 +
// 2 is already the first entry of the group at 9.
void checkHistorySide(std::uint64_t side, const char* message) {
  if (side > 1) {
    throw std::invalid_argument(message);
  }
}

}  // namespace

// Effects that call no other move give None, so any effect name may be passed in.
CallingProgram callingProgramOf(std::string_view effect) noexcept {
  if (effect == "BATTLE_EFFECT_CALL_RANDOM_MOVE") return CallingProgram::Metronome;
  if (effect == "BATTLE_EFFECT_COPY_MOVE") return CallingProgram::MirrorMove;
  if (effect == "BATTLE_EFFECT_USE_LAST_USED_MOVE") return CallingProgram::Copycat;
  if (effect == "BATTLE_EFFECT_USE_MOVE_FIRST") return CallingProgram::MeFirst;
  if (effect == "BATTLE_EFFECT_USE_RANDOM_ALLY_MOVE") return CallingProgram::Assist;
  if (effect == "BATTLE_EFFECT_USE_RANDOM_LEARNED_MOVE_SLEEP") return CallingProgram::SleepTalk;
  return CallingProgram::None;
}

// Zero and listed moves give false, but a number outside the range throws. The flags only ever
// take moves away: with flags 0 just the number and the fixed list decide.
bool isCallableMove(std::int32_t move, std::uint32_t flags) {
  checkMoveNumber(move);
  if (move == 0 || contains(kNeverCalled, move)) {
    return false;
  }
  if ((flags & kCallingGravity) != 0 && isGravityBlockedMove(move)) {
    return false;
  }
  if ((flags & kCallingHealBlock) != 0 && isHealBlockMove(move)) {
    return false;
  }
  return true;
}

// Out-of-range numbers give false here instead of an exception. The shared number check must not
// be used, since a throw out of a noexcept function ends the program.
bool isSleepTalkCallable(std::int32_t move, std::string_view effect) noexcept {
  if (move <= 0 || move > kLastCallingMove || contains(kSleepTalkRefused, move)) {
    return false;
  }
  return !contains(kSleepTalkRefusedEffects, effect);
}

// Builds one entry per database move, in the order of the database. The flag picks the error text
// and adds the check of the damage step for moves Metronome may call.
CallingCatalogue callingCatalogue(const Database& database, bool metronome) {
  CallingCatalogue catalogue;
  // The extra place is for the Chatter entry that metronomeCatalogue may append.
  catalogue.reserve(database.moves.size() + 1);
  for (const auto& [identifier, move] : database.moves) {
    const MoveData* row = findMoveData(identifier);
    if (row == nullptr) {
      throw std::invalid_argument(metronome ? "Missing original Metronome metadata" : "Missing calling move metadata");
    }
    // Every move Metronome may call must be one the damage step knows.
    if (metronome && isCallableMove(row->number, 0)) {
      damagePreparationProgram(row->effect);
    }
    catalogue.push_back(CallingEntry{row->number, row->effect, row->power, true});
  }
  return catalogue;
}

CallingCatalogue metronomeCatalogue(const Database& database) {
  CallingCatalogue catalogue = callingCatalogue(database, true);
  // Chatter is needed to make the number of entries complete: 466 other moves plus this one give
  // 467. It is marked as not ready, which validation accepts because Chatter is on the
  // never-called list.
  if (database.moves.count("chatter") == 0) {
    catalogue.push_back(CallingEntry{kChatter, "BATTLE_EFFECT_CHATTER", 60, false});
  }
  return catalogue;
}

// Exactly 467 entries, each numbered 1 to 467 and none twice, leave no gap: every move is present
// once.
void validateMetronomeCatalogue(const CallingCatalogue& catalogue) {
  if (catalogue.size() != static_cast<std::size_t>(kLastCallingMove)) {
    throw std::invalid_argument("Incomplete Metronome catalogue");
  }
  std::set<std::int32_t> seen;
  for (const CallingEntry& entry : catalogue) {
    checkMoveNumber(entry.move);
    if (entry.move == 0 || !seen.insert(entry.move).second) {
      throw std::invalid_argument("Invalid Metronome catalogue");
    }
    // The lookup also tests power and effect name, so each entry goes through those rules. It
    // scans from the start for each entry, which makes the whole validation quadratic in the
    // catalogue size.
    const CallingEntry& found = findCallingEntry(catalogue, entry.move);
    if (isCallableMove(entry.move, 0) && !found.effectReady) {
      throw std::invalid_argument("Metronome effects are not ready");
    }
  }
}

void checkMetronomeCatalogue(const Database& database) { validateMetronomeCatalogue(metronomeCatalogue(database)); }

// The result refers into the given catalogue and is valid only while that catalogue lives
// unchanged. A missing entry, a power of 256 or more and an empty effect all throw, so callers
// need no test of their own.
const CallingEntry& findCallingEntry(const CallingCatalogue& catalogue, std::int32_t move) {
  checkMoveNumber(move);
  const auto entry =
      std::find_if(catalogue.begin(), catalogue.end(), [move](const CallingEntry& e) { return e.move == move; });
  if (entry == catalogue.end()) {
    throw std::invalid_argument("Missing original calling metadata");
  }
  if (entry->power >= 256 || entry->effect.empty()) {
    throw std::invalid_argument("Invalid original calling metadata");
  }
  return *entry;
}

// Draws from all moves and draws again until one is callable and not among the user's own. The
// catalogue is only validated, on each call; the draw itself does not read it.
std::int32_t pickMetronomeMove(const CallingCatalogue& catalogue, std::span<const std::int32_t> userMoves,
                               Random& random, std::uint32_t flags) {
  if (userMoves.size() > 5) {
    throw std::invalid_argument("Too many Metronome slots");
  }
  validateMetronomeCatalogue(catalogue);
  for (const std::int32_t move : userMoves) {
    checkMoveNumber(move);
  }
  // Redrawing gives each accepted move the same chance, but the count of random numbers used
  // varies. Without flags the loop has plenty to find: 467 moves less 25 listed and at most 5
  // known leave at least 437.
  while (true) {
    const std::int32_t move = random.nextInRange(1, kLastCallingMove);
    const bool known = std::find(userMoves.begin(), userMoves.end(), move) != userMoves.end();
    if (!known && isCallableMove(move, flags)) {
      return move;
    }
  }
}

std::vector<std::int32_t> assistCandidates(std::span<const AssistMember> party, std::uint64_t userIndex,
                                           std::uint32_t flags) {
  // The index is tested before it is used to read the user's entry, and the user must be present
  // and no egg.
  if (party.empty() || party.size() > 6 || userIndex >= party.size() || !party[userIndex].present ||
      party[userIndex].egg) {
    throw std::invalid_argument("Invalid Assist party");
  }
  // All members are checked, even the user, eggs and absent ones that are skipped below, so bad
  // data throws whether or not it could be picked.
  for (const AssistMember& member : party) {
    if (member.moves.size() > 5) {
      throw std::invalid_argument("Too many Assist slots");
    }
    for (const std::int32_t move : member.moves) {
      checkMoveNumber(move);
    }
  }
  std::vector<std::int32_t> candidates;
  for (std::size_t index = 0; index < party.size(); ++index) {
    const AssistMember& member = party[index];
    if (index == userIndex || !member.present || member.egg) {
      continue;
    }
    for (const std::int32_t move : member.moves) {
      if (!contains(kCallingMoves, move) && isCallableMove(move, flags)) {
        // Repeats are kept on purpose of weight: candidates 33, 33 and 45 give move 33 two chances
        // in three.
        candidates.push_back(move);
      }
    }
  }
  return candidates;
}

std::optional<std::int32_t> pickAssistMove(std::span<const AssistMember> party, std::uint64_t userIndex, Random& random,
                                           std::uint32_t flags) {
  const std::vector<std::int32_t> candidates = assistCandidates(party, userIndex, flags);
  // With no candidates the function returns before drawing, so the random sequence does not
  // advance. A single candidate still costs one draw, from 0 to 0.
  if (candidates.empty()) {
    return std::nullopt;
  }
  const std::int32_t last = static_cast<std::int32_t>(candidates.size()) - 1;
  return candidates[static_cast<std::size_t>(random.nextInRange(0, last))];
}

// Zero means nothing to mirror and gives no result, while a move absent from the catalogue throws.
// The effect decides the rest.
std::optional<std::int32_t> mirrorMoveResult(std::int32_t move, const CallingCatalogue& catalogue) {
  checkMoveNumber(move);
  if (move == 0) {
    return std::nullopt;
  }
  const CallingEntry& entry = findCallingEntry(catalogue, move);
  if (!isEncorableEffect(entry.effect)) {
    return std::nullopt;
  }
  return move;
}

std::optional<std::int32_t> copycatResult(std::int32_t move, const CallingCatalogue& catalogue, std::uint32_t flags) {
  // This list holds zero, so "no move" leaves here with an empty result before any other test.
  if (contains(kCallingMoves, move)) {
    return std::nullopt;
  }
  checkMoveNumber(move);
  if (!isCallableMove(move, flags)) {
    return std::nullopt;
  }
  // The entry is not used; the call is there to throw when the move's metadata is missing or
  // invalid.
  findCallingEntry(catalogue, move);
  return move;
}

std::optional<std::int32_t> meFirstResult(const MeFirstView& view, const CallingCatalogue& catalogue) {
  checkMoveNumber(view.committedMove);
  checkMoveNumber(view.encoredMove);
  // The encore slot is bounded only while encore is active, since only then is it used as an index
  // below.
  if (view.targetMoves.size() > 5 || (view.encoreActive && view.encoreSlot >= view.targetMoves.size())) {
    throw std::invalid_argument("Invalid Me First slots");
  }
  for (const std::int32_t move : view.targetMoves) {
    checkMoveNumber(move);
  }
  std::int32_t move = view.committedMove;
  // The encored move replaces the committed one only if its slot still holds it. With 33 committed
  // and 45 encored in slot 1, the result is 45; if slot 1 now holds 52, it stays 33.
  if (view.encoreActive && view.encoredMove != 0 && view.targetMoves[view.encoreSlot] == view.encoredMove) {
    move = view.encoredMove;
  }
  // Zero has to leave here, before the catalogue lookup, which would throw for a move without an
  // entry.
  if (view.sideFlag || view.actionFlag || move == 0) {
    return std::nullopt;
  }
  const CallingEntry& entry = findCallingEntry(catalogue, move);
  if (entry.power == 0 || contains(kMeFirstRefusedEffects, entry.effect)) {
    return std::nullopt;
  }
  return move;
}

std::optional<std::uint64_t> pickCallingSlot(const std::vector<bool>& allowed, Random& random) {
  if (allowed.size() > 5) {
    throw std::invalid_argument("Too many calling slots");
  }
  // Without this test the loop below would never end when no slot is allowed, or when the list is
  // empty.
  if (std::find(allowed.begin(), allowed.end(), true) == allowed.end()) {
    return std::nullopt;
  }
  while (true) {
    // The draw covers five slots whatever the list's length, and misses are drawn again. For two
    // slots with only the second allowed, just 1 is accepted, after five draws on average.
    const auto slot = static_cast<std::uint64_t>(random.nextInRange(0, 4));
    if (slot < allowed.size() && allowed[slot]) {
      return slot;
    }
  }
}

// Updates the history after a move and returns the other side. For side 0 with move 33, not silent
// and all other marks set, 33 goes to entries 0, 1, 3 and 6, the calling move to 7 and 10, and the
// result is 1.
std::uint64_t recordCallingMove(CallingHistory& history, const CallingRecord& record) {
  checkHistorySide(record.side, "Invalid calling history side");
  checkMoveNumber(record.move);
  checkMoveNumber(record.callingMove);
  const std::uint64_t s = record.side;
  const std::uint64_t t = s ^ 1U;
  // Entry 0 is shared by both sides; after it come pairs starting at 1, 3, 5, 7 and 9, one entry
  // per side. The pairs at 5 and 9 are indexed by the side aimed at, the others by the acting
  // side.
  auto& entries = history.entries;
  // A move that fails writes zeros here and so wipes older values, whereas a silent record leaves
  // these entries as they were.
  if (!record.silent) {
    entries[7 + s] = record.tookEffect ? record.callingMove : 0;
    entries[0] = record.tookEffect ? record.move : 0;
    entries[1 + s] = record.countsAsLastMove ? record.move : 0;
    if (record.aimedAtOtherSide) {
      entries[9 + t] = record.tookEffect ? record.callingMove : 0;
    }
  }
  // Silent moves count here too, and a failed move keeps the previous value instead of clearing
  // it.
  if (record.tookEffect) {
    entries[3 + s] = record.move;
  }
  if (record.mirrorable && !record.silent && record.aimedAtOtherSide && record.tookEffect) {
    entries[5 + t] = record.move;
  }
  return t;
}

// Clears the side's own entry in four pairs, but both entries of the pair at 5. For side 0 that is
// 1, 3, 5, 6, 7 and 9; the shared entry 0 and the other side's remaining entries stay.
void clearCallingSide(CallingHistory& history, std::uint64_t side) {
  checkHistorySide(side, "Invalid calling entry side");
  auto& entries = history.entries;
  entries[9 + side] = 0;
  entries[7 + side] = 0;
  entries[3 + side] = 0;
  entries[1 + side] = 0;
  entries[5] = 0;
  entries[6] = 0;
}

}  // namespace yorl::gen4
