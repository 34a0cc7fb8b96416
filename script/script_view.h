// The player's personal view of a package that a module's inspect function returns, and its readers.
#pragma once

#include <map>
#include <string>

#include "script/script_types.h"

struct lua_State;

namespace yorl {

struct ScriptJournalEntry {
  bool recorded = false;
  bool completed = false;
  ScriptMessage message;

  bool operator==(const ScriptJournalEntry&) const = default;
};

// A flag per script character (at most 32) and at most 8 journal entries.
struct ScriptPersonalView {
  std::map<std::string, bool> actors;
  std::map<std::string, ScriptJournalEntry> journal;

  bool operator==(const ScriptPersonalView&) const = default;
};

// Reads the message a describe call returned at `slot`; extra fields are ignored.
ScriptMessage readScriptDescription(lua_State* L, int slot);

// Reads the view an inspect call returned at `slot`; throws std::invalid_argument on any refusal.
ScriptPersonalView readScriptPersonalView(lua_State* L, int slot);

}  // namespace yorl
