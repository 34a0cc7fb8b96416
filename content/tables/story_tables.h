// Loaders of the story, shop, pastime, story gate, changed room and chapter tables.
#pragma once

#include <filesystem>

#include "content/table_files.h"
#include "content/world_text_keys.h"

namespace yorl {

class Database;

void loadShops(Database& database, const Table& rows);
void loadStory(Database& database, const Table& rows);
void loadPastimes(Database& database, const Table& rows, const WorldTextKeys& texts);
void loadStoryGates(Database& database, const Table& rows, const WorldTextKeys& texts);
// Rows cut at every "|" (a trailing "|" gives an empty last field): 3, 4 or 6 fields.
void loadRoomAfter(Database& database, const Table& rows, const WorldTextKeys& texts);
void loadChapters(Database& database, const Table& rows);

// The tables read before any room exists, in their order: shops, story, pastimes, story gates, changed rooms,
// chapters, area weather, Zevuduz gifts, contest population and cities.
void loadStoryAndServiceTables(Database& database, const std::filesystem::path& dataFolder, const WorldTextKeys& texts);

}  // namespace yorl
