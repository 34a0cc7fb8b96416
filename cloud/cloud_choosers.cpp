// Where a new or loaded game lives (this device, the online saves or OneDrive), and into which cloud slot a save of
// the running game goes, with the guard against a working copy changed outside the game.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "saves/backup_files.h"
#include "saves/slot_listing.h"
#include "saves/slot_transfer.h"

namespace yorl {

// Builds the menus that decide where a game comes from or is saved to, and hands the answer to
// callbacks passed in by the caller. chooseSource offers the places; chooseSave lists the cloud
// slots and passes the chosen row to chooseSaveSlot, which finds out what the target holds, asks
// before overwriting and then calls done with path, slot and version. Opening the save menu raises
// menuGeneration, and a lookup that returns under an older generation is dropped.
void WindowsCloudUi::Impl::chooseSource(bool startNew, const std::function<void()>& local,
                                        const std::function<void()>& online, bool offerOneDrive) {
  requireAccess();
  newGame = startNew;
  std::vector<Row> rows;
  rows.push_back({localizedText("cloud.source.local", "Local on this device", {}), local});
  // An empty std::function tests false, so a caller without online saves leaves the row out by
  // passing none.
  if (online) rows.push_back({localizedText("cloud.source.online", "Online saves", {}), online});
  if (offerOneDrive) {
    // The label follows the sign-in when the menu is built; the action follows it when the row is chosen.
    LocalizedText label = signedIn ? LocalizedText(std::string("OneDrive"))
                                   : localizedText("cloud.source.sign_in", "OneDrive – sign in", {});
    rows.push_back({std::move(label), [this] {
                      if (signedIn) {
                        sync(false);
                      } else {
                        login();
                      }
                    }});
  }
  LocalizedText title = startNew ? localizedText("cloud.source.new", "New game: choose save location", {})
                                 : localizedText("cloud.source.load", "Load game: choose save location", {});
  openMenu(std::move(rows), std::move(title), 0, {}, 0);
}

void WindowsCloudUi::Impl::chooseSave(const std::filesystem::path& saveFile, int slot, const SaveFileVersion& version,
                                      const SaveTarget& done, int selection) {
  requireAccess();
  menuGeneration.fetch_add(1);
  // Slot 0 lies directly in the root, the other slots two folders deeper. The root found this way
  // is proven below by building the slot's path from it and comparing that with saveFile.
  const std::filesystem::path root =
      slot == 0 ? saveFile.parent_path() : saveFile.parent_path().parent_path().parent_path();
  const SaveSlots slots{root};
  // The range is tested first, because the cast to unsigned would turn -1 into a huge slot number.
  if (slot < 0 || slot >= static_cast<int>(kSaveSlotCount) ||
      saveSlotPath(slots, static_cast<unsigned>(slot)) != saveFile) {
    throw LocalizedError<std::runtime_error>(localizedText("cloud.path.invalid", "Invalid cloud save path.", {}));
  }
  const std::vector<LocalizedText> captions = slotCaptions(slots);
  std::vector<Row> rows;
  for (int n = 0; n < static_cast<int>(kSaveSlotCount); ++n) {
    const bool current = saveSlotPath(slots, static_cast<unsigned>(n)) == saveFile;
    LocalizedText label([caption = captions.at(static_cast<std::size_t>(n)), current](const Localization& language) {
      const std::string mark =
          current ? localizedText("cloud.save.current", ", current", {}).render(language) : std::string();
      return localizedText("cloud.save.caption", "OneDrive: {slot}{current}",
                           {{"slot", caption.render(language)}, {"current", mark}})
          .render(language);
    });
    rows.push_back({std::move(label),
                    [this, saveFile, version, done, slots, n] { chooseSaveSlot(saveFile, version, done, slots, n); }});
  }
  const bool ownCopy =
      signedIn && workingCopies && saveSlotPath(*workingCopies, static_cast<unsigned>(slot)) == saveFile;
  // A negative selection falls back to the row of the running game's slot; the menu reopened after
  // a rename passes the row it was on.
  openMenu(std::move(rows), localizedText("cloud.save.choose", "OneDrive: choose a save slot", {}),
           selection >= 0 ? selection : slot, {}, ownCopy ? 1 : 0);
  // A renamed save of this very file carries its new version into the reopened menu.
  afterRename = [this, saveFile, slot, version, done](int row, const std::optional<NameChange>& change) {
    SaveFileVersion current = version;
    // The new version is taken over only if the rename began from the version held here. Otherwise
    // the old one stays, and chooseSaveSlot refuses this slot once the file differs from it.
    if (change && change->slot == slot && change->before == version) current = change->after;
    chooseSave(saveFile, slot, current, done, row);
  };
}

void WindowsCloudUi::Impl::chooseSaveSlot(const std::filesystem::path& saveFile, const SaveFileVersion& version,
                                          const SaveTarget& done, const SaveSlots& slots, int n) {
  requireAccess();
  const std::uint64_t generation = menuGeneration.load();
  const std::filesystem::path target = saveSlotPath(slots, static_cast<unsigned>(n));
  std::function<void()> back = menuReturn();

  // The step after the target's version is known: asks before anything that holds a save or its backups.
  auto confirmTarget = [this, saveFile, version, done, slots, n, target, generation,
                        back](const SaveFileVersion& found) {
    // The lookup may end after the player has moved on, so the generation, the open menu and the
    // permission are tested again before anything is shown.
    if (menuGeneration.load() != generation) return;
    if (!callbacks.cloudMenuOpen() || !callbacks.cloudAllowed()) return;
    // Only the running game's own slot has a known version to compare with. For another slot,
    // whatever was found goes to done as the version being replaced.
    if (target == saveFile && !(found == version)) {
      throw LocalizedError<std::runtime_error>(
          localizedText("cloud.copy.changed_external",
                        "The cloud working copy was changed outside the game. Please load the save again.", {}));
    }
    // Backups count as content: a slot whose save is gone but which still has backups asks first.
    if (!found.present && listBackups(target).empty()) {
      done(target, n, found);
      return;
    }
    const std::string name = slotDisplayName(slots, static_cast<unsigned>(n));
    std::vector<Row> rows;
    rows.push_back({localizedText("cloud.cancel", "Cancel", {}), {}});
    rows.push_back({localizedText("cloud.save.keep_previous", "Overwrite; back up previous save", {}),
                    [this, done, target, n, found] {
                      requireAccess();
                      done(target, n, found);
                    }});
    // Slots count from 0 in the code and from 1 for the player: n = 2 with the name Winter asks
    // about "slot 3: Winter".
    confirm(std::move(rows),
            localizedText("cloud.save.overwrite", "Overwrite OneDrive save slot {slot}{name}?",
                          {{"slot", std::to_string(n + 1)}, {"name", name.empty() ? std::string() : ": " + name}}),
            back);
  };

  // Another slot of the signed-in account goes through the coordinator, as OneDrive may hold a
  // newer save than the file here. The running game's own slot is read directly, because a load
  // could replace the very file that has to be compared with version.
  const bool otherCloudSlot = target != saveFile && signedIn && workingCopies &&
                              saveSlotPath(*workingCopies, static_cast<unsigned>(n)) == target;
  if (!otherCloudSlot) {
    confirmTarget(readSaveFileIfPresent(target));
    return;
  }
  begin(
      [this, n, target, confirmTarget] {
        coordinator([&](CloudCoordinator& cloud) {
          if (saveSlotPath(SaveSlots{worker.account()->workingCopies}, static_cast<unsigned>(n)) != target) {
            throw LocalizedError<std::runtime_error>(
                localizedText("cloud.account.changed", "The OneDrive account has changed.", {}));
          }
          const CloudOverview statuses = cloud.slotOverview();
          const CloudSlotStatus& status = statuses.at(static_cast<std::size_t>(n));
          // load refuses an empty slot, so the overview's reading is used for it. For the others
          // load settles the slot first, and a conflict ends the operation with its own message.
          const CloudWorkingCopy copy = status.state == CloudSlotState::empty ? status.working : cloud.load(n);
          const SaveFileVersion found{copy.present, copy.bytes};
          post([confirmTarget, found] { confirmTarget(found); }, true);
        });
      },
      true);
}

}  // namespace yorl
