// Long dates in words from ICU: the month spelled out in each language's order, and no words for a day that is none.
#include "platform/date_words.h"

#include <gtest/gtest.h>

namespace yorl::platform {
namespace {

TEST(DateWords, EachLanguageWritesTheDayItsOwnWay) {
  struct Case {
    const char* language;
    int year;
    int month;
    int day;
    const char* words;
  };
  const Case cases[] = {
      {"en", 2026, 12, 17, "December 17, 2026"},
      {"de", 2026, 12, 17, "17. Dezember 2026"},
      {"en-GB", 2026, 12, 17, "17 December 2026"},
      // A leap day, and the first and the last day a save can hold.
      {"en", 2024, 2, 29, "February 29, 2024"},
      {"de", 2024, 2, 29, "29. Februar 2024"},
      {"de", 1, 1, 1, "1. Januar 1"},
      {"en", 9999, 12, 31, "December 31, 9999"},
      // Before 1582 the days stay Gregorian.
      {"en", 1500, 3, 1, "March 1, 1500"},
      // Days that are none give no words, never the next month's.
      {"en", 2023, 2, 29, ""},
      {"en", 2024, 4, 31, ""},
      {"de", 2024, 13, 1, ""},
      {"de", 2024, 0, 1, ""},
      {"en", 2024, 1, 0, ""},
      {"en", 0, 1, 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(longDateWords(c.language, c.year, c.month, c.day), c.words)
        << c.language << " " << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace yorl::platform
