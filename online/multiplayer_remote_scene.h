// The record of one conversation with a character that the room server runs, and the session's small records around
// it: the close that waits for the server's answer and the description asked of the room.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "online/multiplayer_part.h"
#include "online/multiplayer_session.h"
#include "script/protocol/script_event.h"
#include "script/protocol/script_input.h"
#include "script/script_effects.h"
#include "script/script_types.h"

namespace yorl {

namespace scriptPackages {
class PackageRegistry;
}  // namespace scriptPackages

// How long an input of a conversation (or its close) waits for the room server's answer.
inline constexpr auto kRemoteAnswerWait = std::chrono::seconds(120);

// One remote conversation, bound to the connection, room, identities and game it began under.
struct RemoteScene {
  std::uint64_t connection = 0;
  // Of the first script output of the scene; 0 and empty until then.
  std::uint64_t interactionGeneration = 0;
  std::uint64_t gameGeneration = 0;
  std::string accountId;
  std::string dailyZone;
  std::string interactionId;
  std::string actorId;
  std::string room;
  // The token of the last script output applied; all zero until then.
  ScriptInteractionToken token;
  std::optional<ScriptMenu> menu;
  // The sequence of the last script input sent for this scene.
  std::uint64_t inputSequence = 0;
  std::uint64_t prizeSequence = 0;
  std::uint64_t generation = 0;
  // The input sequence the still-running notice was last said for.
  std::uint64_t waitNoticeSequence = 0;
  bool awaiting = false;
  std::uint32_t audioEvent = 8;
  std::chrono::steady_clock::time_point awaitingDeadline{};
};

// A closing input (or a service result that starts a battle) waiting for the server's answer.
struct RemotePendingClose {
  std::string interactionId;
  std::uint64_t sequence = 0;

  bool operator==(const RemotePendingClose&) const = default;
};

// The one description of a package character (kind 0) or item (kind 1) asked of the room, with the moment it was
// asked for: it is sent only while all of these still hold.
struct RemoteDescriptionRequest {
  std::int32_t targetKind = 0;
  std::string targetId;
  std::string room;
  std::string menu;
  std::int32_t focusedRow = 0;
  std::uint64_t gameGeneration = 0;
  std::uint64_t connection = 0;
  std::shared_ptr<const scriptPackages::PackageRegistry> packages;
};

// The last description the room gave; it answers while kind and id match.
struct RemoteDescriptionResult {
  std::int32_t targetKind = 0;
  std::string targetId;
  std::string text;
};

struct Actor;
struct ScriptPresentationContext;
using ScriptPresentationContextPtr = std::shared_ptr<const ScriptPresentationContext>;

// The conversation with a character the room server runs: its binding to the connection, room and game it began
// under, the answers sent, the services and battles it starts, the close that waits for the server's answer and the
// description asked of the room. The session owns one.
class MultiplayerRemoteConversation : private MultiplayerPart {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  explicit MultiplayerRemoteConversation(MultiplayerSession::Impl& owner) : MultiplayerPart(owner) {}

  // The binding of the conversation with a room character still holds (connection, join, room, identities, game,
  // calendar zone, the character present).
  bool remoteSceneCurrent() const;
  // Drops the binding and the game's conversation; answers whether a ready declaration is still held.
  bool endRemoteScene();
  // Ends any conversation and says the apology.
  void failScriptInteraction();
  // Says once per waiting input that the request is still running.
  void sayRequestRunning();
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
  // The presentation context bound to this session.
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
};

}  // namespace yorl
