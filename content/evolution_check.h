// Whether a Zevuduz evolves on a level-up, friendship check, item use or trade, and the evolution itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// Tries the species' evolution entries in order and evolves the record at the first that matches.
// trigger: "level", "friendship", "item" or "trade"; item: the item used with "item"; hour: 0..23, or negative
// for the local hour now; location: the player's room. The record changes only when the result is true.
bool findEvolution(const Database& database, Zevuduz& record, const std::string& trigger, const std::string& item,
                   std::int32_t hour, const std::string& location, std::span<const Zevuduz> party);

}  // namespace yorl
