// The atlas's nearby services: one breadth-first search from the player's room, then the nearest Dizirud Center,
// the shops and public places of the travel region, or the discovered healers within 32 steps on foot.
#include "game/world/nearby_services.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// Answers a row of the nearby menu with a list of destinations or a spoken refusal. The search
// yields a map from each reachable room to its step count; the choice method filters its
// candidates against that map, sorts them by distance and fills the atlas list. Healers are sought
// among the characters of the reached rooms, on foot; the other rows go through the atlas sites,
// with trains and ferries counted as steps. The limit below is inclusive and binds healers, shops
// and public places, but not the Center.
constexpr int kNearbyReach = 32;

// Direction matters: a link from A to B does not match a question about B to A.
bool nearbyTransitLinks(const Database& database, const std::string& from, const std::string& to) {
  for (const auto& [id, link] : database.transits) {
    if (link.origin == from && link.destination == to) return true;
  }
  return false;
}

// A discovered healer found by the search; `sortName` is its name in the language of the search.
struct NearbyHealer {
  std::string room;
  std::string sortName;
  LocalizedText name;
  int distance = 0;
};

}  // namespace

// A room enters the queue once, when it is first reached, and the queue hands rooms out in order
// of distance, so that first number is already the smallest. If A leads to B and C and both lead
// to D, D gets 2 from B and the find from C is ignored. An unknown start room throws at its
// lookup.
std::map<std::string, int> nearbyDistances(const Database& database, const std::string& start,
                                           const std::function<bool(const Map&, const Map&)>& allowed, bool onFoot) {
  std::map<std::string, int> distances;
  std::deque<std::string> queue;
  distances[start] = 0;
  queue.push_back(start);
  std::vector<const std::string*> neighbours;
  while (!queue.empty()) {
    // Taken out by value, because pop_front would leave a reference to the front element dangling.
    const std::string current = std::move(queue.front());
    queue.pop_front();
    const Map& room = database.maps.at(current);
    neighbours.clear();
    for (const std::string& exit : room.exits) neighbours.push_back(&exit);
    neighbours.push_back(&room.stairsUp);
    neighbours.push_back(&room.stairsDown);
    if (!onFoot) {
      for (const auto& [id, link] : database.transits) {
        if (link.origin == current) neighbours.push_back(&link.destination);
      }
    }
    const int next = distances.at(current) + 1;
    for (const std::string* neighbour : neighbours) {
      if (neighbour->empty()) continue;
      // Skips the step even when an ordinary exit names the same room; that room can still be
      // reached on foot from another neighbour.
      if (onFoot && nearbyTransitLinks(database, current, *neighbour)) continue;
      if (distances.contains(*neighbour)) continue;
      // A refused room is not recorded, so another room that does have permission to lead there
      // can still add it later.
      if (!allowed(room, database.maps.at(*neighbour))) continue;
      distances[*neighbour] = next;
      queue.push_back(*neighbour);
    }
  }
  return distances;
}

void AtlasFeature::atlasNearbyChoice(int row) {
  const Database& database = tools_.database;
  const State& state = tools_.state;
  const bool healers = row == 3;
  const std::map<std::string, int> distances = nearbyDistances(database, state.map, world_.routePermission(), healers);

  if (healers) {
    std::vector<NearbyHealer> found;
    for (const auto& [room, distance] : distances) {
      if (distance > kNearbyReach) continue;
      for (const Actor& actor : database.maps.at(room).actors) {
        if (actor.role != "healer" || !world_.actorAvailable(actor, false)) continue;
        // The second flag names the room as well, so a healer found in one place is not listed for
        // another.
        if (!state.flags.contains("healer:found:" + actor.id) ||
            !state.flags.contains("healer:place:" + actor.id + ":" + room)) {
          continue;
        }
        found.push_back({room, actor.name.render(tools_.localization), actor.name, distance});
      }
    }
    std::sort(found.begin(), found.end(), [](const NearbyHealer& a, const NearbyHealer& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.sortName < b.sortName;
    });
    if (found.empty()) {
      tools_.present(text("atlas.no_healers", "No discovered healer is currently reachable within 32 steps on foot."),
                     AudioEvent::MenuConfirm, true);
      return;
    }
    clearAtlasList();
    for (const NearbyHealer& healer : found) {
      // The callback keeps its own copy of the room id and so does not depend on this loop's entry
      // still existing when the text is rendered.
      const std::string room = healer.room;
      LocalizedText place =
          localizedText("atlas.healer_place", "{healer}. {location}",
                        {{"healer", healer.name}, {"location", LocalizedText([room](const Localization& localization) {
                                                     return localizedRoomName(localization, room);
                                                   })}});
      LocalizedText help = localizedText("atlas.healer_help", "{caption}. Heals your team and restores HP and PP.",
                                         {{"caption", place}});
      LocalizedText label = localizedText("atlas.near_distance", "{name}, {distance}",
                                          {{"name", place}, {"distance", pathSegmentsText(healer.distance)}});
      appendAtlasRow(room, std::move(help), std::move(label));
    }
    atlasListMenu(0);
    return;
  }

  // The healer row has returned by now, so only the other rows need the current room to have an
  // atlas region; at() throws without one.
  const std::string& region = database.atlasRooms.at(state.map);
  std::vector<std::pair<const AtlasSite*, int>> sites;
  for (const AtlasSite& site : database.atlasSites) {
    // The current room passes even without its visited flag.
    if (site.visibility == "discovered" && !state.flags.contains("visited:" + site.room) && site.room != state.map) {
      continue;
    }
    const auto reached = distances.find(site.room);
    if (reached == distances.end()) continue;
    const bool nearHere = database.atlasRooms.at(site.room) == region && reached->second <= kNearbyReach;
    // A Center 40 steps away in another region still qualifies, while a shop there fails on both
    // the region and the 32 steps.
    const bool wanted = row == 0   ? site.kind == "center"
                        : row == 1 ? site.kind == "shop" && nearHere
                                   : (site.kind == "arena" || site.kind == "building") && nearHere;
    if (wanted) sites.emplace_back(&site, reached->second);
  }
  std::sort(sites.begin(), sites.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first->secondText < b.first->secondText;
  });
  // Must follow the sort, which has put the nearest Center first.
  if (row == 0 && sites.size() > 1) sites.resize(1);
  if (sites.empty()) {
    tools_.present(text("atlas.no_nearby", "No suitable reachable destination is currently listed here."),
                   AudioEvent::MenuConfirm, true);
    return;
  }
  // Reached only with something to show, so a refusal returns before the atlas list is touched.
  clearAtlasList();
  for (const auto& [site, distance] : sites) {
    LocalizedText name = atlasSiteText(*site, "name");
    LocalizedText help = localizedText("atlas.site_caption", "{name}. {description}",
                                       {{"name", name}, {"description", atlasSiteText(*site, "description")}});
    LocalizedText label = localizedText("atlas.near_distance", "{name}, {distance}",
                                        {{"name", name}, {"distance", pathSegmentsText(distance)}});
    appendAtlasRow(site->room, std::move(help), std::move(label));
  }
  atlasListMenu(0);
}

}  // namespace yorl
