// Managing cloud saves against the loopback stand-ins: the management menu and the account rows, copies from the
// local slots into the cloud slots and back, the versions of a slot with the choice of the shared one, and renaming.
#include <gtest/gtest.h>

#include "cloud/cloud_account_support.h"
#include "cloud/sign_in_store.h"
#include "saves/backup_files.h"
#include "saves/save_names.h"
#include "saves/slot_labels.h"

namespace yorl {
namespace {

using cloud_testing::AccountFixture;
using cloud_testing::gameSaveBytes;
using cloud_testing::hasLine;
using cloud_testing::kAccountClientId;
using cloud_testing::uploadFromOtherDevice;
using test::GraphStandIn;
using test::IdentityStandIn;

// The menu tests compare the whole list of rows, so both order and wording count here. Rows for
// single slots, such as a version conflict, are expected after these five.
const std::vector<std::string> kManagementRows = {"Copy local save to OneDrive", "Copy OneDrive save locally",
                                                  "Retry transfer", "Sign in with another Microsoft account",
                                                  "Disconnect"};

// Signed in through the stand-ins, with the first synchronisation done and nothing said yet.
struct ManageFixture : AccountFixture {
  // The order matters: signing in needs the opened front end, and the first synchronisation has to
  // finish before its spoken lines are dropped. A test that checks takeSaid() then sees only lines
  // it caused itself.
  explicit ManageFixture(const char* language = "en") : AccountFixture(language) {
    open();
    signIn();
    tickUntilIdle();
    takeSaid();
  }

  // Slots count from 0 here while the texts on screen count from 1, so localSlot(1) belongs to
  // "Save slot 2". Both helpers build the path with saveSlotPath and differ only in the root
  // folder. workingCopy dereferences state().workingCopies, which therefore has to be set.
  std::filesystem::path localSlot(int slot) { return saveSlotPath(SaveSlots{temp.path("user")}, slot); }
  std::filesystem::path workingCopy(int slot) { return saveSlotPath(*state().workingCopies, slot); }
  // The version read just now is handed over as the expected one, so the install also goes through
  // on an occupied slot. Putting a second save into the same slot turns the first one into a
  // backup, which the tests that count backups rely on.
  void putLocal(int slot, const std::string& bytes) {
    installSaveBytes(localSlot(slot), bytes, test::savingDatabase(), readSaveFileIfPresent(localSlot(slot)));
  }
  // Selects the row with exactly that text in the menu on screen.
  void choose(const std::string& row) {
    // A failed ASSERT in a helper leaves only the helper, not the test. The test then runs on with
    // the old menu, so the first reported failure is the one to read.
    const auto found = std::find(shownRows.begin(), shownRows.end(), row);
    ASSERT_NE(found, shownRows.end()) << row << " in " << ::testing::PrintToString(shownRows);
    front->select(static_cast<int>(found - shownRows.begin()));
  }
  // For rows that end in text the test does not want to spell out, such as the progress summary of
  // a save. The first row with this start wins, so the start has to be distinctive.
  void chooseStartingWith(const std::string& start) {
    const auto found = std::find_if(shownRows.begin(), shownRows.end(),
                                    [&](const std::string& row) { return row.starts_with(start); });
    ASSERT_NE(found, shownRows.end()) << start << " in " << ::testing::PrintToString(shownRows);
    front->select(static_cast<int>(found - shownRows.begin()));
  }
  // Until no operation runs any more, also none that a finished one made due.
  void settle() {
    // The first round runs even if nothing is busy yet, because a due operation may only begin
    // with a tick. Further rounds follow only while the front end is busy again, and ten is the
    // limit, so operations that keep triggering each other cannot loop here forever.
    for (int round = 0; round < 10 && (round == 0 || front->isBusy()); ++round) tickUntilIdle();
  }
  // shownTitle holds only the menu on screen now. This looks through the titles collected so far,
  // for a menu that another may already have replaced.
  bool wasShown(const std::string& title) const {
    return std::find(titles.begin(), titles.end(), title) != titles.end();
  }
  // synchronise() only starts the operation; its result and its spoken lines arrive during the
  // ticks.
  void sync() {
    front->synchronise();
    tickUntilIdle();
  }
  // The OneDrive menu as the player opens it (which synchronises when nothing is known), then "Manage saves".
  void openManagement() {
    // Showing the menu can start a synchronisation, so it has to settle before the row is chosen.
    // Otherwise a late result could replace the rows that choose() searches.
    front->show();
    settle();
    choose("Manage saves");
  }
  // The management menu's road to the confirmation of copying local slot `local` into cloud slot `cloud`.
  void copyUpTo(int local, int cloud) {
    openManagement();
    choose("Copy local save to OneDrive");
    chooseStartingWith("Save slot " + std::to_string(local + 1));
    front->select(cloud);
    tickUntilIdle();
  }
};

// Uses the plain AccountFixture and sets the state by hand, so the rows depend on nothing but the
// overview given here.
TEST(CloudManagement, FixedRowsThenOneRowPerSlotInConflict) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  fx.state().signedIn = true;
  // Slots known for the moment keep the menu from starting a synchronisation; then nothing is known again.
  fx.state().overview.emplace();
  front.show(2);
  fx.state().overview.reset();
  front.select(5);
  EXPECT_EQ(fx.shownTitle, "Manage OneDrive");
  EXPECT_EQ(fx.shownRows, kManagementRows) << "no synchronisation yet: the fixed rows only";

  CloudOverview statuses;
  // The overview is indexed by slot, but each status also carries its own slot number, which has
  // to match its index.
  for (int slot = 0; slot < 5; ++slot) statuses[static_cast<std::size_t>(slot)].slot = slot;
  // Slots 1 and 4 are in conflict and slot 2 merely waits for its upload. Only conflicts earn a
  // row, so two rows follow the fixed ones, in slot order and counted from 1: "save slot 2" and
  // "save slot 5".
  statuses[1].state = CloudSlotState::conflict;
  statuses[4].state = CloudSlotState::conflict;
  statuses[2].state = CloudSlotState::upload;
  fx.state().overview = statuses;
  // The rows are built when the menu opens, so the changed overview shows only after manage() is
  // called again.
  fx.front->manage();
  std::vector<std::string> expected = kManagementRows;
  expected.push_back("Version conflict in save slot 2");
  expected.push_back("Version conflict in save slot 5");
  EXPECT_EQ(fx.shownRows, expected);

  front.back();
  EXPECT_EQ(fx.shownTitle, "OneDrive saves");
  EXPECT_EQ(fx.shownFocus, 0) << "back opens the top menu on its first row";

  // With the game in a state that forbids it, manage() fails with a message for the player instead
  // of opening the menu.
  fx.allowed = false;
  EXPECT_EQ(onedrive::testing::failureOf([&] { fx.front->manage(); }),
            "Please finish the battle, dialogue or Vodara Zozuv challenge first.");
}

// Each case starts from a fresh fixture with one save in a local slot and one in a working copy.
// Disconnecting must remove the stored sign-in, the tokens in memory and the overview, and leave
// both saves byte for byte as they were.
TEST(CloudManagement, DisconnectForgetsTheSignInAndKeepsEverySave) {
  const struct {
    const char* label;
    bool fileGone;
    bool busy;
  } cases[] = {{"signed in", false, false}, {"sign-in file already gone", true, false}, {"while busy", false, true}};
  for (const auto& c : cases) {
    ManageFixture fx;
    fx.putLocal(0, gameSaveBytes(1));
    const std::filesystem::path copy = fx.saveWorkingCopy(2, gameSaveBytes(2));
    // Lets the automatic synchronisation of the new working copy run to its end first, so its
    // requests and spoken lines do not mix with those of the disconnect.
    fx.front->poll();
    fx.tickUntilIdle();
    fx.takeSaid();
    // The reference bytes are read back from the files, so the later comparison is against what
    // was really on disk before disconnecting.
    const std::string local = readSaveFileIfPresent(fx.localSlot(0)).bytes;
    const std::string working = readSaveFileIfPresent(copy).bytes;
    // The file disappears behind the game's back. Disconnecting must still succeed and report the
    // same result with nothing left to delete.
    if (c.fileGone) std::filesystem::remove(fx.cloudFolder() / "auth.bin");
    fx.openManagement();
    std::atomic<bool> release{false};
    if (c.busy) {
      // The operation holds the front end busy until the test releases it, so the refusal does not
      // depend on timing. The flag is atomic because the waiting operation and the test run on
      // different threads.
      fx.front->start(
          [&] {
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          },
          false);
      EXPECT_EQ(onedrive::testing::failureOf([&] { fx.front->disconnect(); }),
                "A OneDrive operation is already in progress.")
          << c.label;
      // Has to come before tickUntilIdle(), which would otherwise wait for an operation that
      // cannot end.
      release = true;
      fx.tickUntilIdle();
      EXPECT_TRUE(std::filesystem::exists(fx.cloudFolder() / "auth.bin")) << c.label;
      EXPECT_TRUE(fx.state().signedIn) << c.label;
      continue;
    }
    fx.choose("Disconnect");
    fx.tickUntilIdle();
    EXPECT_TRUE(hasLine(fx.said, "Disconnected from OneDrive. Local saves are retained."))
        << c.label << ::testing::PrintToString(fx.said);
    EXPECT_FALSE(std::filesystem::exists(fx.cloudFolder() / "auth.bin")) << c.label;
    EXPECT_FALSE(fx.state().signedIn) << c.label;
    EXPECT_FALSE(fx.state().overview) << c.label;
    // The file alone is not enough: tokens left in the worker's memory would keep the account
    // usable until the game closes.
    EXPECT_TRUE(fx.worker().tokens().accessToken.empty() && fx.worker().tokens().refreshToken.empty()) << c.label;
    EXPECT_EQ(readSaveFileIfPresent(fx.localSlot(0)).bytes, local) << c.label;
    EXPECT_EQ(readSaveFileIfPresent(copy).bytes, working) << c.label;
    EXPECT_EQ(fx.shownTitle, "OneDrive saves");
    EXPECT_EQ(fx.shownRows.front(), "Sign in to Microsoft") << c.label;

    // A save of the copy afterwards starts no automatic synchronisation.
    const std::size_t requests = fx.graph.requests().size() + fx.identity.requests().size();
    fx.front->noteSaved(copy);
    fx.clockMs += 120000;
    for (int tick = 0; tick < 5; ++tick) fx.front->poll();
    EXPECT_FALSE(fx.front->isBusy()) << c.label;
    EXPECT_EQ(fx.graph.requests().size() + fx.identity.requests().size(), requests) << c.label;
  }
}

TEST(CloudManagement, AnotherAccountCancelledAtTheCodeKeepsTheOldSignIn) {
  ManageFixture fx;
  // Set after the fixture has signed in, so that only the second sign-in is declined.
  fx.acceptPrompt = false;
  fx.identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
  // In the device code flow "authorization_pending" is not a failure: it means the user has not
  // approved yet and the client should ask again. It keeps the sign-in waiting while the prompt is
  // open.
  fx.identity.queueToken(400, IdentityStandIn::error("authorization_pending"));
  // The player declines while the game is already asking whether the code was approved.
  const std::size_t polls = fx.identity.tokenRequests();
  // Holds the answer back until two more token requests have arrived, so the cancellation meets a
  // sign-in that is already polling. The wait gives up after 10000 rounds of at least a
  // millisecond, and the check on the count below then reports it.
  fx.beforePrompt = [&] {
    for (int wait = 0; wait < 10000 && fx.identity.tokenRequests() < polls + 2; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  fx.openManagement();
  fx.choose("Sign in with another Microsoft account");
  fx.tickUntilIdle();
  EXPECT_GE(fx.identity.tokenRequests(), polls + 2);
  EXPECT_EQ(fx.prompts.size(), 2u);
  // Read from disk through a new store object, so this checks the stored token and not one
  // remembered in memory. A new sign-in may replace it only once it has succeeded.
  EXPECT_EQ(onedrive::SignInStore(fx.cloudFolder() / "auth.bin", kAccountClientId).load(),
            std::optional<std::string>("refresh-1"));
  EXPECT_TRUE(fx.state().signedIn);
  // Later operations still use the old account.
  fx.sync();
  EXPECT_TRUE(fx.state().overview);
}

TEST(CloudManagement, RetryTransferSynchronisesOnThePlayersBehalf) {
  ManageFixture fx;
  const std::filesystem::path copy = fx.saveWorkingCopy(0, gameSaveBytes(3));
  fx.openManagement();
  fx.choose("Retry transfer");
  fx.tickUntilIdle();
  EXPECT_EQ((*fx.state().overview)[0].state, CloudSlotState::equal);
  // The automatic synchronisation after a copy does speak this line; see the test on the sources
  // of a copy.
  EXPECT_FALSE(hasLine(fx.said, "Saved to OneDrive.")) << "a sync started by the player speaks no saved notice";
  (void)copy;
}

// An installation whose working copy the player changed meanwhile can never complete, and every sync fails with it.
// The management menu offers the way out for that slot: asked first, then the cloud save is kept as a backup file,
// the record goes, the result is spoken and the account syncs again; the player's working copy stays.
TEST(CloudManagement, AStuckTransferIsSetAsideAfterItsQuestionAndTheAccountSyncsAgain) {
  ManageFixture fx;
  const std::string played = gameSaveBytes(21);
  // Three different saves are in play: 21 lies in the working copy, 22 is what the transfer wants
  // to install, and 23 exists only as a hash in the record.
  installSaveBytes(fx.workingCopy(0), played, test::savingDatabase(), readSaveFileIfPresent(fx.workingCopy(0)));
  const std::string cloud = gameSaveBytes(22);
  FileCloudMetadataStore& metadata = fx.worker().account()->metadata;
  const std::string account = fx.worker().account()->cloudCoordinator.account();
  CloudMetadataRow row = metadata.load(account);
  // The record expects to replace save 23, but the file holds 21, and it is not the wanted 22
  // either. The installation can therefore neither go ahead nor count as done, and it stays in the
  // queue.
  row.installs.push_back(CloudInstallIntent{0, true, onedrive::sha256(gameSaveBytes(23)), cloud,
                                            onedrive::sha256(cloud), onedrive::sha256(cloud), row.baselines[0]});
  metadata.update(account, row.revision, row);

  fx.sync();
  const std::string stuck = "The cloud working copy changed during installation. The pending installation is retained.";
  // The order is part of the check: the start, then the failure, then the hint about the way out.
  // The second synchronisation fails the same way but leaves the hint out.
  EXPECT_EQ(fx.takeSaid(),
            (std::vector<std::string>{"OneDrive operation started. You can cancel it in the OneDrive menu.", stuck,
                                      "Manage OneDrive now offers to set the stuck transfer of save slot 1 aside."}));
  fx.sync();
  EXPECT_EQ(fx.takeSaid(),
            (std::vector<std::string>{"OneDrive operation started. You can cancel it in the OneDrive menu.", stuck}))
      << "the way out is told once";

  fx.openManagement();
  std::vector<std::string> rows = kManagementRows;
  rows.push_back("Set aside the stuck transfer of save slot 1");
  EXPECT_EQ(fx.shownRows, rows);
  fx.choose("Set aside the stuck transfer of save slot 1");
  EXPECT_EQ(fx.shownTitle,
            "Save slot 1: the transfer that cannot finish is kept as a backup file and taken out of the queue; the "
            "save on this device stays. Set it aside?");
  EXPECT_EQ(fx.shownRows, (std::vector<std::string>{"Cancel", "Set aside and keep a backup"}));
  fx.choose("Cancel");
  EXPECT_EQ(fx.shownTitle, "Manage OneDrive");
  // The record is loaded afresh from the metadata store, so this shows the stored queue and not a
  // copy held by the menu.
  EXPECT_EQ(metadata.load(account).installs.size(), 1u) << "cancelled: nothing is set aside";

  fx.choose("Set aside the stuck transfer of save slot 1");
  // The lines are dropped here and not again before the end of the test. The later check that the
  // stuck message is absent therefore covers the setting aside as well as the synchronisation
  // after it.
  fx.takeSaid();
  fx.choose("Set aside and keep a backup");
  fx.tickUntilIdle();
  const std::filesystem::path folder = fx.cloudFolder() / "set-aside";
  EXPECT_TRUE(hasLine(fx.said, "The stuck transfer of save slot 1 was set aside. Its save is kept as a backup in " +
                                   folder.string() + "."))
      << ::testing::PrintToString(fx.said);
  // The backup's name carries the slot counted from 1 and the hash of its content, so slot 0 gives
  // "cloud-slot-1-download-" and the hash of save 22.
  const std::filesystem::path backup = folder / ("cloud-slot-1-download-" + onedrive::sha256(cloud) + ".yorl");
  ASSERT_TRUE(std::filesystem::exists(backup));
  // Binary mode matters on Windows, where text mode would change line ends and the comparison with
  // the save bytes could fail.
  std::ifstream in(backup, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), cloud);
  EXPECT_TRUE(metadata.load(account).installs.empty());
  EXPECT_EQ(readSaveFileIfPresent(fx.workingCopy(0)).bytes, played) << "the player's working copy stays";

  // The account syncs again at once, the stuck transfer is heard no more, and the row is gone.
  fx.settle();
  ASSERT_TRUE(fx.state().overview.has_value());
  EXPECT_FALSE(hasLine(fx.said, stuck)) << ::testing::PrintToString(fx.said);
  fx.openManagement();
  EXPECT_EQ(fx.shownRows, kManagementRows);
}

TEST(CloudCopyToOneDrive, WithoutLocalSavesTheManagementMenuSaysSo) {
  ManageFixture fx;
  fx.openManagement();
  fx.choose("Copy local save to OneDrive");
  // No empty list of sources is opened; the player stays in the management menu and hears the
  // reason.
  EXPECT_EQ(fx.shownTitle, "Manage OneDrive");
  EXPECT_EQ(fx.takeSaid(), std::vector<std::string>{"No local saves yet."});
}

TEST(CloudCopyToOneDrive, SourcesAreTheOccupiedSlotsWithTheBytesReadWhenListed) {
  ManageFixture fx;
  const std::string first = gameSaveBytes(11);
  // Only slots 1 and 3 are filled, so the list has two rows and a row number is not a slot number:
  // row 0 is "Save slot 2" and row 1 is "Save slot 4". The list of destinations shows all five
  // slots, and there the row number is the slot.
  fx.putLocal(1, first);
  fx.putLocal(3, gameSaveBytes(12));
  fx.openManagement();
  fx.choose("Copy local save to OneDrive");
  EXPECT_EQ(fx.shownTitle, "Copy stored local save");
  ASSERT_EQ(fx.shownRows.size(), 2u);
  EXPECT_TRUE(fx.shownRows[0].starts_with("Save slot 2")) << fx.shownRows[0];
  EXPECT_TRUE(fx.shownRows[1].starts_with("Save slot 4")) << fx.shownRows[1];
  for (const std::string& row : fx.shownRows) EXPECT_EQ(row.find("current"), std::string::npos) << row;

  // The local slot changes after the list was built: the copy carries what was read then.
  fx.putLocal(1, gameSaveBytes(13));
  // Kept as the reference for the local slot at the end. From here on the listed bytes (save 11)
  // and the bytes on disk (save 13) differ, which is what tells the two possible sources apart.
  const std::string later = readSaveFileIfPresent(fx.localSlot(1)).bytes;
  fx.front->select(0);
  EXPECT_EQ(fx.shownTitle, "Choose destination for the copy");
  ASSERT_EQ(fx.shownRows.size(), 5u);
  EXPECT_EQ(fx.shownRows[2], "Copy to OneDrive save slot 3, empty");
  fx.front->select(2);
  fx.tickUntilIdle();
  EXPECT_EQ(fx.shownTitle, "OneDrive save slot 3: use this slot?");
  EXPECT_EQ(fx.shownRows, (std::vector<std::string>{"Cancel", "Save copy to OneDrive"}));
  fx.takeSaid();
  fx.front->select(1);
  fx.tickUntilIdle();
  EXPECT_TRUE(
      hasLine(fx.said, "Copy stored on this device. Upload to OneDrive is pending. The local save is retained."))
      << ::testing::PrintToString(fx.said);
  // Save 11 as it was listed arrives, not save 13 that lies in the slot by now.
  EXPECT_EQ(readSaveFileIfPresent(fx.workingCopy(2)).bytes, first);
  EXPECT_EQ(readSaveFileIfPresent(fx.localSlot(1)).bytes, later) << "the local slot is never changed";
  // The copy is finished in two steps: first the working copy is written on this device, then a
  // synchronisation uploads it. Between the two the save counts as unsynced.
  EXPECT_TRUE(fx.front->hasUnsyncedSaves());

  // The automatic synchronisation follows at the next tick and publishes the copy.
  fx.front->poll();
  fx.tickUntilIdle();
  EXPECT_EQ((*fx.state().overview)[2].state, CloudSlotState::equal);
  EXPECT_TRUE(hasLine(fx.said, "Saved to OneDrive.")) << ::testing::PrintToString(fx.said);
  EXPECT_FALSE(fx.front->hasUnsyncedSaves());
}

TEST(CloudCopyToOneDrive, EdgesBetweenTheQuestionAndTheWrite) {
  // Each row runs in its own fixture with local slot 0 as the source and cloud slot 1 as the
  // target.
  const struct {
    const char* label;
    bool occupied;
    // 0 nothing, 1 cancel, 2 back, 3 the target appears, 4 another account, 5 leave the menu while preparing,
    // 6 the target is in conflict
    int twist;
    // Null means that no question may appear at all, because the player has left or the slot is in
    // conflict.
    const char* title;
    // Null means that no error is expected, which covers the successful copy as well as the cases
    // the player ends.
    const char* failure;
  } cases[] = {
      {"replaced with a backup", true, 0, "OneDrive save slot 2: replace this save?", nullptr},
      {"cancel", true, 1, "OneDrive save slot 2: replace this save?", nullptr},
      {"back", false, 2, "OneDrive save slot 2: use this slot?", nullptr},
      {"target appeared", false, 3, "OneDrive save slot 2: use this slot?",
       "The save slot has changed. Load the newer save or select a save slot again."},
      {"account changed", true, 4, "OneDrive save slot 2: replace this save?", "The OneDrive account has changed."},
      {"left while preparing", true, 5, nullptr, nullptr},
      {"conflict", true, 6, nullptr,
       "There are different versions of this OneDrive save. Please resolve the conflict first."},
  };
  for (const auto& c : cases) {
    ManageFixture fx;
    const std::string source = gameSaveBytes(21);
    fx.putLocal(0, source);
    if (c.occupied) {
      fx.saveWorkingCopy(1, gameSaveBytes(22));
      fx.front->poll();
      fx.tickUntilIdle();
    }
    if (c.twist == 6) {
      // Another device's upload beside this device's own save leaves two versions of the slot. The
      // synchronisation is needed because the game learns of the conflict only through it.
      uploadFromOtherDevice(fx.graph, 1, gameSaveBytes(23));
      fx.sync();
    }
    const SaveFileVersion before = readSaveFileIfPresent(fx.workingCopy(1));
    const std::size_t backupsBefore = listBackups(fx.workingCopy(1)).size();
    fx.takeSaid();
    fx.openManagement();
    fx.choose("Copy local save to OneDrive");
    fx.front->select(0);
    // Choosing the target starts a check that finishes during the ticks. Closing the menu between
    // the two makes its result arrive too late, and it must not open a question any more.
    fx.front->select(1);
    if (c.twist == 5) fx.menuOpen = false;
    fx.tickUntilIdle();
    if (c.title == nullptr) {
      EXPECT_FALSE(fx.shownTitle.starts_with("OneDrive save slot 2:")) << c.label << ": no confirmation";
      if (c.failure != nullptr) {
        EXPECT_TRUE(hasLine(fx.said, c.failure)) << c.label << ::testing::PrintToString(fx.said);
      }
      EXPECT_EQ(readSaveFileIfPresent(fx.workingCopy(1)), before) << c.label;
      continue;
    }
    EXPECT_EQ(fx.shownTitle, c.title) << c.label;
    if (c.twist == 1 || c.twist == 2) {
      if (c.twist == 1) fx.front->select(0);
      if (c.twist == 2) fx.front->back();
      EXPECT_EQ(fx.shownTitle, "Choose destination for the copy") << c.label;
      EXPECT_EQ(fx.shownFocus, 1) << c.label << ": the chosen cloud slot keeps the focus";
      EXPECT_EQ(readSaveFileIfPresent(fx.workingCopy(1)), before) << c.label;
      continue;
    }
    // The question was asked for an empty slot, and now a save lies there. The confirmation has to
    // notice that the version it asked about is gone.
    if (c.twist == 3) installSaveBytes(fx.workingCopy(1), gameSaveBytes(24), test::savingDatabase(), before);
    if (c.twist == 4) fx.worker().useAppFolder("approot-of-another-account");
    const std::filesystem::path target = fx.workingCopy(1);
    // Read after the twist, so for the target that appeared the reference is save 24 and not the
    // empty slot from before the question.
    const SaveFileVersion atConfirmation = readSaveFileIfPresent(target);
    // wasShown() searches the whole history. Without clearing it, the management menu opened on
    // the way here would satisfy the check at the end.
    fx.titles.clear();
    fx.takeSaid();
    fx.front->select(1);
    fx.tickUntilIdle();
    if (c.failure != nullptr) {
      EXPECT_TRUE(hasLine(fx.said, c.failure)) << c.label << ::testing::PrintToString(fx.said);
      EXPECT_EQ(readSaveFileIfPresent(target), atConfirmation) << c.label << ": nothing is written";
      continue;
    }
    EXPECT_EQ(readSaveFileIfPresent(fx.workingCopy(1)).bytes, source) << c.label;
    EXPECT_EQ(listBackups(fx.workingCopy(1)).size(), backupsBefore + 1) << c.label << ": the old copy is kept";
    EXPECT_TRUE(fx.wasShown("Manage OneDrive")) << c.label;
  }
}

TEST(CloudCopyToLocal, AnEmptyCloudSlotHasNothingToCopy) {
  ManageFixture fx;
  fx.openManagement();
  fx.choose("Copy OneDrive save locally");
  EXPECT_EQ(fx.shownTitle, "Choose cloud save for local copy");
  ASSERT_EQ(fx.shownRows.size(), 5u);
  fx.front->select(3);
  fx.tickUntilIdle();
  // All five cloud slots are offered, empty ones too, so the emptiness is reported only after the
  // choice, and no list of destinations follows.
  EXPECT_TRUE(hasLine(fx.said, "This OneDrive save slot is empty.")) << ::testing::PrintToString(fx.said);
  EXPECT_NE(fx.shownTitle, "Choose a local destination for the copy");
}

TEST(CloudCopyToLocal, DestinationsAskAndKeepWhatTheyReplace) {
  const struct {
    const char* label;
    int local;
    // 0 copy, 1 cancel, 2 back, 3 the slot changes meanwhile, 4 not a file
    int twist;
    // The question after the row's caption. A slot without a save still gets the "replace" wording
    // if it has backups; null stands for a slot that is refused without a question.
    const char* phrase;
  } cases[] = {
      {"empty slot", 2, 0, "use this slot?"},
      {"occupied slot with a backup", 1, 0, "replace; keep previous save and backups?"},
      {"empty slot with backups", 3, 0, "replace; keep previous save and backups?"},
      {"cancel", 1, 1, "replace; keep previous save and backups?"},
      {"back", 2, 2, "use this slot?"},
      {"changed meanwhile", 1, 3, "replace; keep previous save and backups?"},
      {"folder instead of a file", 4, 4, nullptr},
  };
  for (const auto& c : cases) {
    ManageFixture fx;
    const std::string cloud = gameSaveBytes(31);
    fx.saveWorkingCopy(0, cloud);
    fx.front->poll();
    fx.tickUntilIdle();
    // Slot 1 holds a save over an older one (one backup); slot 3 only has backups.
    fx.putLocal(1, gameSaveBytes(32));
    fx.putLocal(1, gameSaveBytes(33));
    fx.putLocal(3, gameSaveBytes(34));
    fx.putLocal(3, gameSaveBytes(35));
    // Deleting the file leaves its backups. Save 34 became a backup when 35 replaced it, so the
    // slot is empty but has one backup.
    std::filesystem::remove(fx.localSlot(3));
    // A folder in place of the save file makes the check of this slot fail while the other slots
    // stay usable.
    std::filesystem::create_directories(fx.localSlot(4));
    // Slot 4 is a folder, so neither its version nor its backups are read. The values used in its
    // place do not matter, because that case ends before they are compared.
    const SaveFileVersion before = readSaveFileIfPresent(fx.localSlot(c.local == 4 ? 0 : c.local));
    const std::size_t backups = c.local == 4 ? 0 : listBackups(fx.localSlot(c.local)).size();
    fx.openManagement();
    fx.choose("Copy OneDrive save locally");
    fx.front->select(0);
    fx.tickUntilIdle();
    ASSERT_EQ(fx.shownTitle, "Choose a local destination for the copy") << c.label;
    ASSERT_EQ(fx.shownRows.size(), 5u) << c.label;
    // Has to be taken before the selection, which replaces the rows with those of the question.
    // The title of the question repeats this caption.
    const std::string caption = fx.shownRows[static_cast<std::size_t>(c.local)];
    fx.takeSaid();
    fx.front->select(c.local);
    if (c.phrase == nullptr) {
      EXPECT_EQ(fx.takeSaid(), std::vector<std::string>{"This local destination cannot be checked right now. Other "
                                                        "slots remain available."})
          << c.label;
      EXPECT_EQ(fx.shownTitle, "Choose a local destination for the copy") << c.label;
      continue;
    }
    EXPECT_EQ(fx.shownTitle, caption + ": " + c.phrase) << c.label;
    EXPECT_EQ(fx.shownRows, (std::vector<std::string>{"Cancel", "Save copy locally"})) << c.label;
    if (c.twist == 1 || c.twist == 2) {
      if (c.twist == 1) fx.front->select(0);
      if (c.twist == 2) fx.front->back();
      EXPECT_EQ(fx.shownTitle, "Choose a local destination for the copy") << c.label;
      EXPECT_EQ(fx.shownFocus, c.local) << c.label;
      continue;
    }
    if (c.twist == 3) fx.putLocal(c.local, gameSaveBytes(36));
    const SaveFileVersion atConfirmation = readSaveFileIfPresent(fx.localSlot(c.local));
    fx.front->select(1);
    // Already true before the first tick: the mark is set by the confirmation itself, leaving no
    // gap in which the game could save or load during the copy.
    EXPECT_TRUE(fx.front->isInstalling()) << c.label << ": saving and loading wait for the copy";
    fx.tickUntilIdle();
    EXPECT_FALSE(fx.front->isInstalling()) << c.label;
    if (c.twist == 3) {
      EXPECT_TRUE(hasLine(fx.said, "The save slot has changed. Load the newer save or select a save slot again."))
          << c.label << ::testing::PrintToString(fx.said);
      EXPECT_EQ(readSaveFileIfPresent(fx.localSlot(c.local)), atConfirmation) << c.label;
      EXPECT_TRUE(fx.replacedSlots.empty()) << c.label;
      continue;
    }
    EXPECT_TRUE(hasLine(fx.said, "Local copy saved. The running game's save destination is unchanged."))
        << c.label << ::testing::PrintToString(fx.said);
    // The game is told exactly once which slot was replaced, and not at all when the copy was
    // refused.
    EXPECT_EQ(fx.replacedSlots, std::vector<int>{c.local}) << c.label;
    EXPECT_EQ(readSaveFileIfPresent(fx.localSlot(c.local)).bytes, cloud) << c.label;
    // Slot 1 starts with one backup and a save, so it ends with 1 + 1 = 2. Slot 3 has one backup
    // but no save, so it stays at 1 + 0 = 1.
    EXPECT_EQ(listBackups(fx.localSlot(c.local)).size(), backups + (before.present ? 1 : 0))
        << c.label << ": the previous save becomes a backup beside the older ones";
    EXPECT_EQ(fx.shownTitle, "Manage OneDrive") << c.label;
  }
}

// A slot in conflict: this device's working copy against another device's upload.
struct ConflictFixture : ManageFixture {
  explicit ConflictFixture(const char* language = "en") : ManageFixture(language) {
    ours = gameSaveBytes(41);
    file = saveWorkingCopy(2, ours);
    // Uploads this device's save first, so that it is already a version in the cloud when the
    // other one appears.
    front->poll();
    tickUntilIdle();
    ourHead = (*state().overview)[2].heads.at(0).id;
    theirs = gameSaveBytes(42);
    // A fixed id, because the menu shows its first eight characters and the tests look for
    // "Version 0123abcd".
    theirId = "0123abcd-0000-4000-8000-" + std::string("000000000042");
    const CloudRevision revision{theirId, 2, {}, onedrive::sha256(theirs), theirs.size()};
    // The save and its manifest are stored under names made from the same id, and the manifest's
    // hash and size come from the very bytes that were put there.
    graph.putFile(cloudSaveFileName(revision.id), theirs);
    graph.putFile(cloudManifestFileName(revision.id), writeCloudManifest(revision));
    sync();
    takeSaid();
  }
  std::string ours;
  std::string theirs;
  std::string ourHead;
  std::string theirId;
  std::filesystem::path file;
};

TEST(CloudVersions, WorkingCopyRowsFirstThenEveryHead) {
  ConflictFixture fx;
  ASSERT_EQ((*fx.state().overview)[2].state, CloudSlotState::conflict);
  fx.openManagement();
  fx.choose("Version conflict in save slot 3");
  fx.tickUntilIdle();
  EXPECT_EQ(fx.shownTitle, "OneDrive save slot 3: choose a version");
  // Two rows for the working copy and two for each of the two versions in the cloud: 2 + 2 * 2 =
  // 6.
  ASSERT_EQ(fx.shownRows.size(), 6u) << ::testing::PrintToString(fx.shownRows);
  EXPECT_EQ(fx.shownRows[0], "Use working copy");
  EXPECT_EQ(fx.shownRows[1], "Copy working copy to another cloud slot");
  const std::string summary = saveProgressSummary(test::savingDatabase(), fx.localization,
                                                  saveProgressPreview(test::savingDatabase(), fx.theirs));
  const std::string theirCaption = "Version 0123abcd: Trip 42, " + summary;
  // Searched by text because the position depends on the order of the heads. Head 0 starts at row
  // 2 and head 1 at row 4, which the check on the order below uses.
  const auto found = std::find(fx.shownRows.begin(), fx.shownRows.end(), "Use " + theirCaption);
  ASSERT_NE(found, fx.shownRows.end()) << ::testing::PrintToString(fx.shownRows);
  const int theirs = static_cast<int>(found - fx.shownRows.begin());
  EXPECT_EQ(fx.shownRows[static_cast<std::size_t>(theirs) + 1], "Copy " + theirCaption + " to another cloud slot");
  const std::vector<CloudRevision>& heads = (*fx.state().overview)[2].heads;
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(theirs, heads[0].id == fx.theirId ? 2 : 4) << "heads keep the order of the slot's status";

  // Cancel and back return to the versions menu without a new download.
  const std::size_t requests = fx.graph.requests().size();
  // Row 0 is the working copy. In the question that follows, row 0 cancels and row 1 confirms, and
  // its wording depends on which version was chosen.
  fx.front->select(0);
  EXPECT_EQ(fx.shownTitle, "Resolve different versions");
  EXPECT_EQ(fx.shownRows[1], "Confirm this working copy as the shared version");
  fx.front->select(0);
  EXPECT_EQ(fx.shownTitle, "OneDrive save slot 3: choose a version");
  fx.front->select(theirs);
  EXPECT_EQ(fx.shownRows[1], "Confirm this cloud save as the shared version");
  fx.front->back();
  EXPECT_EQ(fx.shownTitle, "OneDrive save slot 3: choose a version");
  EXPECT_EQ(fx.graph.requests().size(), requests);
  fx.front->back();
  EXPECT_EQ(fx.shownTitle, "Manage OneDrive");
}

TEST(CloudVersions, ResolvingPlaysTheChosenSaveUnlessTheSituationMoved) {
  const struct {
    const char* label;
    bool working;
    // 0 none, 1 another device uploads before the confirmation, 2 the player leaves before the result
    int twist;
  } cases[] = {{"working copy", true, 0},
               {"their save", false, 0},
               {"new upload meanwhile", true, 1},
               {"left before the result", true, 2}};
  for (const auto& c : cases) {
    ConflictFixture fx;
    fx.openManagement();
    fx.choose("Version conflict in save slot 3");
    fx.tickUntilIdle();
    if (c.working) {
      fx.choose("Use working copy");
    } else {
      fx.chooseStartingWith("Use Version 0123abcd");
    }
    // The upload comes after the versions were listed, so the player's choice was made without
    // knowing of it. Resolving must then fail, leave the conflict in place and start no game.
    if (c.twist == 1) uploadFromOtherDevice(fx.graph, 2, gameSaveBytes(43));
    fx.front->select(1);
    // The resolution itself still goes through and the conflict ends; only starting the chosen
    // save is left out, since the player has moved on.
    if (c.twist == 2) fx.menuOpen = false;
    fx.tickUntilIdle();
    if (c.twist == 1) {
      EXPECT_TRUE(hasLine(fx.said, "The conflicting cloud saves have changed.")) << ::testing::PrintToString(fx.said);
      EXPECT_TRUE(fx.played.empty()) << c.label;
      EXPECT_EQ((*fx.state().overview)[2].state, CloudSlotState::conflict) << c.label;
      continue;
    }
    EXPECT_NE((*fx.state().overview)[2].state, CloudSlotState::conflict) << c.label;
    if (c.twist == 2) {
      EXPECT_TRUE(fx.played.empty()) << c.label;
      fx.front->manage();
      EXPECT_EQ(fx.shownRows, kManagementRows) << c.label << ": the conflict row is gone";
      continue;
    }
    ASSERT_EQ(fx.played.size(), 1u) << c.label << ::testing::PrintToString(fx.said);
    // The game is started from the working copy in both cases. If the other device's save was
    // chosen, it has been installed there first, as the comparison with the file shows.
    EXPECT_EQ(fx.played[0].file, fx.file) << c.label;
    EXPECT_FALSE(fx.played[0].newGame) << c.label;
    EXPECT_EQ(fx.played[0].version.bytes, c.working ? fx.ours : fx.theirs) << c.label;
    EXPECT_EQ(readSaveFileIfPresent(fx.file).bytes, fx.played[0].version.bytes) << c.label;
  }
}

TEST(CloudVersions, AnEmptySlotHasNoVersionsAndNoOverviewMeansTheTopMenu) {
  ManageFixture fx;
  fx.front->showVersions(4);
  fx.tickUntilIdle();
  EXPECT_EQ(fx.shownTitle, "Manage OneDrive");
  // Only the last line is compared, since starting the operation may have spoken others before it.
  EXPECT_EQ(fx.takeSaid().back(), "No versions remain for this slot.");

  // Without an overview there are no versions to look up. The call returns at once: nothing is
  // running, no request goes out and the top menu is on screen.
  fx.state().overview.reset();
  fx.front->back();
  const std::size_t requests = fx.graph.requests().size();
  fx.front->showVersions(4);
  EXPECT_FALSE(fx.front->isBusy());
  EXPECT_EQ(fx.shownTitle, "OneDrive saves");
  EXPECT_EQ(fx.graph.requests().size(), requests);
}

TEST(CloudVersions, AVersionCopiedIntoAnotherCloudSlot) {
  ConflictFixture fx;
  fx.openManagement();
  fx.choose("Version conflict in save slot 3");
  fx.tickUntilIdle();
  // The source here is a version from the cloud and not a local save. A conflict in slot 3 blocks
  // that slot as a target but not the copying of its versions elsewhere.
  fx.chooseStartingWith("Copy Version 0123abcd");
  EXPECT_EQ(fx.shownTitle, "Choose destination for the copy");
  fx.front->select(4);
  fx.tickUntilIdle();
  EXPECT_EQ(fx.shownTitle, "OneDrive save slot 5: use this slot?");
  fx.front->select(1);
  fx.tickUntilIdle();
  // Slot 5 receives the other device's save, not this device's working copy of slot 3.
  EXPECT_EQ(readSaveFileIfPresent(fx.workingCopy(4)).bytes, fx.theirs);
}

}  // namespace
}  // namespace yorl
