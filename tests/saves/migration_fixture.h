// Targets for the migration tests: a slot with a text save, and the candidate its conversion must give.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "legacy_fixture.h"
#include "save_test_support.h"
#include "saves/legacy_conversion.h"
#include "saves/migration_journal.h"
#include "saves/slot_files.h"
#include "support/temp_folder.h"

namespace yorl::test {

// Fixes the zone and version arguments for converting, loading and installing, so the bytes
// candidateOf computes directly can be compared with what loadSlot and installInto leave on disk.
inline constexpr const char* kMigrationZone = "Europe/Berlin";

inline std::string sourceText() { return unnamedLegacyText(legacyState()); }

inline std::string candidateOf(const std::string& source, const std::optional<std::string>& name) {
  return convertLegacySave(saveDatabase(), migrationSource(source), kMigrationZone, "orvane", 31, name).candidateBytes;
}

// Reads the file afresh on each call, so a repeated load starts from what an interrupted one left.
inline SaveFileVersion loadSlot(const std::filesystem::path& slot, const MigrationProgress& progress = {}) {
  return loadSlotSave(slot, saveDatabase(), readSaveFileIfPresent(slot), kMigrationZone, "orvane", 31, progress);
}

inline SaveFileVersion installInto(const std::filesystem::path& target, const std::string& bytes,
                                   const std::string& name, const MigrationProgress& progress = {}) {
  return installSaveIntoSlot(target, bytes, saveDatabase(), readSaveFileIfPresent(target), kMigrationZone, "orvane", 31,
                             name, progress);
}

// Gives empty text for a missing journal as well as an emptied one; a test that must tell them
// apart has to check that the file exists.
inline std::string journalOf(const std::filesystem::path& target) {
  const auto file = migrationJournalPath(target);
  return std::filesystem::exists(file) ? fileBytes(file) : std::string();
}

}  // namespace yorl::test
