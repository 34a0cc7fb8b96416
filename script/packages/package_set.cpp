// Reads a package set document into a complete, immutable package registry.
#include <stdexcept>

#include "script/packages/host_contract.h"
#include "script/packages/package_catalogs.h"
#include "script/packages/package_declarations.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Parses a package set text into one JSON document kept by the registry, checks its schema and
// base world, then walks the packages twice. The first pass reads the catalogs and actor
// identities of every package, and the second compiles declarations, which may therefore name
// actors of packages listed later. Linking comes last and covers the registry as a whole. The
// optional position is written before each step, so after a throw it still tells the caller which
// package was being read.
constexpr std::size_t kMaxPackages = 64;

// Collects the actor identities of one package before anything is compiled, so every package may
// name the actors of every other.
void collectActorIds(PackageRegistry::Impl& impl, const Json& runtime, const PackageHostContract& contract) {
  const Json* actors = findPackageMember(runtime.at("declarations"), "actors");
  if (actors == nullptr) return;
  if (!actors->is_array()) throw std::invalid_argument("Invalid package array");
  for (const Json& entry : *actors) {
    std::string id = readPackageIdentity(entry.at("actor").at("id"));
    // The set is shared by all packages, so an identity repeated in another package is refused
    // just like one repeated within a package or taken by a base actor. The id is moved only once
    // the base actor lookup has missed.
    if (contract.baseActors.contains(id) || !impl.actorIds.insert(std::move(id)).second) {
      throw std::invalid_argument("Duplicate actor identity");
    }
  }
}

}  // namespace

std::shared_ptr<const PackageRegistry> readPackageSet(std::string_view text, const PackageHostContract& contract,
                                                      PackageRepresentation representation,
                                                      PackageSetPosition* position) {
  auto registry = PackageRegistry::underConstruction(representation);
  auto& impl = registry->impl();
  impl.document = parseBoundedJson(text.data(), text.data() + text.size(), packageInputPolicy());
  const Json& root = impl.document;
  checkPackageFields(root, {"schema", "baseWorld", "packages"});
  readPackageInteger(root.at("schema"), 1, 1);
  const std::string baseWorld = readPackageText(root.at("baseWorld"), 128);
  // An empty base world in the contract matches nothing, not even an empty text in the document.
  if (contract.baseWorld.empty() || contract.baseWorld != baseWorld) {
    throw std::invalid_argument("Package base world mismatch");
  }
  impl.baseWorld = impl.storage.storeText(baseWorld);
  const Json& packages = root.at("packages");
  if (!packages.is_array() || packages.size() > kMaxPackages) throw std::invalid_argument("Invalid package array");

  for (const Json& package : packages) {
    const Json& runtime = package.at("runtime");
    const Json& catalogs = runtime.at("catalogs");
    const std::string id = readPackageIdentity(runtime.at("id"));
    if (position != nullptr) *position = {id, "catalogs"};
    readCatalogs(*registry, catalogs, contract, id);
    if (position != nullptr) position->member = "actors";
    collectActorIds(impl, runtime, contract);
  }
  for (const Json& package : packages) compileDeclarations(*registry, package, contract, position);
  // What links the packages together belongs to none of them.
  if (position != nullptr) *position = {};
  registry->link(contract);
  return registry;
}

std::shared_ptr<const PackageRegistry> emptyPackageSet() {
  // Built on the first call and shared afterwards; if the read throws, the next call tries again.
  // The base world set here must equal the one in the empty set's text, or the read refuses it.
  static const std::shared_ptr<const PackageRegistry> registry = [] {
    PackageHostContract contract;
    contract.apiVersion = ScriptApiVersion{1, 0, 0};
    contract.baseWorld = "empty-fixture";
    return readPackageSet(kEmptyPackageSetText, contract, PackageRepresentation::executable);
  }();
  return registry;
}

}  // namespace yorl::scriptPackages
