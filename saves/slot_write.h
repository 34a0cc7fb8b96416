// The durable write of save bytes into a slot: expectation checks, a before-save backup of the old bytes, pruning.
#pragma once

#include <filesystem>
#include <string_view>

#include "saves/slot_transaction.h"

namespace yorl {

// Stores the bytes in the slot when it still holds `expected` (else "persistence.save.changed");
// the old bytes become a before-save backup first, and old before-save backups are pruned after.
void writeSlotSave(const std::filesystem::path& slotFile, std::string_view bytes, const SaveFileVersion& expected);

}  // namespace yorl
