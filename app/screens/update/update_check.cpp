// Worker threads of the update check and the installer download, and the last check before an installer starts.
#include "app/screens/update/update_check.h"

#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/legacy_migration.h"
#include "app/release_document.h"
#include "cloud/digests.h"
#include "platform/bounded_file.h"
#include "platform/file_replace.h"

namespace yorl {

namespace {

// Checks for a newer release and downloads its installer, each on a worker thread that the window
// polls. start resets a shared state and launches the worker, which stores its result and then
// clears running; takeResult hands out nothing until running is false, and then gives the result
// once. Cancelling sets a flag that the worker looks at between steps. A download goes to a
// temporary file and takes the installer's name after its size and digest match the release text.
// startVerifiedInstaller checks both again right before the launch.
constexpr std::uint64_t kUpdateDocumentLimit = 4096;

// The digest of a whole file read piece by piece through the bounded reader, with the file's size as it was opened;
// nothing when the file is refused or changes while it is read.
std::optional<std::string> fileDigest(const std::filesystem::path& file, std::uint64_t& size) {
  // hashChunks returns just a digest, so the reader's fault is carried out through this variable.
  // After a fault the digest covers part of the file at most and is thrown away.
  platform::FileFault fault = platform::FileFault::none;
  std::uintmax_t opened = 0;
  const std::string digest = onedrive::hashChunks([&](const onedrive::ChunkSink& sink) {
    fault = platform::readFilePieces(
        file, platform::FileKind::installer,
        [&sink](std::string_view piece) {
          sink(piece);
          return true;
        },
        &opened);
  });
  size = opened;
  if (fault != platform::FileFault::none) return std::nullopt;
  return digest;
}

void runCheck(const std::shared_ptr<WindowsUpdateCheck::State>& state, const std::filesystem::path& document,
              const WindowsUpdateCheck::Fetch& fetch) {
  // Failure is the starting value, so local text without valid metadata, a status other than 200
  // or an invalid answer needs no branch of its own.
  UpdateCheckResult result = kUpdateFailed;
  try {
    const std::string local = readReleaseDocument(document);
    if (metadata(local)) {
      if (state->cancel) {
        state->running = false;
        return;
      }
      const net::HttpResponse response = fetch(&state->cancel);
      if (response.status == 200 && metadata(response.body)) {
        if (isNewerRelease(local, response.body)) {
          result = kUpdateAvailable;
          const std::lock_guard guard(state->lock);
          // Stored before running is cleared, so whoever takes kUpdateAvailable finds the text
          // already there.
          state->releaseText = response.body;
        } else {
          result = kUpdateCurrent;
        }
      }
    }
  } catch (const std::exception&) {
    // An error while the release text is stored leaves the found update standing.
    if (result != kUpdateAvailable) result = kUpdateFailed;
  }
  // A cancelled check leaves the kUpdateNone set by start, so it is not reported as a failure.
  if (!state->cancel) state->result = result;
  state->running = false;
}

void runDownload(const std::shared_ptr<WindowsInstallerDownload::State>& state, const std::string& releaseText,
                 const std::filesystem::path& destination, const std::string& installerUrl,
                 const WindowsInstallerDownload::Transport& transport) {
  std::filesystem::path temporary;
  bool moved = false;
  // 2 means failed and 1 means installed in place; 0, set by start, means there is nothing to
  // report yet.
  std::int32_t result = 2;
  try {
    const InstallerFacts facts = installerFacts(releaseText);
    if (pathHasLinkOrInaccessible(destination)) throw std::runtime_error("Unsafe installer destination");
    std::filesystem::create_directories(destination.parent_path());
    // The part file has a fresh name in the destination's own folder, so an unfinished download
    // does not stand under the installer's name and the later replacement stays within one folder.
    temporary = destination.parent_path() / (newRevisionId() + ".part");
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot create installer cache");
    std::uint64_t written = 0;
    net::HttpRequest request;
    request.method = "GET";
    request.url = installerUrl;
    request.headers["Cache-Control"] = "no-cache";
    request.responseLimit = facts.size;
    request.onData = [&](std::string_view piece) {
      // Checked before writing: with a size of 1000 and 900 bytes written, a piece of 200 is
      // refused whole.
      if (state->cancel || written + piece.size() > facts.size) {
        throw std::runtime_error("Installer download cancelled or too large");
      }
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      if (!out) throw std::runtime_error("Installer write failed");
      written += piece.size();
      // Stops at 99 until the file is verified and in place. 500 of 1000 bytes give 49;
      // multiplying first keeps the integer division from yielding 0 until the end.
      state->progress = static_cast<std::uint32_t>(written * 99 / facts.size);
    };
    const net::HttpResponse response = transport(request, &state->cancel);
    // Closing flushes the last bytes, so out.fail() below also sees a late write error and the
    // digest is taken from the complete file.
    out.close();
    if (state->cancel || response.status != 200 || written != facts.size || out.fail()) {
      throw std::runtime_error("Incomplete installer");
    }
    std::uint64_t checked = 0;
    // Reads the file back from the disk rather than hashing the arriving pieces, so it covers what
    // was really stored. A refused read gives an empty optional, which equals no digest.
    if (fileDigest(temporary, checked) != facts.sha256 || checked != facts.size) {
      throw std::runtime_error("Installer digest mismatch");
    }
    // Asked again because the download takes time, in which the path may have changed or the
    // player may have cancelled.
    if (state->cancel || pathHasLinkOrInaccessible(destination)) {
      throw std::runtime_error("Installer cancelled or destination changed");
    }
    if (!platform::replaceFileDurably(temporary, destination)) throw std::runtime_error("Installer write failed");
    moved = true;
    state->progress = 100;
    result = 1;
  } catch (const std::exception&) {
    result = 2;
  }
  // The stream belongs to the try block and is closed by now, so the part file can be removed. The
  // error code keeps a failed removal from throwing out of the thread.
  if (!moved && !temporary.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  // The result goes first: once running is false, takeResult may read it and start may reset it.
  state->result = result;
  state->running = false;
}

}  // namespace

WindowsUpdateCheck::WindowsUpdateCheck(UpdateAddresses addresses)
    : state_(std::make_shared<State>()), addresses_(std::move(addresses)) {}

// The flag comes before the join, so the wait lasts until the worker notices it, not for the whole
// request.
WindowsUpdateCheck::~WindowsUpdateCheck() {
  state_->cancel = true;
  if (worker_.joinable()) worker_.join();
}

// False means a check is still running. A thread that cannot be created still gives true, and the
// failure arrives through takeResult.
bool WindowsUpdateCheck::start(const std::filesystem::path& releaseDocument, Fetch fetch) {
  if (state_->running) return false;
  if (!fetch) {
    // Captures a copy of the addresses instead of this object, as the function runs on the worker.
    fetch = [addresses = addresses_](const std::atomic<bool>* cancel) {
      net::HttpsTransport transport(net::kGameServerMode, addresses.transport);
      net::HttpRequest request;
      request.method = "GET";
      request.url = addresses.document;
      request.headers["Cache-Control"] = "no-cache";
      request.responseLimit = kUpdateDocumentLimit;
      return transport.request(request, cancel);
    };
  }
  // The previous worker has finished its work; only its thread is left to collect.
  if (worker_.joinable()) worker_.join();
  state_->result = kUpdateNone;
  {
    const std::lock_guard guard(state_->lock);
    state_->releaseText.clear();
  }
  // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
  // had already finished, and no later check would start.
  state_->running = true;
  try {
    worker_ = std::thread(
        [state = state_, releaseDocument, fetch = std::move(fetch)] { runCheck(state, releaseDocument, fetch); });
  } catch (const std::system_error&) {
    state_->result = kUpdateFailed;
    state_->running = false;
  }
  return true;
}

// The exchange empties the result, so a caller that polls sees each outcome once.
UpdateCheckResult WindowsUpdateCheck::takeResult() {
  if (state_->running) return kUpdateNone;
  return state_->result.exchange(kUpdateNone);
}

std::string WindowsUpdateCheck::releaseText() const {
  const std::lock_guard guard(state_->lock);
  return state_->releaseText;
}

WindowsInstallerDownload::WindowsInstallerDownload(UpdateAddresses addresses)
    : state_(std::make_shared<State>()), addresses_(std::move(addresses)) {}

WindowsInstallerDownload::~WindowsInstallerDownload() {
  state_->cancel = true;
  if (worker_.joinable()) worker_.join();
}

// Works like the check's start, with the release text naming the size and digest that the download
// must match.
bool WindowsInstallerDownload::start(const std::string& releaseText, const std::filesystem::path& destination,
                                     Transport transport) {
  if (state_->running) return false;
  if (!transport) {
    transport = [endpoints = addresses_.transport](const net::HttpRequest& request, const std::atomic<bool>* cancel) {
      net::HttpsTransport installer(net::kInstallerMode, endpoints);
      return installer.request(request, cancel);
    };
  }
  if (worker_.joinable()) worker_.join();
  // cancel may have been called on an earlier download; without this reset the new one would stop
  // at its first piece.
  state_->cancel = false;
  state_->progress = 0;
  state_->result = 0;
  state_->running = true;
  try {
    worker_ = std::thread(
        [state = state_, releaseText, destination, url = addresses_.transport.installer,
         transport = std::move(transport)] { runDownload(state, releaseText, destination, url, transport); });
  } catch (const std::system_error&) {
    state_->result = 2;
    state_->running = false;
  }
  return true;
}

std::int32_t WindowsInstallerDownload::takeResult() {
  if (state_->running) return 0;
  return state_->result.exchange(0);
}

std::uint32_t WindowsInstallerDownload::progress() const { return state_->progress; }

// Just sets the flag and returns without waiting. The worker ends with result 2, unless it was
// already past its last look at the flag.
void WindowsInstallerDownload::cancel() { state_->cancel = true; }

bool refuseInstallerLaunch(const std::filesystem::path&) { return false; }

// The launcher is called after the path, size and digest have passed; each failure before that, an
// exception included, gives false.
bool startVerifiedInstaller(const std::filesystem::path& installer, const std::string& releaseText,
                            const InstallerLauncher& launcher) {
  try {
    const InstallerFacts facts = installerFacts(releaseText);
    if (pathHasLinkOrInaccessible(installer)) return false;
    // Both checks are of one opened regular file: its size as it was opened and the digest of what was read from it.
    std::uint64_t size = 0;
    const std::optional<std::string> digest = fileDigest(installer, size);
    if (!digest || size != facts.size || *digest != facts.sha256) return false;
    // An empty launcher gives false instead of being called, which would throw.
    return launcher && launcher(installer);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace yorl
