// The ambient environment tick: keeps the environment's clock, tells it where the player and the nearby characters
// are, starts its actors once, and turns what happened into one spoken line or one wild encounter.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/field_encounter_rules.h"
#include "content/wild_zevuduz.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/links/multiplayer_links.h"
#include "game/links/naming_links.h"
#include "game/links/party_links.h"
#include "game/links/script_messages.h"
#include "game/links/settings_links.h"
#include "game/links/world_links.h"
#include "game/script/ambient_tick.h"
#include "game/script/environment_services.h"
#include "game/script/script_feature.h"
#include "script/environment/script_environment.h"
#include "script/packages/host_contract.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The largest clock that a script's longest delay can still be added to without overflow.
constexpr std::int64_t kEnvironmentClockCap = 9223372036851175807;

// The screens of the room itself: its list of people and objects, and an object's entry of that list.
bool roomScreen(const std::string& menu) { return menu == "room" || menu.starts_with("object:"); }

// Nothing holds the player: no menu (or, when `roomScreens`, none but a screen of the room), nothing queued to say,
// no battle, conversation, trade, challenge or name entry.
bool nothingHolds(const Toolbox& tools, const Links& links, const CoreFlow& core, bool roomScreens) {
  const OutputQueue& queue = tools.outputs;
  const std::string& menu = tools.menus.current();
  if (!(menu.empty() || (roomScreens && roomScreen(menu))) || !queue.outputs().empty() ||
      !queue.pendingOutputs().empty() || queue.waiting() || !queue.deferredSteps().empty()) {
    return false;
  }
  if (!links.get<ScriptOperations>().scriptInteractionAllowsSave()) return false;
  if (RoomAnswers(links).scriptQueryPending()) return false;
  if (links.get<NameEntries>().entersPlayerName() || tools.state.trade || core.onlineScreenActive() ||
      core.atStartScreen()) {
    return false;
  }
  // A battle's opening message waits only while the battle runs.
  if (tools.battleRunning() || core.activity().holdsPlayer) return false;
  return core.activity().maySave;
}

// Free for what the environment starts on its own (an encounter): nothing holds the player.
bool ambientIdle(const Toolbox& tools, const Links& links, const CoreFlow& core) {
  return nothingHolds(tools, links, core, false);
}

// Still in the room for what is said there: free, or reading one of the room's own screens.
bool standsInRoom(const Toolbox& tools, const Links& links, const CoreFlow& core) {
  return nothingHolds(tools, links, core, true);
}

// The weekday the schedules are read for: the test weekday, else today's; -1 when the calendar has no day.
std::int32_t scheduleWeekday(const GameClock& clock) {
  if (clock.weekdayOverride() > 0) return clock.weekdayOverride() - 1;
  try {
    return clock.today().weekday;
  } catch (const std::invalid_argument&) {
    return -1;
  } catch (const std::runtime_error&) {
    return -1;
  }
}

EnvironmentParticipant localParticipant(const State& state, const CoreFlow& core, bool available) {
  EnvironmentParticipant local;
  local.id = std::string(kLocalParticipant);
  local.room = state.map;
  local.displayName = core.playerName();
  local.sequence = 1;
  local.kind = EnvironmentParticipantKind::player;
  local.available = available;
  local.teamKnown = true;
  for (const ScriptPartyEntry& entry : scriptPartySnapshot(state.party)) {
    local.team.push_back({entry.species, entry.level, entry.egg ? 1 : 0, entry.nickname});
  }
  return local;
}

// Tells the environment which other characters stand in the rooms its actors walk: present ones are (re)sent, the
// rest removed. Characters that are environment actors themselves are the environment's own.
void updateNearbyCharacters(const ScriptPackages& packages, const WorldActors& world, ScriptEnvironment& environment) {
  const scriptPackages::PackageRegistry& registry = packages.packageRegistry();
  std::set<std::string_view> rooms;
  for (const auto& declaration : registry.environmentActors())
    rooms.insert(declaration.area.begin(), declaration.area.end());
  if (rooms.empty()) return;
  std::set<std::string, std::less<>> sent;
  const auto visit = [&](std::string_view identity, std::string_view participant, std::string_view room,
                         std::string_view name) {
    if (!rooms.contains(room) || registry.findEnvironmentActor(identity) != nullptr ||
        registry.findEnvironmentActor(participant) != nullptr) {
      return;
    }
    const Actor* character = world.findActor(std::string(identity));
    if (character == nullptr || !world.actorAvailable(*character, false)) {
      environment.removeParticipant(participant);
      return;
    }
    if (!sent.emplace(participant).second) return;
    EnvironmentParticipant nearby;
    nearby.id = std::string(participant);
    nearby.room = std::string(room);
    nearby.displayName = ScriptTextRef{std::string(name)};
    nearby.sequence = 1;
    nearby.kind = EnvironmentParticipantKind::npc;
    nearby.available = true;
    environment.updateParticipant(std::move(nearby), EnvironmentUpdateKind::refresh);
  };
  for (const auto& base : packages.packageHostContract().basePhysicalActors) {
    visit(base.identity, base.actor, base.room, base.name);
  }
  for (const auto& identity : registry.environmentIdentities()) {
    visit(identity.identity, identity.actor, identity.room, identity.name);
  }
}

// A passing line that the next screen replaces.
GameOutput transientLine(std::string text, std::string language) {
  GameOutput output;
  output.text = std::move(text);
  output.language = std::move(language);
  output.transient = true;
  output.waits = false;
  return output;
}

// Whether the environment shows the actor where the event put it: running (or standing in its scene room).
bool placedAt(const ScriptEnvironment& environment, const std::string& actor, const std::string& room) {
  const std::optional<EnvironmentActorState> state = environment.actorState(actor);
  return state && (state->running || state->behavior == EnvironmentBehavior::stationary) && state->room == room;
}

// How many lines wait for quiet speech at most, and how long one waits before it is no longer said: the window
// holds the voice for a quarter of a second a byte of the last text.
constexpr std::size_t kMostHeldLines = 4;
constexpr std::int64_t kHeldLineMs = 90000;
// The window's voice hold is a guess from the length of the last text, often far longer than the speaking. A line
// of the room waits for it at most as long as a scene pauses between two turns, then goes into speech's queue behind
// what is being said: a greeting comes with the arrival and a scene's turns keep their own pace.
constexpr std::int64_t kMostQuietWaitMs = 2000;

EnvironmentLimits gameEnvironmentLimits() {
  EnvironmentLimits limits;
  limits.maxActors = 64;
  limits.maxParticipants = 4096;
  limits.roomCapacity = 256;
  limits.maxPathRooms = 64;
  limits.maxActivationsPerTick = 32;
  limits.minDelayMs = 100;
  limits.maxDelayMs = 3600000;
  return limits;
}

}  // namespace

ScriptEnvironment& ScriptFeature::scriptEnvironment() {
  if (!environment_) {
    environment_ = std::make_unique<ScriptEnvironment>(makeEnvironmentServices(tools_, links_), gameEnvironmentLimits(),
                                                       ScriptBudgets{16777216, 100000, 10000});
    if (auto* world = links_.find<AmbientCharacters>()) world->attachScriptEnvironment(*environment_);
  }
  // The current view's character first, else the content's.
  const WorldActors* world = links_.find<WorldActors>();
  const auto hasCharacter = [this, world](const std::string& id) {
    return packageActor(id) != nullptr || (world != nullptr && world->findActor(id) != nullptr);
  };
  updateScriptEnvironment(*environment_, packageRegistry(), hasCharacter, unreadablePackages_);
  return *environment_;
}

void ScriptFeature::resetScriptState() {
  links_.get<ScriptOperations>().endScriptInteraction();
  // The session is bound to the environment's runtime and goes with the environment's state.
  dropLocalSession();
  if (environment_) environment_->clear();
  heldLines_.clear();
  stoppedActors_.clear();
  unreadablePackages_.clear();
  environmentClock = 0;
  if (AmbientCharacters* world = links_.find<AmbientCharacters>()) {
    world->setAmbientStarted(false);
    world->setAmbientSuspended(false);
  }
}

// The local player's own conversation, open with this character.
bool ScriptFeature::talkingToLocalPlayer(std::string_view actor) const {
  const LocalScriptSession* session = localSession();
  return session != nullptr && session->active && session->accountId == "local" && session->actorId == actor;
}

void ScriptFeature::notifyCurrentRoom() {
  if (ScriptEnvironment* environment = existingScriptEnvironment()) {
    environment->dropParticipantEncounters(kLocalParticipant);
  }
  RoomAnswers(links_).refreshPresence();
}

bool ScriptFeature::tickScriptEnvironment(std::uint64_t now, std::int32_t speechState) {
  AmbientCharacters* world = links_.find<AmbientCharacters>();
  const WorldActors* actors = links_.find<WorldActors>();
  if (world == nullptr || actors == nullptr) return false;
  // At the start menu no journey runs: the characters wait for one, and nothing of theirs is said before any key.
  if (core_.atStartScreen()) return false;

  // While a room server runs the characters, the local ones stand still.
  if (RoomAnswers(links_).remoteScriptsServed() || world->actorLocationSourceInstalled()) {
    if (!world->ambientSuspended()) {
      endScriptInteraction();
      if (ScriptEnvironment* environment = existingScriptEnvironment()) {
        for (const EnvironmentActorState& actor : environment->actorStates()) environment->stopActor(actor.id);
      }
      world->setAmbientStarted(false);
      world->setAmbientSuspended(true);
    }
    return false;
  }
  // Back from a suspension, or a clock that ran backwards: everything starts over from an empty environment.
  if (world->ambientSuspended() || now < static_cast<std::uint64_t>(environmentClock)) {
    resetScriptState();
  }
  environmentClock = static_cast<std::int64_t>(std::min<std::uint64_t>(now, kEnvironmentClockCap));

  ScriptEnvironment& environment = scriptEnvironment();
  bool available = false;
  bool hears = false;
  if (speechState == 0) {
    environment.dropParticipantEncounters(kLocalParticipant);
  } else {
    available = ambientIdle(tools_, links_, core_);
    hears = standsInRoom(tools_, links_, core_);
  }
  const std::optional<EnvironmentParticipant> before = environment.participantState(kLocalParticipant);
  const bool moved = before && before->room != tools_.state.map;
  environment.updateParticipant(localParticipant(tools_.state, core_, hears),
                                moved ? EnvironmentUpdateKind::arrive : EnvironmentUpdateKind::refresh);
  updateNearbyCharacters(*this, *actors, environment);

  // An actor whose code stops stays stopped, and the others go on: its cause is logged now, once, and the player
  // hears of it in its room. Tried again every tick, a failing start would stop again every tick.
  const auto noteStopped = [&](const std::string& id, const std::string& cause, std::string module = {}) {
    if (std::any_of(stoppedActors_.begin(), stoppedActors_.end(), [&](const auto& kept) { return kept.first == id; }))
      return;
    if (module.empty()) {
      const std::optional<EnvironmentActorState> state = environment.actorState(id);
      if (state) module = state->module;
    }
    // A character the world knows is named; one only the environment knows is a nearby character.
    const Actor* who = actors->findActor(id);
    stoppedActors_.emplace_back(
        id, packageCodeStopped(who != nullptr ? who->name : nearbyCharacterName(), tools_.localization, module, cause));
  };
  if (!world->ambientStarted()) {
    for (const EnvironmentActorState& actor : environment.actorStates()) {
      const ScriptResult<bool> started = environment.startActor(actor.id);
      if (!started.ok()) noteStopped(actor.id, started.error);
    }
    // The characters of a package whose code could not be read never came into the environment: they stopped too.
    for (const auto& declaration : packageRegistry().environmentActors()) {
      const auto unreadable = unreadablePackages_.find(declaration.package);
      if (unreadable != unreadablePackages_.end()) {
        noteStopped(std::string(declaration.actor), unreadable->second, unreadable->first);
      }
    }
    world->setAmbientStarted(true);
  }

  const std::vector<EnvironmentEvent> events = environment.tick();
  const std::string& here = tools_.state.map;
  // A held line goes with its room and after a while: what was said elsewhere or long ago is no longer heard.
  std::erase_if(heldLines_, [&](const auto& held) {
    return (held.first.scope != 1 && held.first.room != here) || environmentClock - held.second > kHeldLineMs;
  });
  if (events.empty() && heldLines_.empty() && stoppedActors_.empty()) return false;
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const scriptPackages::PackageHostContract& contract = packageHostContract();
  const std::int32_t weekday = scheduleWeekday(tools_.clock);
  const bool ambience = links_.get<Preferences>().ambientEnabled();
  const bool lines = speechState == 2 && ambience;
  bool shown = false;
  // A chat line or scene turn of the player's room, waiting since `since`: said when speech is quiet (or has been
  // waited for long enough) and the player stands in the room, one a tick; while speech still runs, or another line
  // took this tick, it waits its turn.
  const auto say = [&](const EnvironmentEvent& event, std::int64_t since) {
    if (!ambience || speechState == 0) return false;
    if (speechState != 2 && environmentClock - since < kMostQuietWaitMs) return false;
    if (RoomAnswers(links_).forwardEnvironmentEvent(event)) return true;
    // A player busy with something else than the room misses what passes.
    if (!hears) return true;
    if (shown) return false;
    const NpcChatLine line = renderNpcChat(registry, contract, event, tools_.localization);
    GameOutput output = transientLine(line.speaker + ": " + line.text, line.language);
    if (!line.sample.empty()) output.sounds = {line.sample};
    tools_.outputs.push(std::move(output));
    shown = true;
    return true;
  };
  const auto hold = [&](const EnvironmentEvent& event) {
    if (speechState == 0 || !ambience) return;
    heldLines_.emplace_back(event, environmentClock);
    while (heldLines_.size() > kMostHeldLines) heldLines_.pop_front();
  };
  if (!heldLines_.empty() && say(heldLines_.front().first, heldLines_.front().second)) heldLines_.pop_front();
  for (const EnvironmentEvent& event : events) {
    if (event.kind == EnvironmentEventKind::failure) {
      noteStopped(event.actorId, event.error);
      continue;
    }
    if (!environmentEventScheduled(registry, event, weekday)) continue;
    const bool spoken = event.kind == EnvironmentEventKind::chat || event.kind == EnvironmentEventKind::sceneTurn;
    if (spoken && (event.scope == 1 || event.room == here)) {
      if (!heldLines_.empty() || !say(event, environmentClock)) hold(event);
      continue;
    }
    if (event.kind == EnvironmentEventKind::encounterOffer) {
      if (available && !shown && event.participantId == kLocalParticipant) {
        shown = startEnvironmentEncounter(event.actorId, event.room, event.species, event.level);
      }
      continue;
    }
    if (!hears || shown || !lines) continue;
    if (event.kind == EnvironmentEventKind::movement && event.fromRoom != event.room &&
        (event.room == here || event.fromRoom == here)) {
      if (!placedAt(environment, event.actorId, event.room)) continue;
      const bool left = event.fromRoom == here;
      const ScriptMessage message =
          environmentActorMovementMessage(registry, contract, event.actorId, left, event.fromRoom, event.room);
      LocalizedMessage text = localizedScriptMessage(message);
      text.fallback = std::string(environmentMovementEnglish(message.key));
      GameOutput output = transientLine(tools_.localization.format(text), tools_.localization.language());
      if (!left) {
        for (const Actor* actor : actors->actorsHere()) {
          if (actor->id == event.actorId) world->addWildPersonChime(output, *actor, here);
        }
      }
      tools_.outputs.push(std::move(output));
      shown = true;
    }
  }
  // Whose code stopped is no passing line: it waits for quiet speech and the player free in that character's room,
  // whatever the ambience setting, and stays what was said last.
  if (!shown && hears && speechState == 2) {
    const auto stoppedHere = std::find_if(stoppedActors_.begin(), stoppedActors_.end(), [&](const auto& stopped) {
      const std::optional<EnvironmentActorState> state = environment.actorState(stopped.first);
      if (state) return state->room == here;
      // One that never came into the environment is told where it would have started.
      const auto* declared = registry.findEnvironmentActor(stopped.first);
      return declared != nullptr && declared->spawn == here;
    });
    if (stoppedHere != stoppedActors_.end()) {
      tools_.present(stoppedHere->second.render(tools_.localization), AudioEvent::MenuMove, false);
      stoppedActors_.erase(stoppedHere);
      shown = true;
    }
  }
  return shown;
}

bool ScriptFeature::startEnvironmentEncounter(const std::string& actor, const std::string& room, std::int32_t species,
                                              std::int32_t level) {
  State& state = tools_.state;
  if (room != state.map || !encounterMatches(packageRegistry(), actor, species, level)) return false;
  if (tools_.battleRunning() || !ambientIdle(tools_, links_, core_)) return false;
  const WorldActors* actors = links_.find<WorldActors>();
  const AmbientCharacters* world = links_.find<AmbientCharacters>();
  if (actors == nullptr || world == nullptr || actors->actorHere(actor, false) == nullptr) return false;
  if (std::none_of(state.party.begin(), state.party.end(), ableToBattle)) return false;
  const FieldLead lead = fieldLead(state.party);
  if (world->repelBlocksWild(level, lead)) return false;
  // The trainer id keeps its 32 bits through the signed parameter.
  Zevuduz wild = createWildZevuduz(tools_.database, species, level, tools_.random,
                                   static_cast<std::int32_t>(state.trainerId), lead);
  const Zevuduz seen = wild;
  links_.get<WorldOperations>().startBattle({std::move(wild)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  if (!tools_.battleRunning()) return false;
  links_.get<ZevuduzTexts>().recordDexPlace(seen, room, "walking", tools_.clock.dayPeriod());
  return true;
}

}  // namespace yorl
