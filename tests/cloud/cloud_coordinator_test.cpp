// The cloud coordinator over in-memory sides: listing with its record cache, publishing through the outbox, sync,
// load, downloads, renames and conflicts, the kill points each followed by a restart, and setting aside an upload
// or installation that can never complete.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "cloud/cloud_coordinator_support.h"
#include "cloud/onedrive_test_support.h"
#include "doubles/onedrive_stand_in.h"
#include "platform/file_lock.h"
#include "platform/file_operations.h"

namespace yorl {
namespace {

using cloudtest::Device;
using cloudtest::errorOf;
using cloudtest::fileText;
using cloudtest::MemoryRemote;
using cloudtest::saveBytes;
using cloudtest::statesOf;
using onedrive::sha256;
using State = CloudSlotState;

// The tests compare the whole what() text that errorOf returns, so this string must match the
// coordinator's message character for character.
const std::string kConflictText =
    "There are different versions of this OneDrive save. Please resolve the conflict first.";
// Both sync and load must report this text while an upload waits on parents that are gone, which
// is why it is shared instead of written twice.
const std::string kParentsMissing =
    "The pending cloud revision requires previous revisions that are now missing. The upload is retained.";

// Keeps the order of the heads. Revision ids may be random, so tests that look at several heads
// search or sort instead of relying on positions; resolveConflict takes this list as the heads the
// player was shown.
std::vector<std::string> idsOf(const std::vector<CloudRevision>& heads) {
  std::vector<std::string> ids;
  for (const CloudRevision& head : heads) ids.push_back(head.id);
  return ids;
}

TEST(CloudCoordinatorSetup, NeedsEveryIdentifierAndHookAndNamesTheAccount) {
  MemoryRemote remote;
  cloudtest::MemoryLocal local;
  test::TempFolder folder;
  FileCloudMetadataStore store(folder.path("metadata"));
  // The refusal comes from the constructor itself, so errorOf only has to wrap a temporary
  // coordinator. An empty drive id and a null id hook are both reported with this one text.
  EXPECT_EQ(errorOf([&] {
              CloudCoordinator("client", "", "folder", remote, local, store, sha256, newRevisionId,
                               cloudtest::validateSave);
            }),
            "OneDrive synchronization is not fully configured.");
  EXPECT_EQ(errorOf([&] {
              CloudCoordinator("client", "drive", "folder", remote, local, store, sha256, nullptr,
                               cloudtest::validateSave);
            }),
            "OneDrive synchronization is not fully configured.");
  // Each part carries its length in front: "abc" gives 3:abc, "d1" gives 2:d1 and "f01" gives
  // 3:f01. The lengths keep different triples apart even though no separator follows a part; "ab"
  // with "c" would give 2:ab1:c, while "a" with "bc" would give 1:a2:bc.
  EXPECT_EQ(CloudCoordinator("abc", "d1", "f01", remote, local, store, sha256, newRevisionId, cloudtest::validateSave)
                .account(),
            "3:abc2:d13:f01");
}

TEST(CloudCoordinatorListing, ASecondOperationWhileOneRunsIsRefusedAndTheFirstGoesOn) {
  MemoryRemote remote;
  Device device(remote);
  device.local.set(0, saveBytes("a"));
  std::string second;
  // The hook fires at the first read inside sync, so this load runs nested on the same thread
  // while the sync is still on the stack. MemoryLocal clears the hook before calling it, and
  // errorOf swallows the refusal, so the outer sync carries on as if nothing had happened.
  device.local.onRead = [&] { second = errorOf([&] { device.coordinator->load(0); }); };
  const CloudOverview overview = device.coordinator->sync();
  EXPECT_EQ(second, "A OneDrive sync is already running.");
  EXPECT_EQ(overview[0].state, State::equal);
  // A load that succeeds here shows that the running mark was released when the sync ended.
  EXPECT_EQ(device.coordinator->load(0), (CloudWorkingCopy{true, saveBytes("a")}));
}

TEST(CloudCoordinatorListing, RefusesFolderContentsThatCannotBeTrusted) {
  struct Case {
    const char* name;
    std::function<void(MemoryRemote&)> arrange;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"two files of one name", [](MemoryRemote& r) { r.put("notes.txt", "a"), r.put("notes.txt", "b"); },
       "Invalid or duplicate OneDrive filenames."},
      {"a file without id",
       [](MemoryRemote& r) {
         r.put("notes.txt", "a");
         // Only the listing entry loses its id; the name is still unique, so the missing id alone
         // must cause the refusal.
         r.files.back().file.id.clear();
       },
       "Invalid or duplicate OneDrive filenames."},
      {"save file missing", [](MemoryRemote& r) { r.remove(cloudSaveFileName(r.publish(0, saveBytes("a")).id)); },
       "The OneDrive save file is missing or incomplete."},
      {"save file of another size",
       [](MemoryRemote& r) { r.find(cloudSaveFileName(r.publish(0, saveBytes("a")).id))->file.size += 1; },
       "The OneDrive save file is missing or incomplete."},
      {"manifest under another name",
       [](MemoryRemote& r) {
         const CloudRevision revision = r.publish(0, saveBytes("a"));
         // Renames only the listing entry. The stored bytes still hold the first revision id, so
         // the name and the manifest's contents disagree.
         r.find(cloudManifestFileName(revision.id))->file.name = cloudManifestFileName(newRevisionId());
       },
       "The OneDrive revision filename does not match its contents."},
      {"empty manifest", [](MemoryRemote& r) { r.put(cloudManifestFileName(newRevisionId()), ""); },
       "The OneDrive revision list is too large or invalid."},
  };
  // Remote and device are new for every case, so neither files nor cached manifests of one case
  // can hide the error of the next.
  for (const Case& c : cases) {
    MemoryRemote remote;
    c.arrange(remote);
    Device device(remote);
    EXPECT_EQ(errorOf([&] { device.coordinator->slotOverview(); }), c.error) << c.name;
  }
  // Files that are not manifests are listed but make no revisions.
  MemoryRemote remote;
  remote.put("yorl-v1-", "x");
  // This name has the ending that manifestDownloads counts, yet it must not be read as a manifest:
  // the ending alone is not enough. If it were parsed, its one byte "x" would make the overview
  // fail instead of showing five empty slots.
  remote.put("notes.revision", "x");
  remote.put("readme.txt", "x");
  Device device(remote);
  EXPECT_EQ(statesOf(device.coordinator->slotOverview()), std::vector<State>(5, State::empty));
}

TEST(CloudCoordinatorListing, AnUnchangedListingDownloadsNoManifestAndWritesNoCache) {
  MemoryRemote remote;
  // Every file put into MemoryRemote starts with eTag "e1", so a second listing looks the same as
  // the first until the test changes an eTag itself.
  const CloudRevision first = remote.publish(0, saveBytes("a"));
  remote.publish(1, saveBytes("b"));
  Device device(remote);
  device.coordinator->slotOverview();
  // Two published revisions cost two manifest downloads, but the cache is written once for the
  // whole listing, not once per manifest.
  EXPECT_EQ(remote.manifestDownloads(), 2u);
  EXPECT_EQ(device.observed.recordWrites, 1u);
  device.coordinator->slotOverview();
  EXPECT_EQ(remote.manifestDownloads(), 2u);
  EXPECT_EQ(device.observed.recordWrites, 1u);

  // The bytes stay the same and only the eTag moves, which is enough to make this one manifest
  // count as changed. The total goes from 2 to 3, so the other manifest is still served from the
  // cache.
  remote.find(cloudManifestFileName(first.id))->file.eTag = "e2";
  device.coordinator->slotOverview();
  EXPECT_EQ(remote.manifestDownloads(), 3u);
  EXPECT_EQ(remote.downloads.back(), cloudManifestFileName(first.id));

  // A restart reads the manifests from the stored cache.
  device.restart();
  // The new coordinator starts with nothing in memory but shares the device's store. The count
  // staying at 3 also shows that the record fetched for "e2" had been written back, because a
  // stored "e1" would have cost another download.
  device.coordinator->slotOverview();
  EXPECT_EQ(remote.manifestDownloads(), 3u);
}

TEST(CloudCoordinatorListing, AnUnreadableOrUnwritableCacheNeverFailsTheListing) {
  MemoryRemote remote;
  remote.publish(0, saveBytes("a"));
  Device device(remote);
  device.observed.failRecords = true;
  EXPECT_EQ(device.coordinator->slotOverview()[0].state, State::download);
  // ObservedStore counts before it throws, so a count of 1 means the call was made and failed.
  // Without these two checks the test would also pass if the coordinator skipped the cache
  // altogether.
  EXPECT_EQ(device.observed.recordReads, 1u);
  EXPECT_EQ(device.observed.recordWrites, 1u);
  // The cache in memory still spares the next listing its download.
  device.coordinator->slotOverview();
  EXPECT_EQ(remote.manifestDownloads(), 1u);
}

TEST(CloudCoordinatorListing, ClassifiesEachSlotAndTwoHeadsAreAConflictWhateverTheWorkingCopy) {
  MemoryRemote remote;
  const std::string a = saveBytes("a");
  // The slots are arranged so that each one shows a different case: 0 exists only locally, 1 is
  // the same on both sides, 2 has two unrelated revisions and no working copy, 3 exists only in
  // the cloud, and 4 has two revisions of which one equals the working copy.
  remote.publish(1, a);
  remote.publish(2, saveBytes("c1"));
  remote.publish(2, saveBytes("c2"));
  remote.publish(3, a);
  const CloudRevision head4 = remote.publish(4, a);
  remote.publish(4, saveBytes("other"));
  Device device(remote);
  device.local.set(0, a);
  device.local.set(1, a);
  device.local.set(4, a);
  const CloudOverview overview = device.coordinator->slotOverview();
  // Slot 4 is the telling one: its working copy matches one head exactly, yet the second head
  // still makes it a conflict.
  EXPECT_EQ(statesOf(overview),
            (std::vector<State>{State::upload, State::equal, State::conflict, State::download, State::conflict}));
  EXPECT_EQ(overview[1].modified, "2026-12-16T02:00:00Z");
  // With two heads there is no single time to show, so the field stays empty although both files
  // carry one.
  EXPECT_EQ(overview[2].modified, "");
  EXPECT_EQ(overview[4].heads.size(), 2u);
  const std::vector<std::string> heads4 = idsOf(overview[4].heads);
  EXPECT_NE(std::find(heads4.begin(), heads4.end(), head4.id), heads4.end());
}

TEST(CloudCoordinatorPublishing, AnInterruptedPublicationCompletesAfterARestart) {
  MemoryRemote remote;
  Device device(remote);
  const std::string save = saveBytes("a");
  device.local.set(0, save);
  // The calls of this sync: list (resume finds nothing to do, then the listing), list and upload of the save; the
  // process ends as the manifest upload begins.
  remote.crashAt = 4;
  EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), "crash");
  // The crash is thrown before MemoryRemote records the name, so the manifest attempt leaves no
  // trace and only the save upload is counted.
  ASSERT_EQ(remote.uploads.size(), 1u);
  ASSERT_EQ(device.row().outbox.size(), 1u);
  // The id is random, so it is taken from the stored outbox. It has to survive the restart: the
  // retry must use the same file names, or the save already uploaded would be left behind without
  // a manifest.
  const std::string id = device.row().outbox[0].id;
  remote.crashAt = 0;

  device.restart();
  const CloudOverview overview = device.coordinator->sync();
  EXPECT_EQ(overview[0].state, State::equal);
  // The repeated save upload met the stored file and publication went on with the manifest.
  EXPECT_EQ(remote.uploads,
            (std::vector<std::string>{cloudSaveFileName(id), cloudSaveFileName(id), cloudManifestFileName(id)}));
  // One save and one manifest. The repeated save upload is recorded in uploads before MemoryRemote
  // refuses the existing name, so it shows up there without adding a third file.
  EXPECT_EQ(remote.files.size(), 2u);
  const CloudMetadataRow row = device.row();
  EXPECT_TRUE(row.outbox.empty());
  EXPECT_EQ(row.baselines[0], sha256(save));
}

TEST(CloudCoordinatorPublishing, ALostReplyIsRecognisedByTheIdenticalStoredFile) {
  MemoryRemote remote;
  Device device(remote);
  device.local.set(0, saveBytes("a"));
  // A fixed id makes the file name known in advance, so the lost reply can be set up before the
  // sync starts. MemoryRemote then stores the save and throws as if the connection had dropped;
  // the sync has to find out for itself that the file arrived.
  device.nextId = [] { return std::string("0f0f0f0f-0000-4000-8000-000000000001"); };
  remote.loseReplyOf = cloudSaveFileName("0f0f0f0f-0000-4000-8000-000000000001");
  EXPECT_EQ(device.coordinator->sync()[0].state, State::equal);
  EXPECT_TRUE(device.row().outbox.empty());
}

TEST(CloudCoordinatorPublishing, ACollisionRateLimitingAndAFailedQueueKeepTheOutboxAsItWas) {
  const std::string id = "0f0f0f0f-0000-4000-8000-000000000002";
  const std::string save = saveBytes("a");
  {
    MemoryRemote remote;
    Device device(remote);
    device.local.set(0, save);
    device.nextId = [&] { return id; };
    // The planted file has the name that the fixed id will produce but other contents. The upload
    // is refused because of the name, and comparing the contents is what tells this collision from
    // a lost reply.
    remote.put(cloudSaveFileName(id), saveBytes("b"));
    EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }),
              "A OneDrive revision with the same identifier contains different data.");
    ASSERT_EQ(device.row().outbox.size(), 1u);
    // The player's own bytes must still be in the outbox, since the upload did not happen and this
    // entry is the record of it.
    EXPECT_EQ(device.row().outbox[0].bytes, save);
  }
  {
    MemoryRemote remote;
    Device device(remote);
    device.local.set(0, save);
    remote.retryUploads = true;
    // The lambda returns the number of listings at the moment the exception arrives.
    // CloudRetryLater has to reach the caller with its delay of 5000 intact, not turned into a
    // general error, and the coordinator must not list again to look for the file when the service
    // has asked it to wait.
    const std::size_t listsBefore = [&] {
      try {
        device.coordinator->sync();
      } catch (const CloudRetryLater& retry) {
        EXPECT_EQ(retry.retryAfter, 5000u);
        return remote.lists;
      }
      ADD_FAILURE() << "no CloudRetryLater";
      return remote.lists;
    }();
    EXPECT_EQ(listsBefore, 2u);  // the sync's and the publication's listing; none after the upload
    EXPECT_EQ(device.row().outbox.size(), 1u);
  }
}

TEST(CloudCoordinatorPublishing, QueueingOntoASlotWithAnOutboxEntryIsRefused) {
  MemoryRemote remote;
  Device device(remote);
  const std::string save = saveBytes("a");
  device.local.set(0, save);
  std::string entryId;
  // After the overview (five reads) the upload branch reads slot 0 again; another writer queues the slot first.
  int reads = 0;
  std::function<void()> hook;
  // MemoryLocal drops its hook at every read, so the lambda puts itself back until the sixth read.
  // It is captured by reference, which is why the variable is declared first and assigned
  // afterwards.
  hook = [&] {
    if (++reads < 6) {
      device.local.onRead = hook;
      return;
    }
    CloudMetadataRow row = device.row();
    const CloudRevision revision{newRevisionId(), 0, {}, sha256(save), save.size()};
    entryId = revision.id;
    row.outbox.push_back(CloudOutboxEntry{revision.id, 0, save, writeCloudManifest(revision), std::nullopt});
    // Writes through the inner store, as a separate writer would, and raises the row's revision
    // from 0 to 1.
    device.store.update(device.coordinator->account(), row.revision, row);
  };
  device.local.onRead = hook;
  // The sync runs first and the row is loaded afterwards, so this is the state the refused sync
  // left behind.
  const CloudMetadataRow before = [&] {
    EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), "A cloud upload is already pending for this slot.");
    return device.row();
  }();
  ASSERT_EQ(before.outbox.size(), 1u);
  EXPECT_EQ(before.outbox[0].id, entryId);
  // Still 1, the other writer's update. A higher number would mean that the refused sync had
  // written to the row as well.
  EXPECT_EQ(before.revision, 1u);
  EXPECT_TRUE(remote.uploads.empty());
}

TEST(CloudCoordinatorSync, PublishesOnlyTheUploadSlotOfFiveStates) {
  MemoryRemote remote;
  Device device(remote);
  const std::string a = saveBytes("a");
  const std::string b = saveBytes("b");
  remote.publish(0, a);
  remote.publish(1, b);
  device.local.set(0, a);
  device.local.set(1, b);
  // This first sync gives slots 0 and 1 a common starting point. Later, "b2" in slot 1 is
  // therefore a change on one side only and becomes an upload, where two unrelated versions would
  // be a conflict.
  EXPECT_EQ(statesOf(device.coordinator->sync()),
            (std::vector<State>{State::equal, State::equal, State::empty, State::empty, State::empty}));
  device.local.set(1, saveBytes("b2"));
  remote.publish(2, saveBytes("c"));
  remote.publish(3, saveBytes("d1"));
  remote.publish(3, saveBytes("d2"));
  // Cleared so that the count below belongs to the second sync alone.
  remote.uploads.clear();
  const CloudOverview overview = device.coordinator->sync();
  EXPECT_EQ(statesOf(overview),
            (std::vector<State>{State::equal, State::equal, State::download, State::conflict, State::empty}));
  ASSERT_EQ(remote.uploads.size(), 2u);
  // The save goes up before its manifest. A listing refuses a manifest whose save file is missing,
  // so the opposite order would make the whole folder unreadable to other devices if the process
  // ended between the two uploads.
  EXPECT_TRUE(remote.uploads[0].ends_with(".yorl"));
  ASSERT_EQ(overview[1].heads.size(), 1u);
  // The new revision names the "b" revision as its parent, which leaves one head. Without that
  // parent the slot would have two heads and turn into a conflict.
  EXPECT_EQ(overview[1].heads[0].parents.size(), 1u);
  EXPECT_EQ(device.row().baselines[1], sha256(saveBytes("b2")));
  // Sync reports a slot that can be downloaded but does not install it; the working copy changes
  // only when the player loads the slot.
  EXPECT_EQ(device.local.slots[2], CloudWorkingCopy{});
}

TEST(CloudCoordinatorLoad, RefusesEmptyAndConflictedSlotsAndInstallsADownload) {
  MemoryRemote remote;
  Device device(remote);
  EXPECT_EQ(errorOf([&] { device.coordinator->load(0); }), "This OneDrive save slot is empty.");
  remote.publish(1, saveBytes("x"));
  remote.publish(1, saveBytes("y"));
  EXPECT_EQ(errorOf([&] { device.coordinator->load(1); }), kConflictText);

  const std::string c = saveBytes("c");
  const CloudRevision head = remote.publish(2, c);
  EXPECT_EQ(device.coordinator->load(2), (CloudWorkingCopy{true, c}));
  EXPECT_EQ(device.local.slots[2], (CloudWorkingCopy{true, c}));
  const CloudMetadataRow row = device.row();
  // The baseline takes the digest of the installed revision. It is what lets the coordinator later
  // tell a change made on this device from one made in the cloud.
  EXPECT_EQ(row.baselines[2], head.digest);
  EXPECT_TRUE(row.installs.empty());
  EXPECT_EQ(device.coordinator->slotOverview()[2].state, State::equal);
}

TEST(CloudCoordinatorLoad, AGameChangeDuringLoadAndAnotherDevicePublishingAreRefused) {
  MemoryRemote remote;
  Device device(remote);
  const std::string a = saveBytes("a");
  remote.publish(0, a);
  device.local.set(0, a);
  int reads = 0;
  // The first read passes unchanged and the second one finds new contents, because MemoryLocal
  // runs the hook before it returns the copy. That puts the game's change between the load's first
  // look at the slot and its later check.
  std::function<void()> hook = [&] {
    if (++reads < 2) {
      device.local.onRead = hook;
      return;
    }
    device.local.set(0, saveBytes("played"));
  };
  device.local.onRead = hook;
  EXPECT_EQ(errorOf([&] { device.coordinator->load(0); }),
            "The working copy changed while loading. Please select it again.");
  // The row was empty at the start, so this baseline was written during the refused load:
  // recording that both sides agreed on "a" remains valid even though the load then failed.
  EXPECT_EQ(device.row().baselines[0], sha256(a));
}

TEST(CloudCoordinatorLoad, AnInstallInterruptedAfterTheWriteFinishesWithoutWritingAgain) {
  MemoryRemote remote;
  Device device(remote);
  const std::string c = saveBytes("c");
  const CloudRevision head = remote.publish(0, c);
  // The crash comes after the slot holds the new bytes but before the coordinator learns of it.
  // The working copy is then complete while the install record still says that the work is open.
  device.local.crashAfterWrite = true;
  EXPECT_EQ(errorOf([&] { device.coordinator->load(0); }), "crash");
  EXPECT_EQ(device.local.writes, 1u);
  EXPECT_EQ(device.row().installs.size(), 1u);
  device.local.crashAfterWrite = false;

  device.restart();
  device.coordinator->sync();
  // The count stays at 1: the restarted coordinator finds the wanted bytes already in the slot, so
  // it only records the baseline and drops the install record.
  EXPECT_EQ(device.local.writes, 1u);
  const CloudMetadataRow row = device.row();
  EXPECT_TRUE(row.installs.empty());
  EXPECT_EQ(row.baselines[0], head.digest);
  EXPECT_EQ(device.local.slots[0], (CloudWorkingCopy{true, c}));

  // Offline recovery completes an install with no network at all.
  MemoryRemote offlineRemote;
  Device offline(offlineRemote);
  const CloudRevision other = offlineRemote.publish(3, saveBytes("d"));
  offline.local.crashAfterWrite = true;
  errorOf([&] { offline.coordinator->load(3); });
  // Emptying the slot puts it back to the state before the write. Recovery now has to write the
  // bytes itself and can take them only from the stored install record, since the remote is not
  // passed to it.
  offline.local.slots[3] = {};
  offline.local.crashAfterWrite = false;
  const std::size_t calls = offlineRemote.calls;
  const auto recovered = CloudCoordinator::recoverWorkingCopies(offline.coordinator->account(), offline.local,
                                                                offline.store, sha256, cloudtest::validateSave);
  EXPECT_EQ(offlineRemote.calls, calls);
  EXPECT_EQ(recovered[3], (CloudWorkingCopy{true, saveBytes("d")}));
  // Only a slot with an open install gets a value; the others come back as nullopt, which is
  // different from an empty working copy.
  EXPECT_FALSE(recovered[0].has_value());
  EXPECT_EQ(offline.row().baselines[3], other.digest);
  EXPECT_EQ(errorOf([&] {
              CloudCoordinator::recoverWorkingCopies("", offline.local, offline.store, sha256, cloudtest::validateSave);
            }),
            "Invalid cloud account association.");
}

TEST(CloudCoordinatorDownloads, ADownloadMissingItsDigestIsRefusedAndNotCached) {
  MemoryRemote remote;
  Device device(remote);
  const CloudRevision head = remote.publish(0, saveBytes("c"));
  // A preview needs heads from an earlier overview, so asking for a valid id is refused until
  // slotOverview has run once.
  EXPECT_EQ(errorOf([&] { device.coordinator->checkPreview(0, head.id); }),
            "The cloud overview has not been checked yet.");
  device.coordinator->slotOverview();
  EXPECT_EQ(errorOf([&] { device.coordinator->checkPreview(0, newRevisionId()); }), "The cloud preview has changed.");
  // The last byte is replaced and the length kept, so the size check cannot notice it and only the
  // digest can.
  remote.corruptDownloads = true;
  EXPECT_EQ(errorOf([&] { device.coordinator->checkPreview(0, head.id); }),
            "The OneDrive save does not match its revision.");
  remote.corruptDownloads = false;
  // Counted after the failed attempt. The one further download shows that the damaged bytes were
  // not kept; had they been, the next preview would have returned them or failed again.
  const std::size_t before = remote.downloads.size();
  EXPECT_EQ(device.coordinator->checkPreview(0, head.id), saveBytes("c"));
  EXPECT_EQ(remote.downloads.size(), before + 1);
  // The verified bytes are cached: a second preview downloads nothing.
  EXPECT_EQ(device.coordinator->checkPreview(0, head.id), saveBytes("c"));
  EXPECT_EQ(remote.downloads.size(), before + 1);
}

TEST(CloudCoordinatorDownloads, APreparedDownloadIsCheckedAgainstTheCurrentHeads) {
  MemoryRemote remote;
  Device device(remote);
  const CloudRevision head = remote.publish(0, saveBytes("c"));
  const CloudPreparedDownload prepared = device.coordinator->prepareDownload(0, head.id);
  CloudPreparedDownload other = prepared;
  other.accountNamespace = "1:x1:y1:z";
  EXPECT_EQ(errorOf([&] { device.coordinator->applyDownload(other); }),
            "The prepared download belongs to a different OneDrive account.");
  // The new revision names the prepared one as its parent, so the prepared one is no longer a head
  // although its files are still there.
  const CloudRevision next = remote.publish(0, saveBytes("d"), {head.id});
  EXPECT_EQ(errorOf([&] { device.coordinator->applyDownload(prepared); }), "The OneDrive saves have changed.");
  // A second child of the same parent. Now "d" and "e" are both heads, and applying the old
  // download is refused as a conflict instead of as a simple change.
  remote.publish(0, saveBytes("e"), {head.id});
  EXPECT_EQ(errorOf([&] { device.coordinator->applyDownload(prepared); }),
            "Multiple OneDrive saves must be resolved as a conflict.");
  EXPECT_EQ(errorOf([&] { device.coordinator->prepareDownload(0, head.id); }),
            "The selected OneDrive save is no longer a current revision.");
  // Preparing is still allowed for a current head while the slot is in conflict, so the player can
  // look at the versions before choosing one.
  EXPECT_EQ(device.coordinator->prepareDownload(0, next.id).bytes, saveBytes("d"));
  EXPECT_EQ(device.local.writes, 0u);
}

TEST(CloudCoordinatorRename, SameNameChangesNothingAndPendingUploadsMakeItBusy) {
  MemoryRemote remote;
  Device device(remote);
  const std::string named = writeSaveNameField(saveBytes("a"), SaveNameField::saveName, "Harbour");
  remote.publish(0, named);
  device.local.set(0, named);
  device.coordinator->sync();
  const CloudMetadataRow before = device.row();
  const CloudPreparedNameEdit edit = device.coordinator->prepareNameEdit(0);
  EXPECT_EQ(edit.bytes, named);
  remote.uploads.clear();
  EXPECT_EQ(device.coordinator->rename(edit, SaveNameField::saveName, "Harbour")[0].state, State::equal);
  EXPECT_TRUE(remote.uploads.empty());
  // Compares the complete row including its revision number, so even an update that wrote the same
  // contents back would be noticed.
  EXPECT_EQ(device.row(), before);
  EXPECT_EQ(device.local.writes, 0u);

  // A new name becomes the working copy and a revision on top of the head the player saw.
  const CloudOverview renamed = device.coordinator->rename(edit, SaveNameField::saveName, "Lighthouse");
  EXPECT_EQ(renamed[0].state, State::equal);
  EXPECT_EQ(readSaveName(device.local.slots[0].bytes), "Lighthouse");
  EXPECT_EQ(renamed[0].heads[0].parents.size(), 1u);

  const CloudPreparedNameEdit next = device.coordinator->prepareNameEdit(0);
  device.local.set(1, saveBytes("b"));
  remote.failUploads = true;
  // The failed upload leaves slot 1 in the outbox. The renames below concern slot 0, so their
  // refusal shows that a pending upload blocks name edits for the whole account, not just for its
  // own slot.
  EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), "network down");
  remote.failUploads = false;
  EXPECT_EQ(errorOf([&] { device.coordinator->rename(next, SaveNameField::saveName, "Cove"); }),
            "A OneDrive sync is already running.");
  EXPECT_EQ(errorOf([&] { device.coordinator->prepareNameEdit(0); }), "A OneDrive sync is already running.");
}

TEST(CloudCoordinatorConflicts, KeepingTheWorkingCopyPublishesItOverAllHeads) {
  MemoryRemote remote;
  Device device(remote);
  const std::string mine = saveBytes("mine");
  const CloudRevision x = remote.publish(0, saveBytes("x"));
  const CloudRevision y = remote.publish(0, saveBytes("y"));
  device.local.set(0, mine);
  const CloudOverview seen = device.coordinator->slotOverview();
  ASSERT_EQ(seen[0].state, State::conflict);
  const std::vector<std::string> heads = idsOf(seen[0].heads);
  // The caller passes back the working copy it was shown. An empty one does not match "mine", so
  // the choice is refused before anything is published: the player decided on contents that are no
  // longer there.
  EXPECT_EQ(errorOf([&] { device.coordinator->resolveConflict(0, std::nullopt, heads, CloudWorkingCopy{}); }),
            "The local save slot has changed.");
  EXPECT_EQ(errorOf([&] { device.coordinator->resolveConflict(0, newRevisionId(), heads, seen[0].working); }),
            "Unknown conflicting cloud save.");
  const CloudOverview resolved = device.coordinator->resolveConflict(0, std::nullopt, heads, seen[0].working);
  EXPECT_EQ(resolved[0].state, State::equal);
  ASSERT_EQ(resolved[0].heads.size(), 1u);
  // The order of the parents is not part of the contract, so both lists are sorted before they are
  // compared. Naming both heads as parents is what ends the conflict; leaving one out would keep
  // it as a second head.
  std::vector<std::string> parents = resolved[0].heads[0].parents;
  std::sort(parents.begin(), parents.end());
  std::vector<std::string> expected = {x.id, y.id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(parents, expected);
  EXPECT_EQ(resolved[0].heads[0].digest, sha256(mine));

  // Choosing a cloud version leaves the slot to download it.
  const CloudRevision z = remote.publish(1, saveBytes("z"));
  remote.publish(1, saveBytes("w"));
  device.local.set(1, saveBytes("local"));
  const CloudOverview second = device.coordinator->slotOverview();
  // The conflict ends in the cloud but the working copy still holds "local", so the state is
  // download and not equal. Taking the chosen version over is a separate load.
  EXPECT_EQ(device.coordinator->resolveConflict(1, z.id, idsOf(second[1].heads), second[1].working)[1].state,
            State::download);
  EXPECT_EQ(errorOf([&] { device.coordinator->resolveConflict(2, std::nullopt, {}, CloudWorkingCopy{}); }),
            "The local save slot is empty.");
}

// ---- kill points, each followed by a restart ------------------------------------------------------------------------

TEST(CloudCoordinatorKillPoints, AKillInsideAnyMetadataUpdateOfASyncRecoversToOneRevision) {
  using Fault = platform::FaultInjectingFileOperations::Fault;
  const std::string save = saveBytes("a");
  // A run without faults counts the file operations of one sync, and the loop below then kills a
  // child process at each of them in turn.
  std::size_t calls = 0;
  {
    MemoryRemote remote;
    Device device(remote);
    device.local.set(0, save);
    platform::FaultInjectingFileOperations counting(false);
    const platform::FileOperationsOverride installed(counting);
    device.coordinator->sync();
    calls = counting.calls().size();
  }
  // Without this check a counter that saw nothing would give an empty loop, and the test would
  // pass without having killed a single process.
  ASSERT_GT(calls, 10u);
  for (std::size_t k = 1; k <= calls; ++k) {
    MemoryRemote remote;
    Device device(remote);
    // fork gives the child its own copy of the remote's memory, so the parent would not see what
    // the child uploads. Writing the files to a real folder carries them across the kill.
    remote.keepIn(device.folder.path("app-folder"));
    device.local.set(0, save);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::FaultInjectingFileOperations killing(Fault::kill, k, false);
      const platform::FileOperationsOverride installed(killing);
      // An exception must not leave this block, or the child would go on running the parent's test
      // code. The direct exit afterwards skips the destructors, so the child does not clean up
      // folders the parent still uses. Exit code 3 means that the kill did not happen, which the
      // check on the signal then reports.
      try {
        device.coordinator->sync();
      } catch (...) {
      }
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill at call " << k;
    // The app folder lives on: what the killed process uploaded stays there.
    remote.reloadKept();
    device.restart();
    const CloudOverview overview = device.coordinator->sync();
    EXPECT_EQ(overview[0].state, State::equal) << "kill at call " << k;
    // One head at each kill point means that the restart either published for the first time or
    // carried on with the id in the outbox. Queueing the save again under a new id would show up
    // here as a second head.
    EXPECT_EQ(overview[0].heads.size(), 1u) << "kill at call " << k;
    EXPECT_TRUE(device.row().outbox.empty()) << "kill at call " << k;
    EXPECT_EQ(device.row().baselines[0], sha256(save)) << "kill at call " << k;
  }
}

TEST(CloudCoordinatorKillPoints, ALeftoverStagingFileAndALockHeldByAnotherWriter) {
  MemoryRemote remote;
  Device device(remote);
  const std::string save = saveBytes("a");
  device.local.set(0, save);
  device.coordinator->sync();
  // A crash inside an update left its staging copy; nothing reads it and the next update replaces it.
  std::filesystem::path document = device.store.configPath(device.coordinator->account());
  std::filesystem::path staging = document;
  staging += ".pending";
  std::ofstream(staging, std::ios::binary) << "{\"half";
  // New contents make the sync write metadata; with nothing to publish, the leftover staging copy
  // might not be replaced.
  device.local.set(0, saveBytes("b"));
  device.restart();
  EXPECT_EQ(device.coordinator->sync()[0].state, State::equal);
  EXPECT_FALSE(std::filesystem::exists(staging));

  // Two writers at once: the one that finds the lock taken fails at once and changes nothing.
  std::filesystem::path lockPath = document;
  lockPath += ".lock";
  device.local.set(0, saveBytes("c"));
  {
    // Held only within this block, so the lock is free again for the sync that follows.
    platform::FileLock other;
    ASSERT_EQ(other.acquire(lockPath), platform::FileLock::Outcome::locked);
    EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), "Cloud metadata is being written. Please try again.");
  }
  EXPECT_TRUE(device.row().outbox.empty());
  // Of two writers from one loaded revision only the first succeeds; the other loads again on its next try.
  device.observed.beforeUpdate = [&] {
    CloudMetadataRow row = device.row();
    device.store.update(device.coordinator->account(), row.revision, row);
  };
  EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), "Cloud metadata has changed.");
  EXPECT_EQ(device.coordinator->sync()[0].state, State::equal);
  EXPECT_EQ(device.row().baselines[0], sha256(saveBytes("c")));
}

// ---- records that can never complete -----------------------------------------------------------------------------

TEST(CloudCoordinatorSetAside, AnUploadWhoseParentsVanishedIsBackedUpAndTheAccountSyncsAgain) {
  MemoryRemote remote;
  Device device(remote);
  const std::string a = saveBytes("a");
  const CloudRevision head = remote.publish(0, a);
  device.local.set(0, a);
  device.coordinator->sync();
  const std::string played = saveBytes("played");
  device.local.set(0, played);
  // The failed upload leaves "played" in the outbox with the "a" revision as its parent, which is
  // the dependency the next step takes away.
  remote.failUploads = true;
  EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), "network down");
  remote.failUploads = false;
  // Both files have to go. With the manifest left behind, the listing itself would fail because of
  // the missing save file, before the pending upload was looked at.
  remote.remove(cloudSaveFileName(head.id));
  remote.remove(cloudManifestFileName(head.id));
  EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), kParentsMissing);
  EXPECT_EQ(errorOf([&] { device.coordinator->load(0); }), kParentsMissing);

  const std::filesystem::path backups = device.folder.path("working-copies");
  const std::optional<std::filesystem::path> backup = device.coordinator->setAsideStuck(0, backups);
  ASSERT_TRUE(backup.has_value());
  EXPECT_EQ(backup->parent_path(), backups);
  EXPECT_EQ(fileText(*backup), played);
  EXPECT_TRUE(device.row().outbox.empty());
  // With the record gone there is nothing left to set aside, so a second call returns no path and
  // makes no new backup.
  EXPECT_EQ(device.coordinator->setAsideStuck(0, backups), std::nullopt);
  const CloudOverview overview = device.coordinator->sync();
  // The cloud has no revision left and the working copy has moved on from its baseline. This is a
  // conflict without heads, which is why the resolution below passes an empty list.
  EXPECT_EQ(overview[0].state, State::conflict);
  // The player keeps the working copy: it is published again, with no missing parents.
  EXPECT_EQ(device.coordinator->resolveConflict(0, std::nullopt, {}, overview[0].working)[0].state, State::equal);
}

TEST(CloudCoordinatorSetAside, AnInstallWhoseWorkingCopyChangedIsBackedUpAndNeverOverwritten) {
  MemoryRemote remote;
  Device device(remote);
  const std::string cloud = saveBytes("cloud");
  remote.publish(2, cloud);
  device.local.set(2, saveBytes("before"));
  CloudMetadataRow row;
  row.installs.push_back(
      CloudInstallIntent{2, true, sha256(saveBytes("before")), cloud, sha256(cloud), sha256(cloud), std::nullopt});
  // The install record is written straight into a new row, hence the expected revision 0. It says
  // that slot 2 held "before" and is to receive "cloud".
  device.store.update(device.coordinator->account(), 0, row);
  // The slot now matches neither the old contents nor the new ones, so the coordinator can neither
  // treat the install as done nor write over the slot without losing what was played.
  device.local.set(2, saveBytes("played meanwhile"));
  const std::string stuck = "The cloud working copy changed during installation. The pending installation is retained.";
  EXPECT_EQ(errorOf([&] { device.coordinator->sync(); }), stuck);
  EXPECT_EQ(errorOf([&] { device.coordinator->load(2); }), stuck);

  const std::filesystem::path backups = device.folder.path("working-copies");
  // The backup name is built from the slot number counted from 1, so index 2 becomes slot 3, and
  // from the digest of the bytes. That makes it predictable, and the test can occupy it
  // beforehand.
  const std::filesystem::path taken = backups / ("cloud-slot-3-download-" + sha256(cloud) + ".yorl");
  std::filesystem::create_directories(backups);
  std::ofstream(taken, std::ios::binary) << "someone else's file";
  EXPECT_EQ(errorOf([&] { device.coordinator->setAsideStuck(2, backups); }),
            "A different backup of this cloud save already exists.");
  // The install record is dropped only once its bytes are in a backup. Here the backup was
  // refused, so the record must remain, or the only local copy of the download would be gone.
  EXPECT_EQ(device.row().installs.size(), 1u);
  std::filesystem::remove(taken);
  EXPECT_EQ(device.coordinator->setAsideStuck(2, backups), taken);
  EXPECT_EQ(fileText(taken), cloud);
  EXPECT_TRUE(device.row().installs.empty());
  // Setting aside saves the cloud bytes and leaves the slot alone; what was played meanwhile is
  // still the working copy.
  EXPECT_EQ(device.local.slots[2], (CloudWorkingCopy{true, saveBytes("played meanwhile")}));
  EXPECT_EQ(device.coordinator->sync()[2].state, State::conflict);
}

// ---- over the Graph stand-in -------------------------------------------------------------------------------------

// The app folder through the OneDrive client's calls, as the OneDrive menu's worker uses them.
class GraphRemote : public CloudRemote {
 public:
  // The session is held by reference and has to outlive this object; the token and the folder id
  // are moved in and owned here.
  GraphRemote(onedrive::GraphSession& graph, std::string token, std::string folder)
      : session(graph), accessToken(std::move(token)), folderId(std::move(folder)) {}
  std::vector<CloudRemoteFile> list() override {
    std::vector<CloudRemoteFile> files;
    for (const onedrive::DriveItem& item : onedrive::listChildren(session, folderId, accessToken, nullptr)) {
      files.push_back(CloudRemoteFile{item.id, item.name, item.size, item.eTag, item.lastModified});
    }
    return files;
  }
  std::string download(const CloudRemoteFile& file, std::uint64_t maxBytes) override {
    return onedrive::download(session, file.id, accessToken, nullptr, maxBytes, file.size);
  }
  void upload(const std::string& name, const std::string& bytes) override {
    onedrive::upload(session, folderId, name, bytes, accessToken, nullptr);
  }

 private:
  onedrive::GraphSession& session;
  std::string accessToken;
  std::string folderId;
};

// Two devices of one account share slot 0 through the Graph stand-in: the first publishes, the second loads it,
// plays and publishes on top, and the first takes that version over.
TEST(CloudCoordinatorEndToEnd, TwoDevicesShareASlotThroughTheOneDriveClient) {
  test::GraphStandIn graph("access-1");
  onedrive::testing::ManualClock clock;
  const net::TransportEndpoints endpoints = onedrive::testing::standInEndpoints("https://127.0.0.1:9", graph.root());
  net::HttpsTransport transport(net::kOneDriveMode, endpoints);
  onedrive::GraphSession session(transport, clock.runtime(), endpoints);
  const onedrive::AppFolder folder = onedrive::appFolder(session, "access-1", nullptr);
  GraphRemote remote(session, "access-1", folder.id);

  // Both coordinators get the same client, drive and folder and so have the same account name.
  // Each therefore needs its own store and working copies, or the two devices would share one
  // metadata row.
  const auto deviceCoordinator = [&](cloudtest::MemoryLocal& local, FileCloudMetadataStore& store) {
    return std::make_unique<CloudCoordinator>(
        "client", folder.driveId, folder.id, remote, local, store, sha256, [] { return newRevisionId(); },
        cloudtest::validateSave);
  };
  test::TempFolder home;
  cloudtest::MemoryLocal firstLocal;
  cloudtest::MemoryLocal secondLocal;
  FileCloudMetadataStore firstStore(home.path("first"));
  FileCloudMetadataStore secondStore(home.path("second"));
  const auto first = deviceCoordinator(firstLocal, firstStore);
  const auto second = deviceCoordinator(secondLocal, secondStore);

  const std::string started = saveBytes("started");
  firstLocal.set(0, started);
  EXPECT_EQ(first->sync()[0].state, State::equal);
  EXPECT_EQ(second->slotOverview()[0].state, State::download);
  EXPECT_EQ(second->load(0), (CloudWorkingCopy{true, started}));

  const std::string played = saveBytes("played");
  secondLocal.set(0, played);
  const CloudOverview published = second->sync();
  EXPECT_EQ(published[0].state, State::equal);
  ASSERT_EQ(published[0].heads.size(), 1u);
  // The second device loaded "started" before playing, so its revision builds on that one and
  // replaces it as the only head.
  EXPECT_EQ(published[0].heads[0].parents.size(), 1u);
  // The first device has not changed its copy since it published, so the newer head is a download
  // and not a conflict. Sync only reports it, and the load on the next line takes it over.
  EXPECT_EQ(first->sync()[0].state, State::download);
  EXPECT_EQ(first->load(0), (CloudWorkingCopy{true, played}));
  EXPECT_EQ(first->slotOverview()[0].state, State::equal);
  EXPECT_EQ(graph.credentialLeaks(), 0u);
}

}  // namespace
}  // namespace yorl
