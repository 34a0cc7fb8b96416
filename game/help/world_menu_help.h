// The entry help of the League entrance, event menus and pastime menus.
#pragma once

#include <string>

namespace yorl {

class Game;

// The help of the focused row (which may lie outside the menu) of one of these menus; true when it answered. The
// League entrance explains itself whatever the row; the others only for a row inside the menu.
bool worldMenuHelp(Game& game, const std::string& menuId, int row);

}  // namespace yorl
