// The shops, merchant offers and phone contacts that a package declares for its actors.
#pragma once

#include "script/packages/package_readers.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

struct PackageHostContract;

// Compiles "shops", "offers" and "contacts" of one package's declarations; packageActors are the
// actor ids this package declares.
void readShops(PackageRegistry& registry, const Json& declarations, const NameSet& packageActors,
               const PackageHostContract& contract);

}  // namespace yorl::scriptPackages
