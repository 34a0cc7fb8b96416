// The check of a saved water trip: its keys, its companion and, in full mode, where the player stands.
#include <stdexcept>
#include <string_view>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/links/travel_tools.h"
#include "game/world/water_trip.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

constexpr std::string_view kWaterTripPrefix = "watertrip:";
constexpr std::string_view kWaterTripV1 = "watertrip:v1:";

// An unknown room counts as not water, so callers that need the room to exist must test that
// themselves.
bool isWaterRoom(const Database& database, const std::string& room) {
  const auto map = database.maps.find(room);
  return map != database.maps.end() && map->second.terrain == "water";
}

}  // namespace

// Gathers what the trip's flags say in one pass over their sorted range, then judges the
// combination. Outside full mode, the tests that depend on the rooms and their waters are skipped.
void validateWaterTrip(const State& state, const Database& database, WaterTripCheckMode mode) {
  const bool full = mode == WaterTripCheckMode::full;
  bool anyKey = false;
  bool surfTrip = false;
  std::string shore;
  bool shoreSeen = false;
  for (auto flag = state.flags.lower_bound(std::string(kWaterTripPrefix));
       flag != state.flags.end() && flag->starts_with(kWaterTripPrefix); ++flag) {
    anyKey = true;
    // The loop runs over the wider prefix so that another version is noticed: "watertrip:v2:surf"
    // enters the loop and is refused here.
    if (!flag->starts_with(kWaterTripV1))
      throw FixedMessageError<std::runtime_error>(
          "Unbekannter Wasserreise-Stand.",
          localizedText("persistence.water_trip.unknown", "Unknown water trip state.", {}));
    const std::string rest = flag->substr(kWaterTripV1.size());
    if (rest.starts_with("shore:")) {
      const std::string room = rest.substr(6);
      // A usable starting point is a known map that is not water itself and has an entry among the
      // water areas.
      const bool unusable =
          full && (!database.maps.contains(room) || isWaterRoom(database, room) || !database.waterAreas.contains(room));
      // Flags are distinct, so a second shore entry names a different room and the start would be
      // ambiguous.
      if (shoreSeen || room.empty() || unusable)
        throw FixedMessageError<std::runtime_error>(
            "Ungültiger Wasserreise-Ausgangspunkt.",
            localizedText("persistence.water_trip.shore", "Invalid water trip starting point.", {}));
      shoreSeen = true;
      shore = room;
    } else if (rest.starts_with("companion:")) {
      // The companion entries are examined after the loop by readWaterCompanion, whose result is
      // dropped there.
      continue;
    } else if (rest == "surf" || rest == "whirlpool" || rest == "waterfall") {
      if (!fieldToolAvailable(database, state, rest)) {
        throw FixedMessageError<std::runtime_error>(
            "Wasserreise ohne erworbene Reisehilfe.",
            localizedText("persistence.water_trip.tool", "Water trip without an acquired travel aid.", {}));
      }
      // Whirlpool and waterfall need their tool too, but only surf makes a crossing.
      surfTrip = surfTrip || rest == "surf";
    } else {
      throw FixedMessageError<std::runtime_error>(
          "Ungültiger Wasserreise-Eintrag.",
          localizedText("persistence.water_trip.entry", "Invalid water trip entry.", {}));
    }
  }
  (void)readWaterCompanion(state, database);
  // No keys at all is fine, but a single one demands both surf and a shore.
  // "watertrip:v1:whirlpool" alone is therefore refused, and so is a lone companion entry.
  if (anyKey && (!surfTrip || !shoreSeen))
    throw FixedMessageError<std::runtime_error>(
        "Unvollständiger Wasserreise-Stand.",
        localizedText("persistence.water_trip.incomplete", "Incomplete water trip state.", {}));
  if (!full) return;
  // The shore is known to be set here, since surf without one was refused above.
  if (surfTrip && waterAreaOf(database, shore) != waterAreaOf(database, state.map)) {
    throw FixedMessageError<std::runtime_error>(
        "Wasserreise gehört zu einem anderen Gewässer.",
        localizedText("persistence.water_trip.other_water", "The water trip belongs to a different body of water.",
                      {}));
  }
  // isWaterRoom answers false for an unknown map, so without this test such a position could pass
  // as dry land.
  if (!database.maps.contains(state.map)) throw std::out_of_range("map::at:  key not found");
  const bool onWater = isWaterRoom(database, state.map) || database.legacyWaterShores.contains(state.map);
  // Works in one direction only: a position on water needs a surf trip, but this test does not
  // refuse a trip whose player stands on land.
  if (onWater && !surfTrip)
    throw FixedMessageError<std::runtime_error>(
        "Wasserposition ohne gültige Überfahrt.",
        localizedText("persistence.water_trip.no_crossing", "Position on water without a valid crossing.", {}));
}

}  // namespace yorl
