// The check of a saved water trip: its keys, its companion and, in full mode, where the player stands.
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "content/database.h"
#include "core/utf8.h"
#include "game/world/field_tools.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

constexpr std::string_view kWaterTripPrefix = "watertrip:";
constexpr std::string_view kWaterTripV1 = "watertrip:v1:";
constexpr std::string_view kWaterCompanionPrefix = "watertrip:v1:companion:";

std::string waterAreaOf(const Database& database, const std::string& room) {
  const auto area = database.waterAreas.find(room);
  return area == database.waterAreas.end() ? std::string() : area->second;
}

bool isWaterRoom(const Database& database, const std::string& room) {
  const auto map = database.maps.find(room);
  return map != database.maps.end() && map->second.terrain == "water";
}

[[noreturn]] void refuseWaterCompanion() { throw std::runtime_error("Invalid water companion"); }

// The species prints back exactly and is in the content; the nickname is short, well-formed and visible.
void checkWaterCompanionKey(const Database& database, std::string_view rest) {
  const std::size_t colon = rest.find(':');
  if (rest.empty() || colon == std::string_view::npos) refuseWaterCompanion();
  const std::string_view number = rest.substr(0, colon);
  std::int32_t species = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), species);
  if (error != std::errc{} || end != number.data() + number.size() || std::to_string(species) != number ||
      !database.species.contains(species)) {
    refuseWaterCompanion();
  }
  const std::string_view nickname = rest.substr(colon + 1);
  const bool visible = forEachCodePoint(nickname, [](char32_t c) { return c > 0x1F && (c < 0x7F || c > 0x9F); });
  if (nickname.size() > 192 || !visible) refuseWaterCompanion();
}

void checkWaterCompanions(const State& state, const Database& database) {
  bool seen = false;
  for (auto flag = state.flags.lower_bound(std::string(kWaterCompanionPrefix));
       flag != state.flags.end() && flag->starts_with(kWaterCompanionPrefix); ++flag) {
    if (seen) refuseWaterCompanion();
    seen = true;
    checkWaterCompanionKey(database, std::string_view(*flag).substr(kWaterCompanionPrefix.size()));
  }
}

}  // namespace

void validateWaterTrip(const State& state, const Database& database, WaterTripCheckMode mode) {
  const bool full = mode == WaterTripCheckMode::full;
  bool anyKey = false;
  bool surfTrip = false;
  std::string shore;
  bool shoreSeen = false;
  for (auto flag = state.flags.lower_bound(std::string(kWaterTripPrefix));
       flag != state.flags.end() && flag->starts_with(kWaterTripPrefix); ++flag) {
    anyKey = true;
    if (!flag->starts_with(kWaterTripV1)) throw std::runtime_error("Unbekannter Wasserreise-Stand.");
    const std::string rest = flag->substr(kWaterTripV1.size());
    if (rest.starts_with("shore:")) {
      const std::string room = rest.substr(6);
      const bool unusable =
          full && (!database.maps.contains(room) || isWaterRoom(database, room) || !database.waterAreas.contains(room));
      if (shoreSeen || room.empty() || unusable) throw std::runtime_error("Ungültiger Wasserreise-Ausgangspunkt.");
      shoreSeen = true;
      shore = room;
    } else if (rest.starts_with("companion:")) {
      continue;
    } else if (rest == "surf" || rest == "whirlpool" || rest == "waterfall") {
      if (!fieldToolAvailable(database, state, rest)) {
        throw std::runtime_error("Wasserreise ohne erworbene Reisehilfe.");
      }
      surfTrip = surfTrip || rest == "surf";
    } else {
      throw std::runtime_error("Ungültiger Wasserreise-Eintrag.");
    }
  }
  checkWaterCompanions(state, database);
  if (anyKey && (!surfTrip || !shoreSeen)) throw std::runtime_error("Unvollständiger Wasserreise-Stand.");
  if (!full) return;
  if (surfTrip && waterAreaOf(database, shore) != waterAreaOf(database, state.map)) {
    throw std::runtime_error("Wasserreise gehört zu einem anderen Gewässer.");
  }
  if (!database.maps.contains(state.map)) throw std::out_of_range("map::at:  key not found");
  const bool onWater = isWaterRoom(database, state.map) || database.legacyWaterShores.contains(state.map);
  if (onWater && !surfTrip) throw std::runtime_error("Wasserposition ohne gültige Überfahrt.");
}

}  // namespace yorl
