// The kinds of sound cues the game's outputs carry, with their sound-pack keys and properties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace yorl {

enum class AudioEvent : std::uint32_t {
  FootstepNormal, FootstepGrass, FootstepInterior, DoorOpen, InvalidAction, MenuMove, MenuConfirm,
  MenuCancel, NPCInteract, WildEncounter, BattleStart, Attack, Damage, CriticalHit, SuperEffective,
  AttackMiss, ZevuduzFaint, ZevuduzCaught, LevelUp, Evolution, Healing, ItemPickup, EnterTown,
  GymVictory, BadgeReceived, FootstepGravel, FootstepWood, FootstepLeaves, FootstepStone, FireAttack,
  WaterAttack, ElectricAttack, GrassAttack, IceAttack, RockAttack, WindAttack, PsychicAttack,
  PoisonAttack, GhostAttack, FightingAttack, BugAttack, DragonAttack, SteelAttack, DarkAttack,
  StatusAttack, EmptyRoom, PoisonStep
};

constexpr std::uint32_t kAudioEventCount = 47;

// The kind every named sound is scheduled with.
constexpr std::uint32_t kNamedSoundKind = static_cast<std::uint32_t>(AudioEvent::Attack);

// "event." followed by the kind's name; a kind above 46 throws std::out_of_range "array::at".
const std::string& audioEventKey(std::uint32_t kind);

// Not serialized after earlier cues.
bool audioEventImmediate(std::uint32_t kind);
// Panned alternately left and right.
bool audioEventFootstep(std::uint32_t kind);
// The "music." jingle that replaces an unnamed cue of this kind, or empty.
std::string_view audioEventJingle(std::uint32_t kind);
// Length in frames of the synthesized effect, used when the pack has no sample.
std::int32_t audioEventSynthesizedLength(std::uint32_t kind);

}  // namespace yorl
