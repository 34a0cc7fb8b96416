// The room screen's lists in the current language, the room snapshot of a room report and the actor-list menus
// other features open.
#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "game/game.h"
#include "game/world/world_feature.h"

namespace yorl {

bool WorldFeature::relabelRoomMenus() {
  const std::string& id = game_.menus().menuId;
  std::vector<std::string> labels;
  if (id == "room") {
    labels = roomEntryLabels();
  } else if (id.starts_with("object:")) {
    if (const WorldObject* object = roomObject(id.substr(7))) labels = objectActionLabels(*object);
  } else if (id.starts_with("fieldtool:objects:")) {
    for (const std::string& objectId : listRowIds) {
      const WorldObject* object = roomObject(objectId);
      if (object == nullptr) return false;
      labels.push_back(object->name.render(game_.localization));
    }
  } else {
    return false;
  }
  if (labels.empty()) return false;
  game_.menus().rows = std::move(labels);
  game_.menus().selection =
      std::clamp<std::int32_t>(game_.menus().selection, 0, static_cast<std::int32_t>(game_.menus().rows.size()) - 1);
  removePositionAnnouncements(game_.outputQueue().outputs);
  game_.focusedEntryText(AudioEvent::MenuMove, {});
  return true;
}

std::optional<RoomReportSnapshot> WorldFeature::roomEntriesOf() {
  if (game_.atStartScreen || !game_.database->maps.contains(game_.state.map)) return std::nullopt;
  RoomReportSnapshot snapshot;
  snapshot.room = game_.state.map;
  snapshot.roomName = game_.currentRoomName();
  snapshot.description = roomDescription(game_.state.map, true);
  snapshot.environmentFlag = environmentStarted ? 1 : 0;
  for (const RoomMenuEntry& entry : roomObjects()) {
    if (entry.kind == 3) continue;
    std::string label = entry.label.render(game_.localization);
    (entry.kind == 0 || entry.kind == 1 ? snapshot.people : snapshot.objects).push_back(std::move(label));
  }
  return snapshot;
}

void WorldFeature::openActorListMenu(const std::string& id, std::vector<LocalizedText> rows) {
  if (id != "phone" && id != "seeker" && id != "journal_list") {
    throw std::invalid_argument("Unsupported actor list menu");
  }
  game_.openLocalizedMenu(id, std::move(rows));
}

}  // namespace yorl
