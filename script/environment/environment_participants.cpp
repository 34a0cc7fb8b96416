// Participants of the environment (updates, generations, arrival notices) and the world listeners' greetings.
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "script/environment/environment_impl.h"
#include "script/environment/environment_rules.h"

namespace yorl {
namespace {

// Takes in participant updates, stamps them with generations and leaves arrival notices on the
// actors of the room that was entered. updateParticipant finishes its checks and draws its stamps
// before it stores anything, then refreshes dormancy and calls noteArrival last. A notice is kept
// in the actor's arrival field, one at a time. Separately, worldListenerEvents runs the listener
// modules for a player and turns each answer into a chat or failure event without changing the
// stored participants.
constexpr std::int32_t kArrivalWindowMs = 10000;
// A longer list is refused as a whole, not cut to the first sixteen.
constexpr std::size_t kWorldListenerLimit = 16;

}  // namespace

// updateParticipant drops a repeated update on this answer, and replaceActors keeps an NPC's old
// entry on it. A field added to the record must be compared here too, or a change in it alone can
// go unnoticed.
bool sameEnvironmentParticipant(const EnvironmentParticipant& a, const EnvironmentParticipant& b) {
  return a.room == b.room && a.displayName == b.displayName && a.kind == b.kind && a.available == b.available &&
         a.teamKnown == b.teamKnown && a.team == b.team && a.hostTag == b.hostTag &&
         a.availabilityRevision == b.availabilityRevision;
}

void ScriptEnvironment::Impl::updateParticipant(EnvironmentParticipant participant, EnvironmentUpdateKind updateKind) {
  checkEnvironmentParticipant(participant, services);
  if (actors.find(participant.id) != actors.end()) throw std::invalid_argument("Participant conflicts with actor");
  const auto found = participants.find(participant.id);
  const bool isNew = found == participants.end();
  // Only a newcomer or a change of room needs a free place, so a participant already in a full
  // room can still be updated.
  const bool roomChanged = !isNew && found->second.record.room != participant.room;
  if (isNew) {
    if (participants.size() >= limits.maxParticipants) {
      throw std::invalid_argument("Environment participant capacity");
    }
    if (occupancy(participant.room) >= limits.roomCapacity) throw std::invalid_argument("Environment room capacity");
  } else if (roomChanged && occupancy(participant.room) >= limits.roomCapacity) {
    throw std::invalid_argument("Environment room capacity");
  }
  if (static_cast<std::uint32_t>(updateKind) > 1) throw std::invalid_argument("Invalid participant update kind");
  // An arrive update for someone who stays in the same room is no entrance and raises no notice.
  const bool entered = updateKind == EnvironmentUpdateKind::arrive && (isNew || roomChanged);

  EnvironmentParticipantEntry entry;
  if (!isNew) {
    const EnvironmentParticipantEntry& stored = found->second;
    // With sequence 5 stored, 4 is refused, 5 with equal data changes nothing, 5 with other data
    // is taken as a correction, and 6 is taken as a new update.
    if (participant.sequence < stored.record.sequence) throw std::invalid_argument("Stale participant update");
    if (participant.sequence == stored.record.sequence && sameEnvironmentParticipant(participant, stored.record)) {
      return;
    }
    // The next offer time is carried over even when the room changes, so moving about does not
    // shorten the wait.
    entry.nextOfferMs = stored.nextOfferMs;
  }
  // Both stamps are drawn before anything is stored; an exhausted counter is put back and nothing changes.
  const std::int64_t savedCounter = generationCounter;
  try {
    // Only a correction with the same sequence in the same room continues the visit. With the
    // counter at 40, a room change gives visit 41 and generation 42, while a correction draws just
    // 41 as its generation.
    if (!isNew && participant.sequence <= found->second.record.sequence && !roomChanged) {
      entry.visitGeneration = found->second.visitGeneration;
    } else {
      entry.visitGeneration = nextGeneration();
    }
    entry.generation = nextGeneration();
  } catch (...) {
    generationCounter = savedCounter;
    throw;
  }
  if (!isNew) {
    const EnvironmentParticipantEntry& stored = found->second;
    // An offer survives only within the same visit, while the participant is available and the
    // availability revision is unchanged. Otherwise it disappears with the old entry.
    if (stored.offer && participant.available && entry.visitGeneration == stored.visitGeneration &&
        participant.availabilityRevision == stored.record.availabilityRevision) {
      entry.offer = stored.offer;
    }
  }
  entry.record = std::move(participant);
  const std::string id = entry.record.id;
  const std::string room = entry.record.room;
  const std::int64_t visitGeneration = entry.visitGeneration;
  if (isNew) {
    participants.emplace(id, std::move(entry));
  } else {
    found->second = std::move(entry);
  }
  refreshDormancy();
  // The notice carries the visit stamp, which later corrections keep, and not the generation,
  // which each stored update renews.
  if (entered) noteArrival(id, room, visitGeneration, readClock());
}

void ScriptEnvironment::Impl::noteArrival(std::string_view arrivingId, std::string_view room, std::int64_t generation,
                                          std::int64_t now) {
  // The ten second window bends to the configured delay limits: with a maximum of 5000 it becomes
  // 5000.
  const std::int32_t window = std::clamp(kArrivalWindowMs, limits.minDelayMs, limits.maxDelayMs);
  const std::int64_t deadlineMs = deadline(now, window);
  std::int64_t availabilityRevision = 0;
  if (const auto found = participants.find(arrivingId); found != participants.end()) {
    availabilityRevision = found->second.record.availabilityRevision;
  }
  for (auto& [id, actor] : actors) {
    // Only a running actor with a current activity gets the notice. One that already holds an
    // arrival keeps it, and the later arrival is not queued for that actor.
    if (id == arrivingId || !actor.participantArrivals || actor.phase != EnvironmentActorPhase::running ||
        actor.room != room || actor.arrival || !actor.activity) {
      continue;
    }
    actor.arrival = EnvironmentArrival{std::string(arrivingId), std::string(room), generation, deadlineMs, now,
                                       availabilityRevision};
  }
}

// An unknown id, a non-player or an unset worldListeners callback gives an empty list. Too many
// listeners throws, while trouble with a single listener becomes an event.
std::vector<EnvironmentEvent> ScriptEnvironment::Impl::worldListenerEvents(std::string_view participantId) {
  std::vector<EnvironmentEvent> events;
  const EnvironmentParticipantEntry* participant = findParticipant(participantId);
  if (participant == nullptr || participant->record.kind != EnvironmentParticipantKind::player ||
      !services.worldListeners) {
    return events;
  }
  const std::vector<EnvironmentWorldListener> listeners = services.worldListeners();
  if (listeners.size() > kWorldListenerLimit) throw std::invalid_argument("World listener limit exceeded");
  for (const EnvironmentWorldListener& listener : listeners) {
    EnvironmentEvent event;
    event.kind = EnvironmentEventKind::chat;
    event.actorId = listener.id;
    try {
      if (listener.event != "player_joined" || !isEnvironmentIdentifier(listener.id) ||
          !runtime.hasModule(listener.module)) {
        throw std::invalid_argument("Invalid world listener");
      }
      // Reading the name as a string works because checkEnvironmentParticipant refuses players
      // whose name is a text reference.
      const ScriptContext context = {
          {"actorId", listener.id},
          {"participantId", participant->record.id},
          {"participantName", std::get<std::string>(participant->record.displayName)},
          {"nowMs", readClock()},
      };
      ScriptResult<ScriptInteractionBatch> result = runtime.handle(listener.module, "player_joined", context);
      if (!result.ok()) throw std::runtime_error(result.error);
      const std::vector<ScriptEffect>& effects = result.value->effects;
      if (effects.size() > 1) throw std::invalid_argument("World listener accepts at most one effect");
      // A listener that answers with no effect produces no event at all.
      if (effects.empty()) continue;
      const RequestGeneralChat* chat = std::get_if<RequestGeneralChat>(&effects.front());
      if (chat == nullptr || chat->actorId != listener.id || !services.generalChatAllowed ||
          !services.generalChatAllowed(listener.id) || !services.acceptMessage(listener.id, chat->message)) {
        throw std::invalid_argument("World listener general chat denied");
      }
      event.requestId = chat->requestId;
      event.message = chat->message;
      event.scope = 1;
    } catch (...) {
      // The event keeps its actorId, which tells whose module failed, and the loop goes on with
      // the next listener.
      event.kind = EnvironmentEventKind::failure;
      event.error = currentEnvironmentErrorText();
    }
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace yorl
