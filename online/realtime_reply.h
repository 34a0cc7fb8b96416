// The reader of the realtime service's replies, which the multiplayer session reads every reply with.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace yorl {

// A realtime reply body read under its limits: at most 16384 bytes, no element deeper than 16 (the whole reply is
// depth 0; "Multiplayer nesting limit").
nlohmann::json parseRealtimeReply(const std::string& body);

}  // namespace yorl
