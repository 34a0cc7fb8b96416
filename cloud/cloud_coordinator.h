// Keeps five cloud save slots in step with their working copies on this device: lists the app folder into revisions
// and heads, publishes through a crash-safe outbox, installs downloads through recorded installations, and refuses
// every operation whose premises moved underneath it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cloud/cloud_metadata.h"
#include "cloud/cloud_revision.h"
#include "core/localized_text.h"
#include "saves/save_names.h"

namespace yorl {

// A recorded upload or installation of one slot that can never complete (its parent revisions vanished, or the
// working copy changed under the installation): every sync fails with it until setAsideStuck of that slot.
class CloudStuckRecord : public LocalizedError<std::runtime_error> {
 public:
  CloudStuckRecord(LocalizedText text, std::int32_t stuckSlot)
      : LocalizedError<std::runtime_error>(std::move(text)), slot(stuckSlot) {}
  std::int32_t slot;
};

struct CloudWorkingCopy {
  bool present = false;
  std::string bytes;

  bool operator==(const CloudWorkingCopy&) const = default;
};

struct CloudRemoteFile {
  std::string id;
  std::string name;
  std::uint64_t size = 0;
  std::string eTag;
  std::string modified;
};

// The working copies of the five slots on this device.
class CloudLocal {
 public:
  virtual ~CloudLocal() = default;
  virtual CloudWorkingCopy read(std::int32_t slot) = 0;
  // Brings the copy into its playable form (an older format is converted); returns what the slot holds afterwards.
  virtual CloudWorkingCopy load(std::int32_t slot, const CloudWorkingCopy& expected) = 0;
  // Replaces the copy durably only while the slot still holds `expected`; throws otherwise.
  virtual CloudWorkingCopy write(std::int32_t slot, const CloudWorkingCopy& expected, const std::string& bytes) = 0;
};

// The app folder. Any call may throw CloudRetryLater.
class CloudRemote {
 public:
  virtual ~CloudRemote() = default;
  virtual std::vector<CloudRemoteFile> list() = 0;
  virtual std::string download(const CloudRemoteFile& file, std::uint64_t maxBytes) = 0;
  // Creates the named file; an existing name makes it fail.
  virtual void upload(const std::string& name, const std::string& bytes) = 0;
};

struct CloudListing {
  std::vector<CloudRevision> revisions;
  CloudHeads heads;
  std::map<std::string, CloudRemoteFile> files;
};

struct CloudSlotStatus {
  std::int32_t slot = 0;
  CloudWorkingCopy working;
  std::optional<std::string> workingDigest;
  std::vector<CloudRevision> heads;
  CloudSlotState state = CloudSlotState::empty;
  // The manifest file's modification time when the slot has exactly one head.
  std::string modified;
};

using CloudOverview = std::array<CloudSlotStatus, kCloudSlotCount>;

struct CloudPreparedDownload {
  std::string accountNamespace;
  std::int32_t slot = 0;
  std::string revision;
  bool workingExists = false;
  std::string working;
  std::vector<std::string> heads;
  std::string bytes;
  std::string digest;
};

struct CloudPreparedNameEdit {
  std::string accountNamespace;
  std::int32_t slot = 0;
  bool workingExists = false;
  std::string working;
  std::vector<std::string> heads;
  std::string bytes;
};

class CloudCoordinator {
 public:
  using DigestHook = std::function<std::string(const std::string&)>;
  using IdHook = std::function<std::string()>;
  using ValidateHook = std::function<void(const std::string&)>;

  CloudCoordinator(const std::string& clientId, const std::string& driveId, const std::string& folderId,
                   CloudRemote& remoteSide, CloudLocal& localSide, CloudMetadata& store, DigestHook digestHook,
                   IdHook idHook, ValidateHook validateHook);

  CloudOverview slotOverview();
  CloudOverview sync();
  std::string checkPreview(std::int32_t slot, const std::string& revision);
  CloudPreparedNameEdit prepareNameEdit(std::int32_t slot);
  CloudOverview rename(const CloudPreparedNameEdit& edit, SaveNameField field, const std::string& name);
  CloudPreparedDownload prepareDownload(std::int32_t slot, const std::string& revision);
  CloudWorkingCopy applyDownload(const CloudPreparedDownload& download);
  CloudWorkingCopy load(std::int32_t slot);
  CloudOverview resolveConflict(std::int32_t slot, const std::optional<std::string>& chosen,
                                const std::vector<std::string>& expectedHeads, const CloudWorkingCopy& expectedWorking);
  // For an upload or installation that can never complete: its bytes are first written durably to a new file in
  // `backupFolder` (never over an existing one), and only then is the record dropped, so the account syncs again.
  // Returns the backup file; nothing when the slot has no such record.
  std::optional<std::filesystem::path> setAsideStuck(std::int32_t slot, const std::filesystem::path& backupFolder);
  // Completes recorded installations without any network; one result per slot that had one.
  static std::array<std::optional<CloudWorkingCopy>, kCloudSlotCount> recoverWorkingCopies(
      const std::string& accountNamespace, CloudLocal& local, CloudMetadata& metadata, DigestHook digest,
      ValidateHook validate);

  const std::string& account() const { return accountNamespace; }

 private:
  class SyncGuard {
   public:
    explicit SyncGuard(std::atomic<bool>& flag) : flag_(flag) {}
    ~SyncGuard() { flag_.store(false); }
    SyncGuard(const SyncGuard&) = delete;
    SyncGuard& operator=(const SyncGuard&) = delete;

   private:
    std::atomic<bool>& flag_;
  };

  void checkSlot(std::int32_t slot) const;
  std::string saveDigest(const std::string& bytes) const;
  CloudMetadataRow loadRow();
  void updateRow(const std::function<void(CloudMetadataRow&)>& mutator);
  [[nodiscard]] SyncGuard acquireSyncGuard();
  CloudListing listRemote();
  // Lists the folder into lastListing and returns it there.
  const CloudListing& refreshListing();
  CloudOverview computeOverview(const std::optional<CloudListing>& listing);
  CloudListing queue(std::int32_t slot, const std::string& bytes, const std::vector<CloudRevision>& parents,
                     const std::optional<std::string>& baselineAfterPublish);
  std::optional<CloudListing> resume();
  void publishFile(const std::string& name, const std::string& bytes);
  CloudWorkingCopy confirmWorkingCopy(std::int32_t slot, const CloudWorkingCopy& copy);
  std::string downloadRevision(const CloudRevision& revision, const CloudListing& listing);
  CloudWorkingCopy install(const CloudInstallIntent& intent);
  std::array<std::optional<CloudWorkingCopy>, kCloudSlotCount> completeInstalls();
  CloudWorkingCopy applyDownloadInner(const CloudPreparedDownload& download);

  CloudRemote& remote;
  CloudLocal& local;
  CloudMetadata& metadata;
  DigestHook digest;
  IdHook newRevisionId;
  ValidateHook validate;
  std::string accountNamespace;
  CloudRecordMap recordCache;
  bool recordsLoaded = false;
  std::map<std::int32_t, std::pair<std::string, std::string>> downloadCache;
  std::atomic<bool> busy{false};
  std::optional<CloudListing> lastListing;
};

}  // namespace yorl
