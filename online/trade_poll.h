// The window-free driver of a trade: each step collects a finished reply, writes a save the trade asks for after
// checking it against the running game, and sends the next trade request on a worker of its own.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "core/localized_text.h"
#include "net/http_transport.h"
#include "online/trade_traffic.h"

namespace yorl {

struct TradePollHooks {
  // The game server's request address.
  std::string endpoint;
  // A transport of the worker's own in game-server mode.
  std::function<std::unique_ptr<net::HttpTransport>()> makeTransport;
  // The sign-in token the requests carry.
  std::function<std::string()> token;
  // The running game written as a save file now.
  std::function<std::string()> currentSave;
  // Writes the bytes to the game's save; throws when it cannot. Used only without beginCheckpoint.
  std::function<void(const std::string& bytes)> writeSave;
  // Speaks a notice at once; may be empty.
  std::function<void(const LocalizedText& text)> announce;
  // Saves the bytes where the running game lives: true when that target confirms the save later (an online slot,
  // a OneDrive working copy), false when it was saved now; throws what refuses it at once. When empty, writeSave
  // saves them.
  std::function<bool(const std::string& bytes)> beginCheckpoint;
  // The outcome of a save that beginCheckpoint started, once it has finished: an empty text for success; nothing
  // while it runs.
  std::function<std::optional<LocalizedText>()> checkpointOutcome;
};

class TradePoll {
 public:
  TradePoll(TradeTraffic& progress, TradePollHooks hooks);
  // Waits for a request still in flight: its worker is bounded by the transport's own time limits.
  ~TradePoll();
  TradePoll(const TradePoll&) = delete;
  TradePoll& operator=(const TradePoll&) = delete;

  // One step; true when something changed.
  bool poll();
  bool requestInFlight() const { return pending_.valid(); }

 private:
  bool collect();
  bool checkpoint();
  bool send();

  TradeTraffic& progress_;
  TradePollHooks hooks_;
  std::future<net::HttpResponse> pending_;
  // The digest of a save handed to a target that confirms it later, until it settled.
  std::string slotCheckpointDigest_;
};

}  // namespace yorl
