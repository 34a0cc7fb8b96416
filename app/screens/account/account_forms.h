// The online account's dialogs: the form an online session describes as JSON, shown with ordinary controls that
// screen readers know, and the room prompt on one line. The online saves ask a save's name in the same form.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class wxDialog;
class wxPanel;
class wxTextEntryDialog;
class wxWindow;

namespace yorl {

class ScreenHost;

class AccountForms {
 public:
  explicit AccountForms(ScreenHost& host);

  // Shows the form; the entered values as JSON text, nothing when cancelled. The window is busy while it is open;
  // the typed texts are cleared from the controls on every way out.
  std::optional<std::string> showForm(const nlohmann::json& description);
  // Asks the room prompt on one line, masked for a password; nothing when cancelled. Busy while it is open.
  std::optional<std::string> askRoomPrompt(const std::string& message, const std::string& value, bool masked);

  // Runs the form dialog modally and answers its return code (ShowModal by default).
  std::function<int(wxDialog&)> formRunner;
  // Runs the room prompt modally and answers its return code (ShowModal when empty).
  std::function<int(wxTextEntryDialog&)> promptRunner;

 private:
  // The read-only view of the room a report was opened in.
  wxPanel* roomPanel(wxWindow* parent, wxDialog& dialog, const nlohmann::json& view);

  ScreenHost& host_;
};

}  // namespace yorl
