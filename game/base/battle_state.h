// The running battle as the game object keeps it beside the saved state.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/tables/move_calling.h"
#include "content/zevuduz.h"
#include "game/base/battle_records.h"
#include "game/base/item_ledger.h"

namespace yorl {

// The move (or item) the player confirmed last in a menu; empty when none.
struct MenuSelectionMemory {
  std::string move;
};

// What one side does this round.
struct RoundCommitment {
  // 0 nothing yet, 1 an attack, 2 a voluntary switch, 3 the turn went to an item or a ball, 5 a recharge turn.
  std::int32_t kind = 0;
  std::uint64_t selection = 0;
  // The chosen move's number in the move data, 0 when none.
  std::int32_t moveNumber = 0;
  // The chosen move's content power.
  std::int32_t power = 0;
  bool struggle = false;
};

// One step of a committed round, in turn order.
struct RoundStep {
  // True for the player's side.
  bool side = true;
  // 1 an attack, 2 a voluntary switch.
  std::int32_t kind = 1;
  // The move slot, or the party slot to switch to.
  std::uint64_t selection = 0;
  // The side's active party slot when the round was committed.
  std::int32_t battlerSlot = 0;
  bool struggle = false;
};

// The opponent's choice of an opponent-only round, kept until the round is played.
struct CommittedEnemySelection {
  std::uint64_t slot = 0;
  bool struggle = false;
};

// A switch a move asked for (Baton Pass, U-turn), kept until its replacement enters.
struct PivotRequest {
  // The pivoting side's number (0 the player's).
  std::int32_t side = 0;
  // 1 Baton Pass, 2 U-turn.
  std::int32_t kind = 0;
  // The party slot of the battler that leaves.
  std::int32_t leavingSlot = 0;
  // What the move's after-hit effects read once the replacement stands: the damage dealt and whether it hit.
  std::int32_t parameter = 0;
  bool hitRecorded = false;
  // What a Baton Pass hands to the replacement; absent for U-turn.
  std::optional<BatonPassState> batonPass;
};

// A Healing Wish or Lunar Dance user that fainted for its side, kept until its replacement is healed.
struct SacrificeRequest {
  // The side's number (0 the player's).
  std::int32_t side = 0;
  // 3 Healing Wish, 4 Lunar Dance.
  std::int32_t kind = 0;
  // The fainted user's party slot.
  std::int32_t slot = 0;
};

// The battle flow owns these fields and adds its own; the game core reads the ones below.
// Resetting a battle move-assigns a default-constructed record.
struct BattleState {
  bool running = false;
  // False for trainer battles.
  bool wild = false;
  // The wild Zevuduz was hooked with a rod.
  bool fishing = false;
  std::int32_t playerActive = 0;
  std::int32_t opponentActive = 0;
  // A Healing Wish or Lunar Dance replacement waits for the player's pick.
  bool sacrificePending = false;
  SacrificeRequest sacrifice;
  // A switch caused by a move waits for the player's pick.
  bool attackSwitchPending = false;
  PivotRequest pivot;
  // The opposing party; the player's side is the saved state's party itself.
  std::vector<Zevuduz> opponents;
  // The move last confirmed in the move menu, per party slot of the player's.
  std::map<std::int32_t, MenuSelectionMemory> moveMenuMemory;
  // Above 0 while tailwind blows on that side.
  std::int32_t playerTailwind = 0;
  std::int32_t opponentTailwind = 0;
  std::string trainerId;
  // Per side number (0 the player's side): that side's battler has already acted this round.
  std::array<bool, 2> actedThisRound{};
  // What the move-calling moves read: the moves used so far, the committed actions, Gravity.
  gen4::CallingBattleContext calling;
  // The battle terrain number (0 plain); Nature Power reads it.
  std::int32_t terrain = 0;
  // Per side number: turns left of Safeguard and of Mist.
  std::array<std::int32_t, 2> safeguardTurns{};
  std::array<std::int32_t, 2> mistTurns{};
  // Per side number: the battler that draws the foe's moves (Follow Me).
  std::array<AttentionRecord, 2> attention{};
  // The side that moves second this round, once the round's speed order is taken (Magic Coat and Snatch read it).
  std::optional<std::int32_t> speedOrderSecond;
  // Per side number: the move slot of the side's committed attack of the round.
  std::array<std::optional<std::uint64_t>, 2> committedSlot{};
  // Per side number: the rounds until a pending Wish heals (0 none, 1 or 2) and the wisher's party slot (-1 none).
  std::array<std::int32_t, 2> wishTurns{};
  std::array<std::int32_t, 2> wishSlot{-1, -1};
  // Fog hangs over the battle field.
  bool fog = false;
  // The opponent's own battle music; empty lets the music theme choose.
  std::string music;

  // 0 an ordinary battle, 2 a practice battle (1 arrives only with a link battle).
  std::int32_t kind = 0;
  // A link battle against another player, and the local player's side in it (0 or 1); both set when it is built.
  // On side 1 the party list holds the other player's team.
  bool linkBattle = false;
  std::int32_t localSide = 0;
  // The battle time-of-day class of the hour the battle began.
  std::int32_t timeOfDay = 0;
  // Rounds completed in this battle.
  std::int32_t roundNumber = 0;
  // The coins Pay Day scattered for the player, paid out when the battle ends.
  std::uint32_t payDayTotal = 0;
  // The contest entry this battle belongs to (empty outside a contest), and whether the contest is fought with
  // Park Balls; the contest features set both when a contest battle starts.
  std::string contestEntry;
  bool parkBallContest = false;
  // Per side number: the hazards lying on that side.
  std::array<EntryHazards, 2> hazards{};
  // Per side number: the delayed hit waiting to strike that side (Future Sight, Doom Desire).
  std::array<FutureHitQueue, 2> futureHits{};
  // Gravity's turns are kept in `calling`, where the move-calling rules read them.
  std::int32_t trickRoomTurns = 0;
  // The round counters' progress (0 delayed hits, 1 Perish Song, 2 Trick Room, 3 closing), kept so an end of
  // round that was interrupted continues where it stopped; the step counts the sides handled in a phase.
  bool countersActive = false;
  std::int32_t countersPhase = 0;
  std::int32_t countersStep = 0;
  // True when the player's side came first in the round's side order.
  bool countersFirstSide = true;
  // Per side number.
  std::array<std::int32_t, 2> reflectTurns{};
  std::array<std::int32_t, 2> lightScreenTurns{};
  std::array<std::int32_t, 2> luckyChantTurns{};
  // "sun", "rain", "sand", "hail" or empty; turns 0 and -1 mean the weather lasts.
  std::string weatherName;
  std::int32_t weatherTurns = 0;
  // The turn-order words: word 0 the player's battler, word 1 the opponent's; 2 and 3 keep the draws in step.
  std::array<std::uint16_t, 4> orderWords{};
  // The last refresh of the turn order.
  bool playerMovesFirst = true;
  bool turnOrderKnown = false;
  // Per side number: what the side does this round.
  std::array<RoundCommitment, 2> committed{};
  std::optional<CommittedEnemySelection> committedEnemy;
  // Per side number: that side's battler makes an uproar.
  std::array<bool, 2> uproar{};
  // The round in turn order.
  std::array<RoundStep, 2> steps{};
  std::int32_t stepIndex = 0;
  std::int32_t stepCount = 0;
  bool roundInProgress = false;
  // Per-side bits (1 the player's, 2 the opponent's): the faint has been processed or announced.
  std::int32_t faintProcessed = 0;
  std::int32_t faintAnnounced = 0;
  // Per-side bits of the sides whose entry waits until both battlers stand.
  std::int32_t pendingEntrySides = 0;
  bool replacementsPending = false;
  ItemLedger itemLedger;
  // The player's party slots that have faced the current opposing battler.
  std::set<std::int32_t> participants;
  std::int32_t escapeAttempts = 0;
  // The player's battler held a prize-doubling item; the prize at the end of the battle doubles.
  bool doubledPrize = false;
  // A progress flag added when the opponent is caught, and the special encounter it counts down.
  std::string catchFlag;
  std::string specialEncounterId;
  // The Bag item a capture in a special wild battle uses up, one of it; empty when none.
  std::string consumeItem;
  // The item the player chose last from the Bag in this battle; the Bag opens on its group and row again.
  std::string lastBagItem;

  BattleState() = default;
  BattleState(const BattleState&) = default;
  BattleState(BattleState&&) noexcept = default;
  BattleState& operator=(const BattleState&) = default;
  BattleState& operator=(BattleState&&) noexcept = default;
};

}  // namespace yorl
