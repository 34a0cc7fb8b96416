// Moves whose power comes from the battle: weight, speeds, HP, status, raised stats, PP left, the round so far.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// 0 power from the move record; 1..14 the kinds of power the battle decides.
using VariablePowerKind = std::int32_t;

// What the battle keeps per side that variable power reads: index 0 the player's side, 1 the opponent's.
struct PowerSideConditions {
  std::array<std::int32_t, 2> tailwindTurns{};
  std::array<bool, 2> acted{};
};

VariablePowerKind variablePowerKind(std::string_view effect);
std::int32_t weightPower(std::int32_t weight);
std::int32_t gyroBallPower(std::int32_t userSpeed, std::int32_t targetSpeed);
std::int32_t flailPower(std::int32_t hp, std::int32_t maxHp);
std::int32_t hpScaledPower(std::int32_t basePower, std::int32_t hp, std::int32_t maxHp);
std::int32_t wringOutPower(std::int32_t hp, std::int32_t maxHp);
std::int32_t brinePower(std::int32_t basePower, std::int32_t hp, std::int32_t maxHp);
std::int32_t facadePower(std::int32_t basePower, std::int32_t statusCode);
std::int32_t punishmentPower(const std::array<std::int32_t, 7>& stages);
std::int32_t trumpCardPower(std::int32_t ppLeft);
std::int32_t doubledPower(std::int32_t basePower, bool doubled);
// (power, cure kind that applies): cure kind 1 sleep, 2 paralysis, 0 none.
std::pair<std::int32_t, std::int32_t> statusCurePower(std::int32_t basePower, std::int32_t cureKind,
                                                      std::int32_t targetStatusCode, bool substitute);
// The power of a kind for this hit; the weather kind in force feeds the speeds.
std::int32_t applyVariablePower(VariablePowerKind kind, std::int32_t basePower, const Database& database,
                                const Zevuduz& user, const Zevuduz& target, std::int32_t weatherKind,
                                std::optional<std::int32_t> ppLeft, const std::optional<PowerSideConditions>& sides,
                                std::size_t targetSide);
// A loss of HP marks the battler as damaged this turn; no change clears the mark; healing leaves it.
void markHitByHpChange(Zevuduz& battler, std::int32_t change);

}  // namespace yorl
