// A secret made for a test and kept masked, and the count of what is left of it anywhere in the process's writable
// memory (freed blocks, whole stacks and the sanitizer's quarantine included), made without the count holding a copy.
#pragma once

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace yorl::test {

// The secret exists in the clear only in what spell() hands out and in what the code under test makes of it: the
// object keeps each byte masked by a byte of its own.
class PlantedSecret {
 public:
  // The unit of the count. An allocator writes its own bookkeeping over the head of a block it frees, so a whole
  // copy may no longer be whole; a piece of 16 letters and digits never occurs by chance, and every run of the secret
  // longer than two pieces holds one.
  static constexpr std::size_t kPiece = 16;

  // Letters and digits drawn from the seed, `pieces` pieces long.
  PlantedSecret(std::size_t pieces, std::uint32_t seed) : masked_(pieces * kPiece), mask_(pieces * kPiece) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 draw(seed);
    for (std::size_t i = 0; i < masked_.size(); ++i) {
      mask_[i] = static_cast<unsigned char>(1 + draw() % 255);
      masked_[i] = static_cast<unsigned char>(kAlphabet[draw() % (sizeof kAlphabet - 1)]) ^ mask_[i];
    }
  }

  std::size_t size() const { return masked_.size(); }

  // The secret in a text reserved to its size, so that filling it leaves no partial copy; the caller wipes it.
  std::string spell() const {
    std::string text;
    text.reserve(masked_.size());
    for (std::size_t i = 0; i < masked_.size(); ++i) text.push_back(static_cast<char>(masked_[i] ^ mask_[i]));
    return text;
  }

  // How many pieces of the secret (each at its own place in it) the process's writable memory holds: 0 when no copy
  // is left, whole or in a part longer than two pieces. Nothing here takes memory from the heap before the count is
  // made, or the allocator could hand out a freed block again and overwrite what it held.
  //
  // Every stack is counted whole, the part below the stack pointer included: what returned calls left there stays
  // until another call happens to write over it. (The programs bind their library calls at start, so the system's
  // binder never saves registers holding a secret there.)
  [[gnu::noinline]] std::size_t piecesInMemory() const {
    // The window each read lands in, and the list of mappings after it, are mapped apart; the window is left out of
    // the count (it holds what it read last).
    constexpr std::size_t kListLimit = std::size_t{4} << 20;
    const Mapped area(kWindow + kListLimit);
    unsigned char* const window = area.bytes;
    const char* const list = reinterpret_cast<const char*>(area.bytes + kWindow);
    const std::size_t listSize = readWhole("/proc/self/maps", area.bytes + kWindow, kListLimit - 1);
    Range holes[2] = {{reinterpret_cast<std::uintptr_t>(window), reinterpret_cast<std::uintptr_t>(window) + kWindow},
                      {0, 0}};
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow maps terabytes that only mirror the state of other memory.
    std::size_t scale = 0;
    std::size_t offset = 0;
    __asan_get_shadow_mapping(&scale, &offset);
    constexpr std::uintptr_t kTopOfUserSpace = (std::uintptr_t{1} << 47) - 1;
    holes[1] = {offset, offset + (kTopOfUserSpace >> scale) + 1};
#endif
    // The kernel copies what /proc/self/mem gives, so memory the sanitizer keeps poisoned reads like any other.
    const Descriptor memory{::open("/proc/self/mem", O_RDONLY | O_CLOEXEC)};
    if (memory.handle < 0) throw std::runtime_error("cannot open /proc/self/mem");
    std::size_t found = 0;
    for (const char* line = list; line < list + listSize;) {
      const char* end =
          static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(list + listSize - line)));
      if (end == nullptr) end = list + listSize;
      Range region{};
      if (writableRegion(line, end, region)) found += countOutside(memory.handle, window, region, holes, 2);
      line = end + 1;
    }
    return found;
  }

 private:
  using Range = std::pair<std::uintptr_t, std::uintptr_t>;

  // The most read at once.
  static constexpr std::size_t kWindow = std::size_t{1} << 20;

  struct Descriptor {
    int handle = -1;
    ~Descriptor() {
      if (handle >= 0) ::close(handle);
    }
  };

  struct Mapped {
    explicit Mapped(std::size_t length) : size(length) {
      void* at = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (at == MAP_FAILED) throw std::runtime_error("cannot map memory for the count");
      bytes = static_cast<unsigned char*>(at);
    }
    ~Mapped() { ::munmap(bytes, size); }
    Mapped(const Mapped&) = delete;
    Mapped& operator=(const Mapped&) = delete;
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
  };

  // The file's bytes, at most `limit` of them; a longer file is an error.
  static std::size_t readWhole(const char* path, unsigned char* into, std::size_t limit) {
    const Descriptor file{::open(path, O_RDONLY | O_CLOEXEC)};
    if (file.handle < 0) throw std::runtime_error(std::string("cannot open ") + path);
    std::size_t size = 0;
    while (true) {
      if (size == limit) throw std::runtime_error(std::string("too long: ") + path);
      const ssize_t got = ::read(file.handle, into + size, limit - size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw std::runtime_error(std::string("cannot read ") + path);
      if (got == 0) return size;
      size += static_cast<std::size_t>(got);
    }
  }

  // Whether the line of the list of mappings ("start-end perms offset device inode path") is one the process may
  // write to and no device; its addresses then go to `region`.
  static bool writableRegion(const char* line, const char* end, Range& region) {
    char* next = nullptr;
    region.first = std::strtoull(line, &next, 16);
    if (next >= end || *next != '-') return false;
    region.second = std::strtoull(next + 1, &next, 16);
    if (end - next < 3 || next[1] != 'r' || next[2] != 'w') return false;
    // The path follows the permissions, the offset, the device and the inode.
    const char* at = next;
    for (int field = 0; field < 4; ++field) {
      while (at < end && *at == ' ') ++at;
      while (at < end && *at != ' ') ++at;
    }
    while (at < end && *at == ' ') ++at;
    return !(end - at >= 5 && std::memcmp(at, "/dev/", 5) == 0);
  }

  // The count over the part of a region that lies outside the holes.
  std::size_t countOutside(int memory, unsigned char* window, Range part, const Range* holes,
                           std::size_t holeCount) const {
    if (part.first >= part.second) return 0;
    if (holeCount == 0) return countWithin(memory, window, part);
    const Range& hole = holes[0];
    if (hole.second <= part.first || part.second <= hole.first) {
      return countOutside(memory, window, part, holes + 1, holeCount - 1);
    }
    return countOutside(memory, window, {part.first, hole.first}, holes + 1, holeCount - 1) +
           countOutside(memory, window, {hole.second, part.second}, holes + 1, holeCount - 1);
  }

  std::size_t countWithin(int memory, unsigned char* window, Range part) const {
    std::size_t found = 0;
    // Consecutive reads overlap by a piece less one byte, so a piece across their border is met once.
    for (std::uintptr_t start = part.first; start < part.second; start += kWindow - (kPiece - 1)) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uintptr_t>(kWindow, part.second - start));
      const ssize_t got = ::pread(memory, window, wanted, static_cast<off_t>(start));
      if (got > 0) found += piecesIn(window, static_cast<std::size_t>(got));
      if (start + wanted >= part.second) break;
    }
    return found;
  }

  // Compares without spelling the piece out: each byte is masked as the secret's byte at that place is.
  std::size_t piecesIn(const unsigned char* bytes, std::size_t size) const {
    std::size_t found = 0;
    for (std::size_t piece = 0; piece < masked_.size(); piece += kPiece) {
      const auto first = static_cast<unsigned char>(masked_[piece] ^ mask_[piece]);
      const unsigned char* at = bytes;
      const unsigned char* const end = bytes + size;
      while (end - at >= static_cast<std::ptrdiff_t>(kPiece)) {
        at = static_cast<const unsigned char*>(std::memchr(at, first, static_cast<std::size_t>(end - at) - kPiece + 1));
        if (at == nullptr) break;
        std::size_t same = 1;
        while (same < kPiece && (at[same] ^ mask_[piece + same]) == masked_[piece + same]) ++same;
        if (same == kPiece) ++found;
        ++at;
      }
    }
    return found;
  }

  std::vector<unsigned char> masked_;
  std::vector<unsigned char> mask_;
};

}  // namespace yorl::test
