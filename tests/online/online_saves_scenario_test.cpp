// The online saves end to end: game actions, the driver, real HTTPS to the game-server stand-in on loopback and the
// stored transfer file on disk, with the program ended at every step of a transfer and started again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/localized_text.h"
#include "core/sha256.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/links/online_save_links.h"
#include "game/links/settings_links.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "online/database_saves.h"
#include "online/link_desk.h"
#include "online/online_save_bytes.h"
#include "online/online_saves_poll.h"
#include "online/online_session.h"
#include "saves/slot_files.h"
#include "saves/transfer_journal.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kAccount = "Rowan";

// One run of the game without its window: the game, the signed-in account, the online saves with their driver and
// the stored transfer file of the user folder.
class SavesRun {
 public:
  SavesRun(test::GameServerStandIn& server, const std::filesystem::path& journal, const std::string& language = "en",
           const std::filesystem::path& saveRoot = {})
      : player(language), online(player.game), saves(player.game, *player.played.database, online) {
    online.restoreSignIn(Json{{"token", server.signIn(kAccount)}, {"username", kAccount}}.dump());
    OnlineSavesPollHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    hooks.announce = [this](const std::string& text) { notices.push_back(text); };
    hooks.saveRoot = saveRoot;
    saves.attachDriver(hooks);
    saves.restorePendingTransfer(journal);
    (void)heard();
  }

  // Polls until no request is in flight and no work is waiting.
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    do {
      saves.poll();
      if (!saves.isBusy()) break;
      std::this_thread::sleep_for(2ms);
    } while (std::chrono::steady_clock::now() < deadline);
    ASSERT_FALSE(saves.isBusy()) << "the transfer did not finish";
  }

  // Chooses the row of the online saves menu that starts with the text, as the window passes the choice on.
  void choose(const std::string& row) {
    const std::vector<std::string>& rows = player.played.menus().rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (rows[i].starts_with(row)) {
        saves.choose(static_cast<int>(i));
        return;
      }
    }
    ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(rows);
  }

  // The row with the text in the player's language.
  void choose(const std::string& key, const std::string& english) { choose(said(key, english)); }
  std::string said(const std::string& key, const std::string& english,
                   std::map<std::string, LocalizedText> arguments = {}) {
    return localizedText(key, english, std::move(arguments)).render(player.played.localization);
  }

  // The main menu's Save, as the player picks it.
  void saveFromMainMenu() {
    (void)player.press(Action::MainMenu);
    const std::vector<std::string>& ids = player.played.menus().menuEntryIds();
    const auto entry = std::find(ids.begin(), ids.end(), "save");
    ASSERT_NE(entry, ids.end());
    (void)player.chooseAt(static_cast<std::int32_t>(entry - ids.begin()));
    EXPECT_FALSE(player.played.keptRequests().pending().has_value()) << "the window was asked to save locally";
  }

  std::vector<std::string> heard() { return test::takeSpokenTexts(player.played); }

  bool heardText(const std::string& wanted) {
    for (const std::string& text : heard()) {
      if (text.find(wanted) != std::string::npos) return true;
    }
    return false;
  }

  std::string runningSave() { return test::runningSaveBytes(player.game); }

  test::ShippedPlayer player;
  OnlineSession online;
  DatabaseSaves saves;
  std::vector<std::string> notices;
};

class OnlineSavesScenario : public ::testing::Test {
 protected:
  OnlineSavesScenario() {
    server.addAccount({kAccount, "secret5", "rowan@example.org", true});
    // The save kept online: the running game of a fresh run, at revision 3 of slot 1.
    test::ShippedPlayer other("en");
    server.putSave(kAccount, 1, test::runningSaveBytes(other.game), 3);
  }

  // Loads online slot 1 through the menus.
  void load(SavesRun& run) {
    run.saves.open("manage");
    run.choose("Load save");
    run.settle();
    run.saves.choose(1);
    run.settle();
    ASSERT_TRUE(run.saves.hasBoundSave()) << ::testing::PrintToString(run.notices);
    ASSERT_EQ(run.saves.boundSlot(), 1);
    ASSERT_FALSE(run.saves.isOpen());
  }

  test::TempFolder folder;
  std::filesystem::path journal = folder.path("online-saves/pending.json");
  test::GameServerStandIn server;
};

TEST_F(OnlineSavesScenario, ALoadedOnlineSaveIsSavedBackThroughTheMainMenu) {
  SavesRun run(server, journal);
  load(run);
  EXPECT_TRUE(run.heardText("Online save ready."));
  run.player.played.feature<Preferences>().setQuickSave(true);
  (void)run.player.press(Action::Status);
  run.saveFromMainMenu();
  run.settle();
  EXPECT_TRUE(run.heardText("Online save stored."));
  const test::StandInSave stored = server.save(kAccount, 1);
  EXPECT_EQ(stored.revision, 4u);
  EXPECT_EQ(stored.bytes, run.runningSave());
  EXPECT_EQ(readLocalJournal(journal), "");
  EXPECT_FALSE(run.saves.hasUnconfirmedTransfer());
  // The upload went as a multipart body whose boundary the stand-in checked, with the bearer token.
  ASSERT_EQ(server.uploads().size(), 1u);
  const test::RecordedRequest upload = server.requests().back();
  EXPECT_TRUE(upload.header("Content-Type").starts_with("multipart/form-data; boundary="));
  EXPECT_TRUE(test::GameServerStandIn::multipartJson(upload).has_value());
  EXPECT_EQ(upload.header("Authorization"), "Bearer " + server.tokenOf(kAccount));
  EXPECT_TRUE(run.notices.empty());
}

// How a run ends in the middle of a quick save of the loaded slot.
struct CrashCase {
  const char* name;
  // Scripts the stand-in before the save.
  void (*arrange)(test::GameServerStandIn& server);
  // What the server holds when the run ends.
  std::uint64_t revisionAtCrash;
};

TEST_F(OnlineSavesScenario, ATransferCutShortIsTakenUpAfterARestartAndLandsOnce) {
  const CrashCase cases[] = {
      // The envelope is stored; the upload never reaches the server.
      {"after the stage", [](test::GameServerStandIn& s) { s.resetNext("saves.put"); }, 3},
      // The server stores the upload; its answer is lost before the stored transfer is emptied.
      {"after the upload, before it is committed", [](test::GameServerStandIn& s) { s.dropReplyNext("saves.put"); }, 4},
      // The server refuses; the envelope stays for a retry.
      {"after a refused upload",
       [](test::GameServerStandIn& s) {
         s.scriptNext("saves.put", {503, R"({"ok":false})", {}, false});
       },
       3},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder caseFolder;
    const std::filesystem::path caseJournal = caseFolder.path("online-saves/pending.json");
    test::GameServerStandIn caseServer;
    caseServer.addAccount({kAccount, "secret5", "rowan@example.org", true});
    {
      test::ShippedPlayer other("en");
      caseServer.putSave(kAccount, 1, test::runningSaveBytes(other.game), 3);
    }
    std::string uploaded;
    {
      SavesRun run(caseServer, caseJournal);
      run.saves.open("manage");
      run.choose("Load save");
      run.settle();
      run.saves.choose(1);
      run.settle();
      ASSERT_EQ(run.saves.boundSlot(), 1);
      (void)run.player.press(Action::Status);
      c.arrange(caseServer);
      run.saves.saveOnline(true);
      run.settle();
      uploaded = run.runningSave();
      EXPECT_TRUE(run.saves.hasUnconfirmedTransfer());
      EXPECT_EQ(caseServer.save(kAccount, 1).revision, c.revisionAtCrash);
      // The run ends here, without any further step.
    }
    const Json stored = Json::parse(readLocalJournal(caseJournal));
    EXPECT_EQ(stored.at("bytes"), uploaded);
    EXPECT_EQ(stored.at("revision"), 3);

    SavesRun restarted(caseServer, caseJournal);
    ASSERT_TRUE(restarted.saves.hasUnconfirmedTransfer());
    restarted.saves.open("manage");
    restarted.choose("Pending transfer");
    restarted.choose("Retry transfer");
    restarted.settle();
    EXPECT_TRUE(restarted.heardText("Online save stored."));
    EXPECT_FALSE(restarted.saves.hasUnconfirmedTransfer());
    EXPECT_EQ(readLocalJournal(caseJournal), "");
    const test::StandInSave slot = caseServer.save(kAccount, 1);
    EXPECT_EQ(slot.revision, 4u);
    EXPECT_EQ(slot.bytes, uploaded);
    const std::vector<test::StandInUpload> uploads = caseServer.uploads();
    ASSERT_EQ(uploads.size(), 1u) << "the save was uploaded twice";
    EXPECT_EQ(uploads[0].digest, sha256Hex(uploaded));
  }
}

TEST_F(OnlineSavesScenario, AResetConnectionLeavesTheSaveHeldForARetry) {
  SavesRun run(server, journal);
  load(run);
  server.resetNext("saves.put");
  run.saves.saveOnline(true);
  run.settle();
  EXPECT_TRUE(run.heardText(
      "The online service is unavailable. Any save not yet transferred remains backed up on this device."));
  EXPECT_EQ(server.save(kAccount, 1).revision, 3u);
  // A second save while the first is held goes through the pending transfer, never around it.
  run.saves.saveOnline(true);
  EXPECT_EQ(run.player.played.menus().rows().front(), "Retry transfer");
  EXPECT_TRUE(run.saves.takeRequest().empty());
}

TEST_F(OnlineSavesScenario, ADeletedSlotIsEmptyOnTheServerAndTheListComesBackForLoading) {
  SavesRun run(server, journal);
  run.saves.open("manage");
  run.choose("Manage saves");
  run.choose("Delete online save");
  run.settle();
  run.saves.choose(1);
  // An existing save is deleted only after the question, whose first row is Cancel.
  EXPECT_EQ(run.player.played.menus().rows().front(), "Cancel");
  (void)run.heard();
  run.choose("Delete");
  run.settle();
  const std::vector<std::string> heard = run.heard();
  const auto heardText = [&heard](const std::string& wanted) {
    return std::any_of(heard.begin(), heard.end(),
                       [&wanted](const std::string& text) { return text.find(wanted) != std::string::npos; });
  };
  EXPECT_TRUE(heardText("Online save deleted.")) << ::testing::PrintToString(heard);
  EXPECT_FALSE(server.save(kAccount, 1).exists);
  const std::vector<std::string> actions = server.actions();
  EXPECT_EQ(actions, (std::vector<std::string>{"saves.list", "saves.delete", "saves.list"}));
  // The list that comes back is the one for loading.
  EXPECT_TRUE(heardText("Load online save")) << ::testing::PrintToString(heard);
}

TEST_F(OnlineSavesScenario, TheSealedRegionAnswerOfTheServerIsKept) {
  SavesRun run(server, journal);
  // The running game is the loaded save of slot 1, which had no access when it was loaded.
  run.saves.open("manage");
  run.choose("database.root.load", "Load save");
  run.settle();
  run.saves.choose(1);
  run.settle();
  ASSERT_EQ(run.saves.boundSlot(), 1) << ::testing::PrintToString(run.notices);
  BoundOnlineSave* link = run.player.played.featureContext().links.find<BoundOnlineSave>();
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->sealedRegionAccess());
  // The game's region travel asks the server, which grants it now.
  server.setSealedAccess(true);
  link->requestSealedRegionAccess();
  run.settle();
  EXPECT_TRUE(link->sealedRegionAccess());
}

TEST_F(OnlineSavesScenario, ADamagedStoredTransferIsBackedUpBeforeItIsDiscarded) {
  std::filesystem::create_directories(journal.parent_path());
  replaceLocalJournal(journal, "", "{}", false);
  {
    SavesRun run(server, journal);
    ASSERT_TRUE(run.saves.hasUnconfirmedTransfer());
    run.saves.open("manage");
    run.choose("Pending transfer");
    EXPECT_EQ(run.player.played.menus().rows(), std::vector<std::string>{"Discard damaged transfer"});
    run.choose("Discard damaged transfer");
    // Another window changed the file meanwhile: this one must not discard what it never saw.
    replaceLocalJournal(journal, "{}", "{ }", false);
    run.choose("Discard transfer");
    run.settle();
    EXPECT_EQ(run.notices, std::vector<std::string>{"The pending transfer has changed. Please select it again."});
    EXPECT_TRUE(run.saves.hasUnconfirmedTransfer());
    EXPECT_EQ(readLocalJournal(journal), "{ }");
  }
  SavesRun restarted(server, journal);
  restarted.saves.open("manage");
  restarted.choose("Pending transfer");
  restarted.choose("Discard damaged transfer");
  restarted.choose("Discard transfer");
  restarted.settle();
  EXPECT_TRUE(restarted.heardText("Pending transfer discarded. The local backup is retained."));
  EXPECT_FALSE(restarted.saves.hasUnconfirmedTransfer());
  EXPECT_EQ(readLocalJournal(journal), "");
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(journal.parent_path() / "discarded-transfers")) {
    kept.push_back(readLocalJournal(entry.path()));
  }
  EXPECT_EQ(kept, std::vector<std::string>{"{ }"});
}

// The whole road of the online saves by their menus, in the player's language: a new game online in slot 2, saved
// there, slot 4 deleted, slot 2 copied to local slot 1 and loaded from there; then a save cut short by a crash is
// found again at the next start and retried from the pending transfer.
class OnlineSavesRoad : public ::testing::TestWithParam<const char*> {
 protected:
  OnlineSavesRoad() {
    server.addAccount({kAccount, "secret5", "rowan@example.org", true});
    test::ShippedPlayer other("en");
    server.putSave(kAccount, 4, test::runningSaveBytes(other.game), 2);
  }

  test::TempFolder folder;
  std::filesystem::path journal = folder.path("online-saves/pending.json");
  std::filesystem::path saveRoot = folder.path("user");
  test::GameServerStandIn server;
};

TEST_P(OnlineSavesRoad, NewGameOnlineSaveDeleteCopyToLocalAndARetriedTransfer) {
  std::filesystem::create_directories(saveRoot);
  std::string saved;
  {
    SavesRun run(server, journal, GetParam(), saveRoot);
    run.player.played.feature<Preferences>().setQuickSave(true);
    run.saves.open("manage");
    run.choose("database.root.new", "Start new game online");
    run.settle();
    ASSERT_EQ(run.player.played.menus().rows().size(), 5u);
    run.saves.choose(2);
    run.settle();
    // The journey begins with the name entry, under the account's name; the session keeps quiet meanwhile.
    ASSERT_EQ(run.player.played.menus().current(), "nickname");
    EXPECT_FALSE(run.heardText(run.said("database.install.ready", "Online save ready. {location}",
                                        {{"location", LocalizedText(std::string())}})));
    (void)run.player.press(Action::Confirm);
    for (int guard = 0; guard < 10 && !run.player.played.isSafePoint(); ++guard)
      (void)run.player.press(Action::Confirm);
    ASSERT_TRUE(run.player.played.isSafePoint()) << run.player.played.menus().current();
    EXPECT_EQ(run.saves.boundSlot(), 2);
    EXPECT_TRUE(run.player.played.feature<Preferences>().quickSaveEnabled());

    run.saveFromMainMenu();
    run.settle();
    EXPECT_TRUE(run.heardText(run.said("database.save.done", "Online save stored.")));
    saved = run.runningSave();
    EXPECT_EQ(server.save(kAccount, 2).bytes, saved);

    run.saves.open("manage");
    run.choose("database.root.manage", "Manage saves");
    run.choose("database.manage.delete", "Delete online save");
    run.settle();
    run.saves.choose(4);
    run.choose("database.confirm.delete_action", "Delete");
    run.settle();
    EXPECT_TRUE(run.heardText(run.said("database.delete.done", "Online save deleted.")));
    EXPECT_FALSE(server.save(kAccount, 4).exists);

    run.saves.back();
    run.choose("database.root.manage", "Manage saves");
    run.choose("database.manage.copy_local", "Copy online save to a local slot");
    run.settle();
    run.saves.choose(2);
    run.settle();
    ASSERT_EQ(run.player.played.menus().rows().size(), 5u) << ::testing::PrintToString(run.notices);
    run.saves.choose(0);
    run.settle();
    EXPECT_TRUE(run.heardText(run.said("database.local.copied",
                                       "The online save was copied to local slot {slot}. Load it there to play "
                                       "offline.",
                                       {{"slot", LocalizedText("1")}})))
        << ::testing::PrintToString(run.notices);
    EXPECT_TRUE(run.notices.empty()) << ::testing::PrintToString(run.notices);
  }
  // The local copy loads offline as the game that was saved online.
  const std::string local = readSaveBytes(saveSlotPath(SaveSlots{saveRoot}, 0));
  EXPECT_EQ(local, saved);
  test::ShippedPlayer offline(GetParam());
  test::readSaveBytes(offline.game, local);
  EXPECT_EQ(test::runningSaveBytes(offline.game), saved);

  // A save of the loaded slot is cut short: the upload never reaches the server and the run ends.
  {
    SavesRun run(server, journal, GetParam(), saveRoot);
    run.saves.open("manage");
    run.choose("database.root.load", "Load save");
    run.settle();
    run.saves.choose(2);
    run.settle();
    ASSERT_EQ(run.saves.boundSlot(), 2);
    (void)run.player.press(Action::Status);
    server.resetNext("saves.put");
    run.saves.saveOnline(true);
    run.settle();
    EXPECT_TRUE(run.saves.hasUnconfirmedTransfer());
  }
  SavesRun restarted(server, journal, GetParam(), saveRoot);
  restarted.saves.open("manage");
  restarted.choose("database.root.pending", "Pending transfer");
  EXPECT_TRUE(restarted.heardText(
      restarted.said("database.pending.title", "A backed-up save has not been fully transferred yet")));
  restarted.choose("database.pending.retry", "Retry transfer");
  restarted.settle();
  EXPECT_TRUE(restarted.heardText(restarted.said("database.save.done", "Online save stored.")));
  EXPECT_FALSE(restarted.saves.hasUnconfirmedTransfer());
  EXPECT_EQ(readLocalJournal(journal), "");
  EXPECT_EQ(server.save(kAccount, 2).revision, 2u);
}

TEST_P(OnlineSavesRoad, ALocalSaveGoesOnlineIsLoadedFromItsWorkingCopyAndSavedBack) {
  std::filesystem::create_directories(saveRoot);
  std::string local;
  {
    test::ShippedPlayer other(GetParam());
    test::setSavedPlayerName(other.game, "Juna");
    local = test::runningSaveBytes(other.game);
  }
  const std::filesystem::path localSlot = saveSlotPath(SaveSlots{saveRoot}, 0);
  std::filesystem::create_directories(localSlot.parent_path());
  std::ofstream(localSlot, std::ios::binary) << local;
  SavesRun run(server, journal, GetParam(), saveRoot);
  run.saves.open("manage");
  run.choose("database.root.manage", "Manage saves");
  run.choose("database.manage.copy", "Copy local save slot online");
  run.settle();
  ASSERT_EQ(run.player.played.menus().rows().size(), 5u) << ::testing::PrintToString(run.notices);
  run.saves.choose(0);
  run.settle();
  ASSERT_EQ(run.player.played.menus().rows().size(), 5u) << ::testing::PrintToString(run.notices);
  run.saves.choose(3);
  run.settle();
  EXPECT_TRUE(run.heardText(run.said("database.save.done", "Online save stored.")))
      << ::testing::PrintToString(run.notices);
  EXPECT_EQ(server.save(kAccount, 3).bytes, local);
  EXPECT_EQ(server.save(kAccount, 3).revision, 1u);

  // Loading it puts the download into the account's working copy of that slot, which the game now plays.
  run.saves.open("manage");
  run.choose("database.root.load", "Load save");
  run.settle();
  run.saves.choose(3);
  run.settle();
  ASSERT_EQ(run.saves.boundSlot(), 3) << ::testing::PrintToString(run.notices);
  const std::filesystem::path workingCopy = journal.parent_path() / sha256Hex(kAccount) / "slot-3" / "save.yorl";
  EXPECT_EQ(readSaveBytes(workingCopy), local);
  ASSERT_NE(run.saves.driver(), nullptr);
  OnlineSavesPoll& step = *run.saves.driver();
  EXPECT_EQ(step.activeSave().file(), workingCopy);
  EXPECT_EQ(step.activeSave().loadedBaseline(), (SaveFileVersion{true, local}));

  // Played and saved: the upload lands as the next revision and the working copy holds it.
  run.player.played.state.money += 500;
  (void)run.player.press(Action::Status);
  run.saves.saveOnline(true);
  run.settle();
  EXPECT_TRUE(run.heardText(run.said("database.save.done", "Online save stored.")))
      << ::testing::PrintToString(run.notices);
  const std::string played = run.runningSave();
  EXPECT_NE(played, local);
  EXPECT_EQ(server.save(kAccount, 3).revision, 2u);
  EXPECT_EQ(server.save(kAccount, 3).bytes, played);
  EXPECT_EQ(readSaveBytes(workingCopy), played);
  EXPECT_EQ(readLocalJournal(journal), "");
  EXPECT_TRUE(run.notices.empty()) << ::testing::PrintToString(run.notices);
  // The local slot the copy came from is untouched.
  EXPECT_EQ(readSaveBytes(localSlot), local);

  // Another device stored the slot since: the next upload names a stale revision and is refused, and the new save
  // stays held in the journal beside the last confirmed working copy.
  server.putSave(kAccount, 3, local, 7);
  run.player.played.state.money += 1;
  run.saves.saveOnline(true);
  run.settle();
  const std::string newer = run.runningSave();
  EXPECT_EQ(server.save(kAccount, 3).revision, 7u);
  EXPECT_EQ(server.save(kAccount, 3).bytes, local);
  EXPECT_TRUE(run.saves.hasUnconfirmedTransfer());
  EXPECT_EQ(Json::parse(readLocalJournal(journal)).at("bytes"), newer);
  EXPECT_EQ(readSaveBytes(workingCopy), played);
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineSavesRoad, ::testing::Values("en", "de"));

TEST_F(OnlineSavesScenario, ALocalSaveCopiedOnlineLandsAsItLiesInTheSlot) {
  const std::filesystem::path saveRoot = folder.path("user");
  std::filesystem::create_directories(saveRoot);
  std::string local;
  {
    test::ShippedPlayer other("en");
    test::setSavedPlayerName(other.game, "Juna");
    local = test::runningSaveBytes(other.game);
  }
  const std::filesystem::path slotFile = saveSlotPath(SaveSlots{saveRoot}, 3);
  std::filesystem::create_directories(slotFile.parent_path());
  std::ofstream(slotFile, std::ios::binary) << local;
  SavesRun run(server, journal, "en", saveRoot);
  run.saves.open("manage");
  run.choose("Manage saves");
  run.choose("Copy local save slot online");
  run.settle();
  ASSERT_EQ(run.player.played.menus().rows().size(), 5u) << ::testing::PrintToString(run.notices);
  run.saves.choose(3);
  run.settle();
  ASSERT_EQ(run.player.played.menus().rows().size(), 5u) << ::testing::PrintToString(run.notices);
  run.saves.choose(0);
  run.settle();
  EXPECT_TRUE(run.heardText("Online save stored.")) << ::testing::PrintToString(run.notices);
  const test::StandInSave stored = server.save(kAccount, 0);
  EXPECT_TRUE(stored.exists);
  EXPECT_EQ(stored.bytes, local);
  // Copying does not bind the running game to the slot.
  EXPECT_FALSE(run.saves.hasBoundSave());
}

TEST_F(OnlineSavesScenario, ALocalSlotWrittenSinceItWasListedIsNeverOverwritten) {
  const std::filesystem::path saveRoot = folder.path("user");
  std::filesystem::create_directories(saveRoot);
  SavesRun run(server, journal, "en", saveRoot);
  run.saves.open("manage");
  run.choose("Manage saves");
  run.choose("Copy online save to a local slot");
  run.settle();
  run.saves.choose(1);
  run.settle();
  ASSERT_EQ(run.player.played.menus().rows().size(), 5u) << ::testing::PrintToString(run.notices);
  // Another window saves into local slot 1 while this list is shown as empty.
  const std::filesystem::path slotFile = saveSlotPath(SaveSlots{saveRoot}, 0);
  std::filesystem::create_directories(slotFile.parent_path());
  std::ofstream(slotFile, std::ios::binary) << "meanwhile";
  run.saves.choose(0);
  run.settle();
  EXPECT_EQ(run.notices, std::vector<std::string>{"The local save slot has changed. Please choose it again."});
  EXPECT_EQ(readSaveBytes(slotFile), "meanwhile");
}

}  // namespace
}  // namespace yorl
