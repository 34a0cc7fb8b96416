// Where the system menus opened the current menu from, as the shared back rules read it.
#pragma once

#include <string>

namespace yorl {

struct SystemMenuOrigin {
  // On while a row of "main" or "more" is carried out: a root menu opened then returns to that menu.
  bool choosingFromMainMenu = false;
  // The settings menu to which back returns from "time", "weekday" and "vibrationstrength"; empty when none.
  std::string settingsReturnMenu;
};

}  // namespace yorl
