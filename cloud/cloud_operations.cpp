// The OneDrive operations of the front: the device-code sign-in, the token and account context every operation runs
// in, the synchronisation of the five cloud slots, and playing a cloud slot.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/onedrive_sign_in.h"
#include "cloud/sign_in_store.h"
#include "cloud/working_copies.h"
#include "saves/save_names.h"

namespace yorl {

namespace {

// A token ending within this margin is refreshed before it is sent.
constexpr std::int64_t kTokenMarginMs = 60000;

}  // namespace

std::string workingCopiesKey(const std::string& clientId, const std::string& driveId, const std::string& appFolderId) {
  return onedrive::sha256(cloudAccountNamespace(clientId, driveId, appFolderId));
}

std::filesystem::path workingCopiesFolder(const std::filesystem::path& cloudFolder, const std::string& clientId,
                                          const std::string& driveId, const std::string& appFolderId) {
  return cloudFolder / "working-copies" / workingCopiesKey(clientId, driveId, appFolderId);
}

WindowsCloudUi::Impl::Context::Context(Impl& impl)
    : appFolderId(impl.appFolderId),
      driveId(impl.driveId),
      workingCopies(workingCopiesFolder(impl.cloudFolder, impl.clientId, driveId, appFolderId)),
      graph(*impl.transport, impl.runtime, impl.endpoints),
      remote(
          graph, appFolderId, [&impl] { return impl.validAccessToken(); }, &impl.cancelRequested),
      local(*impl.database, SaveSlots{workingCopies}, impl.cloudFolder / "work", impl.callbacks.tradePayloads),
      metadata(impl.cloudFolder / "metadata"),
      cloudCoordinator(impl.clientId, driveId, appFolderId, remote, local, metadata, &onedrive::sha256, &newRevisionId,
                       [this](const std::string& bytes) { local.checkTransfer(bytes); }) {}

void WindowsCloudUi::Impl::login() {
  prepareAccountChange();
  syncDue = false;
  const std::uint64_t number = operationCount.load() + 1;
  begin(
      [this, number] {
        onedrive::Client client(*transport, clientId, runtime, endpoints);
        const onedrive::Token token = client.signIn(
            [this, number](const onedrive::DevicePrompt& prompt) {
              post(
                  [this, number, prompt] {
                    if (cancelRequested.load()) return;
                    if (operationCount.load() != number) return;
                    if (!callbacks.cloudAllowed()) {
                      cancelRequested.exchange(true);
                      announce(localizedText("cloud.login.interrupted",
                                             "OneDrive sign-in cancelled. Please finish the battle or dialogue first.",
                                             {}));
                      return;
                    }
                    signInPrompt = prompt;
                    if (!callbacks.showSignInCode || !callbacks.showSignInCode(prompt)) {
                      cancelRequested.exchange(true);
                      return;
                    }
                    if (callbacks.cloudMenuOpen()) show(0);
                  },
                  false);
            },
            &cancelRequested);
        // The file first: a sign-in that cannot be kept changes nothing in memory either.
        onedrive::SignInStore(cloudFolder / "auth.bin", clientId).save(token.refreshToken);
        accessToken = token.accessToken;
        refreshToken = token.refreshToken;
        tokenExpiry = token.expiresAt;
        appFolderId.clear();
        driveId.clear();
        context.reset();
        graphClient.reset();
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

std::string WindowsCloudUi::Impl::validAccessToken() {
  if (cancelRequested.load()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.operation.cancelled", "OneDrive operation cancelled.", {}));
  }
  const std::int64_t nowMs = runtime.now().count();
  if (!accessToken.empty() && tokenExpiry > nowMs + kTokenMarginMs) return accessToken;
  const onedrive::SignInStore store(cloudFolder / "auth.bin", clientId);
  std::string kept = refreshToken;
  if (kept.empty()) {
    try {
      if (std::optional<std::string> stored = store.load()) kept = std::move(*stored);
    } catch (const std::exception&) {
      // A sign-in that can never be opened again is dropped: its error is heard once, and the front counts as
      // signed out until the player signs in again, which replaces a damaged key.
      if (store.dropUnusable()) {
        post(
            [this] {
              signedIn = false;
              syncDue = false;
              overview.reset();
            },
            true);
      }
      throw;
    }
  }
  if (kept.empty()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.login.first", "Please sign in through the OneDrive menu first.", {}));
  }
  onedrive::Client client(*transport, clientId, runtime, endpoints);
  const onedrive::Token token = client.refresh(kept, &cancelRequested);
  store.save(token.refreshToken);
  accessToken = token.accessToken;
  refreshToken = token.refreshToken;
  tokenExpiry = token.expiresAt;
  return accessToken;
}

void WindowsCloudUi::Impl::openContext() {
  const std::string token = validAccessToken();
  if (appFolderId.empty()) {
    if (!graphClient) graphClient = std::make_unique<onedrive::GraphSession>(*transport, runtime, endpoints);
    const onedrive::AppFolder folder = onedrive::appFolder(*graphClient, token, &cancelRequested);
    appFolderId = folder.id;
    driveId = folder.driveId;
  }
  if (!context || context->appFolderId != appFolderId || context->driveId != driveId) {
    auto made = std::make_unique<Context>(*this);
    context = std::move(made);
  }
  post([this, root = context->workingCopies] { workingCopies = SaveSlots{root}; }, true);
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
              const auto cached = context->previewCache.find(key);
              if (cached != context->previewCache.end()) {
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
          context->previewCache = std::move(cache);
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
              saveSlotPath(SaveSlots{context->workingCopies}, static_cast<unsigned>(slot));
          bool unsynced = false;
          if (version.present) {
            const CloudMetadataRow row = context->metadata.load(cloud.account());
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
