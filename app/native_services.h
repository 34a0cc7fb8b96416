// The native services the main window hands to the game object: entropy, time zone, calendar day, save identity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/calendar/calendar_day.h"
#include "core/calendar/calendar_zone.h"
#include "saves/save_writer.h"

namespace yorl {

// The game's services record (game/game.h); a caller that takes it includes that header.
struct Save10GameServices;

// Entropy from the system's secure generator, the system's zone, the calendar day in a zone at
// the time of the call, writer "orvane" and world revision 31.
Save10GameServices nativeGameServices();

// The calendar day in the zone at `seconds` since 1970-01-01 00:00 UTC, with the Gregorian rules
// for every date. Throws std::invalid_argument "Calendar epoch out of range", "Invalid saved
// calendar zone", "Unknown saved calendar zone", "Calendar date out of range", or
// std::runtime_error "Saved calendar zone unavailable in system ICU", "System ICU calendar
// unavailable".
CalendarDay systemCalendarDay(std::string_view zone, std::int64_t seconds);

}  // namespace yorl
