// The OneDrive front over the loopback identity and Graph stand-ins with recording callbacks, shared by the tests
// that sign in, play, copy, resolve and rename cloud saves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "cloud/cloud_front.h"
#include "cloud/cloud_front_state.h"
#include "cloud/cloud_revision.h"
#include "cloud/cloud_worker.h"
#include "cloud/digests.h"
#include "cloud/named_save_bytes.h"
#include "cloud/onedrive_test_support.h"
#include "cloud/working_copies.h"
#include "doubles/onedrive_stand_in.h"
#include "saves/save_validation.h"
#include "saves/saving_database.h"
#include "support/temp_folder.h"

namespace yorl::cloud_testing {

using onedrive::testing::failureOf;
using test::GraphStandIn;
using test::IdentityStandIn;

inline constexpr const char* kAccountClientId = "0123abcd-4567-89ef-0123-456789abcdef";

inline void writeAccountFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Save bytes the save layer accepts, different for each seed.
inline std::string gameSaveBytes(int seed) { return test::namedGameSaveBytes("Trip " + std::to_string(seed)); }

// The front over both stand-ins and recording callbacks; the clock only moves when the test or a sign-in poll
// moves it.
struct AccountFixture {
  explicit AccountFixture(const char* language = "en")
      : localization(onedrive::testing::catalogs().fixedLanguage(language)),
        endpoints(onedrive::testing::standInEndpoints(identity.root(), graph.root())),
        transport(net::kOneDriveMode, endpoints) {
    writeAccountFile(temp.path("data/onedrive-client.txt"), std::string(kAccountClientId) + "\n");
  }

  WindowsCloudUi& open() {
    WindowsCloudUi::Callbacks callbacks;
    callbacks.showMenu = [this](std::vector<std::string> rows, std::string title, int focus) {
      shownFocus = focus;
      shownRows = std::move(rows);
      titles.push_back(title);
      shownTitle = std::move(title);
      menuOpen = true;
    };
    callbacks.announce = [this](std::string text) { said.push_back(std::move(text)); };
    callbacks.cloudAllowed = [this] { return allowed.load(); };
    callbacks.cloudMenuOpen = [this] { return menuOpen; };
    callbacks.leaveMenu = [this] { menuOpen = false; };
    callbacks.showSignInCode = [this](onedrive::DevicePrompt prompt) {
      if (beforePrompt) beforePrompt();
      prompts.push_back(prompt);
      return acceptPrompt;
    };
    callbacks.playSave = [this](std::filesystem::path file, int slot, SaveFileVersion version, bool newGame) {
      played.push_back({std::move(file), slot, std::move(version), newGame});
    };
    callbacks.syncStateChanged = [this](std::filesystem::path file, bool synced) {
      syncStates.emplace_back(std::move(file), synced);
    };
    callbacks.localSlotReplaced = [this](int slot) { replacedSlots.push_back(slot); };
    callbacks.askName = [this](SaveNameField field, std::string current, std::string caption) {
      asked.push_back({field, std::move(current), std::move(caption)});
      if (onAsk) onAsk();
      std::optional<std::string> answer = answers.empty() ? std::nullopt : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    };
    callbacks.nameChanged = [this](std::filesystem::path file, SaveFileVersion before, SaveFileVersion after,
                                   SaveNameField field, std::string name) {
      renamed.push_back({std::move(file), std::move(before), std::move(after), field, std::move(name)});
    };
    front = std::make_unique<WindowsCloudUi>(
        test::savingDatabase(), localization, SaveSlots{temp.path("user")}, temp.path("data/onedrive-client.txt"),
        cloudFolder(), std::move(callbacks), &transport, [this] { return std::chrono::milliseconds(clockMs.load()); },
        endpoints);
    front->setSleep([this](std::chrono::milliseconds time, const std::atomic<bool>* cancel) {
      net::throwIfCancelled(cancel);
      clockMs += time.count();
    });
    return *front;
  }

  CloudFrontState& state() { return front->state(); }
  CloudWorker& worker() { return front->worker(); }
  std::filesystem::path cloudFolder() { return temp.path("user/onedrive"); }

  // Polls until the running operation, if any, has ended and one poll has taken its results. An operation which that
  // poll starts (the automatic synchronisation a save made due) is left running, also when the worker ended between
  // the check and the poll: the moment the worker ends must not decide what the test sees.
  void tickUntilIdle() {
    const std::uint64_t running = worker().operations();
    // A hang guard of wall-clock time, not of rounds: under a sanitizer on a loaded machine each round takes far
    // longer than its millisecond, and a count of rounds ran out while the operation was still on its way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (front->isBusy() && std::chrono::steady_clock::now() < deadline) {
      front->poll();
      if (worker().operations() != running) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(front->isBusy()) << "the operation never ended";
    front->poll();
  }

  std::vector<std::string> takeSaid() { return std::exchange(said, {}); }

  // Signs in through the top menu with a code approved at the second poll.
  void signIn(const std::string& access = "access-1", const std::string& refresh = "refresh-1") {
    identity.queueDeviceCode(200, IdentityStandIn::deviceCode(900, 5));
    identity.queueToken(400, IdentityStandIn::error("authorization_pending"));
    identity.queueToken(200, IdentityStandIn::token(access, refresh));
    front->show();
    front->select(0);
    tickUntilIdle();
  }

  // A working copy saved by the game in that slot, as the main window does it.
  std::filesystem::path saveWorkingCopy(int slot, const std::string& bytes) {
    const std::filesystem::path file = saveSlotPath(*state().workingCopies, static_cast<unsigned>(slot));
    installSaveBytes(file, bytes, test::savingDatabase(), readSaveFileIfPresent(file));
    front->noteSaved(file);
    return file;
  }

  struct Played {
    std::filesystem::path file;
    int slot = 0;
    SaveFileVersion version;
    bool newGame = false;
  };

  struct Asked {
    SaveNameField field;
    std::string current;
    std::string caption;
  };
  struct Renamed {
    std::filesystem::path file;
    SaveFileVersion before;
    SaveFileVersion after;
    SaveNameField field;
    std::string name;
  };

  IdentityStandIn identity;
  GraphStandIn graph{"access-1"};
  test::TempFolder temp;
  Localization localization;
  net::TransportEndpoints endpoints;
  net::HttpsTransport transport;
  std::atomic<bool> allowed{true};
  bool menuOpen = false;
  bool acceptPrompt = true;
  std::atomic<std::int64_t> clockMs{1000000};
  std::vector<std::string> shownRows;
  int shownFocus = 0;
  std::string shownTitle;
  std::vector<std::string> titles;
  std::vector<std::string> said;
  std::vector<onedrive::DevicePrompt> prompts;
  std::vector<Played> played;
  std::vector<std::pair<std::filesystem::path, bool>> syncStates;
  std::vector<int> replacedSlots;
  // The prompt's answers in order; nothing (cancel) once they run out.
  std::vector<std::optional<std::string>> answers;
  std::function<void()> onAsk;
  // Runs on the user-interface thread when the sign-in code is shown, before the prompt is answered.
  std::function<void()> beforePrompt;
  std::vector<Asked> asked;
  std::vector<Renamed> renamed;
  std::unique_ptr<WindowsCloudUi> front;
};

inline bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Another device uploads a parentless revision of the slot, so the slot gets a second head.
inline void uploadFromOtherDevice(GraphStandIn& graph, int slot, const std::string& bytes) {
  const CloudRevision revision{newRevisionId(), slot, {}, onedrive::sha256(bytes), bytes.size()};
  graph.putFile(cloudSaveFileName(revision.id), bytes);
  graph.putFile(cloudManifestFileName(revision.id), writeCloudManifest(revision));
}

}  // namespace yorl::cloud_testing
