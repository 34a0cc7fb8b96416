// The interaction host: starting a conversation with a package character, applying each result of its module
// (answering the services it asks for), the local presentation context, and ending, failing and resetting it.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/links/multiplayer_links.h"
#include "game/links/records_links.h"
#include "game/links/script_messages.h"
#include "game/links/tower_links.h"
#include "game/links/world_links.h"
#include "game/script/script_context.h"
#include "game/script/script_feature.h"
#include "game/script/script_service_requests.h"
#include "script/environment/script_environment.h"
#include "script/packages/package_registry.h"
#include "script/script_runtime.h"

namespace yorl {

namespace {

// Batches one player input may lead to: each service answer applies the next with one less.
constexpr std::int32_t kScriptInputDepth = 8;
// Both sides of the local check use this name: scriptActorInteraction begins the session under it,
// and currentScriptActor gives no character when the session's accountId differs.
constexpr std::string_view kLocalScriptAccount = "local";
// The trainer and wild outcome "started".
constexpr std::uint32_t kScriptBattleStarted = 0;
// The contact outcome "started": a rematch can begin.
constexpr ScriptContactOutcome kScriptContactStarted = 2;

// An item missing from the inventory and an item kept with a count of 0 both read as not held; a
// count of 1 is enough.
bool bagHoldsScriptItem(const State& state, const std::string& item) {
  const auto owned = state.inventory.find(item);
  return owned != state.inventory.end() && owned->second > 0;
}

// A closed grid leaves no "details" menu behind that nothing draws.
void closeShownScriptGrid(CoreMenus& core, MenuStack& menus) {
  // A table that is not a script grid is left open, so callers can run this on any path without
  // first asking what is on screen.
  const TableViewState* table = core.openTable();
  if (table == nullptr || table->scriptGrid != 1) return;
  core.closeTable();
  // The menu is closed only while "details" is on top; when another menu has been opened over it,
  // that menu and its rows stay.
  if (menus.current() == "details") {
    menus.close();
    menus.clearRows();
  }
}

// The frame the four answering callbacks of the local context share: no character, no answer; else the answer runs
// with the character's values and its result is applied as a fresh input.
template <class Submit>
void answerLocalScriptStep(ScriptFeature& feature, AudioEvent audio, const Submit& submit) {
  // Both lookups come before the submit because its arguments need them: the session is
  // dereferenced and the character's id selects the values.
  const Actor* actor = feature.currentScriptActor();
  LocalScriptSession* session = feature.localSession();
  if (actor == nullptr || session == nullptr) {
    feature.failScriptInteraction("target");
    return;
  }
  // Declared outside the try so that only the submit is guarded here; applyScriptInteraction turns
  // its own exceptions into failures.
  ScriptStepResult result;
  try {
    result = submit(*session, feature.scriptActorContext(actor->id), feature.textKeyCheck());
  } catch (const std::exception& error) {
    feature.failScriptInteraction(error.what());
    return;
  }
  // A player's input starts a new chain, so it gets the full depth of 8 instead of what an earlier
  // chain had left.
  feature.applyScriptInteraction(result, audio, kScriptInputDepth);
}

// Answers the service request the batch carries and applies the module's next result one level deeper.
class ScriptServiceAnswer {
 public:
  // The feature and tools are held by reference while the token is copied, so an instance is meant
  // for one std::visit and must not outlive either of them.
  ScriptServiceAnswer(ScriptFeature& feature, const Toolbox& tools, const ScriptInteractionToken& token,
                      AudioEvent audio, std::int32_t depth)
      : feature_(feature), tools_(tools), token_(token), audio_(audio), depth_(depth) {}

  void operator()(const RequestRandom& request) const {
    const Actor* actor = feature_.currentScriptActor();
    if (actor == nullptr) {
      feature_.failScriptInteraction("target");
      return;
    }
    // An empty range has no value to draw, and a draw outside the range would hand the module a number it never
    // allowed.
    if (request.minimum > request.maximum) throw std::invalid_argument("Invalid random service response");
    const std::int32_t value = tools_.random.nextInRange(request.minimum, request.maximum);
    if (value < request.minimum || value > request.maximum) {
      throw std::invalid_argument("Invalid random service response");
    }
    // The character was checked above, before the draw, so a conversation whose character is gone
    // fails without using up a random number.
    LocalScriptSession& session = *feature_.localSession();
    const scriptPackages::PackageRegistry& registry = feature_.packageRegistry();
    const scriptPackages::ActorDeclaration* declared = registry.findActor(actor->id);
    if (declared == nullptr) throw std::invalid_argument("Missing authored interaction binding");
    // The answer starts from a copy of the session's last input, so the module gets the earlier
    // values again with the drawn one added.
    ScriptContext input = session.lastInput;
    // A request for 1 to 6 that draws 4 reaches the module as "result" = 4, widened to 64 bits.
    input["result"] = std::int64_t{value};
    // Finishing runs after "result" is set, so it works on the complete input; the copy is moved
    // in and replaced by what comes back.
    input = finishScriptActorContext(registry, *declared, std::move(input));
    apply(submitScriptTypedResponse(session, token_, request.requestId, std::move(input), feature_.textKeyCheck()));
  }

  void operator()(const RequestPersonalTransaction& request) const {
    // The transaction is settled first and gives a pair: the outcome, cast to the type the
    // module's answer takes, and the values that go with it.
    auto [kind, values] = feature_.personalTransactionResult(request, token_);
    apply(submitPersonalTransactionResponse(*feature_.localSession(), token_, request.requestId,
                                            static_cast<ScriptTransactionOutcome>(kind), std::move(values),
                                            feature_.textKeyCheck()));
  }

  void operator()(const RequestRest& request) const {
    // The rest is carried out on the game state first, and its result is then submitted under the
    // same token and request id, so the module hears what really happened.
    const ScriptRestResult rested = feature_.requestScriptRest(tools_.state, request, token_);
    const ScriptStepResult answer = submitScriptRestResult(*feature_.localSession(), token_, request.requestId, rested,
                                                           actorValues(), feature_.textKeyCheck());
    if (!answer.ok()) {
      feature_.failScriptInteraction(answer.error);
      return;
    }
    apply(answer);
  }

  void operator()(const RequestTrainer& request) const {
    // The order matters: get the outcome, submit it to the module, check that the module took it,
    // and only then start the battle. A refused answer fails the conversation without a battle
    // beginning.
    const ScriptTrainerOutcome outcome = feature_.requestScriptTrainerBattle(request, token_);
    const ScriptStepResult answer = submitScriptTrainerResult(*feature_.localSession(), token_, request.requestId,
                                                              outcome, actorValues(), feature_.textKeyCheck());
    if (!answer.ok()) {
      feature_.failScriptInteraction(answer.error);
      return;
    }
    // A started battle takes the player away; the module hears of it again only when the conversation resumes.
    if (outcome == kScriptBattleStarted) {
      // The module's answer to a started battle is not applied here; returning keeps its next step
      // from being shown over the battle.
      feature_.startScriptTrainerBattle(request, {}, {});
      return;
    }
    apply(answer);
  }

  void operator()(const RequestWild& request) const {
    // Same order as the trainer battle: the encounter starts only after the module has accepted
    // the outcome. Any outcome other than started is applied at once as the next step.
    const ScriptWildOutcome outcome = feature_.requestScriptWildEncounter(request, token_);
    const ScriptStepResult answer = submitScriptWildResult(*feature_.localSession(), token_, request.requestId, outcome,
                                                           actorValues(), feature_.textKeyCheck());
    if (!answer.ok()) {
      feature_.failScriptInteraction(answer.error);
      return;
    }
    if (outcome == kScriptBattleStarted) {
      feature_.startScriptWildEncounter(request);
      return;
    }
    apply(answer);
  }

  // The shop answers when the player leaves it, and only while the conversation still waits at this step.
  void operator()(const RequestShop& request) const {
    // The callback may run after this object is gone, so it captures the feature pointer and
    // copies of the token, request id, cue and depth instead of this.
    ScriptFeature* feature = &feature_;
    feature_.requestScriptCommerce(
        request, token_,
        [feature, token = token_, requestId = request.requestId, audio = audio_, depth = depth_](
            ScriptShopOutcome outcome, ScriptContext values) {
          LocalScriptSession* session = feature->localSession();
          // The session is looked up again when the shop answers; if it is gone or has a new
          // token, the answer is dropped and no failure is shown.
          if (session == nullptr || session->token() != token) return;
          // The depth captured with the request is carried on, so a request made at depth 8 is
          // answered at 7 however long the player stayed in the shop.
          feature->applyScriptInteraction(
              submitScriptShopResponse(*session, token, requestId, outcome, std::move(values), feature->textKeyCheck()),
              audio, depth - 1);
        });
  }

  // A started rematch takes the player away; after a win the conversation resumes as after a trainer battle.
  void operator()(const RequestContact& request) const {
    // The outcome goes to the module before any rematch starts, and the answer's check comes
    // before the outcome's, so a refused answer starts nothing.
    const ScriptContactOutcome outcome = feature_.requestScriptContact(request, token_);
    const ScriptStepResult answer = submitScriptContactResult(*feature_.localSession(), token_, request.requestId,
                                                              outcome, actorValues(), feature_.textKeyCheck());
    if (!answer.ok()) {
      feature_.failScriptInteraction(answer.error);
      return;
    }
    if (outcome == kScriptContactStarted) {
      feature_.startScriptContactBattle(request.sourceId);
      return;
    }
    apply(answer);
  }

  void operator()(const RequestDailyPrize& request) const {
    // All three conditions are checked before the claim: the character is still there, it has a
    // daily reward, and the request names that same character. Otherwise one character's module
    // could claim another's prize.
    const Actor* actor = feature_.currentScriptActor();
    if (actor == nullptr || feature_.packageRegistry().findDailyReward(actor->id) == nullptr ||
        request.sourceId != actor->id) {
      feature_.failScriptInteraction("target");
      return;
    }
    // The claim is made before the answer is built, because the module is told its outcome by name
    // under "prizeOutcome".
    const DailyPrizeOutcome outcome = feature_.claimScriptDailyPrize(request);
    LocalScriptSession& session = *feature_.localSession();
    ScriptContext input = session.lastInput;
    input["prizeOutcome"] = dailyPrizeOutcomeName(outcome);
    apply(submitScriptTypedResponse(session, token_, request.requestId, std::move(input), feature_.textKeyCheck()));
  }

  // The stroke goes with the cue the excavation chose, not the batch's.
  void operator()(const RequestExcavation& request) const {
    // This answer bypasses apply() because apply() would send the batch's own cue; the depth still
    // goes down by one as it does there.
    ExcavationAnswer answer = feature_.excavationResult(request, token_, audio_);
    feature_.applyScriptInteraction(
        submitScriptExcavationResponse(*feature_.localSession(), token_, request.requestId, answer.outcome,
                                       std::move(answer.values), feature_.textKeyCheck()),
        answer.cue, depth_ - 1);
  }

  // Every request of the host's table has its answer above; an effect handed here without one is refused as a
  // malformed request.
  template <class Other>
  void operator()(const Other&) const {
    // Overload resolution prefers the exact overloads above, so this template takes only the
    // effect types without one, and std::visit still compiles for the whole variant.
    feature_.failScriptInteraction("service-unavailable");
  }

 private:
  // Depth falls by one per answer: the player's input is applied at 8, the first answer at 7, and
  // so on down to 1. A request made at 1 would have its answer applied at 0, which fails with
  // "effect-limit", so a module that keeps asking for services cannot loop forever.
  void apply(const ScriptStepResult& result) const { feature_.applyScriptInteraction(result, audio_, depth_ - 1); }
  // The values of the character the service was given to.
  ScriptContext actorValues() const {
    // The character is looked up again after the service has run, since the service may have
    // changed the world. The exception thrown when it is gone is caught in applyScriptInteraction
    // and ends the conversation as a failure.
    const Actor* actor = feature_.currentScriptActor();
    if (actor == nullptr) throw std::invalid_argument("Missing authored interaction binding");
    return feature_.scriptActorContext(actor->id);
  }

  ScriptFeature& feature_;
  const Toolbox& tools_;
  ScriptInteractionToken token_;
  AudioEvent audio_;
  std::int32_t depth_;
};

}  // namespace

// False means that no package declares this character, so the caller may treat it as an ordinary
// one. True means the interaction is dealt with, even when nothing was begun or the start failed.
bool ScriptFeature::scriptActorInteraction(const Actor& actor, const std::string& usedItem) {
  const scriptPackages::PackageRegistry& registry = packageRegistry();
  const scriptPackages::ActorDeclaration* declared = registry.findActor(actor.id);
  if (declared == nullptr) return false;
  // During a battle or a tower challenge the interaction is swallowed before the running
  // conversation is ended, so that one stays as it is.
  if (tools_.battleRunning() || links_.get<TowerChallenge>().towerChallengeRunning()) return true;
  // The ending below forgets the item being used, which the caller may have handed over by reference.
  const std::string item = usedItem;
  const std::string actorId = actor.id;
  // Copied into an owned string because it is used again after the registry has been fetched anew.
  const std::string packageId(declared->package);
  // The earlier conversation is ended before anything of the new one is stored; done later, the
  // reset would clear the item in use set below.
  endScriptInteraction();
  if (!item.empty()) {
    const scriptPackages::ItemInteractionDeclaration* interaction = registry.findItemInteraction(item);
    // An item starts a conversation only if its interaction belongs to the character's own package
    // and the bag still holds it. Otherwise the attempt counts as handled and nothing begins.
    if (interaction == nullptr || interaction->package != packageId || !bagHoldsScriptItem(tools_.state, item)) {
      return true;
    }
  }
  // An empty string is stored too, which marks a plain conversation without an item.
  itemInUse_ = item;
  if (declared->commerce) shopId_ = actorId;
  // When the room session takes the conversation, no local session is begun and no local module is
  // registered.
  if (RoomAnswers(links_).remoteScriptInteraction(actor)) return true;
  // The prize's claim reads the stored daily reward records; a broken one stops the conversation before it starts.
  if (registry.findDailyReward(actorId) != nullptr && tools_.database.packageRegistry) {
    (void)readDailyRewardRecords(tools_.state, *tools_.database.packageRegistry);
  }
  // The room session's hook may have changed the package view, so the registry is asked again.
  const scriptPackages::PackageRegistry& current = packageRegistry();
  const scriptPackages::PackageEntry* package = current.findPackage(packageId);
  if (package == nullptr) {
    failScriptInteraction("package");
    return true;
  }
  try {
    ScriptRuntime& runtime = scriptEnvironment().runtime();
    // The session object is created at the first local conversation and reused afterwards; ending
    // a conversation resets it but does not destroy it.
    if (!localSession_) localSession_.emplace(&runtime);
    // A package's source is registered once per runtime, so later conversations with characters of
    // the same package skip this step.
    if (!runtime.hasModule(packageId)) {
      const ScriptResult<bool> registered = runtime.registerModule(packageId, package->source, package->apiVersion);
      if (!registered.ok()) {
        // Code that cannot even be read has stopped before its first step.
        localSession_->codeStopped = ScriptCodeStop{packageId, actorId};
        failScriptInteraction(registered.error);
        return true;
      }
    }
    const auto fields = current.sessionStateFields(packageId);
    // The current map is stored as the session's zone. currentScriptActor compares the two later,
    // so a player who has changed maps can no longer answer this conversation.
    const ScriptStepResult begun = beginLocalScriptInteraction(
        *localSession_, packageId, std::string(kLocalScriptAccount), tools_.state.map, actorId,
        scriptActorContext(actorId), textKeyCheck(), {fields.begin(), fields.end()});
    applyScriptInteraction(begun, AudioEvent::NPCInteract, kScriptInputDepth);
  } catch (const std::exception& error) {
    failScriptInteraction(error.what());
  }
  return true;
}

// The common path for the first step, player inputs and service answers. The checks run in a fixed
// order: error, token, depth, presentation; only a batch that passes them all is published or has
// its service run.
void ScriptFeature::applyScriptInteraction(const ScriptStepResult& result, AudioEvent audio, std::int32_t depth) {
  if (!result.ok()) {
    failScriptInteraction(result.error);
    return;
  }
  const ScriptInteractionBatch& batch = *result.value;
  // An answer to a step that has moved on is no failure: it is dropped without a word.
  if (!localSession_ || batch.token != localSession_->token()) return;
  // Tested after the token, so a batch that is both outdated and out of depth is dropped silently
  // and does not fail the conversation now running.
  if (depth <= 0) {
    failScriptInteraction("effect-limit");
    return;
  }
  const ScriptPresentationContextPtr context = localScriptPresentation();
  PreparedScriptPresentation prepared;
  try {
    // Preparation comes before the context is switched and before any service runs, so a batch
    // that cannot be presented fails without, for example, a prize having been claimed for it.
    prepared = prepareScriptPresentation(batch, context);
  } catch (const std::exception& error) {
    failScriptInteraction(error.what());
    return;
  }
  // Remembered choices belong to the context they were made in, so they are cleared when a new one
  // takes over; later steps of the same conversation reuse the context and keep them.
  if (currentContext_ != context) {
    forgetSelections();
    currentContext_ = context;
  }
  // The first service request decides the path: with one, the batch goes to its answer and the
  // module's next result comes back through this method; without one, the batch is published.
  const auto request = std::find_if(batch.effects.begin(), batch.effects.end(), isScriptServiceRequest);
  if (request == batch.effects.end()) {
    publishScriptPresentation(batch, context, std::move(prepared), audio);
    return;
  }
  try {
    // The visitor is a temporary that lives for this call. What its overloads throw, such as for a
    // random range with minimum above maximum, ends up in the catch below.
    std::visit(ScriptServiceAnswer(*this, tools_, batch.token, audio, depth), *request);
  } catch (const std::exception& error) {
    failScriptInteraction(error.what());
  }
}

// Returns the current context if it is already a local one, so its pointer stays the same between
// steps. A new one is not stored here; applyScriptInteraction does that once the batch has been
// prepared.
ScriptPresentationContextPtr ScriptFeature::localScriptPresentation() {
  if (currentContext_ && currentContext_->kind == ScriptPresentationContext::Kind::local) return currentContext_;
  auto context = std::make_shared<ScriptPresentationContext>();
  // The package view is taken when the context is made and kept with it, while the callbacks below
  // look up the session at each call.
  context->packageView = currentPackageViewPointer();
  context->localization = tools_.localization;
  context->kind = ScriptPresentationContext::Kind::local;
  // The callbacks hold this raw pointer, so the feature must outlive every copy of the context.
  ScriptFeature* feature = this;
  context->token = [feature] {
    const LocalScriptSession* session = feature->localSession();
    // Without a session a default token is returned, so callers get a value and need no null
    // check.
    return session != nullptr ? session->token() : ScriptInteractionToken{};
  };
  context->isCurrent = [feature](const ScriptInteractionToken& token) {
    const LocalScriptSession* session = feature->localSession();
    return session != nullptr && session->token() == token;
  };
  context->isActive = [feature] {
    const LocalScriptSession* session = feature->localSession();
    return session != nullptr && session->active;
  };
  context->hasActor = [feature] { return feature->currentScriptActor() != nullptr; };
  context->actor = [feature] { return feature->currentScriptActor(); };
  context->menu = [feature]() -> const std::optional<ScriptMenu>& {
    // The callback returns a reference, so the empty case needs an object that outlives the call;
    // a local optional would leave it dangling.
    static const std::optional<ScriptMenu> kNoMenu;
    const LocalScriptSession* session = feature->localSession();
    return session != nullptr ? session->currentMenu : kNoMenu;
  };
  context->optionDescription = [](const ScriptMenuOption& option) {
    return ScriptMessage{option.descriptionKey, option.descriptionParameters, std::nullopt};
  };
  context->choose = [feature](const ScriptInteractionToken& token, const std::string& menuId,
                              const std::string& optionId) {
    // The token, menu and option come from the caller and go to the submit as they are, so the
    // session can compare them with the step it is at.
    answerLocalScriptStep(*feature, AudioEvent::MenuConfirm,
                          [&](LocalScriptSession& session, ScriptContext input, const ScriptTextKeyCheck& check) {
                            return submitScriptChoice(session, token, menuId, optionId, std::move(input), check);
                          });
  };
  context->back = [feature](const ScriptInteractionToken& token) {
    answerLocalScriptStep(*feature, AudioEvent::MenuCancel,
                          [&](LocalScriptSession& session, ScriptContext input, const ScriptTextKeyCheck& check) {
                            return submitScriptBack(session, token, std::move(input), check);
                          });
  };
  context->gridControl = [feature](const ScriptInteractionToken& token, ScriptGridControl control, std::int32_t cell) {
    answerLocalScriptStep(*feature, AudioEvent::MenuConfirm,
                          [&](LocalScriptSession& session, ScriptContext input, const ScriptTextKeyCheck& check) {
                            return submitScriptGridControl(session, token, control, cell, std::move(input), check);
                          });
  };
  context->acknowledge = [feature](const ScriptInteractionToken& token, const std::string& requestId) {
    answerLocalScriptStep(*feature, AudioEvent::NPCInteract,
                          [&](LocalScriptSession& session, ScriptContext input, const ScriptTextKeyCheck& check) {
                            return submitScriptAcknowledgement(session, token, requestId, std::move(input), check);
                          });
  };
  // Closing and failing differ: close clears the whole local conversation, while error restarts
  // the session with the reason. endScriptInteraction uses the first and failScriptInteraction the
  // second.
  context->close = [feature] { feature->resetLocalScriptInteraction(); };
  context->error = [feature](const std::string& reason) { feature->resetLocalScriptServices(reason); };
  return context;
}

// Returns the character the conversation may act on right now, or null. A remote context answers
// for itself; a local session must be active, on the current map, under the local account and
// outside battles and tower challenges.
const Actor* ScriptFeature::currentScriptActor() const {
  if (currentContext_ && currentContext_->kind == ScriptPresentationContext::Kind::remote) {
    if (!currentContext_->usable() || !currentContext_->actor) return nullptr;
    return currentContext_->actor();
  }
  const LocalScriptSession* session = localSession();
  if (session == nullptr || !session->active || session->accountId != kLocalScriptAccount ||
      session->zone != tools_.state.map || tools_.battleRunning() ||
      links_.get<TowerChallenge>().towerChallengeRunning()) {
    return nullptr;
  }
  const WorldActors* world = links_.find<WorldActors>();
  const Actor* actor = world == nullptr ? nullptr : world->actorHere(session->actorId, false);
  if (actor == nullptr) return nullptr;
  const scriptPackages::ActorDeclaration* declared = packageRegistry().findActor(actor->id);
  // The package view can change during a conversation, so the character must still be declared,
  // and by the same package whose module the session runs.
  if (declared == nullptr || declared->package != session->module) return nullptr;
  return actor;
}

bool ScriptFeature::scriptInteractionActive() const {
  // A context's answer is final: if it is unusable or inactive, the local session is not asked,
  // even if it is still marked active.
  if (currentContext_) return currentContext_->usable() && currentContext_->isActive && currentContext_->isActive();
  if (localSession_ && localSession_->active) return true;
  // A room that runs the conversation before it has shown anything is known only to the room session.
  return RoomAnswers(links_).remoteInteractionActive();
}

std::optional<LocalizedText> ScriptFeature::conversationPartner() const {
  if (!scriptInteractionActive()) return std::nullopt;
  const Actor* who = nullptr;
  if (currentContext_) {
    if (currentContext_->usable() && currentContext_->hasActor && currentContext_->actor && currentContext_->hasActor())
      who = currentContext_->actor();
  } else if (localSession_ && !localSession_->actorId.empty()) {
    const WorldActors* world = links_.find<WorldActors>();
    // The world is asked first and the package's own record second, so a partner the world does
    // not find can still be named. currentScriptActor is stricter and accepts only a character
    // present here.
    who = world == nullptr ? nullptr : world->findActor(localSession_->actorId);
    if (who == nullptr) who = packageActor(localSession_->actorId);
  }
  if (who == nullptr) return std::nullopt;
  return who->name;
}

void ScriptFeature::endScriptInteraction() {
  forgetSelections();
  dropSaveContinuation();
  // The context is moved out and the member cleared before its close callback runs, so code called
  // from there sees no current context. The local pointer keeps the context alive until the
  // callback has returned.
  const ScriptPresentationContextPtr context = std::move(currentContext_);
  currentContext_.reset();
  closeShownScriptGrid(coreMenus_, tools_.menus);
  if (!context) {
    resetLocalScriptInteraction();
  } else if (context->usable() && context->close) {
    context->close();
  }
}

// Clears everything one local conversation gathers: choices, save continuation, item, purchase
// mark, pending shop and excavation view. It works without a session too, so it can be called
// repeatedly.
void ScriptFeature::resetLocalScriptInteraction() {
  forgetSelections();
  dropSaveContinuation();
  itemInUse_.clear();
  purchaseCommitted_ = false;
  pendingShop_.reset();
  excavationView_.reset();
  closeShownScriptGrid(coreMenus_, tools_.menus);
  if (localSession_) resetLocalScriptSession(*localSession_);
}

void ScriptFeature::failScriptInteraction(const std::string& reason) {
  // A step whose module's code stopped is told by who stopped: visiting again would only stop it again.
  std::optional<ScriptCodeStop> stopped;
  // Taken out before the session is restarted below and emptied in the same step, so a later
  // failure with another cause is not reported as stopped code.
  if (localSession_) stopped = std::exchange(localSession_->codeStopped, std::nullopt);
  dropSaveContinuation();
  const ScriptPresentationContextPtr context = std::move(currentContext_);
  currentContext_.reset();
  if (!context) {
    resetLocalScriptServices(reason);
  } else if (context->usable() && context->error) {
    context->error(reason);
  }
  // Menus and rows are cleared before the message is presented, so the error text does not appear
  // with the failed step's options still open.
  tools_.menus.close();
  tools_.menus.clearRows();
  closeShownScriptGrid(coreMenus_, tools_.menus);
  if (stopped) {
    tools_.present(stoppedCodeText(*stopped, reason).render(tools_.localization), AudioEvent::MenuMove, false);
    return;
  }
  tools_.present(
      tools_.localize("script.interaction_error", "This conversation cannot continue right now. Please visit again."),
      AudioEvent::MenuMove, false);
}

LocalizedText ScriptFeature::stoppedCodeText(const ScriptCodeStop& stopped, const std::string& cause) const {
  const WorldActors* world = links_.find<WorldActors>();
  const Actor* who = world == nullptr ? nullptr : world->findActor(stopped.actorId);
  // The package's record is the fallback for a character the world does not find, so the message
  // can still carry its name.
  if (who == nullptr) who = packageActor(stopped.actorId);
  // A character neither the world nor the package view knows any more is a nearby one.
  return packageCodeStopped(who != nullptr ? who->name : nearbyCharacterName(), tools_.localization, stopped.module,
                            cause);
}

void ScriptFeature::resetLocalScriptServices(const std::string& reason) {
  dropSaveContinuation();
  forgetScriptShop();
  excavationView_.reset();
  // The session is restarted with the reason and not simply reset; without a session only the
  // clean-up around it takes place.
  if (localSession_) restartLocalScriptSession(*localSession_, reason);
  closeShownScriptGrid(coreMenus_, tools_.menus);
}

// A list of allowed menus: whatever no rule below names is refused, so a new menu that must open
// during a script save has to be added here.
bool ScriptFeature::menuAllowedDuringScriptSave(const std::string& id) const {
  if (saveContinuation_ && saveContinuation_->stage == 1 &&
      (id == "slotconfirm" || id == "database" || id == "slots" || id == "cloud")) {
    return true;
  }
  if (id == "script-save-retry" && RoomAnswers(links_).remoteRequestRunning()) return true;
  if (id == "details") return true;
  const std::optional<ScriptMenu>* shown = nullptr;
  if (currentContext_) {
    if (currentContext_->usable() && currentContext_->menu) shown = &currentContext_->menu();
  } else if (localSession_) {
    shown = &localSession_->currentMenu;
  }
  // The menu on show is matched by its prefixed id: a script menu with id "offers" allows
  // "script:offers" but not plain "offers".
  if (shown != nullptr && shown->has_value() && id == "script:" + (*shown)->id) return true;
  if (pendingShop_) {
    // Only the menus of the pending direction are allowed: a pending purchase lets "purchaseqty"
    // through but refuses "saleqty", and a pending sale does the reverse.
    if (pendingShop_->action == RequestShop::Action::buy) {
      return id == "shop" || id == "shopgroups" || id == "purchaseqty" || id == "purchaseconfirm";
    }
    if (pendingShop_->action == RequestShop::Action::sell) {
      return id == "sell" || id == "sellgroups" || id == "saleqty" || id == "saleconfirm";
    }
  }
  return false;
}

ScriptTextKeyCheck ScriptFeature::textKeyCheck() const {
  // The game's localization carries the current package view's catalogs.
  const Localization* localization = &tools_.localization;
  // The check keeps a pointer to the localization and not a copy, so it sees the messages present
  // when it is called and must not outlive the tools.
  return [localization](std::string_view key) { return localization->hasMessage(key); };
}

void ScriptFeature::dropSaveContinuation() {
  // A save already handed to the window stays the window's: it saves, or refuses, as the game then allows, and no
  // conversation continues after it.
  saveContinuation_.reset();
}

// The waiting selection sound goes together with the remembered choices, so neither carries over
// into the next conversation or context.
void ScriptFeature::forgetSelections() {
  pendingSelectionSound_.reset();
  rememberedChoices_.clear();
}

}  // namespace yorl
