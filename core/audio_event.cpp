// The names of the audio event kinds, shared by the sound pack and by scripts that name the game's sounds.
#include "core/audio_event.h"

#include <array>
#include <stdexcept>

namespace yorl {
namespace {

// Maps each audio event number to its text key and back through one table, built on first use and
// shared by both directions. The position of a name in the table is its event number, so the names
// must stay in the order of AudioEvent.
const std::array<std::string, kAudioEventCount>& eventKeys() {
  static const std::array<std::string, kAudioEventCount> keys = [] {
    static constexpr std::array<const char*, kAudioEventCount> names{
        "FootstepNormal", "FootstepGrass",  "FootstepInterior", "DoorOpen",       "InvalidAction", "MenuMove",
        "MenuConfirm",    "MenuCancel",     "NPCInteract",      "WildEncounter",  "BattleStart",   "Attack",
        "Damage",         "CriticalHit",    "SuperEffective",   "AttackMiss",     "ZevuduzFaint",  "ZevuduzCaught",
        "LevelUp",        "Evolution",      "Healing",          "ItemPickup",     "EnterTown",     "GymVictory",
        "BadgeReceived",  "FootstepGravel", "FootstepWood",     "FootstepLeaves", "FootstepStone", "FireAttack",
        "WaterAttack",    "ElectricAttack", "GrassAttack",      "IceAttack",      "RockAttack",    "WindAttack",
        "PsychicAttack",  "PoisonAttack",   "GhostAttack",      "FightingAttack", "BugAttack",     "DragonAttack",
        "SteelAttack",    "DarkAttack",     "StatusAttack",     "EmptyRoom",      "PoisonStep"};
    std::array<std::string, kAudioEventCount> result;
    // Raising kAudioEventCount without adding a name would leave a null pointer here, which
    // std::string cannot append.
    for (std::size_t i = 0; i < names.size(); ++i) result[i] = std::string("event.") + names[i];
    return result;
  }();
  return keys;
}

}  // namespace

// The returned reference points into the static table, so it stays valid after the call.
const std::string& audioEventKey(std::uint32_t kind) {
  if (kind >= kAudioEventCount) throw std::out_of_range("array::at");
  return eventKeys()[kind];
}

std::optional<AudioEvent> audioEventOfKey(std::string_view key) {
  const auto& keys = eventKeys();
  for (std::uint32_t kind = 0; kind < kAudioEventCount; ++kind) {
    // The match is exact and includes the prefix: "event.Attack" gives Attack, number 11, while
    // "Attack" alone gives none.
    if (keys[kind] == key) return static_cast<AudioEvent>(kind);
  }
  return std::nullopt;
}

}  // namespace yorl
