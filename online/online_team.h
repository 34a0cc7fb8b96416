// The online team text "YORL_TEAM 2": the party a player takes into a Link Battle, reduced to what a battle
// needs. Experience, hit points and PP are not sent; the receiver computes them, so a sender cannot choose them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/zevuduz.h"

namespace yorl {

class Database;

// The refusal text of every check of a team text, in both directions.
inline constexpr const char* kOnlineTeamRefusal = "Ungültiges Online-Kampfteam.";
// The longest team text a reader accepts, in bytes.
inline constexpr std::size_t kOnlineTeamMaxBytes = 32768;

// The party's members that are no Egg, with their permanent moves. std::invalid_argument kOnlineTeamRefusal
// when none or more than six remain or a member fails the check.
std::string writeOnlineTeam(const Database& database, const std::vector<Zevuduz>& party);
// The team of a text, each member unhurt with full PP; std::invalid_argument kOnlineTeamRefusal on any fault.
std::vector<Zevuduz> readOnlineTeam(const Database& database, std::string_view text);
// Returns when the member may take part in a Link Battle, else std::invalid_argument kOnlineTeamRefusal.
void checkOnlineTeamZevuduz(const Database& database, const Zevuduz& zevuduz);

// A string between quotation marks, a backslash before every quotation mark and backslash inside.
void appendQuotedOnline(std::string& out, std::string_view text);

}  // namespace yorl
