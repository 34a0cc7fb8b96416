// Choosing the hour from an online period, a fixed clock mode, an hour source or the local clock.
#include "app/time_of_day.h"

#include <ctime>
#include <memory>
#include <stdexcept>

#include "content/battle_time.h"
#include "game/game.h"

namespace yorl {

namespace {

// An unset onlinePeriod counts as no period; calling an empty std::function would throw
// std::bad_function_call.
std::optional<std::int64_t> onlinePeriodOf(const HourSources& sources) {
  return sources.onlinePeriod ? sources.onlinePeriod() : std::nullopt;
}

// Groups the five times of day into three words just as dayPeriodOfHour groups them, so the two
// must change together. The hour must already be within 0..23, which clockModeText checks before
// calling.
LocalizedMessage periodWord(std::int32_t hour) {
  LocalizedMessage word;
  switch (battleTimeOfDay(static_cast<std::uint32_t>(hour))) {
    case gen4::TimeOfDay::Morning:
      word.key = "time.morning", word.fallback = "morning";
      break;
    case gen4::TimeOfDay::Day:
    case gen4::TimeOfDay::Evening:
      word.key = "time.day", word.fallback = "day";
      break;
    case gen4::TimeOfDay::Night:
    case gen4::TimeOfDay::LateNight:
      word.key = "time.night", word.fallback = "night";
      break;
  }
  return word;
}

}  // namespace

std::int32_t currentHour(const HourSources& sources) {
  if (const auto period = onlinePeriodOf(sources)) {
    // The remainder in C++ keeps the sign of the dividend, so the second step brings it into 0..2:
    // period -1 gives -1, then 2, which is night, the phase before period 0's morning.
    const std::int64_t phase = ((*period % 3) + 3) % 3;
    return phase == 0 ? kMorningHour : phase == 1 ? kDayHour : kNightHour;
  }
  if (sources.clockMode != 0) {
    // Any mode other than 0, 1 and 2 ends up as night, not just 3.
    return sources.clockMode == 1 ? kMorningHour : sources.clockMode == 2 ? kDayHour : kNightHour;
  }
  // The result goes back unchecked; dayPeriodOfHour and clockModeText reject an hour outside
  // 0..23.
  if (sources.hourSource) return sources.hourSource();
  if (sources.localHour) {
    if (const auto hour = sources.localHour()) return *hour;
  }
  return kDayHour;
}

DayPeriod dayPeriodOfHour(std::int32_t hour) {
  // Checked before the cast below, which would turn -1 into 4294967295.
  if (hour < 0 || hour > 23) throw std::invalid_argument("Invalid battle hour");
  switch (battleTimeOfDay(static_cast<std::uint32_t>(hour))) {
    case gen4::TimeOfDay::Morning:
      return DayPeriod::Morning;
    case gen4::TimeOfDay::Day:
    case gen4::TimeOfDay::Evening:
      return DayPeriod::Day;
    default:
      return DayPeriod::Night;
  }
}

LocalizedMessage clockModeText(const HourSources& sources) {
  const std::int32_t hour = currentHour(sources);
  if (hour < 0 || hour > 23) throw std::invalid_argument("Invalid battle hour");
  LocalizedMessage text;
  // Tested in the same order as in currentHour, so that the sentence names the source that decided
  // the hour.
  if (onlinePeriodOf(sources)) {
    text.key = "time.online_result";
    text.fallback = "Time of day: {period}, synchronized online. Each phase lasts three hours.";
  } else if (sources.clockMode != 0) {
    text.key = "time.fixed_result";
    text.fallback = "Time of day: {period}, fixed.";
  } else {
    text.key = "time.local_result";
    text.fallback = "Time of day: {period}, using the local clock.";
  }
  // The argument's name must match {period} in the texts above. The word travels as a message with
  // its own key rather than as finished text.
  text.nestedArguments["period"] = std::make_shared<const LocalizedMessage>(periodWord(hour));
  return text;
}

std::optional<std::int32_t> localClockHour() {
  const std::time_t now = std::time(nullptr);
  if (now == static_cast<std::time_t>(-1)) return std::nullopt;
  // The user-interface thread is the only caller, so the shared result of localtime is safe.
  const std::tm* local = std::localtime(&now);
  if (local == nullptr) return std::nullopt;
  return local->tm_hour;
}

// Leaves onlinePeriod unset, so an hour taken from these sources alone follows the clock mode,
// then hourClock, then the local clock.
HourSources hourSourcesOf(const Game& game) {
  HourSources sources;
  sources.clockMode = game.state.clockMode;
  sources.hourSource = game.hourClock;
  sources.localHour = localClockHour;
  return sources;
}

// Throws std::invalid_argument when the game's hourClock decides and returns an hour outside
// 0..23.
DayPeriod dayPeriodOf(const Game& game) { return dayPeriodOfHour(currentHour(hourSourcesOf(game))); }

}  // namespace yorl
