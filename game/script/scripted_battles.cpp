// Battles a package character's script asks for: the trainer and wild requests behind the service gate, their start,
// the conversation resumed after a trainer battle, and the special wild battle.
#include "game/script/scripted_battles.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/field_encounter_rules.h"
#include "content/wild_zevuduz.h"
#include "core/scope_restore.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/links/battle_links.h"
#include "game/links/league_links.h"
#include "game/links/party_links.h"
#include "game/links/phone_links.h"
#include "game/links/script_messages.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"
#include "game/script/script_feature.h"
#include "script/packages/package_registry.h"

namespace yorl {

namespace {

// The request methods return these numbers as a verdict and begin nothing themselves; the matching
// start methods are called separately. Trainer and wild outcomes share the pattern of 0 for going
// ahead.
constexpr ScriptTrainerOutcome kTrainerStarted = 0;
constexpr ScriptTrainerOutcome kTrainerAlreadyDefeated = 1;
constexpr ScriptTrainerOutcome kTrainerUnavailable = 2;
constexpr ScriptTrainerOutcome kTrainerNoZevuduz = 3;
constexpr ScriptWildOutcome kWildStarted = 0;
constexpr ScriptWildOutcome kWildAlreadyCaught = 1;
constexpr ScriptWildOutcome kWildUnavailable = 2;
constexpr ScriptWildOutcome kWildNoZevuduz = 3;
// Both ends of the range are allowed: levels 1 and 100 pass, 0 and 101 are refused by
// setUpSpecialWildBattle.
constexpr std::int32_t kLowestWildLevel = 1;
constexpr std::int32_t kHighestWildLevel = 100;

// The world's answer of the kind; std::logic_error when the world is not part of the game.
template <class Answer>
const Answer& battleWorld(const Links& links) {
  const Answer* world = links.find<Answer>();
  if (world == nullptr) throw std::logic_error("The world is not part of the game");
  return *world;
}

// The character when it is in the player's room and present; a view shown only to the player is not asked.
const Actor* standingInRoom(const Links& links, std::string_view id) {
  return battleWorld<WorldActors>(links).actorHere(std::string(id), true);
}

// Another battle cannot begin while one of these holds the player.
bool battleServicesBusy(const Toolbox& tools, const CoreFlow& core) {
  return core.playerHeld() || core.onlineScreenActive() || tools.state.trade.has_value();
}

// An empty party answers false, the same as one in which nobody is able to fight.
bool partyCanBattle(const State& state) { return std::any_of(state.party.begin(), state.party.end(), ableToBattle); }

}  // namespace

// Judges whether the battle may begin. With a profile the opponent can be a different character
// from the speaker; without one the speaker fights with their own team. Undeclared requests throw,
// while ordinary obstacles are answered in a fixed order: unavailable first, then already
// defeated, then no able party member.
ScriptTrainerOutcome ScriptFeature::requestScriptTrainerBattle(const RequestTrainer& request,
                                                               const ScriptInteractionToken& token) {
  const Actor& actor = passScriptServiceGate(request.sourceId, token, {}, "Invalid trainer service authority");
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  // The gate has just found this declaration, so the pointer cannot be null.
  const scriptPackages::ActorDeclaration& declared = *registry.findActor(actor.id);
  const WorldActors& world = battleWorld<WorldActors>(links_);

  const Actor* opponent = nullptr;
  const scriptPackages::TrainerProfileDeclaration* profile = nullptr;
  if (!request.profile.empty()) {
    profile = registry.findTrainerProfile(declared.package, request.profile);
    // The profile has to name this character as its source, so one character cannot use a profile
    // that its package declares for another.
    if (profile == nullptr || profile->source != actor.id) throw std::invalid_argument("Undeclared trainer profile");
    opponent = standingInRoom(links_, profile->opponent);
  } else {
    if (!declared.trainer || actor.role != "trainer") throw std::invalid_argument("Undeclared trainer profile");
    opponent = &actor;
  }

  // For a profile battle the view shown only to the player is left out of the availability
  // question, for the speaker as well as the opponent.
  const bool skipPersonalView = profile != nullptr;
  // The null test has to come before the later tests, which dereference the opponent. An empty
  // team matters only without a profile, because a profile brings its own team.
  if (battleServicesBusy(tools_, core_) || opponent == nullptr ||
      !links_.get<LeagueOperations>().leagueBattleAllowed(*opponent) ||
      (profile == nullptr && opponent->team.empty()) || !world.actorAvailable(actor, skipPersonalView) ||
      !world.actorAvailable(*opponent, skipPersonalView)) {
    return kTrainerUnavailable;
  }
  // Either sign is enough: the opponent counts as defeated, or the profile's completion flag is
  // set. An empty flag name is skipped.
  if (links_.get<LeagueOperations>().trainerDefeated(*opponent) ||
      (profile != nullptr && !profile->completionFlag.empty() &&
       tools_.state.flags.contains(std::string(profile->completionFlag)))) {
    return kTrainerAlreadyDefeated;
  }
  return partyCanBattle(tools_.state) ? kTrainerStarted : kTrainerNoZevuduz;
}

// Looks everything up again instead of relying on the earlier verdict, since characters may have
// left the room in between; a missing one throws before the conversation is ended. The two
// callbacks are kept for the return to the conversation after the battle.
void ScriptFeature::startScriptTrainerBattle(const RequestTrainer& request, std::function<bool()> validity,
                                             std::function<bool()> resume) {
  const auto disappeared = [] { throw std::invalid_argument("Trainer battle target disappeared"); };
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const Actor* source = standingInRoom(links_, request.sourceId);
  const scriptPackages::ActorDeclaration* declared = source == nullptr ? nullptr : registry.findActor(source->id);
  // The lambda throws every time, so the code below each such call can use the pointers without
  // testing them again.
  if (declared == nullptr) disappeared();

  const Actor* opponent = nullptr;
  std::vector<Zevuduz> team;
  std::optional<ScriptTrainerCompletion> completion;
  bool supervised = false;
  if (!request.profile.empty()) {
    const scriptPackages::TrainerProfileDeclaration* profile =
        registry.findTrainerProfile(declared->package, request.profile);
    if (profile == nullptr) disappeared();
    opponent = standingInRoom(links_, profile->opponent);
    if (opponent == nullptr || opponent->role != "trainer" || profile->source != source->id) disappeared();
    for (const scriptPackages::TrainerTeamMember& member : profile->team) {
      team.push_back(authoredTrainerZevuduz(tools_.database, member));
    }
    supervised = profile->supervised != 0;
    // Only a profile battle leaves a completion record. The state generation is kept with it so
    // that finishScriptTrainerBattle can ignore a record made for a different state.
    completion = ScriptTrainerCompletion{opponent->id, std::string(profile->completionFlag), core_.stateGeneration(),
                                         supervised};
  } else {
    opponent = source;
    if (opponent->role != "trainer" || !declared->trainer || opponent->team.empty()) disappeared();
    team = opponent->team;
  }

  // Shared because the queued step holds its own pointer, and because that pointer's identity
  // later shows whether the step still belongs to the current battle.
  auto continuation = std::make_shared<ScriptTrainerContinuation>();
  continuation->source = source->id;
  continuation->opponent = opponent->id;
  // Room, state generation and package view are noted now and compared by
  // scriptTrainerContinuationValid; a change in one of them drops the return to the conversation.
  continuation->room = tools_.state.map;
  continuation->supervised = supervised;
  continuation->stateGeneration = core_.stateGeneration();
  continuation->packageView = currentPackageViewPointer();
  continuation->lossMessage = request.onLoss;
  continuation->validity = std::move(validity);
  continuation->resume = std::move(resume);

  // The actors found above live in the package view, which ending the conversation leaves in place.
  const std::string opponentId = opponent->id;
  endScriptInteraction();
  tools_.menus.close();
  tools_.menus.clearRows();
  links_.get<WorldOperations>().startBattle(std::move(team), false, opponentId, "", gen4::EncounterOrigin::OnFoot);
  // A battle that ended at once (nobody able to fight) or never began keeps the earlier records as they were.
  if (!tools_.battleRunning() || tools_.battle.trainerId != opponentId) return;
  // Both records were built as locals and become members only here, once the running battle is
  // known to be the one against this opponent.
  trainerContinuation_ = std::move(continuation);
  trainerCompletion_ = std::move(completion);
}

// Sets no completion record, and leaves the validity and resume callbacks empty, which the later
// steps accept as having no objection.
void ScriptFeature::startScriptContactBattle(const std::string& contact) {
  // A won rematch resumes the conversation as a scripted trainer battle does, with the contact on both sides.
  auto continuation = std::make_shared<ScriptTrainerContinuation>();
  continuation->source = contact;
  continuation->opponent = contact;
  continuation->room = tools_.state.map;
  continuation->stateGeneration = core_.stateGeneration();
  // Taken before the phone is called, because that call ends the conversation the view is noted
  // for.
  continuation->packageView = currentPackageViewPointer();
  // The phone ends the conversation, closes the menus and fields the contact's grown team.
  links_.get<ContactServices>().startContactBattle(contact);
  if (!tools_.battleRunning() || tools_.battle.trainerId != contact) return;
  trainerContinuation_ = std::move(continuation);
}

// Settles the profile battle's record and returns true only when the battle was supervised, in
// which case the party has already been healed here, won or lost. A missing record, or one for
// another state or opponent, returns false and changes nothing but the record.
bool ScriptFeature::finishScriptTrainerBattle(bool won) {
  const std::optional<ScriptTrainerCompletion> completion = std::move(trainerCompletion_);
  // Moving from an optional leaves it engaged, so the reset is what makes the record usable only
  // once, even when it turns out not to match.
  trainerCompletion_.reset();
  if (!completion || completion->stateGeneration != core_.stateGeneration() ||
      completion->opponent != tools_.battle.trainerId) {
    return false;
  }
  if (!completion->completionFlag.empty()) tools_.state.flags.insert(completion->completionFlag);
  if (won) addBeatenTrainer(tools_.state, completion->opponent);
  if (!completion->supervised) return false;
  healParty(tools_.state, tools_.database);
  return true;
}

// Asked twice, when the battle ends and again when the queued step runs, because the room, the
// view or the character can change between the two.
bool ScriptFeature::scriptTrainerContinuationValid() const {
  const ScriptTrainerContinuation* continuation = trainerContinuation_.get();
  return continuation != nullptr && continuation->stateGeneration == core_.stateGeneration() &&
         continuation->room == tools_.state.map && continuation->packageView == currentPackageViewPointer() &&
         (!continuation->validity || continuation->validity()) &&
         standingInRoom(links_, continuation->source) != nullptr;
}

// Decides what follows the battle. A win, or any end of a supervised battle, keeps the
// continuation and marks it ready; another loss discards it and shows the loss message, if the
// request had one.
void ScriptFeature::resolveScriptTrainerContinuation(bool won) {
  if (!trainerContinuation_) return;
  if (!scriptTrainerContinuationValid()) {
    trainerContinuation_.reset();
    return;
  }
  ScriptTrainerContinuation& continuation = *trainerContinuation_;
  continuation.won = won;
  if (won || continuation.supervised) {
    continuation.stage = ScriptTrainerContinuation::Stage::ready;
    return;
  }
  // Moved out first, since the reset below releases the continuation and the message could be gone
  // with it.
  const std::optional<ScriptMessage> lossMessage = std::move(continuation.lossMessage);
  trainerContinuation_.reset();
  if (lossMessage) {
    tools_.present(scriptMessageText(*lossMessage).render(tools_.localization), AudioEvent::NPCInteract, true);
  }
}

// Takes a continuation from ready through toBeScheduled to scheduled in one call. The middle stage
// is separate so that a step that had to wait can be scheduled again without passing through
// ready.
void ScriptFeature::resumeScriptTrainerConversation() {
  if (!trainerContinuation_ || trainerContinuation_->stage != ScriptTrainerContinuation::Stage::ready) return;
  trainerContinuation_->stage = ScriptTrainerContinuation::Stage::toBeScheduled;
  scheduleScriptTrainerConversation();
}

void ScriptFeature::scheduleScriptTrainerConversation() {
  if (!trainerContinuation_ || trainerContinuation_->stage != ScriptTrainerContinuation::Stage::toBeScheduled) return;
  // The stage changes before the step is queued, so repeated calls leave a single step in the
  // queue.
  trainerContinuation_->stage = ScriptTrainerContinuation::Stage::scheduled;
  // The capture is a copy of the shared pointer, which keeps the continuation alive and lets the
  // step notice that the member has since been replaced.
  tools_.queueStep([this, continuation = trainerContinuation_] { runScriptTrainerContinuation(continuation); });
}

// The queued step that reopens the conversation. If another battle has replaced the continuation,
// the pointers differ and it returns without touching the newer one.
void ScriptFeature::runScriptTrainerContinuation(const std::shared_ptr<ScriptTrainerContinuation>& continuation) {
  if (trainerContinuation_ != continuation) return;
  // When something else has taken over the screen or the game, the return is given up for good and
  // not postponed.
  if (!scriptTrainerContinuationValid() || tools_.battleRunning() ||
      links_.get<TowerChallenge>().towerChallengeRunning() || core_.atStartScreen() || core_.onlineScreenActive() ||
      core_.requestHandedOver() || !tools_.menus.current().empty()) {
    trainerContinuation_.reset();
    return;
  }
  // An unsupervised battle needs the opponent among the defeated, so a win that was not recorded
  // does not reopen the conversation. A supervised one goes on after a loss too.
  if (!continuation->supervised && !tools_.state.defeated.contains(continuation->opponent)) {
    trainerContinuation_.reset();
    return;
  }
  // A false answer means not yet: the continuation is kept and goes back to toBeScheduled, where
  // the next call to scheduleScriptTrainerConversation picks it up. An empty callback counts as
  // agreement.
  if (continuation->resume && !continuation->resume()) {
    continuation->stage = ScriptTrainerContinuation::Stage::toBeScheduled;
    return;
  }
  // Cleared before the script runs, so that a battle it starts can store a new continuation. The
  // parameter refers to the pointer held by the queued step, so it can still be read below.
  trainerContinuation_.reset();
  // The character is looked up only after the refresh, because the refreshed view may no longer
  // contain them.
  refreshPersonalView();
  const Actor* source = standingInRoom(links_, continuation->source);
  if (source == nullptr) return;
  // The outcome is in place while the interaction below runs. "lost" can occur only for a
  // supervised battle, since resolveScriptTrainerContinuation discards the other losses.
  const ScopeRestore<std::optional<PendingTrainerOutcome>> outcome(
      pendingTrainerOutcome_, PendingTrainerOutcome{continuation->source, continuation->won ? "won" : "lost"});
  tools_.outputs.startConversation();
  scriptActorInteraction(*source, "");
}

// Gives the verdict for a declared wild encounter, in this order: a busy player or absent
// character, an earlier capture, an unmet condition, and last a party unable to fight. An
// encounter that is undeclared or belongs to another character throws.
ScriptWildOutcome ScriptFeature::requestScriptWildEncounter(const RequestWild& request,
                                                            const ScriptInteractionToken& token) {
  const Actor& actor = passScriptServiceGate(request.sourceId, token, {}, "Invalid wild encounter authority");
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const std::string_view package = registry.findActor(actor.id)->package;
  const scriptPackages::WildEncounterDeclaration* encounter = registry.findWildEncounter(package, request.encounter);
  if (encounter == nullptr || encounter->source != actor.id) throw std::invalid_argument("Undeclared wild encounter");

  const WorldActors& world = battleWorld<WorldActors>(links_);
  if (battleServicesBusy(tools_, core_) || !world.actorAvailable(actor, false)) return kWildUnavailable;
  if (wildEncounterCaptured(*encounter)) return kWildAlreadyCaught;
  const auto conditions = registry.conditions();
  // Every listed condition has to hold, and an empty list passes. The ids are matched within the
  // encounter's own package, so the same id in another package does not count.
  for (const std::string_view required : encounter->requires_) {
    const auto condition = std::find_if(conditions.begin(), conditions.end(), [&](const auto& declared) {
      return declared.package == encounter->package && declared.id == required;
    });
    // A condition that is listed but not declared counts as unmet. The end test comes first, so
    // the iterator is not dereferenced when nothing was found.
    if (condition == conditions.end() ||
        !battleWorld<ContentConditions>(links_).conditionHolds(std::string(condition->expression))) {
      return kWildUnavailable;
    }
  }
  return partyCanBattle(tools_.state) ? kWildStarted : kWildNoZevuduz;
}

// The same flag name is handed to the battle as its catchFlag by startScriptWildEncounter, which
// links this test to the battle's result.
bool ScriptFeature::wildEncounterCaptured(const scriptPackages::WildEncounterDeclaration& encounter) const {
  return tools_.state.flags.contains(std::string(encounter.captureFlag));
}

// Repeats the lookups, as the trainer start does, and throws if the encounter can no longer be
// found, before the conversation or the menus are touched.
void ScriptFeature::startScriptWildEncounter(const RequestWild& request) {
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const Actor* source = standingInRoom(links_, request.sourceId);
  const scriptPackages::ActorDeclaration* declared = source == nullptr ? nullptr : registry.findActor(source->id);
  const scriptPackages::WildEncounterDeclaration* encounter =
      declared == nullptr ? nullptr : registry.findWildEncounter(declared->package, request.encounter);
  // An encounter can only have been found through a source, so the second test may dereference the
  // source without checking it.
  if (encounter == nullptr || encounter->source != source->id) {
    throw std::invalid_argument("Wild encounter source disappeared");
  }
  // Copied before the conversation ends: the declaration belongs to the registry of the view in force.
  const std::int32_t species = encounter->species;
  const std::int32_t level = encounter->level;
  const std::string captureFlag(encounter->captureFlag);
  const std::string consumeItem(encounter->consumeItem);
  // The conversation and its menus are gone before the battle begins, so neither is left open over
  // it.
  endScriptInteraction();
  tools_.menus.close();
  tools_.menus.clearRows();
  setUpSpecialWildBattle(species, level, captureFlag, consumeItem);
}

// Shared by the script's encounter and startSpecialWildBattle. Species and level are checked
// before anything is created, so a bad value throws without starting a battle.
void ScriptFeature::setUpSpecialWildBattle(std::int32_t species, std::int32_t level, const std::string& captureFlag,
                                           const std::string& consumeItem) {
  if (!tools_.database.species.contains(species) || level < kLowestWildLevel || level > kHighestWildLevel) {
    throw std::invalid_argument("Invalid special wild battle");
  }
  State& state = tools_.state;
  const FieldLead lead = fieldLead(state.party);
  // The trainer id keeps its 32 bits through the signed parameter.
  Zevuduz wild = createWildZevuduz(tools_.database, species, level, tools_.random,
                                   static_cast<std::int32_t>(state.trainerId), lead);
  // Read before the battle starts, so the dex record below carries the period in which the
  // encounter began.
  const std::int32_t period = tools_.clock.dayPeriod();
  links_.get<WorldOperations>().startBattle({std::move(wild)}, true, "", "", gen4::EncounterOrigin::OnFoot);
  // If no battle is running, the capture flag, the item and the dex record are all left out.
  if (!tools_.battleRunning()) return;
  tools_.battle.catchFlag = captureFlag;
  tools_.battle.consumeItem = consumeItem;
  // Reads the creature from the battle, because the local one was moved from when the battle was
  // started.
  links_.get<ZevuduzTexts>().recordDexPlace(tools_.battle.opponents.front(), state.map, "special", period);
}

// Unlike startScriptWildEncounter, this does not end a conversation or close menus; it only
// arranges the outputs around the same setup.
void ScriptFeature::startSpecialWildBattle(std::int32_t species, std::int32_t level, const std::string& captureFlag,
                                           const std::string& consumeItem) {
  OutputQueue& queue = tools_.outputs;
  // The count taken before the setup marks where its own outputs begin, so outputs queued earlier
  // stay ahead of that mark. If the setup throws, nothing is deferred or released.
  const std::size_t before = queue.outputs().size();
  setUpSpecialWildBattle(species, level, captureFlag, consumeItem);
  queue.deferAfter(before);
  queue.releasePending();
}

}  // namespace yorl
