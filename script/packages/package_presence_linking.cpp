// Linking of presences, environment identities, environment actors and scenes across the whole set.
#include "script/packages/package_presence_linking.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "core/refuse.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry_impl.h"

namespace yorl::scriptPackages {

namespace {

// Completes the registry once the packages' characters are known, and checks the references
// between them. linkPresences first adds missing self presences, then checks the identity of each
// presence and derives the environment's name and description for it, and finally checks
// environment actors with their scenes. That order matters, since the later checks look characters
// up in the presence list and treat a missing entry as an error or as a reason to skip. The state
// shared by the steps is the registry's Impl, which they read and extend in place.
const PresenceDeclaration* presenceOf(const std::vector<PresenceDeclaration>& presences, std::string_view actor) {
  const auto found = std::find_if(presences.begin(), presences.end(),
                                  [actor](const PresenceDeclaration& presence) { return presence.actor == actor; });
  return found == presences.end() ? nullptr : &*found;
}

// A host physical actor that shows its own identity, by that identity.
const BasePhysicalActor* selfIdentifiedBaseActor(const PackageHostContract& contract, std::string_view identity) {
  // Both ids must match, so a host actor that shows someone else's identity is passed over and
  // cannot lend its name or description.
  const auto found = std::find_if(
      contract.basePhysicalActors.begin(), contract.basePhysicalActors.end(),
      [identity](const BasePhysicalActor& actor) { return actor.actor == identity && actor.identity == identity; });
  return found == contract.basePhysicalActors.end() ? nullptr : &*found;
}

bool areaHolds(const EnvironmentActorDeclaration& environment, std::string_view room) {
  return std::find(environment.area.begin(), environment.area.end(), room) != environment.area.end();
}

// Asks whether at least one environment actor's area includes the room, which is how
// addEnvironmentIdentity decides that a character there can be met.
bool anyAreaHolds(const PackageRegistry::Impl& impl, std::string_view room) {
  return std::any_of(impl.environmentActors.begin(), impl.environmentActors.end(),
                     [room](const EnvironmentActorDeclaration& environment) { return areaHolds(environment, room); });
}

bool isContact(const PackageRegistry::Impl& impl, std::string_view actor) {
  return std::any_of(impl.contacts.begin(), impl.contacts.end(),
                     [actor](const ContactDeclaration& contact) { return contact.actor == actor; });
}

// The lookup sees entries pushed earlier in the same loop, so a repeated world id still gets one
// self presence. These entries have no observations, so an actor that relies on one cannot own a
// scene with turns: checkScene would not find the texts.
void addSelfPresences(PackageRegistry::Impl& impl) {
  for (const auto& world : impl.worldActors) {
    if (world.kind == "object" || world.kind == "script_object") continue;
    if (presenceOf(impl.presences, world.id) != nullptr) continue;
    impl.presences.push_back({world.id, world.id, {}});
  }
}

// Identities may be only one step deep. If a shows b and b shows c, a is refused; if b shows
// itself or has no presence, a passes this part.
void checkIdentity(const PackageRegistry::Impl& impl, const PresenceDeclaration& presence) {
  if (const PresenceDeclaration* shown = presenceOf(impl.presences, presence.identity);
      shown != nullptr && shown->identity != shown->actor) {
    refuse("Presence identity must be canonical");
  }
  const auto identityOwner = impl.identityOwners.find(presence.identity);
  // An identity that no package owns needs no dependency, so the owner of the actor is not looked
  // up at all.
  if (identityOwner == impl.identityOwners.end()) return;
  // at() throws for an actor without an owner. A self presence cannot fail here, because its actor
  // and identity are the same key, already found above.
  const std::string& actorOwner = impl.identityOwners.at(std::string(presence.actor));
  if (actorOwner == identityOwner->second) return;
  const bool declared = std::any_of(impl.packageDependencies.begin(), impl.packageDependencies.end(),
                                    [&](const PackageDependencyDeclaration& pair) {
                                      return pair.package == actorOwner && pair.dependency == identityOwner->second;
                                    });
  if (!declared) refuse("Cross-package identity requires explicit dependency");
}

// The name and description under which the environment speaks of a character it can meet.
void addEnvironmentIdentity(PackageRegistry& registry, const PresenceDeclaration& presence,
                            const PackageHostContract& contract) {
  auto& impl = registry.impl();
  const WorldActorDeclaration* world = registry.findWorldActor(presence.actor);
  // Skipped without error are characters with no world record, those that depend on a required
  // item, contacts, and those standing in a room outside the environment areas.
  if (world == nullptr || !world->requiredItem.empty() || isContact(impl, world->id) ||
      !anyAreaHolds(impl, world->room)) {
    return;
  }
  const BasePhysicalActor* base = selfIdentifiedBaseActor(contract, presence.identity);
  // Texts come from the shown identity first and from the host's own actor next. The description
  // tries "short_description", then "dialogue", then the host, and only at the end the short
  // description of the actor behind the identity. The name has no such last resort, so an actor's
  // own name does not stand in for that of its identity.
  std::string name(registry.actorText(presence.identity, "name"));
  if (name.empty() && base != nullptr) name = base->name;
  std::string description(registry.actorText(presence.identity, "short_description"));
  if (description.empty()) description = registry.actorText(presence.identity, "dialogue");
  if (description.empty() && base != nullptr) description = base->description;
  if (description.empty()) description = registry.actorText(presence.actor, "short_description");
  if (name.empty() || description.empty()) refuse("Environment identity lacks presentation");
  impl.environmentIdentities.push_back({presence.actor, presence.identity, world->room, impl.storage.storeText(name),
                                        impl.storage.storeText(description)});
}

void checkScene(const PackageRegistry& registry, const EnvironmentSceneDeclaration& scene) {
  const auto& impl = registry.impl();
  const PresenceDeclaration* owner = presenceOf(impl.presences, scene.actor);
  if (owner == nullptr) refuse("Scene owner lacks presence record");
  // The set counts a speaker with several turns once: three turns by two speakers call for a
  // speaker list of length two.
  std::set<std::string_view> speakers;
  for (const auto& turn : scene.turns) {
    const bool declared =
        std::any_of(owner->observations.begin(), owner->observations.end(),
                    [&turn](const PresenceObservation& observation) { return observation.textKey == turn.text; });
    if (!declared) refuse("Scene text not declared by owner");
    speakers.insert(turn.speaker);
  }
  if (speakers.size() != scene.speakers.size()) refuse("Scene speaker list does not match turns");
  for (const auto speaker : scene.speakers) {
    const WorldActorDeclaration* world = registry.findWorldActor(speaker);
    const PresenceDeclaration* presence = presenceOf(impl.presences, speaker);
    // A participant must appear as itself and not depend on a required item; an actor shown under
    // another identity cannot speak in a scene.
    if (world == nullptr || presence == nullptr || presence->identity != speaker || !world->requiredItem.empty()) {
      refuse("Invalid scene participant");
    }
    // Standing in the scene's room is enough. A speaker from elsewhere needs an environment record
    // whose area includes that room.
    if (world->room == scene.room) continue;
    const EnvironmentActorDeclaration* roamer = registry.findEnvironmentActor(speaker);
    if (roamer == nullptr || !areaHolds(*roamer, scene.room)) refuse("Scene speaker cannot occupy scene room");
  }
}

void checkEnvironmentActor(const PackageRegistry& registry, const EnvironmentActorDeclaration& environment) {
  const WorldActorDeclaration* world = registry.findWorldActor(environment.actor);
  if (world == nullptr || world->room != environment.spawn) refuse("Environment spawn differs from physical actor");
  // Zero means roaming, which only the kinds "trainer" and "npc" may do; a stationary actor may be
  // of another kind.
  if (environment.stationary == 0 && world->kind != "trainer" && world->kind != "npc") {
    refuse("Roaming actor is not an NPC or trainer");
  }
  for (const auto& scene : environment.scenes) checkScene(registry, scene);
}

}  // namespace

void linkPresences(PackageRegistry& registry, const PackageHostContract& contract) {
  auto& impl = registry.impl();
  addSelfPresences(impl);
  // The body appends to environmentIdentities but not to presences, so the references and
  // iterators of this loop stay valid. Keep it so: growing presences here could move the vector's
  // elements.
  for (const auto& presence : impl.presences) {
    checkIdentity(impl, presence);
    addEnvironmentIdentity(registry, presence, contract);
  }
  for (const auto& environment : impl.environmentActors) checkEnvironmentActor(registry, environment);
}

}  // namespace yorl::scriptPackages
