// The player's personal views while a shared room answers for them: one request at a time within the rate, answers
// taken only while they still belong to the request, the room and the game they were asked under, the arrival held
// until every view is current, and the room connection given up when the views cannot be kept current.
#include "online/multiplayer_personal_views.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <variant>

#include "game/base/feature_context.h"
#include "game/base/feature_groups.h"
#include "game/base/feature_links.h"
#include "game/game_parts.h"
#include "game/links/script_links.h"
#include "game/links/script_messages.h"
#include "game/links/world_links.h"
#include "game/script/personal_view.h"
#include "online/multiplayer_session_impl.h"
#include "script/packages/package_registry.h"
#include "script/protocol/chat_and_views.h"

namespace yorl {

bool PersonalRequestRate::allows(TimePoint now) {
  while (!times_.empty() && now - times_.front() >= kPersonalRequestWindow) times_.pop_front();
  return times_.size() < kPersonalRequestsPerSecond;
}

void PersonalRequestRate::sent(TimePoint now) { times_.push_back(now); }

void PersonalRequestRate::answered(TimePoint now) {
  if (times_.empty()) return;
  times_.back() = now;
}

bool answersPersonalRequest(const PendingPersonalRequest& request, const scriptProtocol::PersonalViewResult& result) {
  return result.sequence == request.sequence && result.module == request.module &&
         result.saveGeneration == request.saveGeneration && result.stateRevision == request.stateRevision &&
         result.header.room == request.room && result.description == request.target;
}

namespace {

const char* const kPersonalViewApology = "This conversation cannot continue right now. Please visit again.";

// The integer "stateRevision" of a module's values; std::invalid_argument when it is missing or not an integer.
std::int64_t personalStateRevision(const ScriptContext& values) {
  const auto found = values.find("stateRevision");
  if (found == values.end() || !std::holds_alternative<std::int64_t>(found->second))
    throw std::invalid_argument("Invalid personal view state revision");
  return std::get<std::int64_t>(found->second);
}

PersonalViewEntry remotePersonalEntry(const scriptProtocol::PersonalView& view) {
  PersonalViewEntry entry;
  entry.actors = view.actors;
  for (const auto& [id, journal] : view.journal)
    entry.journal.emplace(id, PersonalJournalEntry{journal.recorded, journal.completed, journal.message});
  entry.remote = true;
  return entry;
}

}  // namespace

bool MultiplayerPersonalViews::roomAnswersPersonalViews() const {
  return session.identityHolds() && protocol.state == RoomConnectionState::connected &&
         session.installedProjection != nullptr;
}

bool MultiplayerPersonalViews::offersModule(const std::string& module) const {
  return protocol.packageUsable(module) && protocol.packageSnapshot &&
         protocol.packageSnapshot->findPersonalView(module) != nullptr;
}

bool MultiplayerPersonalViews::personalViewCurrentFor(const std::string& module) const {
  const RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  if (!game.feature<PersonalViews>().personalViewCurrent(module)) return false;
  // While the room answers, a view computed here does not count, and the other way round.
  const auto found = scripts.personalViews().find(module);
  return found != scripts.personalViews().end() && found->second.remote == roomAnswersPersonalViews();
}

bool MultiplayerPersonalViews::personalViewsCurrent() const {
  const bool transition = protocol.environment && protocol.environment->transitionRevision != 0;
  // A module the room answers for but does not offer now cannot be asked for: its characters stay out of sight, and
  // nothing waits for its view.
  const bool answers = roomAnswersPersonalViews();
  for (const scriptPackages::PersonalViewDeclaration& declaration :
       game.feature<ScriptPackages>().packageRegistry().personalViews()) {
    const std::string module(declaration.package);
    if ((transition || answers) && !offersModule(module)) continue;
    if (!personalViewCurrentFor(module)) return false;
  }
  return true;
}

void MultiplayerPersonalViews::personalViewsFail(bool withMessage) {
  personalRequest.reset();
  if (withMessage) session.reconnection.reconnectWanted = false;
  session.narration.arrivalHeld = false;
  const bool fromScreen = session.menus.screenOpen && session.menus.deferredOpen == 3;
  if (protocol.state != RoomConnectionState::idle && protocol.state != RoomConnectionState::closed)
    session.dropConnection(protocol.connection);
  if (fromScreen) session.menus.root();
  if (withMessage)
    game.outputQueue().present(game.localize("script.interaction_error", kPersonalViewApology), AudioEvent::MenuMove,
                               false);
}

bool MultiplayerPersonalViews::applyPersonalViewResult(const scriptProtocol::PersonalViewResult& result) {
  if (!personalRequest || personalRequest->connection != protocol.connection ||
      !answersPersonalRequest(*personalRequest, result))
    return true;
  personalRate.answered(clock());
  const PendingPersonalRequest request = std::move(*personalRequest);
  personalRequest.reset();
  RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  const std::uint64_t gameGeneration = game.flow().stateGeneration;
  // Another game was loaded since the request left.
  if (request.saveGeneration != gameGeneration + 1) return true;
  // The player's script state moved on since: the view is asked again.
  if (personalStateRevision(game.feature<PersonalViews>().personalViewValues(request.module)) != request.stateRevision)
    return true;
  if (request.target) {
    answerDescription(request, result);
    return true;
  }
  if (result.error != 0 || !result.view) {
    personalViewsFail(true);
    return false;
  }
  const scriptPackages::PersonalViewDeclaration* declaration =
      game.feature<ScriptPackages>().packageRegistry().findPersonalView(request.module);
  if (declaration == nullptr) return true;
  // The room's answer is held to the module's declaration like one computed here.
  checkPersonalView(*declaration, PersonalView{result.view->actors, remotePersonalEntry(*result.view).journal},
                    game.localization);
  PersonalViewEntry entry = remotePersonalEntry(*result.view);
  entry.stateGeneration = gameGeneration;
  entry.values = request.context;
  const bool sameRoom =
      request.room == protocol.room && request.membership == protocol.membership && protocol.room == game.state.map;
  entry.room = sameRoom ? game.state.map : std::string();
  scripts.storePersonalView(request.module, std::move(entry));
  ++personalViewCounter;
  return true;
}

bool MultiplayerPersonalViews::requestPersonalViews() {
  if (personalRequest || protocol.state != RoomConnectionState::connected || protocol.room != game.state.map)
    return true;
  if (session.remote.descriptionRequest) return requestDescription();
  for (const scriptPackages::PersonalViewDeclaration& declaration :
       game.feature<ScriptPackages>().packageRegistry().personalViews()) {
    const std::string module(declaration.package);
    if (!offersModule(module) || personalViewCurrentFor(module)) continue;
    const TimePoint now = clock();
    if (!personalRate.allows(now)) return true;
    PendingPersonalRequest request;
    request.connection = protocol.connection;
    request.sequence = ++personalSequence;
    request.saveGeneration = game.flow().stateGeneration + 1;
    request.module = module;
    request.room = protocol.room;
    request.packageRevision = protocol.packageRevision;
    request.membership = protocol.membership;
    request.context = game.feature<PersonalViews>().personalViewValues(module);
    request.stateRevision = personalStateRevision(request.context);
    request.deadline = now + kPersonalRequestWait;
    scriptProtocol::PersonalViewRequest message;
    message.sequence = request.sequence;
    message.saveGeneration = request.saveGeneration;
    message.module = module;
    message.stateRevision = request.stateRevision;
    message.context = request.context;
    if (!protocol.requestPersonalView(std::move(message))) {
      personalViewsFail(true);
      return false;
    }
    personalRate.sent(now);
    personalRequest = std::move(request);
    return true;
  }
  return true;
}

std::optional<std::string> MultiplayerPersonalViews::descriptionModule(
    const scriptProtocol::DescriptionTarget& target) const {
  const scriptPackages::PackageRegistry& registry = game.feature<ScriptPackages>().packageRegistry();
  if (target.kind == scriptProtocol::DescriptionTarget::Kind::actor) {
    const scriptPackages::ActorDeclaration* declared = registry.findActor(target.id);
    if (declared == nullptr) return std::nullopt;
    return std::string(declared->package);
  }
  const scriptPackages::ItemInteractionDeclaration* interaction = registry.findItemInteraction(target.id);
  if (interaction == nullptr) return std::nullopt;
  return std::string(interaction->package);
}

bool MultiplayerPersonalViews::descriptionTargetPresent(const scriptProtocol::DescriptionTarget& target) const {
  if (target.kind == scriptProtocol::DescriptionTarget::Kind::actor)
    return game.featureContext().links.get<WorldActors>().actorHere(target.id, false) != nullptr;
  const auto found = game.state.inventory.find(target.id);
  return found != game.state.inventory.end() && found->second > 0;
}

bool MultiplayerPersonalViews::requestDescription() {
  const RemoteDescriptionRequest asked = std::move(*session.remote.descriptionRequest);
  session.remote.descriptionRequest.reset();
  // Asked for another room, game or connection: nothing to describe any more.
  if (asked.room != game.state.map || asked.gameGeneration != game.flow().stateGeneration ||
      asked.connection != protocol.connection)
    return true;
  const scriptProtocol::DescriptionTarget target{static_cast<scriptProtocol::DescriptionTarget::Kind>(asked.targetKind),
                                                 asked.targetId};
  const std::optional<std::string> module = descriptionModule(target);
  if (!module || !descriptionTargetPresent(target) || !protocol.packageUsable(*module)) return true;
  const TimePoint now = clock();
  // Over the rate the description waits for the player's next question; it is not kept.
  if (!personalRate.allows(now)) return true;
  PendingPersonalRequest request;
  request.connection = protocol.connection;
  request.sequence = ++personalSequence;
  request.saveGeneration = game.flow().stateGeneration + 1;
  request.module = *module;
  request.room = protocol.room;
  request.packageRevision = protocol.packageRevision;
  request.membership = protocol.membership;
  request.context = game.feature<PersonalViews>().personalViewValues(*module);
  request.stateRevision = personalStateRevision(request.context);
  request.target = target;
  request.menu = asked.menu;
  request.focusedRow = asked.focusedRow;
  request.deadline = now + kPersonalRequestWait;
  scriptProtocol::PersonalViewRequest message;
  message.sequence = request.sequence;
  message.saveGeneration = request.saveGeneration;
  message.module = request.module;
  message.stateRevision = request.stateRevision;
  message.context = request.context;
  message.description = target;
  // A description that cannot be sent is dropped without a word.
  if (!protocol.requestPersonalView(std::move(message))) return true;
  personalRate.sent(now);
  personalRequest = std::move(request);
  return true;
}

void MultiplayerPersonalViews::answerDescription(const PendingPersonalRequest& request,
                                                 const scriptProtocol::PersonalViewResult& result) {
  const scriptProtocol::DescriptionTarget& target = *request.target;
  if (descriptionModule(target) != request.module) return;
  if (game.feature<PersonalViews>().personalViewValues(request.module) != request.context) return;
  const auto waiting = game.outputQueue().waitingWhile(true);
  if (!result.shortDescription) {
    game.outputQueue().present(game.localize("script.interaction_error", kPersonalViewApology), AudioEvent::MenuMove,
                               false);
    return;
  }
  // The player has moved on to another menu or row since: the words would describe something else.
  if (!descriptionTargetPresent(target) || game.menus().current() != request.menu ||
      game.menus().selection() != request.focusedRow)
    return;
  session.remote.descriptionResult =
      RemoteDescriptionResult{static_cast<std::int32_t>(target.kind), target.id,
                              game.localization.format(localizedScriptMessage(*result.shortDescription))};
  game.menuEntryHelp();
  session.remote.descriptionResult.reset();
}

void MultiplayerPersonalViews::updatePersonalViews() {
  if (protocol.state == RoomConnectionState::idle || protocol.state == RoomConnectionState::closed) return;
  if (!session.identityHolds()) return;
  RemoteScriptScene& scripts = game.feature<RemoteScriptScene>();
  if (protocol.connection != personalConnection) {
    // A new connection asks every view of the room again. The game's own views stay as they are: its refresh
    // computes them again only when their values change, and the room's do not count for them.
    personalConnection = protocol.connection;
    personalRequest.reset();
    personalRate.forgetAll();
    for (auto [module, entry] : scripts.personalViews()) {
      if (!entry.remote) continue;
      entry.room.clear();
      scripts.storePersonalView(module, std::move(entry));
    }
  }
  if (personalRequest) {
    const PendingPersonalRequest& request = *personalRequest;
    const auto* package = game.feature<ScriptPackages>().packageRegistry().findPackage(request.module);
    if (!offersModule(request.module) || package == nullptr || request.room != protocol.room ||
        request.packageRevision != protocol.packageRevision || request.membership != protocol.membership)
      personalRequest.reset();
  }
  try {
    for (const scriptProtocol::PersonalViewResult& result : protocol.takePersonalViews()) {
      if (!applyPersonalViewResult(result)) return;
    }
    if (personalRequest && clock() >= personalRequest->deadline) {
      if (personalRequest->target) {
        // A description the room does not give in time is given up; the player hears the apology.
        const scriptProtocol::DescriptionTarget target = *personalRequest->target;
        personalRequest.reset();
        if (descriptionModule(target)) {
          const auto waiting = game.outputQueue().waitingWhile(true);
          game.outputQueue().present(game.localize("script.interaction_error", kPersonalViewApology),
                                     AudioEvent::MenuMove, false);
        }
      } else {
        // A view the room does not answer in time: the connection is given up and made again, without a word.
        personalViewsFail(false);
        return;
      }
    }
    // While the room does not answer for the views they are the game's own. A game that joined the room without an
    // action of its own has not computed them here yet, and its arrival would wait for them.
    if (protocol.state == RoomConnectionState::connected && !roomAnswersPersonalViews() && !personalViewsCurrent())
      context.links.get<ScriptOperations>().refreshPersonalView();
    const bool current = personalViewsCurrent();
    const bool transition = protocol.environment && protocol.environment->transitionRevision != 0;
    const bool inStep = session.installedProjection != nullptr || protocol.packageRevision == 0;
    const bool settled = current && protocol.state == RoomConnectionState::connected && !transition && inStep &&
                         !protocol.packageTransfer.transfer.has_value();
    if (settled) session.narration.announceHeldArrival();
    if (settled && protocol.room == game.state.map) game.feature<RoomArrivals>().completeArrival(true);
    requestPersonalViews();
  } catch (const std::exception&) {
    personalViewsFail(true);
  }
}

}  // namespace yorl
