// libFuzzer target: arbitrary bytes as a chunk and as an acknowledgement message; whatever decodes must
// encode and decode back to itself. A crash, sanitizer report or escaped non-standard exception is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "script/packages/package_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const yorl::PackageChunk chunk = yorl::decodePackageChunk(text);
    if (!(yorl::decodePackageChunk(yorl::encodePackageChunk(chunk)) == chunk)) std::abort();
  } catch (const std::exception&) {
  }
  try {
    const yorl::PackageAck ack = yorl::decodePackageAck(text);
    if (!(yorl::decodePackageAck(yorl::encodePackageAck(ack)) == ack)) std::abort();
  } catch (const std::exception&) {
  }
  return 0;
}
