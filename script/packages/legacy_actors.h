// The world record of a package actor: position, coordinates, reward, items, badge, team and trainer options.
#pragma once

#include <string>
#include <string_view>

#include "script/packages/package_readers.h"

namespace yorl::scriptPackages {

class PackageRegistry;
struct PackageHostContract;

// Reads the entry's "actor" object, "position" and "trainer_options" and appends one world actor
// record to the registry. id and room are views into the registry's storage.
void readLegacyActorWorkflow(PackageRegistry& registry, std::string_view id, std::string_view room,
                             std::string_view kind, const Json& actor, const Json& entry,
                             const PackageHostContract& contract);

// An optional item text of at most 64 bytes; a non-empty one must be a host item ("Unknown actor item").
std::string_view readActorItem(PackageRegistry& registry, const Json& object, std::string_view key,
                               const PackageHostContract& contract);

// An optional music text of at most 96 bytes; a non-empty one must be host music ("Unknown trainer music").
std::string readTrainerMusic(const Json& object, std::string_view key, const PackageHostContract& contract);

}  // namespace yorl::scriptPackages
