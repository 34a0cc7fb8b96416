// The hour that counts in the world, its day period and the spoken clock text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/localized_message.h"

namespace yorl {

class Game;

// The hours of the fixed periods of the clock modes and of an online period.
inline constexpr std::int32_t kMorningHour = 7;
inline constexpr std::int32_t kDayHour = 12;
inline constexpr std::int32_t kNightHour = 22;

enum class DayPeriod : std::int32_t { Morning = 0, Day = 1, Night = 2 };

// What decides the hour, most important first.
struct HourSources {
  // The period agreed with a multiplayer room while one is joined.
  std::function<std::optional<std::int64_t>()> onlinePeriod;
  // 0 local clock, 1 fixed morning, 2 fixed day, 3 fixed night.
  std::int32_t clockMode = 0;
  // An hour source given to the game object (the main window gives none).
  std::function<std::int32_t()> hourSource;
  // The computer's local hour; none when it cannot be determined.
  std::function<std::optional<std::int32_t>()> localHour;
};

std::int32_t currentHour(const HourSources& sources);
// Morning 04:00 to 09:59, day 10:00 to 19:59, night 20:00 to 03:59; std::invalid_argument
// "Invalid battle hour" outside 0..23.
DayPeriod dayPeriodOfHour(std::int32_t hour);
// "Time of day: {period}, …" for the online, fixed or local clock.
LocalizedMessage clockModeText(const HourSources& sources);

// The computer's local hour.
std::optional<std::int32_t> localClockHour();

// The sources of the game object: its clock mode and hour source, the local clock.
HourSources hourSourcesOf(const Game& game);
DayPeriod dayPeriodOf(const Game& game);

}  // namespace yorl
