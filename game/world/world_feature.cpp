// The world feature's menus, its reset and the small text helpers its parts share.
#include "game/world/world_feature.h"

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/help_links.h"
#include "game/links/tower_links.h"

namespace yorl {

namespace {

constexpr MenuIdPattern kWorldMenus[] = {menuNamed("room"),
                                         menuPrefix("object:"),
                                         menuPrefix("waypoint"),
                                         menuNamed("tradepartner"),
                                         menuPrefix("pastime:"),
                                         menuNamed("parkentry", MenuRole::Question),
                                         menuNamed("waypointdelete", MenuRole::Question)};

}  // namespace

WorldFeature::WorldFeature(FeatureContext& context, WorldOperations& fallback)
    : tools_(context.tools),
      links_(context.links),
      core_(context.core),
      coreMenus_(context.coreMenus),
      fallback_(fallback) {}

WorldFeature::~WorldFeature() = default;

std::span<const MenuIdPattern> WorldFeature::menuIds() const { return kWorldMenus; }

bool WorldFeature::choose(const std::string& menuId, int row) {
  if (menuId == "room") return chooseRoomEntry(row);
  if (menuId.starts_with("object:")) return chooseObjectRow(menuId.substr(7), row);
  if (menuId.starts_with("waypoint")) return waypointMenuChoice(menuId, row);
  if (menuId == "tradepartner") {
    chooseTradePartner(row);
    return true;
  }
  if (menuId.starts_with("pastime:")) {
    choosePastime(menuId.substr(std::string_view("pastime:").size()), row);
    return true;
  }
  if (menuId == "parkentry") {
    chooseContestEntry(row);
    return true;
  }
  return false;
}

bool WorldFeature::help(const std::string& menuId, int row) {
  if (menuId == "room" || menuId.starts_with("object:")) return roomEntryHelp(menuId, row);
  if (menuId == "tradepartner") {
    if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
    coreMenus_.presentZevuduzAt(tools_.state.party, row);
    return true;
  }
  if (menuId.starts_with("pastime:")) return worldMenuHelp(tools_, menuId, row);
  return describeWaypoint(menuId, row);
}

bool WorldFeature::back(const std::string& menuId) {
  if (waypointBack(menuId)) return true;
  if (menuId == "room") {
    // The player closed the list itself: opened again from the world, it starts on its first row, not on the row
    // chosen before it was closed.
    chosenEntryRoom_.clear();
    chosenEntryId_.clear();
    return false;
  }
  // An object's menu leads back to the room list, on the object's row.
  if (menuId.starts_with("object:")) {
    showRoom();
    return true;
  }
  return false;
}

void WorldFeature::openTowerRoot() {
  if (auto* reception = links_.find<TowerReception>()) {
    reception->openTowerRoot();
  } else {
    fallback_.openTowerRoot();
  }
}

void WorldFeature::reset() {
  roomEntries_.clear();
  roomEntriesRoom_.clear();
  chosenEntryRoom_.clear();
  chosenEntryId_.clear();
  selectedWaypoint = 0;
  pendingWaypointColor = 0;
  creatingWaypoint = false;
  pendingWaypointName.clear();
  pendingWaterMove = {};
  calmedWhirlpools.clear();
  // The grace steps after a journey or a battle belong to the session they were given in, not to a loaded one.
  encounterGrace = 0;
}

std::string WorldFeature::text(const std::string& key, const std::string& english,
                               std::map<std::string, std::string> arguments) const {
  return tools_.localize(key, english, std::move(arguments));
}

std::string WorldFeature::roomName(const std::string& room) const {
  return localizedRoomName(tools_.localization, room);
}

}  // namespace yorl
