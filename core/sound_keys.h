// The sound-pack keys of the game's named sounds: the fixed names its features ask for and the prefixes of the
// keys it builds (cries, jingles, a line's and the ball's sounds), kept once for the callers, the mixer and the pack
// maker.
#pragma once

#include <span>
#include <string_view>

namespace yorl::sound_keys {

// Prefixes of the keys the game builds or the mixer treats apart.
inline constexpr std::string_view kCryPrefix = "cry.";
inline constexpr std::string_view kShinyPrefix = "shiny.";
inline constexpr std::string_view kJinglePrefix = "music.";
inline constexpr std::string_view kTrainPrefix = "train.";
inline constexpr std::string_view kShipPrefix = "ship.";
inline constexpr std::string_view kBallPrefix = "ball.";
// A move's own sound ("move." and its identifier) replaces the cue of its type when the pack has one.
inline constexpr std::string_view kMovePrefix = "move.";

inline constexpr std::string_view kBallThrow = "ball.throw";
inline constexpr std::string_view kBallShake = "ball.shake";
inline constexpr std::string_view kBallBreakFree = "ball.breakfree";
inline constexpr std::string_view kBattleFlee = "battle.flee";
inline constexpr std::string_view kTrainDepart = "train.depart";
inline constexpr std::string_view kTrainRide = "train.ride";
inline constexpr std::string_view kShipDepart = "ship.depart";
inline constexpr std::string_view kShipRide = "ship.ride";
inline constexpr std::string_view kJingleVictory = "music.victory";
inline constexpr std::string_view kJingleBadge = "music.badge";
inline constexpr std::string_view kJingleCaught = "music.caught";
inline constexpr std::string_view kJingleEvolution = "music.evolution";
inline constexpr std::string_view kJingleEvolutionSuccess = "music.evolution_success";
inline constexpr std::string_view kVendingDispense = "vending.dispense";
inline constexpr std::string_view kFieldPresence = "field.presence";
inline constexpr std::string_view kFieldSurfStep = "field.surfstep";
inline constexpr std::string_view kFieldStairs = "field.stairs";
inline constexpr std::string_view kFieldWhirlpool = "field.whirlpool";
inline constexpr std::string_view kFieldWaterfall = "field.waterfall";
inline constexpr std::string_view kPhoneRing = "phone.ring";

// A line's departure or ride, by train or by ship: one plays at a time, a newer one replacing the older at once.
constexpr bool isTransitSound(std::string_view name) {
  return name.starts_with(kTrainPrefix) || name.starts_with(kShipPrefix);
}

// A named sound the game asks for by a fixed key, and the longest it may last: no longer than the moment it marks.
struct NamedSound {
  std::string_view key;
  double maxSeconds = 0;
};

// Every fixed key above that the game plays as a named sound or a jingle, in a stable order.
std::span<const NamedSound> fixedNamedSounds();

// The longest a cry may last and the shortest it may be, in seconds.
inline constexpr double kCryMinSeconds = 0.35;
inline constexpr double kCryMaxSeconds = 1.5;
// The longest a sound of the content's own tables (a pastime's sound, a script package's) may last.
inline constexpr double kContentSoundMaxSeconds = 2.0;

}  // namespace yorl::sound_keys
