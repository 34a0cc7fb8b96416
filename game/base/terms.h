// Catalog keys of game terms (rooms, species, moves, items, abilities, natures, types) rendered at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "content/zevuduz.h"
#include "core/localization.h"

namespace yorl {

// The identifier when it is 1 or more of a-z, 0-9 and "_"; else "Invalid localized term identity".
std::string termIdentity(std::string_view identifier);
// The identifier of an ability number; "Invalid localized ability identity" for a number without one.
std::string_view abilityIdentifier(std::int32_t number);

// The key's text; "Unknown localized term: " and the key when neither the active language nor English has it.
std::string localizedTerm(const Localization& localization, std::string key);
std::string localizedRoomName(const Localization& localization, std::string_view room);
std::string localizedSpeciesName(const Localization& localization, std::int32_t number);
std::string localizedMoveName(const Localization& localization, std::string_view move);
std::string localizedItemName(const Localization& localization, std::string_view item);
std::string localizedAbilityName(const Localization& localization, std::int32_t number);
std::string localizedAbilityDescription(const Localization& localization, std::int32_t number);
std::string localizedNatureName(const Localization& localization, std::uint32_t nature);
std::string localizedCharacteristic(const Localization& localization, const Zevuduz& zevuduz);
std::string localizedTypeName(const Localization& localization, std::uint32_t type);
std::string localizedSpeciesProfile(const Localization& localization, std::int32_t number);
std::string localizedSpeciesCategory(const Localization& localization, std::int32_t number);
std::string localizedMoveDescription(const Localization& localization, std::string_view move);
std::string localizedItemDescription(const Localization& localization, std::string_view item);
// The egg term for an egg; else the nickname or the species name, wrapped by the shiny marker
// when asked for and the Zevuduz is shiny.
std::string localizedZevuduzName(const Localization& localization, const Zevuduz& zevuduz, bool markShiny);
// The catalog key of the term whose gender the Zevuduz's name takes: the egg's, else its species' (a nickname's too).
std::string zevuduzTerm(const Zevuduz& zevuduz);

}  // namespace yorl
