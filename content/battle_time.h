// The time-of-day classes and battle terrains of fourth-generation battles, and how a battle came about.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace yorl {
namespace gen4 {

enum class TimeOfDay : std::int32_t { Morning = 0, Day = 1, Evening = 2, Night = 3, LateNight = 4 };

enum class BattleTerrain : std::int32_t {
  Plain = 0,
  Sand = 1,
  Grass = 2,
  Puddle = 3,
  Mountain = 4,
  Cave = 5,
  Snow = 6,
  Water = 7,
  Ice = 8,
  Building = 9,
  GreatMarsh = 10,
  Bridge = 11,
  Special = 12,
};

// 0 on foot (wild grass, trainers, events), 1 met while surfing, 2 hooked while fishing.
enum class EncounterOrigin : std::int32_t { OnFoot = 0, Surfing = 1, Fishing = 2 };

// The terrain spelled exactly as in the battle terrain table, else nothing.
std::optional<BattleTerrain> battleTerrainFromName(std::string_view name);
std::string_view battleTerrainName(std::uint32_t terrain);
// Water for surfing and fishing, the room's terrain on foot.
BattleTerrain encounterBattleTerrain(std::uint32_t roomTerrain, EncounterOrigin origin);

}  // namespace gen4

// Hours 4-9 morning, 10-16 day, 17-19 evening, 20-23 night, 0-3 late night.
gen4::TimeOfDay battleTimeOfDay(std::uint32_t hour);
// True for night and late night.
bool isBattleNight(std::uint32_t timeOfDay);

}  // namespace yorl
