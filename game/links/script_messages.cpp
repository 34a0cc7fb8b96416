// Script messages, party snapshots and authored trainer members.
#include "game/links/script_messages.h"

#include <memory>
#include <stdexcept>

#include "content/database.h"
#include "content/move_legality.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/links/moves_links.h"
#include "script/environment/environment_rules.h"
#include "script/packages/package_records.h"
#include "script/script_log.h"

namespace yorl {

// Writes the log line before any rendering, so the cause is recorded whatever happens to the name.
// It then works out an English fallback at once, but leaves the name itself to be rendered when
// the sentence is shown.
LocalizedText packageCodeStopped(LocalizedText name, const Localization& localization, std::string_view package,
                                 std::string_view cause) {
  writeScriptLog("PACKAGE CODE STOPPED: " + std::string(package) + ": " + std::string(cause));
  std::string english;
  // Fixed English comes first, then the localization as it stands; the first rendering that does
  // not throw wins. If both throw, `english` stays empty and the label is blank.
  for (const Localization& attempt : {localization.fixedLanguage("en"), localization}) {
    try {
      english = name.render(attempt);
      break;
    } catch (const std::exception&) {
      // The next way to render the name, or none: the sentence then goes without it.
    }
  }
  // The closure owns the name and the fallback and does not refer to `localization`, since it runs
  // later with whichever localization shows the text. The move must stay below the loop, which
  // still renders `name`.
  const LocalizedText said([name = std::move(name), english](const Localization& shown) {
    try {
      return name.render(shown);
    } catch (const std::exception&) {
      return english;
    }
  });
  // The name stands as the sentence's label: a room's name, whatever its article, needs no case of its own.
  return localizedText("script.code.stopped", "{name}: The package code stopped. The session log names the cause.",
                       {{"name", said}});
}

LocalizedText nearbyCharacterName() {
  return localizedText("script.environment.nearby_character", "A nearby character", {});
}

void throwPackageCodeStopped(LocalizedText name, const Localization& localization, std::string_view package,
                             std::string_view cause) {
  // The sentence is built before the throw, so the log entry exists even when a caller swallows
  // the exception.
  throw LocalizedError<std::runtime_error>(packageCodeStopped(std::move(name), localization, package, cause));
}

LocalizedMessage localizedScriptMessage(const ScriptMessage& message) {
  LocalizedMessage converted;
  converted.key = message.key;
  converted.count = message.count;
  for (const auto& [name, parameter] : message.parameters) {
    if (const auto* plain = std::get_if<std::string>(&parameter)) {
      converted.arguments[name] = *plain;
    } else {
      auto nested = std::make_shared<LocalizedMessage>();
      nested->key = std::get<ScriptTextRef>(parameter).key;
      converted.nestedArguments[name] = std::move(nested);
    }
  }
  return converted;
}

std::vector<ScriptPartyEntry> scriptPartySnapshot(const std::vector<Zevuduz>& party) {
  std::vector<ScriptPartyEntry> entries;
  entries.reserve(party.size());
  for (const Zevuduz& member : party) {
    entries.push_back(ScriptPartyEntry{member.species, member.level, member.eggSteps != 0, member.nickname});
  }
  return entries;
}

void putScriptPartySnapshot(ScriptContext& context, const std::vector<ScriptPartyEntry>& entries) {
  // The script environment names its participants' teams by the same rule; one rule serves both.
  std::vector<EnvironmentTeamMember> team;
  team.reserve(entries.size());
  for (const ScriptPartyEntry& entry : entries) {
    team.push_back(EnvironmentTeamMember{entry.species, entry.level, entry.egg ? 1 : 0, entry.nickname});
  }
  // The argument type selects the overload for environment team members, so this is not recursion.
  // Nothing here checks the number of entries; the limit of six is left to that overload.
  putScriptPartySnapshot(context, team);
}

Zevuduz authoredTrainerZevuduz(const Database& database, const scriptPackages::TrainerTeamMember& member) {
  Zevuduz made = createZevuduz(database, member.species, member.level, nullptr, kContentTrainerId);
  if (member.hasIvs) made.iv = member.ivs;
  // An empty move list keeps the moves the member was created with; otherwise the authored list
  // replaces them entirely.
  if (!member.moves.empty()) {
    made.moves.clear();
    for (const std::string_view name : member.moves) {
      const std::string move(name);
      // The lookup comes first, so an unknown move name ends in the same exception as an illegal
      // one and never reaches the legality check.
      if (!database.moves.contains(move) || !moveLegality(member.species, member.level, move).legal) {
        throw std::invalid_argument("Illegal authored trainer move");
      }
      learnMove(made, move, database);
    }
  }
  made.heldItem = std::string(member.heldItem);
  // Computed after the individual values are set, so that full HP reflects them and not those from
  // creation.
  made.hp = zevuduzStat(speciesAt(database, made.species), made, 0);
  return made;
}

}  // namespace yorl
