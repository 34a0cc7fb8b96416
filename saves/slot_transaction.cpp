// The one way a save-layer file is replaced (lock, staging folder, flushed move) and the shared file-state checks.
#include "saves/slot_transaction.h"

#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/bounded_file.h"
#include "platform/file_replace.h"
#include "saves/file_refusals.h"
#include "saves/slot_files.h"

namespace yorl {
namespace {

[[noreturn]] void throwBusy() {
  throw LocalizedError<std::runtime_error>(localizedText(
      "persistence.save.temporary_busy", "A temporary save location is already in use. Please try again later.", {}));
}

}  // namespace

SlotTransaction::SlotTransaction(std::filesystem::path target, bool migrating)
    : target_(std::move(target)), stagingFolder_(withSuffix(target_, ".tmp")), payload_(stagingFolder_ / "payload") {
  checkRegularFile(target_);
  checkPathWithoutLinks(stagingFolder_);
  const std::filesystem::path lockFile = withSuffix(target_, ".lock");
  checkRegularFile(lockFile);
  switch (lock_.acquire(lockFile)) {
    case platform::FileLock::Outcome::locked:
      break;
    case platform::FileLock::Outcome::busy:
      throwBusy();
    case platform::FileLock::Outcome::failed:
      // A folder that refuses the lock file (read-only, another user's) refuses the save as well: waiting never
      // helps, so the refusal says what the folder does.
      throw fileRefusal(lock_.failure(), "cannot make the lock file for", SaveFileUse::writtenFile, target_);
  }
  clearStaleStaging();
  if (!migrating) {
    const std::filesystem::path journal = withSuffix(target_, ".migration");
    if (std::filesystem::exists(journal) && !readSaveBytes(journal).empty()) {
      throw std::runtime_error("Complete the pending save migration before modifying this slot");
    }
  }
  if (const std::error_code error = platform::makeFolder(stagingFolder_)) {
    if (error == std::errc::file_exists) throwBusy();
    throw fileRefusal(error, "cannot create the save staging folder for", SaveFileUse::writtenFile, target_);
  }
}

// A staging folder holding only a payload is what an interrupted write leaves; it is cleared. A
// folder holding anything else is not ours to delete: it stays, and the refusal names it so the
// player (or whoever reads the session log) can find it.
void SlotTransaction::clearStaleStaging() {
  const auto status = std::filesystem::symlink_status(stagingFolder_);
  if (!std::filesystem::exists(status)) return;
  if (!std::filesystem::is_directory(status)) throw std::runtime_error("Invalid save staging directory");
  for (const auto& entry : std::filesystem::directory_iterator(stagingFolder_)) {
    if (entry.path().filename() != "payload") {
      throw std::runtime_error("Unexpected save staging contents: " + stagingFolder_.string());
    }
  }
  checkRegularFile(payload_);
  if (const std::error_code error = platform::removeFile(payload_);
      error && error != std::errc::no_such_file_or_directory) {
    throw std::filesystem::filesystem_error("cannot remove the stale save payload", payload_, error);
  }
  if (const std::error_code error = platform::removeFolder(stagingFolder_)) {
    throw std::filesystem::filesystem_error("cannot remove the stale save staging folder", stagingFolder_, error);
  }
}

SlotTransaction::~SlotTransaction() {
  // Only what this transaction made is removed; the constructor's refusals leave the folder alone
  // because a refused construction never runs this destructor.
  // A committed payload was moved away; only one left behind is removed.
  if (!committed_) platform::removeFile(payload_);
  platform::removeFolder(stagingFolder_);
  lock_.release();
}

void SlotTransaction::commit() {
  if (platform::flushFile(payload_)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.journal.write", "The save could not be stored durably on this device.", {}));
  }
  checkRegularFile(target_);
  if (platform::moveFlushedFile(payload_, target_)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.save.replace", "The save could not be replaced safely.", {}));
  }
  committed_ = true;
}

void writeFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  if (platform::writeWholeFile(file, bytes)) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.save.write", "The save could not be written completely.", {}));
  }
}

bool checkRegularFile(const std::filesystem::path& path) { return checkRegularFileSize(path).has_value(); }

// The link check has just examined the path itself and found no link there, so what it found is what the file
// system would answer for the path: a save asks this of its slot several times and need not ask twice each time.
std::optional<std::uintmax_t> checkRegularFileSize(const std::filesystem::path& path) {
  const platform::PathEnd end = checkedPathEnd(path);
  if (end.kind == platform::PathEnd::Kind::absent) return std::nullopt;
  if (end.kind != platform::PathEnd::Kind::file) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.path.regular", "The selected path is not a regular file.", {}));
  }
  return end.size;
}

SaveFileVersion readSaveFileIfPresent(const std::filesystem::path& path) {
  checkRegularFile(path);
  if (!std::filesystem::exists(path)) return {};
  return {true, readCheckedSaveBytes(path)};
}

namespace {

// Whether the file, found at `size` bytes, holds exactly the bytes, read in chunks beside them instead of as a whole
// second copy. A file of another size differs without a read; one past the read limit is left to the whole read,
// which refuses it. The read itself ends on the bytes' own length, so a file that changed after it was measured
// still compares as different.
std::optional<bool> fileHoldsBytes(const std::filesystem::path& path, std::uintmax_t size, std::string_view bytes) {
  if (size > kSaveByteLimit) return std::nullopt;
  if (size != bytes.size()) return false;
  std::size_t at = 0;
  bool same = true;
  const platform::FileFault fault =
      platform::readFilePieces(path, platform::FileKind::save, [&](std::string_view piece) {
        same = piece.size() <= bytes.size() - at && std::memcmp(piece.data(), bytes.data() + at, piece.size()) == 0;
        at += piece.size();
        return same;
      });
  if (!same) return false;
  if (fault != platform::FileFault::none) return std::nullopt;
  return at == bytes.size();
}

}  // namespace

void requireFileState(const std::filesystem::path& path, const SaveFileVersion& expected,
                      const LocalizedText& message) {
  const std::optional<std::uintmax_t> size = checkRegularFileSize(path);
  if (size.has_value() != expected.present) throw LocalizedError<std::runtime_error>(message);
  if (!size) return;
  if (const std::optional<bool> same = fileHoldsBytes(path, *size, expected.bytes)) {
    if (!*same) throw LocalizedError<std::runtime_error>(message);
    return;
  }
  // Unopened, unmeasured or past the limit: the whole read answers with its own refusal.
  if (readCheckedSaveBytes(path) != expected.bytes) throw LocalizedError<std::runtime_error>(message);
}

void SlotExpectation::requireUnchangedForSave() const {
  requireFileState(slot, expected,
                   localizedText("persistence.save.changed",
                                 "The save slot has changed. Load the newer save or select a save slot again.", {}));
}

void SlotExpectation::requireSameSizeForSave() const {
  const std::optional<std::uintmax_t> size = checkRegularFileSize(slot);
  if (size.has_value() != expected.present || (size && *size != expected.bytes.size())) {
    throw LocalizedError<std::runtime_error>(localizedText(
        "persistence.save.changed", "The save slot has changed. Load the newer save or select a save slot again.", {}));
  }
}

void SlotExpectation::requireUnchangedForLoad() const {
  requireFileState(slot, expected,
                   localizedText("persistence.load.changed", "The save has changed. Please select it again.", {}));
}

void SlotExpectation::requireUnchangedForRename() const {
  requireFileState(
      slot, expected,
      localizedText("persistence.rename.changed", "The save has changed. Please select Rename again.", {}));
}

}  // namespace yorl
