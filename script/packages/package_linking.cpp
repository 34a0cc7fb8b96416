// Linking of a compiled package set: the dependency checks, then the registry-wide assembly checks.
#include <set>
#include <stdexcept>

#include "script/packages/host_contract.h"
#include "script/packages/package_presence_linking.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Checks that the packages of a set can depend on each other as declared, then completes the
// registry. Linking first makes sure that every required package exists, then that no package
// depends on itself through others, and only then assembles the registry and links presences.
void checkRequiredPackages(const PackageRegistry& registry) {
  for (const auto& pair : registry.impl().packageDependencies) {
    if (registry.findPackage(pair.dependency) == nullptr) throw std::invalid_argument("Required package is missing");
  }
}

void checkDependencyCycles(const PackageRegistry& registry) {
  const auto& dependencies = registry.impl().packageDependencies;
  for (const auto& package : registry.packages()) {
    std::set<std::string_view> work{package.id};
    std::set<std::string_view> visited;
    while (!work.empty()) {
      const std::string_view current = *work.begin();
      work.erase(work.begin());
      if (!visited.insert(current).second) continue;
      // Follows dependencies from each package in turn. With a needing b and b needing a, the walk
      // from a reaches b, finds a again and throws.
      for (const auto& pair : dependencies) {
        if (pair.package != current) continue;
        if (pair.dependency == package.id) throw std::invalid_argument("Cyclic package dependency");
        work.insert(pair.dependency);
      }
    }
  }
}

}  // namespace

void PackageRegistry::link(const PackageHostContract& contract) {
  checkRequiredPackages(*this);
  checkDependencyCycles(*this);
  assemble();
  linkPresences(*this, contract);
}

}  // namespace yorl::scriptPackages
