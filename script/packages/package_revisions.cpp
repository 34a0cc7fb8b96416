// Restarted packages between two registries, the affected-package check and the client projection text.
#include "script/packages/package_revisions.h"

#include <stdexcept>

#include "script/packages/package_readers.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

constexpr std::size_t kMaxAffectedPackages = 128;

// A null registry holds no package, so callers may pass null for a side that does not exist.
bool holdsPackage(const std::shared_ptr<const PackageRegistry>& registry, std::string_view id) {
  return registry && registry->findPackage(id) != nullptr;
}

// Adds every dependent of a member of the set; true when something joined.
bool addDependents(const PackageRegistry* registry, PackageIdentitySet& set) {
  if (registry == nullptr) return false;
  bool added = false;
  for (const auto& pair : registry->impl().packageDependencies) {
    // The second member of emplace's result is false when the package was already in the set, so
    // true is reported only for real growth. The loop in restartedPackages relies on this to end,
    // even when dependencies form a cycle.
    if (set.contains(std::string(pair.dependency)) && set.emplace(pair.package).second) added = true;
  }
  return added;
}

}  // namespace

// The size is tested before any identity, and an empty set passes.
void checkAffectedPackages(const PackageIdentitySet& packages) {
  if (packages.size() > kMaxAffectedPackages) throw std::invalid_argument("Too many affected packages");
  for (const auto& id : packages) {
    if (!isPackageIdentity(id)) throw std::invalid_argument("Invalid affected package identity");
  }
}

PackageIdentitySet restartedPackages(const std::shared_ptr<const PackageRegistry>& previous,
                                     const std::shared_ptr<const PackageRegistry>& next,
                                     std::span<const std::string> affected) {
  PackageIdentitySet set;
  if (previous) {
    for (const auto& package : previous->packages()) {
      // Without a next registry there is no replacement, so every previous package enters the set.
      const PackageEntry* replacement = next ? next->findPackage(package.id) : nullptr;
      // Revisions are compared only for inequality, so going back to an earlier revision restarts
      // the package too.
      if (replacement == nullptr || replacement->revision != package.revision) set.emplace(package.id);
    }
  }
  if (next) {
    for (const auto& package : next->packages()) {
      // Packages present on both sides were already compared above, so only newly added ones are
      // left to find here.
      if (!holdsPackage(previous, package.id)) set.emplace(package.id);
    }
  }
  for (const auto& id : affected) {
    if (!holdsPackage(previous, id) && !holdsPackage(next, id)) {
      throw std::invalid_argument("Unknown restarted package");
    }
    set.insert(id);
  }
  // A dependent restarts with what it depends on, through any number of steps.
  for (bool grew = true; grew;) {
    // Both registries are scanned each round because a dependent found through one may have
    // dependents only in the other. If B depends on A and C on B, with C's pair listed first, a
    // changed A brings in B in round one and C in round two; round three adds nothing and ends the
    // loop.
    const bool fromPrevious = addDependents(previous.get(), set);
    const bool fromNext = addDependents(next.get(), set);
    grew = fromPrevious || fromNext;
  }
  // Checked after the dependents have joined, so they count towards the limit: 100 changed
  // packages with 29 further dependents make 129 and throw.
  checkAffectedPackages(set);
  return set;
}

std::string clientProjection(const PackageRegistry& registry, PackageRepresentation representation) {
  // Only the step from projection to executable is refused, since the sources are already gone;
  // the other three combinations pass.
  if (representation != PackageRepresentation::clientProjection &&
      registry.representation() == PackageRepresentation::clientProjection) {
    throw std::invalid_argument("Client projection cannot become executable");
  }
  // Works on a copy, so erasing sources below leaves the shared registry's document intact.
  Json document = registry.impl().document;
  if (representation == PackageRepresentation::clientProjection) {
    // The contains test comes first because operator[] on a mutable object would insert a null
    // "packages" member and so change the output.
    if (Json* packages = document.is_object() && document.contains("packages") ? &document["packages"] : nullptr;
        packages != nullptr && packages->is_array()) {
      for (Json& package : *packages) {
        if (!package.is_object() || !package.contains("runtime")) continue;
        Json& runtime = package["runtime"];
        // Erasing by key does nothing when "source" is absent, so a document that is already a
        // projection passes through unchanged.
        if (runtime.is_object()) runtime.erase("source");
      }
    }
  }
  return document.dump();
}

}  // namespace yorl::scriptPackages
