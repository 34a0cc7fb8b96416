// The game server stand-in's trade rooms and trades: two seats, offers kept as sent, confirmations by digest.
#include <algorithm>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "doubles/game_server_replies.h"
#include "doubles/game_server_stand_in.h"

namespace yorl::test {

namespace {

using Json = nlohmann::json;

// Why a room password is refused, or nothing: at least four code points, at most 72 bytes of valid UTF-8 without
// control characters.
std::optional<ScriptedReply> roomPasswordRefusal(const std::string& password) {
  // The limit counts bytes, not characters: 24 three-byte characters make 72 bytes and pass, 25
  // make 75 and are refused.
  if (password.size() > 72) return stand_in::failure(400, "room_password_too_long", "Too long", "roomPassword");
  std::size_t points = 0;
  for (std::size_t i = 0; i < password.size();) {
    const auto lead = static_cast<unsigned char>(password[i]);
    // The top bits of the lead byte give the length of the sequence: 0xC3 >> 5 is 6, so two bytes;
    // 0xE2 >> 4 is 14, so three; 0xF0 >> 3 is 30, so four. A stray continuation byte such as 0x80
    // matches none and gets 0, which is refused below.
    const std::size_t length = lead < 0x80         ? 1
                               : (lead >> 5) == 6  ? 2
                               : (lead >> 4) == 14 ? 3
                               : (lead >> 3) == 30 ? 4
                                                   : 0;
    // The bound on i + length keeps the loop below from reading past the end when the last
    // character is cut short.
    bool valid = length != 0 && i + length <= password.size() && lead >= 0x20 && lead != 0x7F;
    for (std::size_t k = 1; valid && k < length; ++k)
      valid = (static_cast<unsigned char>(password[i + k]) & 0xC0) == 0x80;
    if (!valid) return stand_in::failure(400, "invalid_room_password", "Unsupported character", "roomPassword");
    i += length;
    ++points;
  }
  // Characters count here, not bytes: two two-byte letters fill four bytes but make only 2 points
  // and are too short.
  if (points < 4) return stand_in::failure(400, "room_password_too_short", "Too short", "roomPassword");
  return std::nullopt;
}

}  // namespace

void GameServerStandIn::setTradePageSize(std::size_t size) {
  const std::lock_guard lock(mutex_);
  // At least 1, because trade.rooms reads the entry at tradePageSize_ - 1 when it issues a cursor.
  tradePageSize_ = std::max<std::size_t>(size, 1);
}

std::string GameServerStandIn::addTradeRoom(const std::string& host, const std::string& room,
                                            const std::string& password) {
  const std::lock_guard lock(mutex_);
  char id[33];
  // The number is the serial openTrade is about to give. With tradeSerials_ at 0 the id is 24
  // zeros followed by abc00001; the 33rd char holds the terminator.
  std::snprintf(id, sizeof(id), "%032llx", static_cast<unsigned long long>(0xabc00000ULL + tradeSerials_ + 1));
  return openTrade(host, id, room, password);
}

std::optional<StandInTrade> GameServerStandIn::trade(const std::string& id) const {
  const std::lock_guard lock(mutex_);
  const auto it = trades_.find(id);
  if (it == trades_.end()) return std::nullopt;
  // A copy, so the caller can look at it without the lock while later requests change the stored
  // trade.
  return it->second;
}

// The flag stays set until a trade.rooms request both sends a cursor and has more rooms than one
// page; that reply uses it up.
void GameServerStandIn::repeatTradeCursorNext() {
  const std::lock_guard lock(mutex_);
  repeatTradeCursor_ = true;
}

// Takes no lock itself: addTradeRoom and addEncounterTrade already hold mutex_ when they call it.
// A trade already stored under the id would be replaced, so callers that take an id from outside
// check for it first.
std::string GameServerStandIn::openTrade(const std::string& host, const std::string& id, const std::string& room,
                                         const std::string& password) {
  StandInTrade trade;
  trade.id = id;
  trade.room = room;
  trade.password = password;
  // The host has seat 0, which the views call side "a"; whoever joins is appended as seat 1, side
  // "b".
  trade.seats.emplace_back().name = host;
  trade.serial = ++tradeSerials_;
  trades_[id] = std::move(trade);
  return id;
}

// The list, create and join actions answer and return on their own. The five actions on an
// existing trade share one lookup and seat check, change the trade in place and end in the same
// view. Each refusal returns before its action has changed the trade.
ScriptedReply GameServerStandIn::tradeAnswer(const std::string& action, const std::string& bodyText,
                                             const std::string& player) {
  if (player.empty()) return stand_in::failure(401, "authentication_required", "Sign in first");
  // Malformed text leaves this function as a parse exception, not as a reply.
  Json body = Json::parse(bodyText);

  // The trade as the asking player's seat sees it.
  const auto view = [&](const StandInTrade& trade) {
    Json players = Json::array();
    std::string side;
    for (std::size_t i = 0; i < trade.seats.size(); ++i) {
      const StandInTradeSeat& seat = trade.seats[i];
      const char* name = i == 0 ? "a" : "b";
      if (seat.name == player) side = name;
      // A seat without an offer shows null for both the offer and its digest, never an empty
      // string.
      players.push_back({{"side", name},
                         {"username", seat.name},
                         {"confirmed", seat.confirmed},
                         {"acknowledged", seat.acknowledged},
                         {"zevuduz", seat.offer.empty() ? Json() : Json(seat.offer)},
                         {"digest", seat.offer.empty() ? Json() : Json(seat.digest)}});
    }
    return Json{
        {"id", trade.id}, {"revision", trade.revision}, {"phase", trade.phase}, {"side", side}, {"players", players}};
  };

  if (action == "trade.rooms") {
    std::uint64_t after = 0;
    std::string cursorText;
    if (body.contains("after")) {
      // An "after" that is not a string becomes empty text and ends as invalid_cursor, since the
      // cursors issued below are never empty.
      cursorText = body["after"].is_string() ? body["after"].get<std::string>() : std::string();
      const auto cursor = tradeCursors_.find(cursorText);
      if (cursor == tradeCursors_.end())
        return stand_in::failure(400, "invalid_cursor", "This list position is unknown.");
      after = cursor->second.afterSerial;
    }
    std::vector<const StandInTrade*> open;
    for (const auto& [id, trade] : trades_) {
      // Players do not see their own rooms. The front seat exists in each trade because openTrade
      // adds it.
      if (trade.phase == "open" && trade.serial > after && trade.seats.front().name != player) open.push_back(&trade);
    }
    // The map is keyed by id, which says nothing about age. Paging needs ascending serials, as a
    // cursor means "everything after this serial".
    std::sort(open.begin(), open.end(), [](const auto* a, const auto* b) { return a->serial < b->serial; });
    Json rooms = Json::array();
    for (std::size_t i = 0; i < open.size() && i < tradePageSize_; ++i) {
      rooms.push_back({{"id", open[i]->id}, {"room", open[i]->room}, {"host", open[i]->seats.front().name}});
    }
    Json next = nullptr;
    // With a page size of 2 and open serials 3, 5 and 8, the page shows 3 and 5 and the cursor
    // keeps 5. The request with that cursor finds only 8 and gets a null next.
    if (open.size() > tradePageSize_) {
      // Hands back the cursor the request came with, so a client that follows it receives the same
      // page again.
      if (repeatTradeCursor_ && !cursorText.empty()) {
        repeatTradeCursor_ = false;
        next = cursorText;
      } else {
        const std::string cursor = "trade-cursor-" + std::to_string(++cursorsIssued_);
        tradeCursors_[cursor] = RoomCursor{open[tradePageSize_ - 1]->serial, false};
        next = cursor;
      }
    }
    return stand_in::success(Json{{"rooms", rooms}, {"next", next}});
  }

  if (action == "trade.list") {
    Json trades = Json::array();
    for (const auto& [id, trade] : trades_) {
      const bool seated = std::any_of(trade.seats.begin(), trade.seats.end(),
                                      [&](const StandInTradeSeat& seat) { return seat.name == player; });
      // Committed trades stay in the list, so a player can still find one that waits for an
      // acknowledgement.
      if (seated && trade.phase != "complete" && trade.phase != "cancelled") {
        trades.push_back({{"id", id}, {"phase", trade.phase}});
      }
    }
    return stand_in::success(Json{{"trades", trades}});
  }

  if (action == "trade.create" || action == "trade.join") {
    // A join must send "room" as well, although only a create reads its value.
    for (const char* key : {"id", "room", "roomPassword"}) {
      if (!body.contains(key) || !body[key].is_string()) {
        return stand_in::failure(400, "invalid_request", std::string("The member ") + key + " is missing.");
      }
    }
    const std::string id = body["id"].get<std::string>();
    const std::string password = body["roomPassword"].get<std::string>();
    if (action == "trade.create") {
      const std::string room = body["room"].get<std::string>();
      if (room.empty()) return stand_in::failure(400, "invalid_room_name", "Give the room a name.", "room");
      if (auto refusal = roomPasswordRefusal(password)) return *refusal;
      // Refusing a known id keeps openTrade from overwriting a running trade.
      if (!stand_in::lowerHex(id, 32) || trades_.contains(id))
        return stand_in::failure(400, "invalid_request", "Invalid room id.");
      return stand_in::success(Json{{"id", openTrade(player, id, room, password)}});
    }
    const auto it = trades_.find(id);
    if (it == trades_.end()) return stand_in::failure(404, "room_not_found", "This room does not exist.");
    StandInTrade& trade = it->second;
    // Checked before the phase, so a wrong password gets 403 even when the room is already full.
    if (password != trade.password) {
      return stand_in::failure(403, "wrong_room_password", "The room password is wrong.", "roomPassword");
    }
    if (trade.phase != "open" || trade.seats.size() != 1 || trade.seats.front().name == player) {
      return stand_in::failure(409, "room_full", "This room is no longer open.");
    }
    trade.seats.emplace_back().name = player;
    trade.phase = "paired";
    ++trade.revision;
    return stand_in::success(Json{{"id", id}});
  }

  static const char* const kTradeActions[] = {"trade.get", "trade.offer", "trade.cancel", "trade.confirm", "trade.ack"};
  // Decided before the lookup, so an unknown action is reported as such even if the trade does not
  // exist either.
  if (std::find(std::begin(kTradeActions), std::end(kTradeActions), action) == std::end(kTradeActions)) {
    return stand_in::failure(400, "unknown_action", "Unknown action");
  }
  const auto it = trades_.find(body.value("id", std::string()));
  if (it == trades_.end()) return stand_in::failure(404, "trade_not_found", "This trade does not exist.");
  StandInTrade& trade = it->second;
  const auto mine = std::find_if(trade.seats.begin(), trade.seats.end(),
                                 [&](const StandInTradeSeat& seat) { return seat.name == player; });
  if (mine == trade.seats.end()) return stand_in::failure(403, "not_in_trade", "You are not part of this trade.");
  const std::size_t own = static_cast<std::size_t>(mine - trade.seats.begin());
  // While the trade is open there is only one seat and this index can be past the end. Use it only
  // after a check of the seat count or of a phase that needs two seats.
  const std::size_t other = 1 - own;
  const auto conflict = [] { return stand_in::failure(409, "trade_conflict", "The trade has changed."); };

  if (action == "trade.offer") {
    if (trade.phase != "paired") return conflict();
    // Compared as JSON values, so a revision sent as the text "1" conflicts with the number 1.
    if (!body.contains("revision") || body["revision"] != Json(trade.revision)) return conflict();
    if (!body.contains("zevuduz") || !body["zevuduz"].is_string() || body["zevuduz"].get<std::string>().empty()) {
      return stand_in::failure(400, "invalid_request", "The offer is missing.");
    }
    mine->offer = body["zevuduz"].get<std::string>();
    mine->digest = stand_in::sha256Hex(mine->offer);
    // A changed offer voids both confirmations, and the new revision makes a confirmation still on
    // its way conflict: sent for revision 2, it arrives at 3.
    for (StandInTradeSeat& seat : trade.seats) seat.confirmed = false;
    ++trade.revision;
  } else if (action == "trade.confirm") {
    if (trade.phase != "paired" || trade.seats.size() != 2 || trade.seats[other].offer.empty()) return conflict();
    // Confirming does not raise the revision, so both players can confirm the same one. The
    // digests tie the confirmation to the two offers as they stand.
    if (body.value("revision", Json()) != Json(trade.revision) ||
        body.value("ownDigest", std::string()) != mine->digest ||
        body.value("otherDigest", std::string()) != trade.seats[other].digest) {
      return conflict();
    }
    // The digests are kept as the game sent them; they were compared with the seats' as text.
    trade.confirmedOwn[own] = body["ownDigest"].get<std::string>();
    trade.confirmedOther[own] = body["otherDigest"].get<std::string>();
    mine->confirmed = true;
    // The second confirmation commits. From then on offers are refused and a cancel changes
    // nothing.
    if (trade.seats[other].confirmed) trade.phase = "committed";
  } else if (action == "trade.ack") {
    // "complete" is accepted too, so an acknowledgement sent again after the end still gets the
    // view.
    if (trade.phase != "committed" && trade.phase != "complete") return conflict();
    // The digest must be the one this seat confirmed for the other side's offer, which shows that
    // the right offer arrived.
    if (body.value("receivedDigest", std::string()) != trade.confirmedOther[own]) return conflict();
    mine->acknowledged = true;
    if (trade.seats[other].acknowledged) trade.phase = "complete";
  } else if (action == "trade.cancel") {
    // In any other phase a cancel is not refused; the answer is the unchanged trade, and the phase
    // in it tells the player.
    if (trade.phase == "open" || trade.phase == "paired") trade.phase = "cancelled";
  }
  return stand_in::success(view(trade));
}

void GameServerStandIn::addEncounterTrade(const std::string& id, const std::string& inviter,
                                          const std::string& invited) {
  const std::lock_guard lock(mutex_);
  // A second call with the same id leaves the running trade as it is.
  if (trades_.contains(id)) return;
  openTrade(inviter, id, std::string(), std::string());
  StandInTrade& trade = trades_[id];
  trade.seats.emplace_back().name = invited;
  // As a room joined: the pairing is the first change of the trade.
  trade.phase = "paired";
  trade.revision = 1;
}

}  // namespace yorl::test
