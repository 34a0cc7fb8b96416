// The linking steps that need every package's characters: presences, environment identities and scenes.
#pragma once

namespace yorl::scriptPackages {

class PackageRegistry;
struct PackageHostContract;

// Adds a self presence for every ordinary world actor without one, checks every presence's identity
// (canonical, and covered by a dependency when it belongs to another package), gives every character
// the environment can meet its EnvironmentIdentity, and checks environment actors and their scenes
// against the world actors and presences they name. Throws on the first violation.
void linkPresences(PackageRegistry& registry, const PackageHostContract& contract);

}  // namespace yorl::scriptPackages
