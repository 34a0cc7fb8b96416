// The two chat channels of the shared world, kept apart from the room protocol so that a reader of chat needs no
// JSON.
#pragma once

#include <cstdint>

namespace yorl {

enum class ChatChannel : std::uint32_t { room = 0, general = 1 };

}  // namespace yorl
