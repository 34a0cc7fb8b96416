// The environment messages of a shared room: the whole environment state, an actor's movement, an actor's
// encounter offer (from the server) and the player's team (to the server). The readers check the content against
// the compiled packages, so a client accepts only states its own packages can produce.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/environment/environment_types.h"
#include "script/packages/package_revisions.h"
#include "script/protocol/protocol_json.h"

namespace yorl::scriptPackages {
struct PackageHostContract;
}  // namespace yorl::scriptPackages

namespace yorl::scriptProtocol {

struct EnvironmentSnapshot {
  EnvelopeHeader header;
  std::uint64_t revision = 1;
  // Every actor of the unaffected packages, with its room or none.
  std::map<std::string, std::optional<std::string>> actors;
  std::uint64_t worldPhase = 0;
  std::uint64_t packageRevision = 1;
  // 0 when no package transition is under way, else greater than packageRevision.
  std::uint64_t transitionRevision = 0;

  bool operator==(const EnvironmentSnapshot&) const = default;
};

struct EnvironmentPlayer {
  EnvelopeHeader header;
  std::uint64_t sequence = 1;
  // At most 6 entries.
  std::vector<EnvironmentTeamMember> team;

  bool operator==(const EnvironmentPlayer&) const = default;
};

struct EnvironmentMovement {
  EnvelopeHeader header;
  std::uint64_t sequence = 1;
  std::uint64_t revision = 1;
  std::string actor;
  std::string from;
  std::string to;

  bool operator==(const EnvironmentMovement&) const = default;
};

struct EnvironmentEncounter {
  EnvelopeHeader header;
  std::uint64_t sequence = 1;
  std::uint64_t revision = 1;
  std::uint64_t packageRevision = 1;
  std::uint64_t availabilityRevision = 1;
  std::string actor;
  std::uint64_t actorGeneration = 1;
  std::uint64_t actorRevision = 0;
  std::int32_t species = 1;
  std::int32_t level = 1;

  bool operator==(const EnvironmentEncounter&) const = default;
};

EnvironmentSnapshot decodeEnvironmentSnapshot(const scriptPackages::PackageRegistry& registry, std::string_view text,
                                              const scriptPackages::PackageIdentitySet& affected);
std::string encodeEnvironmentSnapshot(const scriptPackages::PackageRegistry& registry,
                                      const EnvironmentSnapshot& snapshot,
                                      const scriptPackages::PackageIdentitySet& affected);
EnvironmentPlayer decodeEnvironmentPlayer(std::string_view text);
std::string encodeEnvironmentPlayer(const EnvironmentPlayer& player);
EnvironmentMovement decodeEnvironmentMovement(const scriptPackages::PackageRegistry& registry,
                                              const scriptPackages::PackageHostContract& contract,
                                              std::string_view text);
std::string encodeEnvironmentMovement(const scriptPackages::PackageRegistry& registry,
                                      const scriptPackages::PackageHostContract& contract,
                                      const EnvironmentMovement& movement);
EnvironmentEncounter decodeEnvironmentEncounter(const scriptPackages::PackageRegistry& registry, std::string_view text);
std::string encodeEnvironmentEncounter(const scriptPackages::PackageRegistry& registry,
                                       const EnvironmentEncounter& encounter);

}  // namespace yorl::scriptProtocol
