// Reading and writing of the environment messages, checked against the package registry.
#include "script/protocol/environment_messages.h"

#include <algorithm>

#include "script/environment/environment_rules.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using scriptPackages::EnvironmentActorDeclaration;

// Turns the environment messages from wire text into structs and back, refusing content that
// disagrees with the package registry. Each decoder unwraps the envelope, insists on an exact set
// of payload keys, reads the fields with range checks and then compares them with the declared
// actors; the player message names no actor and so needs no registry. Each encoder builds the
// payload, wraps it and runs the matching decoder over the finished text, so both directions obey
// the same rules. A broken rule throws, so a caller gets a whole result or none, and nothing is
// kept between calls.
constexpr std::size_t kSnapshotActorLimit = 64;

// Compares exact room names; an actor with an empty area is in no room at all.
bool inArea(const EnvironmentActorDeclaration& actor, std::string_view room) {
  return std::find(actor.area.begin(), actor.area.end(), room) != actor.area.end();
}

bool affects(const scriptPackages::PackageIdentitySet& affected, std::string_view package) {
  return affected.contains(std::string(package));
}

// Parses an enveloped message and hands back its checked header and its payload object.
json readEnvelope(std::string_view text, std::string_view type, EnvelopeHeader& header) {
  json value = parseProtocolText(text);
  header = decodeEnvelope(value, type);
  // decodeEnvelope has already insisted on a payload key, so this index finds an existing member
  // and does not create a null one. Whether the payload is an object is settled by the caller's
  // requireKeys.
  return std::move(value["payload"]);
}

std::string writeEnvelope(const EnvelopeHeader& header, std::string_view type, const json& payload) {
  // The payload passes through text on its way: encodeEnvelope parses it again under the
  // protocol's input limits, so a payload that breaks them fails before the whole message is
  // written.
  return writeProtocolText(encodeEnvelope(header, type, writeProtocolText(payload)));
}

}  // namespace

// The affected packages decide which actors count: theirs must be absent, and those of the
// remaining packages must be present. Encoder and decoder therefore have to be given the same set
// for the same message.
EnvironmentSnapshot decodeEnvironmentSnapshot(const scriptPackages::PackageRegistry& registry, std::string_view text,
                                              const scriptPackages::PackageIdentitySet& affected) {
  EnvironmentSnapshot snapshot;
  const json payload = readEnvelope(text, "environment.snapshot", snapshot.header);
  // Has to run before the lookups below, because indexing a const json object with a missing key
  // is undefined behaviour in nlohmann::json.
  requireKeys(payload, {"revision", "packageRevision", "worldPhase", "actors"}, {"transitionRevision"});
  snapshot.revision = readPositiveInteger(payload["revision"]);
  snapshot.packageRevision = readPositiveInteger(payload["packageRevision"]);
  scriptPackages::checkAffectedPackages(affected);
  if (payload.contains("transitionRevision")) {
    snapshot.transitionRevision = readPositiveInteger(payload["transitionRevision"]);
    // A transition leads to a higher revision: with packageRevision 5, a value of 6 passes and 5
    // is refused. Without the key the field keeps its 0, a value the reader itself refuses, so the
    // two cases cannot be confused.
    if (snapshot.transitionRevision <= snapshot.packageRevision) invalidMessage();
  } else if (!affected.empty()) {
    // Actors may be left out only while a transition is named. The reverse is allowed: a
    // transition with an empty affected set.
    invalidMessage();
  }
  snapshot.worldPhase =
      static_cast<std::uint64_t>(readIntegerInRange(payload["worldPhase"], 0, kLargestSignedProtocolInteger));
  const json& actors = payload["actors"];
  if (!actors.is_object()) invalidMessage();
  // An equal count, together with the checks on each id below, proves that no actor is missing.
  // Keys of a JSON object are distinct, so with 10 declared actors of which 3 are affected, 7
  // known and unaffected ids must be the whole rest.
  std::size_t expected = 0;
  for (const EnvironmentActorDeclaration& actor : registry.environmentActors())
    if (!affects(affected, actor.package)) ++expected;
  // The fixed limit holds even when the counts agree: with 65 unaffected actors in the registry,
  // no snapshot is valid.
  if (actors.size() != expected || actors.size() > kSnapshotActorLimit) invalidMessage();
  for (const auto& [id, room] : actors.items()) {
    const EnvironmentActorDeclaration* actor = registry.findEnvironmentActor(id);
    if (actor == nullptr || affects(affected, actor->package)) invalidMessage();
    std::optional<std::string> place;
    // Null stands for an actor that is in no room; a named room must belong to the actor's
    // declared area.
    if (!room.is_null()) {
      place = readProtocolText(room, false);
      if (!inArea(*actor, *place)) invalidMessage();
    }
    // Only a roaming actor may be away from its spawn room or in no room, so for any other
    // behaviour null is refused as well.
    if (actor->stationary != static_cast<std::int32_t>(EnvironmentBehavior::roaming) &&
        (!place || *place != actor->spawn))
      invalidMessage();
    snapshot.actors.emplace(id, std::move(place));
  }
  return snapshot;
}

std::string encodeEnvironmentSnapshot(const scriptPackages::PackageRegistry& registry,
                                      const EnvironmentSnapshot& snapshot,
                                      const scriptPackages::PackageIdentitySet& affected) {
  json actors = json::object();
  // A missing room is written as an explicit null, since leaving the actor out would make the
  // decoder's count fail.
  for (const auto& [id, room] : snapshot.actors) actors[id] = room ? json(*room) : json(nullptr);
  json payload{{"revision", snapshot.revision},
               {"packageRevision", snapshot.packageRevision},
               {"worldPhase", snapshot.worldPhase},
               {"actors", std::move(actors)}};
  // Zero marks the absence of a transition and is expressed by omitting the key; written out, it
  // would be refused as not positive.
  if (snapshot.transitionRevision != 0) payload["transitionRevision"] = snapshot.transitionRevision;
  std::string text = writeEnvelope(snapshot.header, "environment.snapshot", payload);
  // Decodes only for the checks and drops the result; a snapshot the receiver would refuse throws
  // here and is never returned.
  decodeEnvironmentSnapshot(registry, text, affected);
  return text;
}

EnvironmentPlayer decodeEnvironmentPlayer(std::string_view text) {
  EnvironmentPlayer player;
  const json payload = readEnvelope(text, "environment.player", player.header);
  requireKeys(payload, {"sequence", "team"});
  player.sequence = readPositiveInteger(payload["sequence"]);
  const json& team = payload["team"];
  // An empty team passes, while a seventh member fails the whole message instead of being cut off.
  if (!team.is_array() || team.size() > 6) invalidMessage();
  for (const json& entry : team) {
    requireKeys(entry, {"species", "level", "egg", "nickname"});
    EnvironmentTeamMember member;
    // The upper bound makes the narrowing to 32 bits lossless.
    member.species = static_cast<std::int32_t>(readIntegerInRange(entry["species"], 1, INT32_MAX));
    member.level = static_cast<std::int32_t>(readIntegerInRange(entry["level"], 1, 100));
    member.egg = readBoolean(entry["egg"]) ? 1 : 0;
    member.nickname = readProtocolText(entry["nickname"], true);
    // The member is judged as a whole once its fields have passed their own ranges, and one bad
    // member refuses the entire team.
    if (!isEnvironmentTeamMember(member)) invalidMessage();
    player.team.push_back(std::move(member));
  }
  return player;
}

std::string encodeEnvironmentPlayer(const EnvironmentPlayer& player) {
  json team = json::array();
  // The struct holds egg as a number and the message as a boolean, so any non-zero egg is written
  // as true and reads back as 1.
  for (const EnvironmentTeamMember& member : player.team)
    team.push_back(json{
        {"species", member.species}, {"level", member.level}, {"egg", member.egg != 0}, {"nickname", member.nickname}});
  std::string text = writeEnvelope(player.header, "environment.player",
                                   json{{"sequence", player.sequence}, {"team", std::move(team)}});
  decodeEnvironmentPlayer(text);
  return text;
}

EnvironmentMovement decodeEnvironmentMovement(const scriptPackages::PackageRegistry& registry,
                                              const scriptPackages::PackageHostContract& contract,
                                              std::string_view text) {
  EnvironmentMovement movement;
  const json payload = readEnvelope(text, "environment.movement", movement.header);
  requireKeys(payload, {"sequence", "revision", "actor", "from", "to"});
  movement.sequence = readPositiveInteger(payload["sequence"]);
  movement.revision = readPositiveInteger(payload["revision"]);
  movement.actor = readProtocolText(payload["actor"], false);
  movement.from = readProtocolText(payload["from"], false);
  movement.to = readProtocolText(payload["to"], false);
  if (!environmentMovementAllowed(registry, contract, movement.actor, movement.from, movement.to)) invalidMessage();
  // The message belongs to a room the actor leaves or enters. For a move from A to B the envelope
  // may name A or B, but not C, and a move from A to A is refused.
  if (movement.from == movement.to || (movement.from != movement.header.room && movement.to != movement.header.room))
    invalidMessage();
  return movement;
}

std::string encodeEnvironmentMovement(const scriptPackages::PackageRegistry& registry,
                                      const scriptPackages::PackageHostContract& contract,
                                      const EnvironmentMovement& movement) {
  std::string text = writeEnvelope(movement.header, "environment.movement",
                                   json{{"sequence", movement.sequence},
                                        {"revision", movement.revision},
                                        {"actor", movement.actor},
                                        {"from", movement.from},
                                        {"to", movement.to}});
  // Applies the movement rules to the outgoing text too, so the header's room must already be one
  // end of the move.
  decodeEnvironmentMovement(registry, contract, text);
  return text;
}

EnvironmentEncounter decodeEnvironmentEncounter(const scriptPackages::PackageRegistry& registry,
                                                std::string_view text) {
  EnvironmentEncounter encounter;
  const json payload = readEnvelope(text, "environment.encounter", encounter.header);
  requireKeys(payload, {"sequence", "revision", "packageRevision", "availabilityRevision", "actor", "actorGeneration",
                        "actorRevision", "species", "level"});
  // The revisions and generations are checked for range only; comparing them with the current
  // state is left to the caller.
  encounter.sequence = readPositiveInteger(payload["sequence"]);
  encounter.revision = readPositiveInteger(payload["revision"]);
  encounter.packageRevision = readPositiveInteger(payload["packageRevision"]);
  encounter.availabilityRevision = readPositiveInteger(payload["availabilityRevision"]);
  encounter.actor = readProtocolText(payload["actor"], false);
  encounter.actorGeneration = readPositiveInteger(payload["actorGeneration"]);
  // Unlike the other counters here, this one may be 0.
  encounter.actorRevision =
      static_cast<std::uint64_t>(readIntegerInRange(payload["actorRevision"], 0, kLargestSignedProtocolInteger));
  encounter.species = static_cast<std::int32_t>(readIntegerInRange(payload["species"], 1, INT32_MAX));
  encounter.level = static_cast<std::int32_t>(readIntegerInRange(payload["level"], 1, 100));
  const EnvironmentActorDeclaration* actor = registry.findEnvironmentActor(encounter.actor);
  // The offer must match the actor's declaration, with both level bounds included: for a declared
  // range of 5 to 8, levels 5 and 8 pass and 9 is refused. An encounterSpecies of 0 or less
  // permits no offer.
  if (actor == nullptr || actor->encounterSpecies <= 0 || actor->encounterSpecies != encounter.species ||
      encounter.level < actor->encounterMinLevel || encounter.level > actor->encounterMaxLevel)
    invalidMessage();
  // The room comes from the envelope, as the payload has no room of its own.
  if (!inArea(*actor, encounter.header.room)) invalidMessage();
  return encounter;
}

std::string encodeEnvironmentEncounter(const scriptPackages::PackageRegistry& registry,
                                       const EnvironmentEncounter& encounter) {
  std::string text = writeEnvelope(encounter.header, "environment.encounter",
                                   json{{"sequence", encounter.sequence},
                                        {"revision", encounter.revision},
                                        {"packageRevision", encounter.packageRevision},
                                        {"availabilityRevision", encounter.availabilityRevision},
                                        {"actor", encounter.actor},
                                        {"actorGeneration", encounter.actorGeneration},
                                        {"actorRevision", encounter.actorRevision},
                                        {"species", encounter.species},
                                        {"level", encounter.level}});
  decodeEnvironmentEncounter(registry, text);
  return text;
}

}  // namespace yorl::scriptProtocol
