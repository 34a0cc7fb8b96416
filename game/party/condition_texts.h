// The short spoken texts about one Zevuduz's condition: its status, its hit points and its battle status line.
#pragma once

#include <string>

namespace yorl {

class Localization;
class Database;
struct Zevuduz;

// The main status followed by the battle-only conditions present, joined with ", ".
std::string statusConditionText(const Localization& localization, const Zevuduz& zevuduz);

// Hit points: exact ("13 out of 20") or in percent, truncated and never 0 while any remain.
std::string hpText(const Localization& localization, const Database& database, const Zevuduz& zevuduz, bool exact);

// One battler's line: "{zevuduz}, level {level}, HP {hp}, {status}."
std::string battleStatusLine(const Localization& localization, const Database& database, const Zevuduz& zevuduz,
                             bool exact);

}  // namespace yorl
