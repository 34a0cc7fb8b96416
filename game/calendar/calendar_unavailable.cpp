// The error of a calendar that gives no day at all.
#include "game/calendar/calendar_unavailable.h"

namespace yorl {

LocalizedError<std::runtime_error> calendarUnavailable() {
  return LocalizedError<std::runtime_error>(
      localizedText("events.calendar_unavailable", "Calendar not available.", {}));
}

}  // namespace yorl
