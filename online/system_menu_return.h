// Focus on the system menu entry that opened an online screen, once the screen has closed back to that menu.
#pragma once

#include <string>

namespace yorl {

class GameParts;

// The system menu the screen went back to (start, main or more) stands on the entry that opened it: its history may
// have been left behind on the way (a form, a table), so the entry is looked up among the menu's own. Says the newly
// focused row instead of the menu's last line; does nothing on another menu or when the entry is already focused.
void focusSystemMenuEntry(GameParts& game, const std::string& entry);

}  // namespace yorl
