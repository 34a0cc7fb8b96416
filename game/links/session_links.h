// What the session group offers the other feature groups and the core: whether the window hosts multiplayer and what
// its menus remember. Found through the feature list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yorl {

// What the slot, cloud and backup menus remember between their openings, and whether the start menu offers
// multiplayer; the main window reads the chosen rows when it carries out the frame action.
struct SessionMenus {
  std::vector<std::string> slotLabels;
  std::int32_t chosenSlot = 0;
  std::int32_t cloudRow = 0;
  std::vector<std::string> backupLabels;
  std::int32_t chosenBackup = 0;
  // Set once by a window that can host multiplayer.
  bool multiplayerEntry = false;
  // The shared rooms with their chat are part of this build (the controls card lists their keys).
  bool multiplayerRooms = false;
};

class MultiplayerMenuEntry {
 public:
  virtual ~MultiplayerMenuEntry() = default;
  // True once a window that can host multiplayer has asked for the main menu's multiplayer entry.
  virtual bool multiplayerEntryOffered() const = 0;
};

// The record of the session menus, which the core's slot, cloud and backup menus and the main window read and fill.
class SessionMenuRecord {
 public:
  virtual ~SessionMenuRecord() = default;
  virtual SessionMenus& menus() = 0;
};

}  // namespace yorl
