// Scheduling properties of the audio event kinds.
#include "io/audio/audio_event.h"

#include "core/sound_keys.h"

namespace yorl {

// Sorts the numeric event kinds into groups that tell the mixer when a cue starts, how it is
// panned, which jingle may stand in for it and how long its synthesized effect lasts. Each
// function casts the number to AudioEvent and lets a kind without a label fall to the default, so
// such a kind is a queued, unpanned cue without a jingle, 9922 frames long. Footsteps form one
// group that the other functions test first where it matters.
bool audioEventImmediate(std::uint32_t kind) {
  if (audioEventFootstep(kind)) return true;
  switch (static_cast<AudioEvent>(kind)) {
    case AudioEvent::InvalidAction:
    case AudioEvent::MenuMove:
    case AudioEvent::EmptyRoom:
      return true;
    default:
      return false;
  }
}

bool audioEventFootstep(std::uint32_t kind) {
  switch (static_cast<AudioEvent>(kind)) {
    case AudioEvent::FootstepNormal:
    case AudioEvent::FootstepGrass:
    case AudioEvent::FootstepInterior:
    case AudioEvent::FootstepGravel:
    case AudioEvent::FootstepWood:
    case AudioEvent::FootstepLeaves:
    case AudioEvent::FootstepStone:
      return true;
    default:
      return false;
  }
}

// An empty view means no jingle: the mixer then plays the cue as an ordinary voice.
std::string_view audioEventJingle(std::uint32_t kind) {
  switch (static_cast<AudioEvent>(kind)) {
    case AudioEvent::ZevuduzCaught:
      return sound_keys::kJingleCaught;
    case AudioEvent::Evolution:
      return sound_keys::kJingleEvolution;
    case AudioEvent::GymVictory:
      return sound_keys::kJingleVictory;
    case AudioEvent::BadgeReceived:
      return sound_keys::kJingleBadge;
    default:
      return {};
  }
}

std::int32_t audioEventSynthesizedLength(std::uint32_t kind) {
  // At the mixer's 22050 frames per second, 6615 frames last 0.3 s and 24255 last 1.1 s.
  if (audioEventFootstep(kind)) return 6615;
  switch (static_cast<AudioEvent>(kind)) {
    case AudioEvent::InvalidAction:
      return 1984;
    case AudioEvent::MenuMove:
      return 992;
    case AudioEvent::WildEncounter:
    case AudioEvent::BattleStart:
      return 14332;
    case AudioEvent::Damage:
    case AudioEvent::CriticalHit:
    case AudioEvent::SuperEffective:
    case AudioEvent::AttackMiss:
      return 4851;
    case AudioEvent::ZevuduzCaught:
    case AudioEvent::GymVictory:
    case AudioEvent::BadgeReceived:
      return 24255;
    case AudioEvent::LevelUp:
    case AudioEvent::Evolution:
    case AudioEvent::Healing:
      return 17640;
    case AudioEvent::EmptyRoom:
      return 1212;
    default:
      return 9922;
  }
}

}  // namespace yorl
