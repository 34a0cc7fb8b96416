// The multiplayer session's construction and teardown, its public face, and the lifecycle that keeps the room
// connection: the identity check, the reset, a lost connection, and the tick with its grace, loss notice and
// reconnection back-off.
#include "online/multiplayer_session.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "content/database.h"
#include "game/game_parts.h"
#include "game/links/script_messages.h"
#include "online/multiplayer_session_impl.h"
#include "online/online_session.h"

namespace yorl {
namespace {

constexpr std::uint32_t kReconnectExponentCap = 6;
constexpr std::int64_t kReconnectCapMs = 30000;
constexpr auto kRoomGrace = std::chrono::nanoseconds(15'000'000'000);
// The exponent returns to 0 after more than 30 s in a ready room; a loss is announced after more than 10 s.
constexpr auto kRoomSettled = std::chrono::nanoseconds(29'999'999'999);
constexpr auto kRoomLostNotice = std::chrono::nanoseconds(9'999'999'999);

MultiplayerSession::Clock checkedClock(MultiplayerSession::Clock clock) {
  if (!clock) throw std::bad_function_call();
  return clock;
}

}  // namespace

std::int64_t reconnectDelayMs(std::uint32_t attempts) {
  return std::min<std::int64_t>(std::int64_t{1000} << std::min<std::uint32_t>(attempts, 15), kReconnectCapMs);
}

// ---- construction and teardown ----

MultiplayerSession::Impl::Impl(Game& gameRef, OnlineSession& onlineRef, Clock clockSource,
                               MultiplayerNeighbours neighbourHooks)
    : game(gameRef),
      context(gameRef.featureContext()),
      online(onlineRef),
      neighbours(std::move(neighbourHooks)),
      clock(checkedClock(std::move(clockSource))) {
  identityGeneration = game.flow().stateGeneration;
  if (game.database != nullptr && game.database->hostContract) protocol.installPackageHost(game.database->hostContract);
  protocol.setRenderText(
      [this](const ScriptMessage& message) { return game.localization.format(localizedScriptMessage(message)); });
  protocol.setKeyCheck([this](std::string_view key) { return game.localization.hasMessage(key); });
  // The multiplayer screen is rendered again in a new language while it is shown.
  rendererHandle =
      game.menus().registerLanguageRenderer("multiplayer", [this] { menus.renderMenu(true, std::nullopt); }, {});
  questions = seatMultiplayerQuestions(*this);
}

MultiplayerSession::Impl::~Impl() {
  // The game asks nothing of a session that is going, and presentation contexts it built fall silent.
  questions.reset();
  remote.alive.reset();
  game.menus().releaseLanguageRenderer(rendererHandle);
}

MultiplayerSession::MultiplayerSession(Game& game, OnlineSession& online, Clock clock, MultiplayerNeighbours neighbours)
    : impl_(std::make_unique<Impl>(game, online, std::move(clock), std::move(neighbours))) {}

MultiplayerSession::~MultiplayerSession() = default;

// ---- the public face ----

void MultiplayerSession::connect() {
  if (impl_->protocol.state == RoomConnectionState::idle || impl_->protocol.state == RoomConnectionState::closed) {
    impl_->identityCurrent();
    impl_->startConnecting(false);
  }
}

void MultiplayerSession::disconnect() { impl_->reset(); }

bool MultiplayerSession::isOpen() const { return impl_->menus.screenOpen; }

int MultiplayerSession::connectionState() const { return static_cast<int>(impl_->protocol.state); }

void MultiplayerSession::tick() {
  impl_->protocol.setLanguage(impl_->game.localization.language());
  impl_->tick();
}

void MultiplayerSession::response(std::uint64_t handle, std::int32_t status, const std::string& body) {
  impl_->response(handle, status, body);
}

std::optional<MultiplayerConnectRequest> MultiplayerSession::takeConnectRequest() {
  if (!impl_->identityCurrent()) return std::nullopt;
  return std::exchange(impl_->connectRequest, std::nullopt);
}

void MultiplayerSession::onConnectionOpened(std::uint64_t handle) { impl_->connectionOpened(handle); }

void MultiplayerSession::onConnectionClosed(std::uint64_t handle) {
  if (!impl_->identityCurrent()) return;
  if (handle == impl_->protocol.connection) impl_->dropConnection(handle);
}

void MultiplayerSession::onRoomMessage(std::uint64_t handle, const std::string& text) {
  impl_->roomMessage(handle, text);
}

std::uint64_t MultiplayerSession::connectionHandle() const { return impl_->protocol.connection; }

std::vector<std::string> MultiplayerSession::takeOutgoing() {
  if (!impl_->identityCurrent()) return {};
  return impl_->protocol.takeOutgoing();
}

void MultiplayerSession::announceEvents() { impl_->announceEvents(); }

std::string MultiplayerSession::takeRequest() {
  if (!impl_->identityCurrent() || impl_->requests.empty() || impl_->requests.front().inFlight) return {};
  impl_->requests.front().inFlight = true;
  return std::move(impl_->requests.front().body);
}

std::string MultiplayerSession::requestToken() const { return impl_->token; }

bool MultiplayerSession::requestPending() const { return !impl_->requests.empty(); }

MultiplayerMenus& MultiplayerSession::menus() { return impl_->menus; }

MultiplayerChat& MultiplayerSession::chat() { return impl_->chatLines; }

MultiplayerInvitations& MultiplayerSession::invitations() { return impl_->invitations; }

MultiplayerNarration& MultiplayerSession::narration() { return impl_->narration; }

MultiplayerPersonalViews& MultiplayerSession::personalViews() { return impl_->personalViews; }

MultiplayerRemoteConversation& MultiplayerSession::remoteConversation() { return impl_->remote; }

const RoomProtocol& MultiplayerSession::room() const { return impl_->protocol; }

std::int32_t MultiplayerSession::availability(bool ignoreMenus) const { return impl_->availability(ignoreMenus); }

// ---- the lifecycle ----

std::int64_t MultiplayerSession::Impl::nowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock().time_since_epoch()).count();
}

void MultiplayerSession::Impl::notice(const LocalizedText& text) {
  game.outputQueue().present(text.render(game.localization), AudioEvent::MenuConfirm, true);
}

void MultiplayerSession::Impl::notice(const std::string& key, const std::string& english) {
  notice(localizedText(key, english, {}));
}

bool MultiplayerSession::Impl::identityCurrent() {
  const std::uint64_t current = game.flow().stateGeneration;
  if (token.empty()) {
    if (identityGeneration == current) return true;
    protocol.reset();
    game.dropOnlinePackageProjection();
    installedProjection = nullptr;
    identityGeneration = current;
    return true;
  }
  if (identityGeneration == current && !game.screen().atStartScreen) {
    if (online.token() == token) return true;
    reset();
    if (menus.screenOpen) menus.root();
    return false;
  }
  reset();
  menus.screenOpen = false;
  menus.rowActions.clear();
  return false;
}

void MultiplayerSession::Impl::reset() {
  remote.endRemoteScene();
  reconnection.lostSince.reset();
  menus.deferredOpen = 0;
  protocol.reset();
  game.dropOnlinePackageProjection();
  installedProjection = nullptr;
  // A request the driver still holds answers later; its reply must not be taken for a newer request's.
  if (!requests.empty() && requests.front().inFlight) orphanInFlight = true;
  requests.clear();
  token.clear();
  ticket.clear();
  connectRequest.reset();
  menus.reportDraft.reset();
  chatLines.chatWindow = 0;
  reconnection.reconnectWanted = false;
  reconnection.reconnectAttempts = 0;
  reconnection.reconnectAt.reset();
  reconnection.graceDeadline.reset();
  reconnection.connectedSince.reset();
  chatLines.resetChat();
  menus.openedFromGame = false;
  narration.arrivalHeld = false;
}

void MultiplayerSession::Impl::dropConnection(std::uint64_t handle) {
  // A ready declaration outlives the connection: the encounter may already run on the server, and the next due
  // reconnection asks for its status first.
  std::optional<RoomReadyDeclaration> held = protocol.ready;
  protocol.close(handle);
  if (handle == protocol.connection) protocol.ready = std::move(held);
  online.cancelLinkBattle();
  if (neighbours.abandonTrade) neighbours.abandonTrade();
  ticket.clear();
  connectRequest.reset();
  if (!requests.empty() && requests.front().kind == RealtimeKind::status) {
    if (requests.front().inFlight) orphanInFlight = true;
    requests.pop_front();
  }
}

std::int32_t MultiplayerSession::Impl::availability(bool ignoreMenus) const {
  if (game.battleRunning() || online.linkBattleActive()) return 3;
  if (neighbours.tradeActive && neighbours.tradeActive()) return 4;
  // A declared ready keeps the player busy until the encounter starts or the declaration is dropped.
  if (invitations.encounterPending && protocol.ready) return 2;
  if (game.activity().holdsPlayer || !game.activity().maySave || game.screen().atStartScreen || online.isOpen() ||
      chatLines.chatWindow >= 2 || !requests.empty())
    return 2;
  if (ignoreMenus) return 1;
  return inTheRoom() ? 1 : 2;
}

// The world's own room screen is where the player walks and reads who is here, and another player's entry chosen on
// it is read standing there too: two players reading each other's entries must each find the other free to invite.
// Any other menu keeps her busy.
bool MultiplayerSession::Impl::inTheRoom() const {
  const std::string& menu = game.menus().current();
  if (menu.empty() || menu == "room") return true;
  return menu == "multiplayer" && menus.screenOpen && menus.openedFromGame && menus.screen == "player";
}

bool MultiplayerSession::Impl::roomReady() const {
  return protocol.state == RoomConnectionState::connected && !protocol.packageTransfer.transfer.has_value() &&
         (protocol.accountId.empty() || protocol.environmentReady());
}

void MultiplayerSession::Impl::tick() {
  if (protocol.packageTransferExpired(nowMs())) {
    dropConnection(protocol.connection);
    return;
  }
  if (!identityCurrent()) return;
  remote.tickRemoteScene();
  const std::uint64_t current = game.flow().stateGeneration;
  if (game.state.flags.contains("setting:automatic-multiplayer") && !online.token().empty() &&
      !game.screen().atStartScreen && automaticStartGeneration != current && availability(false) == 1) {
    automaticStartGeneration = current;
    if (protocol.state == RoomConnectionState::idle) startConnecting(false);
  }
  menus.offerTick();
  if (protocol.state != RoomConnectionState::idle) protocol.changeRoom(game.state.map, std::nullopt);

  // A conflict, a replacement, a busy takeover or an incompatible service never reconnects.
  if (protocol.state == RoomConnectionState::idle ||
      (protocol.state == RoomConnectionState::closed && protocol.closeReason != RoomCloseReason::none))
    return;
  const TimePoint now = clock();
  if (roomReady()) {
    menus.enterRoomAfterConnect();
    protocol.presence(static_cast<RoomAvailability>(availability(false)));
    reconnection.graceDeadline.reset();
    reconnection.reconnectAt.reset();
    if (!reconnection.connectedSince) {
      reconnection.connectedSince = now;
    } else if (now - *reconnection.connectedSince > kRoomSettled) {
      reconnection.reconnectAttempts = 0;
      reconnection.lostSince.reset();
    }
    return;
  }
  reconnection.connectedSince.reset();
  if (reconnection.lostSince && !reconnection.lostSince->noticeGiven &&
      now - reconnection.lostSince->time > kRoomLostNotice) {
    reconnection.lostSince->noticeGiven = true;
    notice("multiplayer.retry.wait", "Connection lost. Retrying shortly");
  }
  if (protocol.packageTransfer.transfer.has_value()) {
    reconnection.graceDeadline.reset();
    return;
  }
  if (protocol.state != RoomConnectionState::closed && !reconnection.graceDeadline)
    reconnection.graceDeadline = now + kRoomGrace;
  if (reconnection.graceDeadline && now >= *reconnection.graceDeadline) {
    reconnection.graceDeadline.reset();
    protocol.close(protocol.connection);
    ticket.clear();
    connectRequest.reset();
    if (!requests.empty() && requests.front().kind == RealtimeKind::ticket) {
      if (requests.front().inFlight) orphanInFlight = true;
      requests.pop_front();
    }
    if (menus.screenOpen && menus.deferredOpen == 3) menus.root();
  }
  if (protocol.state != RoomConnectionState::closed || !reconnection.reconnectWanted) return;
  if (!reconnection.reconnectAt) {
    const std::int64_t delay = reconnectDelayMs(reconnection.reconnectAttempts);
    const std::int64_t extra = game.random->nextInRange(0, static_cast<std::int32_t>(delay / 4));
    reconnection.reconnectAt = now + std::chrono::milliseconds(delay + extra);
  }
  if (now < *reconnection.reconnectAt || !requests.empty()) return;
  if (protocol.ready) {
    // While a ready declaration is held the encounter may already run on the server: ask before reconnecting.
    reconnection.reconnectAttempts = std::min(reconnection.reconnectAttempts + 1, kReconnectExponentCap);
    reconnection.reconnectAt.reset();
    realtimeRequest(RealtimeKind::status, true, "");
  } else if (game.isSafePoint() && !online.isBusy() && !(neighbours.tradeBusy && neighbours.tradeBusy())) {
    reconnection.reconnectAttempts = std::min(reconnection.reconnectAttempts + 1, kReconnectExponentCap);
    installActorSource(false);
  }
}

}  // namespace yorl
