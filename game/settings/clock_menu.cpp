// The debug clock menu's feature: a confirmed row sets that clock mode.
#include "game/settings/clock_menu.h"

#include "game/game.h"

namespace yorl {

std::span<const MenuIdPattern> ClockMenuFeature::menuIds() const {
  static constexpr MenuIdPattern kMenus[] = {menuNamed("time")};
  return kMenus;
}

// A confirmed row of the "time" menu: that clock mode, the menu again, then the clock text (debug mode only).
bool ClockMenuFeature::choose(const std::string&, int row) {
  if (!game_.debugMode || row < 0 || row > kLastClockMode) return true;
  game_.state.clockMode = row;
  game_.timeMenu();
  game_.present(game_.clockModeText(), AudioEvent::MenuMove, false);
  return true;
}

}  // namespace yorl
