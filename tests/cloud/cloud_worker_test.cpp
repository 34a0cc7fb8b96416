// The OneDrive worker on its own, over the loopback identity and Graph stand-ins and a clock moved by hand: one
// operation at a time with the steps it leaves for the user-interface thread, and the account a kept sign-in opens.
// Each test starts operations, waits for their end and reads the steps, the tokens and the account.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "cloud/cloud_worker.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/working_copies.h"
#include "doubles/onedrive_stand_in.h"
#include "saves/saving_database.h"
#include "support/temp_folder.h"

namespace yorl {
namespace {

constexpr const char* kWorkerClientId = "0123abcd-4567-89ef-0123-456789abcdef";

struct WorkerFixture {
  WorkerFixture()
      : endpoints(onedrive::testing::standInEndpoints(identity.root(), graph.root())),
        transport(net::kOneDriveMode, endpoints),
        worker(test::savingDatabase(), temp.path("onedrive"), kWorkerClientId, &transport, clock.runtime(), endpoints) {
    // What an operation ends with becomes a step, as the front makes it a notice.
    worker.setFailureHandler([this](std::exception_ptr failure) {
      std::string what;
      try {
        std::rethrow_exception(failure);
      } catch (const std::exception& error) {
        what = error.what();
      }
      worker.post([this, what] { ran.push_back("failed: " + what); }, true);
    });
  }

  // Waits until the running operation has ended; a generous guard against a hang.
  void waitForEnd() {
    for (int round = 0; round < 20000 && worker.busy(); ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(worker.busy()) << "the operation never ended";
  }

  void runReady() {
    for (const auto& step : worker.takeReady()) step();
  }

  test::IdentityStandIn identity;
  test::GraphStandIn graph{"access-1"};
  onedrive::testing::ManualClock clock;
  test::TempFolder temp;
  net::TransportEndpoints endpoints;
  net::HttpsTransport transport;
  std::vector<std::string> ran;
  CloudWorker worker;
};

// Holds the operation until the test opens it or the operation is cancelled.
void holdUntil(const std::atomic<bool>& open, const std::atomic<bool>* cancel) {
  for (int round = 0; round < 60000 && !open.load(); ++round) {
    net::throwIfCancelled(cancel);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(CloudWorkerAlone, StepsWaitForTheEndOnlyWhenAskedAndFailuresFollowTheOperationsSteps) {
  WorkerFixture fx;
  std::atomic<bool> open{false};
  std::atomic<bool> posted{false};
  fx.worker.begin([&] {
    fx.worker.post([&] { fx.ran.push_back("during"); }, false);
    fx.worker.post([&] { fx.ran.push_back("after"); }, true);
    posted = true;
    holdUntil(open, fx.worker.cancelFlag());
    throw std::runtime_error("gone");
  });
  for (int round = 0; round < 20000 && !posted.load(); ++round) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(onedrive::testing::failureOf([&] { fx.worker.begin([] {}); }),
            "A OneDrive operation is already in progress.");
  EXPECT_EQ(fx.worker.operations(), 1u) << "the refused start counts no operation";
  EXPECT_FALSE(fx.worker.cancelRequested()) << "the refused start leaves the running one untouched";
  fx.runReady();
  EXPECT_EQ(fx.ran, std::vector<std::string>{"during"});

  open = true;
  fx.waitForEnd();
  EXPECT_TRUE(fx.worker.running()) << "the ended thread waits to be joined";
  fx.runReady();
  EXPECT_EQ(fx.ran, (std::vector<std::string>{"during", "after", "failed: gone"}));
  fx.worker.joinEnded();
  EXPECT_FALSE(fx.worker.running());

  // A cancelled operation ends with the cancellation at its next check.
  fx.ran.clear();
  std::atomic<bool> never{false};
  fx.worker.begin([&] { holdUntil(never, fx.worker.cancelFlag()); });
  EXPECT_EQ(fx.worker.operations(), 2u);
  fx.worker.cancel();
  fx.waitForEnd();
  fx.runReady();
  ASSERT_EQ(fx.ran.size(), 1u);
  EXPECT_TRUE(fx.ran[0].starts_with("failed: ")) << fx.ran[0];
}

TEST(CloudWorkerAlone, AKeptSignInOpensTheAccountOnceAndForgettingDropsIt) {
  WorkerFixture fx;
  EXPECT_FALSE(fx.worker.keptSignIn());
  const std::int64_t expiry = fx.clock.nowMs + 3600000;
  fx.worker.keepSignIn(onedrive::Token{"access-1", "refresh-1", expiry});
  EXPECT_TRUE(fx.worker.keptSignIn());

  const CloudWorker::Account* first = nullptr;
  const CloudWorker::Account* second = nullptr;
  fx.worker.begin([&] {
    first = &fx.worker.openAccount();
    second = &fx.worker.openAccount();
  });
  fx.waitForEnd();
  fx.runReady();
  EXPECT_TRUE(fx.ran.empty()) << ::testing::PrintToString(fx.ran);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second) << "the second operation of the same account reuses its context";
  EXPECT_EQ(fx.worker.account(), first);
  EXPECT_EQ(fx.worker.appFolderId(), test::GraphStandIn::kAppFolderId);
  EXPECT_EQ(first->workingCopies, workingCopiesFolder(fx.temp.path("onedrive"), kWorkerClientId,
                                                      test::GraphStandIn::kDriveId, test::GraphStandIn::kAppFolderId));
  std::size_t approot = 0;
  for (const auto& request : fx.graph.requests()) approot += request.target == "/v1.0/me/drive/special/approot";
  EXPECT_EQ(approot, 1u);
  EXPECT_EQ(fx.identity.requests().size(), 0u) << "a token far from its end is sent as it is";

  fx.worker.forgetSignIn();
  EXPECT_FALSE(fx.worker.keptSignIn());
  EXPECT_TRUE(fx.worker.tokens().accessToken.empty());
  EXPECT_TRUE(fx.worker.tokens().refreshToken.empty());
  EXPECT_EQ(fx.worker.account(), nullptr);
  EXPECT_TRUE(fx.worker.appFolderId().empty());
}

}  // namespace
}  // namespace yorl
