// The state of the online saves session and the operations its files share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "game/base/action.h"
#include "game/game_parts.h"
#include "online/database_saves.h"
#include "online/online_save_binding.h"
#include "online/online_save_checkpoint.h"
#include "online/online_save_local_copies.h"
#include "online/online_save_replies.h"
#include "online/online_saves_in_flight.h"
#include "online/online_saves_view.h"

namespace yorl {

class Database;
class Game;
class OnlineSavesPoll;
class OnlineSession;
class BoundOnlineSaveFeature;
class TradePayloads;

// A text of the online saves, built from its key, English text and arguments.
LocalizedText savesText(std::string key, std::string english, std::map<std::string, LocalizedText> arguments = {});
[[noreturn]] void refuseWith(LocalizedText text);
// The game's trade payload formats as the session's attached driver was given them; none without a driver.
const TradePayloads* driverTradePayloads(const DatabaseSaves::Impl& session);

struct DatabaseSaves::Impl {
  using Json = nlohmann::json;
  using Action = std::function<void()>;

  struct NameEdit {
    int field = 0;  // 0 the save name, 1 the player name
    Json data;
    std::string account;
  };
  using Row = OnlineSavesView::Row;

  Impl(DatabaseSaves& owner, Game& game, const Database& database, OnlineSession& online);

  DatabaseSaves& self;
  GameParts game;
  const Database& database;
  OnlineSession& online;
  // The open screen, its menu and what it says.
  OnlineSavesView view{game, database};
  // The one request or local work order running.
  OnlineSavesInFlight inFlight;
  // The running game's online slot.
  OnlineSaveBinding binding;
  // The copies between local and online slots, with the save bytes they prepare.
  OnlineSaveLocalCopies localCopies{*this};
  // The running game's save a trade asks for.
  OnlineSaveCheckpoint checkpoint;

  bool staged = false;
  int requestedSlot = -1;
  int stayClosed = 0;
  std::string purpose = "manage";
  Json slotList = Json::array();
  Json envelope;
  Json installOrder;
  Json putReply;
  std::optional<NameEdit> nameEdit;

  // The feature through which the game's Save asks for the binding; it outlives the session in the game's list.
  BoundOnlineSaveFeature* bindingFeature = nullptr;
  std::unique_ptr<OnlineSavesPoll> driver;

  // ---- the session (database_saves.cpp) ----
  bool stillRunning();
  // The sealed regions' access the game's region travel asks for.
  void requestSealedAccess();
  void checkAccess();
  void finishCheckpoint(LocalizedText text);
  std::string signedInName() const;
  std::string runningSaveText() const;

  // ---- requests and replies (database_saves_replies.cpp) ----
  void requireSignedIn();
  void request(const std::string& action, Json members);
  void queueLocalWork(const std::string& kind, Json order);
  void beginTransfer(int slot, std::uint64_t revision, bool bind, const std::optional<std::string>& saveText,
                     std::optional<int> rename);
  void checkPayload(const std::string& text) const;
  void failed(const LocalizedText& text);
  void response(std::uint32_t status, const std::string& body);
  void applyGet(const Json& data);
  void applyPut(const Json& data);
  void applyList(const Json& data);
  static LocalizedText reportFailure(const std::exception& error);

  // ---- transfers and local results (database_saves_transfers.cpp) ----
  void restorePendingTransfer(const std::string& text);
  void localResult(bool ok, const std::string& result);
  void committed();
  void discarded(bool journal);
  void renamed(const std::string& result);
  void install(const std::string& result);
  void installSave(const Json& order, const std::string& result);
  void startNewGameOnline();

  // ---- menus (database_saves_menus.cpp) ----
  void menu(LocalizedText menuTitle, std::vector<Row> rows, int selected, Action back);
  // The root page, focused on the row given: the row that opened the page the player comes back from.
  void root(int selected = 0);
  void management();
  void list(const std::string& listPurpose);
  void slots(int selected);
  void chooseSlot(int slot);
  void runSlotAction(int slot, const Json& entry);
  void transferMenu();
  void pendingMenu();
  void retryTransfer();
  void continueInBackground();
  // Closes the screens; with an action the window runs it next, else the game goes back where it came from.
  void close(std::optional<yorl::Action> followUp = std::nullopt);
};

}  // namespace yorl
