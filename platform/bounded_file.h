// The one reader of every file the program reads: a regular file only, opened without waiting, within its kind's bound.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace yorl::platform {

// Every kind of file the program reads. Each has its size bound in one table (below), so a bound is
// named once and every reader of that kind enforces the same one.
enum class FileKind {
  dataTable,        // a text table of the data folder ("rooms.txt", "moves.txt", ...)
  dataDocument,     // another document of the data folder that the content load reads
  catalog,          // a locale catalog ("locales/en/core.json", ...)
  scriptPackages,   // the script packages' bootstrap ("script_packages.json")
  manualPage,       // a page of the manual shipped beside the program
  soundIndex,       // the sound or music pack's index
  soundFile,        // one sound of the sound pack
  musicFile,        // one piece of the music pack
  speechSettings,   // "native-speech.cfg" in the user folder
  releaseDocument,  // "release.json" in the program folder
  cloudClient,      // the cloud's client registration ("onedrive-client.txt")
  cloudRecord,      // the cloud's own small records (sign-in, remote listings kept locally)
  cloudMetadata,    // the cloud's metadata of an account, holding its saves, and its revision cache
  save,             // a save slot's file, its backups and its imports
  transferJournal,  // the journal of a save's transfer, which holds the save it moves
  saveRecord,       // a save's small records beside it (journals, names, markers)
  saveCaption,      // a slot's caption record
  signIn,           // the online service's sign-in file
  settings,         // the player's settings and other small files of the user folder
  userFolders,      // the desktop's list of the user's folders ("user-dirs.dirs")
  installer,        // a downloaded update's installer, checked before it runs
};

// What a read of a file did not get, besides the bytes.
enum class FileFault {
  none,
  missing,     // nothing at the name
  notRegular,  // a folder, FIFO, device or socket
  unreadable,  // refused by the system, or a read failed
  tooLarge,    // larger than its kind's bound
  changed,     // it grew or shrank while it was read
  quit,        // a quit signal arrived while it was read
};

namespace bounds {
inline constexpr std::uintmax_t kKiB = 1024;
inline constexpr std::uintmax_t kMiB = 1024 * kKiB;

struct FileKindRow {
  FileKind kind;
  std::string_view name;
  std::uintmax_t bound;
};

// Every bound in one place. Each leaves the largest file the game ships or writes of that kind far inside it.
inline constexpr std::array kFileKinds{
    FileKindRow{FileKind::dataTable, "data table", 16 * kMiB},
    FileKindRow{FileKind::dataDocument, "data document", 32 * kMiB},
    FileKindRow{FileKind::catalog, "catalog", 32 * kMiB},
    FileKindRow{FileKind::scriptPackages, "script packages", 48 * kMiB},
    FileKindRow{FileKind::manualPage, "manual page", 4 * kMiB},
    FileKindRow{FileKind::soundIndex, "sound pack index", 1 * kMiB},
    FileKindRow{FileKind::soundFile, "sound file", 4 * kMiB},
    FileKindRow{FileKind::musicFile, "music file", 48 * kMiB},
    FileKindRow{FileKind::speechSettings, "speech settings", 64 * kKiB},
    // A release document is 1 to 4096 bytes; anything longer is no release document.
    FileKindRow{FileKind::releaseDocument, "release document", 4 * kKiB},
    FileKindRow{FileKind::cloudClient, "cloud client registration", 64 * kKiB},
    FileKindRow{FileKind::cloudRecord, "cloud record", 1 * kMiB},
    // Ten 16 MiB saves as Base64 with their names and revisions; the revision cache is held to 48 MiB by its reader.
    FileKindRow{FileKind::cloudMetadata, "cloud metadata", 223925616},
    FileKindRow{FileKind::save, "save", 16 * kMiB},
    // A save and its names, in JSON.
    FileKindRow{FileKind::transferJournal, "transfer journal", 34 * kMiB},
    FileKindRow{FileKind::saveRecord, "save record", 1 * kMiB},
    FileKindRow{FileKind::saveCaption, "save caption", 64 * kKiB},
    FileKindRow{FileKind::signIn, "sign-in", 4 * kKiB},
    FileKindRow{FileKind::settings, "settings", 1 * kMiB},
    FileKindRow{FileKind::userFolders, "user folders", 64 * kKiB},
    FileKindRow{FileKind::installer, "installer", 512 * kMiB},
};

}  // namespace bounds

// The bound of a kind, in bytes (a constant, so that a reader with bounds of its own names the table's).
constexpr std::uintmax_t fileBound(FileKind kind) {
  for (const bounds::FileKindRow& row : bounds::kFileKinds) {
    if (row.kind == kind) return row.bound;
  }
  return 0;
}
// The kind's name for the log ("data table", "speech settings", ...).
constexpr std::string_view fileKindName(FileKind kind) {
  for (const bounds::FileKindRow& row : bounds::kFileKinds) {
    if (row.kind == kind) return row.name;
  }
  return "file";
}
// The fault in the log's words ("not a regular file", "larger than 1048576 bytes", ...).
std::string fileFaultWords(FileFault fault, std::uintmax_t bound);

struct FileRead {
  FileFault fault = FileFault::none;
  std::string bytes;         // the whole file when fault is none, else empty
  std::uintmax_t bound = 0;  // the bound the read held it to
  explicit operator bool() const { return fault == FileFault::none; }
};

// Reads the whole file within its kind's bound, or within `bound` where a caller knows a tighter one. A fault other
// than "missing" is logged once per file and fault through the refusal log. An allocation failure is not caught.
FileRead readBoundedFile(const std::filesystem::path& path, FileKind kind);
FileRead readBoundedFile(const std::filesystem::path& path, FileKind kind, std::uintmax_t bound);

// Reads the file piece by piece (at most 64 KiB each) within its kind's bound, so that none is held whole: `piece`
// sees each piece in order and may stop the read by returning false (the read then ends with no fault). `size`, when
// given, receives the file's size as it was opened. Faults are logged as readBoundedFile logs them.
FileFault readFilePieces(const std::filesystem::path& path, FileKind kind,
                         const std::function<bool(std::string_view piece)>& piece, std::uintmax_t* size = nullptr);

// Opens the file as the readers do and judges what lies at its name (a regular file within its kind's bound) without
// reading a byte of it, so that a whole set of files can be checked before any is read. Faults are logged as
// readBoundedFile logs them.
FileFault checkBoundedFile(const std::filesystem::path& path, FileKind kind);

// Where refusals are logged: the program sets its session log here at start; without one they are not logged.
void setFileRefusalLog(std::function<void(const std::string& line)> log);

}  // namespace yorl::platform
