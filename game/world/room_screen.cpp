// The room screen: its entries, the choices of the room and object menus, and using a world object.
#include <cstdio>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/links/exploration_links.h"
#include "game/links/multiplayer_links.h"
#include "game/links/party_links.h"
#include "game/links/travel_tools.h"
#include "game/world/world_feature.h"

namespace yorl {

namespace {

// True when the exploration services took the object over.
bool exploreSite(const Links& links, const WorldObject& object) {
  // Without exploration services this answers false, and callers go on with the ordinary handling
  // of the object.
  auto* sites = links.find<ExplorationSites>();
  return sites != nullptr && sites->explorationCollectObject(object);
}

// Both limits are tested with < before one piece is added: a stack of 9998 may grow to 9999, and a
// bag of 9999 kinds may grow to 10000.
constexpr std::int32_t kBagStackLimit = 9999;
constexpr std::size_t kBagKindLimit = 10000;

// For these kinds the flag "object:" plus the id records that the object was taken. Trees are left
// out because they are remembered per day instead.
bool takenOnce(const WorldObject& object) { return object.kind == "item" || object.kind == "hidden"; }

// Must agree with objectActionLabels: a usable object has an action row above Describe, and
// chooseObjectRow counts rows by this answer.
bool usable(const WorldObject& object) { return takenOnce(object) || object.kind == "tree"; }

}  // namespace

// Builds the list in a fixed order: characters, the provider's entries, objects, then stairs. The
// first number of an entry is its kind, 0 for a character, 2 for an object and 3 for stairs, and
// chooseRoomEntry branches on it.
std::vector<RoomMenuEntry> WorldFeature::roomObjects() const {
  std::vector<RoomMenuEntry> entries;
  for (const Actor* actor : actorsHere()) entries.push_back({0, actor->id, -1, actor->name, {}});
  // The provider may be unset and may also return nothing; in both cases the list simply continues
  // with the objects.
  if (roomEntryProvider) {
    if (auto players = roomEntryProvider()) {
      for (RoomMenuEntry& entry : *players) entries.push_back(std::move(entry));
    }
  }
  const Map& room = tools_.database.maps.at(tools_.state.map);
  for (const WorldObject& object : room.objects) {
    // A picked-up item disappears from the list, while a harvested tree stays.
    if (takenOnce(object) && tools_.state.flags.contains("object:" + object.id)) continue;
    entries.push_back({2, object.id, -1, object.name, {}});
  }
  // A stairs entry carries the destination room as its id and 0 for up or 1 for down as its index.
  // The index is fixed, not a position, so a room with only stairs down still uses 1.
  if (!room.stairsUp.empty()) {
    entries.push_back({3, room.stairsUp, 0, localizedText("objects.stairs_up", "Stairs up", {}), {}});
  }
  if (!room.stairsDown.empty()) {
    entries.push_back({3, room.stairsDown, 1, localizedText("objects.stairs_down", "Stairs down", {}), {}});
  }
  return entries;
}

// The entries and the room they belong to are set together. Readers compare that room with the
// current map to notice a list left over from another room.
void WorldFeature::refreshRoomEntries() {
  roomEntries_ = roomObjects();
  roomEntriesRoom_ = tools_.state.map;
}

// Gives one label per entry in the same order, so a menu row number is also an index into
// roomEntries_.
std::vector<std::string> WorldFeature::roomEntryLabels() const {
  std::vector<std::string> labels;
  labels.reserve(roomEntries_.size());
  for (const RoomMenuEntry& entry : roomEntries_) labels.push_back(entry.label.render(tools_.localization));
  return labels;
}

// An object has one kind, so at most one action precedes Describe. That puts Describe on row 1 for
// trees, items and hidden finds, and on row 0 for the others.
std::vector<std::string> WorldFeature::objectActionLabels(const WorldObject& object) const {
  std::vector<std::string> labels;
  if (object.kind == "tree") labels.push_back(text("objects.harvest", "Harvest"));
  if (object.kind == "item") labels.push_back(text("objects.take", "Take"));
  if (object.kind == "hidden") labels.push_back(text("objects.examine", "Examine"));
  labels.push_back(text("objects.describe", "Describe"));
  return labels;
}

// Rebuilds the entries before binding the labels, since the renderer reads roomEntries_ and would
// otherwise show the earlier list.
void WorldFeature::showRoom() {
  noteHealerHere();
  refreshRoomEntries();
  // Bound, so that a language change renders the open room menu again.
  std::vector<std::string> labels = tools_.bindMenuRenderer("room", [this] { return roomEntryLabels(); });
  // A room with no entries opens no menu: the rows are cleared, the menu is closed and the player
  // hears the empty-room cue.
  if (labels.empty()) {
    tools_.menus.clearRows();
    tools_.menus.close();
    tools_.menus.select(0);
    GameOutput output;
    output.cues = {AudioEvent::EmptyRoom};
    output.waits = true;
    tools_.outputs.push(std::move(output));
    return;
  }
  // Coming back to the room, by Escape or when what a character opened ends, the list stands on the row that was
  // chosen last (the character's own row, wherever it has moved to since).
  if (!tools_.menus.nextSelection() && chosenEntryRoom_ == tools_.state.map) {
    for (std::size_t row = 0; row < roomEntries_.size(); ++row) {
      if (roomEntries_[row].id == chosenEntryId_) tools_.menus.focusNext(static_cast<std::int32_t>(row));
    }
  }
  tools_.openMenu("room", std::move(labels), AudioEvent::MenuMove);
}

// Searches only the current map, so an id kept from another room normally yields null. The pointer
// refers to the database's own object, not to a copy.
const WorldObject* WorldFeature::roomObject(const std::string& id) const {
  for (const WorldObject& object : tools_.database.maps.at(tools_.state.map).objects) {
    if (object.id == id) return &object;
  }
  return nullptr;
}

// Acts on a row of the last built list. It returns false only when a field-move spot has no
// service to open it; the other paths count as handled, even when the list is just shown again.
bool WorldFeature::chooseRoomEntry(int row) {
  // A list from another room or a row outside it is not acted on; the current room is shown
  // instead.
  if (roomEntriesRoom_ != tools_.state.map || row < 0 || static_cast<std::size_t>(row) >= roomEntries_.size()) {
    showRoom();
    return true;
  }
  // Copied, because showRoom replaces roomEntries_ and a reference into it would dangle.
  const RoomMenuEntry entry = roomEntries_[static_cast<std::size_t>(row)];
  // Remembered before anything is opened, so showRoom can find this row again on the way back.
  chosenEntryRoom_ = tools_.state.map;
  chosenEntryId_ = entry.id;
  if (entry.kind == 0) {
    // The character is looked up afresh, since they may have left after the list was built.
    if (const Actor* actor = actorHere(entry.id, false)) {
      // Closed before the interaction starts, so the call cannot close a menu that the interaction
      // opens.
      tools_.menus.close();
      core_.interact(*actor);
    } else {
      tools_.present(
          text("actors.unavailable", "{name} is no longer here.", {{"name", entry.label.render(tools_.localization)}}),
          AudioEvent::MenuMove, false);
    }
    return true;
  }
  if (entry.kind == 1) {
    // If the remote entry cannot be entered, the list is rebuilt.
    if (!RoomAnswers(links_).enterRemoteRoomEntry(entry.id)) showRoom();
    return true;
  }
  if (entry.kind == 2) {
    const WorldObject* object = roomObject(entry.id);
    // The object of an exploration site is offered to its services first, also once its find was taken.
    if (object != nullptr && exploreSite(links_, *object)) return true;
    // The object may have been taken since the list was built; showing the room again removes its
    // row.
    if (object == nullptr || (takenOnce(*object) && tools_.state.flags.contains("object:" + object->id))) {
      showRoom();
      return true;
    }
    // A field-move spot is opened by the party's field moves or its travel help.
    if (object->kind.starts_with("hm_")) {
      auto* spots = links_.find<FieldMoveSpots>();
      if (spots == nullptr) return false;
      spots->exploreFieldMoveSpot(*object);
      return true;
    }
    // Bound, so that a language change renders the open object menu again.
    const std::string menuId = "object:" + object->id;
    // The renderer keeps the id, not the pointer, and looks the object up each time it runs. If
    // the current room no longer has it, the result is an empty list.
    std::vector<std::string> labels = tools_.bindMenuRenderer(menuId, [this, id = object->id] {
      const WorldObject* shown = roomObject(id);
      return shown == nullptr ? std::vector<std::string>{} : objectActionLabels(*shown);
    });
    tools_.openMenu(menuId, std::move(labels), AudioEvent::MenuMove);
    return true;
  }
  // A stairs row keeps the number of its stairs.
  takeStairs(static_cast<Stairs>(entry.index));
  return true;
}

// Row 0 uses a usable object and row 1 describes it; for other objects row 0 describes. Further
// rows do nothing but still count as handled.
bool WorldFeature::chooseObjectRow(const std::string& objectId, int row) {
  const WorldObject* object = roomObject(objectId);
  if (object == nullptr) {
    showRoom();
    return true;
  }
  const int describeRow = usable(*object) ? 1 : 0;
  if (usable(*object) && row == 0) {
    useWorldObject(*object);
    tools_.menus.close();
  } else if (row == describeRow) {
    tools_.present(object->text.render(tools_.localization), AudioEvent::MenuMove, false);
  }
  return true;
}

// Works from the id of the open menu: "object:" is seven characters, so "object:oak" gives "oak".
// Other menus are left alone.
void WorldFeature::describeObjectOfMenu() {
  const std::string& id = tools_.menus.current();
  if (!id.starts_with("object:")) return;
  if (const WorldObject* object = roomObject(id.substr(7))) {
    tools_.present(object->text.render(tools_.localization), AudioEvent::MenuMove, false);
  }
}

// Only checks for room and tells the player when there is none. It adds nothing; the caller raises
// the count after a true answer.
bool WorldFeature::objectToBag(const WorldObject& object) {
  const auto& inventory = tools_.state.inventory;
  const auto held = inventory.find(object.item);
  const bool room = held != inventory.end() ? held->second < kBagStackLimit : inventory.size() < kBagKindLimit;
  if (!room) {
    tools_.present(text("objects.bag_full", "There is no room for this item in the Bag. You can collect it later."),
                   AudioEvent::MenuMove, false);
  }
  return room;
}

// The result tells whether the exploration services took the object over, not whether something
// was picked up: a successful harvest or pickup also returns false.
bool WorldFeature::useWorldObject(const WorldObject& object) {
  State& state = tools_.state;
  const Database& database = tools_.database;
  const auto locked = database.learningObjectConditions.find(object.id);
  // The lock is tested first, so a locked object reaches neither the exploration services nor the
  // bag.
  if (locked != database.learningObjectConditions.end() && !conditionHolds(locked->second)) {
    tools_.present(text("objects.learning_locked", "The teaching compartment is locked. {description}",
                        {{"description", object.text.render(tools_.localization)}}),
                   AudioEvent::NPCInteract, true);
    return false;
  }
  if (exploreSite(links_, object)) return true;
  const std::string item = localizedItemName(tools_.localization, object.item);
  if (object.kind == "tree") {
    std::string date;
    // The harvest depends on the day. If the clock cannot give one, the player is told to wait and
    // the tree stays unchanged.
    try {
      const CalendarDay day = tools_.clock.today();
      char buffer[16];
      // Zero padding gives each day one fixed spelling, with month 5 written as 05. The flag
      // comparison below relies on that.
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", static_cast<int>(day.year), static_cast<int>(day.month),
                    static_cast<int>(day.day));
      date = buffer;
    } catch (const std::exception&) {
      tools_.present(text("objects.fruit_wait", "The fruit needs a little more time."), AudioEvent::MenuMove, false);
      return false;
    }
    // The closing colon keeps ids apart: the prefix for "oak1" does not match flags of "oak10".
    const std::string prefix = "harvest:" + object.id + ":";
    if (state.flags.contains(prefix + date)) {
      tools_.present(text("objects.harvest_done", "You have picked this tree's fruit for today."), AudioEvent::MenuMove,
                     false);
      return false;
    }
    // Tested before the flags change, so a full bag does not use up today's harvest.
    if (!objectToBag(object)) return false;
    // Flags of earlier days are dropped before today's is added, which leaves one harvest flag per
    // tree instead of one for each day.
    std::erase_if(state.flags, [&prefix](const std::string& flag) { return flag.starts_with(prefix); });
    state.flags.insert(prefix + date);
    ++state.inventory[object.item];
    tools_.present(text("objects.harvested", "Picked {item}.", {{"item", item}}), AudioEvent::ItemPickup, true);
    return false;
  }
  // Checked here as well as in the room list, because an object menu can be used without the list
  // being rebuilt.
  if (state.flags.contains("object:" + object.id)) {
    tools_.present(text("objects.already_taken", "There is nothing left here."), AudioEvent::MenuMove, false);
    return false;
  }
  // A full bag ends here before the taken flag is set, so the object stays in the room for later.
  if (!objectToBag(object)) return false;
  state.flags.insert("object:" + object.id);
  ++state.inventory[object.item];
  // Hidden finds differ from other objects only in the message; the flag and the count are already
  // set in the same way.
  if (object.kind == "hidden") {
    tools_.present(text("objects.hidden_found", "You examine the spot and find {item}.", {{"item", item}}),
                   AudioEvent::ItemPickup, true);
  } else {
    tools_.present(text("objects.taken", "You receive {item}.", {{"item", item}}), AudioEvent::ItemPickup, true);
  }
  // A machine lying in the world earns its travel tool like a bought one.
  grantItemTravelTools(object.item);
  return false;
}

}  // namespace yorl
