// The menus of personal destinations: the list, colour, name, detail and delete menus with their choices, back
// handling, help and the name prompt's answer.
#include <stdexcept>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/toolbox.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// The main window answers this frame action with the destination name prompt.
constexpr int kWaypointNamePromptAction = 42;

struct WaypointColorText {
  const char* key;
  const char* english;
};

// The index is both the colour number stored in a destination's flag and the row in the colour
// menu. Reordering the entries would change the colour of saved destinations, and adding one also
// means widening the 0 to 6 checks in waypointMenuChoice and parseWaypoints.
constexpr WaypointColorText kWaypointColors[] = {
    {"waypoint.color.red", "Red"},     {"waypoint.color.orange", "Orange"}, {"waypoint.color.yellow", "Yellow"},
    {"waypoint.color.green", "Green"}, {"waypoint.color.blue", "Blue"},     {"waypoint.color.purple", "Purple"},
    {"waypoint.color.white", "White"},
};

}  // namespace

// Parsed from the flags again at every call, so an edit needs to change nothing but the flags. The
// strict check runs each time: one bad flag, or a room the content lacks, throws out of the menu
// code that asked.
std::vector<Waypoint> WorldFeature::waypoints() const { return parseWaypoints(tools_.state, tools_.database, false); }

// Looks up by number and not by list position. The number survives renaming and recolouring, so
// the selection does too; after a deletion the result is empty.
std::optional<Waypoint> WorldFeature::selectedWaypointRecord() const {
  for (const Waypoint& waypoint : waypoints()) {
    if (waypoint.number == selectedWaypoint) return waypoint;
  }
  return std::nullopt;
}

std::vector<std::string> WorldFeature::waypointColorNames() const {
  std::vector<std::string> names;
  for (const WaypointColorText& color : kWaypointColors) names.push_back(text(color.key, color.english));
  return names;
}

std::string WorldFeature::waypointLabel(const Waypoint& waypoint) const {
  // The index is not checked here. It relies on parseWaypoints and the colour menu both admitting
  // just 0 to 6.
  const auto& color = kWaypointColors[static_cast<std::size_t>(waypoint.color)];
  return text("waypoint.label", "{name}, {color}",
              {{"name", waypoint.name.empty() ? roomName(waypoint.room) : waypoint.name},
               {"color", text(color.key, color.english)}});
}

std::vector<std::string> WorldFeature::waypointRows(const std::string& id) const {
  if (id == "waypoints") {
    // The create entry takes row 0, so the destination at list index 0 is on row 1.
    // waypointMenuChoice and describeWaypoint subtract 1 to get back to the index.
    std::vector<std::string> rows = {text("waypoint.create", "Save current location as a personal destination")};
    for (const Waypoint& waypoint : waypoints()) rows.push_back(waypointLabel(waypoint));
    return rows;
  }
  if (id == "waypointname") {
    // Row 1 differs between the two modes: it asks for the keyboard prompt for a new destination,
    // but drops the personal name of an existing one. waypointMenuChoice tests creatingWaypoint in
    // the same way, so the two must change together.
    if (creatingWaypoint) {
      return {text("waypoint.use_location", "Save with location name"),
              text("waypoint.enter_name", "Enter a name with the keyboard")};
    }
    return {text("waypoint.save_name", "Save name"), text("waypoint.use_location_existing", "Use location name")};
  }
  if (id == "waypointcolor") return waypointColorNames();
  if (id == "waypointdetail" || id == "waypointdelete") {
    const std::optional<Waypoint> selected = selectedWaypointRecord();
    // These two menus cannot be built without a record. showSelectedWaypoint checks for one first
    // and opens the list instead.
    if (!selected) throw std::logic_error("Missing selected waypoint");
    const std::string label = waypointLabel(*selected);
    if (id == "waypointdelete") {
      return {text("waypoint.delete_named", "Delete destination: {name}", {{"name", label}}),
              text("waypoint.keep", "Keep")};
    }
    return {text("waypoint.navigate", "Start guidance: {name}", {{"name", label}}),
            text("waypoint.route", "Directions"), text("waypoint.rename", "Change name"),
            text("waypoint.recolor", "Change color"), text("waypoint.delete", "Delete destination")};
  }
  throw std::logic_error("Unknown waypoint menu");
}

void WorldFeature::openWaypointMenu(const std::string& id) {
  // The renderer builds rows from the current flags and selection whenever it runs. It holds its
  // own copy of the id, so it does not depend on the caller's string staying alive.
  std::vector<std::string> rows = tools_.bindMenuRenderer(id, [this, id] { return waypointRows(id); });
  tools_.openMenu(id, std::move(rows), AudioEvent::MenuMove);
}

void WorldFeature::showSelectedWaypoint() {
  openWaypointMenu(selectedWaypointRecord() ? "waypointdetail" : "waypoints");
}

// Stores a new destination or renames the selected one. The flag text contains every field, so
// there is no editing in place: a change means erasing the old key and inserting a new one.
void WorldFeature::saveWaypoint() {
  State& state = tools_.state;
  const std::vector<Waypoint> list = waypoints();
  Waypoint record;
  if (creatingWaypoint) {
    record.room = state.map;
    record.color = pendingWaypointColor;
    // Finds the smallest free number in one pass, which works because the list is sorted by
    // number. With 1, 2 and 4 taken, the candidate goes from 1 to 2 to 3, and 4 no longer matches,
    // so 3 is used. The list menu starts no creation at 100 entries, so the result stays within
    // the limit.
    record.number = 1;
    for (const Waypoint& existing : list) {
      if (existing.number == record.number) ++record.number;
    }
    // parseWaypoints refuses a destination in a room that is neither current nor visited. Without
    // this flag the new entry could make the check throw as soon as the player leaves the room.
    state.flags.insert("visited:" + state.map);
  } else {
    const std::optional<Waypoint> selected = selectedWaypointRecord();
    if (!selected) {
      openWaypointMenu("waypoints");
      return;
    }
    record = *selected;
    // The erase must come before the name changes, because the key is computed from the old
    // fields. A leftover flag would carry the same number twice and fail the next parse.
    state.flags.erase(waypointKey(record));
  }
  record.name = pendingWaypointName;
  state.flags.insert(waypointKey(record));
  // The detail menu finds its record through this number, so it has to be set before the menu
  // opens.
  selectedWaypoint = record.number;
  creatingWaypoint = false;
  openWaypointMenu("waypointdetail");
  tools_.present(text("waypoint.saved", "Destination saved: {name}.", {{"name", waypointLabel(record)}}),
                 AudioEvent::MenuConfirm, true);
}

bool WorldFeature::waypointMenuChoice(const std::string& id, int row) {
  const std::vector<Waypoint> list = waypoints();
  if (id == "waypoints") {
    if (row == 0) {
      if (list.size() >= static_cast<std::size_t>(kMostWaypoints)) {
        tools_.present(text("waypoint.full", "You already have 100 personal destinations."), AudioEvent::MenuMove,
                       false);
        return true;
      }
      creatingWaypoint = true;
      // Removes a name left over from an earlier edit, so that saving with the location name
      // stores an empty one.
      pendingWaypointName.clear();
      openWaypointMenu("waypointcolor");
    } else if (row > 0 && static_cast<std::size_t>(row) <= list.size()) {
      // This list has the same number order as the rows on screen, so the row leads straight to
      // the right record.
      selectedWaypoint = list[static_cast<std::size_t>(row - 1)].number;
      creatingWaypoint = false;
      showSelectedWaypoint();
    }
    return true;
  }
  if (id == "waypointcolor") {
    if (row < 0 || row > 6) return true;
    pendingWaypointColor = row;
    if (creatingWaypoint) {
      // While creating, the colour is just remembered. The flags stay untouched until
      // saveWaypoint, so backing out leaves no trace of the destination.
      pendingWaypointName.clear();
      openWaypointMenu("waypointname");
      return true;
    }
    if (std::optional<Waypoint> selected = selectedWaypointRecord()) {
      // Erased under the old colour and inserted under the new one, with number, room and name
      // kept.
      tools_.state.flags.erase(waypointKey(*selected));
      selected->color = row;
      tools_.state.flags.insert(waypointKey(*selected));
    }
    showSelectedWaypoint();
    return true;
  }
  if (id == "waypointname") {
    // The typed answer comes back through submitWaypointName, which does the saving. The other
    // paths below save at once, with the pending name or, on row 1, an empty one.
    if (row == 1 && creatingWaypoint) {
      core_.requestAction(static_cast<Action>(kWaypointNamePromptAction));
      return true;
    }
    if (row == 1) pendingWaypointName.clear();
    saveWaypoint();
    return true;
  }
  const std::optional<Waypoint> selected = selectedWaypointRecord();
  if (id == "waypointdetail") {
    if (!selected) return true;
    switch (row) {
      case 0:
        // The target is set first, so that navigationStatus() is asked with the new destination in
        // place.
        setNavigationTarget(selected->room);
        tools_.present(text("waypoint.guidance", "Personal destination: {name}. {guidance}",
                            {{"name", waypointLabel(*selected)}, {"guidance", navigationStatus()}}),
                       AudioEvent::MenuConfirm, true);
        break;
      case 1:
        tools_.present(routeGuidance(selected->room), AudioEvent::MenuMove, false);
        break;
      case 2:
        // Loading the present name lets "Save name" keep it if nothing is typed. The menu is
        // opened before the prompt is requested because submitWaypointName drops an answer when
        // another menu is current.
        pendingWaypointName = selected->name;
        openWaypointMenu("waypointname");
        core_.requestAction(static_cast<Action>(kWaypointNamePromptAction));
        break;
      case 3:
        openWaypointMenu("waypointcolor");
        break;
      case 4:
        openWaypointMenu("waypointdelete");
        break;
      default:
        break;
    }
    return true;
  }
  if (id == "waypointdelete") {
    if (row != 0) {
      showSelectedWaypoint();
      return true;
    }
    // If the record is already gone there is nothing to erase, and the player still lands on the
    // list.
    if (selected) tools_.state.flags.erase(waypointKey(*selected));
    openWaypointMenu("waypoints");
    tools_.present(text("waypoint.deleted", "Personal destination deleted."), AudioEvent::MenuConfirm, true);
    return true;
  }
  // False tells the caller that the id belongs to none of these menus; a row without effect still
  // returns true.
  return false;
}

bool WorldFeature::waypointBack(const std::string& id) {
  if (id == "waypoints") {
    openAtlasMenu();
  } else if (id == "waypointname" || id == "waypointcolor") {
    if (creatingWaypoint) {
      openWaypointMenu("waypoints");
    } else {
      showSelectedWaypoint();
    }
  } else if (id == "waypointdetail") {
    openWaypointMenu("waypoints");
  } else if (id == "waypointdelete") {
    showSelectedWaypoint();
  } else {
    return false;
  }
  return true;
}

bool WorldFeature::describeWaypoint(const std::string& id, int row) {
  if (!id.starts_with("waypoint")) return false;
  if (id == "waypoints" && row >= 1) {
    const std::vector<Waypoint> list = waypoints();
    // A row past the end counts as handled but says nothing.
    if (static_cast<std::size_t>(row) > list.size()) return true;
    const Waypoint& waypoint = list[static_cast<std::size_t>(row - 1)];
    tools_.present(text("waypoint.description", "{name}. Location: {location}. {route}",
                        {{"name", waypointLabel(waypoint)},
                         {"location", roomName(waypoint.room)},
                         {"route", routeGuidance(waypoint.room)}}),
                   AudioEvent::MenuMove, false);
    return true;
  }
  // A row outside the menu gives an empty entry instead of an access out of bounds.
  const std::string entry = row >= 0 && static_cast<std::size_t>(row) < tools_.menus.rows().size()
                                ? tools_.menus.rows()[static_cast<std::size_t>(row)]
                                : "";
  tools_.present(text("waypoint.help",
                      "{entry}. Personal destinations remember a visited location. The color is read aloud; a personal "
                      "name is optional.",
                      {{"entry", entry}}),
                 AudioEvent::MenuMove, false);
  return true;
}

void WorldFeature::submitWaypointName(const std::string& typed) {
  if (tools_.menus.current() != "waypointname") return;
  try {
    // Checked before anything is stored, because a bad name in a flag would make later parses
    // throw. The specific refusal is replaced by one general message, and the pending name stays
    // as it was.
    checkWaypointName(typed);
  } catch (const std::exception&) {
    tools_.present(text("waypoint.invalid_name",
                        "The destination name must contain at most 48 characters and no control characters."),
                   AudioEvent::MenuMove, false);
    return;
  }
  // An empty answer passes the check and means that the room's name is used.
  pendingWaypointName = typed;
  saveWaypoint();
}

// For leaving the prompt without an answer: a creation goes back to its name choices, while an
// existing destination returns to its details with its stored name unchanged.
void WorldFeature::leaveWaypointNameEntry() {
  if (tools_.menus.current() != "waypointname") return;
  if (creatingWaypoint) {
    openWaypointMenu("waypointname");
  } else {
    showSelectedWaypoint();
  }
}

}  // namespace yorl
