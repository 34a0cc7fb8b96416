// The trade checkpoint of a cloud save: the working copy holding the checkpoint is synchronised, and the trade goes on
// only once OneDrive holds exactly those bytes as the slot's one version and the file was not saved again meanwhile.
#include <stdexcept>

#include "cloud/cloud_front_impl.h"
#include "cloud/digests.h"

namespace yorl {

namespace {

// Runs a checkpoint of a trade save as a full sync on the worker and leaves the outcome for the
// caller to collect. Refusals that can be decided at once are thrown by checkpoint itself; what
// goes wrong later arrives as checkpointResult, set by steps posted back to the user-interface
// thread. takeCheckpoint hands that result over once: no value while nothing has ended, an empty
// text for success, and otherwise the reason for the failure.
[[noreturn]] void refuseCheckpoint(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

}  // namespace

// These early refusals come before checkpointResult is reset and before the sync schedule is
// moved, so a refused call leaves both as they were.
void WindowsCloudUi::checkpoint(const std::filesystem::path& file, const std::string& digest) {
  Impl& impl = *impl_;
  if (impl.worker.busy())
    refuseCheckpoint("cloud.trade.busy", "OneDrive is still working. Please open the trade again shortly.");
  if (!impl.signedIn || !impl.workingCopies) {
    refuseCheckpoint("cloud.trade.account", "Please connect OneDrive using the account that owns this save.");
  }
  if (impl.now() < impl.retryNotBefore) {
    refuseCheckpoint("cloud.trade.pause", "OneDrive has requested a short pause. Please open the trade again later.");
  }
  int slot = -1;
  for (unsigned k = 0; k < kSaveSlotCount; ++k) {
    if (file == saveSlotPath(*impl.workingCopies, k)) slot = static_cast<int>(k);
  }
  if (slot < 0) refuseCheckpoint("cloud.trade.owner", "This save belongs to another OneDrive account.");
  // Reference for the later check. A file not yet counted gets an entry of 0 here, and the posted
  // step reads a missing entry as 0 too, so the two agree.
  const std::uint64_t count = impl.saveCounts[file];
  impl.checkpointResult.reset();
  impl.syncDue = false;
  impl.nextSyncAt = impl.now() + kSyncSpacing;

  // Every outcome becomes one step on the user-interface thread once the operation has ended.
  auto fail = [&impl](LocalizedText text) {
    impl.post([&impl, text = std::move(text)] { impl.checkpointResult = text; }, true);
  };
  impl.begin(
      [&impl, file, slot, digest, count, fail] {
        try {
          impl.coordinator([&](CloudCoordinator& cloud) {
            // The slot was found against the paths held by the user interface; the worker's own
            // account must still give the same file for it.
            if (saveSlotPath(SaveSlots{impl.worker.account()->workingCopies}, static_cast<unsigned>(slot)) != file) {
              refuseCheckpoint("cloud.trade.changed", "The OneDrive account has changed.");
            }
            const CloudOverview statuses = cloud.sync();
            const CloudSlotStatus& status = statuses.at(static_cast<std::size_t>(slot));
            // The equal state alone would not do: a working copy saved after the digest was taken
            // can also match OneDrive, yet hold something other than the trade asked about.
            const bool confirmed = status.state == CloudSlotState::equal && status.workingDigest &&
                                   *status.workingDigest == digest && status.heads.size() == 1 &&
                                   status.heads.front().digest == digest;
            if (!confirmed) {
              refuseCheckpoint("cloud.trade.unconfirmed",
                               "OneDrive has not confirmed this trade was saved. Please open the trade again.");
            }
          });
          impl.post(
              [&impl, file, digest, count] {
                try {
                  const auto counted = impl.saveCounts.find(file);
                  const std::uint64_t now = counted == impl.saveCounts.end() ? 0 : counted->second;
                  const SaveFileVersion current = readSaveFileIfPresent(file);
                  if (now != count || onedrive::sha256(current.present ? current.bytes : std::string()) != digest) {
                    refuseCheckpoint("cloud.trade.working_changed", "The OneDrive working copy has changed.");
                  }
                  impl.unsyncedSaves.erase(file);
                  impl.localChanged = !impl.unsyncedSaves.empty();
                  // An empty text is the success value; the optional without a value means that no
                  // outcome is there yet.
                  impl.checkpointResult = LocalizedText(std::string());
                  if (impl.callbacks.syncStateChanged) impl.callbacks.syncStateChanged(file, true);
                } catch (const std::exception& error) {
                  impl.checkpointResult = exceptionText(error);
                }
              },
              true);
        } catch (const CloudRetryLater& pause) {
          // The pause counts from the moment the posted step runs. With retryAfter at 5000,
          // checkpoints are refused until five seconds after that.
          const auto delay = std::chrono::milliseconds(pause.retryAfter);
          impl.post(
              [&impl, delay, text = exceptionText(pause)] {
                impl.retryNotBefore = impl.now() + delay;
                impl.checkpointResult = text;
              },
              true);
        } catch (const std::exception& error) {
          fail(exceptionText(error));
        } catch (...) {
          fail(localizedText("cloud.trade.failed", "OneDrive could not save the trade.", {}));
        }
      },
      false);
}

std::optional<LocalizedText> WindowsCloudUi::takeCheckpoint() {
  // Moving out of an optional leaves it engaged with a moved-from text, so the reset is what makes
  // a second call return nothing.
  std::optional<LocalizedText> result = std::move(impl_->checkpointResult);
  impl_->checkpointResult.reset();
  return result;
}

}  // namespace yorl
