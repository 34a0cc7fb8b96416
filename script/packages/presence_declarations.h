// The presences a package declares: under which identity its actors stand, and their observations.
#pragma once

#include "script/packages/package_readers.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

struct PackageHostContract;

// Compiles "npc_presence" of one package's declarations; packageActors are the actor ids this
// package declares.
void readPresences(PackageRegistry& registry, const Json& declarations, const PackageHostContract& contract,
                   const NameSet& packageActors);

}  // namespace yorl::scriptPackages
