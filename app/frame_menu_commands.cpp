// The menu bar's command handlers and the window services they share: help pages, the browser, main-menu commands.
#include <algorithm>
#include <system_error>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/browser_address.h"
#include "app/game_frame.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/update/update_screen.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "online/online_session.h"

namespace yorl {

namespace {

// The address of a download page of the game website.
std::string downloadPage(std::string_view file) {
  std::string path = "/downloads/";
  // Appending takes the string_view as it is, which operator+ on a std::string may not accept; a
  // file "a.zip" becomes "/downloads/a.zip" before the website's address is put in front.
  path.append(file);
  return websiteAddress(path);
}

}  // namespace

// The four switches write the game's state directly and refresh, while the commands below them go
// through `fire` or `guardDialogue`, so a refusal on their way is spoken instead of leaving the
// event handler.
void GameFrame::onSettingsCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  switch (id) {
    case 1004:
    case 1005:
    case 1006:
    case 1007: {
      State& state = parts_->state;
      // The order must match the menu ids, as the id picks the pointer: 1006 gives index 2, the
      // stereo switch. Moving an entry here without its id would flip another setting.
      bool* switches[] = {&state.audio, &state.vibration, &state.stereo, &state.music};
      *switches[id - 1004] = event.IsChecked();
      refresh();
      return;
    }
    case 1008:
      // Quitting takes the guarded way, so a dialogue still waiting refuses it with a spoken
      // message.
      guardDialogue("quit");
      return;
    case 1013:
      showReport(controllerDiagnostics(), "windows.controller.diagnostics_title", "Controller diagnostics");
      return;
    case 1014:
      fire(Action::SettingsCommand, InputSource::Keyboard);
      return;
    case 1015:
      fire(Action::VibrationStrength, InputSource::Keyboard);
      return;
    case 1016:
      showReport(speechDiagnostics(), "windows.speech.diagnostics_title", "Screen reader diagnostics");
      return;
    default:
      return;
  }
}

void GameFrame::showReport(const std::string& report, const std::string& titleKey, const std::string& titleEnglish) {
  announce(report);
  // The window may already be busy when a report opens, so the earlier value is put back instead
  // of a plain false. While busy, `handleKey` and `handleChar` take nothing, and `onActivate` does
  // not count the focus going to the box as the player leaving.
  const bool wasBusy = busy_;
  busy_ = true;
  messageBox_(report, text(titleKey, titleEnglish));
  busy_ = wasBusy;
}

void GameFrame::onLanguageCommand(wxCommandEvent& event) {
  static constexpr const char* kPreferences[] = {"auto", "en", "de"};
  // A change of language renders the open menu again and speaks its focused row in the new language.
  parts_->language().setLanguage(kPreferences[event.GetId() - 1070]);
  refresh();
}

void GameFrame::onClockCommand(wxCommandEvent& event) {
  // The clock mode is the id's distance from 1020, so the menu ids must stay consecutive and in
  // the order of the modes.
  parts_->featureContext().core.setClockMode(event.GetId() - 1020);
  refresh();
}

void GameFrame::onHelpCommand(wxCommandEvent& event) {
  // The German page names serve as keys here; `openHelpInBrowser` exchanges them for the English
  // ones when another language is set.
  openHelpInBrowser(event.GetId() == 1017 ? "bedienung.html" : "typen.html");
}

void GameFrame::onWeekdayCommand(wxCommandEvent& event) {
  parts_->featureContext().core.setWeekdayOverride(event.GetId() - 1040);
  refresh();
}

void GameFrame::onSlotFileCommand(wxCommandEvent& event) {
  // Read now and captured by value, because the event is gone by the time the deferred call runs.
  const Action action = event.GetId() == 1033 ? Action::ImportSlot : Action::ExportSlot;
  // Runs after the menu has closed; a modal dialog in between keeps the window hidden from input.
  CallAfter([this, action] {
    // A window hidden or disabled by then drops the command; it is not tried again later.
    if (!IsShown() || !IsEnabled()) return;
    panel_->SetFocus();
    fire(action, InputSource::Keyboard);
  });
}

void GameFrame::onCaughtHintCommand(wxCommandEvent& event) {
  // The new value is the item's check mark, not the opposite of the stored one, so menu and
  // preference cannot drift apart here.
  const bool on = event.IsChecked();
  parts_->feature<Preferences>().setCaughtHint(on);
  refresh();
  announce(on ? text("windows.hints.caught_on", "Already caught hint: on.")
              : text("windows.hints.caught_off", "Already caught hint: off."));
}

void GameFrame::onFeedbackCommand(wxCommandEvent&) {
  if (busy_ || !isActive()) return;
  // False means that no form opened, and the player is told what is needed first.
  if (screens_->account().openFeedbackForm()) return;
  announce(text("windows.report.unavailable",
                "Sign in to your online account and finish the current interaction before sending feedback."));
}

void GameFrame::onUpdateCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 1068:
      screens_->update().checkNow();
      return;
    case 1069:
      openBrowser(downloadPage("Orvane-Windows-x64.zip"));
      return;
    case 1073:
      openBrowser(downloadPage("Orvane-Windows-x64-Setup.exe"));
      return;
    case 1074:
      openBrowser(websiteAddress("/changelog.html"));
      return;
    default:
      return;
  }
}

void GameFrame::guardDialogue(const std::string& command) {
  GameParts& game = *parts_;
  // The start screen is asked first, so a waiting output does not hold up its three commands; any
  // other command does nothing there.
  if (game.screen().atStartScreen) {
    if (command == "load")
      fire(Action::Load, InputSource::Keyboard);
    else if (command == "quit")
      fire(Action::Quit, InputSource::Keyboard);
    else if (command == "new")
      fire(Action::NewGame, InputSource::Keyboard);
    return;
  }
  // This stands before the load below, so loading is refused too while a dialogue waits.
  if (game.outputQueue().waiting()) {
    announce(text("windows.dialog.open", "The current dialogue is still open."));
    return;
  }
  // Loading is the window's own slot command: it needs no game menu on the way.
  if (command == "load") {
    fire(Action::Load, InputSource::Keyboard);
    return;
  }
  // `fire` catches its own errors, but this call goes straight to the game and needs its own
  // catch.
  try {
    game.startScreen().chooseMainMenuEntry(command);
  } catch (const std::exception& error) {
    refuseUnavailable(failureText(error));
  }
  refresh();
}

void GameFrame::openHelpInBrowser(const wxString& page) {
  std::string name = page.ToStdString(wxConvUTF8);
  // Every language but German gets the English pages. A page other than these two keeps its name.
  if (parts_->localization.language() != "de") {
    if (name == "bedienung.html") name = "bedienung.en.html";
    if (name == "typen.html") name = "typen.en.html";
  }
  const std::filesystem::path path = environment_.programFolder / "data" / name;
  const std::string shown = path.string();
  std::error_code error;
  // With the error code passed in, a path that cannot be read gives false instead of throwing, and
  // is reported like a missing page.
  if (!std::filesystem::is_regular_file(path, error)) {
    helpErrorReporter_(wxString::FromUTF8(text(
        "windows.help.missing",
        "The help page is missing. Please extract the game again with its data folder.\n\n{path}", {{"path", shown}})));
    return;
  }
  const wxString address = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(shown)));
  // The launcher runs only once the address has passed the check; a refused address and a failed
  // launch end in the same message, which names the file.
  if (!isAllowedBrowserAddress(address.ToStdString(wxConvUTF8)) || !helpBrowserLauncher_(address)) {
    helpErrorReporter_(wxString::FromUTF8(
        text("windows.help.open_failed",
             "The help page could not open in your default browser. You can open the file yourself:\n\n{path}",
             {{"path", shown}})));
  }
}

void GameFrame::openBrowser(const std::string& address) {
  // Both a refused address and a browser that did not start fall through to the spoken answers
  // below.
  if (isAllowedBrowserAddress(address) && helpBrowserLauncher_(wxString::FromUTF8(address))) return;
  if (isPlaceholderAddress(address)) {
    // No page stands behind the address yet: spoken, it would only send the player looking for it.
    announce(serviceNotAvailableText().render(parts_->localization));
    return;
  }
  announce(text("windows.login.browser_failed", "The browser could not be opened. Please open {url} yourself.",
                {{"url", address}}));
}

void GameFrame::localizeDialogButtons(wxWindow* dialog) {
  if (dialog == nullptr) return;
  // The cast gives null when the dialog has no such button or the id belongs to another kind of
  // window, so a dialog with just one of the two works as well.
  if (auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))) ok->SetLabel(wxText("windows.dialog.ok", "OK"));
  if (auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL))) {
    cancel->SetLabel(wxText("windows.dialog.cancel", "Cancel"));
  }
}

}  // namespace yorl
