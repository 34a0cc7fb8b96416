// The record of one conversation with a character that the room server runs, and the session's small records around
// it: the close that waits for the server's answer and the description asked of the room.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "script/script_effects.h"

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

}  // namespace yorl
