// What the smoke run reads off the chat window: its native taskbar standing, its access keys and its two text fields.
#pragma once

#include <vector>

#include <wx/string.h>

class wxTopLevelWindow;
class wxWindow;

namespace yorl::smoke {

// The access keys of a row of control labels: the character after a label's first "&", upper-cased.
struct AccessKeys {
  // Labels that yield an access key (a duplicate still counts).
  int labelled = 0;
  bool duplicate = false;
};
AccessKeys collectAccessKeys(const std::vector<wxString>& labels);

// The labels of the panel's direct static texts, buttons and check boxes, in their order.
std::vector<wxString> accessKeyLabels(wxWindow& panel);

// True when the panel's editable text field holds the keyboard focus and its read-only one is multi-line (the last
// field of each kind decides).
bool editorFocusedAndHistoryMultiline(wxWindow& panel);

// True when the window has a taskbar and window-switcher entry of its own: a native top-level window with no
// transient parent and no hint to leave it out of the taskbar.
bool ownsTaskbarEntry(wxTopLevelWindow& window);

}  // namespace yorl::smoke
