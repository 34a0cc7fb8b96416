// libFuzzer target: arbitrary bytes as the stored state history, merged with a registry that declares
// personal state; whatever merges must merge again to the same text. Refusals are expected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_host.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace yorl::scriptPackages;
  static const std::shared_ptr<const PackageRegistry> registry =
      readPackageSet(yorl::fuzz::kStatefulSet, yorl::fuzz::hostContract(), PackageRepresentation::executable);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string merged;
  try {
    merged = checkStateCompatibility(*registry, text);
  } catch (const std::exception&) {
    return 0;
  }
  if (checkStateCompatibility(*registry, merged) != merged) std::abort();
  return 0;
}
