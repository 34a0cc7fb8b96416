// The menu bar's command handlers: switches, language, test clock, slot files, hints, feedback, updates and help pages.
#include <system_error>

#include <wx/filename.h>
#include <wx/frame.h>

#include "app/browser_address.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"

namespace yorl {

namespace {

// The address of a download page of the game website.
std::string downloadPage(std::string_view file) {
  std::string path = "/downloads/";
  path.append(file);
  return websiteAddress(path);
}

}  // namespace

void FrameMenuBar::onSettingsCommand(wxCommandEvent& event) {
  const int id = event.GetId();
  switch (id) {
    case 1004:
    case 1005:
    case 1006:
    case 1007: {
      State& state = host_->parts().state;
      bool* switches[] = {&state.audio, &state.vibration, &state.stereo, &state.music};
      const bool on = event.IsChecked();
      *switches[id - 1004] = on;
      // The game's own words for the switch, as its settings menu confirms the change.
      struct Words {
        const char* onKey;
        const char* onEnglish;
        const char* offKey;
        const char* offEnglish;
      };
      static constexpr Words kWords[] = {
          {"settings.sounds.on", "Sound effects on.", "settings.sounds.off", "Sound effects off."},
          {"settings.vibration.on", "Vibration on.", "settings.vibration.off", "Vibration off."},
          {"settings.stereo", "Stereo.", "settings.mono", "Mono."},
          {"settings.music.on", "Music on.", "settings.music.off", "Music off."}};
      const Words& words = kWords[id - 1004];
      host_->sayWithGameFocus(on ? host_->text(words.onKey, words.onEnglish)
                                 : host_->text(words.offKey, words.offEnglish));
      return;
    }
    case 1008:
      host_->guardDialogue("quit");
      return;
    case 1013:
      showReport(controllerDiagnostics(), "windows.controller.diagnostics_title", "Controller diagnostics");
      return;
    case 1014:
      host_->fire(Action::SettingsCommand);
      return;
    case 1015:
      host_->fire(Action::VibrationStrength);
      return;
    case 1016:
      showReport(speechDiagnostics(), "windows.speech.diagnostics_title", "Screen reader diagnostics");
      return;
    default:
      return;
  }
}

void FrameMenuBar::showReport(const std::string& report, const std::string& titleKey, const std::string& titleEnglish) {
  // The box says the report as it opens, with its title and its button.
  const std::string title = host_->text(titleKey, titleEnglish);
  host_->setBusy(true);
  host_->messageBox(report, title);
  // A command of the menu bar runs once its menu closed, or before the toolkit tells that it closed (then while the
  // dialog is open): after the dialog nothing is open either way. The state read before the dialog may still be the
  // menu's, and kept it would leave the window busy, so that what the command says is lost as the focus returns.
  host_->setBusy(false);
  host_->sayWithGameFocus(host_->text("windows.dialog.closed", "{title} closed.", {{"title", title}}));
}

void FrameMenuBar::onLanguageCommand(wxCommandEvent& event) {
  static constexpr const char* kPreferences[] = {"auto", "en", "de"};
  GameParts& game = host_->parts();
  game.language().setLanguage(kPreferences[event.GetId() - 1070]);
  // The change is said in the new language with the row or place the game shows, which says it once.
  game.outputQueue().dropPositionAnnouncements();
  const std::string language = game.localization.language() == "de" ? "Deutsch" : "English";
  host_->sayWithGameFocus(host_->text("settings.language.changed", "Language: {language}.", {{"language", language}}));
}

void FrameMenuBar::onClockCommand(wxCommandEvent& event) {
  // The game says the new time of day itself.
  host_->parts().featureContext().coreSettings.setClockMode(event.GetId() - 1020);
  host_->sayWithGameFocus({});
}

void FrameMenuBar::onHelpCommand(wxCommandEvent& event) {
  openHelpInBrowser(event.GetId() == 1017 ? "bedienung.html" : "typen.html");
}

void FrameMenuBar::onWeekdayCommand(wxCommandEvent& event) {
  // The game says the new weekday itself.
  host_->parts().featureContext().coreSettings.setWeekdayOverride(event.GetId() - 1040);
  host_->sayWithGameFocus({});
}

void FrameMenuBar::onSlotFileCommand(wxCommandEvent& event) {
  const Action action = event.GetId() == 1033 ? Action::ImportSlot : Action::ExportSlot;
  // Runs after the menu has closed; a modal dialog in between keeps the window hidden from input.
  host_->frame().CallAfter([this, action] {
    if (!host_->frame().IsShown() || !host_->frame().IsEnabled()) return;
    host_->focusPanel();
    host_->fire(action);
  });
}

void FrameMenuBar::onCaughtHintCommand(wxCommandEvent& event) {
  const bool on = event.IsChecked();
  host_->parts().feature<Preferences>().setCaughtHint(on);
  host_->sayWithGameFocus(on ? host_->text("windows.hints.caught_on", "Already caught hint: on.")
                             : host_->text("windows.hints.caught_off", "Already caught hint: off."));
}

void FrameMenuBar::sendFeedback() {
  if (host_->busy() || !host_->active()) return;
  if (host_->openFeedbackForm()) return;
  host_->announce(
      host_->text("windows.report.unavailable",
                  "Sign in to your online account and finish the current interaction before sending feedback."));
}

void FrameMenuBar::onUpdateCommand(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 1068:
      host_->checkForUpdate();
      return;
    case 1069:
      openWebPage(downloadPage("Orvane-Windows-x64.zip"));
      return;
    case 1073:
      openWebPage(downloadPage("Orvane-Windows-x64-Setup.exe"));
      return;
    case 1074:
      openWebPage(websiteAddress("/changelog.html"));
      return;
    default:
      return;
  }
}

void FrameMenuBar::openHelpInBrowser(const wxString& page) {
  std::string name = page.ToStdString(wxConvUTF8);
  if (host_->parts().localization.language() != "de") {
    if (name == "bedienung.html") name = "bedienung.en.html";
    if (name == "typen.html") name = "typen.en.html";
  }
  const std::filesystem::path path = host_->programFolder() / "data" / name;
  const std::string shown = path.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    host_->reportHelpError(wxString::FromUTF8(host_->text(
        "windows.help.missing",
        "The help page is missing. Please extract the game again with its data folder.\n\n{path}", {{"path", shown}})));
    helpErrorClosed();
    return;
  }
  const wxString address = wxFileName::FileNameToURL(wxFileName(wxString::FromUTF8(shown)));
  if (!isAllowedBrowserAddress(address.ToStdString(wxConvUTF8)) || !host_->launchBrowser(address)) {
    host_->reportHelpError(wxString::FromUTF8(
        host_->text("windows.help.open_failed",
                    "The help page could not open in your default browser. You can open the file yourself:\n\n{path}",
                    {{"path", shown}})));
    helpErrorClosed();
    return;
  }
  host_->sayWithGameFocus(host_->text("windows.browser.opened", "The page opens in your browser."));
}

void FrameMenuBar::helpErrorClosed() {
  const std::string title = host_->text("windows.help.title", "HTML help");
  host_->sayWithGameFocus(host_->text("windows.dialog.closed", "{title} closed.", {{"title", title}}));
}

void FrameMenuBar::openWebPage(const std::string& address) {
  if (host_->openBrowser(address)) {
    host_->sayWithGameFocus(host_->text("windows.browser.opened", "The page opens in your browser."));
  }
}

}  // namespace yorl
