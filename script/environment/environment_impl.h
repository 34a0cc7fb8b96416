// The inside of the script environment: its state and the steps its operations share. Internal.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "script/environment/script_environment.h"

namespace yorl {

// A participant as the environment keeps it; `record.sequence` is the last accepted sequence.
struct EnvironmentParticipantEntry {
  EnvironmentParticipant record;
  std::int64_t generation = 0;
  std::int64_t visitGeneration = 0;
  std::optional<EnvironmentEncounterOffer> offer;
  std::int64_t nextOfferMs = 0;
};

// Raised when a room lists more visible occupants than it may hold; the tick lets it through.
class EnvironmentRoomLimitError : public std::invalid_argument {
 public:
  EnvironmentRoomLimitError() : std::invalid_argument("Environment room limit exceeded") {}
};

using EnvironmentActorMap = std::map<std::string, EnvironmentActor, std::less<>>;
using EnvironmentParticipantMap = std::map<std::string, EnvironmentParticipantEntry, std::less<>>;

// Whether two participant records agree in everything but id and sequence.
bool sameEnvironmentParticipant(const EnvironmentParticipant& a, const EnvironmentParticipant& b);

// The occupant of `list` with that id and generation, or nullptr.
const EnvironmentOccupant* findOccupant(const std::vector<EnvironmentOccupant>& list, std::string_view id,
                                        std::int64_t generation);

// Builds the validated record of an actor; throws std::invalid_argument on refusal.
EnvironmentActor makeActor(EnvironmentActorDefinition definition, std::int64_t generation,
                           const EnvironmentServices& services);

struct ScriptEnvironment::Impl {
  Impl(EnvironmentServices services, EnvironmentLimits limits, const ScriptBudgets& budgets);

  ScriptRuntime runtime;
  EnvironmentServices services;
  EnvironmentLimits limits;
  EnvironmentActorMap actors;
  EnvironmentParticipantMap participants;
  std::int64_t generationCounter = 0;
  std::int64_t lastClock = 0;
  std::int64_t lastGeneralChat = -1;
  bool clockSeen = false;
  std::string tickCursor;

  // Basics (script_environment.cpp).
  std::int64_t nextGeneration();
  std::int64_t readClock() const;
  std::int64_t deadline(std::int64_t startMs, std::int32_t delayMs) const;
  std::uint64_t occupancy(std::string_view room) const;
  bool playerInRoom(std::string_view room) const;
  EnvironmentParticipantEntry* findParticipant(std::string_view id);
  EnvironmentActor* findActor(std::string_view id);

  // Phases and the tick (environment_tick.cpp).
  ScriptResult<bool> startActor(std::string_view actorId);
  void stopActor(std::string_view actorId);
  void failActor(EnvironmentActor& actor, std::string text);
  void dropActorOffers(std::string_view actorId);
  static void restoreInterruptedActivity(EnvironmentActor& actor);
  bool arrivalStillValid(const EnvironmentActor& actor, std::int64_t now) const;
  void refreshDormancy();
  static EnvironmentEvent makeActorEvent(EnvironmentEventKind kind, const EnvironmentActor& actor,
                                         std::string_view requestId);
  void dropParticipantEncounters(std::string_view participantId);
  std::vector<EnvironmentEvent> tick();
  void visitActor(EnvironmentActor& actor, std::int64_t now, std::vector<EnvironmentEvent>& events,
                  std::uint64_t& activations);
  void deliverOffers(std::int64_t now, std::vector<EnvironmentEvent>& events, std::uint64_t& activations);

  // Participants and world listeners (environment_participants.cpp).
  void updateParticipant(EnvironmentParticipant participant, EnvironmentUpdateKind updateKind);
  void noteArrival(std::string_view arrivingId, std::string_view room, std::int64_t generation, std::int64_t now);
  std::vector<EnvironmentEvent> worldListenerEvents(std::string_view participantId);

  // Installation and replacement (environment_install.cpp).
  void installActor(EnvironmentActorDefinition definition);
  ScriptResult<bool> replaceActors(std::unique_ptr<ScriptRuntime> newRuntime, std::vector<std::string> removals,
                                   std::vector<EnvironmentActorDefinition> additions,
                                   std::optional<std::vector<EnvironmentParticipant>> projection);

  // What an actor sees (environment_context.cpp).
  std::vector<EnvironmentOccupant> roomOccupants(const EnvironmentActor& actor) const;
  ScriptContext eventContext(const EnvironmentActor& actor, std::int64_t now) const;

  // Module calls and admission (environment_dispatch.cpp).
  bool dispatchActorEvent(EnvironmentActor& actor, std::string_view eventName, const ScriptContext& fields,
                          std::int64_t now) noexcept;
  void admitEffect(EnvironmentActor& actor, ScriptEffect effect, std::int64_t now);

  // Completion of due activities (environment_completion.cpp).
  void completeActivity(EnvironmentActor& actor, std::int64_t now, std::vector<EnvironmentEvent>& events) noexcept;
};

// The text of the exception being handled, or the fixed text for one that carries none.
std::string currentEnvironmentErrorText() noexcept;

}  // namespace yorl
