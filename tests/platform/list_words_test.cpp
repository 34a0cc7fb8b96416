// Lists joined by ICU: one item alone, two with the language's "and", more with commas before it, in each language.
#include "platform/list_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace yorl::platform {
namespace {

TEST(ListWords, EachLanguageJoinsAListItsOwnWay) {
  struct Case {
    const char* language;
    std::vector<std::string> items;
    const char* words;
  };
  const Case cases[] = {
      {"en", {"Tuesday"}, "Tuesday"},
      {"en", {"Tuesday", "Thursday"}, "Tuesday and Thursday"},
      {"en", {"Monday", "Wednesday", "Friday", "Sunday"}, "Monday, Wednesday, Friday, and Sunday"},
      {"de", {"Dienstag"}, "Dienstag"},
      {"de", {"Dienstag", "Donnerstag"}, "Dienstag und Donnerstag"},
      {"de", {"Montag", "Mittwoch", "Freitag", "Sonntag"}, "Montag, Mittwoch, Freitag und Sonntag"},
      // The items keep their letters, umlauts included, and their order.
      {"de", {"Süd", "Nord"}, "Süd und Nord"},
      {"en", {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listWords(c.language, c.items), c.words) << c.language << " " << c.items.size();
  }
}

}  // namespace
}  // namespace yorl::platform
