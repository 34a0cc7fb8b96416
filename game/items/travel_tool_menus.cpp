// Using a travel tool: the Travel Radio's menu of travel services, Fly with the travel service, the water routes of
// the water helpers, and the sites the shears, winch, lamp and hammer open.
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "content/database.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/items/items_feature.h"
#include "game/links/phone_links.h"
#include "game/links/world_links.h"

namespace yorl {

namespace {

constexpr std::array<std::string_view, 4> kTravelServices{"fly", "surf", "whirlpool", "waterfall"};
// The id of the tool follows this prefix in the menu's id, and travelToolChoice cuts it off again
// to learn which tool was used.
constexpr std::string_view kObjectsMenu = "fieldtool:objects:";

// The current map must be in the database, since at() throws for an unknown one.
bool interiorRoom(const Toolbox& tools) { return tools.database.maps.at(tools.state.map).terrain == "interior"; }

}  // namespace

// Takes an item id, or an item id and a move joined by a colon: "travel_radio:fly" is split into
// "travel_radio" and "fly". It returns false only when the item is not a field tool; later
// refusals are spoken and return true.
bool ItemsFeature::travelToolsMenu(const std::string& request) {
  const std::size_t colon = request.find(':');
  const std::string item = request.substr(0, colon);
  const auto record = tools_.database.items.find(item);
  if (record == tools_.database.items.end() || record->second.category != "field_tool") return false;
  // The Vs. Seeker belongs to the phone, which tells itself when it cannot be used.
  if (item == "vs_seeker") {
    if (VsSeekerUse* seeker = links_.find<VsSeekerUse>()) {
      seeker->useVsSeeker();
    } else {
      unavailable();
    }
    return true;
  }
  if (links_.get<TravelToolGrants>().travelToolsPutAway()) {
    say(text("travel.tools.outside_battle", "Travel tools are used outside battles and trials."));
    return true;
  }
  const std::string name = localizedItemName(tools_.localization, item);
  if (bagCount(item) < 1) {
    say(text("travel.tools.not_in_bag", "{item} is not in the Bag.", {{"item", name}}));
    return true;
  }
  MenuStack& menus = tools_.menus;
  // The return target is set only on entry from outside. A choice inside the travel menus calls
  // this method again, and must not replace the place the player came from.
  if (!menus.current().starts_with("fieldtool:")) {
    // Where back from the travel tools leads: the quick action's item menu, the Bag, or out of the menus.
    std::string from;
    if (menus.current().starts_with("shortcutitem:")) {
      from = menus.current();
    } else if (menus.current() == "inventory" || menus.current() == "itemgroups") {
      from = "inventory";
    }
    menus.setReturnTarget("fieldtool:root", from);
  }
  const bool moveAsked = colon != std::string::npos;
  // A bare item id stands for the move of its own record; the Travel Radio is the exception and
  // lists its services instead.
  const std::string move = moveAsked ? request.substr(colon + 1) : record->second.machineMove;
  if (!moveAsked && item == "travel_radio") {
    std::vector<std::string> services;
    std::vector<LocalizedText> rows;
    for (const std::string_view service : kTravelServices) {
      const std::string id(service);
      // Locked services get no row. The id and the row are added together, so both lists keep the
      // same positions even when a service is left out.
      if (!fieldToolAvailable(tools_.database, tools_.state, id)) continue;
      services.push_back(id);
      rows.push_back(localizedText("travel.tools.call_service", "Call for {move} travel help",
                                   {{"move", LocalizedText([id](const Localization& localization) {
                                       return localizedMoveName(localization, id);
                                     })}}));
    }
    if (rows.empty()) {
      say(text("travel.tools.no_services", "The travel service has not yet unlocked any of these services for you."));
      return true;
    }
    tools_.openLocalizedMenu("fieldtool:travel", std::move(rows));
    menus.keyRows(std::move(services));
    return true;
  }
  // The move must belong to this very tool as well as be available, so a request that pairs a tool
  // with another tool's move is refused.
  if (travelToolOfMove(move) != item || !fieldToolAvailable(tools_.database, tools_.state, move)) {
    say(text("travel.tools.permission_required",
             "To use this travel help, you first need the corresponding HM or TM, or permission you have already "
             "earned."));
    return true;
  }
  if (move == "fly") {
    if (interiorRoom(tools_)) {
      say(text("travel.tools.open_sky", "You need open sky to use the flying service."));
    } else {
      links_.get<Flights>().openFlyDestinations("fieldtool:fly");
    }
    return true;
  }
  if (move == "surf" || move == "whirlpool" || move == "waterfall") {
    presentWaterRoutes(move);
    return true;
  }
  const std::vector<const WorldObject*> sites = unexploredSpots(move);
  // A menu is opened only for two or more sites. A single one is explored at once, and with none
  // the player is told so; in both cases the menus are closed first.
  if (sites.size() <= 1) {
    menus.close();
    menus.clearRows();
    if (sites.empty()) {
      say(text("travel.tools.no_unexplored_site", "There are no unexplored sites here for {item} and {move}.",
               {{"item", name}, {"move", localizedMoveName(tools_.localization, move)}}));
    } else {
      exploreFieldMoveSpot(*sites.front());
    }
    return true;
  }
  std::vector<std::string> objects;
  std::vector<LocalizedText> rows;
  for (const WorldObject* site : sites) {
    objects.push_back(site->id);
    rows.push_back(site->name);
  }
  tools_.openLocalizedMenu(std::string(kObjectsMenu) + item, std::move(rows));
  // The keys are the sites' ids in row order, which lets the later choice find its site by id and
  // not by position.
  menus.keyRows(std::move(objects));
  return true;
}

// Answers a row of the travel menus. Battle state, Bag and permission are checked again at the
// choice, because they may have changed since the menu was opened.
bool ItemsFeature::travelToolChoice(const std::string& menuId, int row) {
  if (!menuId.starts_with("fieldtool:")) return false;
  if (links_.get<TravelToolGrants>().travelToolsPutAway()) {
    say(text("travel.tools.available_after_battle", "Travel help will be available again after the battle or trial."));
    return true;
  }
  const std::vector<std::string>& keys = tools_.menus.rowKeys();
  // A row without a key does nothing but still counts as handled.
  if (row < 0 || static_cast<std::size_t>(row) >= keys.size()) return true;
  // Copied because the calls below can open another menu and replace the row keys that `keys`
  // refers to.
  const std::string chosen = keys[static_cast<std::size_t>(row)];
  if (menuId == "fieldtool:travel") {
    // Going back through travelToolsMenu applies the same Bag and permission checks as a direct
    // request.
    travelToolsMenu("travel_radio:" + chosen);
  } else if (menuId == "fieldtool:fly") {
    if (bagCount("travel_radio") < 1 || !fieldToolAvailable(tools_.database, tools_.state, "fly") ||
        interiorRoom(tools_)) {
      say(text("travel.tools.fly_unavailable", "The flying service is not available here right now."));
    } else if (!links_.get<Flights>().flightDestinationAllowed(chosen)) {
      say(text("travel.tools.destination_unvisited", "You have not visited that place yet."));
    } else {
      links_.get<Flights>().flyArrival(chosen, nullptr);
    }
  } else if (menuId.starts_with(kObjectsMenu)) {
    const std::string item = menuId.substr(kObjectsMenu.size());
    if (bagCount(item) < 1) {
      say(text("travel.tools.tool_gone", "The selected travel tool is no longer in the Bag."));
      return true;
    }
    const std::vector<WorldObject>& objects = tools_.database.maps.at(tools_.state.map).objects;
    // The site is searched among the current map's objects, so an id that is not in this room gets
    // the spoken refusal below.
    const auto site = std::find_if(objects.begin(), objects.end(),
                                   [&chosen](const WorldObject& object) { return object.id == chosen; });
    if (site == objects.end()) {
      say(text("travel.tools.site_unreachable", "This site can no longer be reached."));
      return true;
    }
    // The move is what follows the first three characters of the kind: nine characters leave the
    // last six. A kind of three characters or fewer gives an empty move, which substr could not do
    // for one shorter than three.
    const std::string move = site->kind.size() > 3 ? site->kind.substr(3) : std::string();
    if (travelToolOfMove(move) == item && fieldToolAvailable(tools_.database, tools_.state, move)) {
      exploreFieldMoveSpot(*site);
    } else {
      say(text("travel.tools.permission_missing", "You do not have permission to use this travel help."));
    }
  }
  return true;
}

}  // namespace yorl
