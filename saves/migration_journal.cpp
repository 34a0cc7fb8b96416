// The migration journal beside a target and the fresh, recovery and finishing phases of a migration.
#include "saves/migration_journal.h"

#include <regex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "core/calendar/calendar_zone.h"
#include "core/localized_text.h"
#include "saves/backup_files.h"
#include "saves/backup_writes.h"
#include "saves/save_envelope.h"
#include "saves/save_names.h"
#include "saves/slot_files.h"
#include "saves/stale_leftovers.h"
#include "saves/stored_save_fields.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Replaces a save file by its converted form so that a run cut short after its journal was
// committed can be completed by the next call. migrateSlotSave first settles a pending journal
// through recover; otherwise it converts, stores the source as a backup, commits a journal and
// lets finish replace the target and empty the journal. The load and install functions check their
// input, settle the display name and call it. Recovery relies on the order backup, journal,
// target, emptied journal.
constexpr std::size_t kJournalByteLimit = 16384;

LocalizedText changedMessage() {
  return localizedText("persistence.load.changed", "The save has changed. Please select it again.", {});
}

void report(const MigrationProgress& progress, int step) {
  if (progress) progress(step);
}

// No digest stands for a target that does not exist, which keeps it apart from an existing empty
// file, whose bytes do have a digest.
std::optional<Sha256Digest> digestOf(const SaveFileVersion& version) {
  if (!version.present) return std::nullopt;
  return sha256Digest(version.bytes);
}

// Uses a transaction of its own at the journal path, separate from the target's. Empty bytes mark
// the migration as done, and the code here treats an empty journal like none.
void storeJournal(const std::filesystem::path& target, std::string_view bytes) {
  SlotTransaction journal(migrationJournalPath(target));
  writeFileBytes(journal.payload(), bytes);
  journal.commit();
}

// The open operation on one target: its transaction, the expectation it checks, and the observer.
struct Migration {
  const std::filesystem::path& target;
  const Database& database;
  SaveFileVersion current;
  const MigrationProgress& progress;
  SlotTransaction transaction;
  // The link trade's payload formats, which prove a stored trade of a text save; nullptr when not given.
  const TradePayloads* tradePayloads = nullptr;

  void requireUnchanged() const { SlotExpectation{target, current}.requireUnchangedForLoad(); }

  // Once the journal names the change, a failure no longer undoes it: the next load completes it from the journal.
  // The player hears that, not only the failure.
  SaveFileVersion finish(const std::string& candidate) {
    try {
      return finishSteps(candidate);
    } catch (const std::exception& error) {
      if (!completesAtNextLoad(candidate)) throw;
      if (carriesPlayerText(error)) {
        throw LocalizedError<std::runtime_error>(
            localizedText("persistence.migration.completes_at_load",
                          "The save change could not be finished now ({error}), but it is already recorded and will "
                          "complete the next time this save is loaded.",
                          {{"error", exceptionText(error)}}));
      }
      // A cause without words for the player goes to the session log; the sentence says where to find it.
      logErrorCause(error);
      throw LocalizedError<std::runtime_error>(
          localizedText("persistence.migration.completes_at_load_unexplained",
                        "The save change could not be finished now, but it is already recorded and will complete the "
                        "next time this save is loaded. The session log names the cause.",
                        {}));
    }
  }

  // The journal is still pending and the target holds what the journal expects or the result: the next
  // load's recovery then finishes exactly this change. Anything else keeps the original failure: another
  // writer changed the target, the files cannot be read, or there is no file yet that a load could open.
  bool completesAtNextLoad(const std::string& candidate) const {
    try {
      const std::filesystem::path journal = migrationJournalPath(target);
      if (!std::filesystem::exists(journal) || readSaveBytes(journal).empty()) return false;
      const SaveFileVersion held = readSaveFileIfPresent(target);
      return held.present && (held == current || held.bytes == candidate);
    } catch (const std::exception&) {
      return false;
    }
  }

  SaveFileVersion finishSteps(const std::string& candidate) {
    // After a crash between replacing the target and emptying the journal, the target already
    // holds the candidate, so only the remaining steps run. Otherwise the payload is written first
    // and the target compared last, directly before the commit, which keeps the time in which
    // another writer could slip in short.
    if (!(current.present && current.bytes == candidate)) {
      writeFileBytes(transaction.payload(), candidate);
      requireUnchanged();
      transaction.commit();
    }
    const SaveFileVersion result{true, candidate};
    requireFileState(target, result, changedMessage());
    report(progress, 2);
    // The observer ran in between and may have taken time, so the target is proved again before
    // the journal, which recovery would need, is emptied.
    requireFileState(target, result, changedMessage());
    storeJournal(target, "");
    report(progress, 3);
    finishBackupWrite(target, "before-save");
    return result;
  }

  // A pending journal: the same conversion is completed, or the target is left as the journal proves it.
  SaveFileVersion recover(const std::string& journalBytes, const std::optional<std::string>& incoming,
                          const std::optional<std::string>& displayName) {
    MigrationJournal journal = readMigrationJournal(journalBytes);
    // The source comes from the backup and not from the target, which may already be replaced. Its
    // digest must match the intent before anything is converted from it.
    std::string source = readSaveBytes(backupFolder(target) / journal.backup);
    if (sha256Digest(source) != journal.intent.sourceDigest) throw std::runtime_error("Save migration backup changed");
    // Only an install brings bytes. They must equal the recorded source, and the name must match
    // too, where no name and an empty name differ. A plain load skips both tests and completes
    // whatever is pending.
    if (incoming) {
      if (*incoming != source) throw std::runtime_error("Save migration source changed");
      if (displayName != journal.intent.legacyName) throw std::runtime_error("Save migration display name changed");
    }
    const std::optional<Sha256Digest> held = digestOf(current);
    // Suppose text A was to replace save X with the result B. A target holding B was replaced but
    // its journal not emptied; one holding X was not replaced yet and goes on to the replay
    // further down; anything else, A included, ends in the conflict. If there was no target at the
    // start, an absent one takes the place of X.
    if (held && *held == journal.intent.candidateDigest) {
      std::optional<SaveConversion> replayed;
      try {
        replayed = replayMigration(database, migrationSource(source), journal.intent, tradePayloads);
      } catch (const std::exception&) {
        // A converter changed since the crash cannot reproduce the candidate; the digest already
        // proves the target holds it, so it is kept.
        return finish(current.bytes);
      }
      // Stands outside the try block, so a replay that succeeds with different bytes is refused,
      // whereas one that throws is tolerated.
      if (replayed->candidateBytes != current.bytes) throw std::runtime_error("Save migration candidate changed");
      return finish(replayed->candidateBytes);
    }
    if (held != journal.expectedDigest) {
      throw LocalizedError<std::runtime_error>(localizedText(
          "persistence.migration.conflict",
          "Save migration conflicts with the current slot. The original save is kept in the backup {backup}.",
          {{"backup", journal.backup}}));
    }
    std::optional<SaveConversion> replayed;
    try {
      replayed = replayMigration(database, migrationSource(source), journal.intent, tradePayloads);
    } catch (const std::exception&) {
      // The target still holds what it held before: convert afresh from the backup with the same
      // parameters and record the new candidate before the target is replaced.
    }
    if (replayed) return finish(replayed->candidateBytes);
    const MigrationIntent& before = journal.intent;
    SaveConversion fresh = convertLegacySave(database, migrationSource(std::move(source)), before.dailyZone,
                                             before.writer, before.worldRevision, before.legacyName, tradePayloads);
    // Only the intent changes; the backup and the expected digest still describe the same start.
    // The new journal has to be committed before finish runs, or a crash after the replacement
    // would leave a target that matches neither digest of the old journal, which the next load
    // reports as a conflict.
    journal.intent = prepareMigration(fresh, before.legacyName);
    requireUnchanged();
    storeJournal(target, writeMigrationJournal(journal));
    return finish(fresh.candidateBytes);
  }
};

const std::regex& backupNamePattern() {
  // The whole name has to fit, and the last digit group is optional:
  // before-save-00000001-000002-000003-4.yorl passes with or without the "-4". The name is later
  // joined to the backup folder, and as the pattern admits no path separator, the journal cannot
  // name a path outside that folder.
  static const std::regex pattern(R"(before-save-[0-9]{8}-[0-9]{6}-[0-9]{6}(-[0-9]+)?\.yorl)");
  return pattern;
}

}  // namespace

std::filesystem::path migrationJournalPath(const std::filesystem::path& target) {
  return withSuffix(target, ".migration");
}

namespace {

Json parseJournal(std::string_view bytes) {
  if (bytes.size() > kJournalByteLimit) throw std::runtime_error("Save migration journal exceeds its limit");
  Json root = parseBoundedJson(bytes.begin(), bytes.end(), kSaveInputPolicy);
  // The member count closes the form: two members without expectedDigest, three with it, so an
  // unknown extra member is refused.
  const bool hasExpected = root.is_object() && root.contains("expectedDigest");
  if (!root.is_object() || !root.contains("intent") || !root.contains("backup") ||
      root.size() != (hasExpected ? 3u : 2u) || !root.at("backup").is_string()) {
    throw std::runtime_error("Invalid save migration journal");
  }
  if (!std::regex_match(root.at("backup").get_ref<const std::string&>(), backupNamePattern())) {
    throw std::runtime_error("Invalid save migration backup name");
  }
  return root;
}

}  // namespace

std::string migrationJournalBackup(std::string_view bytes) { return parseJournal(bytes).at("backup"); }

MigrationJournal readMigrationJournal(std::string_view bytes) {
  const Json root = parseJournal(bytes);
  const bool hasExpected = root.contains("expectedDigest");
  MigrationJournal journal;
  journal.backup = root.at("backup").get<std::string>();
  journal.intent = readMigrationIntent(root.at("intent").dump());
  // A left-out expectedDigest means the target held the source itself, null means it did not exist
  // and leaves the field empty, and a string is the digest of what it held.
  if (!hasExpected) {
    journal.expectedDigest = journal.intent.sourceDigest;
  } else if (const Json& expected = root.at("expectedDigest"); !expected.is_null()) {
    journal.expectedDigest = parseSha256Digest(expected.get<std::string>());
  }
  return journal;
}

std::string writeMigrationJournal(const MigrationJournal& journal) {
  // No digest is written as null and not left out, because readMigrationJournal takes a left-out
  // member for the source digest.
  const Json expected = journal.expectedDigest ? Json(sha256ToHex(*journal.expectedDigest)) : Json(nullptr);
  return "{\"backup\":" + Json(journal.backup).dump() + ",\"expectedDigest\":" + expected.dump() +
         ",\"intent\":" + writeMigrationIntent(journal.intent) + "}";
}

SaveFileVersion migrateSlotSave(const std::filesystem::path& target, const std::optional<std::string>& incoming,
                                const Database& database, const SaveFileVersion& current, const std::string& dailyZone,
                                std::string_view writer, std::int64_t worldRevision,
                                const std::optional<std::string>& displayName, const MigrationProgress& progress,
                                const TradePayloads* tradePayloads, const SlotDocumentRead* read) {
  if (incoming) read = nullptr;
  if (!target.parent_path().empty()) std::filesystem::create_directories(target.parent_path());
  clearStaleSaveLeftovers(target);
  Migration migration{target, database, current, progress, SlotTransaction(target, true), tradePayloads};
  migration.requireUnchanged();
  const std::filesystem::path journalFile = migrationJournalPath(target);
  checkRegularFile(journalFile);
  const std::string journalBytes = std::filesystem::exists(journalFile) ? readSaveBytes(journalFile) : std::string();
  // An unfinished change is settled before the new source or its name is looked at. An install
  // gets the completed earlier change back if its bytes and name match the journal, and throws if
  // they differ.
  if (!journalBytes.empty()) return migration.recover(journalBytes, incoming, displayName);

  const std::string& source = incoming ? *incoming : current.bytes;
  std::optional<State> confirmed;
  // Installing the same text twice need not convert it twice: if the target is confirmed as its
  // migrated form and the name agrees, it is returned unwritten. A confirmation that throws is no
  // error here and leads on to the normal conversion.
  if (incoming && current.present) {
    try {
      confirmed = confirmMigratedSave(database, source, current.bytes, tradePayloads);
    } catch (const std::exception&) {
      confirmed.reset();
    }
  }
  if (read != nullptr && read->nameFailure) std::rethrow_exception(read->nameFailure);
  std::optional<std::string> effectiveName = read != nullptr ? read->name : readSaveName(source);
  // A name inside the source wins. The caller's name fills in for a text save only, so a JSON save
  // without a name counts as nameless in the comparison below.
  if (!effectiveName && !isJsonSaveBytes(source)) effectiveName = displayName;
  if (confirmed && confirmed->saveName == effectiveName) {
    migration.requireUnchanged();
    return current;
  }
  if (read != nullptr) {
    // A Save10 document converts to itself once its zone is known; it was read and checked with the State.
    calendarZoneIndex(dailyZone);
    const SaveFileVersion result{true, source};
    requireFileState(target, result, changedMessage());
    return result;
  }

  SaveConversion conversion = convertLegacySave(database, migrationSource(source), dailyZone, writer, worldRevision,
                                                displayName, tradePayloads);
  // Source and result are the same bytes, so one committed replacement does the work and no
  // journal is needed. The target is compared both before and after the backup of its old bytes,
  // because writing that backup takes time.
  if (conversion.candidateBytes == conversion.sourceBytes) {
    const std::string& candidate = conversion.candidateBytes;
    if (!(current.present && current.bytes == candidate)) {
      writeFileBytes(migration.transaction.payload(), candidate);
      migration.requireUnchanged();
      if (current.present) makeBeforeSaveBackup(target, current.bytes);
      migration.requireUnchanged();
      migration.transaction.commit();
    }
    const SaveFileVersion result{true, candidate};
    requireFileState(target, result, changedMessage());
    return result;
  }

  const std::filesystem::path backup = newBackupPath(target, "before-save");
  // The name file goes first, so a crash in between leaves a name without its backup, not a backup
  // that lost its name. When an install replaces a different save, that one gets a backup of its
  // own, while the journal names the one holding the source.
  if (displayName) storeFileDurably(withSuffix(backup, ".name"), *displayName);
  storeFileDurably(backup, conversion.sourceBytes);
  if (current.present && current.bytes != conversion.sourceBytes) makeBeforeSaveBackup(target, current.bytes);
  report(progress, 0);
  MigrationJournal journal{prepareMigration(conversion, displayName), backup.filename().string(), digestOf(current)};
  migration.requireUnchanged();
  // Until this commit a failure leaves the target as it was; after it, recover can complete the
  // change.
  storeJournal(target, writeMigrationJournal(journal));
  report(progress, 1);
  return migration.finish(conversion.candidateBytes);
}

SaveFileVersion loadSlotSave(const std::filesystem::path& slot, const Database& database,
                             const SaveFileVersion& current, const std::string& dailyZone, std::string_view writer,
                             std::int64_t worldRevision, const MigrationProgress& progress,
                             const TradePayloads* tradePayloads) {
  if (!current.present) {
    throw LocalizedError<std::runtime_error>(localizedText("persistence.slot.empty", "This save slot is empty.", {}));
  }
  std::optional<std::string> name = readSlotNameFile(slot);
  // An empty name becomes no name; otherwise the intent and the backup's name file would be given
  // an empty one.
  if (name->empty()) name.reset();
  return migrateSlotSave(slot, std::nullopt, database, current, dailyZone, writer, worldRevision, name, progress,
                         tradePayloads);
}

SaveFileVersion loadSlotSave(const std::filesystem::path& slot, const Database& database,
                             const SaveFileVersion& current, const SlotDocumentRead& read, const std::string& dailyZone,
                             std::string_view writer, std::int64_t worldRevision, const MigrationProgress& progress,
                             const TradePayloads* tradePayloads) {
  // An empty slot also ends here, as a caller's error and not with the player's message of the
  // other overload.
  if (!current.present || !isJsonSaveBytes(current.bytes)) {
    throw std::invalid_argument("A read Save10 document needs the bytes it was read from");
  }
  std::optional<std::string> name = readSlotNameFile(slot);
  if (name->empty()) name.reset();
  return migrateSlotSave(slot, std::nullopt, database, current, dailyZone, writer, worldRevision, name, progress,
                         tradePayloads, &read);
}

SaveFileVersion installSaveIntoSlot(const std::filesystem::path& target, std::string bytes, const Database& database,
                                    const SaveFileVersion& current, const std::string& dailyZone,
                                    std::string_view writer, std::int64_t worldRevision, std::string_view displayName,
                                    const MigrationProgress& progress, const TradePayloads* tradePayloads) {
  // A refused name throws before any file is touched.
  validateSaveName(displayName);
  std::optional<std::string> name;
  if (!displayName.empty()) name = std::string(displayName);
  return migrateSlotSave(target, std::move(bytes), database, current, dailyZone, writer, worldRevision, name, progress,
                         tradePayloads);
}

}  // namespace yorl
