// Reading the files of the sound and music packs as outside input: regular files only, never waited for at the open,
// bounded in size, read in pieces between which a stop is seen.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace yorl {

// The pieces a pack file is read in: a stop waits at most for one of them.
inline constexpr std::size_t kPackReadPiece = 1 << 20;

// Why a file was not read whole, or none.
enum class PackRefusal {
  none,
  missing,     // nothing at the name
  notRegular,  // a folder, FIFO, device or socket
  tooLarge,    // larger than the limit (or grew past it while it was read)
  unreadable,  // refused by the system, or it shrank while it was read
  stopped,     // the load was told to stop
};

struct PackRead {
  PackRefusal refusal = PackRefusal::none;
  // The file held more than the limit and only its start was read (reads that may cut only).
  bool cut = false;
};

// How the packs' files are read; tests put slower or failing readers in its place.
class PackFiles {
 public:
  virtual ~PackFiles() = default;
  // Reads the file into `bytes` (its storage is reused from one file to the next): the whole file when it is a regular
  // file of at most `limit` bytes, or with `mayCut` its first `limit` bytes of a longer one. `keepGoing` is asked
  // before every piece; once it is clear the read ends as stopped. An allocation failure passes as std::bad_alloc.
  virtual PackRead read(const std::filesystem::path& file, std::uintmax_t limit, bool mayCut,
                        std::vector<std::uint8_t>& bytes, const std::atomic<bool>& keepGoing);
};

// The system's files, read as described above; shared by every load.
const std::shared_ptr<PackFiles>& systemPackFiles();

// A flag that stays set: for loads that are never stopped.
const std::atomic<bool>& neverStop();

}  // namespace yorl
