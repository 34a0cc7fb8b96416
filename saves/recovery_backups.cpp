// Recovery snapshots that the game runs from without touching the slot, and the automatic backups of the running game.
#include "saves/recovery_backups.h"

#include <optional>
#include <regex>
#include <set>
#include <stdexcept>

#include "content/database.h"
#include "core/localized_text.h"
#include "game/game.h"
#include "saves/backup_files.h"
#include "saves/backup_writes.h"
#include "saves/legacy_conversion.h"
#include "saves/save_names.h"
#include "saves/slot_files.h"
#include "saves/stale_leftovers.h"
#include "saves/stored_save_fields.h"

namespace yorl {

namespace {

// Keeps copies beside a save file without writing the save itself: recovery snapshots made from
// given bytes, and automatic backups written from the running game. processRecoverySnapshots looks
// for a snapshot it can reuse, first one with a matching pending journal, then one already holding
// the migrated save, and creates a new one only when both searches fail. Either way
// installSaveIntoSlot does the work, with the snapshot as its target. The automatic backup is
// driven by repeated calls of tickAutomaticBackup, which keeps its state in the caller's timer.
constexpr std::size_t kRecoverySnapshotLimit = 128;

std::set<std::filesystem::path> pendingRecoverySnapshots(const std::filesystem::path& folder) {
  static const std::regex kRecoveryName(R"(recovery-[0-9]{8}-[0-9]{6}-[0-9]{6}(-[0-9]+)?\.yorl(\.migration)?)");
  std::set<std::filesystem::path> snapshots;
  if (!std::filesystem::exists(folder)) return snapshots;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!std::regex_match(name, kRecoveryName)) continue;
    checkRegularFile(entry.path());
    // A journal is listed under its snapshot's name, with the 10 characters of ".migration" cut
    // off. A snapshot whose journal was committed before the file itself existed is therefore
    // found too, and a pair of both files counts once towards the limit: 128 snapshots pass, the
    // 129th throws.
    const std::string snapshot = name.ends_with(".migration") ? name.substr(0, name.size() - 10) : name;
    snapshots.insert(folder / snapshot);
    if (snapshots.size() > kRecoverySnapshotLimit) throw std::runtime_error("Too many pending recovery snapshots");
  }
  return snapshots;
}

}  // namespace

SaveFileVersion writeRecoverySnapshot(const std::filesystem::path& saveFile, std::string_view bytes) {
  if (bytes.size() > kSaveByteLimit) {
    throw LocalizedError<std::runtime_error>(localizedText("persistence.save.large", "The save exceeds 16 MiB.", {}));
  }
  clearStaleSaveLeftovers(saveFile);
  const std::filesystem::path snapshot = newBackupPath(saveFile, "recovery");
  {
    // The inner block ends the transaction before finishBackupWrite runs.
    SlotTransaction transaction(snapshot);
    writeFileBytes(transaction.payload(), bytes);
    transaction.commit();
  }
  finishBackupWrite(saveFile, "recovery");
  return SaveFileVersion{true, std::string(bytes)};
}

SaveFileVersion processRecoverySnapshots(const std::filesystem::path& saveFile, const std::string& bytes,
                                         const Database& database, const std::string& dailyZone,
                                         std::string_view writer, std::int64_t worldRevision,
                                         std::string_view displayName, const MigrationProgress& progress,
                                         const TradePayloads* tradePayloads) {
  const Sha256Digest digest = migrationSource(bytes).digest;
  validateSaveName(displayName);
  std::optional<std::string> legacyName;
  if (!displayName.empty()) legacyName = std::string(displayName);
  std::optional<std::string> effectiveName = readSaveName(bytes);
  if (!effectiveName && !isJsonSaveBytes(bytes)) effectiveName = legacyName;

  if (saveFile.has_parent_path()) std::filesystem::create_directories(saveFile.parent_path());
  clearStaleSaveLeftovers(saveFile);
  std::filesystem::path ownerLock = saveFile;
  ownerLock += ".recovery-owner";
  // Stays open until the method returns and is not committed here. It has a path of its own, apart
  // from the transactions that installSaveIntoSlot opens on the snapshots, and it comes before the
  // scan so that search and install both happen under it.
  const SlotTransaction owner(ownerLock);
  const std::filesystem::path folder = backupFolder(saveFile);
  checkPathWithoutLinks(folder);
  const std::set<std::filesystem::path> snapshots = pendingRecoverySnapshots(folder);

  const auto installInto = [&](const std::filesystem::path& snapshot, const SaveFileVersion& current) {
    SaveFileVersion result = installSaveIntoSlot(snapshot, bytes, database, current, dailyZone, writer, worldRevision,
                                                 displayName, progress, tradePayloads);
    finishBackupWrite(saveFile, "recovery");
    return result;
  };
  for (const std::filesystem::path& snapshot : snapshots) {
    const std::filesystem::path journal = migrationJournalPath(snapshot);
    if (!std::filesystem::exists(journal)) continue;
    const std::string journalBytes = readSaveBytes(journal);
    if (journalBytes.empty()) continue;
    const MigrationJournal pending = readMigrationJournal(journalBytes);
    // Both must match, because recover throws when the source or the display name differs from the
    // journal. Other pending journals are passed over. The snapshot may not exist yet, so its
    // present state is read and not assumed.
    if (pending.intent.sourceDigest == digest && pending.intent.legacyName == legacyName) {
      return installInto(snapshot, readSaveFileIfPresent(snapshot));
    }
  }
  // Goes from the highest name down; the digit groups have fixed widths, so their text order is
  // their numeric order. Entries known only from a journal have no file and are skipped.
  for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
    if (!std::filesystem::exists(*it)) continue;
    const std::string held = readSaveBytes(*it);
    std::optional<std::string> heldName;
    try {
      heldName = confirmMigratedSave(database, bytes, held, tradePayloads).saveName;
    } catch (const std::exception&) {
      continue;
    }
    // The same save under another name is not reused. When no journal is pending there,
    // migrateSlotSave confirms the match again and returns the held bytes unwritten.
    if (heldName == effectiveName) return installInto(*it, SaveFileVersion{true, held});
  }
  return installInto(newBackupPath(saveFile, "recovery"), SaveFileVersion{});
}

void makeAutomaticBackup(const std::filesystem::path& saveFile, const Game& game) {
  if (!game.isSafePoint()) {
    throw LocalizedError<std::runtime_error>(
        localizedText("persistence.backup.unavailable",
                      "Finish the battle, dialogue, or Vodara Zozuv challenge before making a backup.", {}));
  }
  clearStaleSaveLeftovers(saveFile);
  const std::filesystem::path backup = newBackupPath(saveFile, "auto");
  {
    SlotTransaction transaction(backup);
    game.writeSaveFile(transaction.payload());
    transaction.commit();
  }
  finishBackupWrite(saveFile, "auto");
}

bool tickAutomaticBackup(AutomaticBackupTimer& timer, const Game& game, std::uint64_t now) {
  if (timer.dueTick == 0) {
    // A due tick of 0 means the timer is not armed yet, so the first call only starts the
    // interval: at tick 5000 the backup falls due at 5000 plus the interval.
    timer.dueTick = now + kAutomaticBackupIntervalMs;
    return false;
  }
  // When the time has come but the game is busy or a menu is open, the due tick stays as it is, so
  // the backup is made at the first later call that finds both conditions met.
  if (now < timer.dueTick || !game.isSafePoint() || !game.menus().current().empty()) return false;
  // Set before the attempt, so that if makeAutomaticBackup throws, the next try waits for the
  // retry time and does not come with the very next call. Success replaces it by the full
  // interval.
  timer.dueTick = now + kAutomaticBackupRetryMs;
  makeAutomaticBackup(timer.saveFile, game);
  timer.dueTick = now + kAutomaticBackupIntervalMs;
  return true;
}

}  // namespace yorl
