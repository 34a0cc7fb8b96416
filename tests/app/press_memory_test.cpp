// What the window remembers of the player's presses: route guidance pressed twice at once, and the press whose
// repetition copies what it said.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/press_memory.h"

namespace yorl {
namespace {

TEST(PressMemory, RouteGuidancePressedTwiceAtOncePairsOnce) {
  // A press at a time (ms) and whether it completes a pair; a press at time 0 forgets the last one instead.
  struct Press {
    std::uint64_t time;
    bool twice = false;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"a second press within the window pairs", {{1000, false}, {1450, true}}},
      {"a second press at the window's end starts anew, and pairs with the next", {{1000}, {1451}, {1500, true}}},
      {"a pair is used up: a third press starts anew", {{1000}, {1100, true}, {1200, false}, {1300, true}}},
      {"a clock going back starts anew", {{1000}, {999, false}, {1100, true}}},
      {"a forgotten press does not pair", {{1000}, {0}, {1100, false}}},
  };
  for (const Case& c : cases) {
    PressMemory memory;
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
      const Press& press = c.presses[i];
      if (press.time == 0) {
        memory.forgetGuidance();
        continue;
      }
      EXPECT_EQ(memory.guidanceTwice(press.time), press.twice) << c.name << ", press " << i;
    }
  }
}

TEST(PressMemory, ARememberedPressCopiesItsTextOnlyOnceAndOnlyWhileArmed) {
  struct Case {
    const char* name;
    // What happens between the remembered press and its repetition: 'f' forget, 'd' disarm, '-' nothing.
    char between;
    Action repeated;
    std::optional<std::string> copied;
  };
  const Case cases[] = {
      {"the same press repeated copies", '-', Action::Repeat, "Route 4. North gate."},
      {"another action does not", '-', Action::DescribeLocation, std::nullopt},
      {"a forgotten press does not", 'f', Action::Repeat, std::nullopt},
      {"a disarmed press does not", 'd', Action::Repeat, std::nullopt},
  };
  for (const Case& c : cases) {
    PressMemory memory;
    memory.remember(Action::Repeat, 5000, "Route 4. North gate.");
    if (c.between == 'f') memory.forget();
    if (c.between == 'd') memory.disarm();
    EXPECT_EQ(memory.takeRepeated(c.repeated, 5100, "Route 4. North gate."), c.copied) << c.name;
    // Taking disarms: a third press starts a new gesture.
    EXPECT_EQ(memory.takeRepeated(Action::Repeat, 5200, "Route 4. North gate."), std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace yorl
