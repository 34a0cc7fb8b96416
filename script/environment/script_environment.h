// The script environment: package characters that live in the world on their own, the participants
// they meet, one clock and one generation counter, driven by the host through its services and ticks.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "script/environment/environment_types.h"
#include "script/script_runtime.h"

namespace yorl {

class ScriptEnvironment {
 public:
  // Throws std::invalid_argument "Missing environment service" (checked first) or "Invalid environment
  // limits", or the runtime's own errors.
  ScriptEnvironment(EnvironmentServices services, EnvironmentLimits limits, const ScriptBudgets& budgets);
  ~ScriptEnvironment();
  ScriptEnvironment(const ScriptEnvironment&) = delete;
  ScriptEnvironment& operator=(const ScriptEnvironment&) = delete;

  // The one script runtime of the game; the actors' modules live here.
  ScriptRuntime& runtime();

  // Removes every actor and participant and forgets the clock; keeps modules and the generation counter.
  void clear();

  // Adds one actor in the installed phase; throws std::invalid_argument on refusal.
  void installActor(EnvironmentActorDefinition definition);
  // Exchanges modules, actors and non-player participants in one step; nothing changes on failure.
  ScriptResult<bool> replaceActors(std::unique_ptr<ScriptRuntime> newRuntime, std::vector<std::string> removals,
                                   std::vector<EnvironmentActorDefinition> additions,
                                   std::optional<std::vector<EnvironmentParticipant>> projection);
  void removeActor(std::string_view actorId);

  ScriptResult<bool> startActor(std::string_view actorId);
  void stopActor(std::string_view actorId);
  std::optional<EnvironmentActorState> actorState(std::string_view actorId) const;
  std::vector<EnvironmentActorState> actorStates() const;

  // Adds or replaces a participant; throws std::invalid_argument on refusal.
  void updateParticipant(EnvironmentParticipant participant, EnvironmentUpdateKind updateKind);
  void removeParticipant(std::string_view participantId);
  std::optional<EnvironmentParticipant> participantState(std::string_view participantId) const;
  void dropParticipantEncounters(std::string_view participantId);
  // Greetings of the world listeners for a joining player; changes nothing in the environment.
  std::vector<EnvironmentEvent> worldListenerEvents(std::string_view participantId);

  // Wakes, notifies and completes actors under the activation budget and delivers due encounter offers.
  std::vector<EnvironmentEvent> tick();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl
