// The services of the save format a game is made with: identifiers, the calendar zone and the writer's provenance.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "core/calendar/calendar_day.h"
#include "core/instance_ids.h"

namespace yorl {

// The services of the current save format, handed to the game object by value.
struct Save10GameServices {
  // 32 fresh random bytes for new Zevuduz instance identifiers.
  std::function<InstanceEntropy()> entropy;
  // The IANA name of the system's time zone, asked once per new game.
  std::function<std::string()> calendarZone;
  // Today's date in a given zone.
  std::function<CalendarDay(std::string_view)> calendarDay;
  // Provenance written into saves: 1 to 256 bytes of UTF-8.
  std::string writer;
  // 1 to 2^53 - 1.
  std::uint64_t worldRevision = 0;
};

using GameServices = std::variant<std::monostate, Save10GameServices>;

}  // namespace yorl
