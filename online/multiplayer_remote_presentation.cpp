// Conversations with characters the room server runs: the presentation context that binds the game's script
// presentation to the session, the answers it sends one at a time with their sequence numbers, the close, and the
// application of the server's script events (outputs, ends, errors) with the services the game checks itself.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <variant>

#include "game/game_parts.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "online/multiplayer_session_impl.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// A started battle answers a trainer, a wild encounter or a contact's rematch with these outcomes.
constexpr std::uint32_t kBattleStarted = 0;
// The contact service numbers its outcomes differently, so its check cannot share kBattleStarted:
// a contact outcome of 0 starts no battle here, and only 2 does.
constexpr std::uint32_t kContactRematchStarted = 2;

// Turns the protocol's token into the type that scene->token holds, so that both can be compared
// directly.
ScriptInteractionToken tokenOf(const scriptProtocol::ScriptOutput& output) {
  return {output.token.session, output.token.step};
}

}  // namespace

// Null without a scene. It does not test the rest of the binding, so the presentation's actor
// callback asks remoteSceneCurrent() first.
const Actor* MultiplayerRemoteConversation::remoteActor() const {
  if (!scene) return nullptr;
  return game.featureContext().links.get<WorldActors>().actorHere(scene->actorId, true);
}

ScriptContext MultiplayerRemoteConversation::remoteActorContext() const {
  if (!scene) return {};
  return game.feature<ScriptPackages>().scriptActorContext(scene->actorId);
}

// Takes the input by value because it stamps the interaction id and the next sequence into it.
// With inputSequence at 3 the answer goes out as 4, and applyRemoteOutput() then accepts only an
// output for input 4. A false return means that nothing was sent.
bool MultiplayerRemoteConversation::sendRemoteAnswer(const ScriptInteractionToken& bound,
                                                     scriptProtocol::ScriptInput input) {
  // remoteSceneCurrent() must come first: it is false without a scene, so the two tests after it
  // may dereference scene.
  if (!remoteSceneCurrent() || scene->awaiting || bound != scene->token) return false;
  scene->awaiting = true;
  scene->awaitingDeadline = clock() + kRemoteAnswerWait;
  ++scene->inputSequence;
  // The begin input goes out unstamped, since the scene has no interaction id yet:
  // applyRemoteOutput() takes it from the first output.
  std::visit(
      [this](auto& typed) {
        if constexpr (!std::is_same_v<std::decay_t<decltype(typed)>, scriptProtocol::ScriptBeginInput>) {
          typed.interactionId = scene->interactionId;
          typed.sequence = scene->inputSequence;
        }
      },
      input);
  // The raised sequence and the waiting flag need no rollback here, because the failure drops the
  // whole scene.
  if (!protocol.sendScriptInput(input)) {
    failScriptInteraction();
    return false;
  }
  return true;
}

// Ends the conversation from the player's side without waiting. The scene goes at once, and only
// pendingClose remains to recognise the server's answer. The local interaction is reset even when
// there was no scene.
void MultiplayerRemoteConversation::closeRemoteScene() {
  if (scene) {
    // No back input is sent when the close is already known to the server (a ScriptClose in the
    // batch, or a battle start), while another input is unanswered, or when the binding no longer
    // holds.
    if (!closeExpected && !scene->awaiting && remoteSceneCurrent()) {
      scriptProtocol::ScriptBackInput back;
      back.interactionId = scene->interactionId;
      // Counted from the highest input sequence the server has answered: if that is 4, the close
      // carries 5.
      back.sequence = sceneSequence + 1;
      try {
        back.context = remoteActorContext();
        if (protocol.sendScriptInput(back)) {
          // Recorded only after a successful send, so a failed close leaves no deadline behind.
          // The id is copied because the scene is dropped below.
          pendingClose = RemotePendingClose{scene->interactionId, back.sequence};
          closeDeadline = clock() + kRemoteAnswerWait;
        }
      } catch (const std::exception&) {
        // A close that cannot be sent is not reported: the scene ends all the same.
      }
    }
    scene.reset();
  }
  game.feature<RemoteScriptScene>().resetLocalScriptInteraction();
}

// Returns the context already in use if this session built it, and otherwise builds a new one
// whose callbacks read the scene at the time they are called. One context can therefore serve
// several conversations of the session.
ScriptPresentationContextPtr MultiplayerRemoteConversation::remotePresentation() {
  const ScriptPresentationContextPtr& current = game.feature<ScriptShopSession>().currentContext();
  // The locked pointer is compared with this session's own token, so a context built by another
  // session is not reused.
  if (current && current->kind == ScriptPresentationContext::Kind::remote && !current->session.expired() &&
      current->session.lock() == std::static_pointer_cast<const void>(alive))
    return current;
  auto context = std::make_shared<ScriptPresentationContext>();
  context->packageView = game.feature<RemoteScriptScene>().currentPackageViewPointer();
  context->localization = game.localization;
  context->kind = ScriptPresentationContext::Kind::remote;
  // Held weakly: a strong reference would keep the token alive after the session, and the expiry
  // checks would never fire.
  context->session = std::weak_ptr<const void>(std::static_pointer_cast<const void>(alive));
  // Every callback asks the liveness token first: a context can outlive the session that built it.
  const std::weak_ptr<std::int32_t> life = alive;
  // A raw pointer, to be used only through live(), which returns null once the token has expired.
  MultiplayerSession::Impl* self = &session;
  const auto live = [life, self]() -> MultiplayerSession::Impl* { return life.expired() ? nullptr : self; };
  context->token = [live] {
    MultiplayerSession::Impl* s = live();
    return s != nullptr && s->remote.scene ? s->remote.scene->token : ScriptInteractionToken{};
  };
  // Stricter than isActive: once an answer is on its way the token stops being current, although
  // the scene and its menu are still there. A second key press on the same menu therefore does not
  // count.
  context->isCurrent = [live](const ScriptInteractionToken& token) {
    MultiplayerSession::Impl* s = live();
    return s != nullptr && s->remote.scene && token == s->remote.scene->token && !s->remote.scene->awaiting;
  };
  context->isActive = [live] {
    MultiplayerSession::Impl* s = live();
    return s != nullptr && s->remote.scene.has_value();
  };
  // Tests the whole binding and not just the scene, so it turns false as soon as the player leaves
  // the room or the character is gone.
  context->hasActor = [live] {
    MultiplayerSession::Impl* s = live();
    return s != nullptr && s->remote.remoteSceneCurrent();
  };
  context->actor = [live]() -> const Actor* {
    MultiplayerSession::Impl* s = live();
    return s != nullptr && s->remote.remoteSceneCurrent() ? s->remote.remoteActor() : nullptr;
  };
  // The callback returns a reference, so the empty case needs an object that outlives the call; a
  // temporary would dangle. The reference to the scene's menu is good only while that scene
  // exists.
  context->menu = [live]() -> const std::optional<ScriptMenu>& {
    static const std::optional<ScriptMenu> none;
    MultiplayerSession::Impl* s = live();
    return s != nullptr && s->remote.scene ? s->remote.scene->menu : none;
  };
  context->optionDescription = [](const ScriptMenuOption& option) {
    return ScriptMessage{option.descriptionKey, option.descriptionParameters, std::nullopt};
  };
  // The actor's values are read only while the binding holds. Otherwise the context stays empty,
  // and sendRemoteAnswer() refuses the input anyway, as it does for an old token.
  context->choose = [live](const ScriptInteractionToken& token, const std::string& menuId,
                           const std::string& optionId) {
    MultiplayerSession::Impl* s = live();
    if (s == nullptr) return;
    scriptProtocol::ScriptChooseInput choose;
    choose.menu = menuId;
    choose.option = optionId;
    if (s->remote.remoteSceneCurrent()) choose.context = s->remote.remoteActorContext();
    s->remote.sendRemoteAnswer(token, choose);
  };
  // Unlike closeRemoteScene(), this keeps the scene and waits for the server's next output, which
  // decides whether the conversation goes on.
  context->back = [live](const ScriptInteractionToken& token) {
    MultiplayerSession::Impl* s = live();
    if (s == nullptr) return;
    scriptProtocol::ScriptBackInput back;
    if (s->remote.remoteSceneCurrent()) back.context = s->remote.remoteActorContext();
    s->remote.sendRemoteAnswer(token, back);
  };
  context->gridControl = [live](const ScriptInteractionToken& token, ScriptGridControl control, std::int32_t cell) {
    MultiplayerSession::Impl* s = live();
    if (s == nullptr) return;
    scriptProtocol::ScriptGridInput grid;
    grid.control = control;
    grid.cell = cell;
    if (s->remote.remoteSceneCurrent()) grid.context = s->remote.remoteActorContext();
    s->remote.sendRemoteAnswer(token, grid);
  };
  context->acknowledge = [live](const ScriptInteractionToken& token, const std::string& requestId) {
    MultiplayerSession::Impl* s = live();
    if (s == nullptr) return;
    scriptProtocol::ScriptAcknowledgeInput acknowledge;
    acknowledge.requestId = requestId;
    if (s->remote.remoteSceneCurrent()) acknowledge.context = s->remote.remoteActorContext();
    s->remote.sendRemoteAnswer(token, acknowledge);
  };
  context->close = [live] {
    if (MultiplayerSession::Impl* s = live()) s->remote.closeRemoteScene();
  };
  // Drops the scene without a back input, so unlike close it leaves no pending close to wait for.
  // The error text is not used.
  context->error = [live](const std::string&) {
    if (MultiplayerSession::Impl* s = live()) s->remote.endRemoteScene();
  };
  return context;
}

// ---- the server's script events ----

void MultiplayerRemoteConversation::completeClose(std::uint64_t answered, bool output) {
  if (output) sceneSequence = answered;
  pendingClose.reset();
  closeDeadline.reset();
  // Writes through the pointer that the battle's close guard shares, so the guard sees the answer
  // although the scene is long gone.
  if (battleClose) *battleClose = 1;
  RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  // The trainer's conversation continues after the battle only once the server has answered its close.
  if (scripts.trainerConversationWaiting()) {
    if (game.isSafePoint()) scripts.scheduleScriptTrainerConversation();
  }
}

// Answers through sendRemoteAnswer() with the token the request came with. If the conversation has
// moved on or ended meanwhile, as it can while a shop is open, the result is dropped.
void MultiplayerRemoteConversation::serviceResult(const ScriptInteractionToken& bound, const std::string& requestId,
                                                  scriptProtocol::ScriptServiceOutcome outcome, ScriptContext values) {
  scriptProtocol::ScriptServiceResultInput result;
  result.requestId = requestId;
  result.outcome = std::move(outcome);
  result.context = std::move(values);
  sendRemoteAnswer(bound, std::move(result));
}

// Marks the conversation as closing for a battle the service started, then starts it.
template <class Start>
void MultiplayerRemoteConversation::startRemoteBattle(Start&& start) {
  // The service result was sent just before. If that failed, the scene is already gone and the
  // battle must not start.
  if (!remoteSceneCurrent()) return;
  // The service result doubles as the closing input: if it went out as 6, the server's output for
  // input 6 completes this close.
  pendingClose = RemotePendingClose{scene->interactionId, scene->inputSequence};
  closeDeadline = clock() + kRemoteAnswerWait;
  // Set before start(), because a closeRemoteScene() call during the start would otherwise
  // consider sending a back input of its own.
  closeExpected = true;
  try {
    start();
  } catch (...) {
    // A flag left set would silence the back input of the next conversation's close. The rethrown
    // exception reaches scriptEvents(), which ends the conversation with the apology.
    closeExpected = false;
    throw;
  }
  closeExpected = false;
  // Starting the battle ends the conversation; its close sends nothing and only drops the binding.
  scene.reset();
}

// Runs the one service a batch asks for. The caller must have stored the token and cleared
// awaiting, or sendRemoteAnswer() would refuse the result. Each branch answers before it returns,
// except the shop, which answers from its callback.
void MultiplayerRemoteConversation::runRemoteService(const ScriptEffect& effect, const ScriptInteractionToken& token) {
  RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  if (const auto* shop = std::get_if<RequestShop>(&effect)) {
    const std::weak_ptr<std::int32_t> life = alive;
    MultiplayerSession::Impl* self = &session;
    // The game's own shop sells at the local prices, checks the money and the Bag; the server hears the outcome
    // only when the player leaves it.
    scripts.requestScriptCommerce(
        *shop, token,
        [life, self, token, requestId = shop->requestId](ScriptShopOutcome outcome, ScriptContext values) {
          // The shop can stay open longer than the session lives, so the token is checked before
          // self is touched.
          if (life.expired()) return;
          self->remote.serviceResult(token, requestId, outcome, std::move(values));
        });
  } else if (const auto* rest = std::get_if<RequestRest>(&effect)) {
    const ScriptRestResult rested = scripts.requestScriptRest(game.state, *rest, token);
    serviceResult(token, rest->requestId,
                  scriptProtocol::RestResult{static_cast<std::uint32_t>(rested.outcome), rested.healedCount},
                  remoteActorContext());
  } else if (const auto* transaction = std::get_if<RequestPersonalTransaction>(&effect)) {
    // The transaction supplies its own script values, so they are sent in place of the actor's
    // context.
    auto [kind, values] = scripts.transactionResult(*transaction, token);
    serviceResult(token, transaction->requestId,
                  scriptProtocol::TransactionOutcomeCode{static_cast<std::int32_t>(kind)}, std::move(values));
  } else if (const auto* trainer = std::get_if<RequestTrainer>(&effect)) {
    const ScriptTrainerOutcome outcome = scripts.requestScriptTrainerBattle(*trainer, token);
    // The result must go out before the battle starts: startRemoteBattle() takes its sequence as
    // the one that closes the conversation.
    serviceResult(token, trainer->requestId, scriptProtocol::TrainerOutcomeCode{static_cast<std::int32_t>(outcome)},
                  remoteActorContext());
    if (outcome == kBattleStarted) {
      const std::weak_ptr<std::int32_t> life = alive;
      MultiplayerSession::Impl* self = &session;
      // Copied by value, so the guard compares against the connection and account at the start of
      // the battle; after a reconnect it answers false.
      const std::uint64_t connection = protocol.connection;
      const std::string accountId = protocol.accountId;
      // The room guard: the same connection and account, still in the room. The close guard: the server has
      // answered the conversation's close.
      auto roomGuard = [life, self, connection, accountId] {
        return !life.expired() && self->protocol.connection == connection && self->protocol.accountId == accountId &&
               self->protocol.state == RoomConnectionState::connected;
      };
      // A fresh flag for each trainer battle, so a guard from an earlier battle keeps its own. It
      // must exist before the close guard copies the pointer.
      battleClose = std::make_shared<std::int32_t>(0);
      auto closeGuard = [life, answered = battleClose] { return !life.expired() && *answered == 1; };
      // Capturing by reference is enough because startRemoteBattle() calls the lambda before it
      // returns.
      startRemoteBattle([&] { scripts.startScriptTrainerBattle(*trainer, roomGuard, closeGuard); });
    }
  } else if (const auto* wild = std::get_if<RequestWild>(&effect)) {
    const ScriptWildOutcome outcome = scripts.requestScriptWildEncounter(*wild, token);
    serviceResult(token, wild->requestId, scriptProtocol::WildOutcomeCode{static_cast<std::int32_t>(outcome)},
                  remoteActorContext());
    if (outcome == kBattleStarted) startRemoteBattle([&] { scripts.startScriptWildEncounter(*wild); });
  } else if (const auto* contact = std::get_if<RequestContact>(&effect)) {
    const ScriptContactOutcome outcome = scripts.requestScriptContact(*contact, token);
    serviceResult(token, contact->requestId, scriptProtocol::ContactOutcomeCode{static_cast<std::int32_t>(outcome)},
                  remoteActorContext());
    if (outcome == kContactRematchStarted)
      startRemoteBattle([&] { scripts.startScriptContactBattle(contact->sourceId); });
  } else if (const auto* excavation = std::get_if<RequestExcavation>(&effect)) {
    ExcavationAnswer answer = scripts.excavationResult(*excavation, token, AudioEvent::NPCInteract);
    // Kept for the next presented batch, which plays it once. It is stored before the result is
    // sent, because a failed send drops the scene.
    scene->audioEvent = static_cast<std::uint32_t>(answer.cue);
    serviceResult(token, excavation->requestId,
                  scriptProtocol::ExcavationOutcomeCode{static_cast<std::int32_t>(answer.outcome)},
                  std::move(answer.values));
  } else {
    // Reached only if isRemoteService() accepts a type that has no branch above. scriptEvents()
    // catches it and ends the conversation.
    throw std::invalid_argument("Remote presentation contains a local service request");
  }
}

// This list and the branches of runRemoteService() must name the same types: one missing here is
// presented as an ordinary effect, one missing there throws.
bool MultiplayerRemoteConversation::isRemoteService(const ScriptEffect& effect) {
  return std::holds_alternative<RequestShop>(effect) || std::holds_alternative<RequestRest>(effect) ||
         std::holds_alternative<RequestPersonalTransaction>(effect) || std::holds_alternative<RequestTrainer>(effect) ||
         std::holds_alternative<RequestWild>(effect) || std::holds_alternative<RequestContact>(effect) ||
         std::holds_alternative<RequestExcavation>(effect);
}

// Handles an output that carries a prize; its effects are not presented. Say input 5 is waiting
// and prizeSequence is 0: only prize 1 is accepted, the acknowledgement goes out as input 6, and
// the conversation continues with the output for input 6. The waiting flag and its deadline stay
// as they were.
void MultiplayerRemoteConversation::claimRemotePrize(const scriptProtocol::ScriptOutput& output) {
  const scriptProtocol::ScriptPrize& prize = *output.prize;
  if (prize.request.sourceId != scene->actorId) throw std::invalid_argument("Wrong personal action actor");
  // Both checks come before the claim, since the claim may change the player's own record and
  // nothing here would undo it.
  if (prize.calendarZone != game.state.dailyZone || prize.sequence != scene->prizeSequence + 1)
    throw std::invalid_argument("Invalid personal prize scope");
  RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  // The game's own record decides: a prize once per day, and only into a Bag with room.
  const DailyPrizeOutcome outcome = scripts.claimScriptDailyPrize(prize.request);
  scene->prizeSequence = prize.sequence;
  scene->token = tokenOf(output);
  scriptProtocol::ScriptAckInput ack;
  ack.interactionId = scene->interactionId;
  // Numbered by hand because sendRemoteAnswer() refuses while an input is waiting, which is the
  // usual state when a prize arrives.
  ack.sequence = scene->inputSequence + 1;
  ack.prizeSequence = prize.sequence;
  // A plain cast, so the game's and the protocol's outcome enums must keep the same numeric
  // values.
  ack.outcome = static_cast<scriptProtocol::DailyPrizeOutcome>(outcome);
  scene->inputSequence = ack.sequence;
  if (!protocol.sendScriptInput(ack)) failScriptInteraction();
}

// Sorts an output in a fixed order: the answer to a pending close, the first output of a new
// scene, then the tests for a foreign, overtaken or repeated batch. Only what passes them all
// changes the conversation.
void MultiplayerRemoteConversation::applyRemoteOutput(const scriptProtocol::ScriptOutput& output) {
  // Tested before the scene, because a closing conversation has usually dropped its scene already.
  // The effects of such an output are ignored.
  if (pendingClose && output.interactionId == pendingClose->interactionId &&
      output.inputSequence == pendingClose->sequence) {
    completeClose(output.inputSequence, true);
    return;
  }
  if (!scene) return;
  // An empty id means that only the begin input has been sent. Its answer supplies the id and
  // generation that later outputs must match.
  if (scene->interactionId.empty() && output.inputSequence == scene->inputSequence) {
    if (!scene->awaiting) throw std::invalid_argument("Unexpected script begin");
    if (game.feature<ScriptPackages>().packageRegistry().findActor(scene->actorId) == nullptr)
      throw std::invalid_argument("Unknown remote script binding");
    scene->interactionId = output.interactionId;
    scene->interactionGeneration = output.interactionGeneration;
  }
  // Output of another conversation, for example one that has just ended, is skipped quietly and is
  // not treated as an error.
  if (output.interactionId != scene->interactionId || output.interactionGeneration != scene->interactionGeneration)
    return;
  // Raised even for a batch that is skipped below, since closeRemoteScene() counts from it. The
  // maximum keeps a late output for 3 from pulling a value of 4 back.
  sceneSequence = std::max(sceneSequence, output.inputSequence);
  // A batch for an older input than the last one sent is overtaken; the same batch again changes nothing.
  if (output.inputSequence != scene->inputSequence) return;
  const ScriptInteractionToken token = tokenOf(output);
  // The same token is still applied while an input waits, since it then answers that input.
  if (token == scene->token && !scene->awaiting) return;
  if (output.prize) {
    claimRemotePrize(output);
    return;
  }
  // Cleared before any service runs, because the service's result is itself an answer and is
  // refused while awaiting is set.
  scene->awaiting = false;
  scene->token = token;
  RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  const ScriptPresentationContextPtr context = remotePresentation();
  scripts.setCurrentContext(context);
  // A service is run only when it is the batch's single effect; with two or more effects the whole
  // batch goes to the presentation.
  if (output.effects.size() == 1 && isRemoteService(output.effects.front())) {
    runRemoteService(output.effects.front(), token);
    return;
  }
  // The last menu of the batch wins, and a batch without one leaves the earlier menu in place. A
  // ScriptClose marks the coming close as the server's own, so no back input answers it.
  for (const ScriptEffect& effect : output.effects) {
    if (const auto* menu = std::get_if<ScriptMenu>(&effect)) scene->menu = *menu;
    if (std::holds_alternative<ScriptClose>(effect)) closeExpected = true;
  }
  // The cue is read and reset before the presentation, which may end the scene; nothing after it
  // touches scene.
  const auto audio = static_cast<AudioEvent>(scene->audioEvent);
  scene->audioEvent = static_cast<std::uint32_t>(AudioEvent::NPCInteract);
  // The batch arrives between two actions, so no action releases what it queued: its texts go to the pending queue
  // and are released here, and the steps behind them (the menu among them) run once no text waits for the player.
  OutputQueue& queue = game.outputQueue();
  // Marks where this batch begins: with 2 outputs already queued, deferAfter(2) leaves those two
  // alone and defers only the texts added after them.
  const std::size_t outputsBefore = queue.outputs().size();
  try {
    scripts.presentScriptInteraction(ScriptInteractionBatch{token, output.effects}, context, audio);
  } catch (...) {
    closeExpected = false;
    throw;
  }
  queue.deferAfter(outputsBefore);
  queue.releasePending();
  // From here a close comes from the player again and has to be told to the server.
  closeExpected = false;
}

// The try block sits inside the loop, so one bad event ends its conversation but the events behind
// it are still handled.
void MultiplayerRemoteConversation::scriptEvents() {
  for (scriptProtocol::ScriptEventMessage& message : protocol.takeScriptMessages()) {
    try {
      if (const auto* output = std::get_if<scriptProtocol::ScriptOutput>(&message.event)) {
        applyRemoteOutput(*output);
      } else if (const auto* ended = std::get_if<scriptProtocol::ScriptEnded>(&message.event)) {
        // An end settles a pending close by interaction id alone, whatever the sequence. The scene
        // below must match in generation too.
        if (pendingClose && ended->interactionId == pendingClose->interactionId) completeClose(0, false);
        if (scene && ended->interactionId == scene->interactionId &&
            ended->interactionGeneration == scene->interactionGeneration) {
          // The teardown comes before the notice, so the notice is queued after the old
          // conversation is cleared away. Other end reasons show no text here.
          endRemoteScene();
          if (ended->reason == scriptProtocol::ScriptEndReason::package_changed)
            game.outputQueue().present(
                game.localize("script.package_changed",
                              "This conversation has ended because the area was updated. You can speak to the "
                              "character again shortly."),
                AudioEvent::MenuMove, false);
        }
      } else if (const auto* error = std::get_if<scriptProtocol::ScriptError>(&message.event)) {
        // Matched by sequence alone. After a close the scene is normally gone, so a refused close
        // passes without the apology below.
        if (pendingClose && error->inputSequence == pendingClose->sequence) {
          pendingClose.reset();
          closeDeadline.reset();
          // The battle's conversation never learns that its close was taken: it must not continue.
          if (battleClose) *battleClose = 2;
        }
        if (scene && error->inputSequence == scene->inputSequence) failScriptInteraction();
      }
    } catch (const std::exception&) {
      // An event that contradicts the conversation ends it with the apology.
      failScriptInteraction();
    }
  }
}

}  // namespace yorl
