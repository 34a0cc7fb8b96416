// Bringing a save file into the Save10 format, or replacing it by given bytes, through a crash-safe migration journal.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "saves/legacy_conversion.h"
#include "saves/slot_transaction.h"

namespace yorl {

class Database;

// A pending migration: the intent, the before-save backup holding the source, and what the target
// held when the migration began (none when it did not exist).
struct MigrationJournal {
  MigrationIntent intent;
  std::string backup;
  std::optional<Sha256Digest> expectedDigest;
};

// Called after each durable step: 0 backed up, 1 journal committed, 2 target replaced, 3 journal emptied.
using MigrationProgress = std::function<void(int)>;

MigrationJournal readMigrationJournal(std::string_view bytes);
// Only the journal's form and the name of the backup it holds; the intent is not examined.
std::string migrationJournalBackup(std::string_view bytes);
// The compact journal text with its members in the order backup, expectedDigest, intent.
std::string writeMigrationJournal(const MigrationJournal& journal);
// The journal file beside a target.
std::filesystem::path migrationJournalPath(const std::filesystem::path& target);

// What a load already read of the current bytes when they are a Save10 document: the checked State, and the save
// name the document gives or the failure reading it met.
struct SlotDocumentRead {
  State state;
  std::optional<std::string> name;
  std::exception_ptr nameFailure;
};

// Converts the target's text save (or installs the incoming bytes) under the journal; a pending
// journal is completed first. Returns what the target holds afterwards. A text save holding a stored link trade
// converts only with the trade payloads that prove it. Without incoming bytes, `read` (taken from exactly the
// current bytes) spares reading the current document again.
SaveFileVersion migrateSlotSave(const std::filesystem::path& target, const std::optional<std::string>& incoming,
                                const Database& database, const SaveFileVersion& current, const std::string& dailyZone,
                                std::string_view writer, std::int64_t worldRevision,
                                const std::optional<std::string>& displayName, const MigrationProgress& progress,
                                const TradePayloads* tradePayloads = nullptr, const SlotDocumentRead* read = nullptr);

// The bytes to load the game from; "persistence.slot.empty" for an empty slot.
SaveFileVersion loadSlotSave(const std::filesystem::path& slot, const Database& database,
                             const SaveFileVersion& current, const std::string& dailyZone, std::string_view writer,
                             std::int64_t worldRevision, const MigrationProgress& progress,
                             const TradePayloads* tradePayloads = nullptr);
// The same for a slot whose current bytes were already read as a Save10 document into `read`.
SaveFileVersion loadSlotSave(const std::filesystem::path& slot, const Database& database,
                             const SaveFileVersion& current, const SlotDocumentRead& read, const std::string& dailyZone,
                             std::string_view writer, std::int64_t worldRevision, const MigrationProgress& progress,
                             const TradePayloads* tradePayloads = nullptr);
SaveFileVersion installSaveIntoSlot(const std::filesystem::path& target, std::string bytes, const Database& database,
                                    const SaveFileVersion& current, const std::string& dailyZone,
                                    std::string_view writer, std::int64_t worldRevision, std::string_view displayName,
                                    const MigrationProgress& progress, const TradePayloads* tradePayloads = nullptr);

}  // namespace yorl
