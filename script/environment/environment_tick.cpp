// Actor phases (start, stop, fail, dormancy), arrival notices and the tick with its encounter offers.
#include <algorithm>
#include <exception>
#include <utility>

#include "script/environment/environment_impl.h"

namespace yorl {
namespace {

// Moves actors through their phases and turns the passing of time into events for the host. A tick
// reads the clock once, visits actors in turn from the one after tickCursor, then delivers
// encounter offers, all under one activation budget. A visit answers an arrival, wakes a dormant
// actor or completes a due activity, at most one of these. An arrival can interrupt a wait, which
// is parked in savedActivity and put back once the arrival lapses. failActor clears an actor's
// work and sets lastError, which makeActorEvent then copies into failure events.
bool isWait(const EnvironmentActivity& activity) { return std::holds_alternative<RequestWait>(activity.effect); }

bool isMove(const EnvironmentActivity& activity) { return std::holds_alternative<RequestActorMove>(activity.effect); }

// Drops the current and the parked activity together with the arrival, so that nothing half-done
// survives a stop, a failure or dormancy.
void clearActivities(EnvironmentActor& actor) {
  actor.arrival.reset();
  actor.savedActivity.reset();
  actor.activity.reset();
  actor.activityPending = false;
}

}  // namespace

// An installed or failed actor can be started; a dormant or running one, or one that still holds
// an activity, is refused. When the clock service throws or the start event fails, the result
// carries the actor's lastError.
ScriptResult<bool> ScriptEnvironment::Impl::startActor(std::string_view actorId) {
  using Result = ScriptResult<bool>;
  EnvironmentActor* actor = findActor(actorId);
  if (actor == nullptr) return Result::failure("Unknown environment actor");
  if (actor->phase == EnvironmentActorPhase::dormant || actor->phase == EnvironmentActorPhase::running ||
      actor->activity) {
    return Result::failure("Environment actor already started");
  }
  std::int64_t now = 0;
  try {
    now = readClock();
  } catch (...) {
    failActor(*actor, currentEnvironmentErrorText());
    return Result::failure(actor->lastError);
  }
  // Refused without touching the actor or lastClock, whereas tick accepts the earlier time and
  // fails the actors that have an activity. An equal time passes.
  if (clockSeen && now < lastClock) return Result::failure("Environment clock moved backwards");
  lastClock = now;
  clockSeen = true;
  actor->lastError.clear();
  // A stationary actor without a player in its room counts as started but gets no start event yet;
  // visitActor sends it once a player is there. Participants of the npc kind do not count.
  if (actor->behavior == EnvironmentBehavior::stationary && !playerInRoom(actor->room)) {
    actor->phase = EnvironmentActorPhase::dormant;
    return Result::success(true);
  }
  actor->phase = EnvironmentActorPhase::running;
  if (dispatchActorEvent(*actor, "start", {}, now)) return Result::success(true);
  return Result::failure(actor->lastError);
}

// The actor goes back to installed, from where startActor accepts it again. Its lastError is kept
// until that start clears it.
void ScriptEnvironment::Impl::stopActor(std::string_view actorId) {
  dropActorOffers(actorId);
  EnvironmentActor* actor = findActor(actorId);
  if (actor == nullptr) return;
  clearActivities(*actor);
  actor->phase = EnvironmentActorPhase::installed;
}

void ScriptEnvironment::Impl::failActor(EnvironmentActor& actor, std::string text) {
  dropActorOffers(actor.id);
  clearActivities(actor);
  actor.phase = EnvironmentActorPhase::failed;
  actor.lastError = std::move(text);
}

void ScriptEnvironment::Impl::dropActorOffers(std::string_view actorId) {
  for (auto& [id, entry] : participants) {
    if (entry.offer && entry.offer->actorId == actorId) entry.offer.reset();
  }
}

void ScriptEnvironment::Impl::restoreInterruptedActivity(EnvironmentActor& actor) {
  actor.activity = std::move(actor.savedActivity);
  // A moved-from optional still holds a value, so without this reset visitActor would go on
  // treating the actor as interrupted.
  actor.savedActivity.reset();
  actor.arrival.reset();
  actor.activityPending = actor.activity.has_value();
}

// The deadline is exclusive: with deadlineMs 5000 an arrival stands at 4999 and has lapsed at
// 5000. Having no arrival counts as valid.
bool ScriptEnvironment::Impl::arrivalStillValid(const EnvironmentActor& actor, std::int64_t now) const {
  if (!actor.arrival) return true;
  const EnvironmentArrival& arrival = *actor.arrival;
  if (now >= arrival.deadlineMs || arrival.room != actor.room) return false;
  // The newcomer may be another actor or a participant; actors are searched first. The generation
  // must match too, so being in the right room under a newer generation is not enough.
  if (const auto found = actors.find(arrival.participantId); found != actors.end()) {
    const EnvironmentActor& other = found->second;
    // A stationary actor is visible in every phase, a roaming one only while it runs.
    const bool visible =
        other.behavior == EnvironmentBehavior::stationary || other.phase == EnvironmentActorPhase::running;
    return visible && other.room == arrival.room && other.generation == arrival.generation;
  }
  const auto found = participants.find(arrival.participantId);
  return found != participants.end() && found->second.record.room == arrival.room &&
         found->second.visitGeneration == arrival.generation;
}

// Offers of an actor put to sleep here stay in the participants' entries; deliverOffers discards
// them because the actor is no longer running.
void ScriptEnvironment::Impl::refreshDormancy() {
  for (auto& [id, actor] : actors) {
    if (actor.behavior == EnvironmentBehavior::stationary && actor.phase == EnvironmentActorPhase::running &&
        !playerInRoom(actor.room)) {
      clearActivities(actor);
      actor.phase = EnvironmentActorPhase::dormant;
    }
  }
}

EnvironmentEvent ScriptEnvironment::Impl::makeActorEvent(EnvironmentEventKind kind, const EnvironmentActor& actor,
                                                         std::string_view requestId) {
  EnvironmentEvent event;
  event.kind = kind;
  event.actorId = actor.id;
  event.room = actor.room;
  event.actorGeneration = actor.generation;
  event.actorRevision = actor.revision;
  event.requestId = std::string(requestId);
  // The text is copied now, so lastError must be set before the event is made.
  if (kind == EnvironmentEventKind::failure) event.error = actor.lastError;
  return event;
}

void ScriptEnvironment::Impl::dropParticipantEncounters(std::string_view participantId) {
  EnvironmentParticipantEntry* entry = findParticipant(participantId);
  if (entry == nullptr) return;
  entry->offer.reset();
  for (auto& [id, actor] : actors) {
    // Only actors whose authored data names an encounter species forget the participant's arrival;
    // the others keep theirs.
    if (!actor.arrival || actor.arrival->participantId != participantId ||
        actor.authoredData.find("data_encounterSpecies") == actor.authoredData.end()) {
      continue;
    }
    if (actor.savedActivity) {
      restoreInterruptedActivity(actor);
    } else {
      actor.arrival.reset();
    }
  }
}

std::vector<EnvironmentEvent> ScriptEnvironment::Impl::tick() {
  std::vector<EnvironmentEvent> events;
  const std::int64_t now = readClock();
  if (clockSeen && now < lastClock) {
    for (auto& [id, entry] : participants) entry.offer.reset();
    // Due times were set against the later clock, so actors with an activity fail; those without
    // one keep their phase.
    for (auto& [id, actor] : actors) {
      if (!actor.activity) continue;
      failActor(actor, "Environment clock moved backwards");
      events.push_back(makeActorEvent(EnvironmentEventKind::failure, actor, {}));
    }
    // The earlier time becomes the new base. After a step from 5000 back to 4000 the actors fail
    // once, and a tick at 4100 runs normally.
    lastClock = now;
    return events;
  }
  lastClock = now;
  clockSeen = true;
  if (actors.empty()) return events;

  // Resuming after the last visited id keeps a small budget from favouring the first actors. With
  // actors ann, bob and cid and the cursor at bob, the order is cid, ann, bob. The cursor may name
  // an actor that has since been removed.
  auto current = actors.upper_bound(tickCursor);
  if (current == actors.end()) current = actors.begin();
  std::uint64_t activations = 0;
  std::uint64_t idleRun = 0;
  // Ends after a full round without an activation or when the budget is spent. With three actors
  // of which only the second has one thing to do, idleRun goes 1, 0, 1, 2, 3, so the loop makes
  // five visits.
  while (idleRun < actors.size() && activations < limits.maxActivationsPerTick) {
    const std::uint64_t before = activations;
    visitActor(current->second, now, events, activations);
    idleRun = activations > before ? 0 : idleRun + 1;
    if (++current == actors.end()) current = actors.begin();
  }
  deliverOffers(now, events, activations);
  return events;
}

void ScriptEnvironment::Impl::visitActor(EnvironmentActor& actor, std::int64_t now,
                                         std::vector<EnvironmentEvent>& events, std::uint64_t& activations) {
  // Set before any work, so that if an exception leaves the tick, the next tick begins after this
  // actor.
  tickCursor = actor.id;
  if (actor.arrival && !arrivalStillValid(actor, now)) {
    if (actor.savedActivity) {
      restoreInterruptedActivity(actor);
    } else {
      actor.arrival.reset();
    }
  }
  try {
    // A parked activity means that this arrival has already been announced, so it is not announced
    // twice.
    if (actor.phase == EnvironmentActorPhase::running && actor.arrival && !actor.savedActivity) {
      const std::vector<EnvironmentOccupant> occupants = roomOccupants(actor);
      const bool present = std::any_of(occupants.begin(), occupants.end(), [&](const EnvironmentOccupant& o) {
        return o.id == actor.arrival->participantId;
      });
      // Only a wait can be interrupted. If the actor is doing something else or the host calls it
      // busy, the arrival stays and is tried again on later visits until it lapses.
      if (present && actor.activity && isWait(*actor.activity) &&
          !(services.actorBusy && services.actorBusy(actor.id))) {
        actor.savedActivity = std::move(actor.activity);
        actor.activity.reset();
        actor.activityPending = false;
        if (!dispatchActorEvent(actor, "participant_enter", {}, now)) {
          events.push_back(makeActorEvent(EnvironmentEventKind::failure, actor, {}));
        }
        ++activations;
        return;
      }
    }
    if (actor.phase == EnvironmentActorPhase::dormant && playerInRoom(actor.room)) {
      actor.phase = EnvironmentActorPhase::running;
      if (!dispatchActorEvent(actor, "start", {}, now)) {
        events.push_back(makeActorEvent(EnvironmentEventKind::failure, actor, {}));
      }
      ++activations;
      return;
    }
    if (actor.phase == EnvironmentActorPhase::running && actor.activity && actor.activity->dueMs <= now) {
      // Moves and whatever runs during an interruption are held while the host calls the actor
      // busy. They stay due, cost no activation and are tried again later. An ordinary wait
      // completes regardless.
      const bool holdable = actor.savedActivity || isMove(*actor.activity);
      if (holdable && services.actorBusy && services.actorBusy(actor.id)) return;
      completeActivity(actor, now, events);
      ++activations;
    }
  } catch (const EnvironmentRoomLimitError&) {
    // The room limit error is passed on to the caller of tick instead of failing this actor.
    throw;
  } catch (...) {
    // A host service that throws while the tick looks at this actor fails the actor alone.
    failActor(actor, currentEnvironmentErrorText());
    events.push_back(makeActorEvent(EnvironmentEventKind::failure, actor, {}));
    ++activations;
  }
}

void ScriptEnvironment::Impl::deliverOffers(std::int64_t now, std::vector<EnvironmentEvent>& events,
                                            std::uint64_t& activations) {
  for (auto& [id, entry] : participants) {
    if (!entry.offer) continue;
    const EnvironmentEncounterOffer& offer = *entry.offer;
    EnvironmentActor* actor = findActor(offer.actorId);
    // The offer was made for one visit, one room and one state of availability; a change in any of
    // these, or in the actor, voids it even before it is due.
    bool stands = actor != nullptr && actor->phase == EnvironmentActorPhase::running &&
                  actor->generation == offer.actorGeneration && actor->room == offer.room && entry.record.available &&
                  entry.record.room == offer.room && entry.visitGeneration == offer.visitGeneration &&
                  entry.record.availabilityRevision == offer.availabilityRevision;
    if (stands) {
      try {
        // Without an encounterAllowed service no offer stands. The host is asked again on each
        // tick while the offer waits.
        stands = services.encounterAllowed && services.encounterAllowed(actor->id, offer.species, offer.level);
      } catch (...) {
        // failActor also resets this entry's offer, so the reference to it must not be used after
        // this call.
        failActor(*actor, currentEnvironmentErrorText());
        events.push_back(makeActorEvent(EnvironmentEventKind::failure, *actor, {}));
        continue;
      }
    }
    if (!stands) {
      entry.offer.reset();
      continue;
    }
    if (offer.notBeforeMs > now) continue;
    // Worked out before the event is pushed, because deadline throws on a cooldown outside the
    // limits. At time 10000 a cooldown of 60000 gives 70000.
    const std::int64_t nextOffer = deadline(now, offer.cooldownMs);
    // Actor visits come first and share this budget: if they used 30 of 32, two offer events still
    // fit.
    if (activations < limits.maxActivationsPerTick) {
      EnvironmentEvent event = makeActorEvent(EnvironmentEventKind::encounterOffer, *actor, offer.requestId);
      event.participantId = entry.record.id;
      event.participantNumber = entry.record.sequence;
      event.species = offer.species;
      event.level = offer.level;
      event.availabilityRevision = offer.availabilityRevision;
      events.push_back(std::move(event));
      ++activations;
    }
    entry.nextOfferMs = nextOffer;
    entry.offer.reset();
  }
}

}  // namespace yorl
