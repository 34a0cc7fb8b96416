// The online saves session without a network: the checks of every reply, the stored transfer envelope, the trade
// checkpoint and the binding of the running game, driven through the session's own operations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/online_save_links.h"
#include "online/online_saves_support.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using test::SavesDesk;
using test::savesReply;
using test::slotEntries;

// Objects nested to the depth around "ok": false, the root counted as one.
std::string nestedFailure(int depth) {
  // The nesting is made of arrays inside the root object, depth - 1 of them: depth 3 gives
  // {"ok":false,"x":[[1]]}. Below 2 there is nothing to nest and the plain refusal is returned.
  std::string text = R"({"ok":false,"x":)";
  for (int i = 1; i < depth; ++i) text += "[";
  text += "1";
  for (int i = 1; i < depth; ++i) text += "]";
  return depth < 2 ? R"({"ok":false})" : text + "}";
}

// Digits stay as they are, so a digest changes through its letters a to f. The cast to unsigned
// char is needed because std::toupper is undefined for negative values other than EOF.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class DatabaseSavesTest : public ::testing::Test {
 protected:
  // Whatever was said while the desk was set up is taken away here, so a test hears just what its
  // own steps cause.
  DatabaseSavesTest() { (void)desk.heard(); }
  SavesDesk desk;
};

// ---- "saves.put" ----

struct PutCase {
  const char* name;
  std::uint32_t status;
  // A function instead of a fixed text, because the digest is known only after the desk has
  // produced its save; a case can then echo it, distort it or ignore it.
  std::function<std::string(const std::string& digest)> body;
  // Empty: confirmed and stored.
  std::string heard;
};

TEST_F(DatabaseSavesTest, AnUploadIsStoredOnlyWhenTheReplyConfirmsExactlyItsSlotRevisionAndBytes) {
  const auto data = [](int slot, std::uint64_t revision, const std::string& digest) {
    return savesReply(Json{{"slot", slot}, {"revision", revision}, {"digest", digest}});
  };
  // Shared by the replies that cannot be read as an answer at all: broken JSON, members of the
  // wrong type and nesting that is too deep.
  const std::string invalid = "The online service returned an invalid response. Please retry the transfer later.";
  // The upload goes out for slot 2 at revision 7, so a confirmation has to name slot 2, revision 8
  // and the digest in lower case. The other rows each break one condition, or fail before the data
  // is looked at.
  const PutCase cases[] = {
      {"confirmed", 200, [&](const std::string& d) { return data(2, 8, d); }, ""},
      {"same revision", 200, [&](const std::string& d) { return data(2, 7, d); },
       "Saving was not confirmed correctly."},
      {"other slot", 200, [&](const std::string& d) { return data(3, 8, d); }, "Saving was not confirmed correctly."},
      {"upper-case digest", 200, [&](const std::string& d) { return data(2, 8, upper(d)); },
       "Saving was not confirmed correctly."},
      {"too large for the server", 413, [](const std::string&) { return std::string("<html>Too large</html>"); },
       "The online service rejected the transfer because the request is too large. The save remains backed up on "
       "this device."},
      {"reply over the limit", 413, [](const std::string&) { return std::string(kOnlineReplyByteLimit + 1, ' '); },
       "The server response is too large."},
      {"reply at the limit", 200,
       [](const std::string&) {
         std::string body = R"({"ok":false})";
         // Trailing spaces are valid JSON white space, so this body fills the limit to the byte
         // and is still read as a refusal. The row before it is one byte longer and is turned away
         // for its size.
         return body + std::string(kOnlineReplyByteLimit - body.size(), ' ');
       },
       "The online service is unavailable."},
      {"ok not a boolean", 200, [](const std::string&) { return std::string(R"({"ok":"yes"})"); }, invalid},
      {"error not a text", 200, [](const std::string&) { return std::string(R"({"ok":true,"error":5})"); }, invalid},
      {"not JSON", 200, [](const std::string&) { return std::string("Internal error"); }, invalid},
      {"17 levels", 200, [](const std::string&) { return nestedFailure(17); }, invalid},
      {"16 levels", 200, [](const std::string&) { return nestedFailure(16); }, "The online service is unavailable."},
      {"not ok", 200, [](const std::string&) { return std::string(R"({"ok":false})"); },
       "The online service is unavailable."},
      {"server error with data", 500, [](const std::string&) { return std::string(R"({"ok":true,"data":{}})"); },
       "The online service is unavailable."},
      {"refusal with a text", 409,
       [](const std::string&) { return std::string(R"({"ok":false,"error":"Revision conflict"})"); },
       "The online service reported: Revision conflict"},
  };
  for (const PutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new desk for each case, since a failed upload leaves its envelope held and would get in
    // the way of the next one.
    SavesDesk fresh;
    fresh.bind(2, 7);
    fresh.saves.saveOnline(true);
    const Json upload = fresh.stageAndTakeUpload();
    // The request carries the revision the save is based on, 7, and not the one it hopes to
    // become.
    EXPECT_EQ(upload, (Json{{"action", "saves.put"}, {"slot", 2}, {"revision", 7}, {"bytes", fresh.runningSave()}}));
    const std::string digest = sha256Hex(fresh.runningSave());
    (void)fresh.heard();
    fresh.saves.response(c.status, c.body(digest));
    if (c.heard.empty()) {
      // The confirmation alone does not end the transfer. It orders a local commit, and after that
      // work is done the binding stands at 8 and the envelope is gone.
      const Json committed = fresh.finishLocalWork();
      EXPECT_EQ(committed.value("kind", ""), "committed");
      EXPECT_EQ(committed.value("confirmedRevision", 0), 8);
      EXPECT_TRUE(fresh.heardText("Online save stored."));
      EXPECT_EQ(fresh.saves.boundRevision(), 8u);
      EXPECT_FALSE(fresh.saves.hasUnconfirmedTransfer());
    } else {
      EXPECT_TRUE(fresh.heardText(c.heard));
      // A reply that fails must not order a commit, as that would drop the one copy waiting for a
      // retry.
      EXPECT_TRUE(fresh.saves.takeLocalWork().empty());
      EXPECT_FALSE(fresh.saves.isBusy());
      // The save stays on the device for a retry.
      EXPECT_TRUE(fresh.saves.hasUnconfirmedTransfer());
      // The binding stays at 7, so a retry is still based on the revision the server last
      // confirmed.
      EXPECT_EQ(fresh.saves.boundRevision(), 7u);
    }
  }
}

TEST_F(DatabaseSavesTest, AnExpiredSignInEndsWithTheServersOwnWords) {
  desk.bind(0, 1);
  desk.saves.saveOnline(true);
  (void)desk.stageAndTakeUpload();
  desk.saves.response(401, R"({"ok":false,"error":"Sign in first"})");
  EXPECT_TRUE(desk.heardText("The online service reported: Sign in first"));
  // A 401 also drops the token, so the session no longer counts as signed in with it.
  EXPECT_TRUE(desk.online.token().empty());
}

TEST_F(DatabaseSavesTest, AReplyAfterTheEnvelopeWasDiscardedConfirmsNothing) {
  // Read as the session reads them: whole revisions as unsigned numbers.
  const Json reply = Json::parse(R"({"slot": 0, "revision": 1, "digest": ")" + sha256Hex("x") + "\"}");
  // Revision 0 in the envelope is confirmed by revision 1 in the reply, with the digest taken over
  // the envelope's bytes "x".
  EXPECT_TRUE(confirmsUpload(reply, Json::parse(R"({"owner": "Rowan", "slot": 0, "revision": 0, "bytes": "x"})")));
  // With no envelope left there is nothing to compare, and the answer is a plain no instead of an
  // exception.
  EXPECT_FALSE(confirmsUpload(reply, nullptr));
}

TEST_F(DatabaseSavesTest, AFailedRequestLeavesNothingToSendAndTheEnvelopeHeld) {
  desk.bind(1, 0);
  desk.saves.saveOnline(true);
  (void)desk.stageAndTakeUpload();
  // Stands for a request that ended without any reply, so it is unknown whether the upload
  // arrived. The envelope therefore has to stay, and nothing is sent again by itself.
  desk.saves.serviceFailed();
  EXPECT_TRUE(desk.heardText(
      "The online service is unavailable. Any save not yet transferred remains backed up on this device."));
  EXPECT_TRUE(desk.saves.takeRequest().empty());
  EXPECT_FALSE(desk.saves.isBusy());
  EXPECT_TRUE(desk.saves.hasUnconfirmedTransfer());
}

// ---- sealed regions ----

TEST_F(DatabaseSavesTest, SealedRegionsOpenOnlyToTheBoundSaveOfTheAccountSignedInNow) {
  struct AccessCase {
    const char* name;
    bool granted;
    int boundSlot;
    const char* owner;
    bool signedIn;
    bool access;
  };
  // The first row meets all conditions, and each later row takes one of them away: the grant, the
  // binding, the matching owner or the sign-in.
  const std::vector<AccessCase> cases = {
      {"granted and bound", true, 2, "Rowan", true, true}, {"not granted", false, 2, "Rowan", true, false},
      {"not bound", true, -1, "Rowan", true, false},       {"another owner", true, 2, "Ilka", true, false},
      {"signed out", true, 2, "Rowan", false, false},
  };
  for (const AccessCase& c : cases) {
    SavesDesk fresh;
    if (c.boundSlot >= 0) {
      // The save is bound under the case's owner before Rowan signs in. With Ilka as owner, the
      // grant then belongs to an account that is no longer the one signed in.
      fresh.signInAs(c.owner);
      fresh.bind(c.boundSlot, 1, c.granted);
      fresh.signInAs("Rowan");
    } else {
      // The slot list's answer grants the regions without binding anything.
      fresh.saves.open("load");
      (void)fresh.saves.takeRequest();
      fresh.saves.response(200, savesReply(Json{{"slots", slotEntries()}, {"sealedAccess", c.granted}}));
    }
    if (!c.signedIn) {
      // Must succeed, or the case would go on signed in and check the wrong thing.
      ASSERT_TRUE(fresh.online.expireToken(test::kSavesToken)) << c.name;
    }
    const BoundOnlineSave* link = fresh.player.played.featureContext().links.find<BoundOnlineSave>();
    ASSERT_NE(link, nullptr);
    // The answer is worked out from the present sign-in, not remembered from the time of binding:
    // the token expired after the grant, and access is gone.
    EXPECT_EQ(link->sealedRegionAccess(), c.access) << c.name;
  }
}

TEST_F(DatabaseSavesTest, TheRegionTravelsRequestAsksTheServerAndItsAnswerReachesTheTravel) {
  desk.bind(1, 3);
  BoundOnlineSave* link = desk.player.played.featureContext().links.find<BoundOnlineSave>();
  ASSERT_NE(link, nullptr);
  // The running game knows the saves session only through this link. The request opens the session
  // and marks the online screen active until the answer arrives.
  link->requestSealedRegionAccess();
  EXPECT_TRUE(desk.saves.isOpen());
  EXPECT_TRUE(desk.player.played.screen().onlineScreenActive);
  EXPECT_EQ(Json::parse(desk.saves.takeRequest()), (Json{{"action", "saves.access"}}));
  (void)desk.heard();
  desk.saves.response(200, savesReply(Json{{"access", true}}));
  EXPECT_TRUE(link->sealedRegionAccess());
  // The answer closes the session and clears the screen mark together; if the mark stayed set, the
  // game would still count as showing an online screen.
  EXPECT_FALSE(desk.saves.isOpen());
  EXPECT_FALSE(desk.player.played.screen().onlineScreenActive);
  // No travel waits for the answer here, so the region travel refuses it aloud: the answer reached it.
  EXPECT_TRUE(desk.heardText("This journey is not available."));

  // A second request while the first is in flight is refused and asks nothing more.
  link->requestSealedRegionAccess();
  (void)desk.saves.takeRequest();
  // The request before was already taken for sending, so this one finds a transfer under way. It
  // is refused aloud and leaves no second request to be sent.
  link->requestSealedRegionAccess();
  EXPECT_TRUE(desk.heardText("The transfer is still in progress."));
  EXPECT_TRUE(desk.saves.takeRequest().empty());
}

// ---- "saves.get" and "saves.list" ----

TEST_F(DatabaseSavesTest, ALoadedSaveMustNameTheRequestedSlotARevisionAndItsExactDigest) {
  const std::string bytes = desk.runningSave();
  const std::string digest = sha256Hex(bytes);
  struct GetCase {
    const char* name;
    Json data;
    std::string heard;
  };
  // The slot and revision are judged separately from the digest and have their own message. A
  // revision must be a whole number that is not negative, so -1 and 1.5 fail although slot, bytes
  // and digest are right.
  const GetCase cases[] = {
      {"whole", {{"slot", 2}, {"revision", 4}, {"bytes", bytes}, {"digest", digest}}, ""},
      {"negative revision",
       {{"slot", 2}, {"revision", -1}, {"bytes", bytes}, {"digest", digest}},
       "The response does not match the requested save slot."},
      {"fractional revision",
       {{"slot", 2}, {"revision", 1.5}, {"bytes", bytes}, {"digest", digest}},
       "The response does not match the requested save slot."},
      {"other slot",
       {{"slot", 3}, {"revision", 4}, {"bytes", bytes}, {"digest", digest}},
       "The response does not match the requested save slot."},
      {"upper-case digest",
       {{"slot", 2}, {"revision", 4}, {"bytes", bytes}, {"digest", upper(digest)}},
       "The save was not fully transferred."},
  };
  for (const GetCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk fresh;
    // The request names just the slot, which is why the reply has to repeat it before its bytes
    // are accepted.
    EXPECT_EQ(test::askForSave(fresh.saves, 2, 4), (Json{{"action", "saves.get"}, {"slot", 2}}));
    (void)fresh.heard();
    fresh.saves.response(200, savesReply(c.data));
    // Taken before the outcome is looked at, because both branches need it: a good reply leaves an
    // install order, a refused one leaves an empty text.
    const std::string work = fresh.saves.takeLocalWork();
    if (c.heard.empty()) {
      const Json order = Json::parse(work);
      EXPECT_EQ(order.value("kind", ""), "install");
      // The order carries the account, so the installed save can be bound to its owner.
      EXPECT_EQ(order.value("owner", ""), "Rowan");
    } else {
      EXPECT_TRUE(work.empty());
      EXPECT_TRUE(fresh.heardText(c.heard));
    }
  }
}

TEST_F(DatabaseSavesTest, AnUnreadableSaveIsReportedWithoutQuotingTheSaveOrTheToken) {
  // The JSON breaks off inside a string that holds private words and the token. A parser's error
  // message may quote the input near the fault, and that must not be passed on to the player.
  const std::string bytes = R"({"player": {"name": "PRIVATE-SAVE-TEXT )" + test::kSavesToken;
  EXPECT_EQ(test::askForSave(desk.saves, 0, 1), (Json{{"action", "saves.get"}, {"slot", 0}}));
  (void)desk.heard();
  // The digest matches the broken bytes, so the reply passes the transfer checks and the failure
  // comes from reading the save itself.
  desk.saves.response(200,
                      savesReply(Json{{"slot", 0}, {"revision", 1}, {"bytes", bytes}, {"digest", sha256Hex(bytes)}}));
  const std::vector<std::string> spoken = desk.heard();
  ASSERT_FALSE(spoken.empty());
  EXPECT_TRUE(spoken.back().starts_with("The save operation could not finish: ")) << spoken.back();
  // All texts are searched, not just the last, since a leak in an earlier one would be spoken too.
  for (const std::string& text : spoken) {
    EXPECT_EQ(text.find("PRIVATE-SAVE-TEXT"), std::string::npos) << text;
    EXPECT_EQ(text.find(test::kSavesToken), std::string::npos) << text;
  }
}

TEST_F(DatabaseSavesTest, TheSlotListMustHoldFiveSlotsInOrder) {
  // The count is checked apart from the order. Four and six entries are incomplete, while the
  // swapped list has five entries but begins 1, 0 and is invalid.
  Json four = slotEntries();
  four.erase(4);
  Json six = slotEntries();
  six.push_back(six[4]);
  Json swapped = slotEntries();
  std::swap(swapped[0], swapped[1]);
  struct ListCase {
    const char* name;
    Json slots;
    std::string heard;
  };
  const ListCase cases[] = {
      {"four", four, "The save slot list is incomplete."},
      {"six", six, "The save slot list is incomplete."},
      {"1, 0, 2, 3, 4", swapped, "The save slot list is invalid."},
      {"five", slotEntries(), "Load online save"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk fresh;
    fresh.saves.open("load");
    (void)fresh.saves.takeRequest();
    fresh.saves.response(200, savesReply(Json{{"slots", c.slots}}));
    // For the valid list this is the title of the load menu, which shows that the list was
    // accepted and opened.
    EXPECT_TRUE(fresh.heardText(c.heard));
  }
}

TEST_F(DatabaseSavesTest, ASaveTextIsRefusedAboveSixteenMebibytesBeforeItIsRead) {
  const Database& database = *desk.player.played.database;
  // Exactly at the limit the text passes the size check and then fails because it cannot be read,
  // so the error must be a different one. One more byte brings the size error.
  const std::string atLimit(kOnlineSaveByteLimit, 'x');
  try {
    checkOnlineSavePayload(database, atLimit);
    FAIL() << "an unreadable text passed";
  } catch (const std::exception& error) {
    EXPECT_STRNE(error.what(), "The save is too large.");
  }
  try {
    checkOnlineSavePayload(database, atLimit + "x");
    FAIL() << "accepted";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "The save is too large.");
  }
  // White space before the save is allowed, so the check must not insist on a brace as the first
  // byte.
  EXPECT_NO_THROW(checkOnlineSavePayload(database, "  \n" + desk.runningSave()));
}

// ---- quick save after a discarded upload ----

TEST_F(DatabaseSavesTest, AQuickSaveAfterADiscardedUploadFollowsTheUploadOnlyWhenItLanded) {
  for (const bool landed : {true, false}) {
    SCOPED_TRACE(landed ? "landed" : "changed elsewhere");
    SavesDesk fresh;
    fresh.bind(2, 7);
    const std::string discardedBytes = "discarded save";
    // The held upload was based on revision 7. Discarding it does not tell whether the server had
    // already stored it, which would have made the slot revision 8.
    fresh.saves.restorePendingTransfer(
        Json{{"owner", "Rowan"}, {"slot", 2}, {"revision", 7}, {"bytes", discardedBytes}, {"bind", true}}.dump());
    fresh.discardHeldTransfer();
    fresh.saves.saveOnline(true);
    // The open question is settled before anything is uploaded: the quick save first asks for the
    // list instead of staging at revision 7.
    EXPECT_EQ(Json::parse(fresh.saves.takeRequest()).value("action", ""), "saves.list");
    // Both cases list slot 2 at revision 8, and the digest alone decides. If it is that of the
    // discarded bytes, the change was this device's own; otherwise another save took the slot.
    fresh.saves.response(
        200, savesReply(Json{{"slots", slotEntries(2, 8, sha256Hex(landed ? discardedBytes : "another save"))}}));
    const std::string work = fresh.saves.takeLocalWork();
    if (landed) {
      EXPECT_EQ(fresh.saves.boundRevision(), 8u);
      // The new save is staged on top of the landed upload, at 8. Staged at 7 it would be based on
      // a revision the server has already left behind.
      EXPECT_EQ(Json::parse(work).value("revision", 0), 8);
    } else {
      EXPECT_TRUE(work.empty());
      EXPECT_TRUE(
          fresh.heardText("This save was changed on another device. Choose another slot or load the other save."));
      // The binding must not move to 8 here, or the next quick save would overwrite the other
      // device's save.
      EXPECT_EQ(fresh.saves.boundRevision(), 7u);
    }
  }
}

// ---- the stored envelope ----

TEST_F(DatabaseSavesTest, AStoredEnvelopeThatDoesNotCheckOutIsHeldAsDamagedWithTheDigestOfTheFile) {
  const Json valid{{"owner", "Rowan"}, {"slot", 1}, {"revision", 3}, {"bytes", "save"}, {"bind", true}};
  // Works on a copy, so a case differs from the valid envelope in one member. A name the envelope
  // lacks, such as "rename", is added.
  const auto with = [&valid](const char* member, const Json& value) {
    Json changed = valid;
    changed[member] = value;
    return changed.dump();
  };
  struct EnvelopeCase {
    const char* name;
    std::string text;
  };
  // Slots run from 0 to 4, so 5 and -1 lie just outside on either side. The other rows break the
  // owner, the revision, the type of "bind", the rename choice or the JSON itself.
  const EnvelopeCase damaged[] = {
      {"empty object", "{}"},
      {"slot 5", with("slot", 5)},
      {"slot -1", with("slot", -1)},
      {"empty owner", with("owner", "")},
      {"owner of 25 bytes", with("owner", std::string(25, 'r'))},
      {"negative revision", with("revision", -1)},
      {"fractional revision", with("revision", 1.5)},
      {"bind as a text", with("bind", "bind")},
      {"unknown rename", with("rename", "both")},
      {"itself damaged", with("invalidEnvelope", true)},
      {"not JSON", "pending"},
  };
  for (const EnvelopeCase& c : damaged) {
    SCOPED_TRACE(c.name);
    // Reading the text directly throws, while the session given the same text does not: it keeps
    // the file as damaged, so the player can still decide about it.
    EXPECT_ANY_THROW(readStoredTransferEnvelope(c.text));
    SavesDesk fresh;
    fresh.saves.restorePendingTransfer(c.text);
    EXPECT_TRUE(fresh.saves.hasUnconfirmedTransfer());
    // Held as damaged: only its discard is offered, which backs up the file's digest.
    EXPECT_EQ(fresh.orderDiscard(),
              (Json{{"invalidEnvelope", true}, {"journalDigest", sha256Hex(c.text)}, {"kind", "discard-journal"}}));
  }
  SavesDesk fresh;
  // The type is spelled out because the call is overloaded for a path, and a bare literal would
  // convert to either.
  fresh.saves.restorePendingTransfer(std::string("{}"));
  // Written out instead of calculated, so the check does not depend on the hash function the
  // session itself may use.
  EXPECT_EQ(fresh.heldTransfer().at("journalDigest"),
            "44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a");

  // Optional members: a rename of "player" and an envelope without "bind" are both readable. The
  // lambda is called on the spot to build the latter.
  for (const std::string& text : {valid.dump(), with("rename", "player"), [&] {
                                    Json unbound = valid;
                                    unbound.erase("bind");
                                    return unbound.dump();
                                  }()}) {
    SavesDesk readable;
    readable.saves.restorePendingTransfer(text);
    // The held envelope equals the stored text as it is, so no default is filled in for an absent
    // "bind".
    EXPECT_EQ(readable.heldTransfer(), Json::parse(text));
    EXPECT_EQ(readStoredTransferEnvelope(text), Json::parse(text));
  }
}

TEST_F(DatabaseSavesTest, AStoredFileOverThirtyFourMebibytesIsRefusedAndChangesNothing) {
  const std::string held = Json{{"owner", "Rowan"}, {"slot", 1}, {"revision", 3}, {"bytes", "save"}}.dump();
  desk.saves.restorePendingTransfer(held);
  // Padded with spaces to exactly the limit, which leaves the JSON's meaning unchanged; the same
  // envelope must come out of it.
  std::string atLimit = held + std::string(kStoredTransferByteLimit - held.size(), ' ');
  try {
    desk.saves.restorePendingTransfer(atLimit + " ");
    FAIL() << "accepted";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "The stored transfer exceeds 34 MiB. It is retained on this device.");
  }
  // The refusal comes before the held envelope is touched, so the earlier transfer can still be
  // retried.
  EXPECT_EQ(desk.heldTransfer(), Json::parse(held));
  desk.saves.restorePendingTransfer(atLimit);
  EXPECT_EQ(desk.heldTransfer(), Json::parse(held));
  // An empty text means that nothing is stored, and it clears the held transfer without an error.
  desk.saves.restorePendingTransfer(std::string());
  EXPECT_FALSE(desk.saves.hasUnconfirmedTransfer());
}

TEST_F(DatabaseSavesTest, AStoredFileOverThirtyFourMebibytesIsRefusedBeforeItIsRead) {
  test::TempFolder folder;
  const std::filesystem::path file = folder.path("online-saves/pending.json");
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the file has its full size, one
  // byte over the limit, before the session looks at it.
  std::ofstream(file, std::ios::binary) << std::string(kStoredTransferByteLimit + 1, ' ');
  const std::string held = Json{{"owner", "Rowan"}, {"slot", 1}, {"revision", 3}, {"bytes", "save"}}.dump();
  desk.saves.restorePendingTransfer(held);
  try {
    desk.saves.restorePendingTransfer(file);
    FAIL() << "accepted";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "The stored transfer exceeds 34 MiB. It is retained on this device.");
  }
  EXPECT_EQ(desk.heldTransfer(), Json::parse(held));
  // The message promises that the file is retained, so its size must be unchanged after the
  // refusal.
  EXPECT_EQ(std::filesystem::file_size(file), kStoredTransferByteLimit + 1);
}

TEST_F(DatabaseSavesTest, AFailedStageKeepsTheEnvelopeBuiltButNotStaged) {
  desk.bind(0, 2);
  desk.saves.saveOnline(true);
  ASSERT_FALSE(desk.saves.takeLocalWork().empty());
  // Reports the stage order taken above as failed. The envelope then exists in memory but not in
  // storage, and uploading it would leave nothing to recover from if the game stopped.
  desk.saves.localResult(false, {});
  EXPECT_TRUE(desk.heardText("The local save operation could not finish. No further transfer was started."));
  EXPECT_TRUE(desk.saves.hasUnconfirmedTransfer());
  EXPECT_TRUE(desk.saves.takeRequest().empty());
  // Not staged: a retry stages it before anything is uploaded.
  desk.chooseRow("Pending transfer");
  desk.chooseRow("Retry transfer");
  // The retry starts again with staging, and no request is offered until that has been done. A
  // transfer already in storage goes straight to its upload instead.
  EXPECT_EQ(test::takenText(desk.saves.takeLocalWork()).value("kind", ""), "stage");
  EXPECT_TRUE(desk.saves.takeRequest().empty());
}

TEST_F(DatabaseSavesTest, DiscardingTheBoundSavesTransferRemembersItForTheNextSlotList) {
  struct DiscardCase {
    const char* name;
    std::string stored;
    const char* kind;
    bool remembered;
  };
  // The first envelope names the bound slot and revision, so its upload may have landed and is
  // worth remembering. A damaged file names neither and gives nothing to compare with a list.
  const DiscardCase cases[] = {
      {"the bound slot's upload",
       Json{{"owner", "Rowan"}, {"slot", 2}, {"revision", 7}, {"bytes", "kept"}, {"bind", true}}.dump(), "discard",
       true},
      {"a damaged file", "{}", "discard-journal", false},
  };
  for (const DiscardCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk fresh;
    fresh.bind(2, 7);
    fresh.saves.restorePendingTransfer(c.stored);
    EXPECT_EQ(fresh.orderDiscard().value("kind", ""), c.kind);
    // The envelope is let go after the local work reports success, which is also when the backup
    // exists.
    fresh.saves.localResult(true, {});
    EXPECT_FALSE(fresh.saves.hasUnconfirmedTransfer());
    EXPECT_TRUE(fresh.heardText("Pending transfer discarded. The local backup is retained."));
    // A remembered upload sends the next quick save to the slot list first; listed at the next revision with the
    // upload's digest, it landed, and the save goes on from there.
    fresh.saves.saveOnline(true);
    if (c.remembered) {
      EXPECT_EQ(test::takenText(fresh.saves.takeRequest()).value("action", ""), "saves.list");
      fresh.saves.response(200, savesReply(Json{{"slots", slotEntries(2, 8, sha256Hex("kept"))}}));
    }
    const Json stage = test::takenText(fresh.saves.takeLocalWork());
    EXPECT_EQ(stage.value("kind", ""), "stage");
    // The remembered upload was found at revision 8 and the save continues from there; after the
    // damaged file the binding is still at 7.
    EXPECT_EQ(stage.value("revision", 0), c.remembered ? 8 : 7);
  }
}

// ---- the trade checkpoint ----

// A staged envelope of the bound slot as a checkpoint of the running game would have left it.
Json heldCheckpoint(SavesDesk& desk) {
  // The bytes must come from the same desk that later makes the checkpoint, since a held transfer
  // is taken up again only if its bytes are identical.
  return Json{{"owner", "Rowan"}, {"slot", 1}, {"revision", 5}, {"bytes", desk.runningSave()}, {"bind", true}};
}

TEST_F(DatabaseSavesTest, ACheckpointRetriesOnlyTheSameHeldTransfer) {
  struct CheckpointCase {
    const char* name;
    std::function<void(Json&)> change;
    bool retried;
  };
  // Each change touches one property the comparison looks at. The added space leaves the JSON
  // equal in meaning, yet the bytes and so the digest differ, which is enough to refuse.
  const CheckpointCase cases[] = {
      {"same", [](Json&) {}, true},
      {"other bytes", [](Json& e) { e["bytes"] = e["bytes"].get<std::string>() + " "; }, false},
      {"other owner", [](Json& e) { e["owner"] = "Linden"; }, false},
      {"other slot", [](Json& e) { e["slot"] = 2; }, false},
      {"not bound", [](Json& e) { e["bind"] = false; }, false},
      // A held rename would never end the checkpoint: it is not taken up.
      {"a rename", [](Json& e) { e["rename"] = "save"; }, false},
  };
  for (const CheckpointCase& c : cases) {
    SCOPED_TRACE(c.name);
    SavesDesk fresh;
    fresh.bind(1, 5);
    Json envelope = heldCheckpoint(fresh);
    c.change(envelope);
    fresh.saves.restorePendingTransfer(envelope.dump());
    const std::string save = fresh.runningSave();
    if (c.retried) {
      fresh.saves.checkpoint(save);
      // A restored envelope counts as staged, so the checkpoint goes directly to the upload with
      // no local work before it.
      EXPECT_EQ(Json::parse(fresh.saves.takeRequest()).value("action", ""), "saves.put");
    } else {
      try {
        fresh.saves.checkpoint(save);
        FAIL() << "retried";
      } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Please finish the previous transfer first.");
      }
      // The refusal must leave no half-started checkpoint behind: the session is free, and no
      // outcome waits that a trade could mistake for its own.
      EXPECT_FALSE(fresh.saves.isBusy());
      EXPECT_FALSE(fresh.saves.takeCheckpoint().has_value());
    }
  }
}

TEST_F(DatabaseSavesTest, ACheckpointGivesItsOutcomeOnceWhenItEnds) {
  desk.bind(1, 5);
  desk.saves.checkpoint(desk.runningSave());
  const Json upload = desk.stageAndTakeUpload();
  // While the upload is under way there is no outcome yet, which a caller asking repeatedly must
  // be able to tell from success.
  EXPECT_FALSE(desk.saves.takeCheckpoint().has_value());
  desk.saves.response(
      200,
      savesReply(Json{{"slot", 1}, {"revision", 6}, {"digest", sha256Hex(upload.at("bytes").get<std::string>())}}));
  (void)desk.finishLocalWork();
  const std::optional<LocalizedText> outcome = desk.saves.takeCheckpoint();
  ASSERT_TRUE(outcome.has_value());
  // Success is a present but empty text, so the caller has to test for presence first and then for
  // words.
  EXPECT_EQ(outcome->render(desk.player.played.localization), "");
  // Taking the outcome removes it, so a trade cannot act twice on one checkpoint.
  EXPECT_FALSE(desk.saves.takeCheckpoint().has_value());
  EXPECT_EQ(desk.saves.boundRevision(), 6u);
  // Nothing was spoken: the trade reports the outcome.
  EXPECT_FALSE(desk.heardText("Online save stored."));
}

TEST_F(DatabaseSavesTest, ACheckpointFailureEndsItWithTheFailureText) {
  desk.bind(1, 5);
  desk.saves.checkpoint(desk.runningSave());
  (void)desk.stageAndTakeUpload();
  // Unbinding is refused while the checkpoint runs, because its confirmation still has to be
  // applied to the bound slot.
  EXPECT_THROW(desk.saves.unbindLoadedSave(), std::runtime_error);
  EXPECT_TRUE(desk.saves.hasBoundSave());
  desk.saves.response(200, R"({"ok":false})");
  const std::optional<LocalizedText> outcome = desk.saves.takeCheckpoint();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_EQ(outcome->render(desk.player.played.localization), "The online service is unavailable.");
  EXPECT_TRUE(desk.heard().empty()) << "the trade speaks the outcome";
  // The failure ended the checkpoint, so the binding may be let go again.
  EXPECT_NO_THROW(desk.saves.unbindLoadedSave());
}

// ---- the binding ----

TEST_F(DatabaseSavesTest, SavingIntoAnotherSlotFromTheSaveListMovesTheBindingThere) {
  desk.bind(1, 2);
  desk.saves.open("save");
  EXPECT_EQ(Json::parse(desk.saves.takeRequest()).value("action", ""), "saves.list");
  desk.saves.response(200, savesReply(Json{{"slots", slotEntries(1, 2)}}));
  // The list opens with the bound slot selected, here slot 1.
  EXPECT_EQ(desk.player.played.menus().selection(), 1);
  desk.saves.choose(4);
  const Json upload = desk.stageAndTakeUpload();
  EXPECT_EQ(upload.value("slot", -1), 4);
  const std::string digest = sha256Hex(upload.at("bytes").get<std::string>());
  desk.saves.response(200, savesReply(Json{{"slot", 4}, {"revision", 1}, {"digest", digest}}));
  const Json committed = desk.finishLocalWork();
  // The commit says whether the binding follows. Choosing a slot in the save list moves it, so
  // slot 4 at revision 1 replaces slot 1 at revision 2.
  EXPECT_TRUE(committed.value("bind", false));
  EXPECT_EQ(desk.saves.boundSlot(), 4);
  EXPECT_EQ(desk.saves.boundRevision(), 1u);
  // The next quick save goes to the new slot.
  desk.saves.saveOnline(true);
  EXPECT_EQ(Json::parse(desk.saves.takeLocalWork()).value("slot", -1), 4);
}

TEST_F(DatabaseSavesTest, RetryingAHeldTransferOfAnotherSlotLeavesTheBindingOnTheLoadedSlot) {
  // A slot-1 transfer was held and taken up; then slot 3 was loaded.
  Json envelope{{"owner", "Rowan"}, {"slot", 1}, {"revision", 2}, {"bytes", desk.runningSave()}, {"bind", true}};
  // Restored before slot 3 is bound. Its own "bind" is still true, so that flag alone cannot
  // decide where the binding goes.
  desk.saves.restorePendingTransfer(envelope.dump());
  desk.bind(3, 4);
  desk.saves.open("manage");
  desk.chooseRow("Pending transfer");
  desk.chooseRow("Retry transfer");
  desk.saves.response(
      200,
      savesReply(Json{{"slot", 1}, {"revision", 3}, {"digest", sha256Hex(envelope.at("bytes").get<std::string>())}}));
  const Json committed = desk.finishLocalWork();
  // The default of true makes a missing member fail as well: the commit has to say expressly that
  // the binding stays.
  EXPECT_FALSE(committed.value("bind", true));
  EXPECT_EQ(desk.saves.boundSlot(), 3);
  EXPECT_EQ(desk.saves.boundRevision(), 4u);
  EXPECT_TRUE(desk.heardText("Online save stored."));
  // The next quick save goes to the loaded slot.
  desk.saves.back();
  desk.saves.saveOnline(true);
  const Json stage = Json::parse(desk.saves.takeLocalWork());
  EXPECT_EQ(stage.value("slot", -1), 3);
  // Based on the loaded save's revision 4, not on the 3 just confirmed for slot 1.
  EXPECT_EQ(stage.value("revision", 0), 4);
}

TEST_F(DatabaseSavesTest, UnbindingKeepsTheHeldTransferAndTheRevision) {
  desk.bind(2, 9);
  desk.saves.restorePendingTransfer(heldCheckpoint(desk).dump());
  desk.saves.unbindLoadedSave();
  EXPECT_FALSE(desk.saves.hasBoundSave());
  EXPECT_TRUE(desk.saves.hasUnconfirmedTransfer());
  // The revision outlives the binding, so it is no sign that a save is bound; hasBoundSave() tells
  // that.
  EXPECT_EQ(desk.saves.boundRevision(), 9u);
}

TEST_F(DatabaseSavesTest, SavingForAnotherAccountOrSignedOutIsRefused) {
  // The save is bound while Linden is signed in, and then Rowan takes over the session. Uploading
  // now would put Linden's game into Rowan's slots.
  desk.signInAs("Linden");
  desk.bind(0, 1);
  desk.signInAs("Rowan");
  try {
    desk.saves.saveOnline(true);
    FAIL() << "saved";
  } catch (const std::exception& error) {
    EXPECT_STREQ(error.what(), "Please sign back in to the account that owns the loaded online save.");
  }
  // The refusal comes before the screen opens, so the player is not left on an empty transfer
  // screen.
  EXPECT_FALSE(desk.saves.isOpen());
}

}  // namespace
}  // namespace yorl
