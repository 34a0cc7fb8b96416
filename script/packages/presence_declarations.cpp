// The presences a package declares for its actors.
#include "script/packages/presence_declarations.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/packages/host_contract.h"

namespace yorl::scriptPackages {

namespace {

// Turns the "npc_presence" section of a package into presence records in the registry. For each
// member, readPresences first settles who owns the presence and which identity it takes, then
// hands the observation list to readObservations, and appends the record last. Texts are put into
// the registry's storage before a record uses them, because the strings read here are locals that
// end with their loop or call.
constexpr std::size_t kMaxPresences = 128;
constexpr std::size_t kMaxObservations = 256;

// A host physical actor qualifies only when it shows its own identity.
bool isSelfIdentifiedBaseActor(const PackageHostContract& contract, std::string_view identity) {
  // Both names have to match: for identity "a", a host actor "a" whose own identity is "b" does
  // not count, and neither does an actor "b" that shows identity "a".
  return std::any_of(
      contract.basePhysicalActors.begin(), contract.basePhysicalActors.end(),
      [identity](const BasePhysicalActor& actor) { return actor.actor == identity && actor.identity == identity; });
}

std::span<const PresenceObservation> readObservations(PackageRegistry& registry, const Json& observations) {
  if (!observations.is_array() || observations.size() > kMaxObservations) {
    throw std::invalid_argument("Invalid package array");
  }
  // The whole list is read and checked before the first storeText, so a bad entry at the end does
  // not leave the texts of the earlier ones in storage.
  std::vector<std::pair<std::string, std::string>> read;
  for (const Json& observation : observations) {
    checkPackageFields(observation, {"id", "key"});
    std::string id = readPackageIdentity(observation.at("id"));
    std::string key = readPackageText(observation.at("key"), 256);
    const bool repeated =
        std::any_of(read.begin(), read.end(), [&id](const auto& earlier) { return earlier.first == id; });
    // Only the id has to be unique within the list. Two observations with different ids may use
    // the same text key, as long as the registry has that key.
    if (repeated || !registry.hasTextKey(key)) throw std::invalid_argument("Duplicate/unknown presence observation");
    read.emplace_back(std::move(id), std::move(key));
  }
  auto& storage = registry.impl().storage;
  std::vector<PresenceObservation> records;
  records.reserve(read.size());
  for (const auto& [id, key] : read) records.push_back({storage.storeText(id), storage.storeText(key)});
  return storage.storeList(std::move(records));
}

}  // namespace

void readPresences(PackageRegistry& registry, const Json& declarations, const PackageHostContract& contract,
                   const NameSet& packageActors) {
  const Json* section = findPackageMember(declarations, "npc_presence");
  if (section == nullptr) return;
  if (!section->is_object() || section->size() > kMaxPresences) throw std::invalid_argument("Invalid package object");
  for (const auto& member : section->items()) {
    const Json& value = member.value();
    checkPackageFields(value, {"identity", "observations"});
    const std::string owner = readPackageIdentity(Json(member.key()));
    const std::string identity = readPackageIdentity(value.at("identity"));
    const bool knownIdentity =
        isSelfIdentifiedBaseActor(contract, identity) || registry.impl().actorIds.contains(identity);
    // The owner must be an actor of this package, while the identity may belong to the host or to
    // an actor already in the registry's actorIds, so actors must be registered before presences
    // are read.
    if (!packageActors.contains(owner) || !knownIdentity) {
      throw std::invalid_argument("Unknown or unowned presence actor");
    }
    // The registry's list also holds the members appended by earlier rounds of this loop, so one
    // search covers both them and earlier calls. An identity may serve several owners.
    for (const auto& earlier : registry.presences()) {
      if (earlier.actor == owner) throw std::invalid_argument("Duplicate presence owner");
    }
    const auto observations = readObservations(registry, value.at("observations"));
    auto& storage = registry.impl().storage;
    registry.impl().presences.push_back({storage.storeText(owner), storage.storeText(identity), observations});
  }
}

}  // namespace yorl::scriptPackages
