// The loader of the town service and exploration tables, read after the rooms and the
// endgame sets and checked against the actors and objects of the rooms, the catalogs and the package registry.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "content/table_files.h"
#include "core/localization.h"

namespace yorl {

class Database;
struct Actor;
struct ExplorationOption;
struct WorldObject;

// Actor identifier to (the room that holds it, its record).
using ContentActorIndex = std::map<std::string, std::pair<std::string, const Actor*>>;
// Object identifier to its record.
using ContentObjectIndex = std::map<std::string, const WorldObject*>;

// What every table of the loader is checked against. The records it points to belong to the Database's rooms,
// which the loader never changes.
struct ContentTables {
  Database& database;
  ContentActorIndex actors;
  ContentObjectIndex objects;
  // The Database's catalogs in English: the catalog keys the tables need must exist there.
  Localization english;
};

// Indexes every actor and object of the rooms: "duplicate actor " or "duplicate object " with the identifier.
ContentTables indexContentTables(Database& database);

// The actor exists and has exactly this role; else the content error "actor " + identifier.
void requireActorRole(const ContentActorIndex& actors, const std::string& id, const std::string& role);

// The load-time check of content conditions: a condition may only name things that exist.
class ContentConditionContext {
 public:
  ContentConditionContext(const ContentTables& tables, std::set<std::string> knownFlags)
      : tables_(tables), knownFlags_(std::move(knownFlags)) {}

  // Throws the content error of the first term that fails, or "Invalid content number".
  void parseContentCondition(const std::string& condition) const;
  const std::set<std::string>& knownFlags() const { return knownFlags_; }

 private:
  void parseSighting(const std::string& argument) const;

  const ContentTables& tables_;
  std::set<std::string> knownFlags_;
};

// The progress flags a "flag" term may name: the starter, story steps, package capture flags, pastime and
// exploration flags, quests and gifts of every actor, and finished excavations.
std::set<std::string> knownContentFlags(const ContentTables& tables);

// Every table below reads the rows of its file as `readContentTable` gives them.

// "npc_presence.txt" and "npc_observation_ids.txt", row by row together.
void loadNpcPresence(ContentTables& tables, const Table& presence, const Table& observations);
// "research_observations.txt", then the station and researcher definitions and the researchers' rewards.
void loadResearchObservations(ContentTables& tables, const Table& rows);
void loadGiftStories(ContentTables& tables, const Table& rows);
void loadZevuduzCare(ContentTables& tables, const Table& rows);
void loadMemoryScenes(ContentTables& tables, const Table& rows);
// The conditions are checked later, in the condition pass.
void loadExcavations(ContentTables& tables, const Table& rows);
void loadRadioPasswords(ContentTables& tables, const Table& rows);
void loadRadioWords(ContentTables& tables, const Table& rows);
void loadRadioPrizes(ContentTables& tables, const Table& rows);
// Every radio host has a program, and every program has word groups and prizes.
void checkRadioPrograms(const ContentTables& tables);
void loadExplorationActions(ContentTables& tables, const Table& rows);
void loadExplorationQuests(ContentTables& tables, const Table& rows);
void loadExplorationPresence(ContentTables& tables, const Table& rows);
// An option that completes a quest belongs to an actor with a quest it can finish with one hand-in.
void checkExplorationCompletion(const ContentTables& tables, const std::string& owner);
// Every condition of the tables read so far, with the completion checks of the exploration options.
void checkContentConditions(const ContentTables& tables, const ContentConditionContext& conditions);
void loadLearningTutors(ContentTables& tables, const ContentConditionContext& conditions, const Table& rows);
void loadLearningOffers(ContentTables& tables, const ContentConditionContext& conditions, const Table& rows);
void loadLearningObjectConditions(ContentTables& tables, const ContentConditionContext& conditions, const Table& rows);

// Reads the sixteen tables from "npc_presence.txt" to "learning_object_conditions.txt" in their order.
void loadContentData(Database& database, const std::filesystem::path& dataFolder);

}  // namespace yorl
