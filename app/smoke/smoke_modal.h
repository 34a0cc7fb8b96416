// Driving a modal dialog from inside its own modal loop, with a deadline, and the answers the run gives dialogs.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <wx/string.h>

class wxDialog;
class wxTextEntryDialog;
class wxWindow;

namespace yorl::smoke {

// The first top-level window that is a dialog with exactly that title; null when none is open.
wxDialog* findDialog(const wxString& title);
// The first top-level window that is a text-entry dialog; null when none is open.
wxTextEntryDialog* firstTextEntryDialog();
// Has the button's own handler process a button command event, as a click would.
void pressButton(wxWindow& parent, int id);

// Runs `show`, which opens the modal dialog titled `title`; `answer` runs once inside the dialog's modal loop and
// ends it. When the dialog did not open and close within the deadline, any modal dialog still open is ended and
// std::runtime_error "Smoke modal dialog did not close: <title>" is thrown once `show` has returned.
void driveModal(const wxString& title, const std::function<void(wxDialog&)>& answer, const std::function<void()>& show,
                std::chrono::milliseconds deadline);

// A deferred answer to the first text-entry dialog: the value typed and OK, or Cancel when there is no value.
std::function<void()> textEntryAnswer(std::optional<std::string> value);
// Queues that answer on the application, so that it runs inside the modal loop of the dialog the next step opens.
void queueTextEntryAnswer(std::optional<std::string> value);

}  // namespace yorl::smoke
