// The fixed endgame move sets of league and tower trainers, and the rental teams of a tower challenge.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// Species number to exactly five move identifiers.
using EndgameSetTable = std::map<std::int32_t, std::array<std::string, 5>>;

extern const EndgameSetTable towerEndgameSets;
extern const EndgameSetTable leagueEndgameSets;

// The species of the three rental teams, by team index.
inline constexpr std::array<std::array<std::int32_t, 3>, 3> rentalTeamSpecies{
    {{3, 6, 9}, {65, 68, 131}, {135, 134, 143}}};

// Gives every member of the team its set from the table: weakened on the low tower floors, changed on the
// fourth floor, with league IVs, and the held item of its kind.
void applyEndgameSet(const EndgameSetTable& table, bool tower, const std::string& room, bool league,
                     const Database& database, std::vector<Zevuduz>& team);
// Replaces the record's moves by the five (each legal for its species and level), then restores its HP.
void checkEndgameSet(const Database& database, Zevuduz& record, std::array<std::string, 5> moves);
void replaceMoveName(std::span<std::string> moves, const std::string& oldName, const std::string& newName);
// The three Zevuduz of a rental team at level 50; std::runtime_error "Invalid rental team" past team 2.
std::vector<Zevuduz> rentalTeam(const Database& database, std::uint64_t teamIndex);

}  // namespace yorl
