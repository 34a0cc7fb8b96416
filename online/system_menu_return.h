// Where an online screen hands the player back: the system menu entry that opened it, focused once the screen has
// closed back to that menu, or the game's own screen as the player left it, said again.
#pragma once

#include <string>

namespace yorl {

class GameParts;

// The system menu the screen went back to (start, main or more) stands on the entry that opened it: its history may
// have been left behind on the way (a form, a table), so the entry is looked up among the menu's own. Says the newly
// focused row instead of the menu's last line; does nothing on another menu or when the entry is already focused.
void focusSystemMenuEntry(GameParts& game, const std::string& entry);

// What the game says of the room the player stands in, as on arriving: its name, its description and who is here.
std::string roomWords(GameParts& game);

// Says the screen that has the focus: the focused row of the open menu with its position, or in the world the room
// the player stands in.
void sayFocusedScreen(GameParts& game);

}  // namespace yorl
