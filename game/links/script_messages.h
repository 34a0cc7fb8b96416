// The small rules the script side shares: script messages as catalog messages, the party as scripts see it, and the
// Zevuduz of a trainer team that a package authored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"
#include "core/localization.h"
#include "core/localized_message.h"
#include "core/localized_text.h"
#include "core/term_keys.h"
#include "script/script_types.h"

namespace yorl {

class Database;

namespace scriptPackages {
struct TrainerTeamMember;
}  // namespace scriptPackages

// The message as the localization formats it: no English text of its own, plain parameters as arguments, text
// references as nested messages of the referenced key without text, arguments or count.
LocalizedMessage localizedScriptMessage(const ScriptMessage& message);

// The game's sentence when a package's code stops in play: the character, item or place whose code stopped as its
// label ("{name}: The package code stopped. …"), in the player's language. Writes the package and the script layer's
// own words (such as its instruction limit) to the script log. A name the catalogs cannot render (a package's text
// in a language it lacks) is said as `localization` renders it in English.
LocalizedText packageCodeStopped(LocalizedText name, const Localization& localization, std::string_view package,
                                 std::string_view cause);

// The label of that sentence for a character that neither the world nor a package knows: "A nearby character".
LocalizedText nearbyCharacterName();

// The same sentence thrown as std::runtime_error.
[[noreturn]] void throwPackageCodeStopped(LocalizedText name, const Localization& localization,
                                          std::string_view package, std::string_view cause);

// One party member as scripts see it.
struct ScriptPartyEntry {
  std::int32_t species = 0;
  std::int32_t level = 0;
  // The member's Egg step counter is not 0.
  bool egg = false;
  // Empty when the member has none.
  std::string nickname;

  bool operator==(const ScriptPartyEntry&) const = default;
};

// The party's entries in party order.
std::vector<ScriptPartyEntry> scriptPartySnapshot(const std::vector<Zevuduz>& party);

// Writes "teamCount" and "team<N>Species", "Level", "Egg" and "Name" per member, replacing names that exist; more
// than six entries throw std::invalid_argument "Party snapshot exceeds limit" and the context stays as it was.
void putScriptPartySnapshot(ScriptContext& context, const std::vector<ScriptPartyEntry>& entries);

// The trainer team member a package authored: made without random genes, its given individual values, its moves
// (each legal for the species at the level, else std::invalid_argument "Illegal authored trainer move"), its held item
// and full HP. std::out_of_range for a species the content lacks.
Zevuduz authoredTrainerZevuduz(const Database& database, const scriptPackages::TrainerTeamMember& member);

}  // namespace yorl
