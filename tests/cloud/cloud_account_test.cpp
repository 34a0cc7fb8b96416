// The OneDrive front against the loopback identity and Graph stand-ins: the device-code sign-in, the token and the
// account context of every operation, the two adapters, the synchronisation with its notices, playing a cloud slot
// and the trade checkpoint.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cloud/cloud_account_support.h"
#include "cloud/cloud_adapters.h"
#include "cloud/cloud_front.h"
#include "cloud/cloud_front_state.h"
#include "cloud/cloud_revision.h"
#include "cloud/cloud_worker.h"
#include "cloud/digests.h"
#include "cloud/graph_session.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/sign_in_store.h"
#include "doubles/onedrive_stand_in.h"
#include "platform/file_lock.h"
#include "saves/save_validation.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using cloud_testing::AccountFixture;
using cloud_testing::gameSaveBytes;
using cloud_testing::hasLine;
using cloud_testing::kAccountClientId;
using cloud_testing::uploadFromOtherDevice;
using onedrive::testing::failureOf;
using test::GraphStandIn;
using test::IdentityStandIn;

TEST(CloudSignIn, ApprovedCodeIsKeptAndConnects) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  fx.signIn();
  ASSERT_EQ(fx.prompts.size(), 1u);
  EXPECT_EQ(fx.prompts[0].userCode, "ABCD-EFGH");
  EXPECT_TRUE(hasLine(fx.said, "OneDrive connected. Loading cloud saves.")) << ::testing::PrintToString(fx.said);
  // A separate SignInStore on the same file reads the token back, so this proves what is on disk
  // and not just what the worker holds in memory.
  EXPECT_EQ(onedrive::SignInStore(fx.cloudFolder() / "auth.bin", kAccountClientId).load(),
            std::optional<std::string>("refresh-1"));
  EXPECT_TRUE(fx.state().signedIn);
  EXPECT_FALSE(fx.state().signInPrompt);
  EXPECT_EQ(fx.identity.credentialLeaks(), 0u);
  // The connection asks for the first synchronisation at once; it finds nothing and says nothing of saving.
  fx.takeSaid();
  // The wait inside signIn returns as soon as a poll starts a further operation, so the first
  // synchronisation may be running or still due here. This poll starts it if needed, and the wait
  // runs it to its end.
  front.poll();
  fx.tickUntilIdle();
  EXPECT_TRUE(fx.state().overview.has_value());
  EXPECT_FALSE(hasLine(fx.said, "Saved to OneDrive."));
}

// Both ways the platform can end an attempt are run in both languages, four fixtures in all.
// Besides the message, each run checks that a failed sign-in with another account costs the player
// nothing of the existing one.
TEST(CloudSignIn, RefusalsOfTheIdentityPlatformReachThePlayerAndKeepTheOldAccount) {
  const struct {
    const char* error;
    const char* english;
    const char* german;
  } cases[] = {
      {"authorization_declined", "OneDrive sign-in was declined.", "Die OneDrive-Anmeldung wurde abgelehnt."},
      {"expired_token", "The OneDrive sign-in code has expired. Please sign in again.",
       "Der OneDrive-Anmeldecode ist abgelaufen. Bitte melde dich erneut an."},
  };
  for (const auto& c : cases) {
    for (const char* language : {"en", "de"}) {
      AccountFixture fx(language);
      // This must be stored before open() builds the front: the front counts as signed in when it
      // finds the file, and the test needs an account that the failed attempt could lose.
      onedrive::SignInStore(fx.cloudFolder() / "auth.bin", kAccountClientId).save("old-refresh");
      fx.open();
      fx.identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
      fx.identity.queueToken(400, IdentityStandIn::error(c.error));
      // Signed in already: the sign-in with another account starts from the management menu.
      fx.front->signInAgain();
      fx.tickUntilIdle();
      const std::string expected = std::string(language) == "de" ? c.german : c.english;
      EXPECT_TRUE(hasLine(fx.said, expected)) << c.error << " " << ::testing::PrintToString(fx.said);
      EXPECT_EQ(onedrive::SignInStore(fx.cloudFolder() / "auth.bin", kAccountClientId).load(),
                std::optional<std::string>("old-refresh"));
      // The refused attempt leaves no access token in the worker, while the stored refresh token
      // still keeps the front signed in.
      EXPECT_TRUE(fx.worker().tokens().accessToken.empty());
      EXPECT_TRUE(fx.state().signedIn);
    }
  }
}

TEST(CloudSignIn, ABattleBeforeTheCodeArrivesCancelsWithoutADialog) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  fx.identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
  fx.identity.queueToken(400, IdentityStandIn::error("authorization_pending"));
  front.show();
  front.select(0);
  // The switch falls between select, which starts the code request, and the first poll. The prompt
  // is shown on the user-interface thread, so it cannot have appeared yet, and cloudAllowed
  // already says no when the code is ready to be shown.
  fx.allowed = false;
  fx.tickUntilIdle();
  EXPECT_TRUE(fx.prompts.empty());
  EXPECT_TRUE(hasLine(fx.said, "OneDrive sign-in cancelled. Please finish the battle or dialogue first."))
      << ::testing::PrintToString(fx.said);
  EXPECT_FALSE(std::filesystem::exists(fx.cloudFolder() / "auth.bin"));
  EXPECT_FALSE(fx.state().signedIn);
}

// The callback records the prompt before it returns acceptPrompt, so exactly one recorded prompt
// means that the player saw the code and then declined it. Nothing may be stored after that.
TEST(CloudSignIn, ADeclinedDialogCancelsTheSignIn) {
  AccountFixture fx;
  fx.acceptPrompt = false;
  WindowsCloudUi& front = fx.open();
  fx.identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
  fx.identity.queueToken(400, IdentityStandIn::error("authorization_pending"));
  front.show();
  front.select(0);
  fx.tickUntilIdle();
  EXPECT_EQ(fx.prompts.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(fx.cloudFolder() / "auth.bin"));
  EXPECT_FALSE(fx.state().signedIn);
  EXPECT_FALSE(hasLine(fx.said, "OneDrive connected. Loading cloud saves."));
}

TEST(CloudAccountKey, LengthPrefixedIdsNameTheWorkingCopiesFolder) {
  EXPECT_EQ(cloudAccountNamespace("abc", "d1", "F"), "3:abc2:d11:F");
  // Joined without lengths, the first, third and fourth rows would all give "abcd1F" and share one
  // folder. The prefixes keep them apart: "3:abc2:d11:F" reads as 3 characters "abc", 2 characters
  // "d1" and 1 character "F". The second row differs only in its drive.
  const struct {
    const char* client;
    const char* drive;
    const char* folder;
  } cases[] = {{"abc", "d1", "F"}, {"abc", "d2", "F"}, {"abc", "d1F", ""}, {"abcd", "1", "F"}};
  std::set<std::string> names;
  for (const auto& c : cases) {
    const std::string key = workingCopiesKey(c.client, c.drive, c.folder);
    EXPECT_EQ(key, onedrive::sha256(cloudAccountNamespace(c.client, c.drive, c.folder)));
    // A SHA-256 digest has 32 bytes, written as 64 hexadecimal digits, so the folder name has a
    // fixed length however long the ids are.
    EXPECT_EQ(key.size(), 64u);
    names.insert(key);
  }
  // The set drops duplicates, so two equal keys would make it smaller than the table.
  EXPECT_EQ(names.size(), std::size(cases)) << "two identities share a working-copies folder";
}

TEST(CloudAccessToken, RefreshedOnlyWithinAMinuteOfItsEnd) {
  // endsIn is in milliseconds from the fixture's clock. The limit belongs to the refresh: with
  // 60000 left the token is replaced, with 60001 it is still used. The row with -5 is a token that
  // has already ended.
  const struct {
    std::int64_t endsIn;
    bool refreshed;
  } cases[] = {{60000, true}, {60001, false}, {-5, true}, {3600000, false}};
  for (const auto& c : cases) {
    AccountFixture fx;
    fx.open();
    // The answer is queued in every case. Where the old token is still good it must stay unused,
    // which the count of token requests shows.
    fx.identity.queueToken(200, IdentityStandIn::token("access-new", "refresh-new"));
    CloudWorker& worker = fx.worker();
    // The end is an absolute time on the fixture's clock, which still stands at 1000000: the first
    // row's token ends at 1060000.
    worker.keepSignIn(onedrive::Token{"access-old", "refresh-old", fx.clockMs.load() + c.endsIn});
    const std::string token = worker.validAccessToken();
    EXPECT_EQ(token, c.refreshed ? "access-new" : "access-old") << c.endsIn;
    EXPECT_EQ(fx.identity.tokenRequests(), c.refreshed ? 1u : 0u) << c.endsIn;
    if (c.refreshed) {
      // The refresh must present the old refresh token and then store the one from the answer.
      // Otherwise a restart would go back to a token that has already been exchanged.
      EXPECT_EQ(test::formFields(fx.identity.requests().back().body).at("refresh_token"), "refresh-old");
      EXPECT_EQ(onedrive::SignInStore(fx.cloudFolder() / "auth.bin", kAccountClientId).load(),
                std::optional<std::string>("refresh-new"));
    }
  }
}

TEST(CloudAccessToken, WithoutAnySignInNothingIsAsked) {
  AccountFixture fx;
  fx.open();
  std::string german;
  // failureOf returns the English text and writes the German one to its second argument. An empty
  // result means that nothing was thrown, which other tests here rely on.
  EXPECT_EQ(failureOf([&] { fx.worker().validAccessToken(); }, &german),
            "Please sign in through the OneDrive menu first.");
  EXPECT_EQ(german, "Bitte melde dich zuerst über das OneDrive-Menü an.");
  EXPECT_EQ(fx.identity.requests().size(), 0u);
  EXPECT_EQ(fx.graph.requests().size(), 0u);
}

TEST(CloudAccessToken, AFailedStoreKeepsTheOldTokens) {
  AccountFixture fx;
  fx.open();
  fx.identity.queueToken(200, IdentityStandIn::token("access-new", "refresh-new"));
  CloudWorker& worker = fx.worker();
  // An end of 0 lies far before the clock's 1000000, so validAccessToken has to refresh and
  // therefore has to store a new sign-in.
  worker.keepSignIn(onedrive::Token{"access-old", "refresh-old", 0});
  // Another save of the sign-in holds its lock: the new refresh token cannot be kept.
  std::filesystem::create_directories(fx.cloudFolder());
  // The test holds this lock itself while validAccessToken runs, which makes the store refuse. It
  // has to stay in scope until the call has returned.
  platform::FileLock other;
  ASSERT_EQ(other.acquire(fx.cloudFolder() / "auth.bin.lock"), platform::FileLock::Outcome::locked);
  EXPECT_EQ(failureOf([&] { worker.validAccessToken(); }), "The OneDrive sign-in store is currently in use.");
  // The three fields stay together as keepSignIn set them. Taking over the new access token while
  // its refresh token could not be stored would leave the sign-in in memory ahead of the one on
  // disk.
  EXPECT_EQ(worker.tokens().accessToken, "access-old");
  EXPECT_EQ(worker.tokens().refreshToken, "refresh-old");
  EXPECT_EQ(worker.tokens().expiresAt, 0);
}

// A stored sign-in that can no longer be opened (its key cut short, open to others, another user's, or no file) is
// heard once when an operation needs it, then dropped: the front counts as signed out and says nothing more, and the
// next sign-in is stored under a fresh key and used after a restart.
TEST(CloudStoredSignIn, AnUnusableSignInIsHeardOnceAndTheNextSignInIsKept) {
  const auto key = [](AccountFixture& fx) { return fx.cloudFolder() / "auth.key"; };
  // Each case spoils only the key file after a good sign-in; auth.bin itself stays as it was
  // written. The case with another owner needs the right to give files away, which on Linux means
  // root or CAP_CHOWN.
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path& key)> damage;
  } cases[] = {
      {"cut short", [](const auto& key) { std::filesystem::resize_file(key, 7); }},
      {"readable by others", [](const auto& key) { std::filesystem::permissions(key, std::filesystem::perms(0644)); }},
      {"another owner", [](const auto& key) { ASSERT_EQ(::chown(key.c_str(), 4321, 4321), 0); }},
      {"a folder",
       [](const auto& key) {
         std::filesystem::remove(key);
         // The folder is given content so that it cannot be removed as an empty one.
         std::filesystem::create_directories(key / "inside");
       }},
      {"a link to a device",
       [](const auto& key) {
         std::filesystem::remove(key);
         // Reading this link would never reach an end, so the key must not simply be read until
         // the end of the file. The check after the loop makes sure that the device itself was
         // left alone.
         std::filesystem::create_symlink("/dev/zero", key);
       }},
      {"a link to another file",
       [](const auto& key) {
         // The copy holds the right key bytes, so it is the link and not the content that has to
         // be refused.
         std::filesystem::copy_file(key, key.parent_path() / "copied.key");
         std::filesystem::remove(key);
         std::filesystem::create_symlink(key.parent_path() / "copied.key", key);
       }},
  };
  const std::string unusable = "The saved OneDrive sign-in could not be decrypted. Please sign in again.";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AccountFixture fx;
    fx.open();
    fx.signIn();
    // This lets the synchronisation that follows the sign-in finish, so that no operation is using
    // the key while it is being damaged.
    fx.tickUntilIdle();
    c.damage(key(fx));

    // The next start: the file is there, so the front counts as signed in until an operation opens it.
    fx.open();
    ASSERT_TRUE(fx.state().signedIn);
    fx.takeSaid();
    fx.front->synchronise();
    fx.tickUntilIdle();
    // The lines are counted, not just searched for, because hearing the same refusal twice would
    // also be wrong.
    EXPECT_EQ(std::count(fx.said.begin(), fx.said.end(), unusable), 1) << ::testing::PrintToString(fx.said);
    EXPECT_FALSE(fx.state().signedIn);
    EXPECT_FALSE(std::filesystem::exists(fx.cloudFolder() / "auth.bin")) << "the old sign-in is dropped";
    fx.takeSaid();
    // A local change and ten more minutes on the clock (600000 ms) give the automatic
    // synchronisation a reason to start. The three polls must still leave the front idle and
    // silent.
    fx.state().localChanged = true;
    fx.clockMs += 600000;
    for (int tick = 0; tick < 3; ++tick) fx.front->poll();
    EXPECT_FALSE(fx.front->isBusy()) << "no automatic operation tries the dropped sign-in";
    EXPECT_TRUE(fx.said.empty()) << ::testing::PrintToString(fx.said);

    fx.signIn("access-1", "refresh-2");
    EXPECT_TRUE(hasLine(fx.said, "OneDrive connected. Loading cloud saves.")) << ::testing::PrintToString(fx.said);
    EXPECT_EQ(onedrive::SignInStore(fx.cloudFolder() / "auth.bin", kAccountClientId).load(),
              std::optional<std::string>("refresh-2"));
    fx.tickUntilIdle();

    fx.open();
    // After this second restart the worker has no access token in memory, so its first operation
    // must refresh. The request below carries refresh-2, which proves that the stored sign-in
    // could be opened again.
    fx.identity.queueToken(200, IdentityStandIn::token("access-1", "refresh-3"));
    fx.takeSaid();
    fx.front->synchronise();
    fx.tickUntilIdle();
    EXPECT_TRUE(fx.state().overview.has_value()) << ::testing::PrintToString(fx.said);
    EXPECT_EQ(test::formFields(fx.identity.requests().back().body).at("refresh_token"), "refresh-2");
  }
  // Dropping or replacing the key must act on the link and not on what it points to.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/zero"));
}

// The transport's own refusals reach the player through the worker in the player's language.
TEST(CloudTransportErrors, AreHeardInThePlayersLanguage) {
  const struct {
    const char* language;
    const char* heard;
  } cases[] = {{"en", "The OneDrive response is too large."}, {"de", "Die Antwort von OneDrive ist zu groß."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    AccountFixture fx(c.language);
    fx.open();
    fx.signIn();
    fx.tickUntilIdle();
    fx.graph.setOverride([](const test::RecordedRequest& request) -> std::optional<std::string> {
      if (request.target.find("/children") == std::string::npos) return std::nullopt;
      return test::httpAnswer(200, std::string(1048577, ' '));
    });
    fx.takeSaid();
    fx.front->synchronise();
    fx.tickUntilIdle();
    EXPECT_TRUE(hasLine(fx.said, c.heard)) << ::testing::PrintToString(fx.said);
  }
}

// A cloud metadata document that breaks a rule stops the synchronisation, and its refusal reaches the player through
// the worker in the player's language, whichever rule it breaks.
TEST(CloudMetadataErrors, AreHeardInThePlayersLanguage) {
  struct Damage {
    const char* name;
    // It takes a parsed copy of the good document and returns the bytes to write. Returning text
    // instead of JSON lets a case write a document that no longer parses.
    std::function<std::string(nlohmann::json)> change;
    std::pair<std::string, std::string> heard;  // English, German
  };
  const std::vector<Damage> damages = {
      {"another version",
       [](nlohmann::json d) {
         d["version"] = 2;
         return d.dump();
       },
       {"The cloud metadata format is invalid.", "Das Format der Cloud-Metadaten ist ungültig."}},
      {"baseline a number",
       [](nlohmann::json d) {
         d["baselines"][0] = 3;
         return d.dump();
       },
       {"The cloud metadata format is damaged.", "Das Format der Cloud-Metadaten ist beschädigt."}},
      {"cut short",
       [](const nlohmann::json& d) { return d.dump().substr(0, 20); },
       {"The cloud metadata format is damaged.", "Das Format der Cloud-Metadaten ist beschädigt."}},
      {"installs an object",
       [](nlohmann::json d) {
         d["installs"] = nlohmann::json::object();
         return d.dump();
       },
       {"The cloud installation orders are invalid.", "Die Cloud-Installationsaufträge sind ungültig."}},
      {"outbox slot 5",
       [](nlohmann::json d) {
         // Slots count from 0 and the save menu offers five of them, so 5 is the first number past
         // the end.
         d["outbox"] = nlohmann::json::array({{{"slot", 5}}});
         return d.dump();
       },
       {"The cloud outbox slot is invalid.", "Der Speicherplatz in der Cloud-Warteschlange ist ungültig."}},
      {"nested too deeply",
       [](const nlohmann::json&) { return "{\"x\":" + std::string(16, '[') + "1" + std::string(16, ']') + "}"; },
       {"The cloud metadata is nested too deeply.", "Die Cloud-Metadaten sind zu tief verschachtelt."}},
  };
  for (const char* language : {"en", "de"}) {
    SCOPED_TRACE(language);
    // One fixture serves every damage in a language, so each refusal must also leave the front
    // able to synchronise again for the next case.
    AccountFixture fx(language);
    fx.open();
    fx.signIn();
    fx.tickUntilIdle();
    // The worker has an account only after an operation has opened it, hence the sign-in and the
    // wait above.
    ASSERT_NE(fx.worker().account(), nullptr);
    FileCloudMetadataStore& metadata = fx.worker().account()->metadata;
    const std::string account = fx.worker().account()->cloudCoordinator.account();
    // An account with nothing recorded yet has no document: the game's own, written as every update writes it.
    const CloudMetadataRow row = metadata.load(account);
    metadata.update(account, row.revision, row);
    const std::filesystem::path document = metadata.configPath(account);
    ASSERT_TRUE(std::filesystem::is_regular_file(document));
    std::string kept;
    {
      // The document is kept byte for byte, so that putting it back restores exactly what the game
      // wrote and not a reformatted copy.
      std::ifstream in(document, std::ios::binary);
      kept.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (const Damage& damage : damages) {
      SCOPED_TRACE(damage.name);
      cloud_testing::writeAccountFile(document, damage.change(nlohmann::json::parse(kept)));
      fx.takeSaid();
      fx.front->synchronise();
      fx.tickUntilIdle();
      const std::string& heard = std::string(language) == "en" ? damage.heard.first : damage.heard.second;
      EXPECT_TRUE(hasLine(fx.said, heard)) << ::testing::PrintToString(fx.said);
      // The document as the game wrote it: the next synchronisation completes again.
      cloud_testing::writeAccountFile(document, kept);
    }
    fx.takeSaid();
    // The overview from the synchronisation after sign-in is still there. Without this reset the
    // check below would pass even if the last run had failed.
    fx.state().overview.reset();
    fx.front->synchronise();
    fx.tickUntilIdle();
    EXPECT_TRUE(fx.state().overview.has_value()) << ::testing::PrintToString(fx.said);
    // The spoken lines were emptied just before the last run, so a refusal found here would come
    // from the restored document. Both languages are searched so that a text in the wrong one
    // would show too.
    for (const Damage& damage : damages) {
      EXPECT_FALSE(hasLine(fx.said, damage.heard.first)) << ::testing::PrintToString(fx.said);
      EXPECT_FALSE(hasLine(fx.said, damage.heard.second)) << ::testing::PrintToString(fx.said);
    }
  }
}

// An access token with a NUL byte from the identity platform is never sent cut short: the Graph call is refused.
TEST(CloudAccessToken, ATokenWithAControlCharacterIsNeverSent) {
  AccountFixture fx;
  fx.open();
  // Building the string in pieces keeps all three bytes, whereas a plain literal with the NUL
  // inside would end at "a". The sign-in itself goes through; it is the first Graph request that
  // has to fail.
  fx.signIn(std::string("a") + '\0' + "b", "refresh-1");
  fx.tickUntilIdle();
  EXPECT_TRUE(hasLine(fx.said, "The OneDrive request header is invalid.")) << ::testing::PrintToString(fx.said);
  EXPECT_TRUE(fx.graph.requests().empty());
}

TEST(CloudContext, OneContextPerIdentityReusedByLaterOperations) {
  AccountFixture fx;
  fx.open();
  fx.signIn();
  fx.tickUntilIdle();
  ASSERT_TRUE(fx.worker().account());
  // The raw pointer serves only for comparison: a second synchronisation that built a new context
  // would give another address.
  CloudWorker::Account* first = fx.worker().account();
  const std::string key = workingCopiesKey(kAccountClientId, GraphStandIn::kDriveId, GraphStandIn::kAppFolderId);
  EXPECT_EQ(first->workingCopies, fx.cloudFolder() / "working-copies" / key);
  ASSERT_TRUE(fx.state().workingCopies);
  EXPECT_EQ(fx.state().workingCopies->root, first->workingCopies);
  fx.front->synchronise();
  fx.tickUntilIdle();
  EXPECT_EQ(fx.worker().account(), first);
  std::size_t approot = 0;
  // Each comparison adds 0 or 1. The app folder is looked up once over both synchronisations,
  // because the ids found the first time belong to the context that is reused.
  for (const auto& request : fx.graph.requests()) approot += request.target == "/v1.0/me/drive/special/approot";
  EXPECT_EQ(approot, 1u);
}

TEST(CloudSync, AnUnchangedHeadIsReadForItsPreviewOnce) {
  AccountFixture fx;
  fx.open();
  fx.signIn();
  fx.tickUntilIdle();
  uploadFromOtherDevice(fx.graph, 4, gameSaveBytes(6));
  auto downloads = [&fx] {
    std::size_t count = 0;
    for (const auto& request : fx.graph.requests()) count += request.target.starts_with("/blob/");
    return count;
  };
  fx.front->synchronise();
  fx.tickUntilIdle();
  EXPECT_EQ((*fx.state().overview)[4].state, CloudSlotState::download);
  EXPECT_EQ(fx.state().slotPreviews[4].name, "Trip 6");
  const std::size_t first = downloads();
  // Without at least one download in the first run, the equality below would hold as 0 == 0 and
  // prove nothing.
  EXPECT_GT(first, 0u);
  fx.front->synchronise();
  fx.tickUntilIdle();
  EXPECT_EQ(downloads(), first) << "the second synchronisation read the same head again";
  EXPECT_EQ(fx.state().slotPreviews[4].name, "Trip 6");
}

// temp must stay declared before local: members are built in the order of declaration, and local's
// constructor takes paths from it. The working copies and the work folder for transfers are kept
// apart, so a test can look into either alone.
struct AdapterFixture {
  AdapterFixture() : local(test::savingDatabase(), SaveSlots{temp.path("copies")}, temp.path("cloud/work")) {}
  test::TempFolder temp;
  NativeLocal local;
};

TEST(CloudLocalAdapter, ReadsWritesAndRefusesLikeTheSaveLayer) {
  AdapterFixture fx;
  const CloudWorkingCopy absent = fx.local.read(2);
  EXPECT_FALSE(absent.present);
  EXPECT_TRUE(absent.bytes.empty());

  // A folder is put where the slot's file belongs. That must be an error and not count as an
  // absent save, which is how an empty slot reads.
  std::filesystem::create_directories(saveSlotPath(SaveSlots{fx.temp.path("copies")}, 1));
  EXPECT_EQ(failureOf([&] { fx.local.read(1); }), "The selected path is not a regular file.");

  const std::string first = gameSaveBytes(1);
  // write takes the state the caller last read and replaces the file only if it still holds that.
  // Here it is "absent", which fits the empty slot.
  const CloudWorkingCopy written = fx.local.write(2, absent, first);
  EXPECT_EQ(written, (CloudWorkingCopy{true, first}));
  EXPECT_EQ(fx.local.read(2), written);
  // The caller's view is stale: the file keeps what it holds.
  EXPECT_NE(failureOf([&] { fx.local.write(2, absent, gameSaveBytes(2)); }), "");
  EXPECT_EQ(fx.local.read(2), written);
  EXPECT_EQ(fx.local.load(2, written).bytes, first);
}

TEST(CloudLocalAdapter, TransferCheckLeavesNothingBehind) {
  AdapterFixture fx;
  const std::filesystem::path work = fx.temp.path("cloud/work");
  EXPECT_EQ(failureOf([&] { fx.local.checkTransfer(gameSaveBytes(1)); }), "");
  // The check does use the work folder, since it exists afterwards. It must be empty again both
  // after an accepted save and after a refused one.
  ASSERT_TRUE(std::filesystem::is_directory(work));
  EXPECT_TRUE(std::filesystem::is_empty(work));
  EXPECT_NE(failureOf([&] { fx.local.checkTransfer("not a save"); }), "");
  EXPECT_TRUE(std::filesystem::is_empty(work));
}

// A OneDrive save that is not one is refused as the file it is, in the player's language, and nothing is kept of it.
TEST(CloudLocalAdapter, ADamagedOneDriveSaveIsRefusedInThePlayersWords) {
  AdapterFixture fx;
  // The first 200 bytes are those of a good save, so a check of the beginning alone would not find
  // the damage.
  const std::string broken = gameSaveBytes(1).substr(0, 200) + "\x1A";
  const char* english = "The OneDrive save is damaged or not a save of this game.";
  const char* german = "Der OneDrive-Spielstand ist beschädigt oder kein Spielstand dieses Spiels.";
  std::string heard;
  EXPECT_EQ(failureOf([&] { fx.local.checkTransfer(broken); }, &heard), english);
  EXPECT_EQ(heard, german);
  EXPECT_TRUE(std::filesystem::is_empty(fx.temp.path("cloud/work")));
  // The default value means "no file", which is true of this slot. The refusal therefore comes
  // from the bytes and not from a stale view.
  EXPECT_EQ(failureOf([&] { fx.local.write(2, CloudWorkingCopy{}, broken); }, &heard), english);
  EXPECT_EQ(heard, german);
  EXPECT_FALSE(fx.local.read(2).present);
}

TEST(CloudRemoteAdapter, ListsDownloadsByListedSizeAndNeverReplaces) {
  GraphStandIn graph("token-1");
  const net::TransportEndpoints endpoints = onedrive::testing::standInEndpoints("https://127.0.0.1:1", graph.root());
  net::HttpsTransport transport(net::kOneDriveMode, endpoints);
  onedrive::testing::ManualClock clock;
  onedrive::GraphSession session(transport, clock.runtime(), endpoints);
  int tokens = 0;
  NativeRemote remote(
      session, GraphStandIn::kAppFolderId,
      [&] {
        ++tokens;
        return std::string("token-1");
      },
      nullptr);
  remote.upload("a.yorl", "hello");
  const std::vector<CloudRemoteFile> files = remote.list();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "a.yorl");
  EXPECT_EQ(files[0].size, 5u);
  EXPECT_EQ(remote.download(files[0], 100), "hello");
  CloudRemoteFile grown = files[0];
  // The listing now claims 4 bytes while the content has 5. A download that does not match its
  // listed size is refused, although it is well below the limit of 100.
  grown.size = 4;
  EXPECT_NE(failureOf([&] { remote.download(grown, 100); }), "");
  EXPECT_NE(failureOf([&] { remote.upload("a.yorl", "other"); }), "");
  EXPECT_EQ(graph.file("a.yorl")->bytes, "hello");
  // Each call asks for a token once: the first upload, the listing, two downloads and the refused
  // upload make 5. Calls that fail count as well.
  EXPECT_EQ(tokens, 5);
  // An empty std::function throws when it is called, so this shows that list goes to the token
  // source and does not work without one.
  NativeRemote empty(session, GraphStandIn::kAppFolderId, {}, nullptr);
  EXPECT_THROW(empty.list(), std::bad_function_call);
}

// Sign in, play slot 2 as a new game, save, hear it uploaded once, then another device makes a conflict.
void runScenario(const char* language, const char* savedText, const char* conflictText) {
  AccountFixture fx(language);
  WindowsCloudUi& front = fx.open();
  fx.signIn();
  fx.tickUntilIdle();
  ASSERT_TRUE(fx.state().overview);
  fx.takeSaid();

  front.show();
  // This is the flag that chooseSource would set; setting it directly skips that menu. It decides
  // whether choosing a slot starts a new game or loads the save.
  fx.state().newGame = true;
  front.select(2);
  fx.tickUntilIdle();
  ASSERT_EQ(fx.played.size(), 1u) << ::testing::PrintToString(fx.said);
  EXPECT_TRUE(fx.played[0].newGame);
  // The slot is still empty, so the game is told that no file exists. It gets only the path at
  // which its first save must go.
  EXPECT_FALSE(fx.played[0].version.present);
  EXPECT_EQ(fx.played[0].slot, 2);

  const std::string bytes = gameSaveBytes(7);
  const std::filesystem::path file = fx.saveWorkingCopy(2, bytes);
  EXPECT_EQ(file, fx.played[0].file);
  fx.takeSaid();
  // noteSaved has made a synchronisation due; this poll starts it and the wait takes its results.
  front.poll();
  fx.tickUntilIdle();
  const std::vector<std::string> said = fx.takeSaid();
  EXPECT_EQ(std::count(said.begin(), said.end(), savedText), 1) << ::testing::PrintToString(said);
  EXPECT_EQ((*fx.state().overview)[2].state, CloudSlotState::equal);
  EXPECT_FALSE(front.hasUnsyncedSaves());
  bool stored = false;
  // The save must arrive as one request body with exactly these bytes, neither wrapped nor
  // changed.
  for (const auto& request : fx.graph.requests()) stored = stored || request.body == bytes;
  EXPECT_TRUE(stored) << "the stand-in never received the save";

  uploadFromOtherDevice(fx.graph, 2, gameSaveBytes(8));
  // Two synchronisations in a row meet the same two heads. The notice is expected once over both,
  // so an unresolved conflict is not announced at every run.
  fx.state().syncDue = true;
  front.poll();
  fx.tickUntilIdle();
  fx.state().syncDue = true;
  front.poll();
  fx.tickUntilIdle();
  const std::vector<std::string> later = fx.takeSaid();
  EXPECT_EQ(std::count(later.begin(), later.end(), conflictText), 1) << ::testing::PrintToString(later);
  EXPECT_EQ((*fx.state().overview)[2].state, CloudSlotState::conflict);
  EXPECT_EQ(fx.graph.credentialLeaks(), 0u);
  EXPECT_EQ(fx.identity.credentialLeaks(), 0u);
}

TEST(CloudScenario, SignInPlaySaveUploadAndConflictInEnglish) {
  runScenario("en", "Saved to OneDrive.",
              "OneDrive contains different saves. Please choose the save you want in the OneDrive menu.");
}

TEST(CloudScenario, SignInPlaySaveUploadAndConflictInGerman) {
  runScenario(
      "de", "In OneDrive gespeichert.",
      "OneDrive enthält unterschiedliche Spielstände. Bitte wähle im OneDrive-Menü den gewünschten Spielstand.");
}

TEST(CloudPlay, OccupiedSlotAsksBeforeANewGameAndConflictRefuses) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  fx.signIn();
  fx.tickUntilIdle();
  const std::filesystem::path file = fx.saveWorkingCopy(1, gameSaveBytes(3));
  front.poll();
  fx.tickUntilIdle();

  front.show();
  fx.state().newGame = true;
  // Choosing an occupied slot for a new game plays nothing yet but opens a question with two rows:
  // row 0 goes back to the list and row 1 confirms.
  front.select(1);
  fx.tickUntilIdle();
  EXPECT_TRUE(fx.played.empty());
  ASSERT_EQ(fx.shownRows.size(), 2u);
  EXPECT_EQ(fx.shownRows[1], "Use this slot for the new game");
  EXPECT_EQ(fx.shownTitle, "The selected cloud save will be replaced the next time you save.");
  front.select(0);
  EXPECT_EQ(fx.shownTitle, "OneDrive saves");
  EXPECT_TRUE(fx.played.empty());

  fx.state().newGame = true;
  front.select(1);
  fx.tickUntilIdle();
  // The first select picked the slot; this one answers the question. The game starts within the
  // call, so no wait is needed before the check.
  front.select(1);
  ASSERT_EQ(fx.played.size(), 1u);
  EXPECT_TRUE(fx.played[0].newGame);
  // The present version is handed over with the new game. The old save is still in its file and is
  // replaced only when the player next saves.
  EXPECT_TRUE(fx.played[0].version.present);
  EXPECT_EQ(fx.played[0].file, file);

  uploadFromOtherDevice(fx.graph, 1, gameSaveBytes(4));
  fx.front->synchronise();
  fx.tickUntilIdle();
  fx.takeSaid();
  front.show();
  front.select(1);
  fx.tickUntilIdle();
  EXPECT_TRUE(
      hasLine(fx.said, "There are different versions of this OneDrive save. Please resolve the conflict first."))
      << ::testing::PrintToString(fx.said);
  EXPECT_EQ(fx.played.size(), 1u);
}

TEST(CloudPlay, LeavingTheMenuBeforeTheLoadEndsPlaysNothing) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  fx.signIn();
  fx.tickUntilIdle();
  fx.saveWorkingCopy(3, gameSaveBytes(5));
  front.poll();
  fx.tickUntilIdle();
  front.show();
  front.select(3);
  // The load has been started but its result has not been taken by a poll. Once cloudMenuOpen says
  // no, the result must be dropped, so that a game does not start after the player has gone
  // elsewhere.
  fx.menuOpen = false;
  fx.tickUntilIdle();
  EXPECT_TRUE(fx.played.empty());
}

// The refusals are met one after another: not connected, a file outside the account's working
// copies, a pause asked for by OneDrive, and a running operation. Each must throw without touching
// the result that is waiting to be taken.
TEST(CloudCheckpoint, RefusalsLeaveTheEarlierResult) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  const std::string digest(64, 'a');
  EXPECT_EQ(failureOf([&] { front.checkpoint(fx.temp.path("x/save.yorl"), digest); }),
            "Please connect OneDrive using the account that owns this save.");
  fx.signIn();
  fx.tickUntilIdle();
  fx.state().checkpointResult = LocalizedText(std::string("earlier"));
  EXPECT_EQ(failureOf([&] { front.checkpoint(fx.temp.path("user/save.yorl"), digest); }),
            "This save belongs to another OneDrive account.");
  // A single millisecond ahead of the clock is enough for the pause. The path is now a real slot
  // of this account, so the ownership check passes and the pause is what refuses.
  fx.state().retryNotBefore = std::chrono::milliseconds(fx.clockMs.load() + 1);
  EXPECT_EQ(failureOf([&] { front.checkpoint(saveSlotPath(*fx.state().workingCopies, 0), digest); }),
            "OneDrive has requested a short pause. Please open the trade again later.");
  fx.state().retryNotBefore = std::chrono::milliseconds(0);
  // The operation holds this flag by reference, so it must be released and waited for before the
  // test ends. The check in between is an EXPECT and not an ASSERT, so a failure there cannot skip
  // the release.
  std::atomic<bool> release{false};
  front.start(
      [&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      false);
  EXPECT_EQ(failureOf([&] { front.checkpoint(saveSlotPath(*fx.state().workingCopies, 0), digest); }),
            "OneDrive is still working. Please open the trade again shortly.");
  release = true;
  fx.tickUntilIdle();
  const std::optional<LocalizedText> kept = front.takeCheckpoint();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->render(fx.localization), "earlier");
  // Taking the result also clears it: one checkpoint answers one trade.
  EXPECT_FALSE(front.takeCheckpoint());
}

TEST(CloudCheckpoint, ConfirmedOnlyWhenOneDriveHoldsExactlyTheCheckpoint) {
  const struct {
    const char* name;
    int change;  // 0 none, 1 saved again during the job, 2 another device's head
    const char* result;
  } cases[] = {
      {"confirmed", 0, ""},
      {"saved again", 1, "The OneDrive working copy has changed."},
      {"two heads", 2, "OneDrive has not confirmed this trade was saved. Please open the trade again."},
  };
  for (const auto& c : cases) {
    AccountFixture fx;
    WindowsCloudUi& front = fx.open();
    fx.signIn();
    fx.tickUntilIdle();
    const std::string bytes = gameSaveBytes(9);
    const std::filesystem::path file = fx.saveWorkingCopy(4, bytes);
    // The other head is uploaded before the checkpoint starts, so the job finds two heads and
    // cannot confirm, even though its own bytes are intact.
    if (c.change == 2) uploadFromOtherDevice(fx.graph, 4, gameSaveBytes(10));
    fx.syncStates.clear();
    front.checkpoint(file, onedrive::sha256(bytes));
    // The file's bytes stay the same; being told of another save while the job runs is enough to
    // withhold the confirmation.
    if (c.change == 1) front.noteSaved(file);
    EXPECT_FALSE(front.takeCheckpoint()) << c.name;
    fx.tickUntilIdle();
    const std::optional<LocalizedText> result = front.takeCheckpoint();
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->render(fx.localization), c.result) << c.name;
    EXPECT_FALSE(front.takeCheckpoint()) << c.name;
    // An empty text is the confirmation, and any other text is the reason to show the player. Only
    // the confirmed case may report the file as synchronised at this point.
    const bool confirmed = *c.result == '\0';
    EXPECT_EQ(front.hasUnsyncedSaves(), !confirmed) << c.name;
    EXPECT_EQ(std::count(fx.syncStates.begin(), fx.syncStates.end(), std::make_pair(file, true)), confirmed ? 1 : 0)
        << c.name;

    // A save during the job made the regular synchronisation due: it follows and confirms the file; another device's
    // head leaves it unconfirmed.
    fx.tickUntilIdle();
    EXPECT_EQ(front.hasUnsyncedSaves(), c.change == 2) << c.name;
    EXPECT_EQ(std::count(fx.syncStates.begin(), fx.syncStates.end(), std::make_pair(file, true)), c.change == 2 ? 0 : 1)
        << c.name;
  }
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

TEST(CloudChooseSource, RowsFollowTheOffersAndTitleTheAction) {
  // An empty online function removes the "Online saves" row and a false offer removes the OneDrive
  // row. Being signed in changes only the wording of that last row.
  const struct {
    bool newGame;
    bool online;
    bool offer;
    bool signedIn;
    std::vector<std::string> rows;
    const char* title;
  } cases[] = {
      {true,
       true,
       true,
       false,
       {"Local on this device", "Online saves", "OneDrive – sign in"},
       "New game: choose save location"},
      {false, false, true, true, {"Local on this device", "OneDrive"}, "Load game: choose save location"},
      // Without the OneDrive entry the question is still asked: the player hears where the game lives.
      {true, true, false, true, {"Local on this device", "Online saves"}, "New game: choose save location"},
      {false, false, false, false, {"Local on this device"}, "Load game: choose save location"},
  };
  for (const auto& c : cases) {
    AccountFixture fx;
    WindowsCloudUi& front = fx.open();
    fx.state().signedIn = c.signedIn;
    int local = 0;
    const std::function<void()> online = [] {};
    front.chooseSource(
        c.newGame, [&] { ++local; }, c.online ? online : std::function<void()>(), c.offer);
    EXPECT_EQ(fx.shownRows, c.rows);
    EXPECT_EQ(fx.shownTitle, c.title);
    EXPECT_EQ(fx.state().newGame, c.newGame);
    // The local entry is row 0 in every case, whichever other rows are offered.
    front.select(0);
    EXPECT_EQ(local, 1);
  }
}

TEST(CloudChooseSource, WithoutTheOneDriveEntryNothingIsDecidedBeforeTheChoice) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  int local = 0;
  int online = 0;
  front.chooseSource(
      true, [&] { ++local; }, [&] { ++online; }, false);
  // Neither action may run before a row is chosen. With the OneDrive row left out, row 1 is the
  // online one.
  EXPECT_EQ(local, 0);
  EXPECT_EQ(online, 0);
  EXPECT_TRUE(fx.menuOpen);
  front.select(1);
  EXPECT_EQ(local, 0);
  EXPECT_EQ(online, 1);
}

TEST(CloudChooseSource, TheOneDriveRowSignsInWhenChosenSignedOut) {
  AccountFixture fx;
  WindowsCloudUi& front = fx.open();
  fx.identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
  fx.identity.queueToken(200, IdentityStandIn::token("access-1", "refresh-1"));
  // The online function is empty, so the OneDrive entry moves up to row 1. Choosing it while
  // signed out starts the sign-in at once, without a further menu.
  front.chooseSource(
      true, [] {}, {}, true);
  front.select(1);
  fx.tickUntilIdle();
  EXPECT_EQ(fx.prompts.size(), 1u);
  EXPECT_TRUE(hasLine(fx.said, "OneDrive connected. Loading cloud saves.")) << ::testing::PrintToString(fx.said);
}

// Saves in a slot folder outside the working copies: every choice is decided on this thread.
struct ChooseSaveFixture : AccountFixture {
  ChooseSaveFixture() {
    // The front must exist before choose() can use it, and the constructor of the base leaves it
    // unset until open() is called.
    open();
    own = saveSlotPath(SaveSlots{root()}, 0);
    // An empty version says that no file is expected there, which fits the first save into the
    // slot.
    installSaveBytes(own, gameSaveBytes(1), test::savingDatabase(), SaveFileVersion{});
    // This must be read after the save is installed. It stands for the state the running game
    // loaded, and chooseSave compares the file with it later.
    ownVersion = readSaveFileIfPresent(own);
  }
  std::filesystem::path root() { return temp.path("copies"); }
  void choose() {
    front->chooseSave(own, 0, ownVersion, [this](std::filesystem::path file, int slot, SaveFileVersion version) {
      targets.push_back({std::move(file), slot, std::move(version), false});
    });
  }
  std::filesystem::path own;
  SaveFileVersion ownVersion;
  std::vector<Played> targets;
};

TEST(CloudChooseSave, SlotMenuMarksTheOwnSlotAndRefusesForeignPaths) {
  ChooseSaveFixture fx;
  EXPECT_EQ(failureOf([&] {
              // The path lies in the folder slot-3 while the slot number passed is 1. The two must
              // belong together, and the mismatch is refused before a menu is shown.
              fx.front->chooseSave(fx.temp.path("copies/slots/slot-3/save.yorl"), 1, fx.ownVersion,
                                   [](std::filesystem::path, int, SaveFileVersion) {});
            }),
            "Invalid cloud save path.");
  fx.choose();
  EXPECT_EQ(fx.shownTitle, "OneDrive: choose a save slot");
  // There is one row for each of the five slots, so the row number is also the slot number. Only
  // the slot the game came from carries the mark.
  ASSERT_EQ(fx.shownRows.size(), 5u);
  EXPECT_TRUE(fx.shownRows[0].starts_with("OneDrive: ")) << fx.shownRows[0];
  EXPECT_TRUE(fx.shownRows[0].ends_with(", current")) << fx.shownRows[0];
  EXPECT_FALSE(fx.shownRows[1].ends_with(", current")) << fx.shownRows[1];
}

TEST(CloudChooseSave, OverwriteIsConfirmedAndAnEmptySlotIsTakenAtOnce) {
  ChooseSaveFixture fx;
  fx.choose();
  fx.front->select(0);
  EXPECT_TRUE(fx.targets.empty());
  // The player hears slots counted from 1, so slot 0 is spoken as "slot 1". The game's own slot is
  // confirmed like any other that is occupied.
  EXPECT_TRUE(fx.shownTitle.starts_with("Overwrite OneDrive save slot 1")) << fx.shownTitle;
  ASSERT_EQ(fx.shownRows.size(), 2u);
  EXPECT_EQ(fx.shownRows[1], "Overwrite; back up previous save");
  // Row 0 goes back to the slot list without choosing a target; the slot must then be picked again
  // before row 1 can confirm.
  fx.front->select(0);
  EXPECT_EQ(fx.shownTitle, "OneDrive: choose a save slot");
  fx.front->select(0);
  fx.front->select(1);
  ASSERT_EQ(fx.targets.size(), 1u);
  EXPECT_EQ(fx.targets[0].file, fx.own);
  // The target carries the version that was loaded, so the save that follows can still notice if
  // the file has changed since.
  EXPECT_EQ(fx.targets[0].version, fx.ownVersion);

  fx.choose();
  // An empty slot has nothing to lose, so it becomes the target without a question, and its
  // version says that no file is present.
  fx.front->select(3);
  ASSERT_EQ(fx.targets.size(), 2u);
  EXPECT_EQ(fx.targets[1].slot, 3);
  EXPECT_FALSE(fx.targets[1].version.present);
}

TEST(CloudChooseSave, AWorkingCopyChangedOutsideTheGameIsRefused) {
  ChooseSaveFixture fx;
  fx.choose();
  // Passing the current version lets this install succeed. Afterwards ownVersion no longer
  // describes the file, just as when another program had written it while the menu was open.
  installSaveBytes(fx.own, gameSaveBytes(2), test::savingDatabase(), fx.ownVersion);
  EXPECT_EQ(failureOf([&] { fx.front->select(0); }),
            "The cloud working copy was changed outside the game. Please load the save again.");
  EXPECT_TRUE(fx.targets.empty());
  // The refusal comes before the overwrite question: the slot list is still the last menu shown,
  // and no target was handed out.
  EXPECT_EQ(fx.shownTitle, "OneDrive: choose a save slot");
}

}  // namespace
}  // namespace yorl
