// Database::load: every load step in its fixed order.
#include "content/database.h"

#include "content/database_load.h"

namespace yorl {

Database Database::load(const std::filesystem::path& dataFolder) {
  Database database;
  ContentLoad load(database, dataFolder);
  load.packageBootstrap();
  load.catalogs();
  load.roomDescriptionPools();
  load.englishView();
  load.moveTable();
  load.metronomeCatalogue();
  load.speciesTable();
  load.speciesProfiles();
  load.itemTables();
  load.storyAndServiceTables();
  load.roomTables();
  load.evolutionAndBreedingTables();
  load.timedEncounterAndWaterTables();
  load.travelTables();
  load.lessonQuizAndContactTables();
  load.quizBuilder();
  load.endgameSets();
  load.serviceAndExplorationTables();
  load.packageCatalogs();
  return database;
}

}  // namespace yorl
