// The trade's save at its target: the online slot's checkpoint, OneDrive's checkpoint of a working copy, or the
// local slot.
#include "online/trade_save_route.h"

#include <stdexcept>

#include "cloud/cloud_front.h"
#include "core/localization.h"
#include "core/sha256.h"
#include "online/database_saves.h"

namespace yorl {

bool beginTradeSave(const TradeSaveTargets& targets, const std::string& bytes,
                    std::optional<PendingCheckpoint>& pending) {
  // One save at a time: a second one before the first settled would leave the trade two outcomes for one digest.
  if (pending) throw std::logic_error("A trade save is still running");
  const std::string digest = sha256Hex(bytes);
  if (targets.online != nullptr && targets.online->hasBoundSave()) {
    if (targets.onlineRefusal) {
      if (const std::optional<LocalizedText> refusal = targets.onlineRefusal())
        throw LocalizedError<std::runtime_error>(*refusal);
    }
    targets.online->checkpoint(bytes);
    pending = PendingCheckpoint{kTradeSaveOnlineSlot, digest};
    return true;
  }
  const bool cloudCopy = targets.playsCloudCopy && targets.playsCloudCopy();
  if (cloudCopy && targets.cloud == nullptr) {
    throw LocalizedError<std::runtime_error>(
        localizedText("cloud.trade.account", "Please connect OneDrive using the account that owns this save.", {}));
  }
  targets.storeLocally(bytes);
  if (!cloudCopy) return false;
  // The working copy holds the checkpoint now; the trade goes on only once OneDrive holds exactly it.
  const std::filesystem::path file = targets.saveFile();
  targets.cloud->noteSaved(file);
  targets.cloud->checkpoint(file, digest);
  pending = PendingCheckpoint{kTradeSaveCloudCopy, digest};
  return true;
}

std::optional<LocalizedText> takeTradeSaveOutcome(const TradeSaveTargets& targets, int target) {
  if (target == kTradeSaveCloudCopy) {
    // Without the front nothing can confirm the save: the trade hears that now instead of waiting forever.
    if (targets.cloud == nullptr) {
      return localizedText("cloud.trade.unconfirmed",
                           "OneDrive has not confirmed this trade was saved. Please open the trade again.", {});
    }
    return targets.cloud->takeCheckpoint();
  }
  if (targets.online == nullptr) {
    return localizedText(
        "database.server.failed",
        "The online service is unavailable. Any save not yet transferred remains backed up on this device.", {});
  }
  return targets.online->takeCheckpoint();
}

}  // namespace yorl
