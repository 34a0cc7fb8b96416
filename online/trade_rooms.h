// The Trade Center's room requests: the room password rules, a new room's id, the create and join requests with
// the password kept only until the request is sent, and the room list read page by page within its limits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/localized_text.h"

namespace yorl {

class Random;

inline constexpr std::size_t kTradeRoomPasswordMinimum = 4;
inline constexpr std::size_t kTradeRoomLimit = 10000;

// Why a typed room password is refused, in the order the rules are checked (too long, not UTF-8, too short);
// nothing for a password that may be sent.
std::optional<LocalizedText> tradeRoomPasswordRefusal(const std::string& password);

// 32 lower-case hexadecimal digits drawn from the game's random source.
std::string newTradeRoomId(Random& random);

// The one Trade Center request in flight and the last one sent. A room password travels in the request that
// needs it and is dropped once that request is taken: "Try again" after a refused or lost create or join asks
// for the password again instead of resending a copy kept in memory.
class TradeCenterRequests {
 public:
  // Queues a request; "trade.create" and "trade.join" carry the password. Throws "trade.request.busy" while one
  // is pending.
  void queue(const std::string& action, nlohmann::json body);
  // Moves the queued text out (empty when none) and keeps a copy without its password for a retry.
  std::string take();
  // The request has been answered or failed.
  void finish() { pending_ = false; }
  bool isPending() const { return pending_; }
  const std::string& action() const { return action_; }
  // Queues the last request again; false, queuing nothing, when it needs a password that must be typed again.
  bool retry();
  // The last request's room fields, so that a retry that needs the password can ask for it.
  const nlohmann::json& lastRequest() const { return last_; }

 private:
  std::string queued_;
  std::string action_;
  nlohmann::json last_;
  bool needsPassword_ = false;
  bool pending_ = false;
};

// The room list as it loads: every page's rooms appended, at most 10000, and the "next" cursor followed unless it
// repeats the previous one.
class TradeRoomList {
 public:
  void clear();
  // Appends a "trade.rooms" reply's data; answers the cursor of the next page to ask for, or nothing when the list
  // is complete. Throws "trade.rooms.too_many" or "trade.rooms.invalid".
  std::optional<std::string> addPage(const nlohmann::json& data);
  const std::vector<nlohmann::json>& rooms() const { return rooms_; }
  // After a refresh: the row of the room with that id, or nothing when it is no longer listed.
  std::optional<std::size_t> find(const std::string& id) const;

 private:
  std::vector<nlohmann::json> rooms_;
  std::string cursor_;
};

}  // namespace yorl
