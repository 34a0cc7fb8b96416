// libFuzzer target: arbitrary bytes as a package set document, read against a fixed host contract in both
// representations. A crash, sanitizer report, hang or escaped non-standard exception is a fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fuzz_host.h"
#include "script/packages/package_registry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using yorl::scriptPackages::PackageRepresentation;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const PackageRepresentation representation :
       {PackageRepresentation::executable, PackageRepresentation::clientProjection}) {
    try {
      yorl::scriptPackages::readPackageSet(text, yorl::fuzz::hostContract(), representation);
    } catch (const std::exception&) {
    }
  }
  return 0;
}
