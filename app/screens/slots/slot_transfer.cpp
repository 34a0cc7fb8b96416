// The slot commands that reach beyond a slot: import from a file, export to a file, and renaming.
#include <wx/string.h>

#include "app/native_services.h"
#include "app/screens/screen_host.h"
#include "app/screens/slots/slots_screen.h"
#include "core/utf8.h"
#include "game/game_parts.h"
#include "saves/file_refusals.h"
#include "saves/save_names.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_transfer.h"

namespace yorl {

namespace {

// The English prompt in promptName names this limit in words, so a change here needs the prompt
// text changed too.
constexpr int kPlayerNameLength = 24;
constexpr int kSaveNameLength = 48;

}  // namespace

std::optional<std::filesystem::path> SlotsScreen::chooseTransferFile(bool importing, int slot) {
  // The chooser says itself as it opens: its title, the folder and the focused control.
  std::optional<std::filesystem::path> chosen = host_.transferFile(importing, slot);
  // Runs before the result is looked at, so the panel gets the keyboard focus back after a
  // cancelled chooser as well.
  host_.focusPanel();
  return chosen;
}

// No value means the player cancelled; an empty string is an answer, which for a save name brings
// the slot number back.
std::optional<std::string> SlotsScreen::promptName(bool playerName, const std::string& current,
                                                   const std::string& caption) {
  return playerName
             ? host_.askText(host_.text("player.rename.prompt", "Your new name (1 to 24 characters):"), caption,
                             current, kPlayerNameLength)
             : host_.askText(host_.text("windows.save.name_prompt", "Save name (blank to show the slot number):"),
                             caption, current, kSaveNameLength);
}

// Compares whole path components, ignoring case, rather than text prefixes: with the folder
// C:\Saves, the target C:\saves\a.json is inside, while C:\Saves2\a.json fails at its second
// folder name. The save folder itself also counts as inside. The target need not exist yet,
// because weakly_canonical accepts a missing tail.
bool SlotsScreen::isInsideSaveFolder(const std::filesystem::path& path) const {
  const std::filesystem::path folder = std::filesystem::weakly_canonical(slotPath(0).parent_path());
  const std::filesystem::path target = std::filesystem::weakly_canonical(path);
  auto at = target.begin();
  for (const std::filesystem::path& part : folder) {
    // The target ran out of components first, so it is a parent of the save folder and not inside
    // it.
    if (at == target.end()) return false;
    if (wxString::FromUTF8(part.string()).CmpNoCase(wxString::FromUTF8(at->string())) != 0) return false;
    ++at;
  }
  return true;
}

// Needs importTarget_ set beforehand and refuses before any dialog opens when it is not.
// Cancelling the chooser drops the transfer targets, so a later import must select its destination
// anew.
void SlotsScreen::importIntoSlot(int slot) {
  if (!importTarget_) refuse(host_, "windows.save.import_first", "Please select an import destination slot first.");
  const std::optional<std::filesystem::path> source = chooseTransferFile(true, slot);
  if (!source) {
    clearTransferTargets();
    openSlotMenu(slot, host_.text("windows.save.import_cancel", "Import cancelled"));
    host_.refresh();
    return;
  }
  importSave(slotPath(slot), *source, host_.database(), *importTarget_, systemTimeZone(), kSaveWriter,
             static_cast<std::int64_t>(kWorldRevision), &host_.tradePayloads());
  // The running game no longer matches the file in its slot. Without these marks a trade's local
  // save would overwrite the imported save; with changedOutside set, storeLocally refuses instead.
  if (playsLocalSlot() && slot == active_.slot) {
    active_.loaded.reset();
    active_.changedOutside = true;
  }
  importTarget_.reset();
  openSlotMenu(slot, host_.text("windows.save.import_done",
                                "Imported into {slot}. Your current game remains unchanged. Use Load to play this "
                                "save. Saving to this slot again will replace it.",
                                {{"slot", slotLabel(slot)}}));
  host_.refresh();
}

// May take two calls. For a new file, one call chooses the path and writes. For an existing file,
// the first call stores exportTarget_ and exportPath_, opens the confirmation and returns; the
// second finds both set, skips the chooser and the question, and writes.
void SlotsScreen::exportSlot(int slot) {
  // The result is not used: the read comes first so that an exception from it ends the export
  // before the player is asked for a file.
  readSlotSaveForExport(slotPath(slot), host_.database());
  const std::optional<std::filesystem::path> target = exportPath_ ? exportPath_ : chooseTransferFile(false, slot);
  if (!target) {
    clearTransferTargets();
    openSlotMenu(slot, host_.text("windows.save.export_cancel", "Export cancelled"));
    host_.refresh();
    return;
  }
  // Checked before the path is remembered, so after a refused first choice the next export opens
  // the chooser again.
  if (inPlayerWords(SaveFileUse::writtenFile, *target, [&] { return isInsideSaveFolder(*target); })) {
    refuse(host_, "windows.save.export_outside",
           "Please export outside the save folder. Use import to replace a save slot.");
  }
  // The target's state is read only once. Reading it again on the confirmed call would hand
  // exportSave a state the player was never asked about.
  if (!exportTarget_) {
    exportTarget_ = inPlayerWords(SaveFileUse::writtenFile, *target, [&] { return readSaveFileIfPresent(*target); });
    exportPath_ = target;
    if (exportTarget_->present) {
      host_.parts().startScreen().openSlotConfirm(host_.text(
          "windows.save.export_replace", "Replace export file {file}", {{"file", sayableText(target->string())}}));
      host_.refresh();
      return;
    }
  }
  exportSave(slotPath(slot), *target, host_.database(), *exportTarget_, systemTimeZone(), kSaveWriter,
             static_cast<std::int64_t>(kWorldRevision), &host_.tradePayloads());
  // Both go together: a path left behind would send the next export to this file without a
  // chooser.
  exportTarget_.reset();
  exportPath_.reset();
  const std::string exported =
      host_.text("windows.save.export_done",
                 "Exported the last stored save from {slot}, without later unsaved progress. Save your progress first "
                 "to include it in a new export.",
                 {{"slot", slotLabel(slot)}});
  // Where the file went, so that the player can find it again.
  openSlotMenu(slot, host_.text("windows.save.export_where", "{exported} The file is {file} in the folder {folder}.",
                                {{"exported", exported},
                                 {"file", sayableText(target->filename().string())},
                                 {"folder", sayableText(target->parent_path().string())}}));
  host_.refresh();
}

void SlotsScreen::renameSlot(int slot, bool playerName) {
  GameParts& game = host_.parts();
  const std::filesystem::path file = slotPath(slot);
  // Read before the prompt and kept as the reference for the whole rename: renameSlotSave receives
  // it, and the running game's versions are compared with it below.
  const SaveFileVersion content =
      inPlayerWords(SaveFileUse::slotSave, file, [&] { return readSaveFileIfPresent(file); });
  if (!content.present) refuse(host_, "windows.save.empty", "This slot is empty. Please save or import a game first.");
  const std::string current = inPlayerWords(SaveFileUse::slotSave, file, [&] {
    return playerName ? readSaveNameField(content.bytes, SaveNameField::playerName).value_or("")
                      : slotDisplayName(SaveSlots{host_.userFolder()}, static_cast<unsigned>(slot));
  });
  const std::optional<std::string> name = promptName(playerName, current, slotLabel(slot));
  if (!name) {
    openSlotMenu(slot, host_.text("windows.save.rename_cancel", "Rename cancelled."));
    host_.refresh();
    return;
  }
  renameSlotSave(file, playerName ? SaveNameField::playerName : SaveNameField::saveName, *name, content);
  if (playsLocalSlot() && slot == active_.slot) {
    // Follows the rename only if the file was as the game last knew it. If known is A and the file
    // held A, known becomes the renamed version; if the file already held C, known stays A and the
    // difference is not hidden from the next save.
    if (active_.known == content) active_.known = readSaveFileIfPresent(file);
    // The game in play takes the new name only if its loaded baseline equals the content just
    // renamed. After an import into this slot, loaded is empty, so the running game keeps its own
    // name.
    if (!game.screen().atStartScreen && active_.loaded && *active_.loaded == content) {
      if (playerName)
        game.setPlayerName(*name);
      else
        game.setSaveName(*name);
      // The baseline moves to the renamed file; otherwise a second rename would no longer match it
      // and would leave the running game's name behind.
      active_.loaded = readSaveFileIfPresent(file);
    }
  }
  host_.focusPanel();
  openSlotMenu(slot, host_.text("storage.name.saved", "Name saved: {name}.", {{"name", *name}}));
  host_.refresh();
}

}  // namespace yorl
