// What a confirmed atlas row does: the location summary, the lists of towns, Gyms, buildings, routes and regions,
// and marking or unmarking a destination.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/world_text.h"
#include "core/localization.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/atlas_feature.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// The room id is captured by copy, because the name is looked up when the text is rendered, which
// can be after the caller's string is gone.
LocalizedText atlasRoomName(const std::string& room) {
  return LocalizedText([room](const Localization& localization) { return localizedRoomName(localization, room); });
}

// The key is built and checked here, once, and not at rendering. For the id "r7" it is
// "world.routes.r7.name", and the closure keeps its own copy.
LocalizedText atlasRouteLabel(const std::string& routeId, std::int32_t number) {
  const std::string key = checkWorldTextContext("world.routes." + routeId + ".name");
  return localizedText(
      "route.label", "Route {number}: {name}",
      {{"number", LocalizedText(std::to_string(number))},
       {"name", LocalizedText([key](const Localization& localization) { return localizeKey(key, localization); })}});
}

}  // namespace

// Waypoint menus get the first try. After that each atlas menu returns true even when the row did
// nothing, since the result says whose menu it is and not whether something happened.
bool AtlasFeature::atlasChoice(const std::string& menuId, int row) {
  if (world_.waypointMenuChoice(menuId, row)) return true;
  if (menuId == "atlasdestination") {
    destinationChoice(row);
    return true;
  }
  if (menuId == "atlasnear") {
    atlasNearbyChoice(row);
    return true;
  }
  if (menuId == "atlaslist") {
    // The sign is tested before the cast, because -1 would turn into a huge index. A row outside
    // the list is ignored. The selection is stored before atlasDestinationMenu, which receives no
    // argument, is opened.
    if (row >= 0 && static_cast<std::size_t>(row) < atlasIds.size()) {
      atlasSelection = atlasIds[static_cast<std::size_t>(row)];
      atlasSelectionRow = row;
      atlasDestinationMenu();
    }
    return true;
  }
  if (menuId == "atlas") {
    rootChoice(row);
    return true;
  }
  return false;
}

// Rows that act at once return from the switch. Rows that fill a list break out of it and share
// the ending, which handles an empty list or opens the list menu.
void AtlasFeature::rootChoice(int row) {
  // The casts turn a negative row into a large index, -1 into 4294967295, so at() throws for it
  // just as for a row past the end.
  const AtlasRootRow& chosen = atlasRootRows().at(static_cast<std::size_t>(static_cast<std::uint32_t>(row)));
  switch (chosen.kind) {
    case AtlasRowKind::currentLocation:
      locationSummary();
      return;
    case AtlasRowKind::clearMarker: {
      // Read before the marker is cleared; afterwards the target could no longer tell which of the
      // two messages applies.
      const bool hadTarget = !world_.navigationTarget().empty();
      world_.clearNavigationTarget();
      openAtlasMenu();
      tools_.present(hadTarget ? text("atlas.guidance_ended", "Guidance ended.")
                               : text("navigation.no_destination", "No destination is selected."),
                     AudioEvent::MenuConfirm, true);
      return;
    }
    case AtlasRowKind::nearby:
      atlasNearbyMenu();
      return;
    case AtlasRowKind::personal:
      world_.openWaypointMenu("waypoints");
      return;
    case AtlasRowKind::towns:
    case AtlasRowKind::gyms:
    case AtlasRowKind::buildings:
      // The fill methods append rows, so the previous list has to be cleared first or its rows
      // would remain in front.
      clearAtlasList();
      fillSiteList(chosen.kind);
      break;
    case AtlasRowKind::regions:
      clearAtlasList();
      fillRegionList();
      break;
    case AtlasRowKind::routes:
      clearAtlasList();
      fillRouteList();
      break;
  }
  // With no rows the list menu is not opened and a message is given instead. This happens, for
  // example, when all sites of a kind are still undiscovered.
  if (atlasIds.empty()) {
    atlasList.clear();
    tools_.present(text("atlas.no_destinations", "No destinations are listed here yet."), AudioEvent::MenuMove, false);
    return;
  }
  atlasListMenu(0);
}

void AtlasFeature::locationSummary() {
  const Database& database = tools_.database;
  const State& state = tools_.state;
  const std::string& region = database.atlasRooms.at(state.map);
  std::int32_t badges = 0;
  for (const AtlasSite& site : database.atlasSites) {
    // A badge is not stored as such: it is counted when the site's fifthText is among the
    // defeated. Arenas with an empty fifthText do not count.
    if (site.kind == "arena" && !site.fifthText.empty() && state.defeated.contains(site.fifthText)) ++badges;
  }
  std::string route = world_.routeName(state.map);
  // The separator goes with the route, so a room without one yields a sentence that starts
  // directly with the location.
  if (!route.empty()) route += ". ";
  tools_.present(text("atlas.location",
                      "Your location: {route}{location}. Travel region: {region}. {description} Gym Badges: {badges} "
                      "of 8.",
                      {{"route", route},
                       {"location", localizedRoomName(tools_.localization, state.map)},
                       {"region", atlasRegionText(region, "name").render(tools_.localization)},
                       {"description", atlasRegionText(region, "description").render(tools_.localization)},
                       {"badges", std::to_string(badges)}}),
                 AudioEvent::MenuMove, false);
}

void AtlasFeature::fillSiteList(AtlasRowKind kind) {
  const Database& database = tools_.database;
  const State& state = tools_.state;
  // Kinds other than towns and gyms fall through to "building"; rootChoice passes just these
  // three.
  const char* siteKind = kind == AtlasRowKind::towns ? "city" : kind == AtlasRowKind::gyms ? "arena" : "building";
  std::vector<const AtlasSite*> sites;
  for (const AtlasSite& site : database.atlasSites) {
    if (site.kind != siteKind) continue;
    // A site marked "discovered" is listed once its room has been visited, or while the player
    // stands in it, even if the visited flag is not set. Other visibility values skip this test.
    if (site.visibility == "discovered" && !state.flags.contains("visited:" + site.room) && site.room != state.map) {
      continue;
    }
    sites.push_back(&site);
  }
  std::sort(sites.begin(), sites.end(),
            [](const AtlasSite* a, const AtlasSite* b) { return a->secondText < b->secondText; });
  for (const AtlasSite* site : sites) {
    LocalizedText name = atlasSiteText(*site, "name");
    LocalizedText label = name;
    // Gyms show their badge state in place of the visited mark, so a visited gym without a badge
    // reads as not yet earned.
    if (kind == AtlasRowKind::gyms) {
      label = !site->fifthText.empty() && state.defeated.contains(site->fifthText)
                  ? localizedText("atlas.badge_won", "{name}, Badge earned", {{"name", name}})
                  : localizedText("atlas.badge_pending", "{name}, Badge not yet earned", {{"name", name}});
    } else if (state.flags.contains("visited:" + site->room)) {
      label = localizedText("atlas.visited", "{name}, visited", {{"name", name}});
    }
    LocalizedText help = localizedText("atlas.site_region", "{name}. {description} Region: {region}.",
                                       {{"name", name},
                                        {"description", atlasSiteText(*site, "description")},
                                        {"region", atlasRegionText(database.atlasRooms.at(site->room), "name")}});
    appendAtlasRow(site->room, std::move(help), std::move(label));
  }
}

void AtlasFeature::fillRegionList() {
  const Database& database = tools_.database;
  const std::string& here = database.atlasRooms.at(tools_.state.map);
  for (const auto& [id, region] : database.atlasRegions) {
    // A sealed region stays hidden unless the player is inside it; fillRouteList applies the same
    // rule to routes.
    if (database.sealedRegions.contains(id) && here != id) continue;
    LocalizedText name = atlasRegionText(id, "name");
    LocalizedText help = localizedText("atlas.site_caption", "{name}. {description}",
                                       {{"name", name}, {"description", atlasRegionText(id, "description")}});
    appendAtlasRow(region.anchor, std::move(help), std::move(name));
  }
}

void AtlasFeature::fillRouteList() {
  const Database& database = tools_.database;
  const std::string& here = database.atlasRooms.at(tools_.state.map);
  std::vector<std::pair<const std::string*, const NumberedRoute*>> routes;
  for (const auto& [id, route] : database.routes) {
    if (database.sealedRegions.contains(route.region) && here != route.region) continue;
    routes.emplace_back(&id, &route);
  }
  // Stable, so routes that share a number keep the order they have in the database.
  std::stable_sort(routes.begin(), routes.end(),
                   [](const auto& a, const auto& b) { return a.second->number < b.second->number; });
  for (const auto& [id, route] : routes) {
    LocalizedText label = atlasRouteLabel(*id, route->number);
    LocalizedText help = localizedText("atlas.route_caption", "{route}. Landmark: {location}. Travel region: {region}.",
                                       {{"route", label},
                                        {"location", atlasRoomName(route->anchor)},
                                        {"region", atlasRegionText(route->region, "name")}});
    // The label is moved last, because the help text above still needs it.
    appendAtlasRow(route->anchor, std::move(help), std::move(label));
  }
}

// Row 0 toggles the marker; any other row speaks the guidance and leaves the marker as it was.
void AtlasFeature::destinationChoice(int row) {
  if (row != 0) {
    tools_.present(world_.routeGuidance(atlasSelection), AudioEvent::MenuMove, false);
    return;
  }
  // Only a marker on this very place is removed. If A is marked and B is selected, the method goes
  // on to mark B without clearing A first.
  if (world_.navigationTarget() == atlasSelection) {
    world_.clearNavigationTarget();
    atlasDestinationMenu();
    tools_.present(text("atlas.marker_removed", "Destination marker removed."), AudioEvent::MenuCancel, true);
    return;
  }
  world_.setNavigationTarget(atlasSelection);
}

}  // namespace yorl
