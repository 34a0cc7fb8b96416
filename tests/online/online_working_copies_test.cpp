// The local work orders of the online saves step, each run in a user folder of its own: the exact answer or refusal
// of every kind for a good order, a stale digest, a missing member, a member of the wrong type and a slot that is not
// one, and what lies on disk afterwards. Then the working copies over a restart cut short at each step of a transfer.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/sha256.h"
#include "game/game.h"
#include "game/played_harness.h"
#include "game/shipped_player.h"
#include "net/http_transport.h"
#include "online/database_saves.h"
#include "online/online_save_bytes.h"
#include "online/online_save_requests.h"
#include "online/online_saves_poll.h"
#include "online/online_saves_work.h"
#include "online/online_session.h"
#include "online/online_working_copies.h"
#include "platform/file_operations.h"
#include "saves/backup_files.h"
#include "saves/caption_records.h"
#include "saves/save10_document.h"
#include "saves/slot_files.h"
#include "saves/slot_listing.h"
#include "saves/transfer_journal.h"
#include "support/temp_folder.h"

namespace yorl {
namespace working_copies_test {
namespace {

using Json = nlohmann::json;

// The digest a listing gives for an empty slot. A local-write has to quote it to fill such a slot,
// and the account folder of the empty name is called by it.
const std::string kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

// One run of the game in a user folder: the signed-in session with its step, the five local slots in "user" and the
// online saves folder in "online-saves".
class OrderDesk {
 public:
  // The members are built in their declared order: the session needs the game, and the saves need
  // both. The constructor ends by reading the journal, so a second desk on the same root finds
  // what an earlier one left there.
  explicit OrderDesk(const std::filesystem::path& root, const std::string& language = "en")
      : root_(root), player(language), online(player.game), saves(player.game, *player.played.database, online) {
    // Signed in as Rowan, the owner that the orders name and workingCopy() uses.
    online.restoreSignIn(Json{{"token", std::string(64, 'b')}, {"username", "Rowan"}}.dump());
    OnlineSavesPollHooks hooks;
    // Local orders are answered from the disk, so nothing has to listen at this endpoint.
    hooks.endpoint = "https://127.0.0.1:1/api";
    hooks.saveRoot = root / "user";
    // The hooks keep a pointer to this desk, which therefore has to stay where it was built. Tests
    // set the time through the member.
    hooks.clock = [this] { return clock; };
    // Stands for the player at the form: the description is noted, and an unset formAnswer means
    // the form was cancelled.
    hooks.showForm = [this](const std::string& description) -> std::optional<std::string> {
      shownForms.push_back(description);
      return formAnswer;
    };
    std::filesystem::create_directories(hooks.saveRoot);
    saves.attachDriver(hooks);
    saves.restorePendingTransfer(journal());
  }

  // The driver exists once the constructor has attached it; the reference is good for as long as
  // the desk lives.
  OnlineSavesPoll& step() { return *saves.driver(); }
  OnlineWorkingCopies& copies() { return *step().workingCopies(); }
  std::filesystem::path journal() const { return root_ / "online-saves" / "pending.json"; }
  std::filesystem::path localSlot(int slot) const { return saveSlotPath(SaveSlots{root_ / "user"}, slot); }
  // Works out the path from a passing object of its own, so asking for a path leaves the records
  // of the step alone.
  std::filesystem::path workingCopy(int slot) const {
    return OnlineWorkingCopies(root_ / "online-saves").slotFile("Rowan", slot);
  }

  // The answer of one order: true and its result text, or false and the text the player hears.
  std::pair<bool, std::string> run(const Json& order) {
    // Runs the order as the step would and turns a thrown refusal into the text spoken in the
    // player's language, so that tests compare what is heard and not the internal message.
    try {
      lastAnswer = step().runOrder(order.dump());
      return {true, lastAnswer};
    } catch (const std::exception& error) {
      lastAnswer = spokenErrorText(error).render(player.played.localization);
      return {false, lastAnswer};
    }
  }

  // The running game in the older text form, taken from its present state: a change to the money
  // between two calls gives different bytes.
  std::string runningSave() { return test::runningSaveBytes(player.game); }

  // The declaration order from here to the saves is also the order of construction and has to
  // stay: what comes later holds on to what comes earlier.
  std::filesystem::path root_;
  test::ShippedPlayer player;
  OnlineSession online;
  DatabaseSaves saves;
  // Time as the step sees it. It stands still unless a test moves it, so due times can be compared
  // exactly.
  std::uint64_t clock = 1000;
  std::optional<std::string> formAnswer;
  std::vector<std::string> shownForms;
  // Kept for cases that look at parts of an answer instead of spelling it out in full.
  std::string lastAnswer;
};

// Replaces the whole file and creates missing folders. The stream is a temporary, so it is closed
// at the end of the statement and the bytes can be read before the next step runs.
void put(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A missing file gives no value, which keeps it apart from an empty file.
std::optional<std::string> contentOf(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return std::nullopt;
  return readSaveBytes(file);
}

// The parts are used in this order: prepare the folder and compose the order, run it, compare the
// answer, then look at the disk. Both later functions therefore see the state after the run.
struct OrderCase {
  const char* name;
  // Prepares the folder; answers the order to run.
  std::function<Json(OrderDesk&, const std::string& save)> order;
  bool ok;
  // The exact answer: the result text, or the refusal the player hears.
  std::function<std::string(OrderDesk&, const std::string& save)> answer;
  // What must lie on disk afterwards.
  std::function<void(OrderDesk&, const std::string& save)> after;
};

// What the player hears for an order the service sent malformed: the reader's words are the session log's.
const std::string kUnexplained = "The game could not finish this. The session log names the cause.";

// The text is captured by value, because the case is run long after this call has returned.
std::function<std::string(OrderDesk&, const std::string&)> says(std::string value) {
  return [value](OrderDesk&, const std::string&) { return value; };
}
const auto nothingElse = [](OrderDesk&, const std::string&) {};

// The wording heard in English, compared letter by letter. A stale local-read answers with this
// text too; the next one belongs to local-write.
const std::string kWorkingChanged = "The local online working copy has changed. Please load it again.";
const std::string kLocalChanged = "The local save slot has changed. Please choose it again.";
const std::string kLocalSlotInvalid = "Invalid local save slot.";
const std::string kOnlineSlotInvalid = "Invalid online save slot.";

// Builds the cases without touching the disk. Their functions receive the desk when they are run,
// so no case depends on what another left behind.
std::vector<OrderCase> orderCases() {
  std::vector<OrderCase> cases;
  // ---- local-list ----
  cases.push_back({"local-list of five empty slots",
                   [](OrderDesk&, const std::string&) {
                     return Json{{"kind", "local-list"}};
                   },
                   true,
                   [](OrderDesk&, const std::string&) {
                     Json slots = Json::array();
                     for (int n = 0; n < 5; ++n) {
                       // The order in which the members are written here does not matter: this
                       // JSON type sorts its keys, so equal contents give equal text.
                       slots.push_back(Json{{"slot", n},
                                            {"exists", false},
                                            {"name", ""},
                                            {"digest", kEmptyDigest},
                                            {"progress", nullptr},
                                            {"backups", false},
                                            {"error", ""}});
                     }
                     return Json{{"slots", slots}}.dump();
                   },
                   nothingElse});
  cases.push_back({"local-list with slot 2 unreadable",
                   [](OrderDesk& d, const std::string& save) {
                     put(d.localSlot(0), save);
                     // A folder in the place of the save file makes slot 2 exist and yet be
                     // unreadable.
                     std::filesystem::create_directories(d.localSlot(2));
                     return Json{{"kind", "local-list"}};
                   },
                   true,
                   [](OrderDesk& d, const std::string& save) {
                     // The answer holds progress data that is not spelled out here. The function
                     // checks the parts that matter and gives the answer back, so the comparison
                     // in the test that follows holds by itself.
                     const Json slots = Json::parse(d.lastAnswer).at("slots");
                     EXPECT_EQ(slots.size(), 5u);
                     for (int n = 0; n < 5; ++n) {
                       // One unreadable slot must not fail the list or put an error on its
                       // neighbours.
                       EXPECT_EQ(slots.at(n).at("error") != "", n == 2) << n;
                     }
                     EXPECT_EQ(slots.at(0).at("exists"), true);
                     EXPECT_EQ(slots.at(0).at("digest"), sha256Hex(save));
                     EXPECT_TRUE(slots.at(0).at("progress").is_object());
                     EXPECT_EQ(slots.at(2).at("error"),
                               "This save cannot be read right now. Other save slots remain available.");
                     return d.lastAnswer;
                   },
                   nothingElse});
  // ---- local-read ----
  cases.push_back({"local-read of the listed save",
                   [](OrderDesk& d, const std::string& save) {
                     put(d.localSlot(1), save);
                     // The digest of the bytes just written, as a listing would have reported it.
                     return Json{{"kind", "local-read"}, {"slot", 1}, {"expectedDigest", sha256Hex(save)}};
                   },
                   true,
                   [](OrderDesk& d, const std::string& save) {
                     return Json{{"bytes", save},
                                 {"name", slotDisplayName(SaveSlots{d.root_ / "user"}, 1)},
                                 {"preparedBytes", save}}
                         .dump();
                   },
                   nothingElse});
  cases.push_back({"local-read with a stale digest",
                   [](OrderDesk& d, const std::string& save) {
                     put(d.localSlot(1), save);
                     // Stands for a listing made before the file changed: the digest of other
                     // bytes does not match.
                     return Json{{"kind", "local-read"}, {"slot", 1}, {"expectedDigest", sha256Hex("older")}};
                   },
                   false, says(kWorkingChanged), nothingElse});
  cases.push_back({"local-read of an empty slot, whatever the digest",
                   [](OrderDesk&, const std::string&) {
                     // The digest matches what a listing gives for the empty slot, yet there is
                     // nothing to read, so the order is refused all the same.
                     return Json{{"kind", "local-read"}, {"slot", 3}, {"expectedDigest", kEmptyDigest}};
                   },
                   false, says(kWorkingChanged), nothingElse});
  cases.push_back({"local-read without a digest",
                   [](OrderDesk& d, const std::string& save) {
                     put(d.localSlot(1), save);
                     return Json{{"kind", "local-read"}, {"slot", 1}};
                   },
                   false, says(kUnexplained), nothingElse});
  cases.push_back({"local-read with a digest that is no text",
                   [](OrderDesk& d, const std::string& save) {
                     put(d.localSlot(1), save);
                     // A number in place of the text is treated like a missing digest: it must not
                     // be converted and compared.
                     return Json{{"kind", "local-read"}, {"slot", 1}, {"expectedDigest", 7}};
                   },
                   false, says(kUnexplained), nothingElse});
  // ---- local-write ----
  cases.push_back(
      {"local-write into an empty slot with the empty digest",
       [](OrderDesk&, const std::string& save) {
         // The expected digest describes what the slot holds now, not what is to be written; for
         // an empty slot that is the empty digest.
         return Json{{"kind", "local-write"}, {"slot", 3}, {"expectedDigest", kEmptyDigest}, {"bytes", save}};
       },
       true, says(R"({"slot":3})"),
       [](OrderDesk& d, const std::string& save) { EXPECT_EQ(contentOf(d.localSlot(3)), save); }});
  cases.push_back(
      {"local-write into an empty slot with another digest",
       [](OrderDesk&, const std::string& save) {
         // The digest of the new bytes proves nothing about the slot, so it is refused and no file
         // appears.
         return Json{{"kind", "local-write"}, {"slot", 3}, {"expectedDigest", sha256Hex(save)}, {"bytes", save}};
       },
       false, says(kLocalChanged),
       [](OrderDesk& d, const std::string&) { EXPECT_EQ(contentOf(d.localSlot(3)), std::nullopt); }});
  cases.push_back(
      {"local-write over a save written since it was listed",
       [](OrderDesk& d, const std::string& save) {
         // The slot was listed as empty and has been filled since. Writing now would destroy that
         // save, so it has to survive the refusal.
         put(d.localSlot(0), "meanwhile");
         return Json{{"kind", "local-write"}, {"slot", 0}, {"expectedDigest", kEmptyDigest}, {"bytes", save}};
       },
       false, says(kLocalChanged),
       [](OrderDesk& d, const std::string&) { EXPECT_EQ(contentOf(d.localSlot(0)), "meanwhile"); }});
  cases.push_back({"local-write without bytes",
                   [](OrderDesk&, const std::string&) {
                     // The digest is right, so the missing bytes alone cause the refusal; not even
                     // an empty file may be left.
                     return Json{{"kind", "local-write"}, {"slot", 3}, {"expectedDigest", kEmptyDigest}};
                   },
                   false, says(kUnexplained),
                   [](OrderDesk& d, const std::string&) { EXPECT_EQ(contentOf(d.localSlot(3)), std::nullopt); }});
  // ---- rename-name ----
  cases.push_back({"rename-name cancelled",
                   [](OrderDesk&, const std::string&) {
                     return Json{{"kind", "rename-name"}, {"form", Json{{"field", "name"}}}};
                   },
                   true, says(R"({"name":null})"),
                   [](OrderDesk& d, const std::string&) {
                     // The form reaches the hook as compact JSON text, and it is shown once.
                     EXPECT_EQ(d.shownForms, std::vector<std::string>{R"({"field":"name"})"});
                   }});
  cases.push_back({"rename-name confirmed",
                   [](OrderDesk& d, const std::string&) {
                     // The player's answer comes back unchanged, including the letter outside
                     // ASCII.
                     d.formAnswer = R"({"name":"Übung"})";
                     return Json{{"kind", "rename-name"}, {"form", Json{{"field", "name"}}}};
                   },
                   true, says(R"({"name":"Übung"})"), nothingElse});
  cases.push_back({"rename-name with a form that is no object",
                   [](OrderDesk&, const std::string&) {
                     // The form is checked before it is shown, so the player sees nothing of a
                     // malformed order.
                     return Json{{"kind", "rename-name"}, {"form", "name"}};
                   },
                   false, says(kUnexplained),
                   [](OrderDesk& d, const std::string&) { EXPECT_TRUE(d.shownForms.empty()); }});
  // ---- discard-journal ----
  cases.push_back({"discard-journal of the journal read at start",
                   [](OrderDesk& d, const std::string&) {
                     // The desk read the journal when it was built, before this text existed. It
                     // has to be read again, or the session would still know the empty one.
                     replaceLocalJournal(d.journal(), "", "{}", false);
                     d.saves.restorePendingTransfer(d.journal());
                     return Json{{"kind", "discard-journal"}, {"journalDigest", sha256Hex("{}")}};
                   },
                   true, says(""),
                   [](OrderDesk& d, const std::string&) {
                     EXPECT_EQ(readLocalJournal(d.journal()), "");
                     // Discarding does more than empty the journal: a folder for discarded
                     // transfers appears beside it.
                     EXPECT_TRUE(std::filesystem::exists(d.journal().parent_path() / "discarded-transfers"));
                   }});
  cases.push_back({"discard-journal with the digest of an older journal",
                   [](OrderDesk& d, const std::string&) {
                     replaceLocalJournal(d.journal(), "", "{}", false);
                     d.saves.restorePendingTransfer(d.journal());
                     // The digest of an empty journal no longer fits the one on disk. The refusal
                     // has to leave the journal in place and create no discard folder.
                     return Json{{"kind", "discard-journal"}, {"journalDigest", sha256Hex("")}};
                   },
                   false, says("The pending transfer has changed. Please select it again."),
                   [](OrderDesk& d, const std::string&) {
                     EXPECT_EQ(readLocalJournal(d.journal()), "{}");
                     EXPECT_FALSE(std::filesystem::exists(d.journal().parent_path() / "discarded-transfers"));
                   }});
  cases.push_back({"discard-journal without a digest",
                   [](OrderDesk&, const std::string&) {
                     return Json{{"kind", "discard-journal"}};
                   },
                   false, says(kUnexplained), nothingElse});
  // ---- stage ----
  cases.push_back({"stage of a working copy without a record",
                   [](OrderDesk&, const std::string& save) {
                     // Staging needs no record made beforehand; the copy as it is found, here
                     // missing, becomes the one later steps compare with.
                     return Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}, {"revision", 3}};
                   },
                   true, says(""),
                   [](OrderDesk& d, const std::string& save) {
                     // The journal holds the order without its kind, which is what a later start
                     // needs to take the transfer up.
                     EXPECT_EQ(readLocalJournal(d.journal()),
                               (Json{{"owner", "Rowan"}, {"slot", 1}, {"bytes", save}, {"revision", 3}}.dump()));
                     // The copy in memory has to match the disk.
                     EXPECT_EQ(d.copies().journal(), readLocalJournal(d.journal()));
                   }});
  cases.push_back(
      {"stage again after the working copy was edited outside",
       [](OrderDesk& d, const std::string& save) {
         // The first run stages against a missing working copy. The file written afterwards
         // differs from that, so the same order is refused the second time.
         const Json order{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}};
         EXPECT_TRUE(d.run(order).first);
         put(d.workingCopy(1), "edited");
         return order;
       },
       false, says(kWorkingChanged),
       [](OrderDesk& d, const std::string& save) {
         // The refused order leaves the journal of the first one as it was.
         EXPECT_EQ(readLocalJournal(d.journal()), (Json{{"owner", "Rowan"}, {"slot", 1}, {"bytes", save}}.dump()));
       }});
  cases.push_back({"stage with a bind flag that is no flag",
                   [](OrderDesk&, const std::string&) {
                     // A text is not taken for true, and the order is refused before the journal
                     // is written.
                     return Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bind", "yes"}};
                   },
                   false, says(kUnexplained),
                   [](OrderDesk& d, const std::string&) { EXPECT_EQ(readLocalJournal(d.journal()), ""); }});
  cases.push_back({"stage without an owner",
                   [](OrderDesk&, const std::string&) {
                     return Json{{"kind", "stage"}, {"slot", 1}};
                   },
                   false, says(kUnexplained), nothingElse});
  // ---- committed ----
  cases.push_back(
      {"committed of a recorded working copy",
       [](OrderDesk& d, const std::string& save) {
         // Staging comes first because it makes both the journal and the record that the commit is
         // checked against.
         EXPECT_TRUE(d.run(Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 2}, {"bytes", save}}).first);
         return Json{{"kind", "committed"}, {"owner", "Rowan"}, {"slot", 2}, {"bytes", save}};
       },
       true,
       [](OrderDesk&, const std::string& save) {
         return Json{{"bytes", save}}.dump();
       },
       [](OrderDesk& d, const std::string& save) {
         // The commit carries the bytes into the working copy and empties the journal, which ends
         // the transfer.
         EXPECT_EQ(contentOf(d.workingCopy(2)), save);
         EXPECT_EQ(readLocalJournal(d.journal()), "");
         // Without "bind" the running game keeps its file.
         EXPECT_EQ(d.step().activeSave().file(), std::filesystem::path());
       }});
  cases.push_back({"committed without a record",
                   [](OrderDesk&, const std::string& save) {
                     // Nothing was staged, so there is no state of the file to compare with.
                     // Writing blindly could replace a changed copy; the player is asked to select
                     // the save again.
                     return Json{{"kind", "committed"}, {"owner", "Rowan"}, {"slot", 2}, {"bytes", save}};
                   },
                   false, says("Please select the online save again."),
                   [](OrderDesk& d, const std::string&) { EXPECT_EQ(contentOf(d.workingCopy(2)), std::nullopt); }});
  cases.push_back(
      {"committed with a resume flag that is no flag",
       [](OrderDesk&, const std::string& save) {
         // The number 1 is not accepted as a flag.
         return Json{{"kind", "committed"}, {"owner", "Rowan"}, {"slot", 2}, {"bytes", save}, {"resume", 1}};
       },
       false, says(kUnexplained),
       [](OrderDesk& d, const std::string&) { EXPECT_EQ(contentOf(d.workingCopy(2)), std::nullopt); }});
  // ---- install ----
  cases.push_back({"install of a downloaded save",
                   [](OrderDesk& d, const std::string& save) {
                     // Records the working copy as missing. An install of bytes compares the file
                     // with such a record before it writes.
                     d.copies().record(d.workingCopy(1), true);
                     return Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}};
                   },
                   true,
                   [](OrderDesk&, const std::string& save) {
                     return Json{{"bytes", save}}.dump();
                   },
                   [](OrderDesk& d, const std::string& save) {
                     EXPECT_EQ(contentOf(d.workingCopy(1)), save);
                     // The running game now plays this copy: it is bound to file and slot, and
                     // both of its versions equal the installed bytes, so its next save finds the
                     // file unchanged.
                     ActiveSaveFile& active = d.step().activeSave();
                     EXPECT_EQ(active.file(), d.workingCopy(1));
                     EXPECT_EQ(active.slot(), 1);
                     EXPECT_EQ(active.loadedBaseline(), (SaveFileVersion{true, save}));
                     EXPECT_EQ(active.fileVersion(), (SaveFileVersion{true, save}));
                     // The next backup is due 300000 ticks after the desk's clock of 1000, at
                     // 301000. The cast throws if the active save is of another type.
                     EXPECT_EQ(dynamic_cast<ActiveSaveRecord&>(active).backup.dueTick, 1000u + 300000u);
                   }});
  cases.push_back({"install of a new game",
                   [](OrderDesk&, const std::string&) {
                     // A new game brings no bytes and needs no record. The game is bound to the
                     // slot's path although no file is there yet.
                     return Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 4}, {"newGame", true}};
                   },
                   true, says(""),
                   [](OrderDesk& d, const std::string&) {
                     EXPECT_EQ(contentOf(d.workingCopy(4)), std::nullopt);
                     EXPECT_EQ(d.step().activeSave().file(), d.workingCopy(4));
                   }});
  cases.push_back({"install while the running game cannot be written",
                   [](OrderDesk& d, const std::string& save) {
                     d.copies().record(d.workingCopy(1), true);
                     // Output that waits for the player is what keeps the running game from being
                     // written. The install has to stop before it changes the file or the binding.
                     d.player.played.outputQueue().setWaiting(true);
                     return Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}};
                   },
                   false, says("Please finish the battle or dialogue before saving."),
                   [](OrderDesk& d, const std::string&) {
                     EXPECT_EQ(contentOf(d.workingCopy(1)), std::nullopt);
                     EXPECT_EQ(d.step().activeSave().file(), std::filesystem::path());
                   }});
  cases.push_back({"install without bytes",
                   [](OrderDesk& d, const std::string&) {
                     // The record is there, so the refusal can come only from the missing bytes.
                     d.copies().record(d.workingCopy(1), true);
                     return Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}};
                   },
                   false, says(kUnexplained), nothingElse});
  // ---- discard ----
  cases.push_back(
      {"discard keeps the bytes beside the working copy",
       [](OrderDesk& d, const std::string& save) {
         EXPECT_TRUE(d.run(Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}}).first);
         return Json{{"kind", "discard"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}};
       },
       true, says(""),
       [](OrderDesk& d, const std::string& save) {
         EXPECT_EQ(readLocalJournal(d.journal()), "");
         // The bytes given up are kept as one backup of this working copy and of no other slot.
         const std::vector<BackupEntry> kept = listBackups(d.workingCopy(1));
         ASSERT_EQ(kept.size(), 1u);
         EXPECT_EQ(readSaveBytes(kept.front().file), save);
         EXPECT_TRUE(listBackups(d.workingCopy(2)).empty()) << "another slot's backups";
       }});
  cases.push_back(
      {"discard without bytes",
       [](OrderDesk& d, const std::string& save) {
         EXPECT_TRUE(d.run(Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", save}}).first);
         return Json{{"kind", "discard"}, {"owner", "Rowan"}, {"slot", 1}};
       },
       false, says(kUnexplained),
       [](OrderDesk& d, const std::string&) { EXPECT_NE(readLocalJournal(d.journal()), ""); }});
  // ---- any other kind ----
  cases.push_back({"an unknown kind with an owner and a slot",
                   [](OrderDesk&, const std::string&) {
                     // With owner and slot in order, the kind itself is what gets refused, and in
                     // words of its own.
                     return Json{{"kind", "copy-local"}, {"owner", "Rowan"}, {"slot", 1}};
                   },
                   false, says("Unknown local save action."), nothingElse});
  cases.push_back({"an unknown kind without an owner",
                   [](OrderDesk&, const std::string&) {
                     // The missing owner is noticed before the unknown kind, so the general text
                     // is heard.
                     return Json{{"kind", "copy-local"}, {"slot", 1}};
                   },
                   false, says(kUnexplained), nothingElse});
  // ---- slots that are not one: a conversion would have named another slot's file ----
  for (const Json& slot : {Json(2.9), Json(true), Json(-3), Json(5), Json("1")}) {
    // A plain conversion would turn 2.9 into 2 and true into 1, both real slots. With five values
    // and six kinds this makes 30 cases.
    for (const char* kind : {"local-read", "local-write"}) {
      // Kind and slot are captured by value, as the loop variables are gone when the case runs.
      cases.push_back({kind,
                       [kind, slot](OrderDesk&, const std::string& save) {
                         return Json{{"kind", kind}, {"slot", slot}, {"expectedDigest", kEmptyDigest}, {"bytes", save}};
                       },
                       false, says(kLocalSlotInvalid),
                       [](OrderDesk& d, const std::string&) {
                         // All five slots are looked at, since a converted number could have
                         // reached another one than expected.
                         for (int n = 0; n < 5; ++n) EXPECT_EQ(contentOf(d.localSlot(n)), std::nullopt);
                       }});
    }
    for (const char* kind : {"stage", "committed", "install", "discard"}) {
      cases.push_back({kind,
                       [kind, slot](OrderDesk& d, const std::string& save) {
                         // With a record for all five copies, a refusal cannot come from a missing
                         // record; the slot number is the cause left.
                         for (int n = 0; n < 5; ++n) d.copies().record(d.workingCopy(n), true);
                         return Json{{"kind", kind}, {"owner", "Rowan"}, {"slot", slot}, {"bytes", save}};
                       },
                       false, says(kOnlineSlotInvalid),
                       [](OrderDesk& d, const std::string&) {
                         EXPECT_EQ(readLocalJournal(d.journal()), "");
                         // Two levels above a slot's file lies the account folder, so not even
                         // that may have been created.
                         EXPECT_FALSE(std::filesystem::exists(d.workingCopy(0).parent_path().parent_path()));
                       }});
    }
  }
  return cases;
}

// A fresh folder and desk for each case keep one case's files out of the next.
TEST(LocalWorkOrders, EveryKindAnswersExactlyAndLeavesTheFilesAsItSays) {
  for (const OrderCase& c : orderCases()) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    OrderDesk desk(folder.path());
    // Taken before the order runs, so an order that changes the running game cannot change what is
    // expected.
    const std::string save = desk.runningSave();
    const Json order = c.order(desk, save);
    // Orders can carry a whole save, so the trace shows no more than the first 120 characters.
    SCOPED_TRACE(order.dump().substr(0, 120));
    const auto [ok, answer] = desk.run(order);
    EXPECT_EQ(ok, c.ok);
    // The expected answer is worked out after the run, because some cases build it from the last
    // answer.
    EXPECT_EQ(answer, c.answer(desk, save));
    c.after(desk, save);
  }
}

// A save text changed in one place of its document.
std::string edited(const std::string& save, const std::function<void(Json&)>& change) {
  // Needs a save that is a JSON document; other text throws here.
  Json document = Json::parse(save);
  change(document);
  return document.dump();
}

// The step lists the slots again without a whole read of a text it accepted before; every listing must still equal
// one that reads each slot in full, over good texts and texts each refused by a different check, one after the
// other in the same slot (so that a text accepted earlier is replaced by a damaged one).
TEST(LocalWorkOrders, ListingAgainGivesWhatAWholeReadOfEverySlotGives) {
  test::TempFolder folder;
  OrderDesk desk(folder.path());
  State state = desk.player.game.state;
  state.dailyZone = "Europe/Berlin";
  // The edits below reach into a JSON document, which the running save in its older text form is
  // not.
  const std::string save = writeSave10Document(*desk.player.played.database, state, "orvane", 31);
  // The return type has to be written out as a reference. Without it the lambda would return a
  // copy, and the edits would be lost.
  auto journey = [](Json& document) -> Json& { return document.at("sections").at("journey").at("data"); };
  // The order matters: good and damaged texts take turns in one slot, so anything remembered about
  // an earlier text would show up as a wrong answer for the next. The first text comes back near
  // the end, after several refused ones.
  const std::vector<std::pair<const char*, std::string>> texts{
      {"the running game's save", save},
      {"a flag given twice", edited(save,
                                    [&](Json& document) {
                                      Json& flags = journey(document).at("flags");
                                      flags.push_back("listing:twice");
                                      flags.push_back("listing:twice");
                                    })},
      {"the same save with one flag more", edited(save, [&](Json& d) { journey(d).at("flags").push_back("x"); })},
      {"money as text",
       edited(save, [](Json& document) { document.at("sections").at("player").at("data").at("money") = "many"; })},
      {"a map that is not text", edited(save, [&](Json& d) { journey(d).at("map") = 7; })},
      {"the save cut short", save.substr(0, save.size() / 2)},
      {"an empty file", ""},
      {"the running game's save again", save},
      {"an older text save that does not read", "YORL_SAVE 9 \"nowhere\""},
      {"the running game as an older text save", desk.runningSave()},
  };
  // The texts that must list without an error; the others must list with one.
  const std::set<std::string> readable{"the running game's save", "the same save with one flag more",
                                       "the running game's save again", "the running game as an older text save"};
  // Handed directly to the listing function and not to the step. Its last members are empty, so it
  // brings along nothing from the listings the step has made.
  const LocalSlotContext fullRead{SaveSlots{folder.path() / "user"},
                                  *desk.player.played.database,
                                  desk.player.played.localization,
                                  desk.step().activeSave(),
                                  false,
                                  {},
                                  {}};
  // Slot 0 holds a good save throughout, to show that a damaged neighbour does not disturb it.
  put(desk.localSlot(0), save);
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    put(desk.localSlot(3), text);
    const std::string whole = listLocalSlots(fullRead);
    const Json slots = Json::parse(whole).at("slots");
    EXPECT_EQ(slots.at(0).at("error"), "");
    EXPECT_EQ(slots.at(3).at("error") == "", readable.contains(name));
    // The first listing meets the text newly written, the second meets it unchanged; both have to
    // equal the direct listing to the letter.
    for (int listing = 0; listing < 2; ++listing) {
      EXPECT_EQ(desk.run(Json{{"kind", "local-list"}}), (std::pair<bool, std::string>{true, whole})) << listing;
    }
  }
}

TEST(LocalWorkOrders, AListingReadingCheckedSavesFromTheirRecordsListsWhatTheWholeChecksListed) {
  test::TempFolder folder;
  OrderDesk desk(folder.path());
  const Database& database = *desk.player.played.database;
  ASSERT_EQ(database.contentIdentity.size(), 64u);
  State state = desk.player.game.state;
  state.dailyZone = "Europe/Berlin";
  const std::string save = writeSave10Document(database, state, "orvane", 31);
  put(desk.localSlot(0), save);
  // Slot 2 holds the older text form and slot 3 a save cut in half, so both formats and a refused
  // save take part.
  put(desk.localSlot(2), desk.runningSave());
  put(desk.localSlot(3), save.substr(0, save.size() / 2));
  // Each listing is the first of a session: nothing is kept between them but the records beside the saves.
  const LocalSlotContext firstOfSession{SaveSlots{folder.path() / "user"},
                                        database,
                                        desk.player.played.localization,
                                        desk.step().activeSave(),
                                        false,
                                        {},
                                        {}};
  // The first listing leaves a caption record beside the two saves it accepted and none beside the
  // damaged one.
  const std::string whole = listLocalSlots(firstOfSession);
  for (const int slot : {0, 2}) EXPECT_TRUE(std::filesystem::is_regular_file(captionRecordPath(desk.localSlot(slot))));
  EXPECT_FALSE(std::filesystem::exists(captionRecordPath(desk.localSlot(3))));
  // Now the records exist, and the result must be the same as without them.
  EXPECT_EQ(listLocalSlots(firstOfSession), whole);
  // A record never speaks for bytes it was not written for.
  put(desk.localSlot(0), save.substr(0, save.size() / 2));
  // The record of slot 0 still lies there, but the bytes are now cut in half: the listing has to
  // report the error, while slot 2 stays readable.
  const Json slots = Json::parse(listLocalSlots(firstOfSession)).at("slots");
  EXPECT_NE(slots.at(0).at("error"), "");
  EXPECT_EQ(slots.at(2).at("error"), "");
}

TEST(LocalWorkOrders, StagingTheRunningGamesFileComparesWithWhatTheGameLoaded) {
  test::TempFolder folder;
  OrderDesk desk(folder.path());
  const std::string save = desk.runningSave();
  const std::filesystem::path file = desk.workingCopy(1);
  put(file, save);
  // This record describes the file before the game saved into it, so it is out of date from the
  // next write on.
  desk.copies().record(file, true);
  // The game plays the working copy and saved into it since the record was made.
  ActiveSaveFile& active = desk.step().activeSave();
  active.bind(file, 1);
  const std::string saved = save + "\n";
  put(file, saved);
  // Tells the active save that the longer text is both what it loaded and what lies in the file.
  active.setVersions({true, saved}, SaveFileVersion{true, saved});
  const Json stage{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}};
  // Without the bind flag the file is compared with the old record and counts as changed.
  EXPECT_EQ(desk.run(stage), (std::pair<bool, std::string>{false, kWorkingChanged}));
  Json bound = stage;
  bound["bind"] = true;
  // With the flag it is compared with what the running game knows of its file, which matches.
  EXPECT_EQ(desk.run(bound), (std::pair<bool, std::string>{true, ""}));
  // Edited outside after that save: the binding's comparison refuses it too.
  put(file, "edited");
  EXPECT_EQ(desk.run(bound), (std::pair<bool, std::string>{false, kWorkingChanged}));
}

// Covers the text of an unknown action and that of a changed working copy. The desk renders both
// with its own player's language, German here.
TEST(LocalWorkOrders, TheRefusalsAreSpokenInThePlayersLanguage) {
  test::TempFolder folder;
  OrderDesk desk(folder.path(), "de");
  EXPECT_EQ(desk.run(Json{{"kind", "copy-local"}, {"owner", "Rowan"}, {"slot", 1}}),
            (std::pair<bool, std::string>{false, "Unbekannte lokale Speicheraktion."}));
  EXPECT_EQ(desk.run(Json{{"kind", "local-read"}, {"slot", 0}, {"expectedDigest", kEmptyDigest}}),
            (std::pair<bool, std::string>{
                false, "Die lokale Arbeitskopie des Online-Spielstands hat sich geändert. Bitte lade sie erneut."}));
}

TEST(LocalWorkOrders, SignedOutTheWorkingCopiesLieInTheFolderOfTheEmptyName) {
  test::TempFolder folder;
  const OnlineWorkingCopies copies(folder.path());
  // The folder is named by the digest of the account name, so a signed-out session has a folder of
  // its own as well.
  EXPECT_EQ(copies.accountFolder(""), folder.path() / kEmptyDigest);
  EXPECT_EQ(copies.slotFile("Rowan", 3).parent_path().parent_path(), folder.path() / sha256Hex("Rowan"));
  // Each of the two slots has a backup folder of its own; with a shared one, a listing for one
  // slot would show the other's backups.
  EXPECT_NE(backupFolder(copies.slotFile("Rowan", 1)), backupFolder(copies.slotFile("Rowan", 2)));
}

TEST(TradeCheckpointHandOff, TheRecordStaysUntilTheTargetFinishedAndAnEmptyOutcomeIsSaved) {
  // Needed just for its texts: outcomes are rendered before they are compared.
  const test::ShippedPlayer player("en");
  struct Reported {
    std::string digest;
    bool saved;
    std::string outcome;
  };
  std::vector<Reported> reported;
  // Renders the outcome at once, so that the list holds plain text to compare.
  const auto report = [&](const std::string& digest, bool saved, const LocalizedText& outcome) {
    reported.push_back({digest, saved, outcome.render(player.played.localization)});
  };
  struct Case {
    int target;
    std::optional<LocalizedText> outcome;
    bool saved;
  };
  // An empty outcome text means the checkpoint was saved; a text with words is the reason why it
  // was not.
  const std::vector<Case> cases = {
      {0, LocalizedText(std::string()), true},
      {1, localizedText("database.server.failed", "The online service is unavailable.", {}), false},
  };
  for (const Case& c : cases) {
    reported.clear();
    // A new pending checkpoint for each case, as finishing clears it.
    std::optional<PendingCheckpoint> pending = PendingCheckpoint{c.target, std::string(64, 'a')};
    std::vector<int> asked;
    std::optional<LocalizedText> waiting;
    // Hands an outcome out once and forgets it, and notes which target was asked for.
    const auto take = [&](int target) {
      asked.push_back(target);
      return std::exchange(waiting, std::nullopt);
    };
    // The target has not finished yet: nothing is reported and the pending checkpoint stays.
    EXPECT_FALSE(finishTradeCheckpoint(pending, take, player.played.localization, report));
    EXPECT_TRUE(pending.has_value());
    waiting = c.outcome;
    // With an outcome waiting, the checkpoint is reported and cleared in the same call.
    EXPECT_TRUE(finishTradeCheckpoint(pending, take, player.played.localization, report));
    EXPECT_FALSE(pending.has_value());
    // Nothing is pending any more, so this call does not ask the target: three calls leave two
    // entries in the list of targets asked.
    EXPECT_FALSE(finishTradeCheckpoint(pending, take, player.played.localization, report));
    EXPECT_EQ(asked, (std::vector<int>{c.target, c.target}));
    // Checked before the first report is read, as an empty list has no front.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.front().digest, std::string(64, 'a'));
    EXPECT_EQ(reported.front().saved, c.saved);
    EXPECT_EQ(reported.front().outcome, c.outcome->render(player.played.localization));
  }
}

// ---- a transfer cut short ----

// The program stops at one step of an upload of the player's save into online slot 1, which held `before`; the next
// start finds the journal and takes the transfer up or gives it up. Nothing of either save may be lost.
struct CrashCase {
  const char* name;
  // Runs the steps before the stop.
  std::function<void(OrderDesk&, const std::string& before, const std::string& after)> steps;
};

TEST(TransferCutShort, TheNextStartResumesOrDiscardsWithoutLosingThePlayersSave) {
  const std::vector<CrashCase> cases = {
      {"after stage",
       [](OrderDesk& d, const std::string&, const std::string& after) {
         d.copies().record(d.workingCopy(1), true);
         // A fatal assertion in here leaves this function and not the whole test.
         ASSERT_TRUE(d.run(Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}}).first);
       }},
      {"after committed",
       [](OrderDesk& d, const std::string&, const std::string& after) {
         d.copies().record(d.workingCopy(1), true);
         ASSERT_TRUE(d.run(Json{{"kind", "stage"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}}).first);
         ASSERT_TRUE(d.run(Json{{"kind", "committed"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}}).first);
       }},
  };
  for (const CrashCase& c : cases) {
    // Both ways of going on start from a folder of their own, because either of them ends the
    // transfer.
    for (const bool resume : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (resume ? ", resumed" : ", discarded"));
      test::TempFolder folder;
      std::string before;
      std::string after;
      {
        // The first desk lives in a block of its own. Its end stands for the end of the program:
        // what the next desk knows, it has to find on disk.
        OrderDesk first(folder.path());
        before = first.runningSave();
        put(first.workingCopy(1), before);
        // The changed money makes the two saves differ, so the checks below can tell which one a
        // file holds.
        first.player.played.state.money += 1234;
        after = first.runningSave();
        c.steps(first, before, after);
      }
      // Built on the same folder, so its constructor reads the journal the first desk left.
      OrderDesk next(folder.path());
      const std::string journal = readLocalJournal(next.journal());
      // The journal tells the two stops apart: it is empty once the commit went through and filled
      // while the transfer is open.
      if (journal.empty()) {
        // The transfer had finished: the working copy holds the uploaded save.
        EXPECT_EQ(contentOf(next.workingCopy(1)), after);
        continue;
      }
      // Staging wrote the journal alone; the working copy still holds the earlier save.
      EXPECT_EQ(contentOf(next.workingCopy(1)), before);
      if (resume) {
        // The order is sent by a desk that did not stage it, and it says so with its resume flag.
        const auto [ok, answer] =
            next.run(Json{{"kind", "committed"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}, {"resume", true}});
        EXPECT_TRUE(ok) << answer;
        EXPECT_EQ(contentOf(next.workingCopy(1)), after);
      } else {
        ASSERT_TRUE(next.run(Json{{"kind", "discard"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}}).first);
        // Giving up leaves the earlier save in place, and the one that was to be uploaded is kept
        // as a backup. Neither of them is lost.
        EXPECT_EQ(contentOf(next.workingCopy(1)), before);
        const std::vector<BackupEntry> kept = listBackups(next.workingCopy(1));
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(readSaveBytes(kept.front().file), after);
      }
      // Whichever way was taken, no open transfer may remain for another start.
      EXPECT_EQ(readLocalJournal(next.journal()), "");
    }
  }
}

// A first, undisturbed install counts the file calls. Then the install is repeated once per call,
// with the process killed at call 1, at call 2 and so on up to the last, and a new desk has to
// cope with what is left.
TEST(TransferCutShort, AnInstallKilledAtAnyFileCallLeavesTheOldOrTheNewSaveWhole) {
  using Fault = platform::FaultInjectingFileOperations::Fault;
  test::TempFolder probeFolder;
  std::size_t calls = 0;
  std::string before;
  std::string after;
  {
    OrderDesk probe(probeFolder.path());
    before = probe.runningSave();
    put(probe.workingCopy(1), before);
    probe.player.played.state.money += 1234;
    after = probe.runningSave();
    // Made before the counting begins, so the number covers the install alone.
    probe.copies().record(probe.workingCopy(1), true);
    platform::FaultInjectingFileOperations counting(false);
    // Replaces the file operations until the end of this block.
    const platform::FileOperationsOverride installed(counting);
    ASSERT_TRUE(probe.run(Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}}).first);
    calls = counting.calls().size();
  }
  // With no calls counted the loop below would not run at all, and the test would pass without
  // having tested anything.
  ASSERT_GT(calls, 0u);
  for (std::size_t k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed at call " + std::to_string(k));
    test::TempFolder folder;
    {
      OrderDesk first(folder.path());
      put(first.workingCopy(1), before);
      first.copies().record(first.workingCopy(1), true);
      // The install runs in a child process so that it can really die in the middle, with no
      // destructor tidying up, while the test itself goes on.
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      // A child that outlives the install leaves through _exit, which skips destructors and keeps
      // it from removing the folder the parent still needs.
      if (child == 0) {
        platform::FaultInjectingFileOperations killing(Fault::kill, k, false);
        const platform::FileOperationsOverride installed(killing);
        (void)first.run(Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}});
        ::_exit(0);
      }
      int status = 0;
      // Waits for the child to be gone, so the file no longer changes when it is read.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    // The next start installs the same download again, resuming from whatever the working copy holds now.
    OrderDesk next(folder.path());
    const std::optional<std::string> left = contentOf(next.workingCopy(1));
    // The old save or the new one, in full: a missing, empty or partly written file fails here.
    EXPECT_TRUE(left == before || left == after) << (left ? left->substr(0, 40) : "missing");
    // The kill may have come before or after the new bytes were in place, and the resumed install
    // has to accept both.
    const auto [ok, answer] =
        next.run(Json{{"kind", "install"}, {"owner", "Rowan"}, {"slot", 1}, {"bytes", after}, {"resume", true}});
    EXPECT_TRUE(ok) << answer;
    EXPECT_EQ(contentOf(next.workingCopy(1)), after);
  }
}

}  // namespace
}  // namespace working_copies_test
}  // namespace yorl

namespace yorl {
namespace working_copies_test {
namespace {

// Answers every request with an empty success after the gate opens, recording what it was sent.
class GatedTransport final : public net::HttpTransport {
 public:
  // Lives apart from the transport, which the driver makes and owns. The test reads it while a
  // request is running, so the lists are guarded by the lock.
  struct Shared {
    std::mutex lock;
    std::vector<net::HttpRequest> sent;
    // Kept to see that a flag was handed over. The flags belong to the caller and are not read
    // here.
    std::vector<const std::atomic<bool>*> cancels;
    // A gate that was not set is invalid, and requests then pass without waiting.
    std::shared_future<void> gate;
  };
  explicit GatedTransport(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  net::HttpResponse request(const net::HttpRequest& request, const std::atomic<bool>* cancel) override {
    std::shared_future<void> gate;
    {
      // The lock covers the recording and the copy of the gate, not the wait. Holding it while
      // waiting would block a test that counts the requests before it opens the gate.
      const std::lock_guard<std::mutex> held(shared_->lock);
      shared_->sent.push_back(request);
      shared_->cancels.push_back(cancel);
      gate = shared_->gate;
    }
    if (gate.valid()) gate.wait();
    net::HttpResponse response;
    response.status = 500;
    response.body = "{}";
    return response;
  }

 private:
  std::shared_ptr<Shared> shared_;
};

// The session as its driver serves it, with a request or a local work order the test leaves waiting as if the session
// had composed it, and their outcomes recorded instead of handed to the session; the rest is the session's own.
class WaitingWork final : public OnlineSavesWork {
 public:
  // Holds a reference, so the saves have to outlive this object.
  explicit WaitingWork(DatabaseSaves& saves) : saves_(saves) {}

  // Taking empties the place, so the same request cannot go out twice; an empty text means that
  // nothing is waiting.
  std::string takeRequest() override { return std::exchange(request, std::string()); }
  std::string token() const override { return "token-1"; }
  void response(std::uint32_t status, const std::string&) override { replies.push_back(status); }
  void serviceFailed() override { ++failures; }
  // Follows the same rule as the request: taken once, and empty when there is none.
  std::string takeLocalWork() override { return std::exchange(localWork, std::string()); }
  void localResult(bool ok, const std::string&) override { localResults.push_back(ok); }
  // From here on the questions go to the real session, so the driver sees its account, game and
  // database.
  std::string signedInAccount() const override { return saves_.signedInAccount(); }
  bool hasBoundSave() const override { return saves_.hasBoundSave(); }
  GameParts& workGame() override { return saves_.workGame(); }
  const Database& workDatabase() const override { return saves_.workDatabase(); }

  std::string request;
  std::string localWork;
  std::vector<std::uint32_t> replies;
  int failures = 0;
  std::vector<bool> localResults;

 private:
  DatabaseSaves& saves_;
};

class RequestDesk {
 public:
  // hooks() is called while the members are still being built. It uses the folder and the shared
  // state, which is why those are declared before the driver.
  RequestDesk() : desk(folder.path()), work(desk.saves), driver(work, hooks()) {
    // Starts with an empty journal at the desk's path. The driver then keeps its working copies at
    // the paths the desk names.
    driver.useJournal(desk.journal(), "");
  }

  OnlineSavesPollHooks hooks() {
    OnlineSavesPollHooks made;
    made.endpoint = "https://127.0.0.1:1/api";
    made.saveRoot = folder.path() / "user";
    // The shared state is captured by value, so a transport still running keeps it alive.
    made.makeTransport = [shared = shared] { return std::make_unique<GatedTransport>(shared); };
    // Collects what the player would be told.
    made.announce = [this](const std::string& line) { notices.push_back(line); };
    return made;
  }

  // Leaves the request text waiting in the session as if it had composed it.
  void wait(const std::string& text) { work.request = text; }
  // The driver of this desk, not the one attached inside the order desk; the two keep separate
  // records.
  OnlineSavesPoll& step() { return driver; }
  OnlineWorkingCopies& copies() { return *driver.workingCopies(); }
  std::size_t sentCount() {
    const std::lock_guard<std::mutex> held(shared->lock);
    return shared->sent.size();
  }
  // Returns a copy, so the caller can read it without holding the lock. An index with no request
  // throws.
  net::HttpRequest sent(std::size_t i) {
    const std::lock_guard<std::mutex> held(shared->lock);
    return shared->sent.at(i);
  }
  // Polls until the running request's reply was handed over.
  void collect() {
    // Polling is what hands the reply over. At one millisecond a round, the loop gives up after 20
    // seconds or a little more instead of hanging.
    for (int round = 0; round < 20000 && driver.requestInFlight(); ++round) {
      driver.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(step().requestInFlight()) << "the request did not end";
  }

  // The order of these members is their order of construction: the driver comes last because it
  // uses the ones before it, and it is destroyed first.
  test::TempFolder folder;
  std::shared_ptr<GatedTransport::Shared> shared = std::make_shared<GatedTransport::Shared>();
  std::vector<std::string> notices;
  OrderDesk desk;
  WaitingWork work;
  OnlineSavesPoll driver;
};

TEST(OnlineSaveRequestRoad, EachActionGoesOutWithItsLimitsAndTheSignInToken) {
  struct Case {
    const char* action;
    std::int32_t transfer;
    const char* contentType;
  };
  // The two actions that carry a save, get and put, are sent as transfers; the list and the
  // deletion are not.
  for (const Case& c : {Case{"saves.list", 0, "application/json"}, Case{"saves.get", 1, "application/json"},
                        Case{"saves.delete", 0, "application/json"}, Case{"saves.put", 1, "multipart/form-data"}}) {
    SCOPED_TRACE(c.action);
    RequestDesk road;
    const std::string text = Json{{"action", c.action}, {"slot", 1}}.dump();
    road.wait(text);
    road.driver.poll();
    road.collect();
    ASSERT_EQ(road.sentCount(), 1u);
    const net::HttpRequest sent = road.sent(0);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.url, "https://127.0.0.1:1/api");
    EXPECT_EQ(sent.transfer, c.transfer);
    // The same for all four actions: 32 MiB, which is 33554432 bytes, plus 4096.
    EXPECT_EQ(sent.responseLimit, 33558528u);
    // Only the beginning is compared, since a multipart type is followed by its boundary.
    EXPECT_TRUE(sent.headers.at("Content-Type").starts_with(c.contentType));
    EXPECT_EQ(sent.headers.at("Authorization"), "Bearer token-1");
    // Outside transfers the body is the session's own text, sent on unchanged.
    if (c.transfer == 0) {
      EXPECT_EQ(sent.body, text);
    }
    // Each request is given a flag through which it can be cancelled while it runs.
    EXPECT_NE(road.shared->cancels.at(0), nullptr);
  }
}

TEST(OnlineSaveRequestRoad, ARequestThatIsNotJsonFailsInTheSessionAndIsSpoken) {
  RequestDesk road;
  // The action lacks its quotation marks, so the text does not parse.
  road.wait("{\"action\": saves.list}");
  road.driver.poll();
  EXPECT_FALSE(road.step().requestInFlight());
  // The request fails before a transport is used, so nothing goes out.
  EXPECT_EQ(road.sentCount(), 0u);
  EXPECT_EQ(road.work.failures, 1) << "the session hears that its request failed";
  ASSERT_EQ(road.notices.size(), 1u);
  EXPECT_TRUE(road.notices.front().starts_with("The local online save is unavailable: ")) << road.notices.front();
  // The notice has to go on after its fixed beginning and name the cause.
  EXPECT_GT(road.notices.front().size(), std::string("The local online save is unavailable: ").size());
}

// The same file is changed between the requests, so the record shows which version each action
// took or kept.
TEST(OnlineSaveRequestRoad, ADownloadReplacesTheRecordAndAnUploadKeepsTheEarlierOne) {
  RequestDesk road;
  const std::filesystem::path file = road.desk.workingCopy(2);
  put(file, "first");
  // Waits for each request to end, so that the next one is not left standing behind it.
  const auto sendAndCollect = [&](const char* action) {
    road.wait(Json{{"action", action}, {"slot", 2}}.dump());
    road.driver.poll();
    road.collect();
  };
  sendAndCollect("saves.put");
  EXPECT_EQ(road.copies().records().at(file), (SaveFileVersion{true, "first"}));
  put(file, "second");
  sendAndCollect("saves.put");
  // The file now says second, yet the upload keeps the older record. That way a change made since
  // the record was taken can still be noticed.
  EXPECT_EQ(road.copies().records().at(file), (SaveFileVersion{true, "first"}));
  sendAndCollect("saves.get");
  // A download starts from the file as it is now, so its record takes the place of the earlier
  // one.
  EXPECT_EQ(road.copies().records().at(file), (SaveFileVersion{true, "second"}));
  put(file, "third");
  sendAndCollect("saves.list");
  EXPECT_EQ(road.copies().records().at(file), (SaveFileVersion{true, "third"}));
  // Asking for the list records all five slots, including those without a file.
  EXPECT_EQ(road.copies().records().size(), 5u);
}

TEST(OnlineSaveRequestRoad, ARequestWaitingBehindARunningOneStaysWithTheSessionWhileItRuns) {
  RequestDesk road;
  // Declared after the desk and so destroyed before it. If an assertion ends the test early, the
  // broken promise still releases the waiting request.
  std::promise<void> open;
  road.shared->gate = open.get_future().share();
  road.wait(Json{{"action", "saves.list"}}.dump());
  road.driver.poll();
  ASSERT_TRUE(road.step().requestInFlight());
  // The request runs on a thread of its own, so it may reach the transport some time after the
  // poll has returned.
  for (int round = 0; round < 20000 && road.sentCount() == 0; ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const std::string second = Json{{"action", "saves.get"}, {"slot", 0}}.dump();
  road.wait(second);
  // Several polls in a row must not take the second request while the first is held at the gate.
  for (int i = 0; i < 3; ++i) road.driver.poll();
  EXPECT_EQ(road.sentCount(), 1u);
  // The text is still in the session's hands, unchanged, and not stored in the driver.
  EXPECT_EQ(road.work.request, second);
  open.set_value();
  // The gate stays open once it is opened, so a second request taken up during these polls passes
  // at once.
  road.collect();
}

TEST(OnlineSaveRequestRoad, AnUnknownOrderFailsAndTheWaitingRequestStillGoesOutInThatStep) {
  RequestDesk road;
  std::promise<void> open;
  // The gate holds the request, so it is certain to be still running when it is looked for after
  // the poll.
  road.shared->gate = open.get_future().share();
  road.work.localWork = Json{{"kind", "copy-local"}, {"owner", "Rowan"}, {"slot", 1}}.dump();
  road.wait(Json{{"action", "saves.list"}}.dump());
  // One poll has to deal with both: it answers the order and starts the request.
  road.driver.poll();
  EXPECT_EQ(road.notices, std::vector<std::string>{"Unknown local save action."});
  // The session is told once that its order failed, besides the notice for the player.
  EXPECT_EQ(road.work.localResults, std::vector<bool>{false});
  // The failed order did not end the step before the request was taken.
  EXPECT_TRUE(road.step().requestInFlight());
  open.set_value();
  road.collect();
}

}  // namespace
}  // namespace working_copies_test
}  // namespace yorl
