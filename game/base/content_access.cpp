// Content-database lookups of the game core.
#include "game/base/content_access.h"

#include "content/database.h"

namespace yorl {

const Localization& databaseLocalization(const Database& database) { return database.localization; }

bool databaseHasSpecies(const Database& database, std::int32_t species) {
  return database.species.find(species) != database.species.end();
}

}  // namespace yorl
