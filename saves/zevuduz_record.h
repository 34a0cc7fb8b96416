// The one JSON form of a Zevuduz, used by save documents, trade checkpoints and trade offers.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// The record checks: instance identifier, values, origin and learning metadata, trainer name, preferred move.
void checkZevuduzRecord(const Database& database, const Zevuduz& zevuduz);
// Checks the Zevuduz, then writes its record with every kept extension member.
nlohmann::json writeZevuduzJson(const Database& database, const Zevuduz& zevuduz);
// Checks the Zevuduz, then appends its record's compact text, byte for byte what the JSON library writes for
// writeZevuduzJson's record, without building it. False (and nothing appended) for a record that keeps extension
// members at any level: those are written through writeZevuduzJson.
bool appendZevuduzText(std::string& out, const Database& database, const Zevuduz& zevuduz);
// Reads a record (consumed), keeping unknown members at every level, then runs the record checks.
Zevuduz readZevuduzJson(const Database& database, nlohmann::json record);

}  // namespace yorl
