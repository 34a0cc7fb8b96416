// Loading a slot's save to play it: one read of the file and one parse of a Save10 document on the way to the State.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/base/state.h"
#include "saves/migration_journal.h"

namespace yorl {

class Database;
class TradePayloads;

// A slot's save read and checked as readValidatedSave checks it; a Save10 document keeps what its one parse gave.
struct SlotLoadRead {
  SaveFileVersion version;
  std::optional<SlotDocumentRead> document;
};

// What a load hands the game: the bytes the slot holds afterwards and the State read from them.
struct SlotLoad {
  SaveFileVersion version;
  State state;
};

// Reads the slot once; refuses exactly where readValidatedSave refuses. Nothing in the slot changes.
SlotLoadRead readSlotForLoad(const std::filesystem::path& slot, const Database& database);
// loadSlotSave on what was read, then the State of the result: a Save10 document that stays as it was is not read
// again; an older text save is converted (and its result read) as before.
SlotLoad loadReadSlot(const std::filesystem::path& slot, const Database& database, SlotLoadRead read,
                      const std::string& dailyZone, std::string_view writer, std::int64_t worldRevision,
                      const MigrationProgress& progress, const TradePayloads* tradePayloads = nullptr);

}  // namespace yorl
