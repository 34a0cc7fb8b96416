// The window's modal dialogs: the file dialog of an import or export, the text entries, how a dialog is said, its
// buttons in the game's language, the browser for a web address, and the OneDrive front's side of the window (the
// callbacks it hands over, the sign-in code with its dialog).
#include <stdexcept>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/browser_address.h"
#include "app/game_frame.h"
#include "app/onedrive_login_dialog.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/session_log.h"
#include "app/spoken_form.h"
#include "cloud/cloud_front.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/links/naming_links.h"
#include "game/links/world_links.h"
#include "io/speech/speech_text.h"
#include "net/http_transport.h"
#include "online/online_session.h"
#include "platform/tick_count.h"
#include "saves/recovery_backups.h"
#include "saves/save10_document.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_listing.h"

namespace yorl {

namespace {

constexpr int kPlayerNameLength = 24;
constexpr int kSaveNameLength = 48;

}  // namespace

void GameFrame::setUpSlotDialogs() {
  textEntryDialog_ = [this](const std::string& prompt, const std::string& title, const std::string& value,
                            int maximum) -> std::optional<std::string> {
    wxTextEntryDialog dialog(this, wxString::FromUTF8(prompt), wxString::FromUTF8(title), wxString::FromUTF8(value),
                             wxOK | wxCANCEL | wxCENTRE);
    dialog.SetMaxLength(static_cast<unsigned long>(maximum));
    localizeDialogButtons(&dialog);
    SpokenForm spoken(dialog, dialogVoice());
    if (wxTextCtrl* field = SpokenForm::nameEntryField(dialog, prompt)) {
      if (textEntryOpening_.empty()) {
        spoken.introducedOn(*field);
      } else {
        spoken.introduceWith([opening = textEntryOpening_](wxWindow&) { return opening; });
      }
    }
    const bool confirmed = dialog.ShowModal() == wxID_OK;
    spoken.hush();
    if (!confirmed) return std::nullopt;
    return dialog.GetValue().utf8_string();
  };
}

std::string GameFrame::dialogOpening(const std::string& title, const std::string& prompt, DialogField field,
                                     const std::string& value, bool moreFields) const {
  // Only a screen reader would read the dialog itself: the game's own speech says what it asks and holds.
  const std::map<std::string, std::string> words{{"title", title}, {"prompt", prompt}, {"value", value}};
  const bool empty = value.empty();
  std::string line;
  switch (field) {
    case DialogField::text:
      if (!moreFields) {
        line = empty ? text("windows.dialog.text_opened_empty",
                            "{title}. {prompt} Empty text field. Enter confirms, Escape cancels.", words)
                     : text("windows.dialog.text_opened",
                            "{title}. {prompt} Text field: {value}. Enter confirms, Escape cancels.", words);
      } else {
        line = empty ? text("windows.dialog.form_text_opened_empty",
                            "{title}. {prompt} Empty text field. Tab moves between the fields, Enter confirms, Escape "
                            "cancels.",
                            words)
                     : text("windows.dialog.form_text_opened",
                            "{title}. {prompt} Text field: {value}. Tab moves between the fields, Enter confirms, "
                            "Escape cancels.",
                            words);
      }
      break;
    case DialogField::password:
      // What was typed stays unsaid; only whether something was.
      if (!moreFields) {
        line = empty ? text("windows.dialog.password_opened_empty",
                            "{title}. {prompt} Empty password field. Enter confirms, Escape cancels.", words)
                     : text("windows.dialog.password_opened",
                            "{title}. {prompt} Password field, filled in. Enter confirms, Escape cancels.", words);
        break;
      }
      line = empty ? text("windows.dialog.form_password_opened_empty",
                          "{title}. {prompt} Empty password field. Tab moves between the fields, Enter confirms, "
                          "Escape cancels.",
                          words)
                   : text("windows.dialog.form_password_opened",
                          "{title}. {prompt} Password field, filled in. Tab moves between the fields, Enter confirms, "
                          "Escape cancels.",
                          words);
      break;
    case DialogField::choice:
      line = text("windows.dialog.form_choice_opened",
                  "{title}. {prompt} Choice: {value}. Tab moves between the fields, Enter confirms, Escape cancels.",
                  words);
      break;
    case DialogField::textarea:
      // Enter starts a new line there: the buttons are reached with Tab.
      line = empty ? text("windows.dialog.form_textarea_opened_empty",
                          "{title}. {prompt} Empty text area. Tab moves between the fields, Escape cancels.", words)
                   : text("windows.dialog.form_textarea_opened",
                          "{title}. {prompt} Text area: {value}. Tab moves between the fields, Escape cancels.", words);
      break;
  }
  return line;
}

std::optional<std::string> GameFrame::askText(const std::string& prompt, const std::string& caption,
                                              const std::string& current, int limit) {
  std::string opening = dialogOpening(caption, prompt, DialogField::text, current, false);
  // Heard now while the window holds the focus; otherwise the dialog says it once it holds the focus itself.
  if (isActive()) {
    announce(opening);
    opening.clear();
  }
  textEntryOpening_ = std::move(opening);
  const bool wasBusy = busy_;
  busy_ = true;
  std::optional<std::string> answer;
  try {
    answer = textEntryDialog_(prompt, caption, current, limit);
  } catch (...) {
    textEntryOpening_.clear();
    busy_ = wasBusy;
    throw;
  }
  textEntryOpening_.clear();
  busy_ = wasBusy;
  if (panel_ != nullptr) panel_->SetFocus();
  return answer;
}

void GameFrame::askDestinationName() {
  WaypointNames& waypoints = run_.parts().feature<WaypointNames>();
  const std::optional<std::string> name =
      askText(text("windows.waypoint.prompt", "Marker name (blank for colour and location):"),
              text("windows.waypoint.title", "Personal destination"), waypoints.waypointNameDraft(), kSaveNameLength);
  if (name) {
    waypoints.submitWaypointName(*name);
  } else {
    waypoints.leaveWaypointNameEntry();
  }
  refresh();
}

void GameFrame::askGameName() {
  NameEntries& naming = run_.parts().feature<NameEntries>();
  const std::optional<std::string> name =
      askText(naming.nameEntryPrompt(), naming.nameEntryTitle(), naming.nameDraft(), kPlayerNameLength);
  naming.finishRename(name);
  // A refused name leaves the entry's menu open behind the closed dialog: after the reason the player hears where the
  // focus stands, as any return to a menu says it.
  MenuStack& menus = run_.parts().menus();
  if (name && menus.current() == "nickname") menus.announceFocused(std::nullopt, {});
  refresh();
}

wxString GameFrame::wxText(const std::string& key, const std::string& english) const {
  return wxString::FromUTF8(text(key, english));
}

bool GameFrame::openBrowser(const std::string& address) {
  if (isAllowedBrowserAddress(address) && helpBrowserLauncher_(wxString::FromUTF8(address))) return true;
  if (isPlaceholderAddress(address)) {
    // No page stands behind the address yet: spoken, it would only send the player looking for it.
    announce(serviceNotAvailableText().render(run_.parts().localization));
    return false;
  }
  announce(text("windows.login.browser_failed", "The browser could not be opened. Please open {url} yourself.",
                {{"url", address}}));
  return false;
}

bool GameFrame::handFocusToOpenDialog() {
  if (!busy_) return false;
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal() && dialog->IsShown() && dialog->GetParent() == this) {
      // Without a window manager nothing else moves it there: a dialog that opened while the focus was on its way back
      // from the one before would otherwise stay without it, deaf to the keys.
      dialog->Raise();
      return true;
    }
  }
  return false;
}

void GameFrame::localizeDialogButtons(wxWindow* dialog) {
  if (dialog == nullptr) return;
  if (auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))) ok->SetLabel(wxText("windows.dialog.ok", "OK"));
  if (auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL))) {
    cancel->SetLabel(wxText("windows.dialog.cancel", "Cancel"));
  }
}

std::unique_ptr<shell::CloudSaves> GameFrame::makeCloudSaves() {
  // The shipped data holds no app registration: an isolated run registers its own in its storage folder and may
  // name stand-ins of the services, which a normal run never reads.
  const bool isolated = server_.apiUrl() == net::isolatedEndpoints().localTestApi;
  net::TransportEndpoints endpoints = net::productionEndpoints();
  if (isolated && !environment_.oneDriveIdentityRoot.empty())
    endpoints.identityRoot = environment_.oneDriveIdentityRoot;
  if (isolated && !environment_.oneDriveGraphRoot.empty()) endpoints.graphRoot = environment_.oneDriveGraphRoot;
  const std::filesystem::path clientIdFile = isolated ? run_.userFolder() / "onedrive-client.txt"
                                                      : environment_.programFolder / "data" / "onedrive-client.txt";
  return makeCloudFront(clientIdFile, run_.userFolder() / "onedrive", endpoints);
}

std::unique_ptr<WindowsCloudUi> GameFrame::makeCloudFront(const std::filesystem::path& clientIdFile,
                                                          const std::filesystem::path& cloudFolder,
                                                          const net::TransportEndpoints& endpoints) {
  WindowsCloudUi::Callbacks callbacks;
  callbacks.showMenu = [this](std::vector<std::string> rows, std::string title, int focus) {
    run_.parts().startScreen().openCloudMenu(std::move(rows), focus, title);
    refresh();
  };
  callbacks.announce = [this](std::string line) { announce(line); };
  callbacks.log = [](const std::string& line) { SessionLog::write("CLOUD ERROR: " + line); };
  callbacks.cloudAllowed = [this] {
    if (screens_->onlineSaves().isOpen() || screens_->account().isOpen()) return false;
    return run_.parts().screen().atStartScreen || run_.parts().isSafePoint();
  };
  callbacks.cloudMenuOpen = [this] { return run_.parts().startScreen().isCloudMenuShown(); };
  callbacks.leaveMenu = [this] {
    run_.parts().action(Action::Back);
    refresh();
  };
  callbacks.localSlotReplaced = [this](int slot) {
    if (!screens_->slots().playsLocalSlot() || slot != activeSave().slot) return;
    activeSave().loaded.reset();
    activeSave().changedOutside = true;
  };
  callbacks.showSignInCode = [this](onedrive::DevicePrompt prompt) { return showSignInCode(prompt); };
  callbacks.copyText = [this](std::string code) { copySignInCode(code); };
  callbacks.playSave = [this](std::filesystem::path file, int slot, SaveFileVersion version, bool newGame) {
    screens_->cloud().playCloudSave(file, slot, version, newGame);
  };
  callbacks.syncStateChanged = [this](std::filesystem::path file, bool synced) {
    screens_->cloud().syncStateChanged(file, synced);
  };
  callbacks.focusedRow = [this] { return run_.parts().menus().selection(); };
  callbacks.askName = [this](SaveNameField field, std::string current, std::string caption) {
    return screens_->slots().promptName(field == SaveNameField::playerName, current, caption);
  };
  callbacks.nameChanged = [this](std::filesystem::path file, SaveFileVersion before, SaveFileVersion after,
                                 SaveNameField field, std::string name) {
    if (!activeSave().cloudCopy || file != activeSave().file) return;
    if (activeSave().known == before) activeSave().known = after;
    if (!activeSave().loaded || !(*activeSave().loaded == before)) return;
    if (!run_.parts().screen().atStartScreen) {
      if (field == SaveNameField::playerName) {
        run_.parts().setPlayerName(name);
      } else {
        run_.parts().setSaveName(name);
      }
    }
    activeSave().loaded = after;
  };
  callbacks.tradePayloads = &tradePayloads();
  return std::make_unique<WindowsCloudUi>(run_.content(), run_.parts().localization, SaveSlots{run_.userFolder()},
                                          clientIdFile, cloudFolder, std::move(callbacks), nullptr,
                                          WindowsCloudUi::Clock{}, endpoints);
}

void GameFrame::copySignInCode(const std::string& code) {
  const std::string said =
      clipboardWriter_(toWideText(code))
          ? text("windows.login.copied", "Sign-in code copied to clipboard.")
          : text("windows.login.copy_failed", "The sign-in code could not be copied. Please try again.");
  // The sign-in dialog's button copies while the dialog holds the focus: the dialog says it.
  if (busy_) {
    sayInOwnWindow(said);
  } else {
    announce(said);
  }
}

bool GameFrame::showSignInCode(const onedrive::DevicePrompt& prompt) {
  const std::string instructions =
      text("windows.login.instructions",
           "Microsoft sign-in. Code: {code}. Open {url} and enter this code. Valid for {minutes} minutes.",
           {{"code", prompt.userCode},
            {"url", prompt.verificationUri},
            {"minutes", std::to_string(prompt.expiresInSeconds / 60)}});
  announce(instructions);
  int result = wxID_CANCEL;
  {
    const bool wasBusy = busy_;
    busy_ = true;
    OneDriveLoginDialog dialog(run_.parts(), this, instructions, prompt.userCode,
                               [this, code = prompt.userCode] { copySignInCode(code); });
    // The instructions are its opening: said above while the window was heard, else once the dialog holds the focus.
    SpokenForm spoken(dialog, dialogVoice());
    if (isActive()) {
      spoken.introducedOn(dialog.codeField());
    } else {
      spoken.introduceWith([instructions](wxWindow&) { return instructions; });
    }
    try {
      result = signInDialogRunner_ ? signInDialogRunner_(dialog) : dialog.ShowModal();
    } catch (...) {
      busy_ = wasBusy;
      throw;
    }
    busy_ = wasBusy;
  }
  if (result == wxID_YES) {
    // The address came over the network: only the identity platform's own page goes to the browser.
    const bool opened = isSignInPageAddress(prompt.verificationUri, net::productionEndpoints().identityRoot) &&
                        helpBrowserLauncher_(wxString::FromUTF8(prompt.verificationUri));
    if (!opened) {
      announce(text("windows.login.browser_failed", "The browser could not be opened. Please open {url} yourself.",
                    {{"url", prompt.verificationUri}}));
    }
  }
  return result != wxID_CANCEL;
}

}  // namespace yorl
