// The Hall of Fame: every team that won the League, one "hall:v1:" progress flag each, read and written in exactly
// one stored form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yorl {

class Localization;
class State;

// One member of a winning team as it was at the victory.
struct HallOfFameMember {
  std::int32_t species = 0;
  std::int32_t level = 0;
  std::string nickname;
  bool shiny = false;

  bool operator==(const HallOfFameMember&) const = default;
};

// One winning team: its running number (1..200000), the day of the victory (YYYYMMDD, or empty) and 1 to 6
// members in party order.
struct HallOfFameEntry {
  std::int32_t number = 0;
  std::string date;
  std::vector<HallOfFameMember> members;

  bool operator==(const HallOfFameEntry&) const = default;
};

// Every entry of the state's Hall, ascending by team number. std::runtime_error "Ungültiger Ruhmeshalleneintrag."
// for a flag in another form than its writer's, "Ungültiges Siegerteam." for an unreadable member, an unknown
// species or a level outside 1..100; a nickname that breaks the name rule ends the reading with that rule's error.
std::vector<HallOfFameEntry> readHallOfFame(const State& state);
// The flag of one entry; the entry is not checked.
std::string writeHallOfFameEntry(const HallOfFameEntry& entry);
// The flag of a new entry for the state's party (the members that are not Eggs, in party order) with the next team
// number, dated when the date is a valid YYYYMMDD date; proven to read back, the state left unchanged.
// std::runtime_error "Das Siegerteam kann nicht eingetragen werden." without such a member or past team 200000.
std::string recordHallOfFameTeam(const State& state, const std::string& date);
// "Winning team {number}, {date}" with the date in words of the localization's language ("December 17, 2026"), or
// without the date when the entry has none.
std::string hallTeamTitle(const Localization& localization, const HallOfFameEntry& entry);

}  // namespace yorl
