// The "weekday_test:" and "festival:" progress flags, and the eight-digit date text.
#include "game/calendar/weekday_flags.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "core/localization.h"
#include "game/base/state.h"

namespace yorl {

namespace {

// Keeps the forced weekday and the last day of a festival as text entries in state.flags, so both
// live in the game state itself. Writers first erase the old entries of their kind and then insert
// the new one; readers rebuild the same prefix to find it again. The festival functions compare
// date texts as plain strings, so callers must pass them in the form calendarDateText gives.
constexpr std::string_view kWeekdayTestPrefix = "weekday_test:";

std::string weekdayFlag(std::int32_t weekday) {
  return std::string(kWeekdayTestPrefix) + static_cast<char>('0' + weekday);
}

// The closing colon keeps festivals apart when one name begins another: "festival:a:" is no prefix
// of "festival:ab:20300101", so neither lookup nor erasing reaches the longer name.
std::string festivalPrefix(std::string_view festival) { return "festival:" + std::string(festival) + ":"; }

}  // namespace

std::string calendarDateText(const CalendarDay& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(day.year), static_cast<int>(day.month),
                static_cast<int>(day.day));
  return text;
}

std::int32_t weekdayTestFlag(const State& state) {
  for (std::int32_t weekday = 0; weekday < 7; ++weekday) {
    if (state.flags.contains(weekdayFlag(weekday))) return weekday + 1;
  }
  return 0;
}

void setWeekdayTestFlag(State& state, std::int32_t value) {
  if (value < 0 || value > 7) throw std::invalid_argument("Ungültiger Wochentag.");
  for (std::int32_t weekday = 0; weekday < 7; ++weekday) state.flags.erase(weekdayFlag(weekday));
  // The flag holds the weekday from 0, the value counts from 1: value 3 stores "weekday_test:2",
  // which weekdayTestFlag reads back as 3.
  if (value > 0) state.flags.insert(weekdayFlag(value - 1));
}

bool festivalUsedOn(const State& state, std::string_view festival, std::string_view todayText) {
  const std::string prefix = festivalPrefix(festival);
  // The flags are sorted, so the first entry not below the prefix is the festival's own if it has
  // one.
  const auto found = state.flags.lower_bound(prefix);
  if (found == state.flags.end() || !found->starts_with(prefix)) return false;
  // Equal-width date texts compare in date order; a later stored day (a clock set back) counts as used too.
  return std::string_view(*found).substr(prefix.size()) >= todayText;
}

void markFestivalOn(State& state, std::string_view festival, std::string_view todayText) {
  const std::string prefix = festivalPrefix(festival);
  for (auto it = state.flags.lower_bound(prefix); it != state.flags.end() && it->starts_with(prefix);) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = state.flags.erase(it);
  }
  state.flags.insert(prefix + std::string(todayText));
}

std::string weekdayDigitNames(const Localization& localization, std::string_view digits,
                              const std::function<std::string(std::int32_t)>& nameOf) {
  std::vector<std::string> names;
  for (const char digit : digits) {
    if (digit >= '0' && digit <= '6') names.push_back(nameOf(digit - '0'));
  }
  return localization.list(names);
}

std::string weekdayName(const Localization& localization, std::int32_t weekday) {
  struct Name {
    std::string_view key;
    std::string_view english;
  };
  static constexpr std::array<Name, 7> kNames = {{{"events.weekday.0", "Monday"},
                                                  {"events.weekday.1", "Tuesday"},
                                                  {"events.weekday.2", "Wednesday"},
                                                  {"events.weekday.3", "Thursday"},
                                                  {"events.weekday.4", "Friday"},
                                                  {"events.weekday.5", "Saturday"},
                                                  {"events.weekday.6", "Sunday"}}};
  // A weekday outside 0 to 6 throws std::out_of_range here; a negative one becomes a huge index
  // through the cast.
  const Name& name = kNames.at(static_cast<std::size_t>(weekday));
  return localization.text(std::string(name.key), std::string(name.english));
}

}  // namespace yorl
