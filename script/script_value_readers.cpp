// Plain-data readers over the Lua stack: tables, fields, strings, integers, arrays, messages.
#include "script/script_value_readers.h"

#include <lua5.4/lua.hpp>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/refuse.h"
#include "script/script_text.h"

namespace yorl {
namespace {

std::string_view stringAt(lua_State* L, int slot) {
  std::size_t length = 0;
  const char* bytes = lua_tolstring(L, slot, &length);
  return {bytes, length};
}

bool keyEquals(lua_State* L, int slot, std::string_view name) {
  return lua_type(L, slot) == LUA_TSTRING && stringAt(L, slot) == name;
}

bool listed(std::string_view key, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), key) != names.end();
}

}  // namespace

void checkScriptTable(lua_State* L, int slot) {
  if (lua_type(L, slot) != LUA_TTABLE) refuse("Expected script table");
  if (lua_getmetatable(L, slot) != 0) {
    lua_pop(L, 1);
    refuse("Script metatables are unavailable");
  }
}

void readScriptField(lua_State* L, int slot, std::string_view name) {
  slot = lua_absindex(L, slot);
  checkScriptTable(L, slot);
  int visited = 0;
  lua_pushnil(L);
  while (lua_next(L, slot) != 0) {
    if (++visited > kScriptFieldVisitLimit) {
      lua_pop(L, 2);
      refuse("Too many script fields");
    }
    if (keyEquals(L, -2, name)) {
      lua_remove(L, -2);
      return;
    }
    lua_pop(L, 1);
  }
  lua_pushnil(L);
}

std::string readScriptString(lua_State* L, int slot, bool required) {
  if (lua_type(L, slot) != LUA_TSTRING) refuse("Expected script string");
  return readScriptText(stringAt(L, slot), required);
}

std::string readScriptStringField(lua_State* L, int slot, std::string_view name) {
  readScriptField(L, slot, name);
  std::string text = readScriptString(L, -1, true);
  lua_pop(L, 1);
  return text;
}

std::int32_t readScriptIntegerField(lua_State* L, int slot, std::string_view name) {
  readScriptField(L, slot, name);
  if (!lua_isinteger(L, -1)) refuse("Expected script integer");
  const lua_Integer value = lua_tointeger(L, -1);
  lua_pop(L, 1);
  if (value < INT32_MIN || value > INT32_MAX) refuse("Script integer out of range");
  return static_cast<std::int32_t>(value);
}

std::size_t readScriptArray(lua_State* L, int slot, std::size_t limit) {
  slot = lua_absindex(L, slot);
  checkScriptTable(L, slot);
  const std::size_t length = lua_rawlen(L, slot);
  if (length > limit) refuse("Script array limit exceeded");
  std::size_t visited = 0;
  lua_pushnil(L);
  while (lua_next(L, slot) != 0) {
    ++visited;
    const bool indexKey =
        lua_isinteger(L, -2) && lua_tointeger(L, -2) >= 1 && static_cast<std::size_t>(lua_tointeger(L, -2)) <= length;
    if (!indexKey || visited > limit) {
      lua_pop(L, 2);
      refuse("Expected dense script array");
    }
    lua_pop(L, 1);
  }
  if (visited != length) refuse("Expected dense script array");
  return length;
}

void checkScriptFieldSet(lua_State* L, int slot, std::initializer_list<std::string_view> required,
                         std::initializer_list<std::string_view> optional) {
  slot = lua_absindex(L, slot);
  checkScriptTable(L, slot);
  lua_pushnil(L);
  while (lua_next(L, slot) != 0) {
    const std::string key = readScriptString(L, -2, true);
    if (!listed(key, required) && !listed(key, optional)) {
      lua_pop(L, 2);
      refuse("Unknown transaction field");
    }
    lua_pop(L, 1);
  }
  for (std::string_view name : required) {
    readScriptField(L, slot, name);
    const bool missing = lua_isnil(L, -1);
    lua_pop(L, 1);
    if (missing) refuse("Missing transaction field");
  }
}

std::map<std::string, ScriptParameter> readScriptParameters(lua_State* L, int slot, std::string_view name) {
  std::map<std::string, ScriptParameter> parameters;
  readScriptField(L, slot, name);
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    return parameters;
  }
  const int table = lua_gettop(L);
  checkScriptTable(L, table);
  std::size_t bytes = 0;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    std::string key = readScriptString(L, -2, true);
    ScriptParameter value;
    std::size_t valueBytes = 0;
    if (lua_type(L, -1) == LUA_TUSERDATA) {
      const std::size_t length = lua_rawlen(L, -1);
      if (length < 1 || length > kScriptTextMaxBytes) refuse("Invalid script reference");
      const std::string_view refKey(static_cast<const char*>(lua_touserdata(L, -1)), length);
      if (!isScriptTextRefKey(refKey)) refuse("Invalid script catalog reference");
      value = ScriptTextRef{std::string(refKey)};
      valueBytes = length;
    } else {
      std::string text = readScriptString(L, -1, false);
      valueBytes = text.size();
      value = std::move(text);
    }
    bytes += key.size() + valueBytes;
    if (parameters.size() >= kScriptParameterLimit || bytes > kScriptParameterBytes) {
      refuse("Script parameter limit exceeded");
    }
    parameters.emplace(std::move(key), std::move(value));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return parameters;
}

ScriptMessage readScriptMessage(lua_State* L, int slot) {
  slot = lua_absindex(L, slot);
  ScriptMessage message;
  message.key = readScriptStringField(L, slot, "key");
  message.parameters = readScriptParameters(L, slot, "parameters");
  readScriptField(L, slot, "count");
  if (!lua_isnil(L, -1)) {
    if (!lua_isinteger(L, -1)) refuse("Expected integral script plural count");
    const lua_Integer count = lua_tointeger(L, -1);
    if (count < 0 || count > kScriptSafeInteger) refuse("Script plural count out of range");
    message.count = static_cast<std::uint64_t>(count);
  }
  lua_pop(L, 1);
  return message;
}

ScriptMessage readStrictScriptMessage(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"key"}, {"parameters", "count"});
  return readScriptMessage(L, slot);
}

}  // namespace yorl
