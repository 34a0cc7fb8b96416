// A calendar date in words, as the system's ICU writes a long date in a language.
#pragma once

#include <string>
#include <string_view>

namespace yorl::platform {

// The date (year, month 1..12, day of the month) as a long date of the language ("en", "de", a language tag), with
// the month spelled out: "December 17, 2026", "17. Dezember 2026". Empty when the date is no Gregorian date or ICU
// cannot write it. Safe to call from any thread.
std::string longDateWords(std::string_view language, int year, int month, int day);

}  // namespace yorl::platform
