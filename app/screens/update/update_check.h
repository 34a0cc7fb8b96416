// The background update check, the installer download with its verification, and the verified installer start.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/http_transport.h"

namespace yorl {

// 0 none (running, or already taken), 1 update available, 2 up to date, 3 failed.
using UpdateCheckResult = std::int32_t;
inline constexpr UpdateCheckResult kUpdateNone = 0;
inline constexpr UpdateCheckResult kUpdateAvailable = 1;
inline constexpr UpdateCheckResult kUpdateCurrent = 2;
inline constexpr UpdateCheckResult kUpdateFailed = 3;

// The game website's addresses of the update check.
struct UpdateAddresses {
  std::string document = "https://www.orvane.invalid/windows-release.json";
  net::TransportEndpoints transport = net::productionEndpoints();
};

class WindowsUpdateCheck {
 public:
  using Fetch = std::function<net::HttpResponse(const std::atomic<bool>* cancel)>;

  explicit WindowsUpdateCheck(UpdateAddresses addresses = {});
  // Sets cancel and waits for the worker, which notices it within a second; a worker left
  // running would still be inside the network library while the process shuts it down.
  ~WindowsUpdateCheck();
  WindowsUpdateCheck(const WindowsUpdateCheck&) = delete;
  WindowsUpdateCheck& operator=(const WindowsUpdateCheck&) = delete;

  // Starts a check of the local release document against the update document; an empty fetch
  // uses the game-server transport. False, doing nothing, while a check runs.
  bool start(const std::filesystem::path& releaseDocument, Fetch fetch = {});
  // 0 while running; otherwise the result, taken once.
  UpdateCheckResult takeResult();
  // The remote release document kept when an update was found.
  std::string releaseText() const;

  struct State {
    std::atomic<bool> cancel{false};
    std::atomic<bool> running{false};
    std::atomic<std::int32_t> result{kUpdateNone};
    mutable std::mutex lock;
    std::string releaseText;
  };

 private:
  std::shared_ptr<State> state_;
  UpdateAddresses addresses_;
  std::thread worker_;
};

class WindowsInstallerDownload {
 public:
  using Transport = std::function<net::HttpResponse(const net::HttpRequest& request, const std::atomic<bool>* cancel)>;

  explicit WindowsInstallerDownload(UpdateAddresses addresses = {});
  ~WindowsInstallerDownload();
  WindowsInstallerDownload(const WindowsInstallerDownload&) = delete;
  WindowsInstallerDownload& operator=(const WindowsInstallerDownload&) = delete;

  // Downloads the installer the release document describes to the destination, checking its
  // size and digest; an empty transport uses the installer transport. False while one runs.
  bool start(const std::string& releaseText, const std::filesystem::path& destination, Transport transport = {});
  // 0 while running; otherwise 1 done or 2 failed, taken once.
  std::int32_t takeResult();
  // 0 to 100.
  std::uint32_t progress() const;
  void cancel();

  struct State {
    std::atomic<bool> cancel{false};
    std::atomic<bool> running{false};
    std::atomic<std::uint32_t> progress{0};
    std::atomic<std::int32_t> result{0};
  };

 private:
  std::shared_ptr<State> state_;
  UpdateAddresses addresses_;
  std::thread worker_;
};

// Starts the verified installer: called with the installer while it is held open and checked.
using InstallerLauncher = std::function<bool(const std::filesystem::path& installer)>;

// This system has no installer to run: the launcher refuses, and the player hears the
// launch-failed notice.
bool refuseInstallerLaunch(const std::filesystem::path& installer);

// Checks the installer's size and digest against the release document once more while holding
// it open, then hands it to the launcher. True only when the launcher started it.
bool startVerifiedInstaller(const std::filesystem::path& installer, const std::string& releaseText,
                            const InstallerLauncher& launcher = refuseInstallerLaunch);

}  // namespace yorl
