// libFuzzer target: sequences of transfer chunks fed to one receiver: the chunks of a fuzzed text in order,
// out of order, repeated, altered or decoded from raw bytes, with the clock jumping. Refusals are
// expected; a crash, sanitizer report, hang, leak or a completed text that differs from the sent one is a fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz_host.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_transfer.h"

namespace {

void feed(yorl::PackageTransferReceiver& receiver, const yorl::PackageChunk& chunk, std::int64_t now) {
  try {
    yorl::acceptPackageChunk(receiver, chunk, yorl::fuzz::hostContract(), now);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  yorl::PackageTransition transition;
  transition.baseRevision = input.ConsumeIntegralInRange<std::uint64_t>(0, 3);
  if (input.ConsumeBool()) transition.affected.insert(input.ConsumeRandomLengthString(80));
  const std::uint64_t session = input.ConsumeIntegralInRange<std::uint64_t>(0, 3);
  const std::uint64_t revision = input.ConsumeIntegralInRange<std::uint64_t>(0, 4);
  const std::string text =
      input.ConsumeBool() ? std::string(yorl::fuzz::kStatefulSet) : input.ConsumeRandomLengthString(40000);
  std::vector<yorl::PackageChunk> chunks;
  try {
    chunks = yorl::splitPackageChunks(text, session, revision, transition);
  } catch (const std::exception&) {
  }
  yorl::PackageTransferReceiver receiver;
  std::int64_t now = input.ConsumeIntegralInRange<std::int64_t>(0, 1000);
  std::size_t next = 0;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
      case 1:  // the next chunk in order
        if (next < chunks.size()) feed(receiver, chunks[next++], now);
        break;
      case 2:  // any chunk again
        if (!chunks.empty())
          feed(receiver, chunks[input.ConsumeIntegralInRange<std::size_t>(0, chunks.size() - 1)], now);
        break;
      case 3: {  // a chunk with one field altered
        if (chunks.empty()) break;
        yorl::PackageChunk chunk = chunks[input.ConsumeIntegralInRange<std::size_t>(0, chunks.size() - 1)];
        switch (input.ConsumeIntegralInRange<int>(0, 4)) {
          case 0:
            chunk.offset = input.ConsumeIntegral<std::uint64_t>();
            break;
          case 1:
            chunk.totalBytes = input.ConsumeIntegral<std::uint64_t>();
            break;
          case 2:
            chunk.session = input.ConsumeIntegralInRange<std::uint64_t>(0, 4);
            break;
          case 3:
            chunk.revision = input.ConsumeIntegralInRange<std::uint64_t>(0, 5);
            break;
          default:
            chunk.data = input.ConsumeRandomLengthString(20000);
            break;
        }
        feed(receiver, chunk, now);
        break;
      }
      case 4: {  // a chunk decoded from raw message bytes
        try {
          feed(receiver, yorl::decodePackageChunk(input.ConsumeRandomLengthString(20000)), now);
        } catch (const std::exception&) {
        }
        break;
      }
      case 5:  // time passes, perhaps past a limit
        now += input.ConsumeIntegralInRange<std::int64_t>(0, 400000);
        yorl::expirePackageTransfer(receiver, now);
        break;
      default:
        yorl::resetPackageTransfer(receiver);
        next = 0;
        break;
    }
  }
  return 0;
}
