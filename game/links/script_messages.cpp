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

namespace yorl {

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
  putScriptPartySnapshot(context, team);
}

Zevuduz authoredTrainerZevuduz(const Database& database, const scriptPackages::TrainerTeamMember& member) {
  Zevuduz made = createZevuduz(database, member.species, member.level, nullptr, kContentTrainerId);
  if (member.hasIvs) made.iv = member.ivs;
  if (!member.moves.empty()) {
    made.moves.clear();
    for (const std::string_view name : member.moves) {
      const std::string move(name);
      if (!database.moves.contains(move) || !moveLegality(member.species, member.level, move).legal) {
        throw std::invalid_argument("Illegal authored trainer move");
      }
      learnMove(made, move, database);
    }
  }
  made.heldItem = std::string(member.heldItem);
  made.hp = zevuduzStat(speciesAt(database, made.species), made, 0);
  return made;
}

}  // namespace yorl
