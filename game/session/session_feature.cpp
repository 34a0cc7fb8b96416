// Where the session menus lead: choices go to the game's session operations, back to the menu opened before.
#include "game/session/session_feature.h"

#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/links/settings_links.h"

namespace yorl {

namespace {

// Routes what the player does in the session menus: a choice is handed on unchanged with its menu
// id and row, while back is decided here from the id alone. The friendship menus carry data after
// a colon, so back matches them by prefix before it compares the other ids by exact name. A false
// from back means that no rule here covers the id, as for "start" or "database".
constexpr std::string_view kFriendshipActions = "debug_friendship_actions:";
constexpr std::string_view kFriendshipConfirm = "debug_friendship_confirm:";

constexpr MenuIdPattern kSessionMenus[] = {
    menuNamed("start", MenuRole::System),
    menuNamed("slots"),
    menuNamed("slotconfirm", MenuRole::Question),
    menuNamed("cloud"),
    menuNamed("backups"),
    menuNamed("restoreconfirm", MenuRole::Question),
    menuNamed("database"),
    menuNamed("online"),
    menuNamed("debug", MenuRole::Root),
    menuPrefix("debug"),
    menuNamed("debug_origin", MenuRole::Question),
    menuPrefix(kFriendshipConfirm, MenuRole::Question),
};

}  // namespace

std::span<const MenuIdPattern> SessionFeature::menuIds() const { return kSessionMenus; }

bool SessionFeature::choose(const std::string& menuId, int row) { return coreMenus_.sessionChoice(menuId, row); }

// The start menu and the save slot and backup lists explain their rows with the other system menus.
bool SessionFeature::help(const std::string& menuId, int row) {
  if (menuId == "start" || menuId == "slots" || menuId == "backups")
    return links_.get<SystemMenuNavigation>().systemMenuHelp();
  return menuId.starts_with("debug") && links_.get<SystemMenuOperations>().debugMenuHelp(menuId, row);
}

bool SessionFeature::back(const std::string& id) {
  if (id.starts_with(kFriendshipActions)) {
    coreMenus_.sessionChoice("debug_friendship_open", 0);
  } else if (id.starts_with(kFriendshipConfirm)) {
    // Takes the part between the prefix and the last colon: "debug_friendship_confirm:ab:2" gives
    // "ab", so back asks for "debug_friendship_actions:ab". Without a second colon, rfind finds
    // the prefix's own colon at index 24, below the prefix size of 25, and the middle stays empty.
    const std::size_t last = id.rfind(':');
    const std::string middle = last > kFriendshipConfirm.size()
                                   ? id.substr(kFriendshipConfirm.size(), last - kFriendshipConfirm.size())
                                   : std::string();
    coreMenus_.sessionChoice(std::string(kFriendshipActions) + middle, -1);
  } else if (id == "slotconfirm") {
    coreMenus_.openSlotsAgain();
  } else if (id == "restoreconfirm") {
    coreMenus_.openBackupsMenu(menus_.backupLabels);
  } else if (id == "backups") {
    if (tools_.menus.returnTargetOf("backups") == "slots") {
      coreMenus_.openSlotsAgain();
    } else {
      coreMenus_.leaveMenu();
    }
  } else if (id == "slots" || id == "cloud") {
    // The order matters: a script that continues ends the step and leaves a pending return
    // unconsumed. The menu's own return target is used only when both calls answer false.
    if (!links_.get<ScriptOperations>().continueScriptAfterSave() && !core_.consumePendingReturn())
      coreMenus_.goToReturnTarget(id, true);
  } else if (id == "debug_origin" || id == "debug_friendship") {
    links_.get<SystemMenuOperations>().debugMenu();
  } else {
    return false;
  }
  return true;
}

}  // namespace yorl
