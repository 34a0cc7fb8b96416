// The stored link trade as one "metadata:trade:" line of the older text save.
#include <stdexcept>

#include "core/localized_text.h"
#include "saves/trade_checkpoint.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// The colon-ended prefix keeps the trade lines together in the sorted set, so lower_bound on it
// lands on the first one, or on a line without the prefix when there is none. The reader and the
// writer both rely on this.
constexpr std::string_view kTradeLinePrefix = "metadata:trade:";
// Applies to the JSON text after the prefix and is tested before parsing, so an oversized line
// costs no parse.
constexpr std::size_t kMaxTradeLineBytes = 1024;

[[noreturn]] void throwInvalidTradeLine() {
  throw LocalizedError<std::runtime_error>(
      localizedText("persistence.trade.checkpoint_invalid", "The stored trade request is invalid.", {}));
}

const Json& member(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throwInvalidTradeLine();
  return *found;
}

std::string stringMember(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throwInvalidTradeLine();
  return value.get<std::string>();
}

// An integer member within the bounds; a value of another kind or outside them is a mismatch.
std::int32_t integerMember(const Json& object, const char* key, std::int64_t low, std::int64_t high) {
  const Json& value = member(object, key);
  requireTradeCheckpointMatch(value.is_number_integer());
  // A number stored as unsigned is compared as unsigned first, because one above the int64 range
  // would turn negative when read as int64: 18446744073709551615 would become -1.
  const bool inRange = value.is_number_unsigned()
                           ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                           : value.get<std::int64_t>() >= low && value.get<std::int64_t>() <= high;
  // The unsigned branch tested only the upper bound, so the lower one is applied here. With bounds
  // 2 and 2, a stored 1 passes the first test and fails this one.
  requireTradeCheckpointMatch(inRange && value.get<std::int64_t>() >= low);
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

// Text that is not JSON, a missing member or a non-string where a string belongs gives the
// "checkpoint_invalid" error; the other refusals here are mismatches.
TradeCheckpoint readTradeLine(std::string_view text) {
  requireTradeCheckpointMatch(text.size() <= kMaxTradeLineBytes);
  Json object;
  try {
    object = Json::parse(text);
  } catch (const Json::parse_error&) {
    throwInvalidTradeLine();
  }
  // Dumping writes the keys sorted and without spaces, so equality admits just that one spelling.
  // {"b":1,"a":2} would dump as {"a":2,"b":1} and be refused, as would a repeated key.
  requireTradeCheckpointMatch(object.is_object() && object.dump() == text);
  integerMember(object, "version", 2, 2);
  // Eleven members are looked up by name in this function, so this count leaves no room for an
  // unknown one.
  requireTradeCheckpointMatch(object.size() == 11);
  TradeCheckpoint record;
  record.revision = integerMember(object, "revision", 0, 2147483646);
  record.partyIndex = integerMember(object, "partyIndex", 0, 5);
  requireTradeCheckpointMatch(member(object, "applied").is_boolean());
  record.account = stringMember(object, "account");
  record.room = stringMember(object, "room");
  record.offeredDigest = stringMember(object, "offeredDigest");
  record.receivedDigest = stringMember(object, "receivedDigest");
  record.resultDigest = stringMember(object, "resultDigest");
  record.applied = object.at("applied").get<bool>();
  record.wireVersion = integerMember(object, "wireVersion", 2, 2);
  record.localDigest = stringMember(object, "localDigest");
  record.version = 2;
  checkTradeCheckpointForm(record);
  return record;
}

}  // namespace

void writeTradeCheckpointLine(const State& state, std::set<std::string>& lines) {
  const auto existing = lines.lower_bound(std::string(kTradeLinePrefix));
  // Runs before the early return, so a set that already holds a trade line is refused even when
  // the state has no trade.
  requireTradeCheckpointMatch(existing == lines.end() || !existing->starts_with(kTradeLinePrefix));
  if (!state.trade) return;
  const TradeCheckpoint& record = *state.trade;
  checkTradeCheckpointForm(record);
  requireTradeCheckpointMatch(record.version == 2);
  // These must stay the same eleven members that readTradeLine demands; their order here does not
  // matter, since the JSON object sorts its keys.
  const Json object = {{"account", record.account},
                       {"applied", record.applied},
                       {"localDigest", record.localDigest},
                       {"offeredDigest", record.offeredDigest},
                       {"partyIndex", record.partyIndex},
                       {"receivedDigest", record.receivedDigest},
                       {"resultDigest", record.resultDigest},
                       {"revision", record.revision},
                       {"room", record.room},
                       {"version", 2},
                       {"wireVersion", 2}};
  lines.insert(std::string(kTradeLinePrefix) + object.dump());
}

// Moves the record out of the flags into state.trade. A line is erased only after it was decoded,
// so a refused line stays among the flags.
void readTradeCheckpointLine(State& state) {
  auto line = state.flags.lower_bound(std::string(kTradeLinePrefix));
  while (line != state.flags.end() && line->starts_with(kTradeLinePrefix)) {
    // Fails on a second trade line, since the first has filled state.trade by then, and equally
    // when the state came in with a trade.
    requireTradeCheckpointMatch(!state.trade.has_value());
    state.trade = readTradeLine(std::string_view(*line).substr(kTradeLinePrefix.size()));
    line = state.flags.erase(line);
  }
}

}  // namespace yorl
