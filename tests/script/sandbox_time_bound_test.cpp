// Hostile modules whose instructions each do much work (long strings, colliding keys, rehashing, the
// collector, the compiler): under the game budgets every call is stopped or finishes, and the runtime works
// normally afterwards (the CPU time of each call is shown by bench_script). The charges that make this
// deterministic are checked by what fits a budget; the CPU backstop by its log line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "hostile_modules.h"
#include "script/script_log.h"
#include "script_test_support.h"

namespace yorl {
namespace {

using test::CpuBoundCase;
using test::doubled;
using test::kInstructionLimit;
using test::orChainModule;
using test::RuntimeFixture;

TEST(SandboxTimeBound, HostileCallsAreStoppedAndTheRuntimeStaysUsable) {
  RuntimeFixture fixture;
  const std::vector<CpuBoundCase> cases = test::hostileCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CpuBoundCase& c = cases[i];
    const std::string source = c.module.empty() ? test::moduleSource(c.body) : c.module;
    const std::string name = "hostile" + std::to_string(i);
    const ScriptResult<bool> registered = fixture.runtime.registerModule(name, source, test::kApi);
    std::string outcome = registered.error;
    if (registered.ok()) {
      const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(name, "go", {});
      outcome = result.ok() ? "" : result.error;
    }
    if (!(c.mayFinish && outcome.empty())) {
      EXPECT_EQ(outcome, c.error) << i << " " << c.label;
    }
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
  EXPECT_EQ(fixture.handle(doubled("x", 16) + loop).error, kInstructionLimit);
  // The next call starts cheap again.
  EXPECT_TRUE(fixture.handle(loop).ok());
  fixture.expectUsable();
}

// Each charge in turn: the same loop fits the budget beside cheap data and not beside dear data.
TEST(SandboxTimeBound, EachKindOfWorkIsCharged) {
  struct Case {
    const char* label;
    std::string cheap;
    std::string dear;
  };
  const std::string loop = " local n = 0 for i = 1, 20000 do n = n + 1 end return {}";
  std::string array = "local t = {";
  for (int i = 0; i < 1024; ++i) array += "1,";
  array += "}\n";
  const std::string block = "local base = '" + std::string(4000, 'b') + "'\n";
  const Case cases[] = {
      {"a large hash part", "local t = {} for i = 1, 100 do t['k' .. i] = i end" + loop,
       "local t = {} for i = 1, 2000 do t['k' .. i] = i end" + loop},
      // The same keys set and cleared again reuse their node; keys that come and go make the table rehash.
      {"rehashing a full array part", array + "for i = 1, 1000 do t.x = 1 t.x = nil end return {}",
       array + "t[-1] = 1 for i = 1, 1000 do t[-i - 1] = 1 t[-i] = nil end return {}"},
      {"many small blocks", block + "for i = 1, 100 do local t = base .. i end" + loop,
       block + "for i = 1, 1000 do local t = base .. i end" + loop},
  };
  for (const Case& c : cases) {
    RuntimeFixture fixture;
    EXPECT_TRUE(fixture.handle(c.cheap).ok()) << c.label;
    EXPECT_EQ(fixture.handle(c.dear).error, kInstructionLimit) << c.label;
  }
}

// Compiling counts against the registration's budget by the length of the source.
TEST(SandboxTimeBound, CompilingIsChargedBySourceLength) {
  const std::string topLevel = "local n = 0 for i = 1, 45000 do n = n + 1 end\n";
  const std::string module = topLevel + test::moduleSource("return {}");
  std::string padded = module + "--";
  padded.resize(65536, 'x');
  ScriptRuntime runtime(test::kGameBudgets);
  EXPECT_TRUE(runtime.registerModule("plain", module, test::kApi).ok());
  EXPECT_EQ(runtime.registerModule("padded", padded, test::kApi).error, kInstructionLimit);
}

// A table whose border search makes the most probes: its array part is full, the key after it is in the
// hash part, and so are the powers of two up to 2^62, so the length doubles its probe up to 2^62 and then
// halves the gap to the largest integer.
std::string tableWithAFarBorder() {
  std::string keys = "local t = {1, 2, 3, 4, [5] = true";
  for (int power = 3; power < 63; ++power) keys += ", [" + std::to_string(std::int64_t{1} << power) + "] = true";
  return keys + "}\n";
}

// Each dear kind of work with the CPU backstop off: a fixed amount of it is refused by the charges alone,
// while the same amount of the cheap kind fits the game budget. The bench shows the CPU time of each.
TEST(SandboxTimeBound, DearWorkIsRefusedByItsChargesAlone) {
  struct Case {
    const char* label;
    std::string cheap;  // a whole module source
    std::string dear;
  };
  const auto comparisons = [](int doublings) {
    return test::moduleSource(doubled("\\0", doublings) +
                              "local a, b = s .. 'a', s .. 'b' local n = 0\n"
                              "for i = 1, 1000 do if a < b then n = n + 1 end end return {}");
  };
  const std::string lengths = "local n = 0 for i = 1, 2000 do n = n + #t end return {}";
  const auto recursion = [](int depth, int times) {
    return test::moduleSource(
        "local function f(n) if n == 0 then return 0 end return 1 + f(n - 1) end\n"
        "for i = 1, " +
        std::to_string(times) + " do f(" + std::to_string(depth) + ") end return {}");
  };
  const Case cases[] = {
      {"comparison of strings of NUL bytes", comparisons(2), comparisons(12)},
      {"border search", test::moduleSource("local t = {1, 2, 3, 4}\n" + lengths),
       test::moduleSource(tableWithAFarBorder() + lengths)},
      {"compile of a chain of or", orChainModule(300), orChainModule(6000)},
      {"deep recursion", recursion(30, 10), recursion(400, 1)},
  };
  for (const Case& c : cases) {
    RuntimeFixture fixture;
    fixture.runtime.setCpuLimit(std::chrono::nanoseconds::zero());
    const auto run = [&](const std::string& name, const std::string& source) {
      const ScriptResult<bool> registered = fixture.runtime.registerModule(name, source, test::kApi);
      if (!registered.ok()) return registered.error;
      const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(name, "go", {});
      return result.ok() ? std::string("finished") : result.error;
    };
    EXPECT_EQ(run("cheap", c.cheap), "finished") << c.label;
    EXPECT_EQ(run("dear", c.dear), kInstructionLimit) << c.label;
    fixture.expectUsable();
  }
}

// Records what the script log receives while it lives.
class LogCapture {
 public:
  LogCapture() {
    setScriptLog([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { setScriptLog(nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines;
};

TEST(SandboxCpuBackstop, StopsACallPastItsCpuTimeAndLogsIt) {
  LogCapture log;
  // An instruction budget that would take seconds to use up.
  RuntimeFixture fixture({16777216, 2000000000, 2000000000});
#if !defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(fixture.runtime.cpuLimit(), std::chrono::milliseconds(50));
#endif
  fixture.runtime.setCpuLimit(std::chrono::milliseconds(5));
  const std::string name = fixture.add(test::moduleSource("while true do end", "while true do end"));
  EXPECT_TRUE(log.lines.empty());

  EXPECT_EQ(fixture.runtime.handle(name, "go", {}).error, kInstructionLimit);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("SCRIPT CPU LIMIT: module " + name + " handle stopped after ", 0), 0u) << log.lines[0];
  EXPECT_NE(log.lines[0].find(" ms of CPU time"), std::string::npos) << log.lines[0];

  EXPECT_EQ(fixture.runtime.describe(name, {}).error, kInstructionLimit);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[1].rfind("SCRIPT CPU LIMIT: module " + name + " describe stopped after ", 0), 0u);
  fixture.expectUsable();
  EXPECT_EQ(log.lines.size(), 2u) << "a plain call logs nothing";
}

TEST(SandboxCpuBackstop, BoundsTheCompileOfASource) {
  LogCapture log;
  ScriptRuntime runtime(test::kGameBudgets);
  runtime.setCpuLimit(std::chrono::microseconds(1));
  EXPECT_EQ(runtime.registerModule("chain", orChainModule(1000), test::kApi).error, kInstructionLimit);
  EXPECT_FALSE(runtime.hasModule("chain"));
  EXPECT_EQ(runtime.storedBytes(), 0u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].rfind("SCRIPT CPU LIMIT: module chain registration stopped after ", 0), 0u);
  runtime.setCpuLimit(std::chrono::nanoseconds::zero());
  EXPECT_TRUE(runtime.registerModule("plain", test::moduleSource("return {}"), test::kApi).ok());
}

}  // namespace
}  // namespace yorl
