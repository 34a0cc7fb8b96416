// The window's modal dialogs: the file dialog of an import or export, the text entries, how a dialog is said, its
// buttons in the game's language and the browser for a web address.
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "app/browser_address.h"
#include "app/game_frame.h"
#include "game/base/feature_groups.h"
#include "game/game_parts.h"
#include "game/links/naming_links.h"
#include "game/world/world_feature.h"
#include "online/online_session.h"
#include "saves/save_names.h"
#include "saves/slot_listing.h"

namespace yorl {

namespace {

constexpr const char* kTransferGameName = "Orvane \xE2\x80\x93 Brindlewake";
constexpr int kPlayerNameLength = 24;
constexpr int kSaveNameLength = 48;

}  // namespace

void GameFrame::setUpSlotDialogs() {
  transferFileChooser_ = [this](bool importing, int slot) -> std::optional<std::filesystem::path> {
    const bool wasBusy = busy_;
    busy_ = true;
    const std::map<std::string, std::string> name{{"gameName", kTransferGameName}};
    std::optional<wxFileDialog> dialog;
    if (importing) {
      dialog.emplace(
          this,
          wxString::FromUTF8(text(
              "windows.dialog.import", "Import file into {slot}",
              {{"slot", saveSlotLabel(SaveSlots{*saveRoot_}, static_cast<unsigned>(slot), parts_->localization)}})),
          wxString(), wxString(),
          wxString::FromUTF8(
              text("windows.dialog.file_filter", "{gameName} saves (*.orvane;*.yorl)|*.orvane;*.yorl", name)),
          wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    } else {
      dialog.emplace(
          this, wxText("windows.dialog.export", "Export saved slot (without unsaved progress)"), wxString(),
          wxString::Format("Orvane-slot-%d.orvane", slot + 1),
          wxString::FromUTF8(text("windows.dialog.export_filter", "{gameName} saves (*.orvane)|*.orvane", name)),
          wxFD_SAVE, wxDefaultPosition, wxDefaultSize, "filedlg");
    }
    const bool chosen = dialog->ShowModal() == wxID_OK;
    busy_ = wasBusy;
    if (!chosen) return std::nullopt;
    return std::filesystem::path(dialog->GetPath().utf8_string());
  };
  textEntryDialog_ = [this](const std::string& prompt, const std::string& title, const std::string& value,
                            int maximum) -> std::optional<std::string> {
    wxTextEntryDialog dialog(this, wxString::FromUTF8(prompt), wxString::FromUTF8(title), wxString::FromUTF8(value),
                             wxOK | wxCANCEL | wxCENTRE);
    dialog.SetMaxLength(static_cast<unsigned long>(maximum));
    localizeDialogButtons(&dialog);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetValue().utf8_string();
  };
}

void GameFrame::announceDialog(const std::string& title, const std::string& prompt, DialogField field,
                               const std::string& value, bool moreFields) {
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
  announce(line);
}

std::optional<std::string> GameFrame::askText(const std::string& prompt, const std::string& caption,
                                              const std::string& current, int limit) {
  announceDialog(caption, prompt, DialogField::text, current, false);
  const bool wasBusy = busy_;
  busy_ = true;
  std::optional<std::string> answer;
  try {
    answer = textEntryDialog_(prompt, caption, current, limit);
  } catch (...) {
    busy_ = wasBusy;
    throw;
  }
  busy_ = wasBusy;
  if (panel_ != nullptr) panel_->SetFocus();
  return answer;
}

void GameFrame::askDestinationName() {
  auto& world = dynamic_cast<WorldFeature&>(parts_->feature<WorldOperations>());
  const std::optional<std::string> name =
      askText(text("windows.waypoint.prompt", "Marker name (blank for colour and location):"),
              text("windows.waypoint.title", "Personal destination"), world.pendingWaypointName, kSaveNameLength);
  if (name) {
    world.submitWaypointName(*name);
  } else {
    world.leaveWaypointNameEntry();
  }
  refresh();
}

void GameFrame::askGameName() {
  NameEntries& naming = parts_->feature<NameEntries>();
  naming.finishRename(
      askText(naming.nameEntryPrompt(), naming.nameEntryTitle(), naming.nameDraft(), kPlayerNameLength));
  refresh();
}

wxString GameFrame::wxText(const std::string& key, const std::string& english) const {
  return wxString::FromUTF8(text(key, english));
}

void GameFrame::openBrowser(const std::string& address) {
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
  if (auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))) ok->SetLabel(wxText("windows.dialog.ok", "OK"));
  if (auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL))) {
    cancel->SetLabel(wxText("windows.dialog.cancel", "Cancel"));
  }
}

}  // namespace yorl
