// Reading what the game server sends about a Link Battle: a view's numbers and rules tag, where a view's turn stands
// against the game's own, the commands of a played turn, and the cursor of the room list's next page. Each refuses
// what it cannot take with the fixed German message and its localized text.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "online/online_battle.h"

namespace yorl {

// The key's string value, or the default when the key is absent; a value that is not an object throws the JSON
// library's type error.
std::string jsonStringOr(const nlohmann::json& object, const char* key, const std::string& fallback);

// An unsigned 32-bit member of a battle view; the JSON library's error for a missing member or another type, and
// "Invalid battle view." for a negative or larger number rather than a wrapped turn or seed.
std::uint32_t readViewNumber(const nlohmann::json& view, const char* key);

// Refuses a view built under other battle rules than this game's ("Please both use the same game version.").
void checkRulesTag(const nlohmann::json& view);

// Where the turn of a running view stands against the game's own turn.
enum class ViewTurn {
  // The server holds both commands of the game's turn: play it.
  Play,
  // The server still shows the turn the game has just played.
  JustPlayed,
  // The server waits for the commands of the game's turn.
  Current,
  // An older view, nothing to do.
  Behind,
};
// Throws "The battle state no longer matches. Please end the battle." for a server ahead of the game.
ViewTurn placeViewTurn(std::uint32_t viewTurn, std::uint32_t localTurn, bool hasCommands);

// A command of a peer: a known kind word and an index within the signed 32-bit range; "Invalid online battle
// command." otherwise, the JSON library's error for a missing member or a kind that is no string.
OnlineCommand readOnlineCommand(const nlohmann::json& command);
// The command's kind word as the server spells it.
const char* onlineCommandWord(std::int32_t kind);

// The cursor of the room list's next page; "Invalid room list." when it repeats the cursor just followed, which would
// page forever.
std::string readRoomsCursor(const nlohmann::json& next, const std::string& followed);

}  // namespace yorl
