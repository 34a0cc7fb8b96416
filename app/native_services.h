// The native services the main window hands to the game object: entropy, time zone, calendar day, save identity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar/calendar_day.h"
#include "game/game.h"

namespace yorl {

// The writer name and world revision that saves written by this program carry.
inline constexpr const char* kSaveWriter = "orvane";
inline constexpr std::uint64_t kWorldRevision = 31;

// Entropy from the system's secure generator, the system's zone, the calendar day in a zone at
// the time of the call, writer "orvane" and world revision 31.
Save10GameServices nativeGameServices();

// The system's time zone as a zone identifier the game accepts; "Etc/UTC" for anything the
// game's zone table cannot match. Never fails.
std::string systemTimeZone();

// The calendar day in the zone at `seconds` since 1970-01-01 00:00 UTC, with the Gregorian rules
// for every date. Throws std::invalid_argument "Calendar epoch out of range", "Invalid saved
// calendar zone", "Unknown saved calendar zone", "Calendar date out of range", or
// std::runtime_error "Saved calendar zone unavailable in system ICU", "System ICU calendar
// unavailable".
CalendarDay systemCalendarDay(std::string_view zone, std::int64_t seconds);

}  // namespace yorl
