// The start-up error box: a modal message of the game's own, which ends as every other dialog of the game does.
#pragma once

#include <string>

namespace yorl {

// Shows the message modally with its one OK button and the error icon, over no window. It ends on that button, on a
// quit signal (SIGTERM, SIGINT; the signal is taken and logged), and on the window manager's close of the box or of
// any window of the game beneath it (the window of an early start, which the toolkit would leave deaf while the box
// is open).
void showStartupErrorBox(const std::string& title, const std::string& message);

}  // namespace yorl
