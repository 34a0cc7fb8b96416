// The window-free step of the online saves session: each step collects a finished reply, performs one local work
// order, and sends the next game-API request on a thread of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "net/http_transport.h"
#include "online/local_slot_orders.h"
#include "online/online_save_requests.h"
#include "online/online_working_copies.h"

namespace yorl {

class OnlineSavesWork;

struct OnlineSavesPollHooks {
  // The game server's request address.
  std::string endpoint;
  // A transport of the worker's own in game-server mode.
  std::function<std::unique_ptr<net::HttpTransport>()> makeTransport;
  // Speaks a notice at once (already in the player's language).
  std::function<void(const std::string& text)> announce;
  // Shows a name form (its description as JSON text) and answers the compact JSON text of its answer, nothing when
  // cancelled; empty while the caller runs no dialogs (a rename then fails as local work).
  std::function<std::optional<std::string>(const std::string& description)> showForm;
  // Redraws after a step that changed something.
  std::function<void()> refresh;
  // The folder of the five local save slots that copies read and write; empty refuses those copies.
  std::filesystem::path saveRoot;
  // The running game's save file as the window keeps it; without one the step keeps its own record.
  ActiveSaveFile* activeSave = nullptr;
  // Milliseconds of the tick count, for the automatic backups of a file bound here; empty: the system's.
  std::function<std::uint64_t()> clock;
  // The system's time zone, written into saves installed here; empty: the game's own.
  std::function<std::string()> timeZone;
  // The game's trade payload formats, handed to every conversion of an older save here; none refuses an older save
  // that holds a stored link trade.
  const TradePayloads* tradePayloads = nullptr;
};

class OnlineSavesPoll {
 public:
  OnlineSavesPoll(OnlineSavesWork& saves, OnlineSavesPollHooks hooks);
  // Waits for a request still in flight: its worker is bounded by the transport's own time limits.
  ~OnlineSavesPoll();
  OnlineSavesPoll(const OnlineSavesPoll&) = delete;
  OnlineSavesPoll& operator=(const OnlineSavesPoll&) = delete;

  // The stored transfer file and the content last read from it; every change replaces exactly that content.
  void useJournal(std::filesystem::path journal, std::string content);
  // One step; true when the screen should be refreshed.
  bool poll();
  bool requestInFlight() const { return requests_.running(); }
  // The working copies and the journal; absent until a journal is in use.
  OnlineWorkingCopies* workingCopies() { return copies_ ? &*copies_ : nullptr; }
  ActiveSaveFile& activeSave() { return hooks_.activeSave != nullptr ? *hooks_.activeSave : ownActive_; }
  // Runs one local work order text; its result text, or the exception that fails it.
  std::string runOrder(const std::string& order);
  // The game's trade payload formats the hooks gave; none when not given.
  const TradePayloads* tradePayloads() const { return hooks_.tradePayloads; }

 private:
  bool work(std::optional<LocalizedText>& notice);
  SaveProvenance provenance() const;

  OnlineSavesWork& saves_;
  OnlineSavesPollHooks hooks_;
  ActiveSaveRecord ownActive_;
  std::optional<OnlineWorkingCopies> copies_;
  OnlineSaveRequests requests_;
  // The session's content database does not change, so a slot text it accepted once is not read in full again.
  AcceptedSaveTexts acceptedSlotTexts_;
};

}  // namespace yorl
