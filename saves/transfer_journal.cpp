// Storage of the online transfer journal: a lock file beside it, a flushed side file moved over it.
#include "saves/transfer_journal.h"

#include <unistd.h>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/localized_text.h"
#include "platform/bounded_file.h"
#include "platform/file_lock.h"
#include "platform/file_replace.h"
#include "platform/path_links.h"
#include "saves/file_refusals.h"
#include "saves/slot_files.h"

namespace yorl {
namespace {

// With the pause below, a lasting conflict costs at most six tries and five pauses, about 100 ms
// of waiting, before the error is thrown.
constexpr int kMoveAttempts = 6;
constexpr auto kMovePause = std::chrono::milliseconds(20);

[[noreturn]] void fail(const char* key, const char* text) {
  throw LocalizedError<std::runtime_error>(localizedText(key, text, {}));
}

// Another holder of the file, which a short pause may clear.
bool isPassingConflict(const std::error_code& error) {
  return error == std::errc::device_or_resource_busy || error == std::errc::resource_unavailable_try_again ||
         error == std::errc::text_file_busy;
}

// Process id and clock reading keep the names of running windows and of successive calls apart.
// Should a name still repeat, the replacement expects empty content there and refuses to overwrite
// a journal that holds text.
std::filesystem::path archivePath(const std::filesystem::path& journal) {
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
  return journal.parent_path() / "discarded-transfers" /
         ("journal-" + std::to_string(::getpid()) + "-" + std::to_string(nanoseconds.count()) + ".json");
}

void moveSideFile(const std::filesystem::path& side, const std::filesystem::path& journal) {
  std::error_code error;
  for (int attempt = 1; attempt <= kMoveAttempts; ++attempt) {
    error = platform::moveFlushedFile(side, journal);
    if (!error) return;
    // A conflict on the last try, or an error that waiting will not clear, leaves the loop with
    // its code kept for the message.
    if (attempt == kMoveAttempts || !isPassingConflict(error)) break;
    std::this_thread::sleep_for(kMovePause);
  }
  throw LocalizedError<std::system_error>(
      localizedText("persistence.journal.replace", "The local backup could not be replaced (system error {code}).",
                    {{"code", std::to_string(error.value())}}),
      error);
}

}  // namespace

void checkLocalJournalPath(const std::filesystem::path& path) {
  switch (platform::pathLinkState(path)) {
    case platform::PathLinkState::link:
      fail("persistence.journal.link", "The local save path contains a link.");
    case platform::PathLinkState::unexamined:
      fail("persistence.journal.path", "The local save path is unavailable.");
    case platform::PathLinkState::none:
      return;
  }
}

std::string readLocalJournal(const std::filesystem::path& path) {
  checkLocalJournalPath(path);
  std::error_code error;
  const auto status = std::filesystem::symlink_status(path, error);
  // A missing journal is a normal state and reads as empty text, which is also what a caller
  // passes as `expected` to create the first one.
  if (!std::filesystem::exists(status)) return {};
  if (!std::filesystem::is_regular_file(status)) fail("persistence.journal.file", "The local save file is invalid.");
  platform::FileRead read = platform::readBoundedFile(path, platform::FileKind::transferJournal);
  switch (read.fault) {
    case platform::FileFault::none:
    case platform::FileFault::missing:
      // The explicit move is needed because a member of a local object is not moved implicitly on
      // return.
      return std::move(read.bytes);
    case platform::FileFault::notRegular:
      fail("persistence.journal.file", "The local save file is invalid.");
    case platform::FileFault::tooLarge:
      fail("persistence.journal.pending_large", "The stored transfer exceeds 34 MiB. It remains on this device.");
    case platform::FileFault::unreadable:
    case platform::FileFault::changed:
    case platform::FileFault::quit:
      break;
  }
  fail("persistence.journal.read", "The local save file could not be read.");
}

// The order carries the guarantee: take the lock, compare the current content, archive it if
// asked, write and flush the side file, then move it over the journal. Until that move the old
// journal stays in place, so a failure in an earlier step does not lose it.
void replaceLocalJournal(const std::filesystem::path& path, std::string_view expected, std::string_view content,
                         bool archive) {
  // Tested before a folder, lock file or side file is created.
  if (content.size() > kTransferJournalByteLimit)
    fail("persistence.journal.large", "The local save file is too large.");
  checkLocalJournalPath(path);
  // A bare file name has an empty parent path, for which there is no folder to create.
  if (!path.parent_path().empty()) std::filesystem::create_directories(path.parent_path());
  // The lock has its own file because the move puts a different file in the journal's place; a
  // lock on the journal itself would stay with the replaced one.
  const std::filesystem::path lockFile = withSuffix(path, ".lock");
  checkLocalJournalPath(lockFile);
  platform::FileLock lock;
  switch (lock.acquire(lockFile)) {
    case platform::FileLock::Outcome::locked:
      break;
    case platform::FileLock::Outcome::busy:
      fail("persistence.journal.busy", "Another game window is saving. Please try again.");
    case platform::FileLock::Outcome::failed:
      // Only another window's lock passes; a folder that refuses the lock file refuses every later try too.
      throw fileRefusal(lock.failure(), "cannot make the lock file for", SaveFileUse::writtenFile, path);
  }
  // Must be read under the lock, or another window could write between the comparison and the
  // move. If this window last saw "x" and another has since stored "y", the call is refused and
  // "y" stays.
  const std::string current = readLocalJournal(path);
  if (current != expected) {
    fail("persistence.journal.changed", "Another game window changed the local backup. Please reopen the game.");
  }
  // Archiving comes before the overwrite, so a failure here stops the replacement. The inner call
  // passes false and therefore does not recurse again, and its lock file lies in the archive
  // folder, apart from the lock held here.
  if (archive) replaceLocalJournal(archivePath(path), "", current, false);
  const std::filesystem::path side = withSuffix(path, ".pending");
  checkLocalJournalPath(side);
  // The flush follows the write and precedes the move; moving unflushed content could leave a
  // truncated journal after a power loss.
  if (platform::writeWholeFile(side, content) || platform::flushFile(side)) {
    fail("persistence.journal.write", "The save could not be stored durably on this device.");
  }
  // Examined again because a link may have appeared since the first look, while the lock and the
  // side file were being handled.
  checkLocalJournalPath(path);
  moveSideFile(side, path);
}

}  // namespace yorl
