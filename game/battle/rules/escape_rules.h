// Whether a battler may switch out or run away, and the escape roll of a wild battle.
#pragma once

#include <cstdint>

namespace yorl {

class Database;
class Random;
struct BattleState;
class Zevuduz;

// Binding, Ingrain, a trapping move of a standing foe, or the foe's trapping ability. `opponent` is the other
// side's active battler; `field` gives the Gravity turns and may be null.
bool isTrapped(const Database& database, const Zevuduz& battler, const Zevuduz& opponent, const BattleState* field);
// A fainted battler or a held Shed Shell always switches; otherwise the trap test decides.
bool isSwitchBlocked(const Database& database, const Zevuduz& battler, const Zevuduz& opponent,
                     const BattleState* field);
// A Smoke Ball, a free-escape battle or Run Away always gets away; otherwise the trap test decides.
bool isEscapeBlocked(const Database& database, const Zevuduz& battler, const Zevuduz& opponent, bool freeEscape,
                     const BattleState* field);
// Battle kinds 1 and 2 let the player run from anything.
bool battleAllowsFreeEscape(const BattleState& battle);

struct EscapeInput {
  // 1..65535: the Speed stats of the player's battler and of the wild one.
  std::int32_t runnerSpeed = 1;
  std::int32_t foeSpeed = 1;
  // 0..255: the tries of this battle so far.
  std::int32_t attempts = 0;
  // 0 none, 1 Smoke Ball, 2 a free-escape battle, 3 Run Away.
  std::int32_t guarantee = 0;
};

struct EscapeResult {
  bool escaped = false;
  // The count to store back into the battle.
  std::int32_t attempts = 0;
  // The value the draw was compared with; 0 without a draw.
  std::int32_t odds = 0;
  bool rolled = false;

  bool operator==(const EscapeResult&) const = default;
};

// The guarantee of the runner in this battle, checked in the order Smoke Ball, free escape, Run Away.
std::int32_t escapeGuarantee(const Zevuduz& runner, const BattleState& battle);
// A guarantee escapes without counting; a runner at least as fast escapes without a draw; otherwise one draw
// 0..255 against odds that wrap at 256, so they can fall again after many tries.
EscapeResult escapeAttempt(const EscapeInput& input, Random& random);

}  // namespace yorl
