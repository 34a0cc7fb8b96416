// ScriptEnvironment: creation, the generation counter, the clock and deadline rules, occupancy and snapshots.
#include "script/environment/script_environment.h"

#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "script/environment/environment_impl.h"

namespace yorl {
namespace {

// Builds the environment after checking its services and limits, and holds the rules the other
// parts lean on: the generation counter, clock reading, deadlines and room occupancy. The public
// methods are thin: they forward to Impl or look up its two maps, and they hand out copies of
// actors and participants, not references. Actors and participants live in separate maps but count
// together towards a room's occupancy. Removing a participant also rechecks which stationary
// actors should sleep.
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Only these five are required. Others, such as actorBusy and encounterAllowed, can be empty and
// must be tested before a call.
void checkServices(const EnvironmentServices& services) {
  if (!services.now || !services.randomInt || !services.route || !services.canMove || !services.acceptMessage) {
    throw std::invalid_argument("Missing environment service");
  }
}

// Counts must be at least 1 and stay under fixed ceilings. The shortest delay must be positive,
// which makes every deadline lie after its start; a minimum of 100 with a maximum of 50 is
// refused.
void checkLimits(const EnvironmentLimits& limits) {
  const auto within = [](std::uint64_t value, std::uint64_t most) { return value >= 1 && value <= most; };
  if (!within(limits.maxActors, 1024) || !within(limits.maxParticipants, 16384) || !within(limits.roomCapacity, 1024) ||
      !within(limits.maxPathRooms, 1024) || !within(limits.maxActivationsPerTick, 128) || limits.minDelayMs <= 0 ||
      limits.maxDelayMs < limits.minDelayMs) {
    throw std::invalid_argument("Invalid environment limits");
  }
}

// The values follow the field order of EnvironmentActorState, so a change there must be matched
// here. Installed, dormant and failed actors all show as not running.
EnvironmentActorState snapshot(const EnvironmentActor& actor) {
  return {actor.id,
          actor.module,
          actor.room,
          actor.displayName,
          actor.generation,
          actor.revision,
          actor.phase == EnvironmentActorPhase::running,
          actor.activityPending,
          actor.lastError,
          actor.behavior};
}

}  // namespace

// Rethrows the exception being handled to find its type, so it may be called only inside a catch
// block; elsewhere the bare throw ends the program.
std::string currentEnvironmentErrorText() noexcept {
  try {
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown environment service failure";
  }
}

// Both id and generation must match, so the same id under another generation is not found. The
// pointer leads into the caller's list and is valid only as long as that list.
const EnvironmentOccupant* findOccupant(const std::vector<EnvironmentOccupant>& list, std::string_view id,
                                        std::int64_t generation) {
  for (const EnvironmentOccupant& occupant : list) {
    if (occupant.id == id && occupant.generation == generation) return &occupant;
  }
  return nullptr;
}

ScriptEnvironment::Impl::Impl(EnvironmentServices services_, EnvironmentLimits limits_, const ScriptBudgets& budgets)
    : runtime(budgets), services(std::move(services_)), limits(limits_) {
  // The checks read the member, since the parameter has been moved from. The runtime is already
  // built by now, so its own errors come before these.
  checkServices(services);
  checkLimits(limits);
}

std::int64_t ScriptEnvironment::Impl::nextGeneration() {
  // Stops at the largest value instead of overflowing, so a generation number is never handed out
  // twice.
  if (generationCounter == kInt64Max) throw std::invalid_argument("Environment generation exhausted");
  return ++generationCounter;
}

// Rejects negative times but does not compare with lastClock; callers that need a forward-moving
// clock do that themselves.
std::int64_t ScriptEnvironment::Impl::readClock() const {
  const std::int64_t now = services.now();
  if (now < 0) throw std::invalid_argument("Invalid environment clock");
  return now;
}

std::int64_t ScriptEnvironment::Impl::deadline(std::int64_t startMs, std::int32_t delayMs) const {
  if (delayMs < limits.minDelayMs || delayMs > limits.maxDelayMs) {
    throw std::invalid_argument("Environment delay outside budget");
  }
  // Compares by subtraction because the sum itself could overflow. With a delay of 100 the latest
  // accepted start is the maximum minus 100.
  if (startMs > kInt64Max - delayMs) throw std::invalid_argument("Environment deadline overflow");
  return startMs + delayMs;
}

// Counts participants of both kinds and actors in every phase, failed and dormant ones included.
std::uint64_t ScriptEnvironment::Impl::occupancy(std::string_view room) const {
  std::uint64_t count = 0;
  for (const auto& [id, entry] : participants) count += entry.record.room == room ? 1 : 0;
  for (const auto& [id, actor] : actors) count += actor.room == room ? 1 : 0;
  return count;
}

bool ScriptEnvironment::Impl::playerInRoom(std::string_view room) const {
  for (const auto& [id, entry] : participants) {
    if (entry.record.kind == EnvironmentParticipantKind::player && entry.record.room == room) return true;
  }
  return false;
}

// Gives a pointer to the stored entry, so writes through it change the environment; it is null for
// an unknown id and dangles once the entry is erased.
EnvironmentParticipantEntry* ScriptEnvironment::Impl::findParticipant(std::string_view id) {
  const auto found = participants.find(id);
  return found == participants.end() ? nullptr : &found->second;
}

EnvironmentActor* ScriptEnvironment::Impl::findActor(std::string_view id) {
  const auto found = actors.find(id);
  return found == actors.end() ? nullptr : &found->second;
}

ScriptEnvironment::ScriptEnvironment(EnvironmentServices services, EnvironmentLimits limits,
                                     const ScriptBudgets& budgets)
    : impl_(std::make_unique<Impl>(std::move(services), limits, budgets)) {}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
ScriptEnvironment::~ScriptEnvironment() = default;

ScriptRuntime& ScriptEnvironment::runtime() { return impl_->runtime; }

void ScriptEnvironment::clear() {
  impl_->actors.clear();
  impl_->participants.clear();
  impl_->tickCursor.clear();
  impl_->lastClock = 0;
  impl_->lastGeneralChat = -1;
  // With no clock seen, the next reading is accepted even if it is earlier than those before the
  // clear.
  impl_->clockSeen = false;
}

void ScriptEnvironment::installActor(EnvironmentActorDefinition definition) {
  impl_->installActor(std::move(definition));
}

ScriptResult<bool> ScriptEnvironment::replaceActors(std::unique_ptr<ScriptRuntime> newRuntime,
                                                    std::vector<std::string> removals,
                                                    std::vector<EnvironmentActorDefinition> additions,
                                                    std::optional<std::vector<EnvironmentParticipant>> projection) {
  return impl_->replaceActors(std::move(newRuntime), std::move(removals), std::move(additions), std::move(projection));
}

// Only erases the actor. Offers that name it are dropped by deliverOffers, and arrivals that name
// it lapse when their actors are next visited.
void ScriptEnvironment::removeActor(std::string_view actorId) {
  const auto found = impl_->actors.find(actorId);
  if (found != impl_->actors.end()) impl_->actors.erase(found);
}

ScriptResult<bool> ScriptEnvironment::startActor(std::string_view actorId) { return impl_->startActor(actorId); }

void ScriptEnvironment::stopActor(std::string_view actorId) { impl_->stopActor(actorId); }

std::optional<EnvironmentActorState> ScriptEnvironment::actorState(std::string_view actorId) const {
  const auto found = impl_->actors.find(actorId);
  if (found == impl_->actors.end()) return std::nullopt;
  return snapshot(found->second);
}

std::vector<EnvironmentActorState> ScriptEnvironment::actorStates() const {
  std::vector<EnvironmentActorState> states;
  states.reserve(impl_->actors.size());
  for (const auto& [id, actor] : impl_->actors) states.push_back(snapshot(actor));
  return states;
}

void ScriptEnvironment::updateParticipant(EnvironmentParticipant participant, EnvironmentUpdateKind updateKind) {
  impl_->updateParticipant(std::move(participant), updateKind);
}

void ScriptEnvironment::removeParticipant(std::string_view participantId) {
  const auto found = impl_->participants.find(participantId);
  if (found == impl_->participants.end()) return;
  impl_->participants.erase(found);
  // Must follow the erase, since playerInRoom would otherwise still count the leaving player and
  // keep the room's stationary actors awake.
  impl_->refreshDormancy();
}

std::optional<EnvironmentParticipant> ScriptEnvironment::participantState(std::string_view participantId) const {
  const auto found = impl_->participants.find(participantId);
  if (found == impl_->participants.end()) return std::nullopt;
  return found->second.record;
}

void ScriptEnvironment::dropParticipantEncounters(std::string_view participantId) {
  impl_->dropParticipantEncounters(participantId);
}

std::vector<EnvironmentEvent> ScriptEnvironment::worldListenerEvents(std::string_view participantId) {
  return impl_->worldListenerEvents(participantId);
}

std::vector<EnvironmentEvent> ScriptEnvironment::tick() { return impl_->tick(); }

}  // namespace yorl
