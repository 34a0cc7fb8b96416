// Hostile modules whose instructions each do much work (long strings, colliding keys, rehashing, the
// collector, the compiler): under the game budgets every call is stopped or finishes, the CPU time of
// each is printed, and the runtime works normally afterwards. The charges that make this deterministic
// are checked by what fits a budget; the CPU backstop by its log line.
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "script/script_log.h"
#include "script_test_support.h"

namespace yorl {
namespace {

using test::RuntimeFixture;

constexpr const char* kInstructionLimit = "Script instruction limit exceeded";

double threadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Lua that leaves a string of 2^doublings copies of `seed` in `s`.
std::string doubled(const char* seed, int doublings) {
  return "local s = '" + std::string(seed) + "' for i = 1, " + std::to_string(doublings) + " do s = s .. s end\n";
}

// Keys that are multiples of (nodes - 1) all fall into one chain of a hash part of `nodes` nodes; the
// loop then looks up a missing key of that chain forever.
std::string collidingKeys(int nodes) {
  const std::string step = std::to_string(nodes - 1);
  return "local t = {} for i = 1, " + std::to_string(nodes) + " do t[i * " + step +
         "] = true end\n"
         "local k = " +
         std::to_string(nodes + 1) + " * " + step + " local n = 0 while true do if t[k] then n = n + 1 end end";
}

// A table whose array part is full, then keys that come and go so that nearly every insertion rehashes
// it (a rehash counts the whole array part).
std::string rehashingTable(int elements) {
  std::string list;
  for (int i = 0; i < elements; ++i) list += "1,";
  return "local t = {" + list +
         "} local i = 0 t[-1] = 1\n"
         "while true do i = i + 1 t[-i - 1] = 1 t[-i] = nil end";
}

// A module whose top level is one expression of `terms` `or` terms; compiling it takes time that grows
// with the square of its length.
std::string orChainModule(int terms) {
  std::string source = "local a = false local x = a";
  for (int i = 0; i < terms; ++i) source += " or a";
  return source + "\nreturn {handle = function() return {} end, describe = function() return {key = 'k'} end}";
}

struct CpuBoundCase {
  std::string label;
  std::string body;        // handle body; empty when `module` is the whole source
  std::string module;      // whole source, registered as it is
  const char* error;       // the refusal that ends the call
  bool mayFinish = false;  // the call may also end normally (work whose length depends on the machine)
};

std::vector<CpuBoundCase> hostileCases() {
  std::vector<CpuBoundCase> cases = {
      {"concatenation past the string limit", doubled("x", 17) + "while true do local t = s .. s end", "",
       "not enough memory"},
      {"concatenation below the string limit", doubled("x", 16) + "while true do local t = s .. 'y' end", "",
       kInstructionLimit},
      {"comparison",
       doubled("x", 16) + "local a, b = s .. 'a', s .. 'b' local n = 0\n"
                          "while true do if a < b then n = n + 1 end end",
       "", kInstructionLimit},
      {"equality",
       doubled("x", 16) + "local a, b = s .. 'a', s .. 'a' local n = 0\n"
                          "while true do if a == b then n = n + 1 end end",
       "", kInstructionLimit},
      {"equality just below the charged length",
       doubled("x", 11) + "s = s .. string.sub(s, 1, 2000) local a, b = s .. 'a', s .. 'a' local n = 0\n"
                          "while true do if a == b then n = n + 1 end end",
       "", kInstructionLimit},
      {"tonumber at its length limit",
       doubled(" ", 11) + "s = string.sub(s, 2) .. '1'\n"
                          "while true do tonumber(s) tonumber(s) end",
       "", kInstructionLimit},
      {"substring of the largest input", doubled("x", 16) + "while true do local t = string.sub(s, 1, -1) end", "",
       kInstructionLimit},
      {"long keys",
       doubled("k", 16) + "local t = {} local i = 0\n"
                          "while true do i = i + 1 t[s .. i] = i t[s .. i] = nil end",
       "", kInstructionLimit},
      {"doubling up to the string limit", "local s = 'x' while true do s = s .. s end", "", "not enough memory"},
  };
  // Strings of NUL bytes compare one byte at a time through the C library.
  for (const int doublings : {11, 12, 13, 16, 17}) {
    cases.push_back({"comparison of 2^" + std::to_string(doublings) + " NUL bytes",
                     doubled("\\0", doublings) + "local a, b = s .. 'a', s .. 'b' local n = 0\n"
                                                 "while true do if a < b then n = n + 1 end end",
                     "", kInstructionLimit});
  }
  for (const int nodes : {128, 1024, 8192}) {
    cases.push_back({"integer keys in one chain of " + std::to_string(nodes) + " nodes", collidingKeys(nodes), "",
                     kInstructionLimit});
  }
  for (const int elements : {256, 8192, 32000}) {
    cases.push_back({"rehash of a full array part of " + std::to_string(elements), rehashingTable(elements), "",
                     kInstructionLimit});
  }
  // Many small objects, then a stream of new short strings: the collector walks them again and again.
  cases.push_back({"collection of many small objects",
                   "local keep = {} for i = 1, 20000 do keep[i] = {i} end local j = 0\n"
                   "while true do j = j + 1 local x = 'z' .. j end",
                   "", kInstructionLimit});
  cases.push_back({"memory filled with blocks just below the charged size",
                   "local base = '" + std::string(4000, 'x') +
                       "' local keep = {} for i = 1, 3900 do keep[i] = base .. i end\n"
                       "local small = {} for i = 1, 12000 do small[i] = 'k' .. i end local j = 0\n"
                       "while true do j = j + 1 local x = 'z' .. j end",
                   "", kInstructionLimit});
  cases.push_back({"compile of a long or chain", "", orChainModule(13000), kInstructionLimit, true});
  return cases;
}

// Labels repeat across sizes; the property name gets the case's position.
std::string propertyName(std::size_t index, const CpuBoundCase& c) {
  return "cpu_ms_" + std::to_string(index) + "_" + c.label;
}

TEST(SandboxTimeBound, HostileCallsAreStoppedAndTheirCpuTimeIsShown) {
  RuntimeFixture fixture;
  const std::vector<CpuBoundCase> cases = hostileCases();
  double slowest = 0.0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CpuBoundCase& c = cases[i];
    const std::string source = c.module.empty() ? test::moduleSource(c.body) : c.module;
    const std::string name = "hostile" + std::to_string(i);
    double start = threadCpuMilliseconds();
    const ScriptResult<bool> registered = fixture.runtime.registerModule(name, source, test::kApi);
    double spent = threadCpuMilliseconds() - start;
    std::string outcome = registered.error;
    if (registered.ok()) {
      start = threadCpuMilliseconds();
      const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(name, "go", {});
      spent = std::max(spent, threadCpuMilliseconds() - start);
      outcome = result.ok() ? "" : result.error;
    }
    if (!(c.mayFinish && outcome.empty())) {
      EXPECT_EQ(outcome, c.error) << i << " " << c.label;
    }
    slowest = std::max(slowest, spent);
    RecordProperty(propertyName(i, c), std::to_string(spent));
    std::printf("hostile call %2zu %-55s %8.2f ms CPU: %s\n", i, c.label.c_str(), spent,
                outcome.empty() ? "finished" : outcome.c_str());
    fixture.expectUsable();
  }
  std::printf("slowest hostile call: %.2f ms CPU\n", slowest);
  RecordProperty("cpu_ms_slowest", std::to_string(slowest));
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
