// The few content-database lookups the game core makes, kept in one place.
#pragma once

#include <cstdint>

#include "core/localization.h"

namespace yorl {

class Database;

const Localization& databaseLocalization(const Database& database);
bool databaseHasSpecies(const Database& database, std::int32_t species);

}  // namespace yorl
