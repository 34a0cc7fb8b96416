// The second press of a copy-capable action within 450 ms while the same text is current.
#include <gtest/gtest.h>

#include "game/base/repeated_press.h"

namespace yorl {
namespace {

// Checks takeRepeatedPress, which hands back the text for copying when a second press has the same
// action and text and comes at most 450 ms later. A call uses up the armed press whether it hits
// or misses, so a further press needs arming again.
RepeatedPress armed(std::int32_t action, std::uint64_t time, std::string text) {
  return RepeatedPress{action, true, time, std::move(text)};
}

TEST(RepeatedPress, HitsOnlyWithinTheWindowOnTheSameActionAndText) {
  struct Case {
    const char* name;
    RepeatedPress press;
    std::int32_t action;
    std::uint64_t now;
    std::string text;
    bool hit;
  };
  // The limit itself still counts: 1450 - 1000 is 450, while 451 is too late. With now at 999 the
  // unsigned difference wraps to 2^64 - 1, far outside the window. An empty text is no hit even
  // when it matches.
  const Case cases[] = {
      {"450 ms later", armed(11, 1000, "Hello"), 11, 1450, "Hello", true},
      {"451 ms later", armed(11, 1000, "Hello"), 11, 1451, "Hello", false},
      {"same tick", armed(11, 1000, "Hello"), 11, 1000, "Hello", true},
      {"other action", armed(11, 1000, "Hello"), 10, 1100, "Hello", false},
      {"changed text", armed(11, 1000, "Hello"), 11, 1100, "Hello!", false},
      {"wrapped counter", armed(11, 1000, "Hello"), 11, 999, "Hello", false},
      {"empty text", armed(11, 1000, ""), 11, 1100, "", false},
      {"disarmed", RepeatedPress{11, false, 1000, "Hello"}, 11, 1100, "Hello", false},
  };
  for (const Case& c : cases) {
    RepeatedPress press = c.press;
    const auto result = takeRepeatedPress(press, c.action, c.now, c.text);
    EXPECT_EQ(result.has_value(), c.hit) << c.name;
    if (c.hit) {
      EXPECT_EQ(*result, c.text) << c.name;
    }
    // Hit or miss, the press is disarmed and its text cleared, while action and time stay.
    EXPECT_FALSE(press.armed) << c.name;
    EXPECT_TRUE(press.text.empty()) << c.name;
    EXPECT_EQ(press.action, c.press.action) << c.name;
    EXPECT_EQ(press.time, c.press.time) << c.name;
  }
}

TEST(RepeatedPress, AMissDisarmsSoTheNextPressIsNoHitEither) {
  RepeatedPress press = armed(11, 1000, "Hello");
  EXPECT_FALSE(takeRepeatedPress(press, 10, 1100, "Hello").has_value());
  EXPECT_FALSE(takeRepeatedPress(press, 11, 1200, "Hello").has_value());
}

TEST(RepeatedPress, ThreeQuickPressesCopyOnTheSecondOnly) {
  RepeatedPress press = armed(11, 1000, "Hello");
  EXPECT_TRUE(takeRepeatedPress(press, 11, 1100, "Hello").has_value());
  EXPECT_FALSE(takeRepeatedPress(press, 11, 1200, "Hello").has_value());
}

}  // namespace
}  // namespace yorl
