// Readers of describe and inspect results: one catalog message, or actor flags and journal entries.
#include "script/script_view.h"

#include <lua5.4/lua.hpp>

#include <stdexcept>

#include "core/refuse.h"
#include "script/script_text.h"
#include "script/script_value_readers.h"

namespace yorl {
namespace {

constexpr std::size_t kMaxViewActors = 32;
constexpr std::size_t kMaxJournalEntries = 8;

bool readFlag(lua_State* L, int slot, const char* name, const char* message) {
  readScriptField(L, slot, name);
  if (!lua_isboolean(L, -1)) refuse(message);
  const bool flag = lua_toboolean(L, -1) != 0;
  lua_pop(L, 1);
  return flag;
}

ScriptJournalEntry readJournalEntry(lua_State* L, int slot) {
  checkScriptFieldSet(L, slot, {"recorded", "completed", "message"}, {});
  ScriptJournalEntry entry;
  entry.recorded = readFlag(L, slot, "recorded", "Expected journal recorded boolean");
  entry.completed = readFlag(L, slot, "completed", "Expected journal completed boolean");
  readScriptField(L, slot, "message");
  entry.message = readStrictScriptMessage(L, -1);
  lua_pop(L, 1);
  return entry;
}

}  // namespace

ScriptMessage readScriptDescription(lua_State* L, int slot) {
  checkScriptTable(L, slot);
  return readScriptMessage(L, slot);
}

ScriptPersonalView readScriptPersonalView(lua_State* L, int slot) {
  slot = lua_absindex(L, slot);
  checkScriptFieldSet(L, slot, {"actors", "journal"}, {});
  ScriptPersonalView view;

  readScriptField(L, slot, "actors");
  const int actors = lua_gettop(L);
  checkScriptTable(L, actors);
  lua_pushnil(L);
  while (lua_next(L, actors) != 0) {
    std::string id = readScriptString(L, -2, true);
    if (!isScriptIdentifier(id) || view.actors.size() >= kMaxViewActors || !lua_isboolean(L, -1)) {
      refuse("Invalid personal actor view");
    }
    view.actors.emplace(std::move(id), lua_toboolean(L, -1) != 0);
    lua_pop(L, 1);
  }
  lua_pop(L, 1);

  readScriptField(L, slot, "journal");
  const int journal = lua_gettop(L);
  checkScriptTable(L, journal);
  lua_pushnil(L);
  while (lua_next(L, journal) != 0) {
    std::string id = readScriptString(L, -2, true);
    if (!isScriptIdentifier(id) || view.journal.size() >= kMaxJournalEntries) {
      refuse("Invalid personal journal view");
    }
    ScriptJournalEntry entry = readJournalEntry(L, lua_gettop(L));
    view.journal.emplace(std::move(id), std::move(entry));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return view;
}

}  // namespace yorl
