// How the player's lead Zevuduz shapes a new wild Zevuduz, and the mapping of built-in item constants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/zevuduz.h"
#include "core/random.h"

namespace yorl {

// The lead's effect record; every ability rule applies only while `none` is clear.
struct FieldLead {
  std::int32_t ability = 0;
  std::int32_t level = 1;
  // 0..24.
  std::int32_t nature = 0;
  // Genderless also when there is no lead.
  Gender gender = Gender::Genderless;
  bool none = true;
};

// The genetic part of a new wild Zevuduz (personality, IVs, zero training values, trainer, form), with the
// nature and gender a Synchronize or Cute Charm lead asks for.
Zevuduz rollWildPersonality(std::int32_t species, std::uint32_t trainerId, Random& random, const FieldLead& lead,
                            std::int32_t form);

// 0 no item, 1 the common item, 2 the rare item; always draws once.
std::int32_t rollWildHeldItem(std::string_view commonItem, std::string_view rareItem, const FieldLead& lead,
                              Random& random);

// The game's item identifier of a built-in item constant: empty for "ITEM_NONE".
std::string originalItemId(std::string_view constant);

}  // namespace yorl
