// How a shop that a package character's script opened was closed; shared by the script group and the shops.
#pragma once

#include <cstdint>

namespace yorl {

enum class ScriptShopOutcome : std::uint32_t { closed = 0, unavailable = 1 };

}  // namespace yorl
