// The rules of a thrown ball: ball kinds, the ball-modified catch rate and factor, the catch value, the shake
// threshold and the shake draws.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yorl {

class Database;
class Random;
class Zevuduz;

// What the battle knows about the moment of a throw.
struct CaptureConditions {
  bool fishing = false;
  bool contest = false;
  bool night = false;
  bool cave = false;
  bool caughtBefore = false;
  // 0 in the first round.
  std::int32_t round = 0;
};

// The checked input of the ball rules. Genders: 0 genderless, 1 male, 2 female.
struct CaptureContext {
  std::int32_t playerSpecies = 1;
  std::int32_t wildSpecies = 1;
  std::int32_t playerLevel = 1;
  std::int32_t wildLevel = 1;
  // Tenths of a kilogram.
  std::int32_t wildWeight = 1;
  std::int32_t wildBaseSpeed = 1;
  std::int32_t playerGender = 0;
  std::int32_t wildGender = 0;
  bool fishing = false;
  bool contest = false;
  bool waterOrBug = false;
  bool caughtBefore = false;
  bool night = false;
  bool cave = false;
  std::int32_t round = 0;
};

struct BallEffect {
  // The ball-modified catch rate, 1..255.
  std::int32_t rate = 1;
  // Tenths: 10 is the plain factor, 1..40.
  std::int32_t factor = 10;
  // The ball always catches.
  bool sure = false;
};

struct CaptureTarget {
  std::int32_t maxHp = 1;
  std::int32_t hp = 1;
  std::int32_t baseRate = 1;
  // 0 none, 1 poison, 2 bad poison, 3 burn, 4 paralysis, 5 sleep, 6 freeze.
  std::int32_t status = 0;
};

struct CaptureOdds {
  // The catch value, 0..2040.
  std::int32_t value = 0;
  // 0..65536; 65536 is a certain capture.
  std::int32_t threshold = 0;

  bool operator==(const CaptureOdds&) const = default;
};

inline constexpr std::int32_t kCertainCapture = 65536;

// 0 "ball" … 17 "quick_ball" by the exact item name; nothing for any other name.
std::optional<std::int32_t> ballKind(std::string_view name);
// std::invalid_argument "Invalid Generation IV capture input" for a kind, rate or context out of range.
std::int32_t ballCatchRate(std::int32_t kind, std::int32_t speciesRate, const CaptureContext& context);
BallEffect ballEffect(std::int32_t kind, std::int32_t speciesRate, const CaptureContext& context);
CaptureOdds catchOdds(const CaptureTarget& target, const BallEffect& effect);
// The shake threshold of a catch value 1..254.
std::int32_t shakeThreshold(std::int32_t value);
// 0..4 shakes; 4 is a capture. Draws 0..65535 only when the outcome is open, stopping at the first draw at or
// above the threshold.
std::int32_t rollShakes(const CaptureOdds& odds, Random& random);
bool isCaught(std::int32_t shakes);
// min(shakes, 3): which of the four break-free texts is spoken.
std::int32_t shakeMessageIndex(std::int32_t shakes);
// The odds of the ball against the wild Zevuduz; std::invalid_argument "Invalid capture ball or species" for an
// unknown ball or a species without a built-in row.
CaptureOdds captureOdds(const Database& database, const Zevuduz& wild, const Zevuduz& player, std::string_view ballName,
                        const CaptureConditions& conditions);

}  // namespace yorl
