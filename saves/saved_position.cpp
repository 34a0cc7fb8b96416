// The repair of a read save's position, rest stops and return points before the game continues from it.
#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "content/database.h"
#include "game/world/waypoints.h"
#include "saves/state_checks.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// Repairs a read State in place, with restoreSavedPosition as the entry that runs the steps in
// order. Rest stops, trips and arrivals are keys in the sorted state.flags, told apart by prefix,
// so each search starts at lower_bound and stops at the first key without the prefix. Rest keys
// are moved and cleaned first, because the fallback room is chosen from them. That room then
// serves the waypoints and, if the saved position cannot stand, the player. Malformed data throws,
// while references to changed content are repaired or dropped.
constexpr std::string_view kRestPrefix = "rest:";
constexpr std::string_view kApproachKeyPrefix = "approach:";
constexpr std::string_view kTripKeyPrefix = "watertrip:";

// Older saves used "sealed:" names for the keys that region travel keeps.
void renameSealedKeys(State& state, std::string_view oldPrefix, std::string_view newPrefix) {
  for (auto flag = state.flags.lower_bound(std::string(oldPrefix));
       flag != state.flags.end() && flag->starts_with(oldPrefix);) {
    // The new key is built from the old one before that is erased. With the prefixes used here,
    // "sealed:rest:cave" becomes "travel:rest:cave", which the loop does not match again.
    state.flags.insert(std::string(newPrefix) + flag->substr(oldPrefix.size()));
    flag = state.flags.erase(flag);
  }
}

// A room the player can be put back into after a defeat or an unusable position.
bool usableRestRoom(const Database& database, const std::string& room) {
  const auto map = database.maps.find(room);
  // The smallest room accepted is 4 by 3, because restoreSavedPosition puts the player at x 3, y
  // 2.
  return map != database.maps.end() && roomHasHealer(database, room) && map->second.terrain != "water" &&
         !database.legacyWaterShores.contains(room) && map->second.width > 3 && map->second.height > 2;
}

std::string restFallbackRoom(const Database& database, const State& state) {
  for (auto flag = state.flags.lower_bound(std::string(kRestPrefix));
       flag != state.flags.end() && flag->starts_with(kRestPrefix); ++flag) {
    const std::string room = flag->substr(kRestPrefix.size());
    // Keys come in sorted order, so this is the first usable room by name, not the one visited
    // last.
    if (usableRestRoom(database, room)) return room;
  }
  // With no usable rest stop, the map of a fresh State is taken, without the test above.
  return State{}.map;
}

// Besides answering, this may change the state: without a running water trip, an old water
// position is migrated first. The map is therefore looked up again afterwards. Water terrain is
// accepted only during a trip.
bool positionStands(const Database& database, State& state) {
  const auto tripKey = state.flags.lower_bound(std::string(kTripKeyPrefix));
  const bool tripRunning = tripKey != state.flags.end() && tripKey->starts_with(kTripKeyPrefix);
  if (!database.maps.contains(state.map)) return false;
  if (!tripRunning) state.migrateLegacyWaterPosition(database);
  const auto map = database.maps.find(state.map);
  if (map == database.maps.end()) return false;
  return state.x < map->second.width && state.y < map->second.height && (tripRunning || map->second.terrain != "water");
}

}  // namespace

bool roomHasHealer(const Database& database, const std::string& room) {
  const auto map = database.maps.find(room);
  if (map == database.maps.end()) return false;
  const auto& actors = map->second.actors;
  if (std::any_of(actors.begin(), actors.end(), [](const Actor& actor) { return actor.role == "healer"; })) {
    return true;
  }
  // Healers may also be declared by packages; without a registry, the map's own actors decide
  // alone.
  if (!database.packageRegistry) return false;
  const auto declared = database.packageRegistry->worldActors();
  return std::any_of(declared.begin(), declared.end(), [&](const scriptPackages::WorldActorDeclaration& actor) {
    return actor.room == room && actor.kind == "healer";
  });
}

void migrateRestPoints(const Database& database, State& state) {
  for (const auto& [source, target] : database.healerRelocations) {
    // Erasing returns 0 when the player never rested at the source, so such a player gains neither
    // the rest stop nor the visited mark of the target.
    if (state.flags.erase(std::string(kRestPrefix) + source) == 0) continue;
    state.flags.insert(std::string(kRestPrefix) + target);
    state.flags.insert("visited:" + target);
  }
}

void validateArrivalEvidence(const Database& database, State& state) {
  const auto first = state.flags.lower_bound(std::string(kApproachKeyPrefix));
  if (first == state.flags.end() || !first->starts_with(kApproachKeyPrefix)) return;
  const auto next = std::next(first);
  const std::string path = first->substr(kApproachKeyPrefix.size());
  const std::size_t arrow = path.find('>');
  // At most one approach key may exist, with exactly one arrow. "approach:cave>town" gives from
  // "cave" and to "town"; "approach:a>b>c" or a second approach key is refused.
  if ((next != state.flags.end() && next->starts_with(kApproachKeyPrefix)) || arrow == std::string::npos ||
      path.find('>', arrow + 1) != std::string::npos) {
    throw std::runtime_error("Invalid historical arrival evidence");
  }
  const std::string from = path.substr(0, arrow);
  const std::string to = path.substr(arrow + 1);
  if (from.empty() || to.empty() || from == to) throw std::runtime_error("Invalid saved arrival evidence");
  // Content changes may leave the key pointing at rooms that are gone or no longer adjoin: it is dropped.
  if (!database.maps.contains(to) || !approachRoomsLinked(database, from, to)) state.flags.erase(first);
}

void restoreSavedPosition(const Database& database, State& state) {
  if (state.map.empty() || state.x < 0 || state.y < 0) throw std::runtime_error("Invalid saved position");
  renameSealedKeys(state, "sealed:return:", "travel:return:");
  renameSealedKeys(state, "sealed:rest:", "travel:rest:");
  // Must precede the loop below, which would otherwise erase the rest key of a room whose healer
  // has moved away, losing the stop instead of transferring it.
  migrateRestPoints(database, state);
  for (auto flag = state.flags.lower_bound(std::string(kRestPrefix));
       flag != state.flags.end() && flag->starts_with(kRestPrefix);) {
    flag = roomHasHealer(database, flag->substr(kRestPrefix.size())) ? std::next(flag) : state.flags.erase(flag);
  }
  const std::string fallback = restFallbackRoom(database, state);
  relocateWaypoints(state, database, fallback);
  if (!positionStands(database, state)) {
    // The trip is checked before it is erased, so that the check still sees what the save held.
    validateWaterTrip(state, database, WaterTripCheckMode::structural);
    state.eraseWaterTrip();
    state.map = fallback;
    state.x = 3;
    state.y = 2;
  }
  validateArrivalEvidence(database, state);
}

}  // namespace yorl
