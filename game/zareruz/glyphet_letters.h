// The letters of the alphabet-form species: which letter a Zevuduz shows and how the book records it.
#pragma once

#include <optional>

namespace yorl {

class State;
class Zevuduz;

// The species whose forms 0 to 25 are the letters A to Z; forms 26 and 27 have no letter.
inline constexpr int kGlyphetSpecies = 201;

// The letter ("A" to "Z") of an alphabet-form Zevuduz, or nothing for another species, an Egg or forms 26 and 27.
// std::invalid_argument "Ungültige Glyphet-Form" for a form outside 0 to 27.
std::optional<char> glyphetLetter(const Zevuduz& zevuduz);

// Adds the "glyphet:caught:" tag of the Zevuduz's letter to the state; nothing when it has no letter. Throws as
// glyphetLetter.
void recordGlyphetLetter(State& state, const Zevuduz& zevuduz);

}  // namespace yorl
