// What the session group offers the other feature groups: whether the window hosts multiplayer. Found through the
// feature list.
#pragma once

namespace yorl {

class MultiplayerMenuEntry {
 public:
  virtual ~MultiplayerMenuEntry() = default;
  // True once a window that can host multiplayer has asked for the main menu's multiplayer entry.
  virtual bool multiplayerEntryOffered() const = 0;
};

}  // namespace yorl
