// The online save slots of a signed-in player: their spoken menus, the binding of the running game to one slot, and
// the crash-safe transfer of a save to the game server. The session touches neither the network nor the disk: it
// leaves one game-API request or one local work order at a time as text, and its driver (online_saves_poll.h)
// carries it out and hands the outcome back on the same thread.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/localized_text.h"
#include "online/online_saves_work.h"
#include "shell/shell_services.h"

namespace yorl {

class Database;
class Game;
class OnlineSavesPoll;
class GameParts;
class OnlineSession;
struct OnlineSavesPollHooks;

// The text of an error as the player may hear it: a localized error's own text, else its message without the input a
// JSON reader quotes ("last read: …"), which may be part of a save or a request.
LocalizedText spokenErrorText(const std::exception& error);

class DatabaseSaves final : public shell::OnlineSaves, public OnlineSavesWork {
 public:
  DatabaseSaves(Game& game, const Database& database, OnlineSession& online);
  ~DatabaseSaves() override;
  DatabaseSaves(const DatabaseSaves&) = delete;
  DatabaseSaves& operator=(const DatabaseSaves&) = delete;

  // ---- the window's road in ----
  // Reads the stored transfer file and takes up what it holds; the driver, when attached, keeps the path.
  void restorePendingTransfer(const std::filesystem::path& journal) override;
  bool isOpen() const override;
  // "manage", "load" or "new".
  void open(const std::string& purpose) override;
  void back() override;
  void repeatFocusedRow() override;
  // false renames the save, true the player.
  bool requestSelectedSlot(bool playerName) override;
  void choose(int row) override;
  bool hasBoundSave() const override;
  void saveToBoundSlot(bool quick) override { saveOnline(quick); }
  bool hasUnconfirmedTransfer() const override;
  void unbindLoadedSave() override;
  // One step of the attached driver; nothing without one.
  void poll() override;

  // Builds the driver that performs the requests and local work of this session.
  void attachDriver(const OnlineSavesPollHooks& hooks);
  // The attached driver (its working copies, the running game's save file, its local work); none before attaching.
  OnlineSavesPoll* driver();

  // ---- the session ----
  void saveOnline(bool quick);
  // The text of the stored transfer file (empty when there is none).
  void restorePendingTransfer(const std::string& text);
  bool isBusy() const;
  // The online slot the running game is bound to (-1 when none), the revision it was loaded or last stored at, and the
  // account that owns it. The revision outlives an unbinding: nothing reads it until the next binding sets it.
  int boundSlot() const;
  std::uint64_t boundRevision() const;
  std::string boundOwner() const;
  // Saves the running game to its online slot during a trade; the outcome comes from takeCheckpoint.
  void checkpoint(const std::string& saveText);
  // The outcome of the last checkpoint once, an empty text for success; nothing while it runs.
  std::optional<LocalizedText> takeCheckpoint();

  // ---- the driver's contract ----
  std::string takeRequest() override;
  std::string token() const override;
  void response(std::uint32_t status, const std::string& body) override;
  void serviceFailed() override;
  std::string takeLocalWork() override;
  void localResult(bool ok, const std::string& result) override;
  std::string signedInAccount() const override;
  GameParts& workGame() override;
  const Database& workDatabase() const override;

  struct Impl;
  Impl& internals() { return *impl_; }
  const Impl& internals() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl
