// Completing an actor's due activity: walks, waits, draws, encounters, observations, scenes, chat and remarks.
#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/refuse.h"
#include "script/environment/environment_impl.h"
#include "script/environment/environment_rules.h"

namespace yorl {
namespace {

// Finishes one due activity of an actor and tells the actor's script how it ended.
// completeActivity takes the activity off the actor, runs the branch for its effect, and fills an
// Answer that goes to dispatchActorEvent. A walk or scene with steps left is put back with a new
// due time instead, and no answer is sent. Things others can notice, such as movements, scene
// turns and messages, are appended to the events list. An exception in a branch or in the dispatch
// ends in failActor and does not leave the method.
constexpr std::int64_t kActorChatGapMs = 60000;
constexpr std::int64_t kEnvironmentChatGapMs = 5000;
constexpr std::size_t kSceneTurnLimit = 32;
constexpr std::size_t kSceneCastLimit = 16;
// Both bounds are allowed: a turn delay of 1000 or 2000 passes, while 999 or 2001 refuses the
// scene.
constexpr std::int32_t kSceneTurnMinMs = 1000;
constexpr std::int32_t kSceneTurnMaxMs = 2000;

// What the module hears when a completion ends; an empty name when the activity goes on.
struct Answer {
  std::string event;
  ScriptContext fields;
};

// A literal name is passed on as a string; otherwise the text reference goes into the context
// unresolved.
ScriptContextValue occupantName(const EnvironmentDisplayName& name) {
  if (const std::string* literal = std::get_if<std::string>(&name)) return *literal;
  return std::get<ScriptTextRef>(name);
}

}  // namespace

void ScriptEnvironment::Impl::completeActivity(EnvironmentActor& actor, std::int64_t now,
                                               std::vector<EnvironmentEvent>& events) noexcept {
  try {
    // The activity is moved out and the actor cleared before any branch runs. The actor is thus
    // without an activity when its script hears the answer, and a failing branch leaves no due
    // activity behind to be completed again.
    EnvironmentActivity activity = std::move(*actor.activity);
    actor.activity.reset();
    actor.activityPending = false;
    Answer answer;
    // Puts a walk or scene that goes on back on the actor, due again at `dueMs`.
    const auto continueLater = [&actor, &activity](std::int64_t dueMs) {
      // The local activity is moved from here, and with it the effect that the branch's pointer
      // looks at. A caller must therefore work out the due time first and return right after the
      // call.
      activity.dueMs = dueMs;
      actor.activity = std::move(activity);
      actor.activityPending = true;
    };
    std::string requestId;
    std::visit(
        [&requestId](const auto& effect) {
          // Effects without a requestId member compile to nothing here and leave the text empty;
          // the answer carries the field either way.
          if constexpr (requires { effect.requestId; }) requestId = effect.requestId;
        },
        activity.effect);
    answer.fields["requestId"] = requestId;

    if (const auto* random = std::get_if<RequestRandom>(&activity.effect)) {
      const std::int32_t number = services.randomInt(random->minimum, random->maximum);
      // The host's number is tested, not clamped: for 1 to 6, both ends pass and a 7 fails the
      // actor.
      if (number < random->minimum || number > random->maximum) {
        refuse("Environment random result outside range");
      }
      answer.event = "random_result";
      answer.fields["result"] = static_cast<std::int64_t>(number);
    } else if (std::holds_alternative<RequestWait>(activity.effect)) {
      answer.event = "timer_result";
    } else if (const auto* move = std::get_if<RequestActorMove>(&activity.effect)) {
      answer.event = "move_result";
      // With no steps to take, the result depends only on whether the actor already stands in the
      // wanted room.
      if (activity.route.empty()) {
        answer.fields["outcome"] = std::string(actor.room == move->room ? "arrived" : "blocked");
      } else {
        const std::string next = activity.route.at(activity.position);
        // Asked again at each step, since doors and crowds can change during the walk. A blocked
        // walk ends in the room reached so far; the actor is not taken back.
        if (!services.canMove(actor.id, actor.room, next) || occupancy(next) >= limits.roomCapacity) {
          answer.fields["outcome"] = std::string("blocked");
        } else {
          // The due time and the revision limit are dealt with before the actor changes, so a
          // failure here leaves it in its old room with no movement event. The due time is worked
          // out even for the last step, which does not use it.
          const std::int64_t nextDue = deadline(now, move->stepMs);
          if (actor.revision == std::numeric_limits<std::int64_t>::max()) {
            refuse("Environment revision exhausted");
          }
          EnvironmentEvent event = makeActorEvent(EnvironmentEventKind::movement, actor, move->requestId);
          // Must be noted before actor.room changes below; the new room, generation and revision
          // are copied into the event after the change.
          event.fromRoom = actor.room;
          actor.generation = nextGeneration();
          actor.room = next;
          ++actor.revision;
          noteArrival(actor.id, actor.room, actor.generation, now);
          event.room = actor.room;
          event.actorGeneration = actor.generation;
          event.actorRevision = actor.revision;
          events.push_back(std::move(event));
          // The position counts finished steps. On a route of three rooms it becomes 1 and 2, with
          // the walk going on, then 3, which equals the size and means arrived.
          if (++activity.position < activity.route.size()) {
            continueLater(nextDue);
            return;
          }
          answer.fields["outcome"] = std::string("arrived");
        }
      }
    } else if (const auto* encounter = std::get_if<RequestPersonalEncounter>(&activity.effect)) {
      answer.event = "encounter_result";
      EnvironmentParticipantEntry* target = findParticipant(encounter->targetId);
      // The target must still be the same available player in this room, with the availability
      // revision noted at the arrival, no open offer and its cooldown over. Without an
      // encounterAllowed service nothing is scheduled. The offer's delay counts from the arrival,
      // not from now, so time spent before this request does not push it back.
      const bool scheduled = target != nullptr && actor.arrival && arrivalStillValid(actor, now) &&
                             target->record.kind == EnvironmentParticipantKind::player && target->record.available &&
                             target->record.room == actor.room && target->generation == encounter->targetGeneration &&
                             target->record.availabilityRevision == actor.arrival->availabilityRevision &&
                             !target->offer && target->nextOfferMs <= now && services.encounterAllowed &&
                             services.encounterAllowed(actor.id, encounter->species, encounter->level);
      if (scheduled) {
        target->offer = EnvironmentEncounterOffer{
            actor.id,
            actor.room,
            encounter->requestId,
            actor.generation,
            target->visitGeneration,
            deadline(actor.arrival->arrivedAtMs, encounter->delayMs),
            target->record.availabilityRevision,
            encounter->species,
            encounter->level,
            encounter->cooldownMs,
        };
      }
      answer.fields["outcome"] = std::string(scheduled ? "scheduled" : "unavailable");
    } else if (std::holds_alternative<RequestObserveParticipant>(activity.effect)) {
      answer.event = "participant_result";
      const std::vector<EnvironmentOccupant> occupants = roomOccupants(actor);
      // Matches id and generation together, so a participant with the same id but a new generation
      // is not found. The answer then holds found as false and no participant fields.
      const EnvironmentOccupant* seen = findOccupant(occupants, activity.observedId, activity.observedGeneration);
      answer.fields["found"] = seen != nullptr;
      if (seen != nullptr) {
        answer.fields["participantId"] = seen->id;
        answer.fields["participantGeneration"] = seen->generation;
        answer.fields["participantKind"] =
            std::string(seen->kind == EnvironmentParticipantKind::player ? "player" : "npc");
        answer.fields["participantName"] = occupantName(seen->displayName);
        answer.fields["teamKnown"] = seen->teamKnown;
        putScriptPartySnapshot(answer.fields, seen->team);
      }
    } else if (const auto* scene = std::get_if<RequestRoomScene>(&activity.effect)) {
      answer.event = "scene_result";
      // Set first, so a missing service or definition, an absent cast member or a room without a
      // player all end with this outcome.
      answer.fields["outcome"] = std::string("unavailable");
      std::optional<EnvironmentSceneDefinition> definition;
      // Fetched and tested anew for each turn, so a definition that changes during the scene is
      // held to the same rules; the position test below covers one that has become shorter.
      if (services.sceneDefinition) definition = services.sceneDefinition(actor.id, actor.room, scene->sceneId);
      if (definition) {
        if (definition->id != scene->sceneId || definition->turns.empty() ||
            definition->turns.size() > kSceneTurnLimit) {
          refuse("Invalid room scene definition");
        }
        if (definition->cast.empty() || definition->cast.size() > kSceneCastLimit) {
          refuse("Invalid room scene cast size");
        }
        const std::set<std::string, std::less<>> cast(definition->cast.begin(), definition->cast.end());
        for (const std::string& id : definition->cast) {
          if (!isEnvironmentIdentifier(id)) refuse("Invalid room scene cast");
        }
        // The set drops duplicates, so a cast of a, b, a gives two against three and is refused.
        if (cast.size() != definition->cast.size()) refuse("Invalid room scene cast");
        for (const EnvironmentSceneTurn& turn : definition->turns) {
          if (cast.find(turn.speaker) == cast.end() || !isEnvironmentIdentifier(turn.message.key) ||
              !turn.message.parameters.empty() || turn.delayMs < kSceneTurnMinMs || turn.delayMs > kSceneTurnMaxMs) {
            refuse("Invalid room scene turn");
          }
          // The result is unused: the call makes a due time that cannot be formed fail before the
          // first turn is sent.
          deadline(now, turn.delayMs);
        }
        if (activity.position >= definition->turns.size()) refuse("Invalid room scene progress");
        // Noted before the cast is looked up, so lastSceneId names this scene even when the
        // outcome is unavailable.
        actor.lastSceneId = scene->sceneId;

        // The cast as it stands now: each member's generation, in byte-wise order of the ids.
        const auto castMemberGeneration = [this, &actor](const std::string& id) -> std::optional<std::int64_t> {
          if (const auto found = actors.find(id); found != actors.end()) {
            const EnvironmentActor& member = found->second;
            const bool visible =
                member.behavior == EnvironmentBehavior::stationary || member.phase == EnvironmentActorPhase::running;
            if (member.room == actor.room && visible) return member.generation;
            return std::nullopt;
          }
          if (const auto found = participants.find(id); found != participants.end()) {
            const EnvironmentParticipantEntry& member = found->second;
            if (member.record.kind == EnvironmentParticipantKind::npc && member.record.room == actor.room) {
              return member.visitGeneration;
            }
          }
          return std::nullopt;
        };
        bool castPresent = true;
        // The first turn records who is present and with which generation; later turns demand the
        // same people with the same generations. A walk step gives an actor a new generation, so a
        // member who left and came back between turns still ends the scene.
        if (activity.position == 0) {
          activity.cast.clear();
          for (const std::string& id : cast) {
            const std::optional<std::int64_t> generation = castMemberGeneration(id);
            if (!generation) {
              castPresent = false;
              break;
            }
            activity.cast.emplace_back(id, *generation);
          }
        } else {
          castPresent = activity.cast.size() == cast.size() &&
                        std::all_of(activity.cast.begin(), activity.cast.end(), [&](const auto& member) {
                          return cast.count(member.first) != 0 && castMemberGeneration(member.first) == member.second;
                        });
        }
        if (castPresent && playerInRoom(actor.room)) {
          const EnvironmentSceneTurn& turn = definition->turns[activity.position];
          EnvironmentEvent event = makeActorEvent(EnvironmentEventKind::sceneTurn, actor, scene->requestId);
          event.sceneId = scene->sceneId;
          event.turn = static_cast<std::int64_t>(activity.position);
          event.message = turn.message;
          events.push_back(std::move(event));
          if (++activity.position < definition->turns.size()) {
            // The delay belongs to the turn just sent and is the pause after it. With three turns,
            // the first two delays are used; after the third the answer follows at once.
            continueLater(deadline(now, turn.delayMs));
            return;
          }
          answer.fields["outcome"] = std::string("sent");
        }
      }
    } else if (const auto* chat = std::get_if<RequestGeneralChat>(&activity.effect)) {
      answer.event = "chat_result";
      // A negative time means no chat yet. Both gaps must have passed: if this actor spoke at
      // 100000 and another at 158000, then at 160000 its own 60000 are just reached, but the
      // shared gap is 2000 of 5000, so it is rate_limited.
      const bool actorRested = actor.lastGeneralChatMs < 0 || now - actor.lastGeneralChatMs >= kActorChatGapMs;
      const bool channelRested = lastGeneralChat < 0 || now - lastGeneralChat >= kEnvironmentChatGapMs;
      if (actorRested && channelRested) {
        // A denied chat fails the actor, unlike the rate limit, which is an ordinary outcome.
        // Neither updates the two times, so an unsent message costs no waiting.
        if (!services.generalChatAllowed || !services.generalChatAllowed(actor.id) ||
            !services.acceptMessage(actor.id, chat->message)) {
          refuse("General chat capability denied");
        }
        EnvironmentEvent event = makeActorEvent(EnvironmentEventKind::chat, actor, chat->requestId);
        event.message = chat->message;
        event.scope = 1;
        events.push_back(std::move(event));
        lastGeneralChat = now;
        actor.lastGeneralChatMs = now;
        answer.fields["outcome"] = std::string("sent");
      } else {
        answer.fields["outcome"] = std::string("rate_limited");
      }
    } else if (const auto* remark = std::get_if<RequestRoomRemark>(&activity.effect)) {
      // Remarks have no rate limit here; a host that forwards them into a shared room must limit them.
      answer.event = "remark_result";
      const std::vector<EnvironmentOccupant> occupants = roomOccupants(actor);
      // The target must still be in the room with the generation the script saw. A message the
      // host rejects gives unavailable here, whereas in general chat it fails the actor.
      const bool sent = findOccupant(occupants, remark->targetId, remark->targetGeneration) != nullptr &&
                        services.acceptMessage(actor.id, remark->message);
      if (sent) {
        EnvironmentEvent event = makeActorEvent(EnvironmentEventKind::chat, actor, remark->requestId);
        event.participantId = remark->targetId;
        event.participantNumber = remark->targetGeneration;
        event.message = remark->message;
        event.scope = 0;
        events.push_back(std::move(event));
        // These three reach the script through eventContext, already in the answer to this remark,
        // and they change only when a remark was sent.
        actor.lastRemarkTarget = remark->targetId;
        actor.lastRemarkKey = remark->message.key;
        actor.lastRemarkMs = now;
      }
      answer.fields["outcome"] = std::string(sent ? "sent" : "unavailable");
    } else {
      refuse("Effect belongs to another script owner");
    }
    dispatchActorEvent(actor, answer.event, answer.fields, now);
  } catch (...) {
    failActor(actor, currentEnvironmentErrorText());
  }
  // Runs after a normal answer as well as after the catch, so an error left on the actor by the
  // dispatch is announced too.
  if (!actor.lastError.empty()) events.push_back(makeActorEvent(EnvironmentEventKind::failure, actor, {}));
}

}  // namespace yorl
