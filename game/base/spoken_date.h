// A calendar day of the game's records (eight digits: year, month, day) said the way a player says a date.
#pragma once

#include <string>
#include <string_view>

namespace yorl {

class Localization;

// The day in the player's language with the month spelled out: "17 May 2024", "17. Mai 2024". Empty when the text
// is no valid day or the system cannot write it.
std::string spokenDate(const Localization& localization, std::string_view compactDate);

}  // namespace yorl
