// A trade while the game plays a OneDrive working copy: the trade poll stores its save in the working copy, hands it
// to OneDrive's checkpoint, and the trade goes on only once OneDrive confirmed exactly those bytes; what refuses the
// checkpoint at once fails the trade's save in the same step.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/cloud_front.h"
#include "cloud/cloud_revision.h"
#include "cloud/digests.h"
#include "cloud/named_save_bytes.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/working_copies.h"
#include "core/sha256.h"
#include "doubles/onedrive_stand_in.h"
#include "online/trade_poll.h"
#include "online/trade_save_route.h"
#include "saves/save_validation.h"
#include "saves/saving_database.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

using test::GraphStandIn;
using test::IdentityStandIn;

constexpr const char* kTradeClientId = "0123abcd-4567-89ef-0123-456789abcdef";

std::string tradeSaveBytes(int seed) { return test::namedGameSaveBytes("Trade " + std::to_string(seed)); }

// The trade side of the poll: one save to make, and the results it hears.
struct SavingTraffic final : TradeTraffic {
  std::string takeRequest() override { return {}; }
  void applyResponse(std::int32_t, const std::string&) override {}
  void requestFailed(const LocalizedText&) override {}
  std::string takeCheckpoint() override { return std::exchange(bytes, {}); }
  void checkpointResult(const std::string& digest, bool success, const LocalizedText& error) override {
    results.push_back({digest, success, success ? std::string() : error.render(onedrive::testing::catalogs())});
  }

  struct Result {
    std::string digest;
    bool success = false;
    std::string error;
  };
  std::string bytes;
  std::vector<Result> results;
};

// The OneDrive front over the stand-ins, the running game playing the working copy of one cloud slot, and the trade
// poll routed as the window routes it.
struct CloudTradeDesk {
  CloudTradeDesk()
      : endpoints(onedrive::testing::standInEndpoints(identity.root(), graph.root())),
        transport(net::kOneDriveMode, endpoints) {
    const std::filesystem::path clientFile = temp.path("data/onedrive-client.txt");
    std::filesystem::create_directories(clientFile.parent_path());
    std::ofstream(clientFile, std::ios::binary) << kTradeClientId << "\n";
    WindowsCloudUi::Callbacks callbacks;
    callbacks.showMenu = [](std::vector<std::string>, std::string, int) {};
    callbacks.announce = [](std::string) {};
    callbacks.cloudAllowed = [] { return true; };
    callbacks.cloudMenuOpen = [] { return false; };
    callbacks.leaveMenu = [] {};
    callbacks.showSignInCode = [](onedrive::DevicePrompt) { return true; };
    callbacks.playSave = [](std::filesystem::path, int, SaveFileVersion, bool) {};
    callbacks.syncStateChanged = [](std::filesystem::path, bool) {};
    front = std::make_unique<WindowsCloudUi>(
        test::savingDatabase(), onedrive::testing::catalogs(), SaveSlots{temp.path("user")}, clientFile,
        temp.path("user/onedrive"), std::move(callbacks), &transport,
        [this] { return std::chrono::milliseconds(clockMs.load()); }, endpoints);
    front->setSleep([this](std::chrono::milliseconds time, const std::atomic<bool>* cancel) {
      net::throwIfCancelled(cancel);
      clockMs += time.count();
    });

    targets.cloud = front.get();
    targets.playsCloudCopy = [] { return true; };
    targets.saveFile = [this] { return file; };
    targets.storeLocally = [this](const std::string& bytes) {
      installSaveBytes(file, bytes, test::savingDatabase(), readSaveFileIfPresent(file));
      ++stored;
    };
    TradePollHooks hooks;
    hooks.currentSave = [this] { return running; };
    hooks.writeSave = [](const std::string&) { ADD_FAILURE() << "the trade's save bypassed its route"; };
    hooks.beginCheckpoint = [this](const std::string& bytes) { return beginTradeSave(targets, bytes, pending); };
    hooks.checkpointOutcome = [this]() -> std::optional<LocalizedText> {
      std::optional<LocalizedText> outcome;
      finishTradeCheckpoint(
          pending, [this](int target) { return takeTradeSaveOutcome(targets, target); }, onedrive::testing::catalogs(),
          [&outcome](const std::string&, bool, const LocalizedText& text) { outcome = text; });
      return outcome;
    };
    poll = std::make_unique<TradePoll>(traffic, hooks);
  }

  ~CloudTradeDesk() {
    releaseGraph();
    poll.reset();
    front.reset();
  }

  // Every Graph request waits until releaseGraph: the operation that sent it keeps OneDrive working meanwhile.
  void holdGraph() {
    held.emplace();
    graph.setOverride([released = held->get_future().share()](const test::RecordedRequest&) {
      released.wait();
      return std::optional<std::string>();
    });
  }
  void releaseGraph() {
    if (held) held->set_value();
    held.reset();
  }

  // A minute on: the next poll starts the automatic synchronisation a save made due.
  void syncWhenDue() {
    clockMs += 60000;
    front->poll();
    tickUntilIdle();
  }

  // Polls the front until a poll leaves it idle: the results are in and no automatic work started after them. The
  // poll that ends it comes after the work was seen ended, so it took every result the work left, also when the work
  // ended between a poll and the look at the worker.
  void tickUntilIdle() {
    for (int round = 0; round < 20000; ++round) {
      const bool ended = !front->isBusy();
      front->poll();
      if (ended && !front->isBusy()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "the operation never ended";
  }

  // Signs in through the top menu with a code approved at the second poll; the slot's working copy is then played.
  void signInAndPlay(int slot) {
    identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
    identity.queueToken(400, IdentityStandIn::error("authorization_pending"));
    identity.queueToken(200, IdentityStandIn::token("access-1", "refresh-1"));
    front->show();
    front->select(0);
    tickUntilIdle();
    // The connection's first synchronisation.
    front->poll();
    tickUntilIdle();
    file = saveSlotPath(SaveSlots{workingCopiesFolder(temp.path("user/onedrive"), kTradeClientId,
                                                      GraphStandIn::kDriveId, GraphStandIn::kAppFolderId)},
                        static_cast<unsigned>(slot));
    // The slot was played and saved before the trade: OneDrive holds that save.
    const std::string before = tradeSaveBytes(1);
    installSaveBytes(file, before, test::savingDatabase(), readSaveFileIfPresent(file));
    front->noteSaved(file);
    syncWhenDue();
    ASSERT_FALSE(front->hasUnsyncedSaves());
  }

  // The trade asks for its save: the running game writes exactly these bytes.
  void tradeSaves(const std::string& bytes) {
    running = bytes;
    traffic.bytes = bytes;
  }

  IdentityStandIn identity;
  GraphStandIn graph{"access-1"};
  test::TempFolder temp;
  net::TransportEndpoints endpoints;
  net::HttpsTransport transport;
  std::atomic<std::int64_t> clockMs{1000000};
  std::unique_ptr<WindowsCloudUi> front;
  std::filesystem::path file;
  TradeSaveTargets targets;
  std::optional<PendingCheckpoint> pending;
  std::string running;
  int stored = 0;
  SavingTraffic traffic;
  std::unique_ptr<TradePoll> poll;
  std::optional<std::promise<void>> held;
};

// Another device uploads a parentless revision of the slot, so the slot gets a second head.
void uploadSecondHead(GraphStandIn& graph, int slot, const std::string& bytes) {
  const CloudRevision revision{newRevisionId(), slot, {}, onedrive::sha256(bytes), bytes.size()};
  graph.putFile(cloudSaveFileName(revision.id), bytes);
  graph.putFile(cloudManifestFileName(revision.id), writeCloudManifest(revision));
}

TEST(CloudTradeCheckpoint, TheTradeGoesOnOnlyOnceOneDriveConfirmedItsSave) {
  const struct {
    const char* name;
    int change;  // 0 none, 1 saved again while OneDrive works, 2 another device's head
    const char* result;
  } cases[] = {
      {"confirmed", 0, ""},
      {"saved again meanwhile", 1, "The OneDrive working copy has changed."},
      {"two heads", 2, "OneDrive has not confirmed this trade was saved. Please open the trade again."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloudTradeDesk desk;
    desk.signInAndPlay(2);
    if (c.change == 2) uploadSecondHead(desk.graph, 2, tradeSaveBytes(7));
    const std::string bytes = tradeSaveBytes(2);
    desk.tradeSaves(bytes);

    desk.poll->poll();
    EXPECT_EQ(desk.stored, 1);
    EXPECT_EQ(readSaveFileIfPresent(desk.file).bytes, bytes) << "the working copy holds the trade's save";
    ASSERT_TRUE(desk.pending.has_value());
    EXPECT_EQ(desk.pending->target, kTradeSaveCloudCopy);
    EXPECT_EQ(desk.pending->digest, sha256Hex(bytes));
    if (c.change == 1) desk.front->noteSaved(desk.file);
    desk.poll->poll();
    EXPECT_TRUE(desk.traffic.results.empty()) << "nothing is settled while OneDrive works";

    desk.tickUntilIdle();
    desk.poll->poll();
    ASSERT_EQ(desk.traffic.results.size(), 1u);
    const bool confirmed = *c.result == '\0';
    EXPECT_EQ(desk.traffic.results[0].digest, sha256Hex(bytes));
    EXPECT_EQ(desk.traffic.results[0].success, confirmed);
    EXPECT_EQ(desk.traffic.results[0].error, c.result);
    EXPECT_FALSE(desk.pending.has_value());
    if (confirmed) {
      EXPECT_FALSE(desk.front->hasUnsyncedSaves()) << "the confirmed save counts as synchronised";
    }
    desk.poll->poll();
    EXPECT_EQ(desk.traffic.results.size(), 1u) << "the outcome is handed on once";
  }
}

TEST(CloudTradeCheckpoint, ARefusalAtOnceFailsTheTradesSaveInTheSameStep) {
  const struct {
    const char* name;
    std::function<void(CloudTradeDesk&)> arrange;
    const char* result;
    int stored;
  } cases[] = {
      {"signed out", [](CloudTradeDesk& desk) { desk.file = desk.temp.path("user/onedrive/elsewhere/save.yorl"); },
       "Please connect OneDrive using the account that owns this save.", 1},
      {"no OneDrive front", [](CloudTradeDesk& desk) { desk.targets.cloud = nullptr; },
       "Please connect OneDrive using the account that owns this save.", 0},
      {"another account's file",
       [](CloudTradeDesk& desk) {
         desk.signInAndPlay(1);
         desk.file = desk.temp.path("user/onedrive/other-account/slot2/save.yorl");
       },
       "This save belongs to another OneDrive account.", 1},
      {"OneDrive still working",
       [](CloudTradeDesk& desk) {
         desk.signInAndPlay(1);
         desk.holdGraph();
         desk.front->noteSaved(desk.file);
         desk.clockMs += 60000;
         desk.front->poll();
         ASSERT_TRUE(desk.front->isBusy()) << "the synchronisation waits for OneDrive";
       },
       "OneDrive is still working. Please open the trade again shortly.", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CloudTradeDesk desk;
    c.arrange(desk);
    const std::string bytes = tradeSaveBytes(3);
    desk.tradeSaves(bytes);
    desk.poll->poll();
    desk.releaseGraph();
    desk.tickUntilIdle();
    ASSERT_EQ(desk.traffic.results.size(), 1u);
    EXPECT_EQ(desk.traffic.results[0].digest, sha256Hex(bytes));
    EXPECT_FALSE(desk.traffic.results[0].success);
    EXPECT_EQ(desk.traffic.results[0].error, c.result);
    EXPECT_FALSE(desk.pending.has_value()) << "nothing waits for an outcome";
    EXPECT_EQ(desk.stored, c.stored);
  }
}

}  // namespace
}  // namespace yorl
