// Choosing a vibration strength (shown at once on the controller) and answering the session confirmations.
#include "game/settings/vibration_and_confirm.h"

#include "core/localization.h"
#include "core/scope_restore.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/links/settings_links.h"

namespace yorl {

std::vector<LocalizedText> vibrationStrengthRows(std::int32_t current) {
  std::vector<LocalizedText> rows;
  for (std::int32_t value = 0; value <= 100; value += 10) {
    rows.emplace_back([value, current](const Localization& l) {
      const std::string number = std::to_string(value);
      return value == current ? l.text("ui.vibration.current", "{value} percent, current", {{"value", number}})
                              : l.text("ui.vibration.level", "{value} percent", {{"value", number}});
    });
  }
  return rows;
}

std::span<const MenuIdPattern> VibrationAndConfirmFeature::menuIds() const {
  static constexpr MenuIdPattern kMenus[] = {menuNamed("vibrationstrength", MenuRole::Root | MenuRole::SettingsSubmenu),
                                             menuNamed("newconfirm", MenuRole::Confirmation),
                                             menuNamed("loadconfirm", MenuRole::Confirmation),
                                             menuNamed("quitconfirm", MenuRole::Confirmation)};
  return kMenus;
}

bool VibrationAndConfirmFeature::choose(const std::string& menuId, int row) {
  if (menuId == "vibrationstrength") {
    chooseStrength(row);
    return true;
  }
  if (row != 1) {
    const auto navigating = tools_.menus.backNavigationWhile(true);
    core_.dispatch(Action::Back);
    return true;
  }
  // The main window carries the action out after its next refresh; nothing is said here.
  if (menuId == "newconfirm") core_.requestAction(Action::NewGame);
  if (menuId == "loadconfirm") core_.requestAction(Action::Load);
  if (menuId == "quitconfirm") core_.requestAction(Action::Quit);
  return true;
}

bool VibrationAndConfirmFeature::back(const std::string& menuId) {
  return menuId == "vibrationstrength" && links_.get<SystemMenuNavigation>().systemMenuBack();
}

void VibrationAndConfirmFeature::chooseStrength(int row) {
  const std::int32_t strength = row * 10;
  tools_.state.vibrationStrength = strength;
  // The menu stays open on the chosen row; only the confirmation is spoken.
  tools_.menus.replaceRows(tools_.menus.bindLocalized("vibrationstrength", vibrationStrengthRows(strength)));
  tools_.outputs.present(tools_.localization.text("ui.vibration.set", "Vibration strength: {value} percent.",
                                                  {{"value", std::to_string(strength)}}),
                         AudioEvent::MenuMove, false);
  // Pattern 0 lets a connected controller show the new strength at once.
  tools_.outputs.last().vibrations.push_back(0);
}

}  // namespace yorl
