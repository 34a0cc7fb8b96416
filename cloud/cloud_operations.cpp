// The OneDrive operations of the front: the device-code sign-in, the account context every operation runs in, the
// synchronisation of the five cloud slots, and playing a cloud slot.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/onedrive_sign_in.h"
#include "cloud/sign_in_store.h"
#include "cloud/working_copies.h"
#include "saves/save_names.h"

namespace yorl {

std::string workingCopiesKey(const std::string& clientId, const std::string& driveId, const std::string& appFolderId) {
  return onedrive::sha256(cloudAccountNamespace(clientId, driveId, appFolderId));
}

std::filesystem::path workingCopiesFolder(const std::filesystem::path& cloudFolder, const std::string& clientId,
                                          const std::string& driveId, const std::string& appFolderId) {
  return cloudFolder / "working-copies" / workingCopiesKey(clientId, driveId, appFolderId);
}

void WindowsCloudUi::Impl::login() {
  prepareAccountChange();
  syncDue = false;
  const std::uint64_t number = worker.operations() + 1;
  begin(
      [this, number] {
        const onedrive::Token token = worker.signIn([this, number](const onedrive::DevicePrompt& prompt) {
          post(
              [this, number, prompt] {
                if (worker.cancelRequested()) return;
                if (worker.operations() != number) return;
                if (!callbacks.cloudAllowed()) {
                  worker.cancel();
                  announce(localizedText("cloud.login.interrupted",
                                         "OneDrive sign-in cancelled. Please finish the battle or dialogue first.",
                                         {}));
                  return;
                }
                signInPrompt = prompt;
                if (!callbacks.showSignInCode || !callbacks.showSignInCode(prompt)) {
                  worker.cancel();
                  return;
                }
                if (callbacks.cloudMenuOpen()) show(0);
              },
              false);
        });
        worker.keepSignIn(token);
        post(
            [this] {
              signInPrompt.reset();
              signedIn = true;
              overview.reset();
              syncDue = true;
              announce(localizedText("cloud.login.connected", "OneDrive connected. Loading cloud saves.", {}));
              if (callbacks.cloudMenuOpen()) show(0);
            },
            true);
      },
      true);
}

void WindowsCloudUi::Impl::openContext() {
  const CloudWorker::Account& account = worker.openAccount();
  post([this, root = account.workingCopies] { workingCopies = SaveSlots{root}; }, true);
}

void WindowsCloudUi::Impl::sync(bool automatic) {
  if (!automatic) requireAccess();
  nextSyncAt = now() + kSyncSpacing;
  const std::uint64_t generation = menuGeneration.load();
  const std::map<std::filesystem::path, std::uint64_t> counts = saveCounts;

  // Reopens the top menu with what is known now, unless the player has moved on since the start.
  auto refreshMenu = [this](std::uint64_t started) {
    if (menuGeneration.load() == started && callbacks.cloudMenuOpen()) show(0);
  };

  begin(
      [this, automatic, generation, counts, refreshMenu] {
        coordinator([&](CloudCoordinator& cloud) {
          const CloudOverview statuses = cloud.sync();
          post(
              [this, automatic, generation, counts, statuses, refreshMenu] {
                signedIn = true;
                overview = statuses;
                // A sync completes every recorded transfer first: none is stuck any more.
                stuckSlots.clear();
                slotPreviews = {};
                const bool wasChanged = localChanged;
                localChanged = false;
                for (CloudSlotStatus& status : *overview) {
                  std::filesystem::path file;
                  if (workingCopies) {
                    file = saveSlotPath(*workingCopies, static_cast<unsigned>(status.slot));
                    const auto captured = counts.find(file);
                    const std::uint64_t before = captured == counts.end() ? 0 : captured->second;
                    if (saveCounts[file] != before) status.state = CloudSlotState::upload;
                  }
                  localChanged = localChanged || status.state == CloudSlotState::upload;
                  if (workingCopies) {
                    const bool synced = status.state == CloudSlotState::empty || status.state == CloudSlotState::equal;
                    if (synced) unsyncedSaves.erase(file);
                    if (callbacks.syncStateChanged) callbacks.syncStateChanged(file, synced);
                  }
                }
                bool conflict = false;
                for (const CloudSlotStatus& status : *overview) {
                  conflict = conflict || status.state == CloudSlotState::conflict;
                }
                if (conflict && automatic && !conflictAnnounced) {
                  announce(localizedText(
                      "cloud.sync.conflict",
                      "OneDrive contains different saves. Please choose the save you want in the OneDrive menu.", {}));
                }
                conflictAnnounced = conflict;
                if (wasChanged && automatic && !conflict && !localChanged) {
                  announce(localizedText("cloud.sync.saved", "Saved to OneDrive.", {}));
                }
                refreshMenu(generation);
              },
              false);

          std::array<SlotPreview, kCloudSlotCount> previews;
          std::map<std::string, SlotPreview> cache;
          for (std::size_t k = 0; k < kCloudSlotCount; ++k) {
            const CloudSlotStatus& status = statuses[k];
            if (status.heads.size() != 1) continue;
            const CloudRevision& head = status.heads.front();
            SlotPreview& entry = previews[k];
            try {
              const std::string key = writeCloudManifest(head);
              const auto cached = worker.account()->previewCache.find(key);
              if (cached != worker.account()->previewCache.end()) {
                entry = cached->second;
              } else {
                // The working copy is the head's save when their digests agree: nothing to download then.
                const bool same =
                    status.working.present && status.workingDigest && *status.workingDigest == head.digest;
                const std::string bytes =
                    same ? status.working.bytes : cloud.checkPreview(static_cast<std::int32_t>(k), head.id);
                entry.name = readSaveName(bytes).value_or(std::string());
                entry.preview = saveProgressPreview(*database, bytes);
                entry.previewFailed = false;
              }
              cache[key] = entry;
            } catch (const CloudRetryLater& pause) {
              entry.previewFailed = true;
              post([this, delay = pause.retryAfter] { retryNotBefore = now() + std::chrono::milliseconds(delay); },
                   true);
            } catch (const std::exception&) {
              entry.previewFailed = true;
            }
          }
          worker.account()->previewCache = std::move(cache);
          post(
              [this, previews, generation, refreshMenu] {
                slotPreviews = previews;
                refreshMenu(generation);
              },
              true);
        });
      },
      !automatic);
}

std::function<void()> WindowsCloudUi::Impl::menuReturn() {
  const int kind = menuKind;
  const auto labels = menuLabels;
  const LocalizedText title = menuTitle;
  const auto actions = menuActions;
  const auto back = menuBack;
  const int focus = callbacks.focusedRow ? callbacks.focusedRow() : menuFocus;
  const RenameContinuation renamed = afterRename;
  return [this, kind, labels, title, actions, back, focus, renamed] {
    menuKind = kind;
    afterRename = renamed;
    refreshAfterOperation = false;
    menuActions = actions;
    menuBack = back;
    menuLabels = labels;
    menuTitle = title;
    menuFocus = focus;
    presentMenu();
  };
}

void WindowsCloudUi::Impl::confirm(std::vector<Row> rows, LocalizedText title, std::function<void()> back) {
  std::function<void()> backAction = back ? std::move(back) : menuReturn();
  rows.front().action = backAction;
  openMenu(std::move(rows), std::move(title), 0, std::move(backAction), 0);
}

void WindowsCloudUi::Impl::playSlot(int slot) {
  requireAccess();
  const std::uint64_t generation = menuGeneration.load();
  const bool startNew = newGame;
  std::function<void()> back = menuReturn();
  begin(
      [this, slot, generation, startNew, back] {
        coordinator([&](CloudCoordinator& cloud) {
          CloudWorkingCopy version;
          if (startNew) {
            const CloudOverview statuses = cloud.slotOverview();
            const CloudSlotStatus& status = statuses.at(static_cast<std::size_t>(slot));
            version = status.state == CloudSlotState::empty ? status.working : cloud.load(slot);
          } else {
            version = cloud.load(slot);
          }
          const std::filesystem::path file =
              saveSlotPath(SaveSlots{worker.account()->workingCopies}, static_cast<unsigned>(slot));
          bool unsynced = false;
          if (version.present) {
            const CloudMetadataRow row = worker.account()->metadata.load(cloud.account());
            const auto& baseline = row.baselines.at(static_cast<std::size_t>(slot));
            unsynced = !(baseline && *baseline == onedrive::sha256(version.bytes));
          }
          const SaveFileVersion played{version.present, version.bytes};
          post(
              [this, file, slot, played, generation, startNew, back, unsynced] {
                if (menuGeneration.load() != generation) return;
                if (!callbacks.cloudMenuOpen() || !callbacks.cloudAllowed()) return;
                if (startNew && played.present) {
                  std::vector<Row> rows;
                  rows.push_back({localizedText("cloud.cancel", "Cancel", {}), {}});
                  rows.push_back({localizedText("cloud.new.use", "Use this slot for the new game", {}),
                                  [this, file, slot, played] {
                                    requireAccess();
                                    callbacks.playSave(file, slot, played, true);
                                  }});
                  confirm(std::move(rows),
                          localizedText("cloud.new.confirm",
                                        "The selected cloud save will be replaced the next time you save.", {}),
                          back);
                  return;
                }
                callbacks.playSave(file, slot, played, startNew);
                if (unsynced && !startNew) {
                  unsyncedSaves.insert(file);
                  if (callbacks.syncStateChanged) callbacks.syncStateChanged(file, false);
                }
              },
              true);
        });
      },
      true);
}

}  // namespace yorl
