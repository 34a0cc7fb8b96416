// Runtime budgets, module registration limits, the compiled cache and module table exchange.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::kApi;
using test::kGameBudgets;
using test::moduleSource;

// Stands in wherever the source does not matter. Its handle returns an empty list, which counts as
// a successful call.
const std::string kPlainModule = moduleSource("return {}");

// A module of exactly `bytes` bytes: a valid module padded with a comment.
std::string paddedModule(std::size_t bytes) {
  // The two dashes open a Lua comment, so the padding adds to the source size but not to the
  // compiled chunk. `bytes` must cover the module and the dashes, because a smaller resize would
  // cut into the code.
  std::string source = kPlainModule + "--";
  source.resize(bytes, 'x');
  return source;
}

TEST(ScriptRuntimeBudgets, RefusesBudgetsBelowTheirRules) {
  // Each entry breaks one rule: memory must be at least 32768 bytes, and both of the other numbers
  // at least 1.
  const ScriptBudgets refused[] = {{32767, 1, 1}, {32768, 0, 1}, {32768, 1, 0}, {32768, -5, 1}};
  for (const ScriptBudgets& budgets : refused) {
    // A plain try block is used because the text of the exception is checked too; a constructor
    // that returns lands on ADD_FAILURE.
    try {
      ScriptRuntime runtime(budgets);
      ADD_FAILURE() << "accepted " << budgets.memoryBytes;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid script budgets");
    }
  }
  // Exactly the lowest value of all three budgets is still accepted.
  EXPECT_NO_THROW(ScriptRuntime({32768, 1, 1}));
}

TEST(ScriptRuntimeBudgets, InstructionBudgetOfOneRunsNothing) {
  ScriptRuntime runtime({kGameBudgets.memoryBytes, 1, 1});
  // Registration runs the top level of the module under the budget. One instruction is enough to
  // build a runtime, but not to reach the module's return.
  const ScriptResult<bool> result = runtime.registerModule("m", kPlainModule, kApi);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, "Script instruction limit exceeded");
}

TEST(ScriptRuntimeRegistration, AcceptsOnlyTheSupportedApiRange) {
  struct ApiCase {
    ScriptApiVersion api;
    bool accepted;
  };
  // The accepted range is 8.0.0 to 8.4.0, both ends included. Minor is compared before patch, so
  // 8.3.999999 passes and 8.4.1 does not. Each part also has its own bounds: 8.1.1000000 is
  // refused although 8.1 lies inside the range, and so are negative parts.
  const ApiCase cases[] = {
      {{8, 0, 0}, true},  {{8, 3, 999999}, true}, {{8, 4, 0}, true},        {{8, 4, 1}, false},  {{8, 5, 0}, false},
      {{7, 9, 0}, false}, {{9, 0, 0}, false},     {{8, 1, 1000000}, false}, {{8, -1, 0}, false}, {{8, 0, -1}, false},
  };
  for (const ApiCase& c : cases) {
    // Each case needs a fresh runtime, since a second accepted "m" in the same one would fail as a
    // duplicate.
    ScriptRuntime runtime(kGameBudgets);
    const ScriptResult<bool> result = runtime.registerModule("m", kPlainModule, c.api);
    const std::string label =
        std::to_string(c.api.major) + "." + std::to_string(c.api.minor) + "." + std::to_string(c.api.patch);
    EXPECT_EQ(result.ok(), c.accepted) << label;
    if (!c.accepted) {
      EXPECT_EQ(result.error, "Incompatible script API requirement") << label;
    }
    EXPECT_EQ(runtime.hasModule("m"), c.accepted) << label;
  }
}

TEST(ScriptRuntimeRegistration, RefusesBadNamesAndOversizeSources) {
  struct Case {
    const char* label;
    std::string name;
    std::string source;
    const char* error;
  };
  // Names are refused when empty, longer than 2048 bytes, holding a control character or not valid
  // UTF-8; C0 AF is an overlong form. The later cases compile and fail when the module is run or
  // its result is inspected. The text 'boom' does not reach the caller, who gets a fixed message
  // instead.
  const Case cases[] = {
      {"empty name", "", kPlainModule, "Invalid script text"},
      {"name with control", "a\x1b", kPlainModule, "Invalid script text"},
      {"name of 2049 bytes", std::string(2049, 'n'), kPlainModule, "Invalid script text"},
      {"malformed name", "\xC0\xAF", kPlainModule, "Invalid script text"},
      {"source of 65537 bytes", "m", paddedModule(65537), "Script source limit exceeded"},
      {"returns a number", "m", "return 5", "Script module must return a table"},
      {"returns nothing", "m", "local x = 1", "Script module must return a table"},
      {"no handle", "m", "return {describe = function() end}", "Script module needs handle"},
      {"no describe", "m", "return {handle = function() end}", "Script module needs describe"},
      {"handle not a function", "m", "return {handle = 1, describe = function() end}", "Script module needs handle"},
      {"raises an error", "m", "error('boom')", "Script reported an error"},
      {"endless top level", "m", "while true do end", "Script instruction limit exceeded"},
  };
  for (const Case& c : cases) {
    ScriptRuntime runtime(kGameBudgets);
    const ScriptResult<bool> result = runtime.registerModule(c.name, c.source, kApi);
    EXPECT_FALSE(result.ok()) << c.label;
    EXPECT_EQ(result.error, c.error) << c.label;
    // A refusal must leave no trace, neither counted bytes nor a name that would block a later
    // attempt.
    EXPECT_EQ(runtime.storedBytes(), 0u) << c.label;
    EXPECT_FALSE(runtime.hasModule(c.name)) << c.label;
  }
  ScriptRuntime runtime(kGameBudgets);
  // The largest accepted sizes, each one byte below a refused case in the table.
  EXPECT_TRUE(runtime.registerModule(std::string(2048, 'n'), kPlainModule, kApi).ok());
  EXPECT_TRUE(runtime.registerModule("exact", paddedModule(65536), kApi).ok());
}

TEST(ScriptRuntimeRegistration, SyntaxErrorsPassThroughWithTheirPosition) {
  ScriptRuntime runtime(kGameBudgets);
  const ScriptResult<bool> result = runtime.registerModule("broken", "return {", kApi);
  EXPECT_FALSE(result.ok());
  // Unlike the fixed texts above, Lua's own message is passed on here. The module name serves as
  // the chunk name, and the 1 after it is the line. The test searches for this part alone, as the
  // rest is Lua's wording.
  EXPECT_NE(result.error.find("[string \"broken\"]:1:"), std::string::npos) << result.error;
}

TEST(ScriptRuntimeRegistration, SourcesLoadOnlyAsText) {
  // Produce a genuine binary chunk of a valid module from a registration, then offer it as a source.
  ScriptRuntime runtime(kGameBudgets);
  ASSERT_TRUE(runtime.registerModule("text", kPlainModule, kApi).ok());
  const ScriptModule* module = runtime.findModule("text");
  ASSERT_NE(module, nullptr);
  const std::string binary(module->compiled.begin(), module->compiled.end());
  // These four bytes open every binary Lua chunk. Without this check, the refusal below could come
  // from some other fault in the bytes.
  ASSERT_EQ(binary.substr(0, 4), "\x1bLua");

  const ScriptResult<bool> result = runtime.registerModule("binary", binary, kApi);
  EXPECT_FALSE(result.ok());
  // Mode 't' lets the Lua loader accept text alone, so even a chunk this runtime compiled itself
  // is turned away as a source.
  EXPECT_NE(result.error.find("attempt to load a binary chunk (mode is 't')"), std::string::npos) << result.error;
  EXPECT_FALSE(runtime.hasModule("binary"));
}

TEST(ScriptRuntimeRegistration, StoresAStrippedChunkAndCountsItsBytes) {
  ScriptRuntime runtime(kGameBudgets);
  // The name of a local appears in a chunk only as debug information, so its absence from the
  // compiled bytes shows that the chunk was stripped.
  const std::string source = moduleSource("local secret_local_name = 1\nreturn {}");
  ASSERT_TRUE(runtime.registerModule("m", source, kApi).ok());
  const ScriptModule* module = runtime.findModule("m");
  ASSERT_NE(module, nullptr);
  const std::string chunk(module->compiled.begin(), module->compiled.end());
  EXPECT_EQ(chunk.find("secret_local_name"), std::string::npos) << "debug names are stripped";
  // The source is kept unchanged next to the chunk, and both count towards storedBytes.
  EXPECT_EQ(module->source, source);
  EXPECT_EQ(runtime.storedBytes(), source.size() + module->compiled.size());
}

TEST(ScriptRuntimeRegistration, NamesRegisterOnce) {
  ScriptRuntime runtime(kGameBudgets);
  ASSERT_TRUE(runtime.registerModule("m", kPlainModule, kApi).ok());
  const std::uint64_t stored = runtime.storedBytes();
  // Even the same source with the same API version is refused, so registering a name twice is
  // never a silent no-op.
  const ScriptResult<bool> again = runtime.registerModule("m", kPlainModule, kApi);
  EXPECT_EQ(again.error, "Conflicting or duplicate script module");
  EXPECT_EQ(runtime.storedBytes(), stored);
}

TEST(ScriptRuntimeRegistration, HoldsAtMost256Modules) {
  ScriptRuntime runtime(kGameBudgets);
  for (int i = 0; i < 256; ++i) {
    ASSERT_TRUE(runtime.registerModule("m" + std::to_string(i), kPlainModule, kApi).ok()) << i;
  }
  // Names m0 to m255 fill the table. The new name m256 is refused for the count, with a text that
  // differs from the one for a repeated name.
  EXPECT_EQ(runtime.registerModule("m256", kPlainModule, kApi).error, "Duplicate or excessive script module");
  // The refusal does not disturb the modules already there; the last one accepted still runs.
  EXPECT_TRUE(runtime.handle("m255", "go", {}).ok());
}

TEST(ScriptRuntimeRegistration, SourcesAndChunksStayBelow16MiB) {
  ScriptRuntime runtime(kGameBudgets);
  // 255 sources of 65536 bytes make 16711680, which leaves 65536 bytes of the 16777216 for all
  // their chunks and anything added later.
  const std::string big = paddedModule(65536);
  for (int i = 0; i < 255; ++i) {
    ASSERT_TRUE(runtime.registerModule("m" + std::to_string(i), big, kApi).ok()) << i;
  }
  const std::uint64_t stored = runtime.storedBytes();
  // These two checks set the scene: the runtime is still below the limit, but one more source of
  // this size would reach it before its chunk is even counted.
  ASSERT_LT(stored, 16777216u);
  ASSERT_GE(stored + big.size(), 16777216u);
  EXPECT_EQ(runtime.registerModule("big", big, kApi).error, "Script compiled cache limit exceeded");

  // A source that fits the space left while its chunk, which carries the long string, does not.
  const std::uint64_t left = 16777216u - stored;
  // The string takes two thirds of the space left and appears in both source and chunk. With 30000
  // bytes left it would be 20000 long: the source fits, but source and chunk together need over
  // 40000.
  const std::string pad = "local pad = '" + std::string(left * 2 / 3, 'p') + "'\n" + kPlainModule;
  // Makes sure the source alone would fit, so the refusal below must come from adding the chunk.
  ASSERT_LT(pad.size(), left);
  EXPECT_EQ(runtime.registerModule("pad", pad, kApi).error, "Script compiled cache limit exceeded");
  EXPECT_FALSE(runtime.hasModule("pad"));
  EXPECT_EQ(runtime.storedBytes(), stored);

  // The same module fits a fresh runtime, so only the space left refused it.
  ScriptRuntime fresh(kGameBudgets);
  EXPECT_TRUE(fresh.registerModule("pad", pad, kApi).ok());
  // Nor does the chunk the fresh runtime made fit the space left here.
  EXPECT_EQ(runtime.registerModule("pad", pad, kApi).error, "Script compiled cache limit exceeded");
  EXPECT_EQ(runtime.storedBytes(), stored);
  // Being refused for space does not close the runtime; a module small enough for the rest is
  // still accepted.
  EXPECT_TRUE(runtime.registerModule("small", kPlainModule, kApi).ok());
  EXPECT_TRUE(runtime.handle("m0", "go", {}).ok());
}

// Every runtime registers the same modules again (the game builds one per game it starts): a module registers in each
// as it would in the first, under that runtime's own budgets and with its own source.
TEST(ScriptRuntimeRegistration, EachRuntimeRegistersAsTheFirstDid) {
  // Its body fills a table of 1500 numbers and adds them up before it returns the module.
  const std::string counting =
      "local t = {}\nfor i = 1, 1500 do t[i] = i end\nlocal n = 0\nfor i = 1, #t do n = n + t[i] end\n" +
      moduleSource("return {{kind = 'message', key = 'counted.' .. n}}");
  struct Case {
    const char* label;
    ScriptBudgets budgets;
    std::string source;
    const char* error;  // nullptr: registers, and its handle says "counted.1125750"
  };
  // The order matters. Two successes come first, so the failing cases show that an earlier
  // registration does not excuse a later runtime from its own budgets or source. The last case
  // shows that the failures leave nothing behind either. 40000 bytes is above the minimum of
  // 32768, so that runtime is built and runs out while registering.
  const Case cases[] = {
      {"first", kGameBudgets, counting, nullptr},
      {"again", kGameBudgets, counting, nullptr},
      {"a budget its body outspends",
       {kGameBudgets.memoryBytes, 1000, 10000},
       counting,
       "Script instruction limit exceeded"},
      {"too little memory for its table", {40000, 100000, 10000}, counting, "not enough memory"},
      {"the same name with a broken source", kGameBudgets, counting + "end", "[string \"m\"]"},
      {"the first budgets again", kGameBudgets, counting, nullptr},
  };
  for (const Case& c : cases) {
    ScriptRuntime runtime(c.budgets);
    const ScriptResult<bool> registered = runtime.registerModule("m", c.source, kApi);
    // Null has to be handled first, because the other branch passes c.error to find(), which needs
    // a real string.
    if (c.error == nullptr) {
      ASSERT_TRUE(registered.ok()) << c.label << ": " << registered.error;
      const ScriptResult<ScriptInteractionBatch> handled = runtime.handle("m", "go", {});
      ASSERT_TRUE(handled.ok()) << c.label << ": " << handled.error;
      ASSERT_EQ(handled.value->effects.size(), 1u) << c.label;
      // 1 + 2 + ... + 1500 is 1500 * 1501 / 2 = 1125750. The full sum proves that both loops ran
      // to their end.
      EXPECT_EQ(std::get<ScriptMessage>(handled.value->effects[0]).key, "counted.1125750") << c.label;
    } else {
      EXPECT_FALSE(registered.ok()) << c.label;
      EXPECT_NE(registered.error.find(c.error), std::string::npos) << c.label << ": " << registered.error;
      EXPECT_FALSE(runtime.hasModule("m")) << c.label;
    }
  }

  // Another source under the same name is its own module: it says what it says, not what the first said.
  ScriptRuntime other(kGameBudgets);
  ASSERT_TRUE(other.registerModule("m", moduleSource("return {{kind = 'message', key = 'other'}}"), kApi).ok());
  const ScriptResult<ScriptInteractionBatch> handled = other.handle("m", "go", {});
  ASSERT_TRUE(handled.ok()) << handled.error;
  EXPECT_EQ(std::get<ScriptMessage>(handled.value->effects[0]).key, "other");
}

TEST(ScriptRuntimeModules, HasModuleThroughAnOptionalRuntime) {
  ScriptRuntime runtime(kGameBudgets);
  ASSERT_TRUE(runtime.registerModule("m", kPlainModule, kApi).ok());
  EXPECT_TRUE(ScriptRuntime::hasModule(&runtime, "m"));
  EXPECT_FALSE(ScriptRuntime::hasModule(&runtime, "other"));
  // The static form takes a pointer, so a caller with no runtime at all gets false and needs no
  // check of its own.
  EXPECT_FALSE(ScriptRuntime::hasModule(nullptr, "m"));
}

TEST(ScriptRuntimeModules, SameModuleComparesApiAndSource) {
  ScriptRuntime a(kGameBudgets);
  ScriptRuntime b(kGameBudgets);
  ASSERT_TRUE(a.registerModule("same", kPlainModule, kApi).ok());
  ASSERT_TRUE(b.registerModule("same", kPlainModule, kApi).ok());
  // Both versions are within the supported range and the source is the same, so the version alone
  // makes these modules differ.
  ASSERT_TRUE(a.registerModule("api", kPlainModule, {8, 1, 0}).ok());
  ASSERT_TRUE(b.registerModule("api", kPlainModule, {8, 2, 0}).ok());
  ASSERT_TRUE(a.registerModule("source", kPlainModule, kApi).ok());
  // The extra space changes nothing in how the module runs, but sources are compared as text.
  ASSERT_TRUE(b.registerModule("source", kPlainModule + " ", kApi).ok());
  ASSERT_TRUE(a.registerModule("only", kPlainModule, kApi).ok());
  EXPECT_TRUE(a.sameModule(&b, "same"));
  EXPECT_FALSE(a.sameModule(&b, "api"));
  EXPECT_FALSE(a.sameModule(&b, "source"));
  // A module missing from one side counts as different, and so does a null runtime.
  EXPECT_FALSE(a.sameModule(&b, "only"));
  EXPECT_FALSE(a.sameModule(nullptr, "same"));
}

TEST(ScriptRuntimeModules, SwapIsUndoneWithoutCommit) {
  ScriptRuntime runtime(kGameBudgets);
  ASSERT_TRUE(runtime.registerModule("old", kPlainModule, kApi).ok());
  auto other = std::make_unique<ScriptRuntime>(kGameBudgets);
  ASSERT_TRUE(other->registerModule("new", moduleSource("return {{kind = 'close'}}"), kApi).ok());
  {
    // The swap takes effect at once and is held by this object. Leaving the block destroys it, and
    // since commit() was not called the old table comes back.
    std::optional<ScriptRuntime::ModuleSwap> swap = runtime.swapModules(std::move(other));
    ASSERT_TRUE(swap.has_value());
    EXPECT_TRUE(runtime.hasModule("new"));
    EXPECT_FALSE(runtime.hasModule("old"));
    // The new module returns one effect and the plain one none, so this shows that its code really
    // runs while the swap is pending.
    EXPECT_EQ(runtime.handle("new", "go", {}).value->effects.size(), 1u);
  }
  EXPECT_TRUE(runtime.hasModule("old"));
  EXPECT_FALSE(runtime.hasModule("new"));
}

TEST(ScriptRuntimeModules, CommittedSwapKeepsTheNewTable) {
  ScriptRuntime runtime(kGameBudgets);
  ASSERT_TRUE(runtime.registerModule("old", kPlainModule, kApi).ok());
  auto other = std::make_unique<ScriptRuntime>(kGameBudgets);
  ASSERT_TRUE(other->registerModule("new", kPlainModule, kApi).ok());
  // Read before the swap, because `other` is moved from afterwards.
  const std::uint64_t newBytes = other->storedBytes();
  {
    std::optional<ScriptRuntime::ModuleSwap> swap = runtime.swapModules(std::move(other));
    ASSERT_TRUE(swap.has_value());
    // Must be called while the swap object is alive; its destructor then leaves the new table in
    // place.
    swap->commit();
  }
  EXPECT_TRUE(runtime.hasModule("new"));
  EXPECT_FALSE(runtime.hasModule("old"));
  // The byte count travels with the table, so the old module's bytes are no longer counted.
  EXPECT_EQ(runtime.storedBytes(), newBytes);
  EXPECT_TRUE(runtime.handle("new", "go", {}).ok());
}

TEST(ScriptRuntimeModules, SwapNeedsEqualBudgetsAndLeavesTheOtherRuntimeWithTheCaller) {
  ScriptRuntime runtime(kGameBudgets);
  auto other = std::make_unique<ScriptRuntime>(ScriptBudgets{kGameBudgets.memoryBytes, 100000, 9999});
  ASSERT_TRUE(other->registerModule("new", kPlainModule, kApi).ok());
  EXPECT_FALSE(runtime.swapModules(std::move(other)).has_value());
  // std::move is just a cast, and a refused swap does not take the pointer. The caller still owns
  // the runtime and can go on using it, as the next line does.
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->hasModule("new"));
  EXPECT_FALSE(runtime.hasModule("new"));
}

TEST(ScriptRuntimeModules, FromModulesRegistersInOrder) {
  const std::vector<ScriptModuleDefinition> definitions = {{kApi, "a", kPlainModule}, {kApi, "b", kPlainModule}};
  ScriptResult<std::unique_ptr<ScriptRuntime>> made = ScriptRuntime::fromModules(kGameBudgets, definitions);
  ASSERT_TRUE(made.ok()) << made.error;
  EXPECT_TRUE((*made.value)->hasModule("a"));
  EXPECT_TRUE((*made.value)->hasModule("b"));

  // The second and the third definition are both bad. Getting the text of the second shows that
  // the first failure in list order is the one reported.
  const std::vector<ScriptModuleDefinition> failing = {
      {kApi, "a", kPlainModule}, {kApi, "b", "return 1"}, {{9, 0, 0}, "c", kPlainModule}};
  EXPECT_EQ(ScriptRuntime::fromModules(kGameBudgets, failing).error, "Script module must return a table");

  // All 257 share one name, yet the answer is about their number. The count is therefore checked
  // before anything is registered, or the second "x" would have failed as a duplicate.
  const std::vector<ScriptModuleDefinition> tooMany(257, ScriptModuleDefinition{kApi, "x", kPlainModule});
  EXPECT_EQ(ScriptRuntime::fromModules(kGameBudgets, tooMany).error, "Excessive script modules");
}

}  // namespace
}  // namespace yorl
