// The bound of each kind of file and the one bounded reader, built on the non-blocking regular-file open.
#include "platform/bounded_file.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/quit_signals.h"
#include "platform/regular_file.h"

namespace yorl::platform {
namespace {

// Reads files whole or in pieces, refusing one that is not regular, exceeds the bound of its kind
// or changes size during the read. The readers share one loop, which holds the bytes that arrive
// against the size taken at opening, while the check alone stops at status and size. Each of them
// passes its result to the refusal log, a process-wide function that shares a mutex with the set
// of refusals already reported.
constexpr std::size_t kPiece = 64 * 1024;

std::mutex refusalMutex;
std::function<void(const std::string&)> refusalLog;
std::set<std::pair<std::string, FileFault>> refusalsLogged;

// A missing file counts as an ordinary answer and is not logged. Each pair of path and fault is
// logged once until a log is installed anew, and nothing is remembered while there is no log. The
// log runs with the mutex held, so it must neither install a log nor cause a refusal itself.
void logRefusal(const std::filesystem::path& path, FileKind kind, FileFault fault, std::uintmax_t bound) {
  if (fault == FileFault::none || fault == FileFault::missing) return;
  const std::lock_guard lock(refusalMutex);
  if (!refusalLog || !refusalsLogged.emplace(path.string(), fault).second) return;
  refusalLog("FILE REFUSED: " + path.string() + " (" + std::string(fileKindName(kind)) +
             "): " + fileFaultWords(fault, bound));
}

FileFault openFault(RegularFile::Status status) {
  switch (status) {
    case RegularFile::Status::open:
      return FileFault::none;
    case RegularFile::Status::missing:
      return FileFault::missing;
    case RegularFile::Status::notRegular:
      return FileFault::notRegular;
    case RegularFile::Status::unreadable:
      return FileFault::unreadable;
  }
  return FileFault::unreadable;
}

FileFault readPieces(const std::filesystem::path& path, std::uintmax_t bound,
                     const std::function<bool(std::string_view)>& piece, std::uintmax_t* size) {
  RegularFile in(path);
  // Set before any piece is handed on, so that a callback can already use it to reserve room.
  if (size != nullptr) *size = in.size();
  if (const FileFault fault = openFault(in.status()); fault != FileFault::none) return fault;
  if (in.size() > bound) return FileFault::tooLarge;
  std::vector<std::byte> buffer(kPiece);
  std::uintmax_t left = in.size();
  for (;;) {
    if (quitSignalPending()) return FileFault::quit;
    // One byte more than is left, so that a file that grew since it was opened is seen.
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uintmax_t>(buffer.size(), left + 1));
    const std::optional<std::size_t> got = in.read(std::span(buffer.data(), wanted));
    if (!got) return FileFault::unreadable;
    if (*got == 0) break;
    // With 10 bytes left, 11 are asked for; getting 11 means the file grew, and that piece is
    // withheld. Pieces handed on earlier are not taken back, so a caller must discard them on a
    // fault.
    if (*got > left) return FileFault::changed;
    left -= *got;
    // A callback that wants no more ends the read without a fault, and the rest of the file goes
    // unchecked.
    if (!piece(std::string_view(reinterpret_cast<const char*>(buffer.data()), *got))) return FileFault::none;
  }
  // Bytes still left at the end of the file mean that it shrank after it was opened.
  return left == 0 ? FileFault::none : FileFault::changed;
}

}  // namespace

std::string fileFaultWords(FileFault fault, std::uintmax_t bound) {
  switch (fault) {
    case FileFault::none:
      return "read";
    case FileFault::missing:
      return "missing";
    case FileFault::notRegular:
      return "not a regular file";
    case FileFault::unreadable:
      return "cannot be read";
    case FileFault::tooLarge:
      return "larger than " + std::to_string(bound) + " bytes";
    case FileFault::changed:
      return "changed while it was read";
    case FileFault::quit:
      return "not read to its end: the game is closing";
  }
  return "cannot be read";
}

FileRead readBoundedFile(const std::filesystem::path& path, FileKind kind) {
  return readBoundedFile(path, kind, fileBound(kind));
}

FileRead readBoundedFile(const std::filesystem::path& path, FileKind kind, std::uintmax_t bound) {
  FileRead result;
  // A caller can tighten the bound of the kind but not raise it.
  result.bound = std::min(bound, fileBound(kind));
  std::uintmax_t size = 0;
  std::string bytes;
  result.fault = readPieces(
      path, result.bound,
      [&bytes, &size](std::string_view piece) {
        // The first piece arrives only after the size has passed the bound, so the reservation is
        // bounded too.
        if (bytes.empty()) bytes.reserve(static_cast<std::size_t>(size));
        bytes.append(piece);
        return true;
      },
      &size);
  logRefusal(path, kind, result.fault, result.bound);
  // Bytes collected before a fault are dropped, so a refused file yields no partial content.
  if (result.fault == FileFault::none) result.bytes = std::move(bytes);
  return result;
}

FileFault readFilePieces(const std::filesystem::path& path, FileKind kind,
                         const std::function<bool(std::string_view)>& piece, std::uintmax_t* size) {
  const std::uintmax_t bound = fileBound(kind);
  const FileFault fault = readPieces(path, bound, piece, size);
  logRefusal(path, kind, fault, bound);
  return fault;
}

FileFault checkBoundedFile(const std::filesystem::path& path, FileKind kind) {
  const std::uintmax_t bound = fileBound(kind);
  const RegularFile in(path);
  FileFault fault = openFault(in.status());
  if (fault == FileFault::none && in.size() > bound) fault = FileFault::tooLarge;
  logRefusal(path, kind, fault, bound);
  return fault;
}

void setFileRefusalLog(std::function<void(const std::string&)> log) {
  const std::lock_guard lock(refusalMutex);
  refusalLog = std::move(log);
  refusalsLogged.clear();
}

}  // namespace yorl::platform
