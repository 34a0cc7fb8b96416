// Makes the keyboard focus of a choice control known to the toolkit, so that the choice hears its focus events and
// the window knows it holds the focus.
#pragma once

class wxChoice;

namespace yorl {

// The toolkit's GTK port hands a choice's keyboard focus to an inner button of the native widget and tells the choice
// neither when that button takes the focus nor when it loses it: the choice would never hear that it was reached, and
// the window would take it for a control without the focus. This passes the inner button's focus on to the choice as
// the toolkit does for its other controls. Elsewhere the choice holds its focus itself and nothing is done.
void followChoiceFocus(wxChoice& choice);
// Puts the keyboard focus on the choice, also while its window is not shown yet. The GTK port would pass the focus
// on to the inner button only once the window is shown, and by then the window has given it to its default button.
void focusChoice(wxChoice& choice);

}  // namespace yorl
