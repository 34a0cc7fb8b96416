// What a Zevuduz with Pickup finds after a won battle: the level-tiered table of item constants and its roll.
#include "game/battle/rules/pickup_table.h"

#include <array>
#include <stdexcept>

#include "core/random.h"

namespace yorl::gen4 {

namespace {

constexpr std::int32_t kPickupAbility = 53;
constexpr std::size_t kPickupCommonCount = 18;
constexpr std::size_t kPickupRareCount = 11;

// The common list, then the rare list, in table order.
constexpr std::array<std::string_view, kPickupCommonCount + kPickupRareCount> kPickupConstants = {
    "ITEM_POTION",      "ITEM_ANTIDOTE",     "ITEM_SUPER_POTION", "ITEM_GREAT_BALL",   "ITEM_REPEL",
    "ITEM_ESCAPE_ROPE", "ITEM_FULL_HEAL",    "ITEM_HYPER_POTION", "ITEM_ULTRA_BALL",   "ITEM_REVIVE",
    "ITEM_RARE_CANDY",  "ITEM_DUSK_STONE",   "ITEM_SHINY_STONE",  "ITEM_DAWN_STONE",   "ITEM_FULL_RESTORE",
    "ITEM_MAX_REVIVE",  "ITEM_PP_UP",        "ITEM_MAX_ELIXIR",   "ITEM_HYPER_POTION", "ITEM_NUGGET",
    "ITEM_KINGS_ROCK",  "ITEM_FULL_RESTORE", "ITEM_ETHER",        "ITEM_WHITE_HERB",   "ITEM_TM44",
    "ITEM_ELIXIR",      "ITEM_TM01",         "ITEM_LEFTOVERS",    "ITEM_TM26",
};

// How far down the common list a roll below 98 reaches from the level's bracket.
std::size_t pickupCommonStep(std::int32_t roll) {
  if (roll < 30) return 0;
  if (roll < 90) return static_cast<std::size_t>(roll / 10 - 2);
  return roll < 94 ? 7 : 8;
}

}  // namespace

std::string_view pickupTableItem(std::int32_t level, std::int32_t roll) {
  if (level < 1 || level > 100 || roll < 0 || roll > 99) throw std::invalid_argument("invalid Pickup input");
  const auto bracket = static_cast<std::size_t>((level - 1) / 10);
  if (roll < 98) return kPickupConstants[bracket + pickupCommonStep(roll)];
  return kPickupConstants[kPickupCommonCount + bracket + (roll == 98 ? 1 : 0)];
}

std::span<const std::string_view> pickupTableConstants() { return kPickupConstants; }

std::optional<std::string_view> pickupItem(std::int32_t level, bool isEgg, bool holdsItem, std::int32_t ability,
                                           Random& random) {
  if (level < 1 || level > 100) throw std::invalid_argument("invalid Pickup input");
  if (ability != kPickupAbility || isEgg || holdsItem) return std::nullopt;
  if (random.nextInRange(0, 9) != 0) return std::nullopt;
  return pickupTableItem(level, random.nextInRange(0, 99));
}

}  // namespace yorl::gen4
