// A room's package set carried in acknowledged chunks: the messages, the sending side and the receiver.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"

namespace yorl {

// What every refused transfer message or chunk throws, whatever was wrong with it.
inline constexpr const char* kInvalidPackageTransfer = "Invalid package transfer";

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

// Largest package set text that can be sent, and the most bytes of one chunk.
inline constexpr std::uint64_t kPackageTransferMaxBytes = 8388608;
inline constexpr std::uint64_t kPackageChunkMaxBytes = 16384;
// Largest integer of a transfer message (2^53 - 1, exact in every JSON implementation).
inline constexpr std::uint64_t kPackageTransferMaxInteger = 9007199254740991;

// What a new revision is relative to: the revision the receiver must hold, and the packages it touches.
struct PackageTransition {
  std::uint64_t baseRevision = 0;
  std::set<std::string> affected;

  bool operator==(const PackageTransition&) const = default;
};

// One piece of a transfer; only the first piece (offset 0) carries the transition.
struct PackageChunk {
  std::uint64_t session = 0;
  std::uint64_t revision = 0;
  std::uint64_t totalBytes = 0;
  std::uint64_t offset = 0;
  std::string data;
  std::optional<PackageTransition> transition;

  bool operator==(const PackageChunk&) const = default;
};

// The receiver's answer to an accepted chunk: how many bytes of the text it now holds.
struct PackageAck {
  std::uint64_t session = 0;
  std::uint64_t revision = 0;
  std::uint64_t offset = 0;

  bool operator==(const PackageAck&) const = default;
};

// Every refusal below is std::invalid_argument "Invalid package transfer", except the affected-package
// check of a transition ("Too many affected packages", "Invalid affected package identity").
void checkPackageChunk(const PackageChunk& chunk);
// Compact JSON, members in byte order of their names, non-ASCII kept as UTF-8.
std::string encodePackageChunk(const PackageChunk& chunk);
PackageChunk decodePackageChunk(std::string_view text);
std::string encodePackageAck(const PackageAck& ack);
PackageAck decodePackageAck(std::string_view text);

// Sending side: all chunks of a text in offset order, each at most 16384 bytes and ending on a
// character boundary; the first carries the transition.
std::vector<PackageChunk> splitPackageChunks(std::string_view text, std::uint64_t session, std::uint64_t revision,
                                             const PackageTransition& transition);
// The one chunk of the text that begins at offset.
PackageChunk makePackageChunk(std::string_view text, std::uint64_t session, std::uint64_t revision,
                              std::uint64_t offset, const PackageTransition& transition);

// Receiving side: collects the chunks of one transfer in order. Its owner serialises every call.
struct PackageTransferReceiver {
  struct Transfer {
    std::uint64_t session = 0;
    std::uint64_t revision = 0;
    std::uint64_t totalBytes = 0;
    std::int64_t startedAt = 0;    // monotonic milliseconds of the first chunk; kept on a takeover
    std::int64_t lastChunkAt = 0;  // monotonic milliseconds of the last accepted chunk
    std::uint64_t baseRevision = 0;
    std::set<std::string> affected;
    bool complete = false;
  };

  std::optional<Transfer> transfer;  // the transfer being received or last completed
  std::string buffer;                // bytes 0.. of the text received so far; released once complete
};

// Time limits of a transfer: between two chunks, and from the first chunk to the last.
inline constexpr std::int64_t kPackageChunkGapMs = 30000;
inline constexpr std::int64_t kPackageTransferTotalMs = 300000;

// Accepts the next chunk; returns the registry (client projection) when this chunk completed the text,
// else an empty pointer. Any failure resets the receiver before it reaches the caller.
std::shared_ptr<const scriptPackages::PackageRegistry> acceptPackageChunk(
    PackageTransferReceiver& receiver, const PackageChunk& chunk, const scriptPackages::PackageHostContract& contract,
    std::int64_t nowMs);

// Drops a stale transfer still being received and returns true (the owner treats that as a lost
// connection). A completed transfer that lapses is dropped quietly and gives false: it lost nothing.
bool expirePackageTransfer(PackageTransferReceiver& receiver, std::int64_t nowMs);

// Drops any transfer and releases the buffer.
void resetPackageTransfer(PackageTransferReceiver& receiver);

}  // namespace yorl
