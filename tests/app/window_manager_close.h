// What a window manager sends when the player closes a top-level window with its own keys or button: the close
// request of the X protocol, delivered to the program the way a real window manager delivers it.
#pragma once

class wxWindow;

namespace yorl::test {

// Sends the close request to the shown window; false when the display or the window's X window cannot be reached.
bool sendWindowManagerClose(wxWindow& window);

}  // namespace yorl::test
