// Installing one actor and replacing a whole package set of actors, modules and non-player characters.
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include "core/refuse.h"
#include "script/environment/environment_impl.h"
#include "script/environment/environment_rules.h"

namespace yorl {
namespace {

// Builds actor records and puts them into the environment, one at a time or as a complete
// replacement set. Both installActor and replaceActors rely on makeActor for the record, but check
// the module themselves, each against the runtime that will serve it. A single install goes
// straight into the live map. A replacement is assembled on copies of the actors, participants and
// generation counter, checked as a whole, swapped in, and only then are the added actors started.
// If one start fails, the former state is swapped back.
bool validActorNames(const EnvironmentActorDefinition& definition, const EnvironmentServices& services) {
  return isEnvironmentIdentifier(definition.id) && isEnvironmentIdentifier(definition.room) &&
         isValidEnvironmentDisplayName(definition.displayName, services);
}

}  // namespace

// The strings are moved out of definition, so callers must copy the id beforehand or read it from
// the returned actor.
EnvironmentActor makeActor(EnvironmentActorDefinition definition, std::int64_t generation,
                           const EnvironmentServices& services) {
  if (!validActorNames(definition, services)) refuse("Invalid environment actor");
  checkEnvironmentAuthoredContext(definition.authoredData);
  // Only 0 and 1 pass. The unsigned cast also catches negative numbers, as -1 becomes 4294967295.
  if (static_cast<std::uint32_t>(definition.behavior) > 1) refuse("Invalid environment behavior");
  EnvironmentActor actor;
  actor.id = std::move(definition.id);
  actor.module = std::move(definition.module);
  actor.room = std::move(definition.room);
  actor.displayName = std::move(definition.displayName);
  actor.authoredData = std::move(definition.authoredData);
  actor.behavior = static_cast<EnvironmentBehavior>(definition.behavior);
  actor.participantArrivals = definition.participantArrivals;
  actor.generation = generation;
  return actor;
}

void ScriptEnvironment::Impl::installActor(EnvironmentActorDefinition definition) {
  if (!validActorNames(definition, services) || !runtime.hasModule(definition.module))
    refuse("Invalid environment actor");
  // Actors and participants share one set of ids, because both are looked up by id and both take
  // up room places. The comparisons use >= since the newcomer still has to be added.
  if (actors.size() >= limits.maxActors || actors.find(definition.id) != actors.end() ||
      participants.find(definition.id) != participants.end() || occupancy(definition.room) >= limits.roomCapacity) {
    refuse("Environment actor capacity or identity conflict");
  }
  const std::int64_t generation = nextGeneration();
  EnvironmentActor actor = makeActor(std::move(definition), generation, services);
  const std::string id = actor.id;
  actors.emplace(id, std::move(actor));
}

// Either the whole replacement takes effect or none of it does, and refusals come back as a
// failure result instead of an exception. Without a projection the NPCs stay as they are, while an
// empty projection removes them all.
ScriptResult<bool> ScriptEnvironment::Impl::replaceActors(
    std::unique_ptr<ScriptRuntime> newRuntime, std::vector<std::string> removals,
    std::vector<EnvironmentActorDefinition> additions, std::optional<std::vector<EnvironmentParticipant>> projection) {
  using Result = ScriptResult<bool>;
  try {
    if (!newRuntime || removals.size() > limits.maxActors || additions.size() > limits.maxActors) {
      refuse("Invalid environment replacement");
    }
    EnvironmentActorMap workingActors = actors;
    std::set<std::string, std::less<>> removed;
    for (const std::string& id : removals) {
      // Listing an id twice is refused, but an id that is not installed passes and erases nothing.
      if (!isEnvironmentIdentifier(id) || !removed.insert(id).second) refuse("Invalid environment removal");
      workingActors.erase(id);
    }
    for (const auto& [id, actor] : workingActors) {
      // An actor that stays must find its module the same in both runtimes. To change a module,
      // list the actor in removals and again in additions; the removal is applied first, so the id
      // does not clash.
      if (!runtime.sameModule(newRuntime.get(), actor.module)) refuse("Changed actor module requires retirement");
    }
    EnvironmentParticipantMap workingParticipants = participants;
    std::int64_t workingCounter = generationCounter;
    // Stamps come from the working counter, so a refused replacement uses up none. The limit is
    // tested before the increment because signed overflow is undefined.
    const auto drawStamp = [&workingCounter] {
      if (workingCounter == std::numeric_limits<std::int64_t>::max()) {
        refuse("Environment generation exhausted");
      }
      return ++workingCounter;
    };
    if (projection) {
      if (projection->size() > limits.maxParticipants) refuse("Environment NPC capacity exceeded");
      std::erase_if(workingParticipants,
                    [](const auto& item) { return item.second.record.kind == EnvironmentParticipantKind::npc; });
      for (EnvironmentParticipant& npc : *projection) {
        checkEnvironmentParticipant(npc, services);
        if (npc.kind != EnvironmentParticipantKind::npc) refuse("Package projection contains a player");
        // Old NPCs are already gone from the working map, so a match here is a player or an
        // earlier entry of the same projection.
        if (workingParticipants.find(npc.id) != workingParticipants.end()) {
          refuse("Duplicate or player-conflicting NPC identity");
        }
        // The lookup uses the live map, where the old NPCs still are. An unchanged NPC keeps its
        // entire entry, with its stamps, offer and nextOfferMs; a changed one starts afresh.
        const auto current = participants.find(npc.id);
        if (current != participants.end() && current->second.record.kind == EnvironmentParticipantKind::npc &&
            sameEnvironmentParticipant(current->second.record, npc)) {
          workingParticipants.emplace(npc.id, current->second);
          continue;
        }
        EnvironmentParticipantEntry entry;
        entry.generation = drawStamp();
        entry.visitGeneration = entry.generation;
        const std::string id = npc.id;
        entry.record = std::move(npc);
        workingParticipants.emplace(id, std::move(entry));
      }
    }
    if (workingParticipants.size() > limits.maxParticipants) refuse("Environment participant capacity exceeded");
    std::vector<std::string> added;
    added.reserve(additions.size());
    for (EnvironmentActorDefinition& definition : additions) {
      added.push_back(definition.id);
      if (workingActors.find(definition.id) != workingActors.end() ||
          workingParticipants.find(definition.id) != workingParticipants.end() ||
          !newRuntime->hasModule(definition.module)) {
        refuse("Environment replacement identity/module conflict");
      }
      const std::int64_t generation = drawStamp();
      EnvironmentActor actor = makeActor(std::move(definition), generation, services);
      const std::string id = actor.id;
      workingActors.emplace(id, std::move(actor));
    }
    // The size is tested after removals and additions together, so with a limit of 10 and all
    // places taken, three removals make way for three additions.
    if (workingActors.size() > limits.maxActors) refuse("Environment actor capacity exceeded");
    std::map<std::string, std::uint64_t, std::less<>> rooms;
    for (const auto& [id, entry] : workingParticipants) {
      if (workingActors.find(id) != workingActors.end()) refuse("Participant conflicts with retained actor");
      ++rooms[entry.record.room];
    }
    for (const auto& [id, actor] : workingActors) {
      if (!newRuntime->hasModule(actor.module)) refuse("Retained actor module missing");
      ++rooms[actor.room];
    }
    // Each count covers players, NPCs and actors in that room, so people and actors compete for
    // the same places.
    for (const auto& [room, count] : rooms) {
      if (count > limits.roomCapacity) refuse("Environment room capacity exceeded");
    }
    // newRuntime is given away here, so every check that asks it about modules has to come
    // earlier.
    std::optional<ScriptRuntime::ModuleSwap> swap = runtime.swapModules(std::move(newRuntime));
    if (!swap) refuse("Environment module budgets differ");

    // Commit; the working variables now hold the state to put back if a start fails.
    std::swap(actors, workingActors);
    std::swap(participants, workingParticipants);
    std::swap(generationCounter, workingCounter);
    // The clock fields have no working copy, so they are saved by hand for rollBack.
    const std::int64_t savedClock = lastClock;
    const bool savedClockSeen = clockSeen;
    const auto rollBack = [&] {
      std::swap(actors, workingActors);
      std::swap(participants, workingParticipants);
      std::swap(generationCounter, workingCounter);
      lastClock = savedClock;
      clockSeen = savedClockSeen;
    };
    for (const std::string& id : added) {
      ScriptResult<bool> started;
      try {
        started = startActor(id);
      } catch (...) {
        rollBack();
        throw;
      }
      if (started.ok()) continue;
      // The whole former actor map returns, which also drops added actors that had already
      // started.
      rollBack();
      return Result::failure(std::move(started.error));  // the swap guard puts the module tables back
    }
    // Committing waits for the last start, because leaving earlier lets the guard restore the
    // module tables.
    swap->commit();
    return Result::success(true);
  } catch (...) {
    return Result::failure(currentEnvironmentErrorText());
  }
}

}  // namespace yorl
