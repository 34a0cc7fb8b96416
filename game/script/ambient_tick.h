// The rules of the ambient environment tick that need no game object: which events the day's schedules let through,
// the texts that tell of a character entering or leaving the player's room, and a character's chat as a spoken line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "script/npc_chat_line.h"
#include "script/script_types.h"

namespace yorl {

class Localization;
struct EnvironmentEvent;

namespace scriptPackages {
class PackageRegistry;
struct PackageHostContract;
}  // namespace scriptPackages

// The local player's participant identifier in the environment.
inline constexpr std::string_view kLocalParticipant = "local";

// True when every character the event involves is out on that weekday (0 Monday .. 6 Sunday; -1 when the day is
// unknown, which keeps every scheduled character in): the actor, the participant and, for a scene turn, the cast
// of the actor's scene. A character without a schedule is always out.
bool environmentEventScheduled(const scriptPackages::PackageRegistry& registry, const EnvironmentEvent& event,
                               std::int32_t weekday);

// The movement text of an environment actor, named by its metadata's name text. std::invalid_argument
// "Unknown environment actor" when the registry has no metadata for it.
ScriptMessage environmentActorMovementMessage(const scriptPackages::PackageRegistry& registry,
                                              const scriptPackages::PackageHostContract& contract,
                                              std::string_view actor, bool left, std::string_view origin,
                                              std::string_view destination);

// "environment.actor.left" or "environment.actor.entered", followed by "." and the direction word of the exit that
// links the two rooms (seen from the room the player stands in) when there is one; the one parameter "actor".
ScriptMessage environmentMovementText(const scriptPackages::PackageHostContract& contract,
                                      const ScriptTextRef& actorName, bool left, std::string_view origin,
                                      std::string_view destination);

// The English words of a movement text key, or empty for a key that is none.
std::string_view environmentMovementEnglish(std::string_view key);

// Renders a chat event (kind 1) or a scene turn (kind 3) in the localization's language. std::invalid_argument
// "Not an NPC chat event", "Invalid NPC scene turn", "Unknown NPC speaker" or "Invalid rendered NPC chat".
NpcChatLine renderNpcChat(const scriptPackages::PackageRegistry& registry,
                          const scriptPackages::PackageHostContract& contract, const EnvironmentEvent& event,
                          const Localization& localization);

}  // namespace yorl
