// Failures of the save layer's file work told in the player's words: what is wrong with the file or its folder.
#pragma once

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/localized_text.h"

namespace yorl {

// A file whose text does not begin as a save of this game's does: a chosen file is refused in these words, while the
// save of a slot or a backup keeps the words of its damage (it was one of the game's saves).
class NotASaveError : public LocalizedError<std::runtime_error> {
 public:
  NotASaveError();
};

// What the player was doing with a file when it failed. Reading and writing name different faults: a file that
// cannot be parsed is damaged, a folder that refuses new files cannot be written.
enum class SaveFileUse {
  chosenFile,   // a file the player chose to import: read
  cloudFile,    // a save that came from OneDrive: read
  slotSave,     // the save of a slot, read to load, check, export or rename it
  backupFile,   // a backup of a slot, read to list or restore it
  writtenFile,  // a file written: the slot a save or import replaces, the file an export makes
};

// The refusal for a failure of that use. Its what() stays the failure's own text (a parser's or a file system's,
// quoting what it found), which belongs in the session log; the player hears the catalog sentence:
// - a file-system error: what its code says (a path too long, a folder that cannot be written, a full disk, a
//   missing file or folder, access denied), else that the file could not be read or written;
// - any other failure of a read: the file is damaged or not a save of this game (a slot's save or a backup in
//   their own words); of a write: that the file could not be written.
// `file` is the file of that use; a written file's folder is named in the sentence.
FixedMessageError<std::runtime_error> fileRefusal(const std::exception& failure, SaveFileUse use,
                                                  const std::filesystem::path& file);

// The same refusal for a failed system call on the file (`doing` tells the log what was tried).
FixedMessageError<std::runtime_error> fileRefusal(std::error_code code, const char* doing, SaveFileUse use,
                                                  const std::filesystem::path& file);

// What the player hears of a path the file system would not take for its length: the name is too long (the game's
// own files beside a save add a few letters to its name) or the whole path is.
LocalizedText tooLongPathText(const std::filesystem::path& file);

// Inside a catch block: rethrows a refusal already in the player's words (and anything that is not a standard
// exception) as it is, and any other standard exception as its fileRefusal.
[[noreturn]] void rethrowInPlayerWords(SaveFileUse use, const std::filesystem::path& file);

// Runs the call; what it throws reaches the caller in the player's words.
template <class Call>
decltype(auto) inPlayerWords(SaveFileUse use, const std::filesystem::path& file, Call&& call) {
  try {
    return std::forward<Call>(call)();
  } catch (...) {
    rethrowInPlayerWords(use, file);
  }
}

}  // namespace yorl
