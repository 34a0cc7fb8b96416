// A validated calendar date with its weekday.
#pragma once

#include <cstdint>

namespace yorl {

struct CalendarDay {
  // 1 to 9999.
  std::int32_t year = 1;
  // 1 to 12.
  std::int32_t month = 1;
  std::int32_t day = 1;
  // Monday = 0.
  std::int32_t weekday = 0;

  bool operator==(const CalendarDay&) const = default;
};

}  // namespace yorl
