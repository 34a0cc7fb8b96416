// Renaming cloud saves with F2 and F3 against the loopback stand-ins, the working copies kept on this device
// (listed from a temporary folder, played without any network), and the whole road of a save through OneDrive.
#include <gtest/gtest.h>

#include "cloud/cloud_account_support.h"
#include "cloud/cloud_metadata.h"
#include "saves/backup_files.h"
#include "saves/save_names.h"

namespace yorl {
namespace {

using cloud_testing::AccountFixture;
using cloud_testing::gameSaveBytes;
using cloud_testing::hasLine;
using cloud_testing::kAccountClientId;
using cloud_testing::uploadFromOtherDevice;

// Compared as a whole line, because the tests count how often it is spoken: each background step
// of a rename announces itself with it.
constexpr const char* kStarted = "OneDrive operation started. You can cancel it in the OneDrive menu.";

// Signed in, with slot 1 holding a synchronised save named "Trip 5".
struct NameFixture : AccountFixture {
  // The order matters: the account has to be signed in and idle before the copy is saved, and the
  // copy has to be uploaded before the menu opens, or the slot would not start out synchronised.
  // The tests below rely on that state and on an empty list of spoken lines.
  NameFixture() {
    open();
    signIn();
    tickUntilIdle();
    // Slots are counted from 0 in the code and from 1 in the menu, so slot 1 here is read out as
    // "OneDrive save slot 2".
    file = saveWorkingCopy(1, gameSaveBytes(5));
    // The poll notices the waiting copy, and the ticks after it let the upload finish.
    front->poll();
    tickUntilIdle();
    front->show(1);
    // Discards what signing in and uploading said, so that a test sees just the lines of its own
    // actions.
    takeSaid();
  }
  std::filesystem::path file;
};

// A rename runs in two steps with the prompt between them. The first tickUntilIdle carries the
// preparation up to the prompt, the second lets the new name be written and uploaded.
TEST(CloudNames, F2AsksWithTheCurrentNameAndRenamesTheSlot) {
  NameFixture fx;
  // Read before the rename starts, since the report to the running game must carry both the
  // replaced and the new version.
  const SaveFileVersion before = readSaveFileIfPresent(fx.file);
  fx.answers = {std::string("Road trip")};
  // False asks for the name of the save, true for the name of the player.
  fx.front->rename(false);
  // Taking the lines also empties the list. The count of 1 further down therefore belongs to the
  // second step alone; without this call it would be 2.
  EXPECT_EQ(fx.takeSaid(), std::vector<std::string>{kStarted});
  fx.tickUntilIdle();
  ASSERT_EQ(fx.asked.size(), 1u);
  EXPECT_EQ(fx.asked[0].field, SaveNameField::saveName);
  EXPECT_EQ(fx.asked[0].current, "Trip 5");
  EXPECT_TRUE(fx.asked[0].caption.starts_with("OneDrive save slot 2: Trip 5")) << fx.asked[0].caption;
  fx.tickUntilIdle();
  EXPECT_EQ(std::count(fx.said.begin(), fx.said.end(), kStarted), 1) << "the renaming step starts again";
  const SaveFileVersion after = readSaveFileIfPresent(fx.file);
  EXPECT_EQ(readSaveName(after.bytes), std::optional<std::string>("Road trip"));
  ASSERT_EQ(fx.renamed.size(), 1u);
  EXPECT_EQ(fx.renamed[0].file, fx.file);
  EXPECT_EQ(fx.renamed[0].before, before);
  EXPECT_EQ(fx.renamed[0].after, after);
  EXPECT_EQ(fx.renamed[0].name, "Road trip");
  EXPECT_EQ(fx.shownTitle, "OneDrive saves");
  EXPECT_EQ(fx.shownFocus, 1) << "the menu reopens on the renamed slot";
  EXPECT_TRUE(fx.shownRows[1].starts_with("OneDrive save slot 2: Road trip")) << fx.shownRows[1];
  // The overview is an optional with one entry for each slot, hence the dereference before the
  // index.
  EXPECT_EQ((*fx.state().overview)[1].state, CloudSlotState::equal);
  EXPECT_FALSE(fx.front->hasUnsyncedSaves());
  bool uploaded = false;
  // The earlier upload of "Trip 5" cannot match here, because its bytes hold another name. A match
  // means that the complete renamed file was sent as one request body.
  for (const auto& request : fx.graph.requests()) uploaded = uploaded || request.body == after.bytes;
  EXPECT_TRUE(uploaded) << "the renamed save is a revision in OneDrive";
}

// Both ways out of the prompt must leave the file untouched and lead back to the row the player
// came from. An empty optional stands for a cancelled prompt, and 25 characters is one more than
// the 24 allowed.
TEST(CloudNames, CancelAndRefusedNamesReopenTheSameRow) {
  const struct {
    const char* label;
    bool playerName;
    std::optional<std::string> answer;
    const char* said;
  } cases[] = {
      {"cancelled", false, std::nullopt, nullptr},
      {"25 visible characters", true, std::string(25, 'x'), "Please enter a name with 1 to 24 visible characters."},
  };
  for (const auto& c : cases) {
    // A new fixture for each case, so that the prompts, spoken lines and files of one case cannot
    // satisfy the checks of the next.
    NameFixture fx;
    const SaveFileVersion before = readSaveFileIfPresent(fx.file);
    fx.answers = {c.answer};
    fx.front->rename(c.playerName);
    fx.tickUntilIdle();
    fx.tickUntilIdle();
    ASSERT_EQ(fx.asked.size(), 1u) << c.label;
    EXPECT_EQ(fx.asked[0].field, c.playerName ? SaveNameField::playerName : SaveNameField::saveName) << c.label;
    EXPECT_EQ(fx.shownTitle, "OneDrive saves") << c.label;
    EXPECT_EQ(fx.shownFocus, 1) << c.label;
    // Compares the complete version, so a rewrite with other bytes would fail too, even if the
    // name stayed the same.
    EXPECT_EQ(readSaveFileIfPresent(fx.file), before) << c.label;
    EXPECT_TRUE(fx.renamed.empty()) << c.label;
    if (c.said != nullptr) {
      // The starting line comes before the refusal, so just the last line is compared.
      EXPECT_EQ(fx.said.back(), c.said) << c.label;
    } else {
      // Exactly one starting line: after a cancelled prompt the second step, which would write and
      // upload, must not begin.
      EXPECT_EQ(fx.takeSaid(), std::vector<std::string>{kStarted}) << c.label;
    }
  }
}

// In all three situations the key has to be ignored silently: no prompt, no spoken line and no
// newly opened menu.
TEST(CloudNames, F2OutsideASlotRowDoesNothing) {
  const struct {
    const char* label;
    int situation;  // 0 the management row, 1 a list of kind 0, 2 busy
  } cases[] = {{"management row", 0}, {"management menu", 1}, {"busy", 2}};
  for (const auto& c : cases) {
    NameFixture fx;
    std::atomic<bool> release{false};
    // Rows 0 to 4 are the five save slots, so row 5 is the management row below them.
    if (c.situation == 0) fx.front->show(5);
    if (c.situation == 1) fx.front->manage();
    if (c.situation == 2) {
      // Keeps the front busy for as long as the test needs, since the work loops until the flag is
      // set.
      fx.front->start(
          [&] {
            while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          },
          false);
      // Gives the menu the kind that a slot list has, so that being busy is the remaining reason
      // to ignore the key.
      fx.state().menuKind = 1;
    }
    // Read after the situation has been arranged, so that menus opened by the arrangement do not
    // count. An unchanged number at the end shows that the rename opened none.
    const std::uint64_t generation = fx.state().menuGeneration.load();
    fx.answers = {std::string("Nope")};
    fx.front->rename(false);
    // Ignoring the key must not start any work. For situations 0 and 1 this demands an idle front;
    // for situation 2 the right side is false, so the work that is meant to be running does not
    // fail the check.
    EXPECT_FALSE(fx.front->isBusy() && c.situation != 2) << c.label;
    // Has to come before the ticks, because the blocked work ends only once the flag is set and
    // tickUntilIdle would otherwise wait for it.
    release = true;
    fx.tickUntilIdle();
    EXPECT_TRUE(fx.asked.empty()) << c.label;
    EXPECT_TRUE(fx.said.empty()) << c.label << ::testing::PrintToString(fx.said);
    EXPECT_EQ(fx.state().menuGeneration.load(), generation) << c.label;
  }
}

TEST(CloudNames, LeavingTheMenuWhileTheEditIsPreparedShowsNoPrompt) {
  NameFixture fx;
  // A valid answer lies ready, so a prompt that did appear would change the name and the last
  // check would notice it.
  fx.answers = {std::string("Never asked")};
  fx.front->rename(false);
  // Closed after the preparation has started but before its result is handled by the ticks, which
  // is the moment this test is about.
  fx.menuOpen = false;
  fx.tickUntilIdle();
  fx.tickUntilIdle();
  EXPECT_TRUE(fx.asked.empty());
  EXPECT_EQ(readSaveName(readSaveFileIfPresent(fx.file).bytes), std::optional<std::string>("Trip 5"));
}

// The new name is kept locally when the upload fails, counts as not synchronised, blocks a further
// rename and goes up later by itself.
TEST(CloudNames, AnOutageDuringTheRenameKeepsTheNewNameWaitingForItsUpload) {
  NameFixture fx;
  fx.answers = {std::string("Stormy")};
  // OneDrive stops taking uploads while the player types: the renamed copy is written, its upload fails.
  fx.onAsk = [&fx] {
    fx.graph.setOverride([](const test::RecordedRequest& request) -> std::optional<std::string> {
      if (request.target.ends_with(":/createUploadSession")) return test::httpAnswer(500, "{}");
      return std::nullopt;
    });
  };
  fx.front->rename(false);
  fx.tickUntilIdle();
  fx.tickUntilIdle();
  ASSERT_EQ(fx.asked.size(), 1u);
  EXPECT_EQ(readSaveName(readSaveFileIfPresent(fx.file).bytes), std::optional<std::string>("Stormy"));
  ASSERT_EQ(fx.renamed.size(), 1u) << "the running game takes the new name";
  EXPECT_TRUE(fx.front->hasUnsyncedSaves());
  EXPECT_FALSE(fx.state().overview) << "no overview until the next synchronisation";
  // The false in the pair reports this file as not synchronised.
  EXPECT_TRUE(std::find(fx.syncStates.begin(), fx.syncStates.end(), std::make_pair(fx.file, false)) !=
              fx.syncStates.end());

  // A second rename while the revision still waits is refused before anyone is asked.
  fx.graph.setOverride({});
  // Lifts the waiting time left by the failed upload, so that it cannot be what stops the second
  // rename.
  fx.state().retryNotBefore = std::chrono::milliseconds(0);
  // Slots known for the moment keep the menu from starting a synchronisation; then nothing is known again.
  fx.state().overview.emplace();
  fx.front->show(1);
  fx.state().overview.reset();
  fx.takeSaid();
  fx.answers = {std::string("Second")};
  fx.front->rename(false);
  fx.tickUntilIdle();
  // Still the one prompt of the first rename; the second ended before its prompt.
  EXPECT_EQ(fx.asked.size(), 1u);
  EXPECT_TRUE(hasLine(fx.said, "A OneDrive sync is already running.")) << ::testing::PrintToString(fx.said);

  // The queued revision goes up with the automatic synchronisation once its minute has passed.
  fx.takeSaid();
  // Moves the test clock forward by 60000 ms, the minute the queued revision has to wait, without
  // any real waiting.
  fx.clockMs += 60000;
  fx.state().retryNotBefore = std::chrono::milliseconds(0);
  fx.front->poll();
  fx.tickUntilIdle();
  EXPECT_EQ((*fx.state().overview)[1].state, CloudSlotState::equal);
  EXPECT_FALSE(fx.front->hasUnsyncedSaves());
}

// The slot menu opened for a save remembers the version it was given. After a rename from within
// that menu it has to hand on the new version, or the later choice would work with bytes that are
// no longer on disk.
TEST(CloudNames, TheSlotMenuOfASaveCarriesTheRenamedVersion) {
  NameFixture fx;
  const SaveFileVersion before = readSaveFileIfPresent(fx.file);
  std::vector<SaveFileVersion> targets;
  // The callback receives the chosen target together with the version the menu expects there; the
  // test collects just the versions.
  fx.front->chooseSave(fx.file, 1, before,
                       [&](std::filesystem::path, int, SaveFileVersion version) { targets.push_back(version); });
  EXPECT_EQ(fx.shownTitle, "OneDrive: choose a save slot");
  EXPECT_EQ(fx.state().menuKind, 1);
  fx.answers = {std::string("Renamed here")};
  fx.front->rename(false);
  fx.tickUntilIdle();
  fx.tickUntilIdle();
  const SaveFileVersion after = readSaveFileIfPresent(fx.file);
  ASSERT_EQ(fx.renamed.size(), 1u);
  EXPECT_EQ(fx.shownTitle, "OneDrive: choose a save slot");
  EXPECT_EQ(fx.shownFocus, 1);
  EXPECT_TRUE(fx.shownRows[1].ends_with(", current")) << fx.shownRows[1];
  // Its own slot now compares with the renamed save, not with the one it was opened with.
  fx.takeSaid();
  // Choosing the slot opens the question whether to overwrite it, and the second select confirms.
  // Only then is the callback run.
  fx.front->select(1);
  EXPECT_TRUE(fx.shownTitle.starts_with("Overwrite OneDrive save slot 2")) << fx.shownTitle;
  fx.front->select(1);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], after);
}

// The OneDrive data folder of a device with working copies of several accounts, without any sign-in.
struct DeviceFixture : AccountFixture {
  DeviceFixture() { open(); }
  // Repeats one hexadecimal digit 64 times, which has the form of a real account folder name and
  // lets the tests recognise an account by a single character.
  std::filesystem::path account(char digit) { return cloudFolder() / "working-copies" / std::string(64, digit); }
  // Installs a save over whatever the slot holds. The version expected there is read just before,
  // so the same call serves for a first copy and for replacing one, as the test of the changed
  // file does.
  std::filesystem::path put(const std::filesystem::path& folder, int slot, const std::string& bytes) {
    const std::filesystem::path file = saveSlotPath(SaveSlots{folder}, slot);
    installSaveBytes(file, bytes, test::savingDatabase(), readSaveFileIfPresent(file));
    return file;
  }
};

// Each case arranges one folder layout and names the copies that must be found as account digit
// and slot number. The wrong names differ from a valid one in a single respect: one digit too few,
// one too many, or one capital letter.
TEST(CloudDeviceCopies, OnlyAccountFoldersOfSixtyFourLowerCaseDigitsAreListed) {
  const struct {
    const char* label;
    std::function<void(DeviceFixture&)> arrange;
    std::vector<std::string> rows;
  } cases[] = {
      {"no folder", [](DeviceFixture&) {}, {}},
      {"a plain file",
       [](DeviceFixture& fx) { fx.temp.write("user/onedrive/working-copies/" + std::string(64, 'a'), "x"); },
       {}},
      {"63 digits",
       [](DeviceFixture& fx) {
         fx.put(fx.cloudFolder() / "working-copies" / std::string(63, 'a'), 0, gameSaveBytes(1));
       },
       {}},
      {"65 digits",
       [](DeviceFixture& fx) {
         fx.put(fx.cloudFolder() / "working-copies" / std::string(65, 'a'), 0, gameSaveBytes(1));
       },
       {}},
      {"an upper-case digit",
       [](DeviceFixture& fx) {
         // "A" and 63 further digits make 64 again, so the capital letter is the one thing that
         // rules this folder out.
         fx.put(fx.cloudFolder() / "working-copies" / ("A" + std::string(63, 'a')), 0, gameSaveBytes(1));
       },
       {}},
      {"two accounts with two copies each",
       [](DeviceFixture& fx) {
         // Put in as slot 3 before slot 0, so that slot order in the menu cannot come from the
         // order of writing.
         fx.put(fx.account('b'), 3, gameSaveBytes(2));
         fx.put(fx.account('b'), 0, gameSaveBytes(3));
         fx.put(fx.account('c'), 1, gameSaveBytes(4));
         fx.put(fx.account('c'), 4, gameSaveBytes(5));
       },
       {"b:1", "b:4", "c:2", "c:5"}},
  };
  for (const auto& c : cases) {
    DeviceFixture fx;
    c.arrange(fx);
    std::vector<std::string> found;
    for (const DeviceCopy& copy : listDeviceCopies(fx.cloudFolder())) {
      // Slot 3 of the folder of 'b' becomes "b:4", the number a player sees.
      found.push_back(copy.account.filename().string().substr(0, 1) + ":" + std::to_string(copy.slot + 1));
      EXPECT_TRUE(copy.version) << c.label;
    }
    // Sorted before comparing, because the order of the account folders is left open; the checks
    // of the rows below allow for either account coming first.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.rows) << c.label;
    fx.front->showDeviceCopies();
    if (c.rows.empty()) {
      EXPECT_EQ(fx.shownTitle, "OneDrive saves") << c.label;
      EXPECT_EQ(fx.takeSaid(), std::vector<std::string>{"No cloud saves on this device yet."}) << c.label;
      continue;
    }
    EXPECT_EQ(fx.shownTitle, "Cloud saves on this device") << c.label;
    ASSERT_EQ(fx.shownRows.size(), 4u) << c.label;
    // Grouped by account folder, slot order within one.
    for (std::size_t row = 0; row < 4; ++row) {
      // A row ends with the first eight digits of its account, which are all alike here, so its
      // last character identifies the account. Rows 0 and 1 are held against row 0, rows 2 and 3
      // against row 2.
      const char account = row < 2 ? fx.shownRows[0].back() : fx.shownRows[2].back();
      EXPECT_TRUE(fx.shownRows[row].ends_with(", account " + std::string(8, account))) << fx.shownRows[row];
    }
    // Without this check, four rows of one account would pass the loop above.
    EXPECT_NE(fx.shownRows[0].back(), fx.shownRows[2].back());
    EXPECT_TRUE(fx.shownRows[0] < fx.shownRows[1] || fx.shownRows[0].starts_with("Save slot 1")) << c.label;
  }
}

// A damaged copy must neither vanish from the list nor hide the readable one beside it. Choosing
// it explains the problem and leaves the list open.
TEST(CloudDeviceCopies, AnUnreadableCopyKeepsItsRowAndSaysSo) {
  const struct {
    const char* label;
    bool folder;
  } cases[] = {{"a folder instead of the file", true}, {"16 MiB and one byte", false}};
  for (const auto& c : cases) {
    DeviceFixture fx;
    fx.put(fx.account('d'), 0, gameSaveBytes(6));
    // Slot 2 is the second copy of this account after slot 0, so it appears as row 1.
    const std::filesystem::path broken = saveSlotPath(SaveSlots{fx.account('d')}, 2);
    if (c.folder) {
      std::filesystem::create_directories(broken);
    } else {
      // 16 * 1024 * 1024 + 1 is 16777217 bytes, one above the size limit. The path is made
      // relative because the helper writes below the temporary folder.
      fx.temp.write(std::filesystem::relative(broken, fx.temp.path()), std::string(16 * 1024 * 1024 + 1, ' '));
    }
    fx.front->showDeviceCopies();
    ASSERT_EQ(fx.shownRows.size(), 2u) << c.label;
    fx.front->select(1);
    EXPECT_EQ(fx.takeSaid(), std::vector<std::string>{"This working copy cannot be read right now. Other slots "
                                                      "remain available."})
        << c.label;
    EXPECT_EQ(fx.shownTitle, "Cloud saves on this device") << c.label;
  }
}

// The version seen when the list was opened is checked against the file again at the moment of
// continuing. A file changed in between is refused, and a newly opened list then plays it.
TEST(CloudDeviceCopies, ContinueChecksTheFileAgainAndCountsAsNotSynchronised) {
  DeviceFixture fx;
  const std::filesystem::path file = fx.put(fx.account('e'), 1, gameSaveBytes(7));
  fx.front->showDeviceCopies();
  fx.front->select(0);
  EXPECT_EQ(fx.shownTitle,
            "Working copy on this device. A newer OneDrive save has not been checked. Later "
            "differences will be treated as a conflict.");
  EXPECT_EQ(fx.shownRows, (std::vector<std::string>{"Cancel", "Continue with this working copy"}));
  // Row 0 is "Cancel" and returns to the list, from which the next select opens the same question
  // again.
  fx.front->select(0);
  EXPECT_EQ(fx.shownTitle, "Cloud saves on this device");
  fx.front->select(0);

  const SaveFileVersion listed = readSaveFileIfPresent(file);
  // Replaces the file while the question is open, so the version behind the menu is now out of
  // date.
  fx.put(fx.account('e'), 1, gameSaveBytes(8));
  // The refusal arrives as an exception, whose text failureOf returns.
  EXPECT_EQ(onedrive::testing::failureOf([&] { fx.front->select(1); }), "The cloud working copy has changed.");
  EXPECT_TRUE(fx.played.empty());

  // Opening the list anew reads the current version, which the following Continue can then
  // confirm.
  fx.front->showDeviceCopies();
  fx.front->select(0);
  fx.front->select(1);
  ASSERT_EQ(fx.played.size(), 1u);
  EXPECT_EQ(fx.played[0].file, file);
  EXPECT_EQ(fx.played[0].slot, 1);
  EXPECT_FALSE(fx.played[0].newGame);
  EXPECT_EQ(fx.played[0].version, readSaveFileIfPresent(file));
  EXPECT_NE(fx.played[0].version, listed);
  EXPECT_TRUE(fx.front->hasUnsyncedSaves());
  EXPECT_EQ(fx.syncStates, (std::vector<std::pair<std::filesystem::path, bool>>{{file, false}}));
  EXPECT_EQ(fx.graph.requests().size() + fx.identity.requests().size(), 0u) << "no network at all";
}

TEST(CloudDeviceCopies, AnUnfinishedInstallIsCompletedBeforePlaying) {
  DeviceFixture fx;
  const std::string account = cloudAccountNamespace(kAccountClientId, "drive-9", "folder-9");
  // The folder is named by the SHA-256 of the account's namespace. The pending install is stored
  // under the same namespace, which is how folder and metadata find each other.
  const std::filesystem::path folder = fx.cloudFolder() / "working-copies" / onedrive::sha256(account);
  const std::string old = gameSaveBytes(9);
  const std::string installed = gameSaveBytes(10);
  const std::filesystem::path file = fx.put(folder, 3, old);
  FileCloudMetadataStore metadata(fx.cloudFolder() / "metadata");
  CloudMetadataRow row;
  // Describes an install that was recorded but not carried out: the file still has the expected
  // old digest, while the intent holds the new bytes and their digest.
  CloudInstallIntent intent;
  intent.slot = 3;
  intent.expectedExists = true;
  intent.expectedDigest = onedrive::sha256(old);
  intent.bytes = installed;
  intent.digest = onedrive::sha256(installed);
  intent.baseline = onedrive::sha256(installed);
  row.installs.push_back(intent);
  metadata.update(account, 0, row);

  fx.front->showDeviceCopies();
  ASSERT_EQ(fx.shownRows.size(), 1u);
  fx.front->select(0);
  // Continuing finishes the recorded install first, so the game receives the new bytes and not the
  // old ones still on disk when the list was opened.
  fx.front->select(1);
  ASSERT_EQ(fx.played.size(), 1u) << ::testing::PrintToString(fx.said);
  EXPECT_EQ(fx.played[0].version.bytes, installed);
  EXPECT_EQ(readSaveFileIfPresent(file).bytes, installed);
  // The finished intent has to be gone, or it would be found pending again the next time.
  EXPECT_TRUE(metadata.load(account).installs.empty());
}

// Local slot 1 to cloud slot 3, synchronised; a second device changes it; the conflict is resolved with this
// device's copy, which then goes into local slot 4 over an older save; the account is disconnected and the copy
// is played from this device without any network.
void runManagingScenario(const char* language, const std::vector<std::string>& expected) {
  AccountFixture fx(language);
  WindowsCloudUi& front = fx.open();
  fx.signIn();
  fx.tickUntilIdle();
  const SaveSlots local{fx.temp.path("user")};
  const std::string first = gameSaveBytes(51);
  // The empty version states that no file is expected in the slot yet.
  installSaveBytes(saveSlotPath(local, 0), first, test::savingDatabase(), SaveFileVersion{});
  installSaveBytes(saveSlotPath(local, 3), gameSaveBytes(52), test::savingDatabase(), SaveFileVersion{});
  fx.takeSaid();
  std::vector<std::string> heard;
  // Collects just the lines named in the expected list, in the order spoken and with repetitions.
  // Other messages, such as the starting line, are dropped, so the final comparison checks both
  // order and number of the important ones.
  auto keep = [&] {
    for (std::string& line : fx.takeSaid()) {
      if (std::find(expected.begin(), expected.end(), line) != expected.end()) heard.push_back(std::move(line));
    }
  };

  front.show();
  // The rows from here on are the management row, copying to OneDrive, local slot 1 and cloud slot
  // 3; the select after the ticks confirms the copy.
  front.select(5);
  front.select(0);
  front.select(0);
  front.select(2);
  fx.tickUntilIdle();
  front.select(1);
  fx.tickUntilIdle();
  keep();
  // The confirmed copy is so far only stored on this device. This poll starts its upload.
  front.poll();
  fx.tickUntilIdle();
  keep();
  ASSERT_EQ((*fx.state().overview)[2].state, CloudSlotState::equal) << ::testing::PrintToString(heard);

  uploadFromOtherDevice(fx.graph, 2, gameSaveBytes(53));
  // Marks a synchronisation as due, so the next poll notices the other device's save without the
  // clock being moved.
  fx.state().syncDue = true;
  front.poll();
  fx.tickUntilIdle();
  keep();
  ASSERT_EQ((*fx.state().overview)[2].state, CloudSlotState::conflict);

  front.show();
  front.select(5);
  // The row at index 5 opens the conflict, so the number of rows is checked before it is chosen.
  ASSERT_EQ(fx.shownRows.size(), 6u);
  front.select(5);
  fx.tickUntilIdle();
  front.select(0);
  front.select(1);
  fx.tickUntilIdle();
  ASSERT_EQ(fx.played.size(), 1u);
  EXPECT_EQ(fx.played[0].version.bytes, first);
  ASSERT_EQ((*fx.state().overview)[2].state, CloudSlotState::equal);

  // Counted beforehand, because replacing the older save in local slot 4 must add exactly one
  // backup.
  const std::size_t backups = listBackups(saveSlotPath(local, 3)).size();
  front.show();
  front.select(5);
  // Copying to this device, then cloud slot 3; after the ticks local slot 4 is chosen and the
  // overwriting confirmed.
  front.select(1);
  front.select(2);
  fx.tickUntilIdle();
  front.select(3);
  front.select(1);
  fx.tickUntilIdle();
  keep();
  EXPECT_EQ(readSaveFileIfPresent(saveSlotPath(local, 3)).bytes, first);
  EXPECT_EQ(listBackups(saveSlotPath(local, 3)).size(), backups + 1);

  front.show();
  front.select(5);
  // Row 4 of the management menu disconnects the account; the local files and the working copy
  // have to survive it.
  front.select(4);
  fx.tickUntilIdle();
  keep();
  EXPECT_FALSE(fx.state().signedIn);

  const std::size_t requests = fx.graph.requests().size() + fx.identity.requests().size();
  front.show();
  // When signed out, row 1 leads to the copies on this device. The one copy left is then chosen
  // and continued.
  front.select(1);
  ASSERT_EQ(fx.shownRows.size(), 1u);
  front.select(0);
  front.select(1);
  ASSERT_EQ(fx.played.size(), 2u);
  EXPECT_EQ(fx.played[1].version.bytes, first);
  EXPECT_EQ(fx.graph.requests().size() + fx.identity.requests().size(), requests);
  // Compared at the very end, so a missing, additional or misplaced message anywhere on the way
  // fails here.
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(fx.graph.credentialLeaks(), 0u);
  EXPECT_EQ(fx.identity.credentialLeaks(), 0u);
}

TEST(CloudScenario, ManagingSavesInEnglish) {
  runManagingScenario("en", {"Copy stored on this device. Upload to OneDrive is pending. The local save is retained.",
                             "Saved to OneDrive.",
                             "OneDrive contains different saves. Please choose the save you want in the OneDrive menu.",
                             "Local copy saved. The running game's save destination is unchanged.",
                             "Disconnected from OneDrive. Local saves are retained."});
}

// Takes the same steps by row number as the English run, so a menu whose rows depended on the
// language would fail as well.
TEST(CloudScenario, ManagingSavesInGerman) {
  runManagingScenario(
      "de", {"Kopie auf diesem Gerät gespeichert. Das Hochladen zu OneDrive steht noch aus. Der lokale Spielstand "
             "bleibt erhalten.",
             "In OneDrive gespeichert.",
             "OneDrive enthält unterschiedliche Spielstände. Bitte wähle im OneDrive-Menü den gewünschten Spielstand.",
             "Lokale Kopie gespeichert. Das Speicherziel des laufenden Spiels bleibt unverändert.",
             "Von OneDrive getrennt. Lokale Spielstände bleiben erhalten."});
}

}  // namespace
}  // namespace yorl
