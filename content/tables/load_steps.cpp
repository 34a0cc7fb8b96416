// The load steps of the room, story, evolution, timed, water and travel tables, in the order the load runs them.

#include "content/database_load.h"
#include "content/german_term_grammar.h"
#include "content/tables/evolution_tables.h"
#include "content/tables/journey_tables.h"
#include "content/tables/room_tables.h"
#include "content/tables/story_tables.h"
#include "content/tables/timed_tables.h"

namespace yorl {

void ContentLoad::storyAndServiceTables() { loadStoryAndServiceTables(database_, dataFolder_, worldTexts()); }

void ContentLoad::roomTables() { loadRoomTables(database_, dataFolder_, worldTexts(), roomGrids_); }

void ContentLoad::evolutionAndBreedingTables() { loadEvolutionAndBreedingTables(database_, dataFolder_); }

void ContentLoad::timedEncounterAndWaterTables() { loadTimedEncounterAndWaterTables(database_, dataFolder_); }

void ContentLoad::travelTables() {
  // The text builders exist only after the English view, so they are asked for first.
  const WorldTextKeys& texts = worldTexts();
  loadTravelTables(database_, dataFolder_, texts, *english_);
  checkGermanPlaceGrammar(database_);
}

}  // namespace yorl
