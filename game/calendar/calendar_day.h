// Kept so that includes of the old place still build; the calendar lives in the core library.
#pragma once

#include "core/calendar/calendar_day.h"
