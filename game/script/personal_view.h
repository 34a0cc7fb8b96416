// The player's personal views of the script packages: the checked answers of the modules' inspect entries, cached
// per module, and the readers of character visibility and journal entries over that cache.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/links/personal_view_entry.h"
#include "script/script_types.h"
#include "script/script_view.h"

namespace yorl {

class Localization;

namespace scriptPackages {
class PackageRegistry;
struct PersonalViewDeclaration;
}  // namespace scriptPackages

// What a module's inspect entry answers: visibility per character, and journal entries by journal id.
using PersonalView = ScriptPersonalView;

// (One module's cached view, PersonalViewEntry, and the cache of them are in game/links/personal_view_entry.h.)

// The values a package's view is computed from; throws when they cannot be computed.
using PersonalViewValues = std::function<ScriptContext(const std::string& package)>;
// Asked of a multiplayer room session: whether its server is the authority for the current state, and whether it
// answers for a module. Both false without a room session.
using RemoteEnvironmentTest = std::function<bool()>;
using RemoteModuleTest = std::function<bool(const std::string& module)>;

// What the readers hold an entry against: the registry, the cache, the current state generation, room and values,
// and the room session's tests.
struct PersonalViewSituation {
  const scriptPackages::PackageRegistry& registry;
  const PersonalViewCache& cache;
  std::uint64_t stateGeneration = 0;
  const std::string& room;
  PersonalViewValues values;
  RemoteEnvironmentTest remoteEnvironment;
  RemoteModuleTest remoteModule;
};

// Holds a module's answer to its declaration: exactly the declared characters and journal entries, each journal
// message and text-reference parameter known to the localization. std::invalid_argument "Incomplete personal view",
// "Unexpected personal actor" or "Unexpected personal journal entry".
void checkPersonalView(const scriptPackages::PersonalViewDeclaration& declaration, const PersonalView& view,
                       const Localization& localization);

// True for a character no package declares or one declared without personal visibility; otherwise true only when a
// usable entry of its package (this state generation, this room, equal values, remote exactly when the room server
// answers for the module) lists it as visible. Never throws a standard exception.
bool personalActorVisible(const PersonalViewSituation& situation, const std::string& actor);

// The cached journal entry of a declared journal id from an entry of this state generation (room and values are not
// compared), none otherwise or while the room server is the authority but does not answer for the module.
std::optional<PersonalJournalEntry> personalJournalEntry(const PersonalViewSituation& situation,
                                                         const std::string& journal);

// False for an undeclared journal id; otherwise true unless its module's entry is of this state generation with
// values equal to the current ones (and, while the room server is the authority, the server answers for it).
bool isPersonalJournalEntryStale(const PersonalViewSituation& situation, const std::string& journal);

}  // namespace yorl
