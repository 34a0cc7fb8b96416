// The multiplayer session's private state and its internal operations, shared by the session's own files and its
// tests.
//
// Several members and operations are known under a second name elsewhere; this file keeps one name for each:
//   dropConnection = connectionLost, changeRoom = followRoom, setBlocked = setBlockList,
//   reconnection.reconnectWanted = wantReconnect, reconnection.reconnectAt = reconnectDeadline, identityGeneration =
//   generation, automaticStartGeneration = autoConnectGeneration; the screen's menus: screenOpen = open, screen =
//   menuId.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/localized_text.h"
#include "core/random.h"
#include "game/game_parts.h"
#include "game/links/multiplayer_links.h"
#include "online/multiplayer_personal_views.h"
#include "online/multiplayer_remote_scene.h"
#include "online/multiplayer_screen/chat.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_screen/narration.h"
#include "online/multiplayer_session.h"
#include "online/realtime_reply.h"
#include "online/room_protocol.h"

namespace yorl {

struct Actor;
struct FeatureContext;
struct GameOutput;
struct ScriptPresentationContext;
using ScriptPresentationContextPtr = std::shared_ptr<const ScriptPresentationContext>;

// The realtime game-server actions, by kind.
enum class RealtimeKind : std::uint32_t {
  none = 0,
  ticket = 1,
  status = 2,
  blocks = 3,
  block = 4,
  unblock = 5,
  report = 6
};

struct MultiplayerSession::Impl {
  using TimePoint = std::chrono::steady_clock::time_point;

  // One realtime request: what it asks, whether it speaks, its body, and whether the driver holds it now.
  struct Request {
    RealtimeKind kind = RealtimeKind::none;
    bool quiet = false;
    std::string body;
    bool inFlight = false;
  };

  struct LostSince {
    TimePoint time;
    bool noticeGiven = false;
    // The arrival after this loss was told (the room's arrival text then says who is present again).
    bool arrivalTold = false;
  };

  // How the room connection comes back after a loss: the back-off, the grace before a quiet connection counts as lost,
  // how long the room has been ready, and since when it is lost.
  struct Reconnection {
    std::uint32_t reconnectAttempts = 0;
    bool reconnectWanted = false;
    std::optional<TimePoint> reconnectAt;
    std::optional<TimePoint> graceDeadline;
    std::optional<TimePoint> connectedSince;
    std::optional<LostSince> lostSince;
  };

  Impl(Game& game, OnlineSession& online, Clock clock, MultiplayerNeighbours neighbours);
  ~Impl();

  // ---- lifecycle (the identity, the reset, the loss, the tick) ----
  bool identityCurrent();
  void reset();
  void dropConnection(std::uint64_t handle);
  void tick();
  std::int32_t availability(bool ignoreMenus) const;
  // No menu but the world's own room screen, or a player's entry chosen on it, is shown: the player stands in the
  // room, where an invitation reaches her.
  bool inTheRoom() const;
  bool roomReady() const;

  // ---- connecting and the realtime requests ----
  void startConnecting(bool takeover);
  void installActorSource(bool takeover);
  void realtimeRequest(RealtimeKind kind, bool quiet, const std::string& target);
  void response(std::uint64_t handle, std::int32_t status, const std::string& body);
  void applyReply(const Request& request, std::uint64_t handle, const std::string& body);
  void replyFailed(const Request& request, std::uint64_t handle, std::int32_t status);
  void applyStatus(const Request& request, const nlohmann::json& data);
  // The player's name in the room: the save's multiplayer name, the player name, the account name, or "Yorl".
  std::string displayName() const;

  // ---- transport events and narration ----
  void connectionOpened(std::uint64_t handle);
  void roomMessage(std::uint64_t handle, const std::string& text);
  void announceEvents();
  // The spoken connection status for the protocol's state and close reason.
  std::string statusText() const;
  void notice(const std::string& key, const std::string& english);
  std::int64_t nowMs() const;
  void notice(const LocalizedText& text);

  GameParts game;
  // The game's feature context: its toolbox, links and core requests, for the parts that need no more of the game.
  FeatureContext& context;
  OnlineSession& online;
  MultiplayerNeighbours neighbours;
  RoomProtocol protocol;
  // Realtime requests in the order they were asked; the first is the pending one.
  std::deque<Request> requests;
  // A request the driver still holds was dropped: its reply, whenever it comes, changes nothing.
  bool orphanInFlight = false;
  Clock clock;
  Reconnection reconnection;
  std::string token;
  std::string ticket;
  std::optional<MultiplayerConnectRequest> connectRequest;
  std::uint64_t rendererHandle = 0;
  std::uint64_t identityGeneration = 0;
  std::optional<std::uint64_t> automaticStartGeneration;
  // The room's package set last handed to the game.
  const void* installedProjection = nullptr;

  // ---- the game's questions (multiplayer_questions.cpp) ----
  // The session's identity still belongs to the game loaded now.
  bool identityHolds() const;
  // Seated in the game's session feature from construction to destruction.
  std::unique_ptr<MultiplayerQuestions> questions;
  // The room's players changed: the world builds its open room screen again, while this session holds the seat and
  // so the world lists this session's players.
  void roomPlayersChanged();

  // ---- the parts, made after everything above they refer to ----
  MultiplayerMenus menus{*this};
  MultiplayerChat chatLines{*this};
  MultiplayerInvitations invitations{*this};
  MultiplayerNarration narration{*this};
  MultiplayerPersonalViews personalViews{*this};
  MultiplayerRemoteConversation remote{*this};
};

// The session's answers to the game, seated in the game while the session lives (multiplayer_questions.cpp).
std::unique_ptr<MultiplayerQuestions> seatMultiplayerQuestions(MultiplayerSession::Impl& session);

// The back-off before a reconnection attempt with exponent n: min(1000 << n, 30000) ms.
std::int64_t reconnectDelayMs(std::uint32_t attempts);

}  // namespace yorl
