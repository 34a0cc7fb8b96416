// The table of the game's fixed named sounds and the length of the moment each marks.
#include "core/sound_keys.h"

#include <array>

namespace yorl::sound_keys {

namespace {

// Each bound is the moment the sound marks: a shake is one beat of the ball, the mixer leaves half a second after
// it; a jingle lasts while its line is read; a step is at most a footstep's length plus its ring.
constexpr std::array<NamedSound, 20> kFixed{{
    {kBallThrow, 0.8},
    {kBallShake, 0.6},
    {kBallBreakFree, 0.6},
    {kBattleFlee, 1.2},
    {kTrainDepart, 2.5},
    {kTrainRide, 3.5},
    {kShipDepart, 2.5},
    {kShipRide, 3.5},
    {kJingleVictory, 3.0},
    {kJingleBadge, 3.0},
    {kJingleCaught, 2.5},
    {kJingleEvolution, 3.5},
    {kJingleEvolutionSuccess, 3.0},
    {kVendingDispense, 1.2},
    {kFieldPresence, 0.8},
    {kFieldSurfStep, 0.5},
    {kFieldStairs, 0.7},
    {kFieldWhirlpool, 2.0},
    {kFieldWaterfall, 2.0},
    {kPhoneRing, 2.0},
}};

}  // namespace

std::span<const NamedSound> fixedNamedSounds() { return kFixed; }

}  // namespace yorl::sound_keys
