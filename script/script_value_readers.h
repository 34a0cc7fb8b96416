// Readers that turn plain Lua data left by a script call into C++ values under fixed limits.
// They never call Lua functions or metamethods, never convert between numbers and strings, and
// throw std::invalid_argument with one fixed message per refusal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "script/script_types.h"

struct lua_State;

namespace yorl {

// Most entries that a field lookup visits.
inline constexpr int kScriptFieldVisitLimit = 128;
// Most parameters of a message, and the most bytes their names and values take together.
inline constexpr std::size_t kScriptParameterLimit = 16;
inline constexpr std::size_t kScriptParameterBytes = 2048;
// Largest count of a message and the range of state integers (2^53 - 1).
inline constexpr std::int64_t kScriptSafeInteger = 9007199254740991;

// Passes when the value at `slot` is a table without a metatable.
void checkScriptTable(lua_State* L, int slot);

// Pushes the value of the string key `name` of the table at `slot` (nil when absent).
void readScriptField(lua_State* L, int slot, std::string_view name);

// Copies the string at `slot` after the script text rule (non-empty when `required`).
std::string readScriptString(lua_State* L, int slot, bool required);

// A required non-empty string field.
std::string readScriptStringField(lua_State* L, int slot, std::string_view name);

// A Lua integer field that fits 32 bits.
std::int32_t readScriptIntegerField(lua_State* L, int slot, std::string_view name);

// Checks a dense array of at most `limit` elements and returns its length.
std::size_t readScriptArray(lua_State* L, int slot, std::size_t limit);

// Every key must be one of the listed names and every required name must be present.
void checkScriptFieldSet(lua_State* L, int slot, std::initializer_list<std::string_view> required,
                         std::initializer_list<std::string_view> optional);

// Reads `key`, `parameters` and `count` of the table at `slot`; other fields are left alone.
ScriptMessage readScriptMessage(lua_State* L, int slot);

// Reads the parameter map held in field `name` of the table at `slot` (empty when absent).
std::map<std::string, ScriptParameter> readScriptParameters(lua_State* L, int slot, std::string_view name);

// Reads the value at `slot` as a message that has no fields beside key, parameters and count.
ScriptMessage readStrictScriptMessage(lua_State* L, int slot);

}  // namespace yorl
