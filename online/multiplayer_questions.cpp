// What the game asks the multiplayer session: whether the room holds the game back, the room's world phase and
// players, the conversations with room characters and their descriptions, and the environment's character chat,
// which goes into the room's chat history. Seated in the game's session feature while the session lives.
#include <exception>
#include <stdexcept>
#include <utility>

#include "content/database.h"
#include "game/base/core_requests.h"
#include "game/base/feature_context.h"
#include "game/base/feature_links.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/links/script_links.h"
#include "game/links/world_links.h"
#include "game/script/ambient_tick.h"
#include "game/script/script_interaction.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"
#include "script/npc_chat_line.h"
#include "script/packages/package_registry.h"

namespace yorl {
namespace {

// The personal views pass the same key, script.interaction_error, with the same words, so a change
// to this text belongs in both places.
const char* const kInteractionError = "This conversation cannot continue right now. Please visit again.";

// Holds only a reference to the session, and its destructor still reads the session's links, so
// the session's context must outlive this object.
class SessionQuestions final : public MultiplayerQuestions {
 public:
  explicit SessionQuestions(MultiplayerSession::Impl& session) : s_(session) {
    // The seat and the two callbacks below keep this object's address, which is why it cannot be
    // copied.
    s_.context.links.get<MultiplayerSeat>().seatMultiplayer(this);
    // The room's other players reach the room screen and the presence text while this session holds the seat.
    if (auto* world = s_.context.links.find<RoomPlayerSources>())
      world->setRoomPlayerSources([this] { return roomPlayers(false); }, [this] { return roomPlayers(true); });
  }
  ~SessionQuestions() override {
    auto& seat = s_.context.links.get<MultiplayerSeat>();
    // A session that took the seat later installed its own sources; they stay.
    auto* world = s_.context.links.find<RoomPlayerSources>();
    // The seat is compared before it is given up below, while it can still tell whether these
    // callbacks are this object's. Leaving them in place would let the world call into a destroyed
    // object.
    if (world != nullptr && seat.multiplayerQuestions() == this) world->setRoomPlayerSources({}, {});
    seat.unseatMultiplayer(this);
  }
  SessionQuestions(const SessionQuestions&) = delete;
  SessionQuestions& operator=(const SessionQuestions&) = delete;

  // True means the room does not hold the game back. The order of the checks matters: the early
  // exits let the game go on in cases that the later ones would refuse.
  bool multiplayerSettled() const override {
    const RoomProtocol& room = s_.protocol;
    const bool transition = room.environment && room.environment->transitionRevision != 0;
    // With a projection installed, a package change does not hold the game, except while
    // deferredOpen is 3. The transition test further down therefore only catches a change without
    // a projection or with that deferred open.
    if (s_.installedProjection != nullptr && s_.menus.deferredOpen != 3 && transition) return true;
    if (s_.remote.scene) {
      const ScriptPresentationContextPtr& context = s_.context.links.get<ScriptShopSession>().currentContext();
      // A conversation that is still usable and current counts as settled before the identity, the
      // connection state or the room is looked at.
      if (context && context->usable() && s_.remote.remoteSceneCurrent()) return true;
    }
    if (!s_.identityHolds()) return true;
    switch (room.state) {
      case RoomConnectionState::idle:
      case RoomConnectionState::closed:
        return true;
      case RoomConnectionState::connecting:
      case RoomConnectionState::authenticating:
      case RoomConnectionState::joining:
        return false;
      case RoomConnectionState::connected:
        break;
    }
    if (transition) return false;
    // Without an account id the package match is not asked for. With one, a missing environment or
    // package snapshot also counts as a mismatch and holds the game.
    if (!room.accountId.empty() && !environmentMatchesPackages()) return false;
    return room.room == s_.context.tools.state.map;
  }

  // Stricter than being settled: a current conversation settles the session even while its answer
  // is outstanding, and a save has to wait for that answer.
  bool savingAllowed() const override { return multiplayerSettled() && !remoteWaiting(); }

  bool remoteWaiting() const override { return s_.remote.scene && s_.remote.scene->awaiting; }

  bool remoteWaitingNotice() override {
    s_.remote.sayRequestRunning();
    return true;
  }

  bool scriptQueryPending() const override { return s_.remote.pendingClose.has_value(); }

  bool multiplayerActive() const override {
    // A closed connection still counts as active here, although multiplayerSettled lets the game
    // go on in that state.
    return s_.identityHolds() && s_.protocol.state != RoomConnectionState::idle;
  }

  bool arrivalReady() const override {
    // A room other than the player's map has no say in this arrival, so nothing is waited for.
    if (!multiplayerActive() || s_.protocol.room != s_.context.tools.state.map) return true;
    return s_.roomReady() && s_.personalViews.personalViewsCurrent();
  }

  std::optional<std::int64_t> worldPhase() const override {
    const RoomProtocol& room = s_.protocol;
    // Unlike multiplayerSettled, this gives no phase when the environment is missing, even for a
    // session without an account id.
    if (!s_.identityHolds() || room.state != RoomConnectionState::connected || !room.environment) return std::nullopt;
    if (room.environment->transitionRevision != 0) return std::nullopt;
    if (!room.accountId.empty() && !environmentMatchesPackages()) return std::nullopt;
    if (room.room != s_.context.tools.state.map) return std::nullopt;
    return static_cast<std::int64_t>(room.environment->worldPhase);
  }

  bool openRoomPlayer(const std::string& account) override {
    const RoomProtocol& room = s_.protocol;
    // Checked again at the moment of opening, since the player may have left after the entry was
    // listed. Both outcomes return true, so the result does not tell the caller whether the entry
    // opened.
    if (room.state == RoomConnectionState::connected && room.room == s_.context.tools.state.map &&
        room.players.contains(account)) {
      // The player's entry opens on the multiplayer screen; Back returns to the room.
      s_.menus.screenOpen = true;
      s_.menus.openedFromGame = true;
      s_.menus.player(account);
      return true;
    }
    s_.context.tools.outputs.present(
        s_.context.tools.localize("multiplayer.player.left", "This player has left the room."), AudioEvent::MenuConfirm,
        true);
    return true;
  }

  void roomChanged(const std::string& room, const std::optional<PlayerTravel>& travel) override {
    s_.protocol.changeRoom(room, travel);
  }

  void afterMove() override {
    // The protocol learns the current map first, so the availability that follows is reported with
    // the room already up to date.
    s_.protocol.changeRoom(s_.context.tools.state.map, std::nullopt);
    s_.protocol.presence(static_cast<RoomAvailability>(s_.availability(false)));
  }

  bool remoteInteraction(const Actor& actor) override;

  bool remoteInteractionActive() const override { return s_.remote.scene.has_value(); }

  // While the room answers for the player's personal views, it describes the package characters and items too.
  bool remoteScriptsServed() const override { return s_.personalViews.roomAnswersPersonalViews(); }
  bool remoteModuleServed(const std::string& package) const override { return s_.personalViews.offersModule(package); }

  ScriptDescriptionResult remoteDescription(const scriptProtocol::DescriptionTarget& target) override;

  bool remotePackageReady(const std::string& package) const override {
    // Asks less than remoteModuleServed: the package must be usable in the player's current room,
    // but it need not declare a personal view.
    return s_.identityHolds() && s_.protocol.packageUsable(package) && s_.protocol.room == s_.context.tools.state.map;
  }

  bool environmentEventSink(const EnvironmentEvent& event) override;

 private:
  // The other players of the player's room, in account order: none while the room is off or belongs to another
  // journey, nothing while it is not settled for the player's room and views. The room screen's rows carry each
  // player's status, the presence text's their display name.
  std::optional<std::vector<RoomMenuEntry>> roomPlayers(bool forPresence) const {
    const RoomProtocol& room = s_.protocol;
    if (!s_.identityHolds() || room.state == RoomConnectionState::idle || room.state == RoomConnectionState::closed)
      return std::vector<RoomMenuEntry>{};
    // No value means the list is not known yet, while the empty list above says that there are no
    // other players to show.
    if (room.state != RoomConnectionState::connected || room.room != s_.context.tools.state.map) return std::nullopt;
    if (!s_.personalViews.personalViewsCurrent()) return std::nullopt;
    std::vector<RoomMenuEntry> entries;
    for (const auto& entry : room.players) {
      const std::string& account = entry.first;
      std::string name = room.displayName(account, "");
      // The label takes its copy of the name before the next line moves the name into the entry;
      // the other way round the presence text could lose it.
      LocalizedText label = forPresence ? LocalizedText(name) : s_.menus.playerStatus(account);
      entries.push_back({1, account, -1, std::move(label), std::move(name)});
    }
    return entries;
  }

  // The environment snapshot was made for the package set the room serves now.
  bool environmentMatchesPackages() const {
    const RoomProtocol& room = s_.protocol;
    // An environment made for package revision 4 no longer matches once the room serves revision
    // 5.
    return room.packageSnapshot && room.environment && room.environment->packageRevision == room.packageRevision;
  }

  MultiplayerSession::Impl& s_;
};

// Returns false only while the connection is idle. In every other state the conversation is
// handled here, and a refusal or failure also returns true after failScriptInteraction.
bool SessionQuestions::remoteInteraction(const Actor& actor) {
  RoomProtocol& room = s_.protocol;
  if (room.state == RoomConnectionState::idle) return false;
  FeatureContext& context = s_.context;
  const auto& registry = context.links.get<ScriptPackages>().packageRegistry();
  const scriptPackages::ActorDeclaration* declared = registry.findActor(actor.id);
  const std::string& zone = context.tools.state.dailyZone;
  // The null test on the declaration must stay ahead of packageUsable, which reads the package
  // from it. An open scene or a pending close refuses a second conversation.
  if (s_.remote.scene || declared == nullptr || s_.remote.pendingClose || !room.packageUsable(declared->package) ||
      room.room != context.tools.state.map || !context.core.isSafePoint() || room.accountId.empty() || zone.empty()) {
    s_.remote.failScriptInteraction();
    return true;
  }
  if (room.connection != s_.remote.sceneConnection) {
    s_.remote.sceneConnection = room.connection;
    // Numbering starts over with each connection: from 0 here, the first scene sends input
    // sequence 1.
    s_.remote.sceneSequence = 0;
    s_.remote.pendingClose.reset();
  }
  try {
    room.presence(RoomAvailability::busy);
    RemoteScene scene;
    scene.connection = room.connection;
    scene.gameGeneration = context.core.stateGeneration();
    scene.accountId = room.accountId;
    scene.dailyZone = zone;
    scene.actorId = actor.id;
    scene.room = room.room;
    scene.inputSequence = s_.remote.sceneSequence + 1;
    scene.generation = room.generation;
    scene.awaiting = true;
    scene.awaitingDeadline = s_.clock() + kRemoteAnswerWait;
    // The scene is stored before anything is sent, so a failure below finds it in place. The local
    // scene is moved from here, which is why the input reads its sequence from the stored one.
    s_.remote.scene = std::move(scene);
    scriptProtocol::ScriptBeginInput begin;
    begin.sequence = s_.remote.scene->inputSequence;
    begin.actor = actor.id;
    begin.zone = zone;
    begin.accountId = room.accountId;
    begin.context = context.links.get<ScriptPackages>().scriptActorContext(actor.id);
    if (!room.sendScriptInput(begin)) {
      s_.remote.failScriptInteraction();
      return true;
    }
  } catch (const std::exception&) {
    s_.remote.failScriptInteraction();
    return true;
  }
  // Reached only after the input was sent; the failure paths return earlier and do not clear the
  // menus here.
  context.tools.menus.clearHistory();
  context.tools.menus.clear();
  return true;
}

// Works in two passes. The first stores a request and returns pending; the personal views send it,
// and once answered they set descriptionResult and run the menu help again, which finds the text
// here. They clear the result straight afterwards.
ScriptDescriptionResult SessionQuestions::remoteDescription(const scriptProtocol::DescriptionTarget& target) {
  const auto kind = static_cast<std::int32_t>(target.kind);
  if (s_.remote.descriptionResult && s_.remote.descriptionResult->targetKind == kind &&
      s_.remote.descriptionResult->targetId == target.id)
    return {ScriptDescriptionState::ready, s_.remote.descriptionResult->text};
  const RoomProtocol& room = s_.protocol;
  FeatureContext& context = s_.context;
  if (s_.installedProjection != nullptr && room.state == RoomConnectionState::connected &&
      room.room == context.tools.state.map) {
    RemoteDescriptionRequest request;
    request.targetKind = kind;
    request.targetId = target.id;
    request.room = context.tools.state.map;
    // The menu and row are compared again when the answer arrives, so words for an entry the
    // player has left are not spoken.
    request.menu = context.tools.menus.current();
    request.focusedRow = context.tools.menus.selection();
    request.gameGeneration = context.core.stateGeneration();
    request.connection = room.connection;
    request.packages = room.packageSnapshot;
    s_.remote.descriptionRequest = std::move(request);
    return {ScriptDescriptionState::pending, {}};
  }
  // With no room to ask, the apology is returned as a ready text, so the caller is not left
  // waiting.
  return {ScriptDescriptionState::ready, context.tools.localize("script.interaction_error", kInteractionError)};
}

bool SessionQuestions::environmentEventSink(const EnvironmentEvent& event) {
  // An event that arrives when the identity is not current is taken without adding a line to the
  // history.
  if (!s_.identityCurrent()) return true;
  RoomProtocol& room = s_.protocol;
  // An idle protocol is given the player's map before the line is added to its history.
  if (room.state == RoomConnectionState::idle) room.changeRoom(s_.context.tools.state.map, std::nullopt);
  const auto& packages = s_.context.links.get<ScriptPackages>();
  const NpcChatLine line =
      renderNpcChat(packages.packageRegistry(), packages.packageHostContract(), event, s_.context.tools.localization);
  // The whole line rule (the language in its canonical form, a declared sample) holds before the line reaches the
  // history; a line that breaks it is a rendering fault of the game's own environment.
  if (!validNpcChatLine(packages.packageRegistry(), line)) throw std::invalid_argument("Invalid rendered NPC chat");
  // Scope 1 goes to the general channel, and any other scope to the room's own.
  room.addNpcChat(packages.packageRegistry(), line, event.scope == 1 ? ChatChannel::general : ChatChannel::room);
  return true;
}

}  // namespace

// The caller owns the result, and its lifetime is the seating: it takes the seat when built and
// gives it up when destroyed.
std::unique_ptr<MultiplayerQuestions> seatMultiplayerQuestions(MultiplayerSession::Impl& session) {
  return std::make_unique<SessionQuestions>(session);
}

void MultiplayerSession::Impl::roomPlayersChanged() {
  auto* world = context.links.find<RoomPlayerSources>();
  // Only the session whose questions hold the seat passes the change on, because the installed
  // sources may belong to a later session.
  if (world != nullptr && questions && context.links.get<MultiplayerSeat>().multiplayerQuestions() == questions.get())
    world->roomPlayersChanged();
}

}  // namespace yorl
