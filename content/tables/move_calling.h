// The moves that call another move (Metronome, Mirror Move, Copycat, Me First, Assist, Sleep Talk): the
// catalogue of callable moves, their picks and the per-battle history that Mirror Move and Copycat read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace yorl {

class Database;
class Random;
class Zevuduz;

// The move a battler uses from a slot: "struggle" when forced, the locked move while its lock still binds
// that slot, else the slot's move. std::invalid_argument "Invalid calling owner slot" past the move list.
std::string moveInSlot(const Zevuduz& battler, std::uint64_t slot, bool forced);

namespace gen4 {

// Moves are named by their fourth-generation number here; 0 means no move.
inline constexpr std::int32_t kLastCallingMove = 467;

// Flag bits of the callable-move tests.
inline constexpr std::uint32_t kCallingGravity = 1U << 0;
inline constexpr std::uint32_t kCallingHealBlock = 1U << 8;

enum class CallingProgram : std::int32_t {
  None = 0,
  Metronome = 1,
  MirrorMove = 2,
  Copycat = 3,
  MeFirst = 4,
  Assist = 5,
  SleepTalk = 6,
};

struct CallingEntry {
  std::int32_t move = 0;
  // The fourth-generation effect name, such as "BATTLE_EFFECT_CALL_RANDOM_MOVE".
  std::string_view effect;
  std::int32_t power = 0;
  // False only for a move the content lacks, added so that the catalogue is complete.
  bool effectReady = true;
};

using CallingCatalogue = std::vector<CallingEntry>;

// The eleven move numbers the battle keeps for the calling moves. Entry 0: last move of the battle; for
// side s: 1+s its last move, 3+s its last move that took effect, 5+s the move side s can copy with Mirror
// Move, 7+s its last calling move, 9+s the calling move aimed at side s.
struct CallingHistory {
  std::array<std::int32_t, 11> entries{};

  bool operator==(const CallingHistory&) const = default;
};

struct CallingRecord {
  // The side of the battler that used the move: 0 or 1.
  std::uint64_t side = 0;
  std::int32_t move = 0;
  // The move that led to it, or the move itself.
  std::int32_t callingMove = 0;
  bool tookEffect = false;
  bool countsAsLastMove = false;
  // Leaves everything but the side's last move that took effect untouched.
  bool silent = false;
  bool aimedAtOtherSide = false;
  // The executed move's mirrorable flag of the fourth-generation move table.
  bool mirrorable = false;
};

struct CallingResult {
  std::int32_t move = 0;
  bool found = false;
  // Set only when Me First produced the move.
  bool meFirst = false;
};

// What Me First reads of its target.
struct MeFirstView {
  // The move of the target side's committed attack this round, else 0.
  std::int32_t committedMove = 0;
  bool sideFlag = false;
  bool actionFlag = false;
  std::int32_t encoredMove = 0;
  std::uint64_t encoreSlot = 0;
  bool encoreActive = false;
  // At most five.
  std::vector<std::int32_t> targetMoves;
};

// One party slot as Assist sees it.
struct AssistMember {
  bool present = false;
  bool egg = false;
  // At most five.
  std::vector<std::int32_t> moves;
};

// One side's committed action record of the round.
struct CommittedAction {
  // 1 for an attack.
  std::int32_t kind = 0;
  std::int32_t move = 0;
  bool flag = false;
};

// What the calling moves read of the running battle.
struct CallingBattleContext {
  std::int32_t gravityTurns = 0;
  std::array<CommittedAction, 2> committed{};
  // The flag the round record keeps per side.
  std::array<bool, 2> roundFlags{};
  // The active party index per side.
  std::array<std::uint64_t, 2> activeIndex{};
  CallingHistory history;
};

// The battle rules' usable-move flags in the called-move mode of the move menu: one per slot of the
// battler's move list in use.
using UsableMovesRule =
    std::function<std::vector<bool>(const Zevuduz& battler, const CallingBattleContext* context, const Zevuduz* other)>;

// What the engine lends the resolution.
struct CallingCallbacks {
  // The party of a side, in party order.
  std::function<std::span<const Zevuduz>(std::uint64_t side)> party;
  UsableMovesRule usableMoves;
};

CallingProgram callingProgramOf(std::string_view effect) noexcept;
// The list shared by Metronome, Copycat and Assist.
bool isCallableMove(std::int32_t move, std::uint32_t flags);
bool isSleepTalkCallable(std::int32_t move, std::string_view effect) noexcept;

// Every move of the content's move table, in key order, with its fourth-generation data.
CallingCatalogue callingCatalogue(const Database& database, bool metronome);
// The Metronome catalogue, completed by Chatter when the content lacks it.
CallingCatalogue metronomeCatalogue(const Database& database);
void validateMetronomeCatalogue(const CallingCatalogue& catalogue);
// Run at start for a content that has Metronome.
void checkMetronomeCatalogue(const Database& database);
const CallingEntry& findCallingEntry(const CallingCatalogue& catalogue, std::int32_t move);

std::int32_t pickMetronomeMove(const CallingCatalogue& catalogue, std::span<const std::int32_t> userMoves,
                               Random& random, std::uint32_t flags);
std::vector<std::int32_t> assistCandidates(std::span<const AssistMember> party, std::uint64_t userIndex,
                                           std::uint32_t flags);
std::optional<std::int32_t> pickAssistMove(std::span<const AssistMember> party, std::uint64_t userIndex, Random& random,
                                           std::uint32_t flags);
std::optional<std::int32_t> mirrorMoveResult(std::int32_t move, const CallingCatalogue& catalogue);
std::optional<std::int32_t> copycatResult(std::int32_t move, const CallingCatalogue& catalogue, std::uint32_t flags);
std::optional<std::int32_t> meFirstResult(const MeFirstView& view, const CallingCatalogue& catalogue);

// A slot index drawn among the allowed ones (at most five slots).
std::optional<std::uint64_t> pickCallingSlot(const std::vector<bool>& allowed, Random& random);
std::vector<bool> sleepTalkSlots(const Zevuduz& user, const CallingBattleContext* context, const Zevuduz& target,
                                 const UsableMovesRule& usableMoves);
std::optional<std::uint64_t> pickSleepTalkSlot(const Zevuduz& user, Random& random, const CallingBattleContext* context,
                                               const Zevuduz& target, const UsableMovesRule& usableMoves);

// The move a calling program calls; `targetSide` is the target's side, the user's is the other one.
CallingResult resolveCallingMove(const Database& database, const Zevuduz& user, const Zevuduz& target,
                                 CallingProgram program, Random& random, const CallingBattleContext* context,
                                 std::uint64_t targetSide, const CallingCallbacks& callbacks);

// Records one executed move; returns the other side.
std::uint64_t recordCallingMove(CallingHistory& history, const CallingRecord& record);
// When the battler of the side faints or a battler enters it.
void clearCallingSide(CallingHistory& history, std::uint64_t side);

}  // namespace gen4
}  // namespace yorl
