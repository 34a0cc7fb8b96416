// The spoken location: route name, room, description, area weather, presence, paths and stairs.
#include <array>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// A translation key together with the English text that goes with it.
struct Word {
  const char* key;
  const char* english;
};

// The order is that of a room's exits: slot 0 is up, 1 down, 2 left and 3 right. describeLocation
// uses the slot as index, so both orders must change together.
constexpr std::array<Word, 4> kExitWords{
    {{"location.up", "Up"}, {"location.down", "Down"}, {"location.left", "Left"}, {"location.right", "Right"}}};

// The form asked for when it is not empty, else the other one: a brief request of a room without a short text
// still hears its full description.
std::string pickForm(const LocalizedText& brief, const LocalizedText& full, bool preferBrief,
                     const Localization& localization) {
  // Emptiness is judged after rendering, so the choice follows the text in the current language.
  // If both forms are empty, the result is empty too.
  std::string asked = (preferBrief ? brief : full).render(localization);
  if (!asked.empty()) return asked;
  return (preferBrief ? full : brief).render(localization);
}

}  // namespace

// Builds one text from parts that bring their own spacing: the route ends with ". ", the travel
// sentence with a blank, and the weather starts with one. An empty part therefore leaves no gap or
// stray full stop.
std::string WorldFeature::describeLocation() {
  const State& state = tools_.state;
  const Map& room = tools_.database.maps.at(state.map);
  std::string route = routeName(room.id);
  std::string location = roomName(room.id);
  // A room that bears its route's name is named once, by the route's label in the room's place.
  if (routeSaysRoomName(room.id)) {
    // The label moves into the room's place and the route is emptied, so that the check below adds
    // no second mention.
    location = route;
    route.clear();
  }
  if (!route.empty()) route += ". ";
  const std::string travel =
      room.terrain == "water" ? text("location.surfing", "You are on the water with Surf. ") : std::string();
  std::string result = text("location.surroundings", "{route}{location}. {travel}{description}{presence} Paths: ",
                            {{"route", route},
                             {"location", location},
                             {"travel", travel},
                             {"description", roomDescription(room.id, false) + locationWeatherText()},
                             {"presence", presenceText()}});
  for (std::size_t slot = 0; slot < room.exits.size(); ++slot) {
    const std::string& target = room.exits[slot];
    // An empty slot means that there is no exit that way; it is skipped, but the other slots keep
    // their numbers and so their direction words.
    if (target.empty()) continue;
    const Map& neighbour = tools_.database.maps.at(target);
    // Filled only when the step needs a water move; the added ". " separates it from the next
    // exit.
    std::string label = waterMoveLabel(room.id, neighbour.id);
    if (!label.empty()) label += ". ";
    result += text("location.exit", "{direction}: {destination}. {travel}",
                   {{"direction", text(kExitWords[slot].key, kExitWords[slot].english)},
                    {"destination", roomName(neighbour.id)},
                    {"travel", label}});
  }
  // Stairs are kept apart from the four exits, so they follow the paths and are told only when the
  // room has them.
  if (!room.stairsUp.empty()) {
    result += text("navigation.stairs_up_to", "Stairs up: {destination}.",
                   {{"destination", roomName(tools_.database.maps.at(room.stairsUp).id)}}) +
              " ";
  }
  if (!room.stairsDown.empty()) {
    result += text("navigation.stairs_down_to", "Stairs down: {destination}.",
                   {{"destination", roomName(tools_.database.maps.at(room.stairsDown).id)}}) +
              " ";
  }
  return result;
}

// The first record for the room's weather area decides. Without hours it applies all day; with
// hours such as 6 and 7, any other hour gives no weather, and later records are not consulted.
std::string WorldFeature::currentAreaWeather() const {
  const Map& room = tools_.database.maps.at(tools_.state.map);
  for (const AreaWeather& record : tools_.database.areaWeather) {
    if (record.area != room.weatherArea) continue;
    if (record.hours.empty() || record.hours.contains(tools_.clock.hour())) return record.weather;
    return {};
  }
  return {};
}

// Each sentence starts with a blank because it is appended to the description. Any other kind of
// weather, and none, adds nothing.
std::string WorldFeature::locationWeatherText() const {
  const std::string kind = currentAreaWeather();
  if (kind == "sun") return text("location.weather.sun", " The sunlight is harsh.");
  if (kind == "rain") return text("location.weather.rain", " Rain is falling.");
  if (kind == "sand") return text("location.weather.sand", " A sandstorm sweeps over the land.");
  if (kind == "hail") return text("location.weather.hail", " Hail is falling.");
  return {};
}

// Three sources are tried in order: the text for a condition that now holds, the text for the time
// of day, and the room's own. The clock and the progress are read at each call, so the result can
// change while the player stays in the room.
std::string WorldFeature::roomDescription(const std::string& room, bool preferBrief) {
  const Database& database = tools_.database;
  // A game over content without this room (a bare test or tool database) has nothing to describe.
  if (!database.maps.contains(room)) return {};
  const Localization& localization = tools_.localization;
  const auto after = database.roomAfter.find(room);
  if (after != database.roomAfter.end() && conditionHolds(after->second.condition)) {
    // Once its condition holds, this text is final: even an empty one is returned, without falling
    // back to the time of day or the map.
    return pickForm(after->second.description, after->second.longDescription, preferBrief, localization);
  }
  const auto timed = database.timeRooms.find(room);
  if (timed != database.timeRooms.end()) {
    const TimedRoomDescription& entry = timed->second.at(static_cast<std::size_t>(tools_.clock.dayPeriod()));
    std::string described = pickForm(entry.description, entry.longDescription, preferBrief, localization);
    // An empty text for this period falls through to the room's own description.
    if (!described.empty()) return described;
  }
  const Map& map = database.maps.at(room);
  return pickForm(map.description, map.longDescription, preferBrief, localization);
}

// Empty for a room on no route, which callers use as the sign to leave the label out. Otherwise
// number and name are joined, as in "Route 3: " followed by the translated name.
std::string WorldFeature::routeName(const std::string& room) const {
  const Database& database = tools_.database;
  const auto route = database.routeRooms.find(room);
  if (route == database.routeRooms.end()) return {};
  const NumberedRoute& record = database.routes.at(route->second);
  const std::string name =
      localizeKey(checkWorldTextContext("world.routes." + route->second + ".name"), tools_.localization);
  return text("route.label", "Route {number}: {name}", {{"number", std::to_string(record.number)}, {"name", name}});
}

// Tells of a route only when it is entered: moving between two rooms of the same route gives
// nothing, and so does moving to a room on none. Coming from a room without a route counts as
// entering.
std::string WorldFeature::routeChangeCaption(const std::string& from, const std::string& to) const {
  const Database& database = tools_.database;
  const auto target = database.routeRooms.find(to);
  if (target == database.routeRooms.end()) return {};
  const auto origin = database.routeRooms.find(from);
  if (origin != database.routeRooms.end() && origin->second == target->second) return {};
  return routeName(to) + ". ";
}

// Compares the texts as shown in the current language, so the answer may differ between languages.
// The room may match either the bare route name or the full label with its number.
bool WorldFeature::routeSaysRoomName(const std::string& room) const {
  const auto route = tools_.database.routeRooms.find(room);
  if (route == tools_.database.routeRooms.end()) return false;
  const std::string name = roomName(room);
  return name == localizeKey(checkWorldTextContext("world.routes." + route->second + ".name"), tools_.localization) ||
         name == routeName(room);
}

// The room's name is dropped only if the caption is there to say it. Without a caption, as on a
// move within the route, the room is named even if it shares the route's name.
std::string WorldFeature::arrivalHeading(const std::string& caption, const std::string& room) const {
  if (!caption.empty() && routeSaysRoomName(room)) return caption;
  return caption + roomName(room) + ". ";
}

void WorldFeature::noteHealerHere() { noteHealersHere(tools_.state); }

// Works on the state it is given, using that state's map. Repeated visits change nothing, since
// inserting a flag that is already set has no effect.
void WorldFeature::noteHealersHere(State& state) const {
  for (const Actor& actor : tools_.database.maps.at(state.map).actors) {
    if (actor.role != "healer" || !actorAvailable(actor, false)) continue;
    // One flag records that the healer was found at all, the other in which room, so a healer
    // found in two rooms has one of the first and two of the second.
    state.flags.insert("healer:found:" + actor.id);
    state.flags.insert("healer:place:" + actor.id + ":" + state.map);
  }
}

// An unknown map gives an empty text instead of an exception.
std::string WorldFeature::mapKind(const std::string& map) const {
  const auto room = tools_.database.maps.find(map);
  return room == tools_.database.maps.end() ? std::string() : room->second.terrain;
}

// Empty for an unknown map, for a direction beyond the four exit slots and for a side without an
// exit; the caller cannot tell these apart.
std::string WorldFeature::mapNeighbour(const std::string& map, ExitDirection direction) const {
  const auto room = tools_.database.maps.find(map);
  if (room == tools_.database.maps.end() || direction > kEast) return {};
  return room->second.exits[static_cast<std::size_t>(direction)];
}

// Serves as the guard before lookups that throw for a missing room, as in routeGuidance.
bool WorldFeature::knownMap(const std::string& map) const { return tools_.database.maps.contains(map); }

}  // namespace yorl
