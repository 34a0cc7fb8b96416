// The ball rules of a capture: kinds, modified catch rate, factor, catch value, shake threshold and shakes.
#include "game/battle/rules/capture_rules.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "content/battle_rules.h"
#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_rules.h"
#include "core/random.h"

namespace yorl {

namespace {

// A throw is resolved in steps: captureOdds gathers the facts of both battlers, ballEffect turns
// ball and context into a rate and factor, catchOdds combines these with HP and status into a
// value and threshold, and rollShakes draws against that threshold. isCaught and shakeMessageIndex
// then read the number of shakes. A ball's kind is its position in this table, and the switches
// further down rely on that order. Values out of range throw instead of being corrected, and only
// rollShakes uses random numbers.
constexpr std::array<std::string_view, 18> kCaptureBallNames = {
    "ball",      "greatball",   "ultraball",   "masterball", "level_ball", "lure_ball",
    "moon_ball", "friend_ball", "love_ball",   "heavy_ball", "fast_ball",  "park_ball",
    "net_ball",  "nest_ball",   "repeat_ball", "timer_ball", "dusk_ball",  "quick_ball"};

constexpr std::int32_t kCaptureWaterType = 2;
constexpr std::int32_t kCaptureBugType = 11;

[[noreturn]] void refuseCaptureInput() { throw std::invalid_argument("Invalid Generation IV capture input"); }

bool captureInRange(std::int32_t value, std::int32_t low, std::int32_t high) { return value >= low && value <= high; }

// Every range is checked whatever the ball, so a level of 101 is refused even for a ball that
// ignores levels.
void checkCaptureInput(std::int32_t kind, std::int32_t speciesRate, const CaptureContext& context) {
  const bool valid = captureInRange(kind, 0, 17) && captureInRange(speciesRate, 1, 255) &&
                     captureInRange(context.playerSpecies, 1, 493) && captureInRange(context.wildSpecies, 1, 493) &&
                     captureInRange(context.playerLevel, 1, 100) && captureInRange(context.wildLevel, 1, 100) &&
                     captureInRange(context.wildWeight, 1, 65535) && captureInRange(context.wildBaseSpeed, 1, 255) &&
                     captureInRange(context.playerGender, 0, 2) && captureInRange(context.wildGender, 0, 2) &&
                     context.round >= 0;
  if (!valid) refuseCaptureInput();
}

bool moonBallSpecies(std::int32_t species) {
  return (species >= 29 && species <= 36) || species == 39 || species == 40 || species == 173 || species == 174 ||
         species == 300 || species == 301;
}

std::int32_t heavyBallBonus(std::int32_t weight) {
  // The tests run from heavy to light, so the first match is the right band. A weight of 2048 adds
  // 20, and 1024 to 2047 falls through to no change.
  if (weight > 4095) return 40;
  if (weight > 3071) return 30;
  if (weight > 2047) return 20;
  if (weight < 1024) return -20;
  return 0;
}

// Finds the largest whole number whose square does not exceed the value, with no floating point:
// 4087 gives 63, since 64 * 64 is 4096. The square is taken in 64 bits so that it cannot overflow.
std::int32_t wholeSquareRoot(std::int32_t value) {
  std::int32_t root = 0;
  while (static_cast<std::int64_t>(root + 1) * (root + 1) <= value) ++root;
  return root;
}

// Genders as the ball rules count them: 0 genderless, 1 male, 2 female.
std::int32_t captureGender(const Zevuduz& zevuduz) {
  switch (gen4::genderOf(zevuduz)) {
    case Gender::Male:
      return 1;
    case Gender::Female:
      return 2;
    case Gender::Genderless:
      break;
  }
  return 0;
}

}  // namespace

std::optional<std::int32_t> ballKind(std::string_view name) {
  const auto found = std::find(kCaptureBallNames.begin(), kCaptureBallNames.end(), name);
  if (found == kCaptureBallNames.end()) return std::nullopt;
  return static_cast<std::int32_t>(found - kCaptureBallNames.begin());
}

std::int32_t ballCatchRate(std::int32_t kind, std::int32_t speciesRate, const CaptureContext& context) {
  checkCaptureInput(kind, speciesRate, context);
  std::int32_t rate = speciesRate;
  switch (kind) {
    case 4:
      // For a player at level 40, a wild level of 20 to 39 doubles the rate, 10 to 19 multiplies
      // it by 4 and below 10 by 8. An equal or higher wild level changes nothing.
      if (context.playerLevel > context.wildLevel) {
        if (context.wildLevel >= context.playerLevel / 2) {
          rate *= 2;
        } else if (context.wildLevel < context.playerLevel / 4) {
          rate *= 8;
        } else {
          rate *= 4;
        }
      }
      break;
    case 5:
      if (context.fishing) rate *= 3;
      break;
    case 6:
      if (moonBallSpecies(context.wildSpecies)) rate *= 4;
      break;
    case 8:
      // Genderless battlers are ruled out explicitly, since 0 would otherwise differ from 1 or 2
      // and pass as an opposite gender.
      if (context.playerSpecies == context.wildSpecies && context.playerGender != 0 && context.wildGender != 0 &&
          context.playerGender != context.wildGender) {
        rate *= 8;
      }
      break;
    case 9:
      rate += heavyBallBonus(context.wildWeight);
      break;
    case 10:
      if (context.wildBaseSpeed >= 100) rate *= 4;
      break;
    default:
      break;
  }
  // The bonus of kind 9 can push a low rate below zero: 3 - 20 = -17 becomes 1. At the other end,
  // 45 * 8 = 360 becomes 255.
  return std::clamp(rate, 1, 255);
}

BallEffect ballEffect(std::int32_t kind, std::int32_t speciesRate, const CaptureContext& context) {
  BallEffect effect;
  // This call also validates the kind and context before the switch reads them. Kinds that change
  // the rate keep the plain factor, so no ball gets both effects.
  effect.rate = ballCatchRate(kind, speciesRate, context);
  switch (kind) {
    case 1:
      effect.factor = 15;
      break;
    case 2:
      effect.factor = 20;
      break;
    case 3:
      effect.sure = true;
      break;
    case 11:
      // This kind is valid only in a contest; elsewhere it is refused, not treated as a plain
      // ball.
      if (!context.contest) refuseCaptureInput();
      effect.factor = 15;
      break;
    case 12:
      if (context.waterOrBug) effect.factor = 30;
      break;
    case 13:
      // The factor falls as the wild level rises: 39 at level 1, 20 at level 20, and the plain 10
      // from level 30 on.
      effect.factor = std::max(10, 40 - context.wildLevel);
      break;
    case 14:
      if (context.caughtBefore) effect.factor = 30;
      break;
    case 15:
      // The factor grows from 10 in round 0 to 40 in round 30. The cap keeps it within the range
      // catchOdds accepts.
      effect.factor = std::min(context.round, 30) + 10;
      break;
    case 16:
      if (context.night || context.cave) effect.factor = 35;
      break;
    case 17:
      if (context.round == 0) effect.factor = 40;
      break;
    default:
      break;
  }
  return effect;
}

std::int32_t shakeThreshold(std::int32_t value) {
  if (!captureInRange(value, 1, 254)) refuseCaptureInput();
  // Both roots truncate, so the result moves in steps. For value 100, 16711680 / 100 = 167116, the
  // roots are 408 and 20, and the threshold is 52428. The value must not be 0, as it is a divisor;
  // 254 gives 65535, the highest result.
  return 1048560 / wholeSquareRoot(wholeSquareRoot(16711680 / value));
}

CaptureOdds catchOdds(const CaptureTarget& target, const BallEffect& effect) {
  // HP must be at least 1, so a fainted target is refused. baseRate is only range-checked here;
  // the calculation uses the ball's modified rate.
  const bool valid = captureInRange(target.maxHp, 1, 65535) && captureInRange(target.hp, 1, target.maxHp) &&
                     captureInRange(target.status, 0, 6) && captureInRange(target.baseRate, 1, 255) &&
                     captureInRange(effect.rate, 1, 255) && captureInRange(effect.factor, 1, 40);
  if (!valid) refuseCaptureInput();
  // Value 0 with the certain threshold is a special pair that rollShakes recognises as a sure
  // catch.
  if (effect.sure) return CaptureOdds{0, kCertainCapture};
  const std::int64_t x = static_cast<std::int64_t>(effect.rate) * effect.factor / 10;
  const std::int64_t maxHp3 = 3 * static_cast<std::int64_t>(target.maxHp);
  // Full HP leaves a third of x, and lower HP leaves more. Rate 45 with factor 15 gives x = 67; at
  // 50 of 100 HP that is 67 * 200 / 300 = 44.
  std::int64_t value = x * (maxHp3 - 2 * static_cast<std::int64_t>(target.hp)) / maxHp3;
  // Sleep and freeze double the value, other conditions multiply it by 1.5: 44 becomes 88 or 66.
  if (target.status == 5 || target.status == 6) {
    value *= 2;
  } else if (target.status >= 1) {
    value = 15 * value / 10;
  }
  const auto a = static_cast<std::int32_t>(value);
  if (a > 254) return CaptureOdds{a, kCertainCapture};
  // Truncation can bring a low rate to 0. It must return here because shakeThreshold refuses 0.
  if (a == 0) return CaptureOdds{0, 0};
  return CaptureOdds{a, shakeThreshold(a)};
}

std::int32_t rollShakes(const CaptureOdds& odds, Random& random) {
  // The odds must be one of three consistent states. For an open outcome the threshold is worked
  // out again from the value, so a mismatched pair is refused before any draw.
  const bool certain = odds.threshold == kCertainCapture && (odds.value == 0 || captureInRange(odds.value, 255, 2040));
  const bool hopeless = odds.value == 0 && odds.threshold == 0;
  const bool open = captureInRange(odds.value, 1, 254) && odds.threshold == shakeThreshold(odds.value);
  if (!certain && !hopeless && !open) refuseCaptureInput();
  if (certain) return 4;
  if (hopeless) return 0;
  // With a threshold of 52428 each draw passes about 80 percent of the time, so all four pass in
  // about 41 percent of throws.
  std::int32_t shakes = 0;
  while (shakes < 4 && random.nextInRange(0, 65535) < odds.threshold) ++shakes;
  return shakes;
}

bool isCaught(std::int32_t shakes) {
  if (!captureInRange(shakes, 0, 4)) refuseCaptureInput();
  return shakes == 4;
}

std::int32_t shakeMessageIndex(std::int32_t shakes) {
  if (!captureInRange(shakes, 0, 4)) refuseCaptureInput();
  return std::min(shakes, 3);
}

CaptureOdds captureOdds(const Database& database, const Zevuduz& wild, const Zevuduz& player, std::string_view ballName,
                        const CaptureConditions& conditions) {
  const std::optional<std::int32_t> kind = ballKind(ballName);
  const gen4::SpeciesData* row = gen4::findSpeciesData(wild.species);
  if (!kind || row == nullptr) throw std::invalid_argument("Invalid capture ball or species");
  const Species& species = database.species.at(wild.species);
  CaptureContext context;
  context.playerSpecies = player.species;
  context.wildSpecies = wild.species;
  context.playerLevel = player.level;
  context.wildLevel = wild.level;
  context.wildWeight = species.weight;
  context.wildBaseSpeed = row->baseStats[5];
  context.playerGender = captureGender(player);
  context.wildGender = captureGender(wild);
  context.fishing = conditions.fishing;
  context.contest = conditions.contest;
  // The second type counts only when hasSecondType is set, whatever value the field holds.
  const auto hasType = [&species](std::int32_t type) {
    return species.firstType == type || (species.hasSecondType && species.secondType == type);
  };
  context.waterOrBug = hasType(kCaptureWaterType) || hasType(kCaptureBugType);
  context.caughtBefore = conditions.caughtBefore;
  context.night = conditions.night;
  context.cave = conditions.cave;
  context.round = conditions.round;
  CaptureTarget target;
  target.maxHp = zevuduzStat(species, wild, 0);
  target.hp = wild.hp;
  target.baseRate = row->catchRate;
  target.status = statusConditionCode(wild);
  return catchOdds(target, ballEffect(*kind, row->catchRate, context));
}

}  // namespace yorl
