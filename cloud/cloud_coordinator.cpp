// The cloud coordinator: one operation at a time under a busy flag, every change first recorded in the account's
// metadata row and only then carried out, so that the next start completes what a crash interrupted.
#include "cloud/cloud_coordinator.h"

#include <algorithm>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>

#include "cloud/graph_session.h"
#include "core/localized_text.h"
#include "platform/bounded_file.h"
#include "platform/file_replace.h"

namespace yorl {

namespace {

// Synchronises the save slots of one account with revisions in OneDrive, each a save file plus a
// manifest naming its parents. A change enters the metadata row as an outbox entry for an upload
// or an install record for the working copy; resume and install carry it out and drop the record
// once the result is confirmed. The public operations take the busy flag and then call unguarded
// steps, since taking it twice would refuse. A slot's state follows from its working digest, its
// heads and its baseline, the digest of the working contents already accounted for.
constexpr std::size_t kCoordinatorSaveLimit = 16777216;
constexpr std::size_t kFileCountLimit = 20000;
constexpr std::size_t kRevisionCountLimit = 10000;
constexpr std::uint64_t kListedManifestLimit = 8192;
// Sum over the manifests of one listing. At the full 8192 bytes each, 2048 manifests reach it,
// long before the limit on their number does.
constexpr std::uint64_t kManifestTotalLimit = 16777216;
constexpr std::size_t kCoordinatorNamespaceLimit = 8192;

// Being noreturn, it can end a function that must return a value and close a switch case without a
// break; checkPreview and load rely on this.
[[noreturn]] void refuse(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

// Digests are compared as text, so only the lower-case form is accepted; the same digest in
// capitals would count as different.
bool isCoordinatorDigest(const std::string& text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isManifestName(const std::string& name) {
  return name.size() > 8 && name.starts_with("yorl-v1-") && name.ends_with(".revision");
}

std::vector<std::string> idsOf(const std::vector<CloudRevision>& heads) {
  std::vector<std::string> ids;
  for (const CloudRevision& head : heads) ids.push_back(head.id);
  return ids;
}

// The zero bytes keep the parts apart. Without them, id "ab" with tag "c" and id "a" with tag "bc"
// would give the same key.
std::string downloadKey(const CloudRevision& revision, const CloudRemoteFile& file) {
  std::string key = writeCloudManifest(revision);
  key += '\0';
  key += file.id;
  key += '\0';
  key += file.eTag;
  return key;
}

// The offline side of recovery: installations touch only the working copies and the row.
class Offline : public CloudRemote {
 public:
  ~Offline() override {}
  std::vector<CloudRemoteFile> list() override { offline(); }
  std::string download(const CloudRemoteFile&, std::uint64_t) override { offline(); }
  void upload(const std::string&, const std::string&) override { offline(); }

 private:
  [[noreturn]] static void offline() {
    refuse("persistence.coordinator.offline", "Offline recovery needs no network.");
  }
};

// A new file that nothing else may stand in: the data reach the disk before the name appears.
void writeBackup(const std::filesystem::path& target, const std::string& bytes) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is missing still counts as an
  // occupied name.
  if (std::filesystem::exists(std::filesystem::symlink_status(target))) {
    // An earlier attempt that ended before the record was dropped left exactly these bytes.
    // Anything else at the name (a longer file, a FIFO, a device) is a different backup, found without waiting.
    const platform::FileRead existing = platform::readBoundedFile(target, platform::FileKind::save, bytes.size());
    if (!existing || existing.bytes != bytes) {
      refuse("persistence.coordinator.backup_exists", "A different backup of this cloud save already exists.");
    }
    return;
  }
  std::filesystem::create_directories(target.parent_path(), error);
  std::filesystem::path staging = target;
  staging += ".pending";
  // The first step that reports an error ends the chain and leads to the clean-up. The name is
  // looked at a second time just before the move, to catch a file that appeared since the first
  // look.
  if (platform::writeWholeFile(staging, bytes) || platform::flushFile(staging) ||
      std::filesystem::exists(std::filesystem::symlink_status(target)) || platform::moveFlushedFile(staging, target)) {
    platform::removeFile(staging);
    refuse("persistence.coordinator.backup_failed", "The cloud save could not be set aside.");
  }
}

}  // namespace

// Keeps using the two sides and the store passed in, so they must outlive the coordinator. The
// hooks are required at once, because an empty std::function would otherwise throw only when first
// called, in the middle of an operation.
CloudCoordinator::CloudCoordinator(const std::string& clientId, const std::string& driveId, const std::string& folderId,
                                   CloudRemote& remoteSide, CloudLocal& localSide, CloudMetadata& store,
                                   DigestHook digestHook, IdHook idHook, ValidateHook validateHook)
    : remote(remoteSide),
      local(localSide),
      metadata(store),
      digest(std::move(digestHook)),
      newRevisionId(std::move(idHook)),
      validate(std::move(validateHook)),
      accountNamespace(cloudAccountNamespace(clientId, driveId, folderId)) {
  if (clientId.empty() || driveId.empty() || folderId.empty() || !digest || !newRevisionId || !validate) {
    refuse("persistence.coordinator.setup_incomplete", "OneDrive synchronization is not fully configured.");
  }
}

// ---- shared steps --------------------------------------------------------------------------------------------------

CloudCoordinator::SyncGuard CloudCoordinator::acquireSyncGuard() {
  // exchange reads and sets the flag in one step, so of two threads arriving together only one
  // sees false.
  if (busy.exchange(true)) refuse("persistence.coordinator.busy", "A OneDrive sync is already running.");
  return SyncGuard(busy);
}

// Slots index arrays after a cast to size_t, where a negative value would become huge, so this
// check has to come before the cast.
void CloudCoordinator::checkSlot(std::int32_t slot) const {
  if (slot < 0 || slot >= static_cast<std::int32_t>(kCloudSlotCount))
    refuse("persistence.coordinator.slot_unknown", "Unknown cloud save slot.");
}

// Validates as well as hashes, which is why some callers run it and drop the result. Empty bytes
// are refused, so callers must first test whether a slot holds a save at all.
std::string CloudCoordinator::saveDigest(const std::string& bytes) const {
  if (bytes.empty() || bytes.size() > kCoordinatorSaveLimit) {
    refuse("persistence.coordinator.save_size", "Invalid cloud save size.");
  }
  validate(bytes);
  std::string result = digest(bytes);
  if (!isCoordinatorDigest(result)) refuse("persistence.coordinator.checksum", "Invalid cloud checksum.");
  return result;
}

// Checks the whole row each time it is read, including that the stored saves still validate and
// match their digests. A damaged row therefore stops an operation before anything from it is
// uploaded or installed.
CloudMetadataRow CloudCoordinator::loadRow() {
  CloudMetadataRow row = metadata.load(accountNamespace);
  if (row.outbox.size() > 5) refuse("persistence.coordinator.pending_count", "Too many pending cloud operations.");
  for (const std::optional<std::string>& baseline : row.baselines) {
    if (baseline && !isCoordinatorDigest(*baseline)) {
      refuse("persistence.coordinator.baseline", "Invalid cloud synchronization baseline.");
    }
  }
  std::set<std::int32_t> outboxSlots;
  for (const CloudOutboxEntry& entry : row.outbox) {
    checkSlot(entry.slot);
    if (entry.baselineAfterPublish && !isCoordinatorDigest(*entry.baselineAfterPublish)) {
      refuse("persistence.coordinator.pending_baseline", "The pending cloud synchronization baseline is invalid.");
    }
    // One pending upload per slot is a rule of the row; insert reports false for a slot seen
    // before.
    if (!outboxSlots.insert(entry.slot).second) {
      refuse("persistence.coordinator.pending_duplicate", "Duplicate pending cloud operation.");
    }
    const CloudRevision record = readCloudManifest(entry.record);
    // entry.record is the manifest text that will be uploaded as it stands, so it must describe
    // exactly the id, slot and bytes stored beside it.
    if (record.id != entry.id || record.slot != entry.slot || record.size != entry.bytes.size() ||
        saveDigest(entry.bytes) != record.digest) {
      refuse("persistence.coordinator.pending_invalid", "The pending cloud operation is invalid.");
    }
  }
  if (row.installs.size() > 5) {
    refuse("persistence.coordinator.install_count", "Too many pending cloud installations.");
  }
  std::set<std::int32_t> installSlots;
  for (const CloudInstallIntent& install : row.installs) {
    checkSlot(install.slot);
    // expectedDigest must be present exactly when a save was expected: a flag without a digest and
    // a digest without the flag are both refused.
    if (!installSlots.insert(install.slot).second || install.expectedExists != install.expectedDigest.has_value() ||
        (install.expectedDigest && !isCoordinatorDigest(*install.expectedDigest)) ||
        (install.expectedBaseline && !isCoordinatorDigest(*install.expectedBaseline)) ||
        !isCoordinatorDigest(install.baseline) || saveDigest(install.bytes) != install.digest) {
      refuse("persistence.coordinator.install_invalid", "The pending cloud installation is invalid.");
    }
  }
  return row;
}

// Reads the row, lets the mutator change it and writes it back together with the revision it was
// based on. A mutator that throws skips the write, and callers use this to give up a change
// without a trace.
void CloudCoordinator::updateRow(const std::function<void(CloudMetadataRow&)>& mutator) {
  CloudMetadataRow row = loadRow();
  const std::uint64_t loaded = row.revision;
  mutator(row);
  metadata.update(accountNamespace, loaded, row);
}

// Returns a copy on purpose: refreshListing gives a reference into lastListing, which the next
// refresh replaces, while the operations hold on to a listing across such calls.
CloudListing CloudCoordinator::listRemote() { return refreshListing(); }

// Lists the folder, takes each manifest from the record cache or downloads it, matches it with its
// save file and works out the heads. lastListing is replaced only at the end, so a refusal on the
// way leaves the previous listing in place.
const CloudListing& CloudCoordinator::refreshListing() {
  if (!recordsLoaded) {
    // Set before the attempt, so an unreadable cache is tried once and then rebuilt rather than
    // read again at each listing.
    recordsLoaded = true;
    try {
      recordCache = metadata.readRecords(accountNamespace);
    } catch (const std::exception&) {
      std::cerr << "OneDrive record cache unavailable; rebuilding from remote.\n";
      recordCache.clear();
    }
  }
  const std::vector<CloudRemoteFile> files = remote.list();
  if (files.size() > kFileCountLimit) refuse("persistence.coordinator.files_count", "Too many OneDrive files.");
  CloudListing listing;
  for (const CloudRemoteFile& file : files) {
    // Files are looked up by name from here on, so a second file of the same name would make the
    // lookup ambiguous; emplace reports it.
    if (file.id.empty() || file.name.empty() || !listing.files.emplace(file.name, file).second) {
      refuse("persistence.coordinator.filenames", "Invalid or duplicate OneDrive filenames.");
    }
  }
  CloudRecordMap records;
  std::uint64_t total = 0;
  for (const CloudRemoteFile& file : files) {
    if (!isManifestName(file.name)) continue;
    // The size is bounded before it enters the sum, so the addition cannot wrap around.
    if (listing.revisions.size() >= kRevisionCountLimit || file.size == 0 || file.size > kListedManifestLimit ||
        total + file.size > kManifestTotalLimit) {
      refuse("persistence.coordinator.revisions", "The OneDrive revision list is too large or invalid.");
    }
    // An eTag changes with the file, so id, tag, size and name together mark one state of it.
    // Without a tag nothing tells an old text from a new one, and the manifest is downloaded at
    // each listing.
    std::optional<std::string> key;
    if (!file.eTag.empty()) {
      key = file.id;
      *key += '\0';
      *key += file.eTag;
      *key += '\0';
      *key += std::to_string(file.size);
      *key += '\0';
      *key += file.name;
    }
    std::optional<std::string> text;
    std::optional<CloudRevision> read;
    if (key) {
      const auto cached = recordCache.find(*key);
      if (cached != recordCache.end() && cached->second.size() == file.size) {
        // A cached text must still parse and belong to this file name. If it does not, it counts
        // as missing and is downloaded instead of ending the listing.
        try {
          CloudRevision fromCache = readCloudManifest(cached->second);
          if (cloudManifestFileName(fromCache.id) == file.name) {
            text = cached->second;
            read = std::move(fromCache);
          }
        } catch (const std::exception&) {
          std::cerr << "OneDrive cached record invalid; downloading again.\n";
        }
      }
    }
    if (!text) {
      text = remote.download(file, kListedManifestLimit);
      if (text->size() != file.size) {
        refuse("persistence.coordinator.revision_incomplete", "The OneDrive revision is incomplete.");
      }
    }
    // A cached text was read once already above.
    CloudRevision revision = read ? std::move(*read) : readCloudManifest(*text);
    // The name of the save file is derived from the id inside the manifest, so that id has to be
    // the one the manifest's own name promises.
    if (cloudManifestFileName(revision.id) != file.name) {
      refuse("persistence.coordinator.revision_identity",
             "The OneDrive revision filename does not match its contents.");
    }
    const auto save = listing.files.find(cloudSaveFileName(revision.id));
    if (save == listing.files.end() || save->second.size != revision.size) {
      refuse("persistence.coordinator.save_incomplete", "The OneDrive save file is missing or incomplete.");
    }
    // The new map takes in only manifests of this listing, so entries for files that have gone
    // drop out of the cache by themselves.
    if (key) records.emplace(std::move(*key), std::move(*text));
    listing.revisions.push_back(std::move(revision));
    total += file.size;
  }
  listing.heads = indexCloudRevisions(listing.revisions);
  // An unchanged cache is not written. A failed write costs no more than later downloads, so it is
  // logged and the listing still counts.
  if (records != recordCache) {
    try {
      metadata.writeRecords(accountNamespace, records);
    } catch (const std::exception&) {
      std::cerr << "OneDrive record cache could not be saved; network checks remain active.\n";
    }
  }
  recordCache = std::move(records);
  lastListing = std::move(listing);
  return *lastListing;
}

// Combines working copies, baselines and heads into one status per slot. Callers that have just
// listed the folder pass their listing to save the requests; without one a new listing is fetched.
CloudOverview CloudCoordinator::computeOverview(const std::optional<CloudListing>& given) {
  // A fresh listing is read where it is kept, without a copy.
  const CloudListing& listing = given ? *given : refreshListing();
  const CloudMetadataRow row = loadRow();
  CloudOverview overview;
  for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(kCloudSlotCount); ++slot) {
    CloudSlotStatus& status = overview[static_cast<std::size_t>(slot)];
    status.slot = slot;
    status.working = local.read(slot);
    if (status.working.present) {
      status.workingDigest = saveDigest(status.working.bytes);
    } else if (!status.working.bytes.empty()) {
      refuse("persistence.coordinator.empty_data", "An empty cloud save slot contains unexpected data.");
    }
    status.heads = listing.heads[static_cast<std::size_t>(slot)];
    // A time is given only for a single head, since several versions have no one time to show. It
    // is that of the manifest file, not of the save file.
    if (status.heads.size() == 1) {
      const auto file = listing.files.find(cloudManifestFileName(status.heads.front().id));
      if (file != listing.files.end()) status.modified = file->second.modified;
    }
    status.state = classifyCloudSlot(status.workingDigest, row.baselines[static_cast<std::size_t>(slot)], status.heads);
  }
  return overview;
}

// Stores an upload in the row and then lets resume publish it. The parents are the heads the new
// revision is to follow; baselineAfterPublish becomes the slot's baseline on success, and an
// absent value clears it.
CloudListing CloudCoordinator::queue(std::int32_t slot, const std::string& bytes,
                                     const std::vector<CloudRevision>& parents,
                                     const std::optional<std::string>& baselineAfterPublish) {
  checkSlot(slot);
  CloudRevision revision;
  revision.id = newRevisionId();
  revision.slot = slot;
  revision.digest = saveDigest(bytes);
  revision.size = bytes.size();
  for (const CloudRevision& parent : parents) {
    if (parent.slot != slot) {
      refuse("persistence.coordinator.conflict_slot", "The cloud conflict belongs to a different slot.");
    }
    revision.parents.push_back(parent.id);
  }
  const std::string record = writeCloudManifest(revision);
  updateRow([&](CloudMetadataRow& row) {
    // loadRow refuses a row with two uploads for one slot, so a second entry written here would
    // block the operations that read the row afterwards.
    for (const CloudOutboxEntry& entry : row.outbox) {
      if (entry.slot == slot) {
        refuse("persistence.coordinator.upload_pending", "A cloud upload is already pending for this slot.");
      }
    }
    // The entry carries the save and the manifest text in full, so a later start can send the same
    // bytes under the same id without asking the working copy.
    row.outbox.push_back(CloudOutboxEntry{revision.id, slot, bytes, record, baselineAfterPublish});
  });
  // resume returns no listing only when it found the outbox empty, which here would mean that the
  // entry just written is gone.
  std::optional<CloudListing> published = resume();
  if (!published) refuse("persistence.coordinator.publication_missing", "The published cloud revision is missing.");
  return *published;
}

// Completes the recorded work: installations first, then the uploads in stored order. It may stop
// at any step and be run again, because publishFile recognises files already stored and an entry
// leaves the outbox only after a new listing shows its manifest. Returns the listing after the
// last upload, or nothing if there was none.
std::optional<CloudListing> CloudCoordinator::resume() {
  // An install expects the baseline it recorded, and publishing sets a new one. In the other
  // order, an install pending for the same slot would be refused.
  completeInstalls();
  const CloudMetadataRow row = loadRow();
  std::optional<CloudListing> result;
  for (const CloudOutboxEntry& entry : row.outbox) {
    const CloudRevision record = readCloudManifest(entry.record);
    CloudListing listing = listRemote();
    // Each parent must still be listed in the same slot. The exception carries the slot, the
    // number setAsideStuck needs, and the entry stays in the outbox.
    for (const std::string& parent : record.parents) {
      const bool listed = std::any_of(listing.revisions.begin(), listing.revisions.end(),
                                      [&](const CloudRevision& r) { return r.id == parent && r.slot == record.slot; });
      if (!listed) {
        throw CloudStuckRecord(localizedText("persistence.coordinator.parents_missing",
                                             "The pending cloud revision requires previous revisions that are now "
                                             "missing. The upload is retained.",
                                             {}),
                               entry.slot);
      }
    }
    // The save goes first, so a manifest never names a missing save.
    publishFile(cloudSaveFileName(entry.id), entry.bytes);
    publishFile(cloudManifestFileName(entry.id), entry.record);
    listing = listRemote();
    // The whole manifest text is compared, not just the id, so a different revision under the same
    // id does not pass as confirmation.
    const bool confirmed = std::any_of(listing.revisions.begin(), listing.revisions.end(), [&](const CloudRevision& r) {
      return r.id == entry.id && writeCloudManifest(r) == entry.record;
    });
    if (!confirmed) {
      refuse("persistence.coordinator.publish_unconfirmed",
             "The cloud revision could not be confirmed after publication.");
    }
    // The baseline and the removal of the entry go into one update, so no row is written in which
    // the upload is gone but the old baseline still stands.
    updateRow([&](CloudMetadataRow& current) {
      const auto found = std::find(current.outbox.begin(), current.outbox.end(), entry);
      if (found == current.outbox.end()) {
        refuse("persistence.coordinator.pending_changed", "The pending cloud operation has changed.");
      }
      current.baselines[static_cast<std::size_t>(entry.slot)] = entry.baselineAfterPublish;
      current.outbox.erase(found);
    });
    result = std::move(listing);
  }
  return result;
}

// An upload can fail after the file was stored, for example when only the answer was lost. On an
// error the folder is therefore listed, and a single file of this name with the same size and
// bytes counts as success.
void CloudCoordinator::publishFile(const std::string& name, const std::string& bytes) {
  try {
    remote.upload(name, bytes);
    return;
  } catch (const CloudRetryLater&) {
    // A requested pause goes straight to the caller; the listing below would be one more request
    // during that pause.
    throw;
  } catch (...) {
    // The upload's own error is kept, as it is the one to report when the listing fails as well or
    // does not show the file.
    const std::exception_ptr failure = std::current_exception();
    std::vector<CloudRemoteFile> files;
    try {
      files = remote.list();
    } catch (...) {
      std::rethrow_exception(failure);
    }
    if (files.size() > kFileCountLimit) refuse("persistence.coordinator.files_count", "Too many OneDrive files.");
    const CloudRemoteFile* same = nullptr;
    std::size_t named = 0;
    for (const CloudRemoteFile& file : files) {
      if (file.name != name) continue;
      ++named;
      same = &file;
    }
    // same is null unless a file was found, so the count has to be tested before the size is read.
    if (named != 1 || same->size != bytes.size()) std::rethrow_exception(failure);
    // An earlier attempt may already have stored this very file.
    if (remote.download(*same, bytes.size()) != bytes) {
      refuse("persistence.coordinator.revision_collision",
             "A OneDrive revision with the same identifier contains different data.");
    }
  }
}

// ---- installation and downloads -----------------------------------------------------------------------------------

CloudWorkingCopy CloudCoordinator::confirmWorkingCopy(std::int32_t slot, const CloudWorkingCopy& copy) {
  if (!copy.present) return copy;
  // Loading may give back other bytes than were read, as sync allows for. The result is therefore
  // validated and compared with what the slot holds now, and callers must go on with it and not
  // with the copy they passed in.
  CloudWorkingCopy result = local.load(slot, copy);
  if (!result.present) {
    refuse("persistence.coordinator.working_unconfirmed", "The cloud working copy was not confirmed.");
  }
  saveDigest(result.bytes);
  if (!(local.read(slot) == result)) {
    refuse("persistence.coordinator.working_changed", "The cloud working copy has changed.");
  }
  return result;
}

// Fetches a revision's save through a cache with one entry per slot. Bytes enter the cache only
// after size, validation and digest have matched, so a hit is returned without checking again.
std::string CloudCoordinator::downloadRevision(const CloudRevision& revision, const CloudListing& listing) {
  const auto found = listing.files.find(cloudSaveFileName(revision.id));
  if (found == listing.files.end() || found->second.size != revision.size) {
    refuse("persistence.coordinator.save_missing", "The OneDrive save file is missing.");
  }
  const CloudRemoteFile& file = found->second;
  const std::string key = downloadKey(revision, file);
  if (!file.eTag.empty()) {
    const auto cached = downloadCache.find(revision.slot);
    if (cached != downloadCache.end() && cached->second.first == key) return cached->second.second;
  }
  std::string bytes = remote.download(file, kCoordinatorSaveLimit);
  if (bytes.size() != revision.size || saveDigest(bytes) != revision.digest) {
    refuse("persistence.coordinator.save_revision_mismatch", "The OneDrive save does not match its revision.");
  }
  if (!file.eTag.empty()) {
    downloadCache.erase(revision.slot);
    // The cache as a whole stays within the limit for one save. With 10 MiB held for other slots,
    // a new save of 8 MiB makes 18 MiB, above the 16 MiB allowed, so the others are dropped and
    // only the new one is kept. The slot's own old entry was erased first and does not count.
    std::size_t held = bytes.size();
    for (const auto& [slot, pair] : downloadCache) held += pair.second.size();
    if (held > kCoordinatorSaveLimit) downloadCache.clear();
    downloadCache[revision.slot] = {key, bytes};
  }
  return bytes;
}

// Carries out one recorded installation and then drops its record. The slot must hold either the
// new bytes already or what it held when the record was made; anything else is left untouched.
CloudWorkingCopy CloudCoordinator::install(const CloudInstallIntent& intent) {
  const CloudWorkingCopy current = local.read(intent.slot);
  CloudWorkingCopy result = current;
  const auto baselineOf = [&](const CloudMetadataRow& row) {
    return row.baselines[static_cast<std::size_t>(intent.slot)];
  };
  const auto checkRecorded = [&](const CloudMetadataRow& row) {
    if (std::find(row.installs.begin(), row.installs.end(), intent) == row.installs.end()) {
      refuse("persistence.coordinator.install_changed", "The pending cloud installation has changed.");
    }
    if (baselineOf(row) != intent.expectedBaseline) {
      refuse("persistence.coordinator.install_baseline_changed", "The cloud baseline changed during installation.");
    }
  };
  // Tested here before the working copy is touched, and again inside the final update, which loads
  // the row anew.
  checkRecorded(loadRow());
  // A crash after the write leaves the bytes in place: the install then only clears its record.
  const bool installed = current.present && saveDigest(current.bytes) == intent.digest;
  if (!installed) {
    // If no save was expected, the slot must still be empty; otherwise the save in it must have
    // the recorded digest.
    const bool asPrepared = current.present == intent.expectedExists &&
                            (!current.present || saveDigest(current.bytes) == intent.expectedDigest);
    if (!asPrepared) {
      // The record stays in the row, so later calls of resume stop here again until setAsideStuck
      // removes it or the working copy fits once more.
      throw CloudStuckRecord(localizedText("persistence.coordinator.install_working_changed",
                                           "The cloud working copy changed during installation. The pending "
                                           "installation is retained.",
                                           {}),
                             intent.slot);
    }
    result = local.write(intent.slot, current, intent.bytes);
  }
  if (!result.present || result.bytes != intent.bytes) {
    refuse("persistence.coordinator.install_unconfirmed", "The cloud installation was not confirmed.");
  }
  updateRow([&](CloudMetadataRow& row) {
    checkRecorded(row);
    row.baselines[static_cast<std::size_t>(intent.slot)] = intent.baseline;
    // checkRecorded has just found the intent in this row, so find cannot return the end iterator,
    // which erase must not be given.
    row.installs.erase(std::find(row.installs.begin(), row.installs.end(), intent));
  });
  return result;
}

// Walks the row as it was loaded once, although each install rewrites the stored row. This works
// because a slot has at most one install, and each changes only its own record and baseline. Slots
// without an install keep an empty result.
std::array<std::optional<CloudWorkingCopy>, kCloudSlotCount> CloudCoordinator::completeInstalls() {
  std::array<std::optional<CloudWorkingCopy>, kCloudSlotCount> results;
  const CloudMetadataRow row = loadRow();
  for (const CloudInstallIntent& intent : row.installs) {
    results[static_cast<std::size_t>(intent.slot)] = install(intent);
  }
  return results;
}

// Runs under the busy flag already held by applyDownload or load. Time may have passed since the
// download was prepared, so account, heads, bytes and working copy are all compared again.
CloudWorkingCopy CloudCoordinator::applyDownloadInner(const CloudPreparedDownload& download) {
  checkSlot(download.slot);
  if (download.accountNamespace != accountNamespace) {
    refuse("persistence.coordinator.download_account",
           "The prepared download belongs to a different OneDrive account.");
  }
  const CloudListing listing = listRemote();
  const std::vector<CloudRevision>& heads = listing.heads[static_cast<std::size_t>(download.slot)];
  if (heads.size() != 1) {
    refuse("persistence.coordinator.conflict_required", "Multiple OneDrive saves must be resolved as a conflict.");
  }
  const CloudRevision& head = heads.front();
  if (idsOf(heads) != download.heads || head.id != download.revision || head.digest != download.digest ||
      download.bytes.size() != head.size) {
    refuse("persistence.coordinator.heads_changed", "The OneDrive saves have changed.");
  }
  if (saveDigest(download.bytes) != download.digest) {
    refuse("persistence.coordinator.prepared_changed", "The prepared OneDrive data has changed.");
  }
  CloudInstallIntent intent;
  intent.slot = download.slot;
  intent.expectedExists = download.workingExists;
  if (download.workingExists) intent.expectedDigest = saveDigest(download.working);
  intent.bytes = download.bytes;
  intent.digest = saveDigest(download.bytes);
  intent.baseline = download.digest;
  // Compared before the record is written, so a changed working copy ends the operation with no
  // installation left pending.
  if (!(local.read(download.slot) == CloudWorkingCopy{download.workingExists, download.working})) {
    refuse("persistence.coordinator.working_changed", "The cloud working copy has changed.");
  }
  updateRow([&](CloudMetadataRow& row) {
    for (const CloudInstallIntent& pending : row.installs) {
      if (pending.slot == download.slot) {
        refuse("persistence.coordinator.installation_pending", "A cloud installation is pending for this slot.");
      }
    }
    // The baseline comes from the same row the record goes into. It must be set before the push,
    // since install finds its record by comparing whole intents, and the two copies have to be
    // equal.
    intent.expectedBaseline = row.baselines[static_cast<std::size_t>(download.slot)];
    row.installs.push_back(intent);
  });
  const CloudWorkingCopy installed = install(intent);
  return confirmWorkingCopy(download.slot, installed);
}

// ---- player-facing operations -------------------------------------------------------------------------------------

CloudOverview CloudCoordinator::slotOverview() {
  // Unlike sync, this neither resumes pending work nor uploads; records waiting in the row stay as
  // they are.
  const SyncGuard guard = acquireSyncGuard();
  return computeOverview(std::nullopt);
}

// Uploads the slots changed on this device. Downloads and conflicts are only reported, since
// replacing a working copy is left to load and applyDownload. Pending work is finished first,
// because it changes the heads and baselines from which the states are worked out.
CloudOverview CloudCoordinator::sync() {
  const SyncGuard guard = acquireSyncGuard();
  resume();
  const CloudListing listing = listRemote();
  const CloudOverview overview = computeOverview(listing);
  std::optional<CloudListing> latest;
  for (const CloudSlotStatus& status : overview) {
    switch (status.state) {
      case CloudSlotState::equal: {
        // The baseline can lag behind even though both sides agree, for example when both came to
        // the same bytes separately, so it is brought up to the common digest.
        updateRow([&](CloudMetadataRow& row) {
          row.baselines[static_cast<std::size_t>(status.slot)] = status.workingDigest;
        });
        const CloudWorkingCopy confirmed = confirmWorkingCopy(status.slot, status.working);
        // If loading changed the bytes, the slot no longer equals its head, and the new bytes are
        // published as a successor of that head.
        if (!(confirmed == status.working)) {
          latest = queue(status.slot, confirmed.bytes, status.heads, saveDigest(confirmed.bytes));
        }
        break;
      }
      case CloudSlotState::upload: {
        // Uploads for earlier slots may have taken a while, so the copy is read again before the
        // state from the overview is acted on.
        if (!(local.read(status.slot) == status.working)) {
          refuse("persistence.coordinator.local_sync_changed", "The local save slot changed during synchronization.");
        }
        const CloudWorkingCopy confirmed = confirmWorkingCopy(status.slot, status.working);
        latest = queue(status.slot, confirmed.bytes, status.heads, saveDigest(confirmed.bytes));
        break;
      }
      case CloudSlotState::empty:
      case CloudSlotState::download:
      case CloudSlotState::conflict:
        break;
    }
  }
  // Each queue call returns the listing after its own upload, so the last one also covers the
  // uploads before it. Without an upload the first listing still holds.
  return computeOverview(latest ? *latest : listing);
}

// Returns the bytes of one head as shown in the last overview. It reads lastListing and makes no
// new listing, so some other operation must have listed the folder before.
std::string CloudCoordinator::checkPreview(std::int32_t slot, const std::string& revision) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(slot);
  if (!lastListing) {
    refuse("persistence.coordinator.preview_unchecked", "The cloud overview has not been checked yet.");
  }
  for (const CloudRevision& head : lastListing->heads[static_cast<std::size_t>(slot)]) {
    if (head.id == revision) return downloadRevision(head, *lastListing);
  }
  refuse("persistence.coordinator.preview_changed", "The cloud preview has changed.");
}

// Settles the slot and returns its confirmed save. Equal only records the baseline, upload
// publishes first, download installs the cloud version, and empty and conflict are refused.
CloudWorkingCopy CloudCoordinator::load(std::int32_t slot) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(slot);
  resume();
  const CloudListing listing = listRemote();
  CloudWorkingCopy working = local.read(slot);
  const CloudMetadataRow row = loadRow();
  std::optional<std::string> workingDigest;
  if (working.present) workingDigest = saveDigest(working.bytes);
  const std::vector<CloudRevision>& heads = listing.heads[static_cast<std::size_t>(slot)];
  switch (classifyCloudSlot(workingDigest, row.baselines[static_cast<std::size_t>(slot)], heads)) {
    case CloudSlotState::empty:
      refuse("persistence.coordinator.empty", "This OneDrive save slot is empty.");
    case CloudSlotState::conflict:
      refuse("persistence.coordinator.conflict",
             "There are different versions of this OneDrive save. Please resolve the conflict first.");
    case CloudSlotState::equal:
      updateRow([&](CloudMetadataRow& current) { current.baselines[static_cast<std::size_t>(slot)] = workingDigest; });
      break;
    case CloudSlotState::upload: {
      working = confirmWorkingCopy(slot, working);
      const std::string confirmedDigest = saveDigest(working.bytes);
      const CloudListing published = queue(slot, working.bytes, heads, confirmedDigest);
      // Another device may publish between the listing and this upload. The slot then has a second
      // head and is not equal, although the upload itself succeeded.
      if (classifyCloudSlot(confirmedDigest, confirmedDigest, published.heads[static_cast<std::size_t>(slot)]) !=
          CloudSlotState::equal) {
        refuse("persistence.coordinator.other_device",
               "The OneDrive save was changed on another device at the same time. Please select it again.");
      }
      break;
    }
    case CloudSlotState::download: {
      const CloudRevision& head = heads.front();
      CloudPreparedDownload download{accountNamespace, slot,         head.id,       working.present,
                                     working.bytes,    idsOf(heads), std::string(), head.digest};
      download.bytes = downloadRevision(head, listing);
      // The busy flag is held already, so the inner step is called directly; applyDownload would
      // be refused.
      return applyDownloadInner(download);
    }
  }
  if (!(local.read(slot) == working)) {
    refuse("persistence.coordinator.loading_changed",
           "The working copy changed while loading. Please select it again.");
  }
  return confirmWorkingCopy(slot, working);
}

// Changes neither the row nor the working copy. It gathers the chosen bytes with a snapshot of the
// working copy and the heads, which applyDownload compares before it installs. Any current head
// can be prepared, but applying needs it to be the only one.
CloudPreparedDownload CloudCoordinator::prepareDownload(std::int32_t slot, const std::string& revision) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(slot);
  const CloudListing listing = listRemote();
  const CloudWorkingCopy working = local.read(slot);
  const std::vector<CloudRevision>& heads = listing.heads[static_cast<std::size_t>(slot)];
  const auto head = std::find_if(heads.begin(), heads.end(), [&](const CloudRevision& r) { return r.id == revision; });
  if (head == heads.end()) {
    refuse("persistence.coordinator.selection_stale", "The selected OneDrive save is no longer a current revision.");
  }
  return CloudPreparedDownload{
      accountNamespace, slot, revision, working.present, working.bytes, idsOf(heads), downloadRevision(*head, listing),
      head->digest};
}

CloudWorkingCopy CloudCoordinator::applyDownload(const CloudPreparedDownload& download) {
  const SyncGuard guard = acquireSyncGuard();
  return applyDownloadInner(download);
}

CloudPreparedNameEdit CloudCoordinator::prepareNameEdit(std::int32_t slot) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(slot);
  const CloudMetadataRow row = loadRow();
  // sync and load finish pending work, whereas a name edit is refused while a record is waiting
  // for any slot.
  if (!row.outbox.empty() || !row.installs.empty()) {
    refuse("persistence.coordinator.busy", "A OneDrive sync is already running.");
  }
  const CloudListing listing = listRemote();
  const CloudSlotStatus status = computeOverview(listing)[static_cast<std::size_t>(slot)];
  if (status.state == CloudSlotState::conflict) {
    refuse("persistence.coordinator.conflict",
           "There are different versions of this OneDrive save. Please resolve the conflict first.");
  }
  if (status.state == CloudSlotState::empty)
    refuse("persistence.coordinator.empty", "This OneDrive save slot is empty.");
  // A slot waiting for a download shows its newer save in OneDrive, so that version is edited and
  // not the older working copy.
  const std::string bytes =
      status.state == CloudSlotState::download ? downloadRevision(status.heads.front(), listing) : status.working.bytes;
  saveDigest(bytes);
  return CloudPreparedNameEdit{accountNamespace,    slot, status.working.present, status.working.bytes,
                               idsOf(status.heads), bytes};
}

// Repeats the checks of prepareNameEdit and requires the same heads, working copy and source bytes
// as in the prepared edit. The edited save then goes into the working copy first and to OneDrive
// second.
CloudOverview CloudCoordinator::rename(const CloudPreparedNameEdit& edit, SaveNameField field,
                                       const std::string& name) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(edit.slot);
  if (edit.accountNamespace != accountNamespace) {
    refuse("persistence.coordinator.download_account",
           "The prepared download belongs to a different OneDrive account.");
  }
  const CloudMetadataRow row = loadRow();
  if (!row.outbox.empty() || !row.installs.empty()) {
    refuse("persistence.coordinator.busy", "A OneDrive sync is already running.");
  }
  const CloudListing listing = listRemote();
  const CloudSlotStatus status = computeOverview(listing)[static_cast<std::size_t>(edit.slot)];
  if (idsOf(status.heads) != edit.heads)
    refuse("persistence.coordinator.heads_changed", "The OneDrive saves have changed.");
  if (status.working.present != edit.workingExists || status.working.bytes != edit.working) {
    refuse("persistence.coordinator.local_changed", "The local save slot has changed.");
  }
  if (status.state != CloudSlotState::equal && status.state != CloudSlotState::upload &&
      status.state != CloudSlotState::download) {
    refuse("persistence.coordinator.conflict",
           "There are different versions of this OneDrive save. Please resolve the conflict first.");
  }
  const std::string source =
      status.state == CloudSlotState::download ? downloadRevision(status.heads.front(), listing) : status.working.bytes;
  if (source != edit.bytes)
    refuse("persistence.coordinator.prepared_changed", "The prepared OneDrive data has changed.");
  const std::string edited = writeSaveNameField(source, field, name);
  const std::string editedDigest = saveDigest(edited);
  // A name that leaves the bytes as they were ends here, without an installation or a new
  // revision.
  if (edited == source) return computeOverview(listing);

  CloudInstallIntent intent;
  intent.slot = edit.slot;
  intent.expectedExists = edit.workingExists;
  if (edit.workingExists) intent.expectedDigest = saveDigest(edit.working);
  intent.bytes = edited;
  intent.digest = editedDigest;
  // The install sets the old head's digest as baseline, not that of the edited save. With head A
  // and edited save B, a stop before the upload leaves baseline A and working copy B, which is a
  // local change still to be uploaded. Only publishing moves the baseline to B. Without a head,
  // the source's digest takes that place.
  intent.baseline = status.heads.empty() ? saveDigest(source) : status.heads.front().digest;
  intent.expectedBaseline = row.baselines[static_cast<std::size_t>(edit.slot)];
  updateRow([&](CloudMetadataRow& current) {
    // The row was read before the listing and possibly a download, so it must still be free of
    // records and have the same baseline.
    if (!current.outbox.empty() || !current.installs.empty() ||
        current.baselines[static_cast<std::size_t>(edit.slot)] != intent.expectedBaseline) {
      refuse("persistence.coordinator.install_baseline_changed", "The cloud baseline changed during installation.");
    }
    current.installs.push_back(intent);
  });
  install(intent);
  const CloudListing published = queue(edit.slot, edited, status.heads, editedDigest);
  return computeOverview(published);
}

// Settles a conflict by publishing one revision that has all present heads as parents. chosen
// names the head whose bytes win; without it the working copy wins.
CloudOverview CloudCoordinator::resolveConflict(std::int32_t slot, const std::optional<std::string>& chosen,
                                                const std::vector<std::string>& expectedHeads,
                                                const CloudWorkingCopy& expectedWorking) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(slot);
  resume();
  const CloudListing listing = listRemote();
  const std::vector<CloudRevision>& heads = listing.heads[static_cast<std::size_t>(slot)];
  // The player chose among the versions shown at the time, so a head added or replaced since then
  // makes the choice void.
  if (idsOf(heads) != expectedHeads) {
    refuse("persistence.coordinator.conflicts_changed", "The conflicting cloud saves have changed.");
  }
  CloudWorkingCopy working = local.read(slot);
  if (!(working == expectedWorking))
    refuse("persistence.coordinator.local_changed", "The local save slot has changed.");
  std::string bytes;
  if (chosen) {
    const auto head = std::find_if(heads.begin(), heads.end(), [&](const CloudRevision& r) { return r.id == *chosen; });
    if (head == heads.end()) refuse("persistence.coordinator.conflict_unknown", "Unknown conflicting cloud save.");
    bytes = downloadRevision(*head, listing);
  } else {
    if (!working.present) refuse("persistence.coordinator.local_empty", "The local save slot is empty.");
    working = confirmWorkingCopy(slot, working);
    bytes = working.bytes;
  }
  // The baseline follows the working copy even when a cloud version was chosen. With working copy
  // W and chosen head C, baseline and working copy are both W and the new head holds C, so only
  // the cloud side counts as changed. The working copy itself is not replaced here.
  std::optional<std::string> baselineAfter;
  if (working.present) baselineAfter = saveDigest(working.bytes);
  queue(slot, bytes, heads, baselineAfter);
  return computeOverview(std::nullopt);
}

std::optional<std::filesystem::path> CloudCoordinator::setAsideStuck(std::int32_t slot,
                                                                     const std::filesystem::path& backupFolder) {
  const SyncGuard guard = acquireSyncGuard();
  checkSlot(slot);
  // The row is read without calling resume, which would run into the very record that is to be
  // removed.
  const CloudMetadataRow row = loadRow();
  const std::string prefix = "cloud-slot-" + std::to_string(slot + 1) + "-";
  std::optional<std::filesystem::path> backup;
  // Every byte a record holds reaches its own backup file before the record goes.
  for (const CloudOutboxEntry& entry : row.outbox) {
    if (entry.slot != slot) continue;
    // The digest in the name ties it to the contents: a repeated attempt arrives at the same file,
    // which writeBackup accepts if the bytes match. Slot 2 gives a name starting with
    // cloud-slot-3-upload-.
    backup = backupFolder / (prefix + "upload-" + saveDigest(entry.bytes) + ".yorl");
    writeBackup(*backup, entry.bytes);
  }
  for (const CloudInstallIntent& intent : row.installs) {
    if (intent.slot != slot) continue;
    backup = backupFolder / (prefix + "download-" + intent.digest + ".yorl");
    writeBackup(*backup, intent.bytes);
  }
  if (!backup) return std::nullopt;
  updateRow([&](CloudMetadataRow& current) {
    // Removes only records that were backed up above. One written after the row was read is not
    // found in it and stays.
    std::erase_if(current.outbox, [&](const CloudOutboxEntry& entry) {
      return entry.slot == slot && std::find(row.outbox.begin(), row.outbox.end(), entry) != row.outbox.end();
    });
    std::erase_if(current.installs, [&](const CloudInstallIntent& intent) {
      return intent.slot == slot && std::find(row.installs.begin(), row.installs.end(), intent) != row.installs.end();
    });
  });
  // If the slot had both an upload and an installation, this is the path of the installation's
  // backup, as that was written last.
  return backup;
}

// Finishes recorded installations for a known account without any network. Uploads in the outbox
// stay there, since only completeInstalls runs and not resume.
std::array<std::optional<CloudWorkingCopy>, kCloudSlotCount> CloudCoordinator::recoverWorkingCopies(
    const std::string& accountNamespace, CloudLocal& local, CloudMetadata& metadata, DigestHook digest,
    ValidateHook validate) {
  if (accountNamespace.empty() || accountNamespace.size() > kCoordinatorNamespaceLimit) {
    refuse("persistence.coordinator.account_invalid", "Invalid cloud account association.");
  }
  Offline offline;
  // The constructor insists on non-empty ids and on all hooks, but the namespace it derives is
  // replaced below by the one passed in, which selects the row. The id hook is not called, as
  // completeInstalls creates no revision.
  CloudCoordinator coordinator(
      "offline", "offline", "offline", offline, local, metadata, std::move(digest), [] { return std::string(); },
      std::move(validate));
  coordinator.accountNamespace = accountNamespace;
  return coordinator.completeInstalls();
}

}  // namespace yorl
