// Loaders of the characters, wild encounter slots and objects of the rooms, and of the gift and contest tables.
#pragma once

#include "content/table_files.h"
#include "content/world_text_keys.h"

namespace yorl {

class Database;

// Most Zevuduz a trainer battles with at once.
inline constexpr std::size_t kTeamLimit = 6;

void loadZevuduzGifts(Database& database, const Table& rows);
void loadContestMons(Database& database, const Table& rows);
// "actors.txt": characters with their texts and trainer teams, appended to their rooms.
void loadActors(Database& database, const Table& rows, const WorldTextKeys& texts);
void loadEncounters(Database& database, const Table& rows);
void loadObjects(Database& database, const Table& rows, const WorldTextKeys& texts);

}  // namespace yorl
