// The entry help of pastime menus.
#pragma once

#include <string>

namespace yorl {

class Game;

// The help of the focused row of a pastime menu; true when it answered, only for a row inside the menu.
bool worldMenuHelp(Game& game, const std::string& menuId, int row);

}  // namespace yorl
