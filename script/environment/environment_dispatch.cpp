// Calling an actor's module for one event and admitting at most one effect as its next activity.
#include <stdexcept>
#include <utility>

#include "core/refuse.h"
#include "script/environment/environment_impl.h"
#include "script/environment/environment_rules.h"

namespace yorl {
namespace {

// Kinds an actor may still ask for while it answers an arrival notice.
bool allowedDuringArrival(const ScriptEffect& effect) {
  // The list matters only while the actor has a savedActivity. A move or general chat is then
  // turned down, and a personal encounter that passes here still faces its own checks in
  // admitEffect.
  return std::holds_alternative<RequestRandom>(effect) || std::holds_alternative<RequestWait>(effect) ||
         std::holds_alternative<RequestPersonalEncounter>(effect) ||
         std::holds_alternative<RequestObserveParticipant>(effect) ||
         std::holds_alternative<RequestRoomRemark>(effect) || std::holds_alternative<RequestRoomScene>(effect);
}

}  // namespace

// Returns false only after failActor has been given the error text. Anything thrown in the body,
// including a refusal raised by admitEffect, ends in that catch, so callers get a result and no
// exception.
bool ScriptEnvironment::Impl::dispatchActorEvent(EnvironmentActor& actor, std::string_view eventName,
                                                 const ScriptContext& fields, std::int64_t now) noexcept {
  try {
    ScriptContext context = eventContext(actor, now);
    // emplace keeps a value that is already there, so an event field cannot replace one that
    // eventContext has set under the same name.
    for (const auto& [name, value] : fields) context.emplace(name, value);
    ScriptResult<ScriptInteractionBatch> result = runtime.handle(actor.module, eventName, context);
    if (!result.ok()) throw std::runtime_error(result.error);
    std::vector<ScriptEffect>& effects = result.value->effects;
    if (effects.size() > 1) refuse("Environment accepts one effect per event");
    if (effects.empty()) {
      // No effect during an arrival notice means the actor goes back to what it was doing. Without
      // a saved activity the actor is left as it stands.
      if (actor.savedActivity) restoreInterruptedActivity(actor);
      return true;
    }
    // Close is handled before admitEffect, so it also works during an arrival notice. With the
    // phase back at installed, noteArrival passes over this actor.
    if (std::holds_alternative<ScriptClose>(effects.front())) {
      dropActorOffers(actor.id);
      actor.arrival.reset();
      actor.savedActivity.reset();
      actor.activity.reset();
      actor.activityPending = false;
      actor.phase = EnvironmentActorPhase::installed;
      return true;
    }
    admitEffect(actor, std::move(effects.front()), now);
    return true;
  } catch (...) {
    failActor(actor, currentEnvironmentErrorText());
    return false;
  }
}

// The activity is built in a local and stored only at the end, so a refusal on the way leaves the
// actor's current activity untouched.
void ScriptEnvironment::Impl::admitEffect(EnvironmentActor& actor, ScriptEffect effect, std::int64_t now) {
  if (actor.savedActivity && !allowedDuringArrival(effect)) {
    refuse("Effect unavailable during arrival notification");
  }
  EnvironmentActivity activity;
  // Every kind is due at once unless its branch sets a later time, which only a move and a wait
  // do.
  activity.dueMs = now;
  if (const auto* move = std::get_if<RequestActorMove>(&effect)) {
    if (actor.behavior == EnvironmentBehavior::stationary) refuse("Stationary scene owner cannot move");
    if (move->actorId != actor.id || !isEnvironmentIdentifier(move->room)) refuse("Invalid environment move owner");
    activity.dueMs = deadline(now, move->stepMs);
    std::optional<std::vector<std::string>> route =
        services.route(actor.id, actor.room, move->room, limits.maxPathRooms);
    // A missing route is no refusal: the move is still admitted with its delay, and activity.route
    // keeps its default.
    if (route) {
      if (route->size() > limits.maxPathRooms) refuse("Environment path limit exceeded");
      // An empty route is accepted only when the actor already stands in the target room.
      const bool endsRight = route->empty() ? move->room == actor.room : route->back() == move->room;
      if (!endsRight) refuse("Invalid environment route endpoint");
      std::string_view previous = actor.room;
      for (const std::string& room : *route) {
        // The route leaves out the starting room. From a to c, the route b, c is checked as the
        // steps a-b and b-c, while a, b, c is refused because its first room equals the actor's
        // own.
        if (!isEnvironmentIdentifier(room) || room == previous || !services.canMove(actor.id, previous, room)) {
          refuse("Invalid environment route edge");
        }
        previous = room;
      }
      // Shortening comes after the checks, since a route cut to its first room would fail the
      // endpoint test. For b, c only b is kept.
      if (move->mode == RequestActorMove::Mode::next_room && route->size() > 1) route->resize(1);
      activity.route = std::move(*route);
    }
  } else if (const auto* wait = std::get_if<RequestWait>(&effect)) {
    activity.dueMs = deadline(now, wait->delayMs);
  } else if (const auto* encounter = std::get_if<RequestPersonalEncounter>(&effect)) {
    // An encounter may target only the participant whose arrival is being answered, and an unset
    // encounterAllowed callback denies it.
    if (!actor.arrival || !actor.savedActivity || encounter->targetId != actor.arrival->participantId ||
        encounter->targetGeneration <= 0 || !services.encounterAllowed ||
        !services.encounterAllowed(actor.id, encounter->species, encounter->level)) {
      refuse("Personal encounter capability denied");
    }
    // Both ends are allowed: 10 to 90 seconds of delay and 5 to 60 minutes of cooldown. Neither
    // changes dueMs here.
    if (encounter->delayMs < 10000 || encounter->delayMs > 90000 || encounter->cooldownMs < 300000 ||
        encounter->cooldownMs > 3600000) {
      refuse("Invalid personal encounter bounds");
    }
  } else if (const auto* observe = std::get_if<RequestObserveParticipant>(&effect)) {
    if (observe->index < 1 || static_cast<std::uint64_t>(observe->index) > limits.roomCapacity) {
      refuse("Invalid participant index");
    }
    const std::vector<EnvironmentOccupant> occupants = roomOccupants(actor);
    // The index counts from 1 and the occupant is fixed at admission. With three occupants, index
    // 3 takes the last, while index 4 is no error and leaves the observed fields at their
    // defaults.
    if (occupants.size() >= static_cast<std::size_t>(observe->index)) {
      const EnvironmentOccupant& found = occupants[static_cast<std::size_t>(observe->index) - 1];
      activity.observedId = found.id;
      activity.observedGeneration = found.generation;
    }
  } else if (const auto* remark = std::get_if<RequestRoomRemark>(&effect)) {
    if (remark->actorId != actor.id || !isEnvironmentIdentifier(remark->targetId) || remark->targetGeneration <= 0 ||
        !services.acceptMessage(actor.id, remark->message)) {
      refuse("Invalid environment remark");
    }
  } else if (const auto* scene = std::get_if<RequestRoomScene>(&effect)) {
    if (!isEnvironmentIdentifier(scene->sceneId)) refuse("Invalid room scene ID");
  } else if (const auto* chat = std::get_if<RequestGeneralChat>(&effect)) {
    if (chat->actorId != actor.id || !services.generalChatAllowed || !services.generalChatAllowed(actor.id) ||
        !services.acceptMessage(actor.id, chat->message)) {
      refuse("General chat capability denied");
    }
  } else if (!std::holds_alternative<RequestRandom>(effect)) {
    refuse("Effect belongs to another script owner");
  }
  // The pointers used above look into effect, so it may be moved only after the last branch has
  // read them.
  activity.effect = std::move(effect);
  actor.activity = std::move(activity);
  actor.activityPending = true;
}

}  // namespace yorl
