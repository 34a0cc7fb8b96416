// Cutting a package set text into chunks, and the receiver that puts a transfer together again.
#include "script/packages/package_transfer.h"

#include <algorithm>
#include <stdexcept>

#include "core/refuse.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// Cuts a text into chunks that end on character boundaries, and collects arriving chunks until the
// announced length is reached and the buffer is read into a registry. The receiver holds one
// transfer and one buffer, and the buffer's size is the offset the next chunk must have. A
// completed transfer stays behind with an empty buffer so that the following transition can be
// matched with its revision. A failure while accepting drops both, after which only a chunk at
// offset 0 can start again.
bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u; }

bool isSendableLength(std::size_t length) { return length >= 1 && length <= kPackageTransferMaxBytes; }

// A transfer is stale when the clock went back, the gap since its last chunk reached the limit, or
// its whole run did.
bool isStale(const PackageTransferReceiver::Transfer& transfer, std::int64_t nowMs) {
  // The limits themselves are already stale: a gap of 29999 ms is still live, one of 30000 ms is
  // not.
  return nowMs < transfer.lastChunkAt || nowMs - transfer.lastChunkAt >= kPackageChunkGapMs ||
         nowMs - transfer.startedAt >= kPackageTransferTotalMs;
}

// Dereferences the chunk's transition, so it may be called only for a checked chunk at offset 0.
void startTransfer(PackageTransferReceiver& receiver, const PackageChunk& chunk, std::int64_t startedAt,
                   std::int64_t nowMs) {
  PackageTransferReceiver::Transfer transfer;
  transfer.session = chunk.session;
  transfer.revision = chunk.revision;
  transfer.totalBytes = chunk.totalBytes;
  transfer.startedAt = startedAt;
  transfer.lastChunkAt = nowMs;
  transfer.baseRevision = chunk.transition->baseRevision;
  transfer.affected = chunk.transition->affected;
  transfer.complete = false;
  receiver.transfer = std::move(transfer);
  // Swapping with a temporary gives the old memory back, whereas clear would usually keep the
  // capacity.
  std::string().swap(receiver.buffer);
  // Reserved once, so appending the announced bytes never reallocates.
  receiver.buffer.reserve(chunk.totalBytes);
}

bool coversAffected(const std::set<std::string>& wider, const std::set<std::string>& narrower) {
  // std::includes needs sorted ranges, which std::set provides; equal sets pass.
  return std::includes(wider.begin(), wider.end(), narrower.begin(), narrower.end());
}

std::shared_ptr<const scriptPackages::PackageRegistry> acceptChecked(
    PackageTransferReceiver& receiver, const PackageChunk& chunk, const scriptPackages::PackageHostContract& contract,
    std::int64_t nowMs) {
  // Must come first, since the code below relies on a chunk at offset 0 having a transition.
  checkPackageChunk(chunk);
  if (nowMs < 0) refuse(kInvalidPackageTransfer);

  // A completed transfer that lapsed has delivered everything; it only ever mattered for which first
  // chunks come next, so it goes quietly, exactly as the owner's tick would have dropped it.
  if (receiver.transfer && receiver.transfer->complete && isStale(*receiver.transfer, nowMs)) {
    resetPackageTransfer(receiver);
  }

  if (receiver.transfer) {
    auto& transfer = *receiver.transfer;
    if (chunk.session != transfer.session) refuse(kInvalidPackageTransfer);
    // A transition based on the revision just completed begins a new transfer with a fresh clock:
    // after revision 5 completes, a first chunk with base 5 is taken this way.
    if (transfer.complete && chunk.transition && chunk.transition->baseRevision == transfer.revision) {
      resetPackageTransfer(receiver);
    } else {
      if (isStale(transfer, nowMs)) refuse(kInvalidPackageTransfer);
      // A newer revision may take over from its first chunk if it has the same base and touches at
      // least the same packages. With {a} under way, {a, b} may replace it and {b} may not.
      if (chunk.revision > transfer.revision && chunk.offset == 0) {
        if (chunk.transition->baseRevision != transfer.baseRevision ||
            !coversAffected(chunk.transition->affected, transfer.affected)) {
          refuse(kInvalidPackageTransfer);
        }
        // Keeping the first start time means that repeated takeovers cannot stretch the total time
        // limit.
        startTransfer(receiver, chunk, transfer.startedAt, nowMs);
      }
    }
  }
  if (!receiver.transfer) {
    if (chunk.offset != 0) refuse(kInvalidPackageTransfer);
    startTransfer(receiver, chunk, nowMs, nowMs);
  }

  auto& transfer = *receiver.transfer;
  // This also holds for a transfer started just above, whose buffer is empty and whose chunk has
  // offset 0. A chunk sent twice fails because its offset now lies below the buffer size.
  if (transfer.complete || chunk.session != transfer.session || chunk.revision != transfer.revision ||
      chunk.totalBytes != transfer.totalBytes || chunk.offset != receiver.buffer.size()) {
    refuse(kInvalidPackageTransfer);
  }
  receiver.buffer.append(chunk.data);
  transfer.lastChunkAt = nowMs;
  if (receiver.buffer.size() < transfer.totalBytes) return nullptr;

  auto registry = scriptPackages::readPackageSet(receiver.buffer, contract,
                                                 scriptPackages::PackageRepresentation::clientProjection);
  // Set only after the text was read; if reading throws, acceptPackageChunk resets the receiver
  // instead.
  transfer.complete = true;
  std::string().swap(receiver.buffer);
  return registry;
}

}  // namespace

PackageChunk makePackageChunk(std::string_view text, std::uint64_t session, std::uint64_t revision,
                              std::uint64_t offset, const PackageTransition& transition) {
  if (!isSendableLength(text.size()) || offset >= text.size()) refuse(kInvalidPackageTransfer);
  std::size_t end = static_cast<std::size_t>(offset) + kPackageChunkMaxBytes;
  if (end >= text.size()) {
    end = text.size();
  } else {
    while (end > offset && isContinuationByte(text[end])) --end;
  }
  if (end <= offset) refuse(kInvalidPackageTransfer);
  PackageChunk chunk;
  chunk.session = session;
  chunk.revision = revision;
  chunk.totalBytes = text.size();
  chunk.offset = offset;
  chunk.data.assign(text.substr(static_cast<std::size_t>(offset), end - static_cast<std::size_t>(offset)));
  if (offset == 0) chunk.transition = transition;
  checkPackageChunk(chunk);
  return chunk;
}

std::vector<PackageChunk> splitPackageChunks(std::string_view text, std::uint64_t session, std::uint64_t revision,
                                             const PackageTransition& transition) {
  if (!isSendableLength(text.size()) || !isWellFormedUtf8(text)) refuse(kInvalidPackageTransfer);
  std::vector<PackageChunk> chunks;
  // A cut gives up at most 3 bytes, so 16381 is the shortest chunk before the last: 40000 bytes
  // reserve 40000 / 16381 + 1 = 3 places.
  chunks.reserve(text.size() / (kPackageChunkMaxBytes - 3) + 1);
  for (std::uint64_t offset = 0; offset < text.size();) {
    chunks.push_back(makePackageChunk(text, session, revision, offset, transition));
    offset += chunks.back().data.size();
  }
  return chunks;
}

std::shared_ptr<const scriptPackages::PackageRegistry> acceptPackageChunk(
    PackageTransferReceiver& receiver, const PackageChunk& chunk, const scriptPackages::PackageHostContract& contract,
    std::int64_t nowMs) {
  try {
    return acceptChecked(receiver, chunk, contract, nowMs);
  } catch (...) {
    resetPackageTransfer(receiver);
    throw;
  }
}

bool expirePackageTransfer(PackageTransferReceiver& receiver, std::int64_t nowMs) {
  if (!receiver.transfer || !isStale(*receiver.transfer, nowMs)) return false;
  // Read before the reset, which destroys the transfer.
  const bool lost = !receiver.transfer->complete;
  resetPackageTransfer(receiver);
  return lost;
}

void resetPackageTransfer(PackageTransferReceiver& receiver) {
  receiver.transfer.reset();
  std::string().swap(receiver.buffer);
}

}  // namespace yorl
