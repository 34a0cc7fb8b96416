// Conversions of battle hours, terrains and encounter origins.
#include "content/battle_time.h"

#include <array>
#include <stdexcept>

namespace yorl {
namespace gen4 {
namespace {

// Turns raw numbers and names into battle enums and back; numbers out of range throw, while an
// unknown name gives an empty result. A terrain's position in this table is its enum value, so
// reordering one without the other breaks the casts below. The table's size also bounds the
// terrain numbers.
constexpr std::array<std::string_view, 13> kTerrainNames = {"plain",       "sand",   "grass",  "puddle", "mountain",
                                                            "cave",        "snow",   "water",  "ice",    "building",
                                                            "great_marsh", "bridge", "special"};

}  // namespace

std::optional<BattleTerrain> battleTerrainFromName(std::string_view name) {
  for (std::size_t i = 0; i < kTerrainNames.size(); ++i) {
    if (kTerrainNames[i] == name) {
      return static_cast<BattleTerrain>(i);
    }
  }
  return std::nullopt;
}

std::string_view battleTerrainName(std::uint32_t terrain) {
  if (terrain >= kTerrainNames.size()) {
    throw std::invalid_argument("Invalid battle terrain");
  }
  return kTerrainNames[terrain];
}

BattleTerrain encounterBattleTerrain(std::uint32_t roomTerrain, EncounterOrigin origin) {
  // Checked before the origin, so a bad room terrain throws even for Surfing and Fishing, which
  // ignore its value.
  if (roomTerrain >= kTerrainNames.size()) {
    throw std::invalid_argument("Invalid battle terrain");
  }
  switch (origin) {
    case EncounterOrigin::OnFoot:
      return static_cast<BattleTerrain>(roomTerrain);
    case EncounterOrigin::Surfing:
    case EncounterOrigin::Fishing:
      return BattleTerrain::Water;
  }
  throw std::invalid_argument("Invalid encounter origin");
}

}  // namespace gen4

gen4::TimeOfDay battleTimeOfDay(std::uint32_t hour) {
  if (hour > 23) {
    throw std::invalid_argument("Invalid battle hour");
  }
  // The bounds ascend and each relies on the earlier returns: hour 17 passes 16 and stops at 19,
  // giving Evening.
  if (hour <= 3) {
    return gen4::TimeOfDay::LateNight;
  }
  if (hour <= 9) {
    return gen4::TimeOfDay::Morning;
  }
  if (hour <= 16) {
    return gen4::TimeOfDay::Day;
  }
  if (hour <= 19) {
    return gen4::TimeOfDay::Evening;
  }
  return gen4::TimeOfDay::Night;
}

bool isBattleNight(std::uint32_t timeOfDay) {
  // Takes a TimeOfDay value, not an hour: 3 and 4 count as night, 5 throws.
  if (timeOfDay > 4) {
    throw std::invalid_argument("Invalid battle time");
  }
  return timeOfDay == static_cast<std::uint32_t>(gen4::TimeOfDay::Night) ||
         timeOfDay == static_cast<std::uint32_t>(gen4::TimeOfDay::LateNight);
}

}  // namespace yorl
