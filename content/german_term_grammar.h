// What the German texts ask of the names they build in: each species' gender.
#pragma once

#include "content/database.h"

namespace yorl {

// Every species whose name the German catalog holds has its gender there; std::runtime_error naming the first key
// without one.
void checkGermanSpeciesGrammar(const Database& database);

}  // namespace yorl
