// The multiplayer session's private state and its internal operations, shared by the session's own files and its
// tests.
//
// Several members and operations are known under a second name elsewhere; this file keeps one name for each:
//   dropConnection = connectionLost, changeRoom = followRoom, setBlocked = setBlockList,
//   reconnectWanted = wantReconnect, reconnectAt = reconnectDeadline, identityGeneration = generation,
//   automaticStartGeneration = autoConnectGeneration; the screen's menus: screenOpen = open, screen = menuId.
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

  Impl(Game& game, OnlineSession& online, Clock clock, MultiplayerNeighbours neighbours);
  ~Impl();

  // ---- lifecycle (the identity, the reset, the loss, the tick) ----
  bool identityCurrent();
  void reset();
  void dropConnection(std::uint64_t handle);
  void tick();
  std::int32_t availability(bool ignoreMenus) const;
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
  std::uint32_t reconnectAttempts = 0;
  bool reconnectWanted = false;
  std::optional<TimePoint> reconnectAt;
  std::optional<TimePoint> graceDeadline;
  std::optional<TimePoint> connectedSince;
  std::optional<LostSince> lostSince;
  std::string token;
  std::string ticket;
  std::optional<MultiplayerConnectRequest> connectRequest;
  std::uint64_t rendererHandle = 0;
  std::uint64_t identityGeneration = 0;
  std::optional<std::uint64_t> automaticStartGeneration;
  // The room's package set last handed to the game.
  const void* installedProjection = nullptr;

  // ---- the game's questions and the remote conversations (multiplayer_questions.cpp, multiplayer_remote_scene.cpp)
  // The binding of the conversation with a room character still holds (connection, join, room, identities, game,
  // calendar zone, the character present).
  bool remoteSceneCurrent() const;
  // Drops the binding and the game's conversation; answers whether a ready declaration is still held.
  bool endRemoteScene();
  // Ends any conversation and says the apology.
  void failScriptInteraction();
  // Says once per waiting input that the request is still running.
  void sayRequestRunning();
  // The session's identity still belongs to the game loaded now.
  bool identityHolds() const;
  // The room's conversations and questions end here: a due deadline closes the connection, a stale binding ends.
  void tickRemoteScene();
  // Expires with the session; a remote presentation context keeps a weak reference and does nothing once it has.
  std::shared_ptr<std::int32_t> alive = std::make_shared<std::int32_t>(0);
  std::optional<RemoteScene> scene;
  std::uint64_t sceneConnection = 0;
  std::uint64_t sceneSequence = 0;
  std::optional<RemotePendingClose> pendingClose;
  bool closeExpected = false;
  std::optional<TimePoint> closeDeadline;
  std::optional<RemoteDescriptionRequest> descriptionRequest;
  std::optional<RemoteDescriptionResult> descriptionResult;
  bool openedFromRoom = false;
  // How the server took the close of a conversation that started a battle: 0 waiting, 1 answered, 2 refused.
  std::shared_ptr<std::int32_t> battleClose;
  // The presentation context bound to this session (multiplayer_remote_presentation.cpp).
  ScriptPresentationContextPtr remotePresentation();
  // The character of the conversation in the player's room, and its script values.
  const Actor* remoteActor() const;
  ScriptContext remoteActorContext() const;
  // One answer of the conversation: sent only while the binding holds, no input waits and the token is the scene's.
  bool sendRemoteAnswer(const ScriptInteractionToken& bound, scriptProtocol::ScriptInput input);
  void closeRemoteScene();
  void serviceResult(const ScriptInteractionToken& bound, const std::string& requestId,
                     scriptProtocol::ScriptServiceOutcome outcome, ScriptContext values);
  template <class Start>
  void startRemoteBattle(Start&& start);
  void runRemoteService(const ScriptEffect& effect, const ScriptInteractionToken& token);
  static bool isRemoteService(const ScriptEffect& effect);
  void claimRemotePrize(const scriptProtocol::ScriptOutput& output);
  void applyRemoteOutput(const scriptProtocol::ScriptOutput& output);
  void completeClose(std::uint64_t answered, bool output);
  // Applies the room's queued script events in arrival order.
  void scriptEvents();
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
};

// The session's answers to the game, seated in the game while the session lives (multiplayer_questions.cpp).
std::unique_ptr<MultiplayerQuestions> seatMultiplayerQuestions(MultiplayerSession::Impl& session);

// A realtime reply body read under its limits: at most 16384 bytes, no element deeper than 16 (the whole reply is
// depth 0; "Multiplayer nesting limit").
nlohmann::json parseRealtimeReply(const std::string& body);

// The back-off before a reconnection attempt with exponent n: min(1000 << n, 30000) ms.
std::int64_t reconnectDelayMs(std::uint32_t attempts);

}  // namespace yorl
