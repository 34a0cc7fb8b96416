// The client's side of one trade: the server's trade state checked against the stored trade, the player's offer
// and confirmation, and the saves of the game at the points where the trade must survive a restart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"
#include "online/trade_traffic.h"

namespace yorl {

class Database;
class State;
class TradePayloads;

// What a trade needs of the running game and of the signed-in account.
class TradeHost {
 public:
  virtual ~TradeHost() = default;
  virtual State& tradeState() = 0;
  // The running game written as a save file; throws while an activity forbids saving.
  virtual std::string writeTradeSave() const = 0;
  virtual bool tradeSafePoint() const = 0;
  // Keeps the game away from other activities while a trade is open.
  virtual void holdForTrade(bool held) = 0;
  // Today as YYYYMMDD from the game's clock, empty when the calendar cannot say.
  virtual std::string tradeToday() const = 0;
  virtual std::string signInToken() const = 0;
  virtual std::string signInName() const = 0;
};

// One pending save of the game: 0 ready, 1 taken by the driver, 2 settled by a result with its digest.
class SaveCommit {
 public:
  struct Commit {
    std::string bytes;
    std::string digest;
    std::uint32_t stage = 0;
  };

  void begin(std::string bytes);
  std::string take();
  bool settle(const std::string& digest);
  void retry();
  void discard() { commit_.reset(); }
  bool isActive() const { return commit_.has_value(); }
  bool isInProgress() const { return commit_ && commit_->stage != 2; }
  bool isTaken() const { return commit_ && commit_->stage == 1; }
  const Commit& active() const;
  const std::string& digest() const { return active().digest; }

 private:
  std::optional<Commit> commit_;
};

class TradeProgress final : public TradeTraffic {
 public:
  TradeProgress(TradeHost& host, const Database& database, const TradePayloads& payloads);

  void start(const std::string& id);
  void begin(const std::string& id);
  void resumeStoredTrade();
  void abandon();

  void offer(std::int32_t partyIndex);
  bool canConfirm() const;
  void confirm();
  void cancel();
  void refresh();
  void retry();

  void request(const std::string& action, nlohmann::json body = nlohmann::json::object());
  std::string takeRequest() override;
  void applyResponse(std::int32_t status, const std::string& body) override;
  // A request that never reached the server, or whose reply was lost: it ends with the detail as the error, and the
  // trade is abandoned (cancelled at its next open state, still received when the server committed it).
  void requestFailed(const LocalizedText& detail) override;
  std::string takeCheckpoint() override { return saveCommit_.take(); }
  void checkpointResult(const std::string& digest, bool success, const LocalizedText& error) override;
  void checkpointResult(const std::string& digest, bool success, const std::string& error);

  bool isActive() const { return active_; }
  bool isBusy() const { return requestOutstanding_ || saveCommit_.isInProgress(); }
  bool isSaving() const { return saveCommit_.isInProgress(); }
  bool isAbandoned() const { return abandoned_; }
  std::string stateText() const;
  const nlohmann::json& state() const { return state_; }
  std::optional<LocalizedText> error() const { return error_; }
  const std::string& tradeId() const { return tradeId_; }
  const std::string& account() const { return account_; }
  std::int32_t offeredIndex() const { return offeredIndex_; }
  std::uint32_t saveKind() const { return saveKind_; }
  // The player's offer is on its way, or crossed a change of the trade (the partner's offer) and goes out again once
  // the trade has been read anew: no new screen is due until it is in.
  bool offerUnderWay() const { return offerAgain_ >= 0 || outstandingAction_ == "trade.offer"; }
  const SaveCommit& saveCommit() const { return saveCommit_; }

  void requireIdle() const;
  void checkOwner() const;
  void reconcile(const nlohmann::json& document);
  void beginSave(std::uint32_t kind);
  void sendConfirm();
  void sendAck();
  // Throws unless the document is a well-formed state of this trade.
  void parseTradeState(const nlohmann::json& document) const;
  const nlohmann::json& findTradeSeat(const nlohmann::json& document) const;
  const nlohmann::json* findPartnerSeat(const nlohmann::json& document) const;

 private:
  std::string offerDocument(std::int32_t partyIndex) const;
  void endStep();
  void endWithoutStoredTrade();
  void catchInto(const std::exception& failure);

  TradeHost& host_;
  const Database& database_;
  const TradePayloads& payloads_;
  std::string account_;
  std::string tradeId_;
  std::string pendingRequest_;
  SaveCommit saveCommit_;
  std::optional<LocalizedText> error_;
  nlohmann::json state_;
  std::int32_t offeredIndex_ = -1;
  bool abandoned_ = false;
  bool active_ = false;
  bool requestOutstanding_ = false;
  bool confirmSaved_ = false;
  bool receivedSaved_ = false;
  std::uint32_t saveKind_ = 0;
  // The action of the request outstanding, to tell what a refusal answered.
  std::string outstandingAction_;
  // The party index whose offer is sent again once the trade has been read anew, or -1; and how often in a row an
  // offer met a changed trade, so that a trade that keeps changing ends in its error instead of an endless round.
  std::int32_t offerAgain_ = -1;
  std::uint32_t offerCrossings_ = 0;
};

// The largest trade reply that is read.
inline constexpr std::size_t kTradeResponseByteLimit = 67112960;

}  // namespace yorl
