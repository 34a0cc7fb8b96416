// Today's swarm in the encounter tables: its area's land encounters reweighted so the swarm species is a fifth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/tables/world_records.h"

namespace yorl {

// The table with the swarm species reweighted to a fifth of the encounters, or none when the table does not qualify
// or a weight would leave the 32-bit range.
std::optional<std::vector<EncounterSlot>> swarmReweighted(const std::vector<EncounterSlot>& table,
                                                          std::int32_t species);

}  // namespace yorl
