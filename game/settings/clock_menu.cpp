// The debug clock menu's feature: a confirmed row sets that clock mode.
#include "game/settings/clock_menu.h"

#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/links/settings_links.h"

namespace yorl {

std::span<const MenuIdPattern> ClockMenuFeature::menuIds() const {
  static constexpr MenuIdPattern kMenus[] = {menuNamed("time", MenuRole::Root | MenuRole::SettingsSubmenu)};
  return kMenus;
}

// The local time row and the fixed times of day.
bool ClockMenuFeature::help(const std::string&, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= tools_.menus.rows().size()) return false;
  tools_.present(row == 0 ? tools_.localize("time.help.local",
                                            "Uses the current local time. Morning is from 04:00 to 10:00, day from "
                                            "10:00 to 20:00, and night from 20:00 to 04:00.")
                          : tools_.localize("time.help.fixed",
                                            "Fixes the time of day for testing. Encounters, outdoor descriptions and "
                                            "time-dependent evolutions use this time."),
                 AudioEvent::MenuMove, false);
  return true;
}

// A confirmed row of the "time" menu: that clock mode, the menu again, then the clock text (debug mode only).
bool ClockMenuFeature::choose(const std::string&, int row) {
  if (!core_.debugMode() || row < 0 || row > kLastClockMode) return true;
  tools_.state.clockMode = row;
  coreMenus_.openTimeMenu();
  tools_.present(coreSettings_.clockModeText(), AudioEvent::MenuMove, false);
  return true;
}

bool ClockMenuFeature::back(const std::string&) { return links_.get<SystemMenuNavigation>().systemMenuBack(); }

}  // namespace yorl
