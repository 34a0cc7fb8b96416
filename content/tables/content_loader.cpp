// The order of the town service and exploration tables, their actor and object indexes, and the NPC presence tables.
#include "content/tables/content_loader.h"

#include <set>
#include <stdexcept>
#include <string>

#include "content/database.h"
#include "content/table_fields.h"
#include "content/tables/content_checks.h"
#include "content/world_text.h"
#include "content/world_text_keys.h"
#include "script/packages/package_registry.h"

namespace yorl {

// Loads the town service and exploration tables in a fixed order against one shared index of the
// rooms' actors and objects. loadContentData builds that index, reads each table through the table
// helper and passes the rows to its loader, which checks them against the index and stores them in
// the Database. The index holds pointers into the rooms' own lists, so those lists must not grow,
// shrink or move while a load runs. Conditions are checked only once the tables that supply their
// flags are in.
ContentTables indexContentTables(Database& database) {
  ContentTables tables{database, {}, {}, database.localization};
  // The tables check message keys against English whatever language the player has chosen.
  tables.english.setLanguagePreference("en");
  for (const auto& [roomId, room] : database.maps) {
    for (const Actor& actor : room.actors) {
      contentError(tables.actors.emplace(actor.id, std::make_pair(roomId, &actor)).second,
                   "duplicate actor " + actor.id);
    }
    for (const WorldObject& object : room.objects) {
      contentError(tables.objects.emplace(object.id, &object).second, "duplicate object " + object.id);
    }
  }
  return tables;
}

void requireActorRole(const ContentActorIndex& actors, const std::string& id, const std::string& role) {
  const auto actor = actors.find(id);
  // A character no room holds is a row the characters' file lacks; one of another role is the naming row's fault.
  if (actor == actors.end()) missingLastRow("Invalid content: actor " + id, "actors.txt");
  // The index value is a pair of room and record, so the inner second is the actor itself.
  contentError(actor->second.second->role == role, "actor " + id);
}

void loadNpcPresence(ContentTables& tables, const Table& presence, const Table& observations) {
  // The two tables are walked with one index, so equal length comes first and each pair of rows
  // must then name the same actor.
  contentError(presence.size() == observations.size(), "NPC observation identity count");
  Database& database = tables.database;
  std::set<std::string> builtKeys;
  for (std::size_t n = 0; n < presence.size(); ++n) {
    const std::string& actor = presence[n].at(0);
    const std::string& identity = presence[n].at(1);
    const std::string& text = presence[n].at(2);
    const std::string& observation = observations[n].at(1);
    contentError(observations[n].at(0) == actor, "NPC observation owner/order");
    contentError(tables.actors.count(actor) != 0 && tables.actors.count(identity) != 0, "NPC presence actor/identity");
    auto entry = database.npcObservations.find(actor);
    if (entry == database.npcObservations.end()) {
      // The name comes from the identity's actor, not from the actor the row belongs to. Later
      // rows of the same actor reuse this entry and must repeat its identity.
      NpcPresence created{identity, {}, indexedActor(tables.actors, identity).name};
      entry = database.npcObservations.emplace(actor, std::move(created)).first;
    }
    contentError(entry->second.identity == identity, "NPC identity mismatch");
    // A row without text still creates the actor's entry above but adds no observation, and its
    // observation column must be empty too.
    if (text.empty()) {
      contentError(observation.empty(), "unexpected empty NPC observation identity");
      continue;
    }
    contentError(isContentIdentity(observation), "invalid NPC observation identity");
    const std::string key = "world.npc_presence." + actor + "." + observation;
    // Uniqueness is tested on the built key, before a package can replace the text key. Two
    // observations may therefore share one declared text but not one identity.
    contentError(builtKeys.insert(key).second, "duplicate NPC observation identity");
    // A package may give the observation a text of its own.
    std::string textKey = key;
    if (database.packageRegistry) {
      const std::string_view declared = database.packageRegistry->presenceObservation(actor, observation);
      if (!declared.empty()) {
        textKey = std::string(declared);
      }
    }
    contentError(tables.english.hasMessage(textKey), "missing English NPC presence text " + textKey);
    checkWorldTextContext(textKey);
    // The observation keeps its built key even when a package supplies the text, so only the
    // wording changes.
    entry->second.observations.push_back(NpcObservation{key, keyText(textKey)});
  }
}

namespace {

// Every row of the loader's tables has exactly the count its table declares, or its one alternative.
Table table(const std::filesystem::path& folder, const char* name) {
  const TableFields* fields = declaredTableFields(name);
  // The counts are read through this pointer on the next line, so a table name without a
  // declaration has to stop here.
  if (fields == nullptr) throw std::logic_error(std::string("No fields declared for ") + name);
  return readContentTable(folder / name, fields->counts[0], fields->counts[1]);
}

}  // namespace

void loadContentData(Database& database, const std::filesystem::path& dataFolder) {
  ContentTables tables = indexContentTables(database);
  const Table presence = table(dataFolder, "npc_presence.txt");
  const Table observations = table(dataFolder, "npc_observation_ids.txt");
  loadNpcPresence(tables, presence, observations);
  loadResearchObservations(tables, table(dataFolder, "research_observations.txt"));
  loadGiftStories(tables, table(dataFolder, "gift_stories.txt"));
  loadZevuduzCare(tables, table(dataFolder, "zevuduz_care.txt"));
  loadMemoryScenes(tables, table(dataFolder, "memory_scenes.txt"));
  loadExcavations(tables, table(dataFolder, "excavations.txt"));
  loadRadioPasswords(tables, table(dataFolder, "radio_passwords.txt"));
  loadRadioWords(tables, table(dataFolder, "radio_words.txt"));
  loadRadioPrizes(tables, table(dataFolder, "radio_prizes.txt"));
  // Runs after the words and prizes are loaded, since it looks for both in each program.
  checkRadioPrograms(tables);
  loadExplorationActions(tables, table(dataFolder, "exploration_actions.txt"));
  loadExplorationQuests(tables, table(dataFolder, "exploration_quests.txt"));
  loadExplorationPresence(tables, table(dataFolder, "exploration_presence.txt"));
  // The flags are collected at this point, after excavations and exploration actions have added
  // theirs. The context refers to tables rather than owning it, so tables must outlive it. The
  // learning loaders below take the same context and check their own conditions with it.
  const ContentConditionContext conditions(tables, knownContentFlags(tables));
  checkContentConditions(tables, conditions);
  loadLearningTutors(tables, conditions, table(dataFolder, "learning_tutors.txt"));
  loadLearningOffers(tables, conditions, table(dataFolder, "learning_offers.txt"));
  loadLearningObjectConditions(tables, conditions, table(dataFolder, "learning_object_conditions.txt"));
}

}  // namespace yorl
