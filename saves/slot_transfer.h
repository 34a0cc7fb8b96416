// Renaming a slot's save, importing a save file into a slot, exporting a slot to a file, and the same-file test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "saves/save_names.h"
#include "saves/slot_transaction.h"

namespace yorl {

class Database;
class TradePayloads;

// Whether both paths name one file: equal once absolute and lexically normal, else the file system's answer
// when both exist.
bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// Rewrites one name field of the slot's save; the old bytes become a before-save backup. Nothing is
// written when the name is already the stored one.
void renameSlotSave(const std::filesystem::path& slotFile, SaveNameField field, std::string_view name,
                    const SaveFileVersion& current);
// Installs a checked save file into the slot, converting an older text save; returns what the slot holds. An older
// save holding a stored link trade converts only with the trade payloads that prove it.
SaveFileVersion importSave(const std::filesystem::path& slotFile, const std::filesystem::path& source,
                           const Database& database, const SaveFileVersion& current, const std::string& dailyZone,
                           std::string_view writer, std::int64_t worldRevision,
                           const TradePayloads* tradePayloads = nullptr);
// The slot's stored save, checked as an export reads it; an empty slot is refused as one that holds no save.
std::string readSlotSaveForExport(const std::filesystem::path& slotFile, const Database& database);
// Installs the slot's stored save into the export file as into a slot; returns what the file holds.
SaveFileVersion exportSave(const std::filesystem::path& slotFile, const std::filesystem::path& exportFile,
                           const Database& database, const SaveFileVersion& current, const std::string& dailyZone,
                           std::string_view writer, std::int64_t worldRevision,
                           const TradePayloads* tradePayloads = nullptr);

}  // namespace yorl
