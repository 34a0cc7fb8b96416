// The game server stand-in's realtime actions: room tickets that point at the room stand-in, the encounter status,
// block lists kept per account and reports.
#include <cstdio>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "doubles/game_server_replies.h"
#include "doubles/game_server_stand_in.h"

namespace yorl::test {

namespace {

using RealtimeJson = nlohmann::json;

// Entries come out in the map's text order, so id "10" is listed before "2"; an empty map gives an
// empty array, not null.
RealtimeJson blockListJson(const std::map<std::string, std::string>& entries) {
  RealtimeJson list = RealtimeJson::array();
  for (const auto& [id, name] : entries) list.push_back({{"id", id}, {"username", name}});
  return {{"blocked", list}};
}

}  // namespace

void GameServerStandIn::setRoomEndpoint(std::string endpoint) {
  const std::lock_guard lock(mutex_);
  roomEndpoint_ = std::move(endpoint);
}

// Erasing the entry makes a ticket single-use: a second call with the same text finds nothing. The
// name is moved out first because the erase destroys it.
std::optional<std::string> GameServerStandIn::redeemTicket(const std::string& ticket) {
  const std::lock_guard lock(mutex_);
  const auto found = tickets_.find(ticket);
  if (found == tickets_.end()) return std::nullopt;
  std::string account = std::move(found->second);
  tickets_.erase(found);
  return account;
}

std::string GameServerStandIn::accountId(const std::string& name) {
  const std::lock_guard lock(mutex_);
  return accountIdLocked(name);
}

// Expects the caller to hold the mutex, which is not recursive, so code already under the lock
// must call this and not accountId. The blank entry is inserted before the size is read, so the
// first name gets "1" and the second "2"; a known name keeps its number.
std::string GameServerStandIn::accountIdLocked(const std::string& name) {
  const auto [it, added] = accountIds_.emplace(name, std::string());
  if (added) it->second = std::to_string(accountIds_.size());
  return it->second;
}

std::vector<std::string> GameServerStandIn::realtimeReports() const {
  const std::lock_guard lock(mutex_);
  return realtimeReports_;
}

ScriptedReply GameServerStandIn::realtimeAnswer(const std::string& action, const std::string& bodyText,
                                                const std::string& player) {
  if (player.empty()) return stand_in::failure(401, "authentication_required", "Sign in first");
  // With exceptions off, malformed text gives a discarded value here instead of a throw; the
  // ticket, status and blocks actions answer without reading it.
  const RealtimeJson body = RealtimeJson::parse(bodyText, nullptr, false);
  if (action == "realtime.ticket") {
    char ticket[65];
    // The counter rises before use, so the first ticket is 51ce7001 padded with zeros to 64
    // digits; the buffer's 65th byte holds the terminator.
    std::snprintf(ticket, sizeof ticket, "%064llx", static_cast<unsigned long long>(0x51ce7000u + ++ticketsIssued_));
    tickets_[ticket] = player;
    return stand_in::success({{"ticket", ticket},
                              {"endpoint", roomEndpoint_},
                              {"protocol", 22},
                              {"compatibility", {{"network", 22}, {"save", 10}, {"scriptApi", 8}, {"world", 31}}}});
  }
  if (action == "realtime.status") return stand_in::success({{"serverTime", 0}, {"state", "absent"}});
  if (action == "realtime.blocks") return stand_in::success(blockListJson(blocks_[player]));
  const RealtimeJson target = body.value("targetId", RealtimeJson());
  // A missing targetId becomes null and is refused here, as are "7", -7 and 7.0; a plain 7 passes.
  if (!target.is_number_unsigned() || target.get<std::uint64_t>() == 0)
    return stand_in::failure(400, "invalid_target", "Invalid target");
  const std::string targetId = std::to_string(target.get<std::uint64_t>());
  if (action == "realtime.block" || action == "realtime.unblock") {
    std::string name;
    // The map is keyed by name, so the number is searched for among the values. Only accounts
    // already given a number can be found.
    for (const auto& [account, id] : accountIds_)
      if (id == targetId) name = account;
    if (name.empty()) return stand_in::failure(404, "player_not_found", "Unknown player");
    if (action == "realtime.block")
      blocks_[player][targetId] = name;
    else
      blocks_[player].erase(targetId);
    return stand_in::success(blockListJson(blocks_[player]));
  }
  if (action == "realtime.report") {
    realtimeReports_.push_back(RealtimeJson{{"targetId", targetId},
                                            {"description", body.value("description", std::string())},
                                            {"requestId", body.value("requestId", std::string())}}
                                   .dump());
    // The size is read after the append, so the first report gets id 1.
    return stand_in::success({{"id", static_cast<std::int64_t>(realtimeReports_.size())}});
  }
  return stand_in::failure(400, "unknown_action", "Unknown action");
}

}  // namespace yorl::test
