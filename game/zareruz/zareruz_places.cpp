// Where a species was met in the wild: the places read from the "dexplace:" tags, the places menu of a species (all
// of them or one travel region's) and the sighting note of one place.
#include <algorithm>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/neighbour_rules.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/links/naming_links.h"
#include "game/links/world_links.h"
#include "game/links/zevuduz_links.h"
#include "game/tables/table_model.h"
#include "game/zareruz/zareruz_feature.h"

namespace yorl {

namespace {

// The route number of a room; rooms on no route count as the largest number, so they follow every route.
std::int32_t routeNumberOf(const Database& database, const std::string& room) {
  // Both lookups go by room: first to the id of its route, then to that route's record. A room
  // without a route returns early, so the second lookup only runs with an id that was found.
  const auto route = database.routeRooms.find(room);
  if (route == database.routeRooms.end()) return std::numeric_limits<std::int32_t>::max();
  return database.routes.at(route->second).number;
}

// "Route {number}: {name} – " for a room on a route, else empty; rendered when spoken.
LocalizedText routePrefix(const Database& database, const std::string& room) {
  const auto route = database.routeRooms.find(room);
  if (route == database.routeRooms.end()) return LocalizedText(std::string());
  const std::int32_t number = database.routes.at(route->second).number;
  // The key is built and checked here, when the row is made, while the name itself is looked up at
  // each rendering. The lambda therefore holds only a key and never text in a fixed language.
  const std::string nameKey = checkWorldTextContext("world.routes." + route->second + ".name");
  const LocalizedText label = localizedText(
      "route.label", "Route {number}: {name}",
      {{"number", LocalizedText(std::to_string(number))},
       {"name", LocalizedText([nameKey](const Localization& language) { return localizeKey(nameKey, language); })}});
  // The separator belongs to the prefix, so a row for a room on no route starts directly with its
  // location and has no stray dash.
  return LocalizedText([label](const Localization& language) { return label.render(language) + " \xE2\x80\x93 "; });
}

// The room is captured by value, because the text can be rendered after the caller's string is
// gone.
LocalizedText roomLabel(const std::string& room) {
  return LocalizedText([room](const Localization& language) { return localizedRoomName(language, room); });
}

// The default branch stands for period 2: observedPlaces lets through only the digits 0 to 2, so
// no other value arrives from the tags.
std::string periodName(const Localization& language, std::int32_t period) {
  switch (period) {
    case 0:
      return language.text("dex.period.morning", "morning");
    case 1:
      return language.text("dex.period.day", "daytime");
    default:
      return language.text("dex.period.night", "night");
  }
}

// Walking, fishing and surfing share the last note. Each note ends in a space, which
// sightingNoteText strips before it closes the sentence.
std::string methodNote(const Localization& language, const std::string& method) {
  if (method == "special") {
    return language.text("dex.special_note", "That was a special encounter; it may not happen there again. ");
  }
  if (method == "contest") {
    return language.text("dex.contest_note",
                         "This sighting belongs to a contest rather than an ordinary walking encounter. ");
  }
  return language.text("dex.sighting_note",
                       "This note describes your sighting. It does not guarantee another encounter or list every "
                       "possible time of day. ");
}

}  // namespace

// The five names match sightingMethods(), which observedPlaces uses as its filter. A method added
// there needs a line here too, or the first place recorded with it makes the menu throw.
LocalizedText sightingMethodText(const std::string& method) {
  if (method == "walking") return localizedText("dex.method.walking", "while walking", {});
  if (method == "fishing") return localizedText("dex.method.fishing", "while fishing", {});
  if (method == "surfing") return localizedText("dex.method.surfing", "on the water", {});
  if (method == "contest") return localizedText("dex.method.contest", "in a contest", {});
  if (method == "special") return localizedText("dex.method.special", "during a special encounter", {});
  throw std::invalid_argument("Unknown sighting method");
}

// Parses the species' tags, merges those that share a room and method into one place with several
// periods, then sorts the places for the menu. The names are compared in the language of the given
// localization, so the order can differ between languages.
std::vector<ObservedPlace> observedPlaces(const Database& database, const Localization& localization,
                                          const State& state, std::int32_t species) {
  // The closing colon keeps species 1 from picking up the tags of species 12: "dexplace:1:" is no
  // prefix of "dexplace:12:walking:0:cave".
  const std::string prefix = "dexplace:" + std::to_string(species) + ":";
  std::map<std::pair<std::string, std::string>, std::set<std::int32_t>> periods;
  // The flags are sorted, so the tags with this prefix stand in one unbroken run. The search jumps
  // to its start and stops at the first flag without the prefix.
  for (auto tag = state.flags.lower_bound(prefix); tag != state.flags.end() && tag->starts_with(prefix); ++tag) {
    const std::string rest = tag->substr(prefix.size());
    const std::size_t colon = rest.find(':');
    // A malformed tag is skipped here and below instead of failing, so one bad flag does not cost
    // the player the other places.
    if (colon == std::string::npos) continue;
    const std::string method = rest.substr(0, colon);
    if (!sightingMethods().contains(method)) continue;
    // One period digit 0 to 2, a colon and a room of at least one character.
    if (rest.size() < colon + 4 || rest[colon + 1] < '0' || rest[colon + 1] > '2' || rest[colon + 2] != ':') continue;
    const std::string room = rest.substr(colon + 3);
    if (!database.maps.contains(room)) continue;
    // Tags that differ only in their period meet in one entry: walking in the same room at 0 and 2
    // gives one place with the periods 0 and 2.
    periods[{room, method}].insert(rest[colon + 1] - '0');
  }
  // Holds the sort keys next to the place, so the route and the localized name are worked out once
  // per place and not at every comparison.
  struct Keyed {
    std::int32_t route;
    std::string name;
    ObservedPlace place;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(periods.size());
  // The reference is not const, so the period set can be moved out. The map is not read again
  // afterwards.
  for (auto& [pair, observed] : periods) {
    keyed.push_back({routeNumberOf(database, pair.first), nameSortKey(localizedRoomName(localization, pair.first)),
                     ObservedPlace{pair.first, pair.second, std::move(observed)}});
  }
  // Room and method come last as tie-breakers. Each pair occurs once in the map, so no two entries
  // compare equal and the order is the same on every call, although std::sort is not stable.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    return std::tie(a.route, a.name, a.place.room, a.place.method) <
           std::tie(b.route, b.name, b.place.room, b.place.method);
  });
  std::vector<ObservedPlace> places;
  places.reserve(keyed.size());
  for (Keyed& entry : keyed) places.push_back(std::move(entry.place));
  return places;
}

// Builds the rows and dexPlaceRows side by side, so that a row index can later be turned back into
// its room and method. An empty region means every place.
void ZareruzFeature::zareruzPlacesMenu(std::int32_t species, const std::string& region) {
  const Database& database = tools_.database;
  const std::vector<ObservedPlace> places = observedPlaces(database, tools_.localization, tools_.state, species);
  // Cleared before anything else can return, so an empty list afterwards means that no menu was
  // opened. reopenZareruzPlacesMenu relies on this.
  dexPlaceRows.clear();
  const std::string destination = links_.get<WorldOperations>().navigationTarget();
  std::vector<LocalizedText> rows;
  for (const ObservedPlace& place : places) {
    if (!region.empty()) {
      const auto inRegion = database.atlasRooms.find(place.room);
      // A room without an atlas entry fits no region, so it appears only in the menu of all
      // places.
      if (inRegion == database.atlasRooms.end() || inRegion->second != region) continue;
    }
    // Filled only after the region filter has passed, in step with the row pushed below. An entry
    // added before the filter would shift every later index.
    dexPlaceRows.emplace_back(place.room, place.method);
    const LocalizedText marker = place.room == destination ? localizedText("dex.marked", ", marked as destination", {})
                                                           : LocalizedText(std::string());
    rows.push_back(localizedText("dex.place_row", "{route}{location}, {method}{marker}",
                                 {{"route", routePrefix(database, place.room)},
                                  {"location", roomLabel(place.room)},
                                  {"method", sightingMethodText(place.method)},
                                  {"marker", marker}}));
  }
  if (rows.empty()) {
    present(tools_.localize("dex.no_places",
                            "You have not recorded a wild encounter location for {species} yet. New wild encounters "
                            "record their place and time of day here; Trainer battles do not provide a location.",
                            {{"species", localizedSpeciesName(tools_.localization, species)}}));
    return;
  }
  // The id carries the species but not the region: species 25 gives "dexplaces:25" or
  // "dexregionplaces:25". Whoever reopens a regional menu must therefore pass the region again.
  openZareruzMenu((region.empty() ? "dexplaces:" : "dexregionplaces:") + std::to_string(species), std::move(rows));
}

void ZareruzFeature::reopenZareruzPlacesMenu(std::int32_t species, const std::string& region) {
  // Copied before the menu is rebuilt, so the row to return to does not depend on what opening a
  // menu does to the field.
  const std::int32_t remembered = dexPlaceRow;
  zareruzPlacesMenu(species, region);
  // With no rows there is no menu to focus, and the size minus one below would be -1.
  if (dexPlaceRows.empty()) return;
  // The list may have become shorter: a remembered row 4 with three rows left lands on row 2, the
  // last one.
  refocus(std::min(remembered, static_cast<std::int32_t>(dexPlaceRows.size()) - 1), AudioEvent::MenuCancel);
}

// The index refers to dexPlaceRows, so the places menu must have been built first, and for the
// same species.
TableData ZareruzFeature::sightingNoteTable(std::int32_t species, std::int32_t index) const {
  const auto& [room, method] = rowOf(dexPlaceRows, index, "the places menu");
  const Database& database = tools_.database;
  const Localization& language = tools_.localization;
  TableData table;
  table.columnHeaders = {localizedSpeciesName(language, species)};
  // Pushes header and value together, so both lists keep the same length. sightingNoteText walks
  // them with one index.
  const auto add = [&table](std::string label, std::string value) {
    table.rowHeaders.push_back(std::move(label));
    table.rows.push_back({std::move(value)});
  };
  add(language.text("dex.field.location", "Location"), localizedRoomName(language, room));
  add(language.text("dex.field.method", "Encounter method"), sightingMethodText(method).render(language));
  std::string periods;
  // The tags are read again, so a period recorded since the menu opened is included. The periods 0
  // and 2 become "morning, night" in English.
  for (const ObservedPlace& place : observedPlaces(database, language, tools_.state, species)) {
    if (place.room != room || place.method != method) continue;
    for (const std::int32_t period : place.periods) {
      if (!periods.empty()) periods += ", ";
      periods += periodName(language, period);
    }
  }
  add(language.text("dex.field.periods", "Observed times of day"), periods);
  auto* world = links_.find<NavigationTargets>();
  // The route row is left out for a room on no route, and also when no navigation link is found,
  // since find can return null.
  if (database.routeRooms.contains(room) && world != nullptr) {
    add(language.text("dex.field.route", "Route"), world->routeName(room));
  }
  add(language.text("dex.field.region", "Travel region"),
      regionField(database.atlasRooms.at(room), "name").render(language));
  add(language.text("dex.field.note", "Observation note"), methodNote(language, method));
  add(language.text("dex.field.directions", "Directions"), links_.get<WorldOperations>().routeGuidance(room));
  return table;
}

std::string ZareruzFeature::sightingNoteText(std::int32_t species, std::int32_t index) const {
  const TableData table = sightingNoteTable(species, index);
  // Each field ends as a sentence, so that the fields do not run into one another when spoken.
  const auto endSentence = [](std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The trailing spaces are gone by now, so the last character is the real end of the sentence.
    // "Location: Cave" becomes "Location: Cave. ", while a note that already ends in a full stop
    // gets no second one.
    if (!text.empty() && text.back() != '.' && text.back() != '!' && text.back() != '?') text += '.';
    text += ' ';
  };
  std::string text = table.columnHeaders.front() + ". ";
  for (std::size_t row = 0; row < table.rows.size(); ++row) {
    text += table.rowHeaders[row] + ": " + table.rows[row].front();
    endSentence(text);
  }
  return text;
}

}  // namespace yorl
