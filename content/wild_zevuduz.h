// Creation of a wild Zevuduz from its species and level, shaped by the player's lead.
#pragma once

#include <cstdint>

#include "content/wild_field_rules.h"
#include "content/zevuduz.h"
#include "core/random.h"

namespace yorl {

class Database;

// Draws, in order: the form (species 201 only), the lead's nature and gender draws, the genes and any
// personality redraws, then the held item.
Zevuduz createWildZevuduz(const Database& database, std::int32_t species, std::int32_t level, Random& random,
                          std::int32_t trainerId, const FieldLead& lead);
// The same without a lead.
Zevuduz createWildZevuduzDefault(const Database& database, std::int32_t species, std::int32_t level, Random& random,
                                 std::int32_t trainerId);

}  // namespace yorl
