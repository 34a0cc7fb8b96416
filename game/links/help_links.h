// What the help group offers the other feature groups: the entry help of the menus they share.
#pragma once

#include <string>

namespace yorl {

struct Toolbox;

// The help of the focused row of a pastime menu; true when it answered, only for a row inside the menu.
bool worldMenuHelp(const Toolbox& tools, const std::string& menuId, int row);

}  // namespace yorl
