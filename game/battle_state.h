// The running battle as the game object keeps it beside the saved state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/battle_time.h"
#include "content/tables/move_calling.h"
#include "content/zevuduz.h"
#include "game/battle/turn_order.h"

namespace yorl {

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
  // A switch caused by a move waits for the player's pick.
  bool attackSwitchPending = false;
  // The battle copies of the party and the opposing Zevuduz.
  std::vector<Zevuduz> party;
  std::vector<Zevuduz> opponents;
  // The remembered move selection per battler of the player's side.
  std::vector<std::optional<std::int32_t>> moveSelections;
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
  // Fog hangs over the battle field.
  bool fog = false;
  // 0 an ordinary battle; 2 a challenge or practice battle without area weather.
  std::int32_t kind = 0;
  gen4::TimeOfDay timeOfDay = gen4::TimeOfDay::Day;
  // The opponent's own battle music; empty lets the music theme choose.
  std::string music;
  // The party indexes that took part, for sharing experience.
  std::set<std::int32_t> participants;
  // Drawn once at the start; the turn order reads them.
  std::array<std::int32_t, 4> turnOrderWords{};
  Weather weather = Weather::None;
  // 0 means the weather lasts the whole battle.
  std::int32_t weatherTurns = 0;

  BattleState() = default;
  BattleState(const BattleState&) = default;
  BattleState(BattleState&&) noexcept = default;
  BattleState& operator=(const BattleState&) = default;
  BattleState& operator=(BattleState&&) noexcept = default;
};

}  // namespace yorl
