// The transaction rule and the readers of state writes and personal transactions from script tables.
#include "script/personal_transaction.h"

#include <lua5.4/lua.hpp>

#include <stdexcept>

#include "core/refuse.h"
#include "script/script_text.h"
#include "script/script_value_readers.h"

namespace yorl {
namespace {

// Reads state writes and whole personal transactions from Lua tables and holds the rule a
// transaction must meet. readScriptTransaction checks the field set, reads each part through its
// own helper and passes the result to validatePersonalScriptTransaction. The helpers refuse what
// cannot be represented, such as a wrong type or an oversized number, while hasValidShape judges
// the finished record, so transactions built without Lua can be held to the same rule. Each helper
// leaves the Lua stack as it found it on success, which keeps the absolute table indexes valid.
constexpr std::size_t kMaxStateWrites = 64;
constexpr std::size_t kMaxStateTextBytes = 512;
constexpr std::size_t kMaxInventoryDeltas = 64;
constexpr std::size_t kMaxCurrencyDeltas = 2;
constexpr std::int32_t kMaxItemDelta = 9999;

bool isValidStateValue(const ScriptStateValue& value) {
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    return *number >= -kScriptSafeInteger && *number <= kScriptSafeInteger;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    return text->size() <= kMaxStateTextBytes && scriptTextLength(*text).has_value();
  }
  // A boolean has no range to check.
  return true;
}

bool isValidStateMap(const ScriptStateWrites& writes) {
  if (writes.size() > kMaxStateWrites) return false;
  for (const auto& [name, value] : writes) {
    if (!isScriptIdentifier(name) || !isValidStateValue(value)) return false;
  }
  return true;
}

bool hasValidShape(const PersonalTransaction& t) {
  if (t.expectedRevision < 0 || t.expectedRevision > kScriptSafeInteger) return false;
  if (t.writes.size() > kMaxStateWrites || t.expected.size() > kMaxStateWrites ||
      t.inventoryDeltas.size() > kMaxInventoryDeltas || t.currencyDeltas.size() > kMaxCurrencyDeltas) {
    return false;
  }
  // Something must actually change. An arrival, a reward or expected values alone are not enough,
  // while a single item delta of -1 is, even with no writes.
  if (t.writes.empty() && t.inventoryDeltas.empty() && t.currencyDeltas.empty()) return false;
  if (t.zevuduzReward && !isScriptIdentifier(*t.zevuduzReward)) return false;
  // An arrival has to lead somewhere else, so equal ends are refused.
  if (t.arrival && (!isScriptIdentifier(t.arrival->from) || !isScriptIdentifier(t.arrival->to) ||
                    t.arrival->from == t.arrival->to)) {
    return false;
  }
  if (!isValidStateMap(t.writes) || !isValidStateMap(t.expected)) return false;
  for (const auto& [currency, delta] : t.currencyDeltas) {
    // The enum also contains bp, which a script transaction may not touch. A zero delta is refused
    // as well, as it is for items below.
    if ((currency != ScriptCurrency::cash && currency != ScriptCurrency::game_coin) || delta == 0) return false;
  }
  for (const auto& [item, delta] : t.inventoryDeltas) {
    if (!isScriptIdentifier(item) || delta == 0 || delta < -kMaxItemDelta || delta > kMaxItemDelta) return false;
  }
  return true;
}

// Pushes field `name` of the table at `slot`, reads it as state writes and pops it.
ScriptStateWrites readStateWritesField(lua_State* L, int slot, const char* name) {
  // readScriptStateWrites works on the top of the stack, so the field is pushed there first and
  // removed afterwards.
  readScriptField(L, slot, name);
  ScriptStateWrites writes = readScriptStateWrites(L);
  lua_pop(L, 1);
  return writes;
}

std::map<std::string, std::int32_t> readInventoryDeltas(lua_State* L, int slot) {
  std::map<std::string, std::int32_t> deltas;
  readScriptField(L, slot, "inventoryDeltas");
  // The loop pushes keys and values, so the table needs its absolute index; a relative one would
  // point elsewhere after the first push.
  const int table = lua_gettop(L);
  checkScriptTable(L, table);
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    // The count is tested before the entry is added, so 64 entries pass and the next one is
    // refused. A float such as 2.0 is refused too, because Lua keeps it apart from the integer 2.
    if (deltas.size() >= kMaxInventoryDeltas || !lua_isinteger(L, -1)) refuse("Invalid inventory delta");
    std::string item = readScriptString(L, -2, true);
    const lua_Integer delta = lua_tointeger(L, -1);
    // The range is checked on the wide Lua integer, before the cast to 32 bits could turn a huge
    // number into a small one. Zero passes here and is refused by hasValidShape.
    if (delta < -kMaxItemDelta || delta > kMaxItemDelta) refuse("Invalid inventory delta");
    if (!deltas.emplace(std::move(item), static_cast<std::int32_t>(delta)).second) {
      refuse("Duplicate inventory delta");
    }
    // Only the value is popped. lua_next needs the key on the stack to find the next entry, and
    // removes the last key itself when the table ends.
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return deltas;
}

std::map<ScriptCurrency, std::int32_t> readCurrencyDeltas(lua_State* L, int slot) {
  std::map<ScriptCurrency, std::int32_t> deltas;
  readScriptField(L, slot, "currencyDeltas");
  const int table = lua_gettop(L);
  // This field is optional, so nil gives an empty map and the pop at the end removes the nil just
  // as it would the table.
  if (!lua_isnil(L, table)) {
    checkScriptTable(L, table);
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
      if (deltas.size() >= kMaxCurrencyDeltas || !lua_isinteger(L, -1)) refuse("Invalid currency delta");
      const std::string code = readScriptString(L, -2, true);
      const lua_Integer delta = lua_tointeger(L, -1);
      // Unlike items, currencies have no limit smaller than the 32-bit range, which is tested
      // before the cast below.
      if ((code != "cash" && code != "game_coin") || delta < INT32_MIN || delta > INT32_MAX) {
        refuse("Invalid currency delta");
      }
      const ScriptCurrency currency = code == "cash" ? ScriptCurrency::cash : ScriptCurrency::game_coin;
      if (!deltas.emplace(currency, static_cast<std::int32_t>(delta)).second) {
        refuse("Duplicate currency delta");
      }
      lua_pop(L, 1);
    }
  }
  lua_pop(L, 1);
  return deltas;
}

TransactionArrival readArrival(lua_State* L, int slot) {
  readScriptField(L, slot, "arrival");
  const int table = lua_gettop(L);
  checkScriptFieldSet(L, table, {"from", "to", "consume"}, {});
  TransactionArrival arrival;
  arrival.from = readScriptStringField(L, table, "from");
  arrival.to = readScriptStringField(L, table, "to");
  readScriptField(L, table, "consume");
  // The type is tested first because lua_toboolean counts everything except nil and false as true,
  // so 0 or the text "false" would otherwise switch consumption on.
  if (!lua_isboolean(L, -1)) refuse("Expected arrival consumption boolean");
  arrival.consume = lua_toboolean(L, -1) != 0;
  // Removes both the consume value and the arrival table beneath it.
  lua_pop(L, 2);
  return arrival;
}

bool fieldPresent(lua_State* L, int slot, const char* name) {
  readScriptField(L, slot, name);
  // An absent field and one set to nil look the same in Lua. A field set to false counts as
  // present and goes on to its reader.
  const bool present = !lua_isnil(L, -1);
  lua_pop(L, 1);
  return present;
}

}  // namespace

void validatePersonalScriptTransaction(const PersonalTransaction& transaction) {
  if (!hasValidShape(transaction)) refuse("Invalid personal script transaction");
}

ScriptStateWrites readScriptStateWrites(lua_State* L) {
  const int table = lua_gettop(L);
  checkScriptTable(L, table);
  ScriptStateWrites writes;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    if (writes.size() >= kMaxStateWrites) refuse("Too many state writes");
    std::string name = readScriptString(L, -2, true);
    ScriptStateValue value;
    // Booleans and integers are picked out first, and everything else is left to the string
    // reader. The result keeps the Lua type, so the integer 1 and the text "1" become different
    // state values.
    if (lua_isboolean(L, -1)) {
      value = lua_toboolean(L, -1) != 0;
    } else if (lua_isinteger(L, -1)) {
      value = static_cast<std::int64_t>(lua_tointeger(L, -1));
    } else {
      value = readScriptString(L, -1, false);
    }
    if (!isScriptIdentifier(name) || !isValidStateValue(value)) refuse("Invalid state write");
    if (!writes.emplace(std::move(name), std::move(value)).second) refuse("Duplicate state field");
    lua_pop(L, 1);
  }
  // The table itself is still on top of the stack here, and removing it is up to the caller.
  return writes;
}

PersonalTransaction readScriptTransaction(lua_State* L) {
  const int table = lua_gettop(L);
  checkScriptFieldSet(L, table, {"expectedRevision", "writes", "inventoryDeltas"},
                      {"arrival", "zevuduzReward", "currencyDeltas", "expected"});
  const bool hasArrival = fieldPresent(L, table, "arrival");
  const bool hasReward = fieldPresent(L, table, "zevuduzReward");

  PersonalTransaction transaction;
  readScriptField(L, table, "expectedRevision");
  // Only the type is checked at this point; a negative or too large revision is refused by the
  // final validation.
  if (!lua_isinteger(L, -1)) refuse("Expected state revision");
  transaction.expectedRevision = lua_tointeger(L, -1);
  lua_pop(L, 1);

  // Without this test a missing "expected" would reach the table check as nil. Left out, it stays
  // an empty map.
  if (fieldPresent(L, table, "expected")) transaction.expected = readStateWritesField(L, table, "expected");
  transaction.writes = readStateWritesField(L, table, "writes");
  transaction.inventoryDeltas = readInventoryDeltas(L, table);
  transaction.currencyDeltas = readCurrencyDeltas(L, table);
  if (hasArrival) transaction.arrival = readArrival(L, table);
  if (hasReward) transaction.zevuduzReward = readScriptStringField(L, table, "zevuduzReward");

  validatePersonalScriptTransaction(transaction);
  return transaction;
}

}  // namespace yorl
