// The entry help of the League entrance, event menus and pastime menus.
#pragma once

namespace yorl {

class Game;

void registerWorldMenuHelp(Game& game);

}  // namespace yorl
