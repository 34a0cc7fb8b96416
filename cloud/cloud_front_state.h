// What the OneDrive front knows on the user-interface thread (the account's standing, the slots as last synchronised,
// the saves waiting for an upload, when automatic work may start), and the caption of a cloud slot.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "cloud/cloud_coordinator.h"
#include "cloud/cloud_worker.h"
#include "cloud/onedrive_sign_in.h"
#include "core/localized_text.h"
#include "saves/slot_transaction.h"

namespace yorl {

// The caption of a cloud slot over values copied when it is made; rendered in the language of each showing.
LocalizedText cloudSlotCaption(const Database* database, int slot, std::string name,
                               std::optional<SaveProgress> preview, bool previewFailed, bool stateKnown, int state,
                               std::string changed);

// Touched on the user-interface thread only, except the menu generation, which an operation reads when it ends.
struct CloudFrontState {
  bool signedIn = false;
  // An automatic synchronisation starts at the next tick allowed to.
  bool syncDue = false;
  // A working copy holds a save OneDrive does not have yet.
  bool localChanged = false;
  bool conflictAnnounced = false;
  bool installingCloudSave = false;
  // A cloud slot chosen now starts a new game there.
  bool newGame = false;
  // The five cloud slots as the last synchronisation found them; nothing until one ran for this account.
  std::optional<CloudOverview> overview;
  // Slots whose recorded upload or installation was found unable to complete; each gets a way out in the
  // management menu until it is set aside or a sync succeeds.
  std::set<int> stuckSlots;
  // The device code of the sign-in under way.
  std::optional<onedrive::DevicePrompt> signInPrompt;
  std::set<std::filesystem::path> unsyncedSaves;
  // How often the game saved each file.
  std::map<std::filesystem::path, std::uint64_t> saveCounts;
  // On the front's clock: no automatic synchronisation before the first, none at all before the second (a pause
  // OneDrive asked for).
  std::chrono::milliseconds nextSyncAt{0};
  std::chrono::milliseconds retryNotBefore{0};
  // The account's working copies, once an operation opened the account.
  std::optional<SaveSlots> workingCopies;
  std::array<CloudSlotPreview, kCloudSlotCount> slotPreviews;
  // Absent while no trade checkpoint outcome waits; empty text when it was confirmed.
  std::optional<LocalizedText> checkpointResult;
  // The form of the open cloud menu: 1 for the top menu listing the cloud slots (where F2 and F3 rename), else 0.
  int menuKind = 0;
  // Moves on whenever the player leaves or replaces the cloud menu; an operation's result opens a menu only when
  // the generation it started under is still current.
  std::atomic<std::uint64_t> menuGeneration{0};
};

}  // namespace yorl
