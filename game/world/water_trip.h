// The running water trip as the saved progress flags keep it: its companion, its area and its calmed channels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/base/player_travel.h"

namespace yorl {

class Database;
class State;

inline constexpr std::string_view kWaterTripKeyPrefix = "watertrip:v1:";
inline constexpr std::string_view kWaterCompanionKeyPrefix = "watertrip:v1:companion:";

// The companion that carries the player, as a surf travel, or nothing without a companion key; std::runtime_error
// "Invalid water companion" for a second key, a species the content lacks or a nickname that is too long,
// malformed UTF-8 or holds a control character.
std::optional<PlayerTravel> readWaterCompanion(const State& state, const Database& database);

// One key for both directions of a whirlpool channel: the byte-wise smaller room id, ":", the larger.
std::string whirlpoolChannelKey(const std::string& room, const std::string& other);

// The room's water area; a room outside every area has the empty one.
std::string waterAreaOf(const Database& database, const std::string& room);

}  // namespace yorl
