// libFuzzer target: arbitrary bytes as the bootstrap file (host contract and package set) at two API versions.
// A crash, sanitizer report, hang or escaped non-standard exception is a fault; refusals are expected.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const yorl::ScriptApiVersion& version : {yorl::fuzz::kHostApi, yorl::ScriptApiVersion{8, 0, 0}}) {
    try {
      yorl::scriptPackages::loadBootstrap(text, version, yorl::fuzz::noMoves);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
