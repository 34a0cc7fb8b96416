// Telling a held key from a new press by key-down and key-up events alone, never by the toolkit's flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/key_input.h"

namespace yorl {
namespace {

// One event: 'd' key-down, 'u' key-up, 'f' focus lost; `repeat` is what a key-down must count as.
struct Step {
  char event;
  int key;
  bool repeat = false;
};

TEST(HeldKeys, PressAndReleaseSequences) {
  constexpr int kEnter = 13;
  constexpr int kDown = 0x10007;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a press is new", {{'d', kEnter, false}}},
      {"pressed again after its release", {{'d', kEnter, false}, {'u', kEnter}, {'d', kEnter, false}}},
      {"held: down without up repeats", {{'d', kDown, false}, {'d', kDown, true}, {'d', kDown, true}}},
      {"another key's release does not end the hold",
       {{'d', kDown, false}, {'d', kEnter, false}, {'u', kEnter}, {'d', kDown, true}}},
      {"a second key while one is held is new", {{'d', kDown, false}, {'d', kEnter, false}, {'d', kEnter, true}}},
      {"focus loss forgets every held key",
       {{'d', kDown, false}, {'d', kEnter, false}, {'f', 0}, {'d', kDown, false}, {'d', kEnter, false}}},
      {"a release without a press is harmless", {{'u', kEnter}, {'d', kEnter, false}}},
  };
  for (const Case& c : cases) {
    HeldKeys held;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.event == 'd') {
        EXPECT_EQ(held.press(step.key), step.repeat) << c.name << ", step " << i;
      } else if (step.event == 'u') {
        held.release(step.key);
      } else {
        held.clear();
      }
    }
  }
}

}  // namespace
}  // namespace yorl
