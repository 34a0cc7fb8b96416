// One package module's personal view of the player as the game keeps it, computed here or answered by a
// multiplayer room's server, and the cache of them by module.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "script/script_types.h"
#include "script/script_view.h"

namespace yorl {

using PersonalJournalEntry = ScriptJournalEntry;

// One module's cached view with what it was computed under.
struct PersonalViewEntry {
  // The game's state generation when it was stored; an entry of another generation is never used.
  std::uint64_t stateGeneration = 0;
  ScriptContext values;
  std::map<std::string, bool> actors;
  std::map<std::string, PersonalJournalEntry> journal;
  // The player's room when it was stored.
  std::string room;
  // Stored by a multiplayer room session from its server's answer rather than computed here.
  bool remote = false;

  bool operator==(const PersonalViewEntry&) const = default;
};

// Module id (the package id) to its entry.
using PersonalViewCache = std::map<std::string, PersonalViewEntry>;

}  // namespace yorl
