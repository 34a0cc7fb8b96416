// What a Zevuduz with Pickup finds after a won battle: the level-tiered table of item constants and its roll.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace yorl {

class Random;

namespace gen4 {

// The item constant found at a level 1..100 with a roll 0..99; std::invalid_argument "invalid Pickup input"
// outside those ranges.
std::string_view pickupTableItem(std::int32_t level, std::int32_t roll);
// Every constant the table can give: the common list, then the rare list.
std::span<const std::string_view> pickupTableConstants();
// Only a Zevuduz with Pickup (53) that is no Egg and holds nothing may find something: one draw 0..9 that must
// be 0, then the roll 0..99 of the table. No draw for anyone else.
std::optional<std::string_view> pickupItem(std::int32_t level, bool isEgg, bool holdsItem, std::int32_t ability,
                                           Random& random);

}  // namespace gen4

}  // namespace yorl
