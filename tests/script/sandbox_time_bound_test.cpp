// Hostile modules that work through long strings in a loop: each is refused within a small bound of CPU
// time under the game budgets, and the runtime works normally afterwards.
#include <gtest/gtest.h>

#include <time.h>

#include <string>
#include <vector>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::RuntimeFixture;

// The sanitizer build runs unoptimised and checks every access.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 10.0;
#else
constexpr double kSlowdown = 1.0;
#endif

// What a call may cost at most on the game budgets, in CPU milliseconds.
constexpr double kBoundMilliseconds = 50.0 * kSlowdown;

double threadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Lua that leaves a string of 2^doublings copies of `seed` in `s`.
std::string doubled(const char* seed, int doublings) {
  return "local s = '" + std::string(seed) + "' for i = 1, " + std::to_string(doublings) + " do s = s .. s end\n";
}

struct TimedCase {
  const char* label;
  std::string body;
  const char* error;
};

TEST(SandboxTimeBound, LongStringWorkIsRefusedWithinTheBound) {
  const std::vector<TimedCase> cases = {
      {"concatenation", doubled("x", 20) + "while true do local t = s .. 'y' end", "Script instruction limit exceeded"},
      {"comparison",
       doubled("x", 22) + "local a, b = s .. 'a', s .. 'b' local n = 0\n"
                          "while true do if a < b then n = n + 1 end end",
       "Script instruction limit exceeded"},
      {"equality",
       doubled("x", 22) + "local a, b = s .. 'a', s .. 'a' local n = 0\n"
                          "while true do if a == b then n = n + 1 end end",
       "Script instruction limit exceeded"},
      {"equality just below the charged length",
       doubled("x", 11) + "s = s .. string.sub(s, 1, 2000) local a, b = s .. 'a', s .. 'a' local n = 0\n"
                          "while true do if a == b then n = n + 1 end end",
       "Script instruction limit exceeded"},
      {"tonumber at its length limit",
       doubled(" ", 11) + "s = string.sub(s, 2) .. '1'\n"
                          "while true do tonumber(s) tonumber(s) end",
       "Script instruction limit exceeded"},
      {"substring of the largest input", doubled("x", 16) + "while true do local t = string.sub(s, 1, -1) end",
       "Script instruction limit exceeded"},
      {"long keys",
       doubled("k", 20) + "local t = {} local i = 0\n"
                          "while true do i = i + 1 t[s .. i] = i t[s .. i] = nil end",
       "Script instruction limit exceeded"},
      {"doubling up to the memory budget", "local s = 'x' while true do s = s .. s end",
       "Script instruction limit exceeded"},
  };
  RuntimeFixture fixture;
  for (const TimedCase& c : cases) {
    const std::string name = fixture.add(test::moduleSource(c.body));
    const double start = threadCpuMilliseconds();
    const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(name, "go", {});
    const double spent = threadCpuMilliseconds() - start;
    EXPECT_FALSE(result.ok()) << c.label;
    EXPECT_EQ(result.error, c.error) << c.label;
    EXPECT_LT(spent, kBoundMilliseconds) << c.label;
    RecordProperty(c.label, std::to_string(spent));
    fixture.expectUsable();
  }
}

// Plain modules keep their counts: comparing texts of input length costs what comparing short ones does.
TEST(SandboxTimeBound, ShortTextsCostOneUnitPerInstruction) {
  RuntimeFixture fixture({16777216, 100000, 10000});
  const std::string text = "local s = '" + std::string(2048, 'a') + "'\n";
  // The most iterations that fit with a text as long as an input may be, found by bisection.
  const auto fits = [&](int iterations) {
    return fixture
        .handle(text + "local t = s local n = 0 for i = 1, " + std::to_string(iterations) +
                " do if s == t then n = n + 1 end end return {}")
        .ok();
  };
  int low = 1;
  int high = 100000;
  while (low + 1 < high) {
    const int middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  const auto fitsShort = [&](int iterations) {
    return fixture
        .handle("local s = 'a' local t = s local n = 0 for i = 1, " + std::to_string(iterations) +
                " do if s == t then n = n + 1 end end return {}")
        .ok();
  };
  EXPECT_TRUE(fitsShort(low));
  EXPECT_FALSE(fitsShort(low + 1));
}

// Once a call holds a long string every instruction costs more, and so does every large allocation.
TEST(SandboxTimeBound, LongStringsMakeInstructionsDearer) {
  RuntimeFixture fixture({16777216, 100000, 10000});
  const std::string loop = "local n = 0 for i = 1, 20000 do n = n + 1 end return {}";
  EXPECT_TRUE(fixture.handle(doubled("x", 11) + loop).ok());
  EXPECT_EQ(fixture.handle(doubled("x", 16) + loop).error, "Script instruction limit exceeded");
  // The next call starts cheap again.
  EXPECT_TRUE(fixture.handle(loop).ok());
  fixture.expectUsable();
}

}  // namespace
}  // namespace yorl
