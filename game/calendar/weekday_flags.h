// The test weekday and the festival days as the state's progress flags keep them, and the date text of a day.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/calendar/calendar_day.h"

namespace yorl {

class Localization;
class State;

// The day as eight digits, year, month and day zero-padded, so that texts compare in date order.
std::string calendarDateText(const CalendarDay& day);

// 0 without a "weekday_test:" flag, else the lowest flagged weekday + 1.
std::int32_t weekdayTestFlag(const State& state);
// Erases every "weekday_test:" flag, then for 1..7 flags weekday value - 1; std::invalid_argument
// "Ungültiger Wochentag." above 7 or below 0 before anything changes.
void setWeekdayTestFlag(State& state, std::int32_t value);

// Whether the festival's stored day is today's date text or later.
bool festivalUsedOn(const State& state, std::string_view festival, std::string_view todayText);
// Keeps exactly one "festival:" flag for the festival, with today's date text.
void markFestivalOn(State& state, std::string_view festival, std::string_view todayText);

// The names of the weekdays a string of digits 0 (Monday) to 6 (Sunday) lists, in its order, joined as the
// localization's language joins a list ("Tuesday and Thursday"); other characters are skipped.
std::string weekdayDigitNames(const Localization& localization, std::string_view digits,
                              const std::function<std::string(std::int32_t)>& nameOf);

// The name of weekday 0 (Monday) to 6 (Sunday) in the localization's language.
std::string weekdayName(const Localization& localization, std::int32_t weekday);

}  // namespace yorl
