// The local working copies of online save slots, one folder per account, and the transfer journal that makes a
// transfer between the game server and a working copy survive a stop half-way: staging it, finishing it once the
// server confirmed it, installing a downloaded save and giving a transfer up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "saves/recovery_backups.h"
#include "saves/slot_transaction.h"

namespace yorl {

class Database;
class Game;
class GameParts;
class TradePayloads;

// The running game's save file as the window keeps it: what the game last read or wrote there, what it was loaded
// from, and which file its automatic backups follow.
class ActiveSaveFile {
 public:
  virtual ~ActiveSaveFile() = default;
  virtual std::filesystem::path file() const = 0;
  virtual int slot() const = 0;
  // A OneDrive working copy is played.
  virtual bool playsCloudCopy() const = 0;
  virtual SaveFileVersion fileVersion() const = 0;
  // Absent for a new game.
  virtual std::optional<SaveFileVersion> loadedBaseline() const = 0;
  virtual void setVersions(const SaveFileVersion& fileVersion, const std::optional<SaveFileVersion>& baseline) = 0;
  // Another operation replaced the file: the next save of the running game treats it as changed elsewhere.
  virtual void markReplaced() = 0;
  // Makes the file the running game's save file, read as it is now; the first automatic backup comes five minutes
  // later.
  virtual void bind(const std::filesystem::path& file, int slot) = 0;
  // The file whose automatic backups and recovery snapshots the running game keeps.
  virtual std::filesystem::path backupFile() const = 0;
};

// The active save of a run without a window.
class ActiveSaveRecord final : public ActiveSaveFile {
 public:
  explicit ActiveSaveRecord(std::function<std::uint64_t()> clock) : clock_(std::move(clock)) {}

  std::filesystem::path file() const override { return path; }
  int slot() const override { return slotNumber; }
  bool playsCloudCopy() const override { return cloudMode; }
  SaveFileVersion fileVersion() const override { return version; }
  std::optional<SaveFileVersion> loadedBaseline() const override { return baseline; }
  void setVersions(const SaveFileVersion& fileVersion, const std::optional<SaveFileVersion>& loaded) override;
  void markReplaced() override;
  void bind(const std::filesystem::path& file, int slot) override;
  std::filesystem::path backupFile() const override { return backup.saveFile; }

  std::filesystem::path path;
  int slotNumber = 0;
  bool cloudMode = false;
  SaveFileVersion version;
  std::optional<SaveFileVersion> baseline;
  bool replaced = false;
  AutomaticBackupTimer backup;

 private:
  std::function<std::uint64_t()> clock_;
};

// What a save written here carries besides its bytes.
struct SaveProvenance {
  std::string timeZone = "Etc/UTC";
  std::string writer = "orvane";
  std::int64_t worldRevision = 31;
  // The game writes current save documents: an older text save is converted on its way into a slot. A game that
  // keeps older text saves itself stores and plays one exactly as it came.
  bool convertsOlderSaves = true;
  // The game's trade payload formats, which prove a stored link trade of an older save converted here; without them
  // such a save is refused.
  const TradePayloads* tradePayloads = nullptr;
};

// Installs the bytes into the slot file, validated and durably, when it still holds `expected`; answers what it
// holds now.
SaveFileVersion installSave(const std::filesystem::path& file, const std::string& bytes, const Database& database,
                            const SaveFileVersion& expected, const SaveProvenance& provenance);

class OnlineWorkingCopies {
 public:
  // The online-saves folder of the user folder; the journal is "pending.json" in it.
  explicit OnlineWorkingCopies(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path journalPath() const { return root_ / "pending.json"; }
  // The journal's content as last read at start or written here; empty while no transfer is pending.
  const std::string& journal() const { return journal_; }
  void useJournal(std::string content) { journal_ = std::move(content); }

  // The account's folder: the lower-case hexadecimal SHA-256 of its name (signed out: of the empty name).
  std::filesystem::path accountFolder(const std::string& account) const;
  // The working copy of an online slot 0 to 4. Every slot keeps its own folder, so its backups are its own.
  std::filesystem::path slotFile(const std::string& account, int slot) const;

  // Remembers what the file holds now, before a request about it goes out; `overwrite` false keeps an earlier entry.
  void record(const std::filesystem::path& file, bool overwrite);
  const std::map<std::filesystem::path, SaveFileVersion>& records() const { return records_; }

  struct Context {
    GameParts& game;
    const Database& database;
    ActiveSaveFile& active;
    SaveProvenance provenance;
  };
  // "discard-journal".
  void discardJournal(const nlohmann::json& order);
  // "stage", "committed", "install" or "discard" of the working copy named by "owner" and "slot"; answers the result
  // text (empty where the kind has none). Any other kind is refused as unknown.
  std::string run(const std::string& kind, const nlohmann::json& order, Context& context);

 private:
  void stage(const std::filesystem::path& file, const nlohmann::json& order, Context& context);
  std::string finish(const std::string& kind, const std::filesystem::path& file, const nlohmann::json& order,
                     Context& context);
  void discard(const std::filesystem::path& file, const nlohmann::json& order);
  void replaceJournal(const std::string& content, bool archive);

  std::filesystem::path root_;
  std::string journal_;
  std::map<std::filesystem::path, SaveFileVersion> records_;
};

// The members of a local work order, read strictly: a missing member or one of another JSON type refuses the order.
namespace order {
const std::string& text(const nlohmann::json& order, const char* name);
// Absent: false.
bool flag(const nlohmann::json& order, const char* name);
// A whole number 0 to 4; a fraction, a truth value or a number outside refuses the order with the given text.
int slot(const nlohmann::json& order, bool online);
}  // namespace order

}  // namespace yorl
