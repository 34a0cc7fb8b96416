// Working copies of online slots and the transfer journal: every file change goes through the save layer's durable
// replacement, and every change is checked against what this window last saw there.
#include "online/online_working_copies.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/sha256.h"
#include "game/game_parts.h"
#include "online/database_saves_impl.h"
#include "saves/migration_journal.h"
#include "saves/save_validation.h"
#include "saves/slot_write.h"
#include "saves/transfer_journal.h"

namespace yorl {

using Json = nlohmann::json;

namespace order {

const std::string& text(const Json& order, const char* name) {
  const Json& value = order.at(name);
  if (!value.is_string()) throw std::invalid_argument(std::string("The order member ") + name + " is not a text");
  return value.get_ref<const std::string&>();
}

bool flag(const Json& order, const char* name) {
  const auto found = order.find(name);
  if (found == order.end()) return false;
  if (!found->is_boolean()) throw std::invalid_argument(std::string("The order member ") + name + " is not a flag");
  return found->get<bool>();
}

int slot(const Json& order, bool online) {
  const Json& value = order.at("slot");
  // Only a whole number names a slot: a fraction or a truth value converted to one would touch another slot's file.
  const bool whole = value.is_number_integer();
  const std::int64_t number = whole ? value.get<std::int64_t>() : -1;
  if (!whole || number < 0 || number > 4) {
    if (online) refuseWith(savesText("windows.database.slot_invalid", "Invalid online save slot."));
    refuseWith(savesText("database.local.slot_invalid", "Invalid local save slot."));
  }
  return static_cast<int>(number);
}

}  // namespace order

namespace {

[[noreturn]] void workingCopyChanged() {
  refuseWith(savesText("windows.database.working_changed",
                       "The local online working copy has changed. Please load it again."));
}

}  // namespace

SaveFileVersion installSave(const std::filesystem::path& file, const std::string& bytes, const Database& database,
                            const SaveFileVersion& expected, const SaveProvenance& p) {
  if (p.convertsOlderSaves) {
    return installSaveIntoSlot(file, bytes, database, expected, p.timeZone, p.writer, p.worldRevision, {}, {},
                               p.tradePayloads);
  }
  validateSaveBytes(bytes, database);
  writeSlotSave(file, bytes, expected);
  return SaveFileVersion{true, bytes};
}

void ActiveSaveRecord::setVersions(const SaveFileVersion& fileVersion, const std::optional<SaveFileVersion>& loaded) {
  version = fileVersion;
  baseline = loaded;
}

void ActiveSaveRecord::markReplaced() {
  baseline.reset();
  replaced = true;
}

void ActiveSaveRecord::bind(const std::filesystem::path& file, int slot) {
  cloudMode = false;
  slotNumber = slot;
  path = file;
  backup = AutomaticBackupTimer{file, clock_() + kAutomaticBackupIntervalMs};
  version = readSaveFileIfPresent(file);
  baseline = version;
  replaced = false;
}

OnlineWorkingCopies::OnlineWorkingCopies(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path OnlineWorkingCopies::accountFolder(const std::string& account) const {
  return root_ / sha256Hex(account);
}

std::filesystem::path OnlineWorkingCopies::slotFile(const std::string& account, int slot) const {
  if (slot < 0 || slot > 4) refuseWith(savesText("windows.database.slot_invalid", "Invalid online save slot."));
  return accountFolder(account) / ("slot-" + std::to_string(slot)) / "save.yorl";
}

void OnlineWorkingCopies::record(const std::filesystem::path& file, bool overwrite) {
  if (!overwrite && records_.contains(file)) return;
  records_[file] = readSaveFileIfPresent(file);
}

void OnlineWorkingCopies::replaceJournal(const std::string& content, bool archive) {
  // A refused replacement leaves the file and what this window believes it holds as they were.
  replaceLocalJournal(journalPath(), journal_, content, archive);
  journal_ = content;
}

void OnlineWorkingCopies::discardJournal(const Json& order) {
  // A journal that another game window replaced since is as changed as one the session saw older.
  if (order.at("journalDigest") != Json(sha256Hex(journal_)) || readLocalJournal(journalPath()) != journal_) {
    refuseWith(
        savesText("windows.database.pending_changed", "The pending transfer has changed. Please select it again."));
  }
  replaceJournal({}, true);
}

std::string OnlineWorkingCopies::run(const std::string& kind, const Json& order, Context& context) {
  const std::string& owner = order::text(order, "owner");
  const std::filesystem::path file = slotFile(owner, order::slot(order, true));
  if (kind == "stage") {
    stage(file, order, context);
    return {};
  }
  if (kind == "committed" || kind == "install") return finish(kind, file, order, context);
  if (kind == "discard") {
    discard(file, order);
    return {};
  }
  refuseWith(savesText("windows.database.action_unknown", "Unknown local save action."));
}

void OnlineWorkingCopies::stage(const std::filesystem::path& file, const Json& order, Context& context) {
  const bool bind = order::flag(order, "bind");
  const SaveFileVersion current = readSaveFileIfPresent(file);
  SaveFileVersion& entry = records_.try_emplace(file, current).first->second;
  // The running game's own file is compared with what the game loaded or last saved, not with an older record.
  if (const std::optional<SaveFileVersion> baseline = context.active.loadedBaseline();
      bind && baseline && context.active.file() == file) {
    entry = *baseline;
  }
  if (!(current == entry)) workingCopyChanged();
  Json staged = order;
  staged.erase("kind");
  replaceJournal(staged.dump(), false);
}

std::string OnlineWorkingCopies::finish(const std::string& kind, const std::filesystem::path& file, const Json& order,
                                        Context& context) {
  const bool install = kind == "install";
  const bool newGame = order::flag(order, "newGame");
  const bool resume = order::flag(order, "resume");
  const bool bind = install || order::flag(order, "bind");
  const SaveProvenance& p = context.provenance;
  if (install && !context.game.screen().atStartScreen) {
    // The running game is kept before anything is replaced; a game that cannot be written now (a battle) refuses
    // the install before any file changes.
    std::ostringstream running;
    context.game.writeSave(running);
    if (const std::filesystem::path backupFile = context.active.backupFile(); !backupFile.empty()) {
      (void)processRecoverySnapshots(backupFile, running.str(), context.database, p.timeZone, p.writer, p.worldRevision,
                                     {}, {}, p.tradePayloads);
    }
  }
  std::string result;
  if (!newGame) {
    if (resume) records_[file] = readSaveFileIfPresent(file);
    const auto entry = records_.find(file);
    if (entry == records_.end())
      refuseWith(savesText("windows.database.reselect", "Please select the online save again."));
    entry->second = installSave(file, order::text(order, "bytes"), context.database, entry->second, p);
    result = Json{{"bytes", entry->second.bytes}}.dump();
  }
  if (kind == "committed") replaceJournal({}, false);
  if (bind) {
    context.active.bind(file, order::slot(order, true));
    if (!newGame) {
      const SaveFileVersion& stored = records_.at(file);
      context.active.setVersions(stored, stored);
    }
  }
  return result;
}

void OnlineWorkingCopies::discard(const std::filesystem::path& file, const Json& order) {
  // The transfer is given up, its save is not: it stays beside the working copy as a recovery snapshot.
  (void)writeRecoverySnapshot(file, order::text(order, "bytes"));
  replaceJournal({}, false);
}

}  // namespace yorl
