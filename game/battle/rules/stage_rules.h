// Stat-stage requests, grounding, Gravity and the accuracy stage, stage swaps and Swagger.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/battle/abilities/ability_hooks.h"

namespace yorl {

struct Species;
class Zevuduz;

struct GroundingInput {
  std::uint32_t type1 = 0;
  std::optional<std::uint32_t> type2{};
  // The ability as it takes effect (none while suppressed, none for Levitate while rooted).
  std::int32_t ability = 0;
  bool rooted = false;
  bool magnetRise = false;
  bool gravity = false;
  bool ironBall = false;
  // The attacker has Mold Breaker; read only against a Ground-type move.
  bool moldBreaker = false;
};

enum class GroundingContext : std::int32_t { EntryHazard = 0, GroundMove = 1, ArenaTrap = 2 };

struct StatStageRequest {
  // 0 Attack, 1 Defense, 2 Sp. Atk, 3 Sp. Def, 4 Speed, 5 accuracy, 6 evasion.
  std::int32_t stat = 0;
  // -2..2, never 0.
  std::int32_t amount = 1;
  StatusSource source = StatusSource::Move;
};

struct StatStageTarget {
  // The acting side's ability, then the target's.
  AbilityPair abilities;
  bool self = false;
  bool mist = false;
  bool substitute = false;
};

struct StatStageOutcome {
  // 0 applied, 1 already at the limit, 2 blocked.
  std::int32_t code = 0;
  // For code 2: 1 Mist, 2 Clear Body, 3 White Smoke, 4 Keen Eye, 5 Hyper Cutter, 6 Shield Dust, 7 substitute.
  std::int32_t reason = 0;
  std::int32_t oldStage = 0;
  std::int32_t newStage = 0;

  bool operator==(const StatStageOutcome&) const = default;
};

struct SwaggerOutcome {
  bool blocked = false;
  bool fails = false;
  bool raise = false;
  bool confuse = false;

  bool operator==(const SwaggerOutcome&) const = default;
};

bool isGrounded(const GroundingInput& input, GroundingContext context);
// The grounding input of a battler of the species as it counts in battle, with its ability and item in force.
GroundingInput battlerGrounding(const Species& species, const Zevuduz& battler, bool gravity);
std::int32_t gravityAccuracy(std::int32_t accuracy, bool gravity);
// The accuracy stage -6..6; multipliers are 2 under Simple, else 1.
std::int32_t combinedAccuracyStage(std::int32_t accuracyStage, std::int32_t evasionStage, bool identified,
                                   std::int32_t attackerMultiplier, std::int32_t targetMultiplier);
StatStageOutcome resolveStatStageRequest(std::int32_t currentStage, const StatStageRequest& request,
                                         const StatStageTarget& target);
// 1 Power Swap, 2 Guard Swap, 3 Power Trick, 4 Heart Swap, 0 any other effect name.
std::int32_t statSwapKind(std::string_view effect);
// Exchanges the stages of the swap kind (1, 2 or 4) between user and target; all are checked first.
void exchangeStages(std::int32_t kind, std::array<std::int32_t, 7>& userStages, std::int32_t& userCritical,
                    std::array<std::int32_t, 7>& targetStages, std::int32_t& targetCritical);
// Swagger and Flatter on a target whose raised stat stands at `stage`.
SwaggerOutcome swaggerOutcome(std::int32_t stage, bool confused, bool substitute);

}  // namespace yorl
