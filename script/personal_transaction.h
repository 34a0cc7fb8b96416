// Requests by which a script changes what it keeps about the player: session state writes and
// personal transactions, with their readers and the game's transaction rule.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

struct lua_State;

namespace yorl {

using ScriptStateValue = std::variant<bool, std::int64_t, std::string>;

// Field name to value, at most 64 entries.
using ScriptStateWrites = std::map<std::string, ScriptStateValue>;

// A script may name cash and game_coin only; bp exists for the game's own purses.
enum class ScriptCurrency { cash = 0, bp = 1, game_coin = 2 };

struct TransactionArrival {
  std::string from;
  std::string to;
  bool consume = false;

  bool operator==(const TransactionArrival&) const = default;
};

// One all-or-nothing change of the player's personal state of a package, the bag and the purses.
struct PersonalTransaction {
  std::int64_t expectedRevision = 0;
  ScriptStateWrites writes;
  std::map<std::string, std::int32_t> inventoryDeltas;
  std::optional<TransactionArrival> arrival;
  std::optional<std::string> zevuduzReward;
  std::map<ScriptCurrency, std::int32_t> currencyDeltas;
  ScriptStateWrites expected;

  bool operator==(const PersonalTransaction&) const = default;
};

struct RequestPersonalTransaction {
  std::string requestId;
  std::string sourceId;
  PersonalTransaction transaction;

  bool operator==(const RequestPersonalTransaction&) const = default;
};

// Throws std::invalid_argument "Invalid personal script transaction" unless the transaction has a
// valid shape (revision, counts, names, value ranges, currencies, item deltas, reward and arrival).
void validatePersonalScriptTransaction(const PersonalTransaction& transaction);

// Reads the state-write table on top of the Lua stack.
ScriptStateWrites readScriptStateWrites(lua_State* L);

// Reads the transaction table on top of the Lua stack; the result has passed the transaction rule.
PersonalTransaction readScriptTransaction(lua_State* L);

}  // namespace yorl
