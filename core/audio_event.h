// The sound cues the game's outputs carry and the audio thread plays: one named number per kind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace yorl {

// The kind of an audio command: a cue of the game's outputs; a named sound of the sound pack is
// scheduled with `kNamedSoundKind`.
enum class AudioEvent : std::uint32_t {
  FootstepNormal,
  FootstepGrass,
  FootstepInterior,
  DoorOpen,
  InvalidAction,
  MenuMove,
  MenuConfirm,
  MenuCancel,
  NPCInteract,
  WildEncounter,
  BattleStart,
  Attack,
  Damage,
  CriticalHit,
  SuperEffective,
  AttackMiss,
  ZevuduzFaint,
  ZevuduzCaught,
  LevelUp,
  Evolution,
  Healing,
  ItemPickup,
  EnterTown,
  GymVictory,
  BadgeReceived,
  FootstepGravel,
  FootstepWood,
  FootstepLeaves,
  FootstepStone,
  FireAttack,
  WaterAttack,
  ElectricAttack,
  GrassAttack,
  IceAttack,
  RockAttack,
  WindAttack,
  PsychicAttack,
  PoisonAttack,
  GhostAttack,
  FightingAttack,
  BugAttack,
  DragonAttack,
  SteelAttack,
  DarkAttack,
  StatusAttack,
  EmptyRoom,
  PoisonStep
};

constexpr std::uint32_t kAudioEventCount = 47;

// The kind every named sound is scheduled with.
constexpr AudioEvent kNamedSound = AudioEvent::Attack;
constexpr std::uint32_t kNamedSoundKind = static_cast<std::uint32_t>(kNamedSound);

// "event." followed by the kind's name (the sound pack's key and the name scripts use); a kind above 46 throws
// std::out_of_range "array::at".
const std::string& audioEventKey(std::uint32_t kind);
// The kind whose key is the text, or none.
std::optional<AudioEvent> audioEventOfKey(std::string_view key);

}  // namespace yorl
