// The stateless ability rules of a battle: power, attack, stages, accuracy, immunities and prevention hooks.
#pragma once

#include <cstdint>
#include <utility>

#include "content/battle_rules.h"

namespace yorl {

namespace gen4 {
using Ability = std::int32_t;
}

// The user's ability and the target's; the target's counts as none against Mold Breaker.
struct AbilityPair {
  gen4::Ability user = 0;
  gen4::Ability target = 0;
};

// The weather of a battle as the rules read it: 0 none, 1 sun, 2 rain, 3 sandstorm, 4 hail; negated by
// Cloud Nine on either battler.
struct BattleWeather {
  std::int32_t kind = 0;
  bool negated = false;
};

enum class StatusKind : std::int32_t {
  Poison = 0,
  BadPoison = 1,
  Burn = 2,
  Paralysis = 3,
  Sleep = 4,
  Freeze = 5,
  Confusion = 6,
  Infatuation = 7,
  Flinch = 8,
};

// The cause of a status or stat change.
enum class StatusSource : std::int32_t {
  Move = 0,
  Secondary = 1,
  Ability = 2,
  Self = 3,
  Hazard = 4,
  HeldItem = 5,
  EndOfRound = 6,
};

// 4 recoil, 5 crash, 6 burn, 7 poison, 8 sandstorm, 9 hail, 11 binding, 13 Curse, 14 Nightmare, 15 Liquid Ooze;
// the other kinds up to 16 only Magic Guard stops (0..3 nothing stops).
using IndirectDamageKind = std::int32_t;

struct AbilityPowerContext {
  AbilityPair abilities;
  std::int32_t moveType = 0;
  std::int32_t userHp = 0;
  std::int32_t userMaxHp = 1;
  // 0 genderless, 1 male, 2 female.
  std::int32_t userGender = 0;
  std::int32_t targetGender = 0;
  bool struggle = false;
  bool punch = false;
  bool recoil = false;
};

struct TypeImmunityContext {
  AbilityPair abilities;
  std::int32_t moveType = 0;
  std::int32_t power = 0;
  std::int32_t targetStatus = 0;
  bool sound = false;
  bool willOWisp = false;
  bool gravity = false;
  bool ironBall = false;
};

// The weather of the named kind ("sun", "rain", "sand", "hail" or empty), negated by Cloud Nine.
BattleWeather weatherOf(std::string_view weatherName, const Zevuduz& first, const Zevuduz& second);

// Kinds 0 Reckless, 1 Technician, 2 Thick Fat, 3 the pinch abilities, 4 Heatproof, 5 Dry Skin, 6 Rivalry,
// 7 Iron Fist.
std::int32_t abilityPowerHook(std::int32_t kind, std::int32_t power, const AbilityPowerContext& context);
// Kinds 0 Huge Power and Pure Power, 1 Hustle and Guts, 2 Solar Power.
std::int32_t abilityAttackHook(std::int32_t kind, std::int32_t stat, std::int32_t category, gen4::Ability userAbility,
                               std::int32_t statusCode, BattleWeather weather);
// The (attacking, defending) stages as they count after Simple and Unaware.
std::pair<std::int32_t, std::int32_t> effectiveDamageStages(AbilityPair abilities, std::int32_t attackStage,
                                                            std::int32_t defenseStage);
std::int32_t abilityAccuracy(std::int32_t accuracy, AbilityPair abilities, std::int32_t category, BattleWeather weather,
                             bool targetConfused, bool fog);
bool noGuardApplies(AbilityPair abilities);
bool isCloudNine(gen4::Ability ability);
std::int32_t abilityCriticalStage(std::int32_t stage, gen4::Ability ability);
bool blocksCriticalHits(AbilityPair abilities);
std::int32_t criticalMultiplierOf(gen4::Ability ability, bool critical);
std::int32_t stabKind(gen4::Ability ability, bool sameType);
bool hasGuts(gen4::Ability ability);
bool reducesSuperEffective(AbilityPair abilities);
bool hasTintedLens(gen4::Ability ability);
bool scrappyApplies(gen4::Ability ability, std::int32_t moveType);
// 0 none, 1 no effect, 2 absorbed and healed, 3 Flash Fire, 4 Motor Drive.
std::int32_t typeImmunityAbility(const TypeImmunityContext& context);
bool hasShieldDust(AbilityPair abilities);
bool abilityPreventsStatus(AbilityPair abilities, StatusKind kind, StatusSource source, BattleWeather weather);
// Stat 0..6 in stage order: Attack, Defense, Sp. Atk, Sp. Def, Speed, accuracy, evasion.
bool abilityPreventsStatDrop(AbilityPair abilities, std::int32_t stat, StatusSource source);
bool hasSuctionCups(AbilityPair abilities);
bool hasStickyHold(AbilityPair abilities);
bool abilityPreventsRecoil(gen4::Ability ability, bool struggle);
bool hasMagicGuard(gen4::Ability ability);
bool abilityPreventsIndirectDamage(gen4::Ability ability, IndirectDamageKind kind);
bool hasDamp(gen4::Ability ability);
std::int32_t sleepCountdownStep(gen4::Ability ability);
std::int32_t abilityScaledEffectChance(std::int32_t chance, gen4::Ability ability);
std::int32_t multiHitCount(std::int32_t hits, gen4::Ability ability);
bool hasPressure(gen4::Ability ability);
std::int32_t pinchBerryDivisor(gen4::Ability ability);

}  // namespace yorl
