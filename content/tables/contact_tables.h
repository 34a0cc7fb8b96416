// Loaders of the phone contact, arena and train link tables.
#pragma once

#include "content/table_files.h"

namespace yorl {

class Database;

// "contacts.txt": trainers of the rooms with six Zevuduz become phone contacts with days, texts and reserves.
void loadContacts(Database& database, const Table& rows);
// "arenas.txt": each leader with the trainers of its arena.
void loadArenas(Database& database, const Table& rows);
// "transits.txt": links between two rooms, each served by a station character and matched by a link back.
void loadTransits(Database& database, const Table& rows);

}  // namespace yorl
