// The error of a calendar that gives no day at all.
#pragma once

#include <stdexcept>

#include "core/localized_text.h"

namespace yorl {

// "Calendar not available." in the player's language; what() holds the English text.
LocalizedError<std::runtime_error> calendarUnavailable();

}  // namespace yorl
