// The room screen's lists in the current language, the room snapshot of a room report and the actor-list menus
// other features open.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/base/toolbox.h"
#include "game/world/world_feature.h"

namespace yorl {

bool WorldFeature::relabelRoomMenus() {
  const std::string& id = tools_.menus.current();
  std::vector<std::string> labels;
  if (id == "room") {
    labels = roomEntryLabels();
  } else if (id.starts_with("object:")) {
    if (const WorldObject* object = roomObject(id.substr(7))) labels = objectActionLabels(*object);
  } else if (id.starts_with("fieldtool:objects:")) {
    for (const std::string& objectId : listRowIds) {
      const WorldObject* object = roomObject(objectId);
      if (object == nullptr) return false;
      labels.push_back(object->name.render(tools_.localization));
    }
  } else {
    return false;
  }
  if (labels.empty()) return false;
  tools_.menus.replaceRows(std::move(labels));
  tools_.menus.select(
      std::clamp<std::int32_t>(tools_.menus.selection(), 0, static_cast<std::int32_t>(tools_.menus.rows().size()) - 1));
  tools_.outputs.dropPositionAnnouncements();
  tools_.menus.announceFocused(AudioEvent::MenuMove, {});
  return true;
}

void WorldFeature::roomPlayersChanged() {
  // Only the room screen of the room the player stands in lists the room's players.
  if (tools_.menus.current() != "room" || roomEntriesRoom_ != tools_.state.map) return;
  const std::vector<RoomMenuEntry> before = roomEntries_;
  const std::vector<std::string> shown = tools_.menus.rows();
  const std::int32_t row = tools_.menus.selection();
  refreshRoomEntries();
  std::vector<std::string> labels = roomEntryLabels();
  const auto sameEntry = [](const RoomMenuEntry& one, const RoomMenuEntry& other) {
    return one.kind == other.kind && one.id == other.id;
  };
  if (labels == shown && std::equal(before.begin(), before.end(), roomEntries_.begin(), roomEntries_.end(), sameEntry))
    return;
  // The focus follows its entry to the entry's new row; an entry that is gone leaves the focus on its row.
  std::int32_t focus = row;
  bool kept = false;
  if (row >= 0 && static_cast<std::size_t>(row) < before.size()) {
    const auto found = std::find_if(roomEntries_.begin(), roomEntries_.end(), [&](const RoomMenuEntry& entry) {
      return sameEntry(entry, before[static_cast<std::size_t>(row)]);
    });
    if (found != roomEntries_.end()) {
      focus = static_cast<std::int32_t>(found - roomEntries_.begin());
      kept = true;
    }
  }
  // The focused row is said again only when what it says changed.
  const bool quiet = kept && static_cast<std::size_t>(row) < shown.size() &&
                     labels[static_cast<std::size_t>(focus)] == shown[static_cast<std::size_t>(row)];
  tools_.menus.select(focus);
  tools_.menus.updateRows(std::move(labels), {}, quiet ? 1 : 0);
}

std::optional<RoomReportSnapshot> WorldFeature::roomEntriesOf() {
  if (core_.atStartScreen() || !tools_.database.maps.contains(tools_.state.map)) return std::nullopt;
  RoomReportSnapshot snapshot;
  snapshot.room = tools_.state.map;
  snapshot.roomName = localizedRoomName(tools_.localization, tools_.state.map);
  snapshot.description = roomDescription(tools_.state.map, true);
  snapshot.environmentFlag = environmentStarted ? 1 : 0;
  for (const RoomMenuEntry& entry : roomObjects()) {
    if (entry.kind == 3) continue;
    std::string label = entry.label.render(tools_.localization);
    (entry.kind == 0 || entry.kind == 1 ? snapshot.people : snapshot.objects).push_back(std::move(label));
  }
  return snapshot;
}

void WorldFeature::openActorListMenu(const std::string& id, std::vector<LocalizedText> rows) {
  if (id != "phone" && id != "seeker" && id != "journal_list") {
    throw std::invalid_argument("Unsupported actor list menu");
  }
  tools_.openLocalizedMenu(id, std::move(rows));
}

}  // namespace yorl
