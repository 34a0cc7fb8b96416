// Records of the script environment: host services, limits, actors, participants, activities and events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "script/script_effects.h"
#include "script/script_types.h"

namespace yorl {

// One line of a room scene and the pause after it.
struct EnvironmentSceneTurn {
  std::string speaker;
  ScriptMessage message;
  std::int32_t delayMs = 0;
};

// A scene that an actor may play in one room, as the host declares it.
struct EnvironmentSceneDefinition {
  std::string id;
  std::vector<std::string> cast;
  std::vector<EnvironmentSceneTurn> turns;
};

// A package speaker that greets joining players.
struct EnvironmentWorldListener {
  std::string id;
  std::string module;
  std::string event;
};

// A literal name, or a catalog key that the host knows.
using EnvironmentDisplayName = std::variant<std::string, ScriptTextRef>;

// What the host answers for the environment. The first five are required.
struct EnvironmentServices {
  std::function<std::int64_t()> now;
  std::function<std::int32_t(std::int32_t minimum, std::int32_t maximum)> randomInt;
  std::function<std::optional<std::vector<std::string>>(std::string_view actorId, std::string_view from,
                                                        std::string_view to, std::uint64_t roomLimit)>
      route;
  std::function<bool(std::string_view actorId, std::string_view from, std::string_view to)> canMove;
  std::function<bool(std::string_view speakerId, const ScriptMessage& message)> acceptMessage;
  std::function<std::optional<EnvironmentSceneDefinition>(std::string_view actorId, std::string_view room,
                                                          std::string_view sceneId)>
      sceneDefinition;
  std::function<bool(std::string_view speakerId)> generalChatAllowed;
  std::function<ScriptContext(std::string_view actorId, std::string_view room)> authoredData;
  std::function<bool(std::string_view id)> scheduledToday;
  std::function<bool(std::string_view actorId)> actorBusy;
  std::function<bool(std::string_view key)> textKnown;
  std::function<std::vector<EnvironmentWorldListener>()> worldListeners;
  std::function<bool(std::string_view actorId, std::int32_t species, std::int32_t level)> encounterAllowed;
};

// Bounds of one environment; the defaults are the game's values.
struct EnvironmentLimits {
  std::uint64_t maxActors = 64;
  std::uint64_t maxParticipants = 4096;
  std::uint64_t roomCapacity = 256;
  std::uint64_t maxPathRooms = 64;
  std::uint64_t maxActivationsPerTick = 32;
  std::int32_t minDelayMs = 100;
  std::int32_t maxDelayMs = 3600000;
};

enum class EnvironmentBehavior : std::int32_t { roaming = 0, stationary = 1 };

enum class EnvironmentActorPhase : std::int32_t { installed = 0, dormant = 1, running = 2, failed = 3 };

enum class EnvironmentParticipantKind : std::int32_t { player = 0, npc = 1 };

enum class EnvironmentUpdateKind : std::uint32_t { refresh = 0, arrive = 1 };

enum class EnvironmentEventKind : std::int32_t {
  movement = 0,
  chat = 1,
  failure = 2,
  sceneTurn = 3,
  encounterOffer = 4
};

// What installation needs to know of one actor.
struct EnvironmentActorDefinition {
  std::string id;
  std::string module;
  std::string room;
  EnvironmentDisplayName displayName;
  ScriptContext authoredData;
  std::int32_t behavior = 0;
  bool participantArrivals = false;
};

// An admitted request of an actor and its progress.
struct EnvironmentActivity {
  ScriptEffect effect;
  std::int64_t dueMs = 0;
  std::vector<std::string> route;
  std::uint64_t position = 0;
  std::string observedId;
  std::int64_t observedGeneration = 0;
  std::vector<std::pair<std::string, std::int64_t>> cast;
};

// Someone entered an actor's room; the actor may answer while it waits.
struct EnvironmentArrival {
  std::string participantId;
  std::string room;
  std::int64_t generation = 0;
  std::int64_t deadlineMs = 0;
  std::int64_t arrivedAtMs = 0;
  std::int64_t availabilityRevision = 0;
};

struct EnvironmentActor {
  std::string id;
  std::string module;
  std::string room;
  EnvironmentDisplayName displayName;
  std::int64_t generation = 0;
  std::int64_t revision = 0;
  bool activityPending = false;
  std::string lastError;
  EnvironmentBehavior behavior = EnvironmentBehavior::roaming;
  ScriptContext authoredData;
  std::optional<EnvironmentActivity> activity;
  std::optional<EnvironmentActivity> savedActivity;
  std::optional<EnvironmentArrival> arrival;
  bool participantArrivals = false;
  std::string lastRemarkTarget;
  std::string lastRemarkKey;
  std::string lastSceneId;
  std::int64_t lastRemarkMs = -1;
  std::int64_t lastGeneralChatMs = -1;
  EnvironmentActorPhase phase = EnvironmentActorPhase::installed;
};

struct EnvironmentTeamMember {
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::int32_t egg = 0;
  std::string nickname;

  bool operator==(const EnvironmentTeamMember&) const = default;
};

// A participant as the host reports it, and as the environment reports it back.
struct EnvironmentParticipant {
  std::string id;
  std::string room;
  EnvironmentDisplayName displayName;
  std::int64_t sequence = 0;
  EnvironmentParticipantKind kind = EnvironmentParticipantKind::player;
  bool available = false;
  bool teamKnown = false;
  std::vector<EnvironmentTeamMember> team;
  std::int64_t hostTag = 0;
  std::int64_t availabilityRevision = 0;
};

struct EnvironmentEncounterOffer {
  std::string actorId;
  std::string room;
  std::string requestId;
  std::int64_t actorGeneration = 0;
  std::int64_t visitGeneration = 0;
  std::int64_t notBeforeMs = 0;
  std::int64_t availabilityRevision = 0;
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::int32_t cooldownMs = 0;
};

// A snapshot of one actor for the host.
struct EnvironmentActorState {
  std::string id;
  std::string module;
  std::string room;
  EnvironmentDisplayName displayName;
  std::int64_t generation = 0;
  std::int64_t revision = 0;
  bool running = false;
  bool activityPending = false;
  std::string lastError;
  EnvironmentBehavior behavior = EnvironmentBehavior::roaming;
};

// One happening reported to the host; fields a kind does not use stay empty or 0.
struct EnvironmentEvent {
  EnvironmentEventKind kind = EnvironmentEventKind::movement;
  std::string actorId;
  std::string room;
  std::string fromRoom;
  std::string requestId;
  std::string participantId;
  std::string error;
  std::int64_t actorGeneration = 0;
  std::int64_t actorRevision = 0;
  std::int64_t participantNumber = 0;
  ScriptMessage message;
  std::string sceneId;
  std::int64_t turn = 0;
  std::int32_t scope = 0;
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::int64_t availabilityRevision = 0;
};

// One entry of the list of people an actor sees in its room.
struct EnvironmentOccupant {
  std::string id;
  std::string room;
  EnvironmentDisplayName displayName;
  std::int64_t generation = 0;
  EnvironmentParticipantKind kind = EnvironmentParticipantKind::npc;
  bool available = true;
  bool teamKnown = false;
  std::vector<EnvironmentTeamMember> team;
  std::int64_t hostTag = 0;
  std::int64_t availabilityRevision = 0;
};

}  // namespace yorl
