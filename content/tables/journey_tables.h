// Loaders of the journey and local event tables, the atlas and region travel tables, and the route and
// healer relocation tables.
#pragma once

#include <filesystem>

#include "content/table_files.h"
#include "content/world_text_keys.h"
#include "core/localization.h"

namespace yorl {

class Database;

void loadJourney(Database& database, const Table& rows, const WorldTextKeys& texts);
void loadEvents(Database& database, const Table& rows);
// Every event character has its event, every pastime character its options, every option list a character.
void checkEventAndPastimeActors(const Database& database);

void loadAtlasRegions(Database& database, const Table& rows);
void loadSealedRegions(Database& database, const Table& rows);
void loadAtlasRooms(Database& database, const Table& rows);
void loadAtlasSites(Database& database, const Table& rows);
// Every room in exactly one known region; anchors and sites name rooms.
void checkAtlas(const Database& database);
// Description keys are checked against the English view of the load.
void loadRegionTravel(Database& database, const Table& rows, const Localization& english);

void loadRoutes(Database& database, const Table& rows);
void loadRouteRooms(Database& database, const Table& rows);
// Each route's rooms form one stretch reachable from its anchor.
void checkRoutes(const Database& database);
void loadHealerRelocations(Database& database, const Table& rows);

// The step in its order, from "rooms_time.txt" to "healer_relocations.txt"; "sealed_regions.txt" and
// "region_travel.txt" are optional.
void loadTravelTables(Database& database, const std::filesystem::path& dataFolder, const WorldTextKeys& texts,
                      const Localization& english);

}  // namespace yorl
