// Recording stand-ins of the later subsystems' services for the window tests.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/inert_services.h"

namespace yorl::test {

// What the fakes were asked, and how they answer.
struct ServiceLog {
  // Shared by the fakes that hold this log, so entries from different services stand in the order
  // the calls came. An entry is a prefix and its argument, such as "saves choose 2"; state queries
  // like isOpen leave no entry.
  std::vector<std::string> calls;
  // Multiplayer.
  bool promptOpen = false;
  // The first element answers n = 1. An element without a value gives the same answer as a number
  // past the end.
  std::vector<std::optional<std::string>> chatMessages;
  // Online saves.
  bool savesOpen = false;
  std::string journalError;
  // OneDrive.
  bool installing = false;
  // Automatic backup: the answer of each step, or the failure to throw.
  bool backupWritten = false;
  // Takes precedence over backupWritten: while it holds text, each step throws and no answer is
  // returned.
  std::string backupError;
  // A counter apart from calls, so repeated steps do not fill the list of recorded calls.
  int backupSteps = 0;
  // Update check.
  bool updateReady = false;
  bool installerStarts = true;
  // Online account.
  bool accountOpen = false;
  // Sign-in store.
  std::optional<std::string> storedSignIn;
  bool signInUnreadable = false;
};

// Holds the log by shared pointer, as its siblings do: a test that keeps its own pointer can
// change the answers and read the calls after handing the fake over.
class FakeMultiplayer final : public shell::InertMultiplayerRooms {
 public:
  explicit FakeMultiplayer(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  bool wantsAction() const override { return log_->promptOpen; }
  void action(Action action) override { log_->calls.push_back("multiplayer " + std::to_string(actionValue(action))); }
  std::optional<std::string> recentChatMessage(int n) const override {
    // Messages count from 1. With two stored, n = 2 reads index 1 and n = 3 gives nothing. The
    // test for n < 1 must come first, since a negative n cast to size_t would turn into a huge
    // number.
    if (n < 1 || static_cast<std::size_t>(n) > log_->chatMessages.size()) return std::nullopt;
    return log_->chatMessages[static_cast<std::size_t>(n) - 1];
  }
  void editText(int code) override { log_->calls.push_back("edit " + std::to_string(code)); }
  void insertText(const std::string& text) override { log_->calls.push_back("insert " + text); }

 private:
  std::shared_ptr<ServiceLog> log_;
};

class FakeOnlineSaves final : public shell::InertOnlineSaves {
 public:
  explicit FakeOnlineSaves(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  void restorePendingTransfer(const std::filesystem::path& journal) override {
    // Recorded before the throw below, so a failed restore still shows in the log. Only the file
    // name is kept, which makes the entry independent of the test's folder.
    log_->calls.push_back("journal " + journal.filename().string());
    if (!log_->journalError.empty()) throw std::runtime_error(log_->journalError);
  }
  bool isOpen() const override { return log_->savesOpen; }
  // Leaves savesOpen alone: isOpen answers true only once the test sets the flag.
  void open(const std::string& menu) override { log_->calls.push_back("saves open " + menu); }
  void back() override { log_->calls.push_back("saves back"); }
  void choose(int row) override { log_->calls.push_back("saves choose " + std::to_string(row)); }

 private:
  std::shared_ptr<ServiceLog> log_;
};

class FakeCloud final : public shell::InertCloudSaves {
 public:
  explicit FakeCloud(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  bool isInstalling() const override { return log_->installing; }

 private:
  std::shared_ptr<ServiceLog> log_;
};

class FakeBackups final : public shell::SlotBackups {
 public:
  explicit FakeBackups(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  bool tickAutomaticBackup(std::uint64_t) override {
    // Counted before the throw, so failing steps are included.
    ++log_->backupSteps;
    if (!log_->backupError.empty()) throw std::runtime_error(log_->backupError);
    return log_->backupWritten;
  }

 private:
  std::shared_ptr<ServiceLog> log_;
};

class FakeUpdateCheck final : public shell::UpdateCheck {
 public:
  explicit FakeUpdateCheck(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  void start(const std::filesystem::path& release) override {
    log_->calls.push_back("update start " + release.filename().string());
  }
  bool resultReady() const override { return log_->updateReady; }
  bool showResult(bool manual) override {
    // Showing uses the result up: resultReady is false from here until the test sets updateReady
    // again.
    log_->updateReady = false;
    log_->calls.push_back(std::string("update shown ") + (manual ? "manual" : "automatic"));
    return true;
  }
  bool startVerifiedInstaller(const std::filesystem::path& installer) override {
    log_->calls.push_back("installer " + installer.filename().string());
    return log_->installerStarts;
  }

 private:
  std::shared_ptr<ServiceLog> log_;
};

class FakeSignInStore final : public shell::SignInStore {
 public:
  explicit FakeSignInStore(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  std::optional<std::string> load() override {
    // An unreadable store throws, whereas one with nothing stored returns no value, so callers can
    // meet both cases.
    if (log_->signInUnreadable) throw std::runtime_error("secret decryption failed");
    return log_->storedSignIn;
  }

 private:
  std::shared_ptr<ServiceLog> log_;
};

// An account that takes any stored sign-in.
class FakeOnlineAccount final : public shell::InertOnlineAccount {
 public:
  explicit FakeOnlineAccount(std::shared_ptr<ServiceLog> log) : log_(std::move(log)) {}
  void restoreSignIn(const std::string& credentials) override {
    log_->calls.push_back("sign-in " + credentials);
    credentials_ = credentials;
  }
  std::string credentialsJson() const override { return credentials_; }
  bool isOpen() const override { return log_->accountOpen; }
  void open(int mode) override { log_->calls.push_back("account open " + std::to_string(mode)); }
  void action(Action action) override { log_->calls.push_back("account " + std::to_string(actionValue(action))); }

 private:
  std::shared_ptr<ServiceLog> log_;
  // Kept per account and not in the log, so accounts sharing one log each return the sign-in they
  // were given last.
  std::string credentials_;
};

// An online-saves service holding a transfer that is not confirmed yet.
class PendingTransfer final : public shell::InertOnlineSaves {
 public:
  // A fixed answer that needs no log; the rest comes from the inert base.
  bool hasUnconfirmedTransfer() const override { return true; }
};

}  // namespace yorl::test
