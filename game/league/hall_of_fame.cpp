// Reading, writing and recording the Hall of Fame flags. A flag is accepted only when writing what was read from it
// gives the same bytes back, so every entry has exactly one stored form.
#include "game/league/hall_of_fame.h"

#include <algorithm>
#include <iomanip>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "content/gen4/tables.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "game/base/neighbour_rules.h"
#include "game/base/save_name_rule.h"
#include "game/base/spoken_date.h"
#include "game/base/state.h"

namespace yorl {
namespace {

// Keeps each winning team as one line of text among the state's flags and turns it back into a
// checked entry. recordHallOfFameTeam builds an entry from the party, writes it and reads it back
// before State::addHallOfFameTeam stores it. readHallOfFame collects the flags with this prefix
// and parseEntry throws on the first bad one, so one damaged record fails the whole read. A flag
// with this prefix but another version is such an error and is not skipped.
constexpr std::string_view kHallPrefix = "hall:";
constexpr std::string_view kHallVersionPrefix = "hall:v1:";
// Exactly the length of "hall:v1:", the version prefix.
constexpr std::size_t kShortestFlag = 8;
constexpr std::size_t kLongestFlag = 4096;
constexpr std::int32_t kHighestTeam = 200000;
constexpr std::size_t kMostMembers = 6;

[[noreturn]] void badEntry() {
  throw FixedMessageError<std::runtime_error>(
      "Ungültiger Ruhmeshalleneintrag.", localizedText("league.hall.entry_invalid", "Invalid Hall of Fame entry.", {}));
}
[[noreturn]] void badTeam() {
  throw FixedMessageError<std::runtime_error>("Ungültiges Siegerteam.",
                                              localizedText("league.hall.team_invalid", "Invalid winning team.", {}));
}
[[noreturn]] void unrecordable() {
  throw FixedMessageError<std::runtime_error>(
      "Das Siegerteam kann nicht eingetragen werden.",
      localizedText("league.hall.unrecordable", "The winning team cannot be recorded.", {}));
}

// Escapes quotes and backslashes the way std::quoted reads them: a"b is written as "a\"b". Both
// sides must agree, or the byte comparison in parseEntry would refuse the entry.
void appendQuoted(std::string& out, std::string_view value) {
  out += '"';
  for (const char c : value) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

// `numbers` holds the team numbers read so far; the entry's own is added.
HallOfFameEntry parseEntry(const std::string& flag, std::set<std::int32_t>& numbers) {
  if (flag.size() < kShortestFlag || flag.size() > kLongestFlag || !flag.starts_with(kHallVersionPrefix)) badEntry();
  std::istringstream fields(flag.substr(kHallVersionPrefix.size()));
  HallOfFameEntry entry;
  std::int32_t count = 0;
  if (!(fields >> entry.number >> std::quoted(entry.date) >> count)) badEntry();
  // The number is inserted only after the range checks pass, and a failed insertion means that two
  // flags claim the same team number. An empty date is allowed.
  if (entry.number < 1 || entry.number > kHighestTeam || count < 1 || count > static_cast<std::int32_t>(kMostMembers) ||
      !numbers.insert(entry.number).second || (!entry.date.empty() && !parseCompactDate(entry.date))) {
    badEntry();
  }
  for (std::int32_t index = 0; index < count; ++index) {
    HallOfFameMember member;
    // Read as a number so that a value such as 2 can be refused.
    int shiny = -1;
    if (!(fields >> member.species >> member.level >> std::quoted(member.nickname) >> shiny) ||
        (shiny != 0 && shiny != 1)) {
      badTeam();
    }
    if (gen4::findSpeciesData(member.species) == nullptr || member.level < 1 || member.level > 100) badTeam();
    validateSaveName(member.nickname);
    member.shiny = shiny == 1;
    entry.members.push_back(std::move(member));
  }
  fields >> std::ws;
  if (fields.peek() != std::char_traits<char>::eof()) badEntry();
  // Stream extraction is lenient about extra spaces and leading zeros. Team "01" reads as 1 but is
  // written as "1", so the texts differ and the entry is refused.
  if (writeHallOfFameEntry(entry) != flag) badEntry();
  return entry;
}

}  // namespace

std::vector<HallOfFameEntry> readHallOfFame(const State& state) {
  std::vector<HallOfFameEntry> entries;
  std::set<std::int32_t> numbers;
  for (auto flag = state.flags.lower_bound(std::string(kHallPrefix));
       flag != state.flags.end() && flag->starts_with(kHallPrefix); ++flag) {
    entries.push_back(parseEntry(*flag, numbers));
  }
  // The flags are ordered as text, where team 10 comes before team 2. Sorting by number also lets
  // recordHallOfFameTeam take the highest number from the last entry.
  std::sort(entries.begin(), entries.end(),
            [](const HallOfFameEntry& a, const HallOfFameEntry& b) { return a.number < b.number; });
  return entries;
}

// Team 1 without a date, with one member of species 7 at level 50, no nickname and not shiny,
// becomes: hall:v1:1 "" 1 7 50 "" 0
std::string writeHallOfFameEntry(const HallOfFameEntry& entry) {
  std::string out(kHallVersionPrefix);
  out += std::to_string(entry.number);
  out += ' ';
  appendQuoted(out, entry.date);
  out += ' ';
  out += std::to_string(entry.members.size());
  for (const HallOfFameMember& member : entry.members) {
    out += ' ';
    out += std::to_string(member.species);
    out += ' ';
    out += std::to_string(member.level);
    out += ' ';
    appendQuoted(out, member.nickname);
    out += member.shiny ? " 1" : " 0";
  }
  return out;
}

// Returns the new flag and leaves the state unchanged; the caller inserts it.
std::string recordHallOfFameTeam(const State& state, const std::string& date) {
  const std::vector<HallOfFameEntry> existing = readHallOfFame(state);
  HallOfFameEntry entry;
  // One above the highest number, so gaps are not filled: after teams 1, 2 and 5 comes 6.
  entry.number = existing.empty() ? 1 : existing.back().number + 1;
  // A date that does not parse is left empty, and the team is still recorded.
  if (parseCompactDate(date)) entry.date = date;
  for (const Zevuduz& zevuduz : state.party) {
    if (zevuduz.eggSteps > 0) continue;
    entry.members.push_back({zevuduz.species, zevuduz.level, zevuduz.nickname, isShiny(zevuduz)});
  }
  // A party of nothing but eggs leaves no members and cannot be recorded.
  if (entry.members.empty() || entry.number > kHighestTeam) unrecordable();
  std::string flag = writeHallOfFameEntry(entry);
  // Reading the flag back in a state of its own applies all the limits of parseEntry, such as six
  // members, level 100 and 4096 bytes. A team that breaks one throws here, before a flag that
  // would make later reads fail can be stored.
  State alone;
  alone.flags.insert(flag);
  (void)readHallOfFame(alone);
  return flag;
}

void State::addHallOfFameTeam(const std::string& date) { flags.insert(recordHallOfFameTeam(*this, date)); }

std::string hallTeamTitle(const Localization& localization, const HallOfFameEntry& entry) {
  const std::string number = std::to_string(entry.number);
  if (entry.date.empty()) return localization.text("hall.team", "Winning team {number}", {{"number", number}});
  // Spoken as the player's language writes a date, the month in words; the digits only when the system cannot.
  std::string date = spokenDate(localization, entry.date);
  if (date.empty()) {
    // The date is cut by position: four characters for the year, then two each for month and day.
    date = localization.text(
        "hall.date", "{year}-{month}-{day}",
        {{"year", entry.date.substr(0, 4)}, {"month", entry.date.substr(4, 2)}, {"day", entry.date.substr(6, 2)}});
  }
  return localization.text("hall.team_dated", "Winning team {number}, {date}", {{"number", number}, {"date", date}});
}

}  // namespace yorl
