// The start, slot, cloud, backup and debug menus as a feature: their choices and where back leads from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/feature.h"
#include "game/feature_context.h"
#include "game/session/session_links.h"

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

class SessionFeature final : public Feature, public MultiplayerMenuEntry {
 public:
  // MultiplayerMenuEntry
  bool multiplayerEntryOffered() const override { return menus_.multiplayerEntry; }

  explicit SessionFeature(FeatureContext& context)
      : tools_(context.tools), links_(context.links), core_(context.core) {}
  std::span<const MenuIdPattern> menuIds() const override;
  bool choose(const std::string& menuId, int row) override;
  // The debug menus are explained by the system menus, as their rows are chosen there.
  bool help(const std::string& menuId, int row) override;
  bool back(const std::string& menuId) override;

  SessionMenus& menus() { return menus_; }

 private:
  Toolbox tools_;
  Links links_;
  CoreRequests& core_;
  SessionMenus menus_;
};

}  // namespace yorl
