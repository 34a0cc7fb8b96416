// What the German texts ask of the names they build in: each species' gender, each place's forms.
#pragma once

#include "content/database.h"

namespace yorl {

// Every species whose name the German catalog holds has its gender there; std::runtime_error naming the first key
// without one.
void checkGermanSpeciesGrammar(const Database& database);

// Every place whose name the German catalog holds (a room, a travel region, a route) has each form ("at", "to") that
// a German sentence asks of a place it names; std::runtime_error naming the first key without one and a sentence
// that asks for it.
void checkGermanPlaceGrammar(const Database& database);

}  // namespace yorl
