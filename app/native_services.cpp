// Calendar day through the system's ICU calendar, the system zone, and the entropy source of the game.
#include "app/native_services.h"

#include <chrono>
#include <stdexcept>

#include "core/calendar/calendar_days.h"
#include "core/calendar/calendar_zone.h"
#include "core/secure_random.h"
#include "game/game_parts.h"
#include "platform/gregorian_calendar.h"

namespace yorl {

namespace {

// Times 1000 this is 8.64e15, below 2^53 (about 9.007e15), so each second count in range keeps its
// exact value as milliseconds in a double.
constexpr std::int64_t kEpochLimitSeconds = 8640000000000;
constexpr std::size_t kLongestZone = 128;

bool isZoneCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.' || c == '/' || c == '_';
}

}  // namespace

CalendarDay systemCalendarDay(std::string_view zone, std::int64_t seconds) {
  if (seconds < -kEpochLimitSeconds || seconds > kEpochLimitSeconds) {
    throw std::invalid_argument("Calendar epoch out of range");
  }
  // Checked before the lookup, so a zone with a blank, a colon or a non-ASCII byte stops here; 128
  // characters still pass, 129 do not.
  if (zone.empty() || zone.size() > kLongestZone) throw std::invalid_argument("Invalid saved calendar zone");
  for (const char c : zone) {
    if (!isZoneCharacter(c)) throw std::invalid_argument("Invalid saved calendar zone");
  }
  platform::CalendarFields fields;
  // An unknown zone is the argument's fault and throws std::invalid_argument; a missing or failing
  // ICU throws std::runtime_error, so a caller can tell the two apart.
  switch (platform::gregorianCalendarFields(zone, static_cast<double>(seconds) * 1000.0, fields)) {
    case platform::CalendarLookup::Ok:
      break;
    case platform::CalendarLookup::UnknownZone:
      throw std::invalid_argument("Unknown saved calendar zone");
    case platform::CalendarLookup::NoCalendar:
      throw std::runtime_error("System ICU calendar unavailable");
    case platform::CalendarLookup::IcuError:
      throw std::runtime_error("Saved calendar zone unavailable in system ICU");
  }
  // ICU counts BC as era 0 and AD as era 1. The lower epoch limit lies far before year 1, so such
  // dates pass the range check and are refused here.
  if (fields.era != 1) throw std::invalid_argument("Calendar date out of range");
  // ICU months start at 0: January arrives as 0 and is passed on as 1.
  return makeCalendarDay(fields.year, fields.month + 1, fields.day);
}

Save10GameServices nativeGameServices() {
  Save10GameServices services;
  services.entropy = [] {
    InstanceEntropy bytes{};
    fillSecureRandom(std::span<std::uint8_t>(bytes));
    return bytes;
  };
  services.calendarZone = [] { return systemTimeZone(); };
  services.calendarDay = [](std::string_view zone) {
    // The clock is read at each call, not when the record is built, so a game running past
    // midnight gets the new day.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return systemCalendarDay(zone, std::chrono::duration_cast<std::chrono::seconds>(now).count());
  };
  services.writer = kSaveWriter;
  services.worldRevision = kWorldRevision;
  return services;
}

}  // namespace yorl
