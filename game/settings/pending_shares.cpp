// Stand-ins for the choices, back and help of the system menus while those files are not merged: a choice or back in
// a system menu says "This is not available yet." as before.
// Delete this file when system_menu_choice.cpp and system_menu_help.cpp are merged.
#include "game/game.h"
#include "game/settings/settings_feature.h"

namespace yorl {

namespace {

bool refuseSystemMenu(Game& game, const std::string& menuId) {
  if (menuId != "main" && menuId != "more" && menuId != "settings" && !menuId.starts_with("settings_")) return false;
  game.present(game.localize("game.unavailable", "This is not available yet."), AudioEvent::MenuMove, false);
  return true;
}

}  // namespace

bool SettingsFeature::systemMenuChoice(const std::string& menuId, int) { return refuseSystemMenu(game_, menuId); }

bool SettingsFeature::systemMenuBack() { return refuseSystemMenu(game_, game_.menus().menuId); }

bool SettingsFeature::systemMenuHelp() { return false; }

}  // namespace yorl
