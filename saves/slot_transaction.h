// The one way a save-layer file is replaced (lock, staging folder, flushed move) and the shared file-state checks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/localized_text.h"
#include "platform/file_lock.h"

namespace yorl {

// A save file as one reader saw it; equal when presence and, if present, the bytes are equal.
struct SaveFileVersion {
  bool present = false;
  std::string bytes;

  friend bool operator==(const SaveFileVersion& a, const SaveFileVersion& b) {
    return a.present == b.present && (!a.present || a.bytes == b.bytes);
  }
};

// One open replacement of one target file T. Holds the lock T + ".lock" from construction to
// destruction; the caller writes the new bytes to `payload()` inside the staging folder T + ".tmp",
// then commits. Without a commit the target stays as it was.
class SlotTransaction {
 public:
  // Refuses (throws) when the lock is held elsewhere, the staging folder holds foreign files, or,
  // unless `migrating`, a migration journal T + ".migration" is pending. Nothing stays locked after a throw.
  explicit SlotTransaction(std::filesystem::path target, bool migrating = false);
  ~SlotTransaction();
  SlotTransaction(const SlotTransaction&) = delete;
  SlotTransaction& operator=(const SlotTransaction&) = delete;

  // Flushes the payload to the device, then moves it over the target and flushes the folder.
  void commit();

  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& stagingFolder() const { return stagingFolder_; }
  const std::filesystem::path& payload() const { return payload_; }

 private:
  void clearStaleStaging();

  bool committed_ = false;

  std::filesystem::path target_;
  std::filesystem::path stagingFolder_;
  std::filesystem::path payload_;
  platform::FileLock lock_;
};

// Writes the bytes as the whole new content of the file; "persistence.save.write" on failure.
void writeFileBytes(const std::filesystem::path& file, std::string_view bytes);

// No link on the path, and if it exists it is a regular file ("persistence.path.regular"); whether it exists.
bool checkRegularFile(const std::filesystem::path& path);
// The same check, giving the file's size as the check found it (none when it does not exist).
std::optional<std::uintmax_t> checkRegularFileSize(const std::filesystem::path& path);

// The file's present state: absent, or present with its bytes (read through readSaveBytes).
SaveFileVersion readSaveFileIfPresent(const std::filesystem::path& path);

// Throws a runtime error carrying the message unless the file still is in the expected state.
void requireFileState(const std::filesystem::path& path, const SaveFileVersion& expected, const LocalizedText& message);

// A slot file and the version its caller last saw, with one check per operation.
struct SlotExpectation {
  const std::filesystem::path& slot;
  const SaveFileVersion& expected;

  void requireUnchangedForSave() const;
  // The same refusal when the slot's presence or size shows a change: what can be told without reading it.
  void requireSameSizeForSave() const;
  void requireUnchangedForLoad() const;
  void requireUnchangedForRename() const;
};

}  // namespace yorl
