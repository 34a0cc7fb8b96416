// Pruning and checking the condition observations of one script package.
#include "app/condition_observations.h"

#include <set>
#include <stdexcept>
#include <string_view>

#include "script/packages/package_registry.h"

namespace yorl {

void checkConditionObservations(const scriptPackages::PackageRegistry& registry, PackageValues& values,
                                const std::string& package) {
  constexpr std::string_view kPrefix = "condition_";
  std::set<std::string> required;
  for (const auto& condition : registry.conditions()) {
    // A condition with the id "rain" requires the key "condition_rain"; other packages' conditions
    // are passed over.
    if (condition.package == package) required.insert(std::string(kPrefix) + std::string(condition.id));
  }
  // Only prefixed keys can go: with "rain" alone declared, "condition_snow" is erased and "score"
  // stays.
  std::erase_if(
      values, [&](const auto& entry) { return entry.first.starts_with(kPrefix) && required.count(entry.first) == 0; });
  for (const std::string& key : required) {
    const auto found = values.find(key);
    // The variant must hold a bool itself: an integer 1 is refused like a missing key.
    if (found == values.end() || !std::holds_alternative<bool>(found->second)) {
      throw std::invalid_argument("Missing or invalid condition observation");
    }
  }
}

}  // namespace yorl
