// The slot commands that reach beyond a slot: import from a file, export to a file, renaming, and their dialogs.
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "app/frame_refusal.h"
#include "app/game_frame.h"
#include "app/native_services.h"
#include "game/base/feature_groups.h"
#include "game/game_parts.h"
#include "game/naming/name_entry.h"
#include "game/world/world_feature.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_transfer.h"

namespace yorl {

namespace {

// Moves saves between slots and outside files, renames them, and runs the dialogs those steps
// need. setUpSlotDialogs stores the real windows in callable members; chooseTransferFile and
// askText announce a dialog, run its callable and give the focus back to the panel. The slot
// commands are reached through confirmSlot once a slot is picked. importIntoSlot relies on the
// slot content captured at that choice, while exportSlot may run twice and keeps its target
// between the passes. Importing into or renaming the slot being played also adjusts what the
// window remembers of that file.
constexpr const char* kTransferGameName = "Orvane \xE2\x80\x93 Brindlewake";
constexpr int kPlayerNameLength = 24;
constexpr int kSaveNameLength = 48;

}  // namespace

void GameFrame::setUpSlotDialogs() {
  transferFileChooser_ = [this](bool importing, int slot) -> std::optional<std::filesystem::path> {
    // The earlier value is put back afterwards instead of false, so a chooser opened while the
    // window was already busy does not end the outer busy state. While busy_ is set, speakOnReturn
    // defers its words.
    const bool wasBusy = busy_;
    busy_ = true;
    const std::map<std::string, std::string> name{{"gameName", kTransferGameName}};
    // Built in place by emplace, so both branches share one ShowModal call and one result check.
    std::optional<wxFileDialog> dialog;
    if (importing) {
      dialog.emplace(
          this,
          wxString::FromUTF8(text("windows.dialog.import", "Import file into {slot}", {{"slot", slotLabel(slot)}})),
          wxString(), wxString(),
          wxString::FromUTF8(
              text("windows.dialog.file_filter", "{gameName} saves (*.orvane;*.yorl)|*.orvane;*.yorl", name)),
          wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    } else {
      // No overwrite prompt is requested here: exportSlot asks about an existing file in the
      // game's own menu. The suggested name counts from one, so slot 0 proposes
      // Orvane-slot-1.orvane.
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
  accountFormRunner_ = [](wxDialog& dialog) { return dialog.ShowModal(); };
  textEntryDialog_ = [this](const std::string& prompt, const std::string& title, const std::string& value,
                            int maximum) -> std::optional<std::string> {
    wxTextEntryDialog dialog(this, wxString::FromUTF8(prompt), wxString::FromUTF8(title), wxString::FromUTF8(value),
                             wxOK | wxCANCEL | wxCENTRE);
    dialog.SetMaxLength(static_cast<unsigned long>(maximum));
    localizeDialogButtons(&dialog);
    // Cancelling gives no value, while confirming an empty field gives an empty string. Callers
    // depend on the difference, because a blank save or marker name is a valid answer.
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetValue().utf8_string();
  };
}

// Picks one whole sentence by field kind and by whether the field holds something, so translators
// get complete texts. With title "Marker", prompt "Name:" and no value, a lone text field says
// "Marker. Name: Empty text field. Enter confirms, Escape cancels."
void GameFrame::announceDialog(const std::string& title, const std::string& prompt, DialogField field,
                               const std::string& value, bool moreFields) {
  // Only a screen reader would read the dialog itself: the game's own speech says what it asks and holds.
  const std::map<std::string, std::string> words{{"title", title}, {"prompt", prompt}, {"value", value}};
  const bool empty = value.empty();
  std::string line;
  switch (field) {
    // Only this kind looks at moreFields; the other kinds mention Tab regardless of it.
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
  // Must come before the dialog runs, since the modal call returns only after the player has
  // closed it.
  announceDialog(caption, prompt, DialogField::text, current, false);
  const bool wasBusy = busy_;
  busy_ = true;
  std::optional<std::string> answer;
  try {
    answer = textEntryDialog_(prompt, caption, current, limit);
  } catch (...) {
    // An exception must not leave the window marked busy, or words due on return would stay
    // deferred.
    busy_ = wasBusy;
    throw;
  }
  busy_ = wasBusy;
  // The panel gets the focus back after a confirmed and a cancelled dialog alike.
  if (panel_ != nullptr) panel_->SetFocus();
  return answer;
}

std::optional<std::filesystem::path> GameFrame::chooseTransferFile(bool importing, int slot) {
  const std::string title = importing
                                ? text("windows.dialog.import", "Import file into {slot}", {{"slot", slotLabel(slot)}})
                                : text("windows.dialog.export", "Export saved slot (without unsaved progress)");
  announce(text("windows.dialog.file_opened", "{title}. File dialog: choose a file. Enter confirms, Escape cancels.",
                {{"title", title}}));
  // An empty result means the player cancelled; the callers report that, not this method.
  std::optional<std::filesystem::path> chosen = transferFileChooser_(importing, slot);
  if (panel_ != nullptr) panel_->SetFocus();
  return chosen;
}

std::optional<std::string> GameFrame::promptName(bool playerName, const std::string& current,
                                                 const std::string& caption) {
  return playerName ? askText(text("player.rename.prompt", "Your new name (1 to 24 characters):"), caption, current,
                              kPlayerNameLength)
                    : askText(text("windows.save.name_prompt", "Save name (blank to show the slot number):"), caption,
                              current, kSaveNameLength);
}

// The pending name prefills the field. A blank answer is still submitted; only cancelling takes
// the leaving path. The reference cast throws if the feature behind WorldOperations is not a
// WorldFeature.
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
  NameEntryFeature& naming = parts_->feature<NameEntryFeature>();
  // The optional is passed on unchanged, so finishRename also hears of a cancelled dialog and must
  // handle an empty optional.
  naming.finishRename(askText(naming.nameEntryPrompt(), naming.nameEntryTitle(), naming.draft, kPlayerNameLength));
  refresh();
}

// Compares whole path components from the root, ignoring case. With the folder /data/saves, the
// target /data/Saves/a.orvane is inside, but /data/saves2/a.orvane is not, although the text
// begins alike. The folder itself counts as inside.
bool GameFrame::isInsideSaveFolder(const std::filesystem::path& path) const {
  // weakly_canonical resolves links and dot segments in the part that exists and accepts a missing
  // tail, which matters because an export target need not exist yet.
  const std::filesystem::path folder = std::filesystem::weakly_canonical(slotPath(0).parent_path());
  const std::filesystem::path target = std::filesystem::weakly_canonical(path);
  auto at = target.begin();
  for (const std::filesystem::path& part : folder) {
    // A target with fewer components than the folder lies above it or elsewhere.
    if (at == target.end()) return false;
    if (wxString::FromUTF8(part.string()).CmpNoCase(wxString::FromUTF8(at->string())) != 0) return false;
    ++at;
  }
  return true;
}

void GameFrame::importIntoSlot(int slot) {
  // slotChosen captures this content when the slot is picked. It is dereferenced below, so the
  // refusal must leave the method.
  if (!importTargetContent_) {
    refuse(*this, "windows.save.import_first", "Please select an import destination slot first.");
  }
  const std::optional<std::filesystem::path> source = chooseTransferFile(true, slot);
  if (!source) {
    // Dropping the captured content means another import has to start with a fresh slot choice.
    clearTransferTargets();
    openSlotMenu(slot, text("windows.save.import_cancel", "Import cancelled"));
    refresh();
    return;
  }
  importSave(slotPath(slot), *source, *database_, *importTargetContent_, systemTimeZone(), kSaveWriter,
             static_cast<std::int64_t>(kWorldRevision), &tradePayloads());
  // The running game no longer matches its slot file. The flag makes quickSave refuse instead of
  // overwriting the import, and without a loaded snapshot a later rename leaves the running game's
  // names alone.
  if (playsLocalSlot() && slot == activeSlot_) {
    loadedSnapshot_.reset();
    slotChangedOutside_ = true;
  }
  importTargetContent_.reset();
  openSlotMenu(slot, text("windows.save.import_done",
                          "Imported into {slot}. Your current game remains unchanged. Use Load to play this save. "
                          "Saving to this slot again will replace it.",
                          {{"slot", slotLabel(slot)}}));
  refresh();
}

// Runs once for a new file and twice for an existing one: the first pass remembers the target and
// opens the replace question, the second, after confirmation, finds both members set and writes.
void GameFrame::exportSlot(int slot) {
  // The returned bytes are not used; the call is here for its check, before the player is asked
  // for a file.
  readValidatedSave(slotPath(slot), *database_);
  // On the confirmed second pass the remembered path is used, so the file dialog does not open
  // again.
  const std::optional<std::filesystem::path> target =
      exportTargetPath_ ? exportTargetPath_ : chooseTransferFile(false, slot);
  if (!target) {
    clearTransferTargets();
    openSlotMenu(slot, text("windows.save.export_cancel", "Export cancelled"));
    refresh();
    return;
  }
  // Checked before the target is remembered, so a refused path is not kept for the next attempt.
  if (isInsideSaveFolder(*target)) {
    refuse(*this, "windows.save.export_outside",
           "Please export outside the save folder. Use import to replace a save slot.");
  }
  if (!exportTargetContent_) {
    // Captures the file as it was when the question was asked. exportSave receives this version,
    // not a fresh read made after the confirmation.
    exportTargetContent_ = readSaveFileIfPresent(*target);
    exportTargetPath_ = target;
    if (exportTargetContent_->present) {
      parts_->startScreen().openSlotConfirm(
          text("windows.save.export_replace", "Replace export file {file}", {{"file", target->string()}}));
      refresh();
      return;
    }
  }
  exportSave(slotPath(slot), *target, *database_, *exportTargetContent_, systemTimeZone(), kSaveWriter,
             static_cast<std::int64_t>(kWorldRevision), &tradePayloads());
  // Both members are cleared together; a path left behind would make the next export skip its file
  // dialog.
  exportTargetContent_.reset();
  exportTargetPath_.reset();
  openSlotMenu(slot, text("windows.save.export_done",
                          "Exported the last stored save from {slot}, without later unsaved progress. Save your "
                          "progress first to include it in a new export.",
                          {{"slot", slotLabel(slot)}}));
  refresh();
}

void GameFrame::renameSlot(int slot, bool playerName) {
  GameParts& game = *parts_;
  const std::filesystem::path file = slotPath(slot);
  // This one read serves the emptiness check, the name shown, the rename itself and the
  // comparisons after it.
  const SlotContent content = readSaveFileIfPresent(file);
  if (!content.present) refuse(*this, "windows.save.empty", "This slot is empty. Please save or import a game first.");
  // The player name comes from the stored file, not from the running game, which may have moved on
  // since saving. A file without one opens an empty field.
  const std::string current = playerName ? readSaveNameField(content.bytes, SaveNameField::playerName).value_or("")
                                         : slotDisplayName(SaveSlots{*saveRoot_}, static_cast<unsigned>(slot));
  const std::optional<std::string> name = promptName(playerName, current, slotLabel(slot));
  if (!name) {
    openSlotMenu(slot, text("windows.save.rename_cancel", "Rename cancelled."));
    refresh();
    return;
  }
  renameSlotSave(file, playerName ? SaveNameField::playerName : SaveNameField::saveName, *name, content);
  if (playsLocalSlot() && slot == activeSlot_) {
    // The rename changes the file's bytes, so the known content is read anew to keep quickSave's
    // comparison matching. If the file already differed from the known content, the old value
    // stays and quickSave goes on refusing.
    if (knownSlotContent_ == content) knownSlotContent_ = readSaveFileIfPresent(file);
    // The running game takes the new name only if it was loaded from exactly the version just
    // renamed; otherwise the slot holds a different state. Refreshing the snapshot afterwards lets
    // a second rename match again.
    if (!game.screen().atStartScreen && loadedSnapshot_ && *loadedSnapshot_ == content) {
      if (playerName)
        game.setPlayerName(*name);
      else
        game.setSaveName(*name);
      loadedSnapshot_ = readSaveFileIfPresent(file);
    }
  }
  if (panel_ != nullptr) panel_->SetFocus();
  openSlotMenu(slot, text("storage.name.saved", "Name saved: {name}.", {{"name", *name}}));
  refresh();
}

}  // namespace yorl
