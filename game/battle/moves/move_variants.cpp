// Terrain, Magnitude, multi-hit, Captivate, Tri Attack, Stockpile, Weather Ball and Damp rules.
#include "game/battle/moves/move_variants.h"

#include <array>
#include <stdexcept>

#include "content/zevuduz_rules.h"
#include "core/random.h"
#include "game/battle/abilities/ability_ids.h"

namespace yorl {
namespace {

// Converts terrain, rolls, hit families, Stockpile counts and weather into the powers, stages and
// codes that moves work with, without changing a battler. The two terrain lookups share one range
// check, which has to run before the tables are indexed. Chance results arrive as finished rolls,
// except in hitCount, which draws from the generator it is given. Violated range checks throw
// std::invalid_argument, so a bad value does not slip through as a plausible result.
void checkTerrain(std::int32_t terrain) {
  if (terrain < 0 || terrain > 12) {
    throw std::invalid_argument("Invalid terrain program context");
  }
}

}  // namespace

TerrainMove terrainMoveProgram(std::int32_t terrain) {
  checkTerrain(terrain);
  // The row position is the terrain number, so the order matters. The 13 rows cover 0 to 12;
  // another terrain needs a row here, one in secretPowerEffect and a higher limit in checkTerrain.
  constexpr std::array<TerrainMove, 13> kMoves = {{{89, "earthquake"},
                                                   {89, "earthquake"},
                                                   {402, "seed_bomb"},
                                                   {402, "seed_bomb"},
                                                   {157, "rock_slide"},
                                                   {157, "rock_slide"},
                                                   {59, "blizzard"},
                                                   {56, "hydro_pump"},
                                                   {58, "ice_beam"},
                                                   {161, "tri_attack"},
                                                   {426, "mud_bomb"},
                                                   {403, "air_slash"},
                                                   {161, "tri_attack"}}};
  return kMoves[static_cast<std::size_t>(terrain)];
}

SecretPowerEffect secretPowerEffect(std::int32_t terrain) {
  checkTerrain(terrain);
  // Each row is effect, stat and amount. Terrain 10 gives {6, 4, -1}, one stage off stat index 4,
  // while terrain 2 gives {1, -1, 0}, a status with no stage change. EffectCall::secondaryEffects
  // chooses between the two by testing whether stat is negative.
  constexpr std::array<SecretPowerEffect, 13> kEffects = {{{0, 5, -1},
                                                           {0, 5, -1},
                                                           {1, -1, 0},
                                                           {1, -1, 0},
                                                           {2, -1, 0},
                                                           {2, -1, 0},
                                                           {3, -1, 0},
                                                           {4, 0, -1},
                                                           {3, -1, 0},
                                                           {5, -1, 0},
                                                           {6, 4, -1},
                                                           {7, 6, -1},
                                                           {5, -1, 0}}};
  return kEffects[static_cast<std::size_t>(terrain)];
}

MagnitudeResult magnitude(std::int32_t roll, bool targetInDig) {
  if (roll < 0 || roll > 99) {
    throw std::invalid_argument("Invalid Magnitude roll");
  }
  struct Band {
    std::int32_t upTo, magnitude, power;
  };
  // Upper bounds are inclusive and must stay in rising order, as the first band that fits is
  // taken. A roll of 34 gives magnitude 6 with power 50, and 35 gives 7 with power 70.
  constexpr std::array<Band, 7> kBands = {
      {{4, 4, 10}, {14, 5, 30}, {34, 6, 50}, {64, 7, 70}, {84, 8, 90}, {94, 9, 110}, {99, 10, 150}}};
  const std::int32_t digFactor = targetInDig ? 20 : 10;
  for (const Band& band : kBands) {
    if (roll <= band.upTo) {
      return MagnitudeResult{band.magnitude, band.power, digFactor};
    }
  }
  // Accepted rolls end in the loop, because the last band reaches 99.
  return MagnitudeResult{10, 150, digFactor};
}

std::int32_t mudSportPower(std::int32_t power, std::int32_t moveType, bool mudSport) {
  if (power < 0) {
    throw std::invalid_argument("Invalid Mud Sport move power");
  }
  // Only move type 3 is weakened, and the halving rounds down: 75 becomes 37.
  return mudSport && moveType == 3 ? power / 2 : power;
}

bool mudSportCanStart(bool userMudSport) { return !userMudSport; }

std::int32_t hitCount(std::int32_t family, bool skillLink, Random& random) {
  switch (family) {
    case 0:
      return 1;
    case 2:
    case 4:
      return 2;
    case 3:
      return 3;
    case 1: {
      if (skillLink) {
        return 5;
      }
      // A first draw of 0 or 1 settles on 2 or 3 hits; 2 or 3 discards it and draws again over the
      // full 2 to 5. With even draws, 2 and 3 hits come up 3/8 of the time each, 4 and 5 hits 1/8
      // each. The function therefore uses one or two draws, which matters to whatever shares the
      // generator.
      const std::int32_t first = random.nextInRange(0, 3);
      if (first <= 1) {
        return first + 2;
      }
      return random.nextInRange(0, 3) + 2;
    }
    default:
      throw std::invalid_argument("Invalid multi-hit family");
  }
}

// The index starts at 0 and stops at 4 because no family gives more than five hits. Family 3
// yields 0, 2, 2 over its three hits, while family 2 yields 0, 1. The family itself is not checked
// here.
std::int32_t hitMode(std::int32_t family, std::int32_t hitIndex) {
  if (hitIndex < 0 || hitIndex > 4) {
    throw std::invalid_argument("Invalid hit index");
  }
  if (hitIndex == 0) {
    return 0;
  }
  return family == 3 ? 2 : 1;
}

std::int32_t captivateGenderNumber(const Zevuduz& battler) {
  switch (battleGender(battler)) {
    case Gender::Male:
      return 1;
    case Gender::Female:
      return 2;
    default:
      return 0;
  }
}

std::int32_t captivateOutcome(AbilityPair abilities, std::int32_t userGender, std::int32_t targetGender) {
  if (userGender < 0 || userGender > 2 || targetGender < 0 || targetGender > 2) {
    throw std::invalid_argument("Invalid Captivate gender");
  }
  // The ability is asked before genders are compared, so a protected target returns 1 even when
  // the genders would fail too. A default BattleWeather is passed, so the battle's current weather
  // has no influence.
  if (abilityPreventsStatus(abilities, StatusKind::Infatuation, StatusSource::Move, BattleWeather{})) {
    return 1;
  }
  // A 0 on either side fails, as do equal genders; 1 against 2 in either order returns 0.
  return userGender == 0 || targetGender == 0 || userGender == targetGender ? 2 : 0;
}

std::int32_t triAttackStatus(std::int32_t roll) {
  if (roll < 3 || roll > 5) {
    throw std::invalid_argument("Invalid Tri Attack subscript index");
  }
  return roll - 3;
}

// Neither boost count may exceed the stored count, though it may be lower: a count of 2 accepts
// boosts of 1 and 2 but throws on 3.
void checkStockpileState(std::int32_t count, std::int32_t defenseBoosts, std::int32_t spDefBoosts) {
  if (count < 0 || count > 3 || defenseBoosts < 0 || defenseBoosts > count || spDefBoosts < 0 || spDefBoosts > count) {
    throw std::invalid_argument("Invalid Stockpile state");
  }
}

std::int32_t stockpilePenalty(std::int32_t kind, std::int32_t count, std::int32_t defenseBoosts,
                              std::int32_t spDefBoosts, std::int32_t hp, std::int32_t maxHp) {
  checkStockpileState(count, defenseBoosts, spDefBoosts);
  if (maxHp <= 0 || hp < 0 || hp > maxHp) {
    throw std::invalid_argument("Invalid Stockpile AI HP");
  }
  switch (kind) {
    case 1:
      return count == 3 ? -10 : 0;
    case 2:
      return count == 0 ? -10 : 0;
    case 3:
      // The empty case is tested first, so an empty count at full HP scores -10 and the two
      // penalties never add up.
      if (count == 0) {
        return -10;
      }
      return hp == maxHp ? -8 : 0;
    default:
      return 0;
  }
}

std::int32_t spitUpPower(std::int32_t count) {
  if (count < 1 || count > 3) {
    throw std::invalid_argument("Invalid Spit Up count");
  }
  return 100 * count;
}

std::int32_t swallowHealing(std::int32_t maxHp, std::int32_t count) {
  if (maxHp < 1 || maxHp > 65535 || count < 1 || count > 3) {
    throw std::invalid_argument("Invalid Swallow input");
  }
  // The divisor is 4, 2 or 1 for a count of 1, 2 or 3. A maximum of 101 with count 2 heals 50; a
  // maximum of 3 with count 1 divides to 0 and is raised to 1.
  const std::int32_t healing = maxHp / (1 << (3 - count));
  return healing < 1 ? 1 : healing;
}

std::int32_t stockpileReleaseStage(std::int32_t stage, std::int32_t boosts) {
  if (stage < -6 || stage > 6 || boosts < 0 || boosts > 3) {
    throw std::invalid_argument("Invalid Stockpile stage");
  }
  // Takes back the boosts but stops at the lowest stage: -5 with 3 boosts would be -8 and becomes
  // -6.
  return stage - boosts < -6 ? -6 : stage - boosts;
}

WeatherBallForm weatherBallForm(BattleWeather weather, bool fog) {
  if (weather.kind < 0 || weather.kind > 4) {
    throw std::invalid_argument("Invalid weather for Weather Ball");
  }
  // Negated weather is handled before kind and fog, so both lose their effect and the move stays
  // at type 0 with power 50.
  if (weather.negated) {
    return {0, 50};
  }
  switch (weather.kind) {
    case 1:
      return {1, 100};
    case 2:
      return {2, 100};
    case 3:
      return {12, 100};
    case 4:
      return {5, 100};
    default:
      // Fog counts only when the weather kind is 0; it doubles the power but leaves the type at 0.
      return {0, fog ? 100 : 50};
  }
}

bool dampBlocksExplosion(std::int32_t userAbility, bool userStanding, std::int32_t targetAbility, bool targetStanding) {
  if (userStanding && userAbility == kDamp) {
    return true;
  }
  // Mold Breaker gets past the target's Damp only. On either side a fainted holder blocks nothing.
  return userAbility != kMoldBreaker && targetStanding && targetAbility == kDamp;
}

}  // namespace yorl
