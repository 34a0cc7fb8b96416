// Moves with their own arithmetic: terrain moves, Magnitude, multi-hit counts, Stockpile, Weather Ball,
// Damp, crash damage, fixed damage, one-hit knock-outs and healing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "game/battle/abilities/ability_hooks.h"

namespace yorl {

class Random;
class Zevuduz;

struct TerrainMove {
  std::int32_t moveNumber = 0;
  std::string_view move;

  bool operator==(const TerrainMove&) const = default;
};

struct SecretPowerEffect {
  // 0 accuracy down, 1 sleep, 2 flinch, 3 freeze, 4 Attack down, 5 paralysis, 6 Speed down, 7 evasion down.
  std::int32_t effect = 0;
  // A stage index, or -1 for a status.
  std::int32_t stat = -1;
  std::int32_t amount = 0;

  bool operator==(const SecretPowerEffect&) const = default;
};

struct MagnitudeResult {
  std::int32_t magnitude = 4;
  std::int32_t power = 10;
  // Tenths: 20 against a target underground, else 10.
  std::int32_t digFactor = 10;

  bool operator==(const MagnitudeResult&) const = default;
};

struct WeatherBallForm {
  std::int32_t type = 0;
  std::int32_t power = 50;

  bool operator==(const WeatherBallForm&) const = default;
};

struct OneHitKoInput {
  std::int32_t userLevel = 1;
  std::int32_t targetLevel = 1;
  std::int32_t accuracy = 30;
  // The target has Sturdy and the user lacks Mold Breaker.
  bool sturdy = false;
  bool noGuard = false;
  // 0 none, 1 locked on by the user's side, 2 locked on otherwise.
  std::int32_t lockOn = 0;
};

struct OneHitKoResult {
  // 0 knocked out, 1 missed, 2 failed against a higher level, 3 held on through Sturdy.
  std::int32_t outcome = 0;
  bool accuracyBypassed = false;

  bool operator==(const OneHitKoResult&) const = default;
};

TerrainMove terrainMoveProgram(std::int32_t terrain);
SecretPowerEffect secretPowerEffect(std::int32_t terrain);
MagnitudeResult magnitude(std::int32_t roll, bool targetInDig);
std::int32_t mudSportPower(std::int32_t power, std::int32_t moveType, bool mudSport);
bool mudSportCanStart(bool userMudSport);
// The number of hits of a multi-hit family; draws only for the two-to-five family without Skill Link.
std::int32_t hitCount(std::int32_t family, bool skillLink, Random& random);
// 0 the first hit, 2 a later hit of the three-hit family, 1 any other later hit.
std::int32_t hitMode(std::int32_t family, std::int32_t hitIndex);
// 0 works, 1 the target's ability prevents infatuation, 2 genders do not allow it (0 genderless, 1 male,
// 2 female).
std::int32_t captivateOutcome(AbilityPair abilities, std::int32_t userGender, std::int32_t targetGender);
// A battler's gender in the numbering the Captivate rule reads.
std::int32_t captivateGenderNumber(const Zevuduz& battler);
// 0 burn, 1 freeze, 2 paralysis for a roll 3..5.
std::int32_t triAttackStatus(std::int32_t roll);

void checkStockpileState(std::int32_t count, std::int32_t defenseBoosts, std::int32_t spDefBoosts);
std::int32_t stockpilePenalty(std::int32_t kind, std::int32_t count, std::int32_t defenseBoosts,
                              std::int32_t spDefBoosts, std::int32_t hp, std::int32_t maxHp);
std::int32_t spitUpPower(std::int32_t count);
std::int32_t swallowHealing(std::int32_t maxHp, std::int32_t count);
std::int32_t stockpileReleaseStage(std::int32_t stage, std::int32_t boosts);

WeatherBallForm weatherBallForm(BattleWeather weather, bool fog);
bool dampBlocksExplosion(std::int32_t userAbility, bool userStanding, std::int32_t targetAbility, bool targetStanding);
std::int32_t crashDamage(std::int32_t damage, std::int32_t targetMaxHp);

std::int32_t superFangDamage(std::int32_t targetHp);
std::int32_t psywaveDamage(std::int32_t userLevel, std::int32_t roll);
// (damage, works): the gap to the target's HP when the user has less.
std::pair<std::int32_t, bool> endeavorDamage(std::int32_t userHp, std::int32_t targetHp);
bool oneHitKoNeedsRoll(const OneHitKoInput& input);
OneHitKoResult oneHitKo(const OneHitKoInput& input, std::optional<std::int32_t> roll);

std::int32_t halfHealing(std::int32_t maxHp);
std::int32_t weatherHealing(std::int32_t maxHp, BattleWeather weather);
// The HP changes (first, second) that bring both to their average.
std::pair<std::int32_t, std::int32_t> painSplit(std::int32_t firstHp, std::int32_t secondHp);

}  // namespace yorl
