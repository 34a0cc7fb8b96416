// Room passwords, room ids, the Trade Center's requests and the paged room list.
#include "online/trade_rooms.h"

#include <stdexcept>

#include "core/random.h"
#include "online/online_session.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

bool carriesPassword(const std::string& action) { return action == "trade.create" || action == "trade.join"; }

[[noreturn]] void throwRoomList(const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

}  // namespace

std::optional<LocalizedText> tradeRoomPasswordRefusal(const std::string& password) {
  switch (checkPassword(password, kTradeRoomPasswordMinimum)) {
    case 0:
      return std::nullopt;
    case 1:
      return localizedText("account.room.password_short", "A room password needs at least four characters.", {});
    case 2:
      return localizedText("account.form.password_long", "This password is too long. Use no more than 72 UTF-8 bytes.",
                           {});
    default:
      return localizedText("account.form.password_invalid", "The password contains an unsupported character.", {});
  }
}

// The form matters: TradeProgress::begin() accepts exactly 32 digits from 0-9 and a-f.
std::string newTradeRoomId(Random& random) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 32; ++i) id.push_back(kDigits[random.nextInRange(0, 15)]);
  return id;
}

// Throws before anything is changed, so the pending request and its retry copy stay as they were.
void TradeCenterRequests::queue(const std::string& action, Json body) {
  if (pending_) {
    throw LocalizedError<std::runtime_error>(localizedText("trade.request.busy", "The request is still running.", {}));
  }
  body["action"] = action;
  queued_ = body.dump();
  action_ = action;
  needsPassword_ = carriesPassword(action);
  // Erased after dump(), so the password leaves in queued_ and does not reach last_.
  body.erase("roomPassword");
  last_ = std::move(body);
  pending_ = true;
}

// pending_ stays set until finish(), so taking the text does not yet allow another queue().
std::string TradeCenterRequests::take() { return std::exchange(queued_, {}); }

bool TradeCenterRequests::retry() {
  if (last_.is_null() || needsPassword_) return false;
  queue(action_, last_);
  return true;
}

// The cursor goes with the rooms: a reloaded list may begin with the same cursor, which addPage()
// would otherwise refuse.
void TradeRoomList::clear() {
  rooms_.clear();
  cursor_.clear();
}

std::optional<std::string> TradeRoomList::addPage(const Json& data) {
  for (const Json& room : data.at("rooms")) {
    // The 10000th room is still taken and the next one throws; rooms appended before that stay in
    // the list.
    if (rooms_.size() >= kTradeRoomLimit) throwRoomList("trade.rooms.too_many", "Too many trade rooms.");
    rooms_.push_back(room);
  }
  const Json& next = data.at("next");
  if (next.is_null()) {
    cursor_.clear();
    return std::nullopt;
  }
  const std::string cursor = next.get<std::string>();
  // The same cursor twice running would ask for one page again and again.
  if (cursor == cursor_) throwRoomList("trade.rooms.invalid", "Invalid trade room list.");
  cursor_ = cursor;
  return cursor;
}

// Rows without an id are passed over. The index holds until clear(), since addPage() just appends.
std::optional<std::size_t> TradeRoomList::find(const std::string& id) const {
  for (std::size_t i = 0; i < rooms_.size(); ++i) {
    const auto member = rooms_[i].find("id");
    if (member != rooms_[i].end() && *member == Json(id)) return i;
  }
  return std::nullopt;
}

}  // namespace yorl
