// Recovery snapshots that the game runs from without touching the slot, and the automatic backups of the running game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "saves/migration_journal.h"
#include "saves/slot_transaction.h"

namespace yorl {

class Database;
class Game;

// The first automatic backup and every later one after a success; a failure is tried again sooner.
inline constexpr std::uint64_t kAutomaticBackupIntervalMs = 300000;
inline constexpr std::uint64_t kAutomaticBackupRetryMs = 60000;

struct AutomaticBackupTimer {
  // The save file whose backups folder receives the backups.
  std::filesystem::path saveFile;
  // Millisecond tick when the next backup is due; 0 while not armed.
  std::uint64_t dueTick = 0;
};

// Stores the bytes unconverted as a new recovery snapshot ("persistence.save.large" past 16 MiB).
SaveFileVersion writeRecoverySnapshot(const std::filesystem::path& saveFile, std::string_view bytes);
// The snapshot that holds the bytes as a JSON save: an interrupted conversion of the same bytes is
// completed, a finished one reused, else a new snapshot is converted. Bytes of an older save holding a stored link
// trade convert only with the trade payloads that prove it.
SaveFileVersion processRecoverySnapshots(const std::filesystem::path& saveFile, const std::string& bytes,
                                         const Database& database, const std::string& dailyZone,
                                         std::string_view writer, std::int64_t worldRevision,
                                         std::string_view displayName, const MigrationProgress& progress,
                                         const TradePayloads* tradePayloads = nullptr);
// Writes the running game as a new automatic backup ("persistence.backup.unavailable" outside a safe point).
void makeAutomaticBackup(const std::filesystem::path& saveFile, const Game& game);
// One step of the timer; true when a backup was written. A failure passes through with the next try
// a minute ahead.
bool tickAutomaticBackup(AutomaticBackupTimer& timer, const Game& game, std::uint64_t now);

}  // namespace yorl
