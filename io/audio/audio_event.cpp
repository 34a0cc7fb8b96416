// Sound-pack keys and scheduling properties of the audio event kinds.
#include "io/audio/audio_event.h"

#include <array>
#include <stdexcept>

namespace yorl {
namespace {

const std::array<std::string, kAudioEventCount>& eventKeys() {
  static const std::array<std::string, kAudioEventCount> keys = [] {
    static constexpr std::array<const char*, kAudioEventCount> names{
        "FootstepNormal", "FootstepGrass", "FootstepInterior", "DoorOpen", "InvalidAction", "MenuMove",
        "MenuConfirm", "MenuCancel", "NPCInteract", "WildEncounter", "BattleStart", "Attack", "Damage",
        "CriticalHit", "SuperEffective", "AttackMiss", "ZevuduzFaint", "ZevuduzCaught", "LevelUp",
        "Evolution", "Healing", "ItemPickup", "EnterTown", "GymVictory", "BadgeReceived", "FootstepGravel",
        "FootstepWood", "FootstepLeaves", "FootstepStone", "FireAttack", "WaterAttack", "ElectricAttack",
        "GrassAttack", "IceAttack", "RockAttack", "WindAttack", "PsychicAttack", "PoisonAttack",
        "GhostAttack", "FightingAttack", "BugAttack", "DragonAttack", "SteelAttack", "DarkAttack",
        "StatusAttack", "EmptyRoom", "PoisonStep"};
    std::array<std::string, kAudioEventCount> result;
    for (std::size_t i = 0; i < names.size(); ++i) result[i] = std::string("event.") + names[i];
    return result;
  }();
  return keys;
}

}  // namespace

const std::string& audioEventKey(std::uint32_t kind) {
  if (kind >= kAudioEventCount) throw std::out_of_range("array::at");
  return eventKeys()[kind];
}

bool audioEventImmediate(std::uint32_t kind) {
  switch (kind) {
    case 0: case 1: case 2: case 4: case 5: case 25: case 26: case 27: case 28: case 45:
      return true;
    default:
      return false;
  }
}

bool audioEventFootstep(std::uint32_t kind) {
  return kind <= 2 || (kind >= 25 && kind <= 28);
}

std::string_view audioEventJingle(std::uint32_t kind) {
  switch (kind) {
    case 17: return "music.caught";
    case 19: return "music.evolution";
    case 23: return "music.victory";
    case 24: return "music.badge";
    default: return {};
  }
}

std::int32_t audioEventSynthesizedLength(std::uint32_t kind) {
  if (audioEventFootstep(kind)) return 6615;
  switch (kind) {
    case 4: return 1984;
    case 5: return 992;
    case 9: case 10: return 14332;
    case 12: case 13: case 14: case 15: return 4851;
    case 17: case 23: case 24: return 24255;
    case 18: case 19: case 20: return 17640;
    case 45: return 1212;
    default: return 9922;
  }
}

}  // namespace yorl
