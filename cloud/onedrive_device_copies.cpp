// The cloud saves kept on this device: the working copies of every account used here, listed straight from the disk
// and playable without signing in or any network, after unfinished installs of that account were completed.
#include <stdexcept>
#include <system_error>

#include "cloud/cloud_front_impl.h"
#include "cloud/digests.h"
#include "cloud/working_copies.h"

namespace yorl {

namespace {

// Finds the save slots in the account folders under `working-copies` and offers them in a menu
// from which one can be played offline. The listing takes a snapshot of each slot's content, the
// menu row carries that snapshot along, and playOffline compares it with the file again, so the
// player's choice stays tied to what was listed. Completing an unfinished install can change what
// the slot holds, so the expected content may be replaced between that comparison and the load. A
// slot that was played ends up marked as not synced.
constexpr std::size_t kWorkingKeyLength = 64;

// Accepts a folder name only when it is exactly 64 characters from 0-9 and a-f. Upper-case letters
// fail, and a valid key with `.tmp` appended fails on its length of 68.
bool isWorkingKey(const std::string& name) {
  if (name.size() != kWorkingKeyLength) return false;
  for (const char c : name) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::vector<DeviceCopy> listDeviceCopies(const std::filesystem::path& cloudFolder) {
  const std::filesystem::path folder = cloudFolder / "working-copies";
  std::vector<DeviceCopy> copies;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  // A folder that is missing or cannot be queried gives an empty list. Errors met later while
  // walking it do throw, because the iterator is used without an error code.
  if (error || !std::filesystem::exists(status)) return copies;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
    if (!isWorkingKey(entry.path().filename().string())) continue;
    // is_directory follows links, so a link to a directory would pass it; the separate test keeps
    // linked folders out.
    if (entry.is_symlink() || !entry.is_directory()) continue;
    const SaveSlots slots{entry.path()};
    for (unsigned slot = 0; slot < kSaveSlotCount; ++slot) {
      DeviceCopy copy{entry.path(), static_cast<int>(slot), {}, std::nullopt};
      try {
        copy.file = saveSlotPath(slots, slot);
        SaveFileVersion version = readSaveFileIfPresent(copy.file);
        // An absent slot is dropped, while one whose reading throws is kept with an empty
        // `version`; offlineMenu tells unreadable slots by that.
        if (!version.present) continue;
        copy.version = std::move(version);
      } catch (const std::exception&) {
        // Listed without content: choosing it says it cannot be read now.
      }
      copies.push_back(std::move(copy));
    }
  }
  return copies;
}

void WindowsCloudUi::Impl::offlineMenu() {
  requireAccess();
  const std::vector<DeviceCopy> copies = listDeviceCopies(cloudFolder);
  std::vector<Row> rows;
  std::filesystem::path captionsOf;
  std::vector<LocalizedText> captions;
  for (const DeviceCopy& copy : copies) {
    // Captions are computed once per account folder, which works because listDeviceCopies emits
    // the slots of one folder in a row.
    if (captions.empty() || captionsOf != copy.account) {
      captions = slotCaptions(SaveSlots{copy.account});
      captionsOf = copy.account;
    }
    // Only the first eight of the 64 key characters are shown. Accounts that share them read
    // alike, but each row still carries its full path.
    const LocalizedText label =
        localizedText("cloud.offline.caption", "{slot}, account {account}",
                      {{"slot", captions.at(static_cast<std::size_t>(copy.slot))},
                       {"account", LocalizedText(copy.account.filename().string().substr(0, 8))}});
    if (!copy.version) {
      rows.push_back(
          {label, [this] {
             announce(localizedText("cloud.offline.unreadable",
                                    "This working copy cannot be read right now. Other slots remain available.", {}));
           }});
      continue;
    }
    // The row owns its `copy`, since the list it came from is gone by the time the player chooses.
    rows.push_back({label, [this, copy] {
                      std::vector<Row> question;
                      question.push_back({localizedText("cloud.cancel", "Cancel", {}), {}});
                      question.push_back(
                          {localizedText("cloud.offline.play", "Continue with this working copy", {}),
                           [this, copy] { playOffline(copy.account, copy.file, copy.slot, *copy.version); }});
                      confirm(std::move(question),
                              localizedText("cloud.offline.warning",
                                            "Working copy on this device. A newer OneDrive save has not been checked. "
                                            "Later differences will be treated as a conflict.",
                                            {}),
                              {});
                    }});
  }
  if (rows.empty()) {
    show(0);
    announce(localizedText("cloud.offline.empty", "No cloud saves on this device yet.", {}));
    return;
  }
  openMenu(
      std::move(rows), localizedText("cloud.offline.title", "Cloud saves on this device", {}), 0, [this] { show(0); },
      0);
}

void WindowsCloudUi::Impl::playOffline(const std::filesystem::path& accountFolder,
                                       const std::filesystem::path& slotFile, int slot, const SaveFileVersion& listed) {
  requireAccess();
  // This comparison has to come before the recovery below, which may itself change the slot and
  // would then look like a change made since the listing.
  if (!(readSaveFileIfPresent(slotFile) == listed)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.copy.changed", "The cloud working copy has changed.", {}));
  }
  FileCloudMetadataStore metadata(cloudFolder / "metadata");
  // Without a known account for this key the recovery is skipped and the listed content remains
  // what the load expects.
  const std::optional<std::string> account = metadata.namespaceForWorkingKey(accountFolder.filename().string());
  CloudWorkingCopy expected{listed.present, listed.bytes};
  NativeLocal local(*database, SaveSlots{accountFolder}, cloudFolder / "work", callbacks.tradePayloads);
  if (account) {
    // An install that an earlier run left unfinished is completed first, without any network.
    const auto recovered =
        CloudCoordinator::recoverWorkingCopies(*account, local, metadata, &onedrive::sha256,
                                               [&local](const std::string& bytes) { local.checkTransfer(bytes); });
    if (const auto& found = recovered.at(static_cast<std::size_t>(slot))) expected = *found;
  }
  const CloudWorkingCopy played = local.load(slot, expected);
  if (callbacks.playSave) callbacks.playSave(slotFile, slot, SaveFileVersion{played.present, played.bytes}, false);
  // Reached only once playSave has returned, so an exception from it leaves the slot unmarked.
  unsyncedSaves.insert(slotFile);
  if (callbacks.syncStateChanged) callbacks.syncStateChanged(slotFile, false);
}

}  // namespace yorl
