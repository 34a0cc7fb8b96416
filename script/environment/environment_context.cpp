// What an actor sees: the sorted occupants of its room and the context of each of its events.
#include <algorithm>
#include <stdexcept>

#include "script/environment/environment_impl.h"
#include "script/environment/environment_rules.h"

namespace yorl {

// Lists who shares a room with an actor and builds the context that goes with the actor's events.
// roomOccupants merges participants and actors and sorts them by id; eventContext uses it for the
// count and again to find the participant behind an arrival, whose index is a position in that
// same order. The actor is left out of its own list, and neither method changes the environment.
std::vector<EnvironmentOccupant> ScriptEnvironment::Impl::roomOccupants(const EnvironmentActor& actor) const {
  std::vector<EnvironmentOccupant> list;
  for (const auto& [id, entry] : participants) {
    const EnvironmentParticipant& p = entry.record;
    if (!p.available || p.room != actor.room) continue;
    // Players are listed whatever the schedule says; without a scheduledToday service it leaves
    // nobody out.
    if (p.kind != EnvironmentParticipantKind::player && services.scheduledToday && !services.scheduledToday(id)) {
      continue;
    }
    list.push_back({p.id, p.room, p.displayName, entry.generation, p.kind, true, p.teamKnown, p.team, p.hostTag,
                    p.availabilityRevision});
  }
  for (const auto& [id, other] : actors) {
    if (id == actor.id || other.room != actor.room) continue;
    // A stationary actor is seen in any phase, the others only while running.
    if (other.behavior != EnvironmentBehavior::stationary && other.phase != EnvironmentActorPhase::running) {
      continue;
    }
    if (services.scheduledToday && !services.scheduledToday(id)) continue;
    list.push_back({other.id,
                    other.room,
                    other.displayName,
                    other.generation,
                    EnvironmentParticipantKind::npc,
                    true,
                    false,
                    {},
                    0,
                    0});
  }
  // A list of exactly roomCapacity entries passes; one more throws.
  if (list.size() > limits.roomCapacity) throw EnvironmentRoomLimitError();
  // Ids are unique across participants and actors, so the byte-wise order is total.
  std::sort(list.begin(), list.end(),
            [](const EnvironmentOccupant& a, const EnvironmentOccupant& b) { return a.id < b.id; });
  return list;
}

ScriptContext ScriptEnvironment::Impl::eventContext(const EnvironmentActor& actor, std::int64_t now) const {
  ScriptContext context = actor.authoredData;
  if (services.authoredData) {
    const ScriptContext extra = services.authoredData(actor.id, actor.room);
    checkEnvironmentAuthoredContext(extra);
    for (const auto& [key, value] : extra) {
      // A key found in both the actor's own data and the host's is an error, not an override. The
      // assignments below, in contrast, replace an authored value of the same name.
      if (!context.emplace(key, value).second) throw std::invalid_argument("Conflicting environment metadata");
    }
  }
  context["actorId"] = actor.id;
  context["actorRoom"] = actor.room;
  context["actorGeneration"] = actor.generation;
  context["participantCount"] = static_cast<std::int64_t>(roomOccupants(actor).size());
  context["nowMs"] = now;
  context["lastRemarkTarget"] = actor.lastRemarkTarget;
  context["lastRemarkKey"] = actor.lastRemarkKey;
  context["lastRemarkMs"] = actor.lastRemarkMs;
  const bool arrivalActive = actor.arrival.has_value() && actor.savedActivity.has_value();
  context["arrivalActive"] = arrivalActive;
  if (arrivalActive) {
    const std::vector<EnvironmentOccupant> occupants = roomOccupants(actor);
    // Both stay 0 when the arrived participant is no longer listed. The index counts from 1, so
    // the entry at position 2 gets 3 and 0 remains free to mean absent.
    std::int64_t generation = 0;
    std::int64_t index = 0;
    for (std::size_t i = 0; i < occupants.size(); ++i) {
      if (occupants[i].id == actor.arrival->participantId) {
        generation = occupants[i].generation;
        index = static_cast<std::int64_t>(i) + 1;
        break;
      }
    }
    context["arrivalParticipantId"] = actor.arrival->participantId;
    context["arrivalParticipantGeneration"] = generation;
    context["arrivalParticipantIndex"] = index;
  }
  context["lastSceneId"] = actor.lastSceneId;
  return context;
}

}  // namespace yorl
