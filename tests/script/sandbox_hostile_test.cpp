// Hostile modules and inputs: budgets, oversize or malformed texts and results; each ends in its own
// refusal and leaves the runtime usable.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::kGameBudgets;
using test::RuntimeFixture;

// Runs hostile Lua bodies and bad inputs through a script runtime, compares the refusal text and
// then checks that the same runtime still works. Table-driven tests share one runtime across their
// cases, so damage left by one case can surface in the next. Where a test sets its own budgets,
// they are chosen so that the limit under test is reached first; changing one can let another
// limit answer with a different text. The later tests cover the edges of accepted inputs and
// results, with a value at a limit passing and one past it failing.
struct HostileCase {
  const char* label;
  std::string body;
  std::string error;
};

// The error must match in full, so a body stopped by a different limit than the expected one fails
// here too. The usability check runs inside the loop, which ties a broken runtime to the case just
// before it.
void expectEachFailsThenRecovers(RuntimeFixture& fixture, const std::vector<HostileCase>& cases) {
  for (const HostileCase& c : cases) {
    const ScriptResult<ScriptInteractionBatch> result = fixture.handle(c.body);
    EXPECT_FALSE(result.ok()) << c.label;
    EXPECT_EQ(result.error, c.error) << c.label;
    fixture.expectUsable();
  }
}

// Tail calls reuse their stack frame, so that case could run forever without growing the stack.
// The deep recursion does grow it, yet under these budgets the instructions must run out before
// the stack or the memory does.
TEST(SandboxHostile, EndlessLoopsAndRecursionRunOutOfInstructions) {
  RuntimeFixture fixture;
  expectEachFailsThenRecovers(
      fixture,
      {
          {"while", "while true do end", "Script instruction limit exceeded"},
          {"repeat", "repeat until false", "Script instruction limit exceeded"},
          {"goto", "::top:: goto top", "Script instruction limit exceeded"},
          {"long for", "for i = 1, 9223372036854775807 do end", "Script instruction limit exceeded"},
          {"tail recursion", "local function f() return f() end return f()", "Script instruction limit exceeded"},
          {"deep recursion", "local function f(n) return 1 + f(n + 1) end return f(1)",
           "Script instruction limit exceeded"},
          {"loop inside builtin calls", "while true do type(string.sub('abc', 1)) end",
           "Script instruction limit exceeded"},
      });
}

TEST(SandboxHostile, MemoryBombsHitTheMemoryBudget) {
  // One MiB of memory beside two billion instructions makes memory the first limit to be met. The
  // doubled string shows the scale: after 20 doublings it would need 1048576 bytes, the whole
  // budget, for itself alone.
  RuntimeFixture fixture({1048576, 2000000000, 10000});
  // Only the memory budget is under test; its bombs may take longer than the CPU backstop allows.
  fixture.runtime.setCpuLimit(std::chrono::nanoseconds::zero());
  expectEachFailsThenRecovers(
      fixture,
      {
          {"string doubling", "local s = 'x' while true do s = s .. s end", "not enough memory"},
          {"array growth", "local t = {} local i = 1 while true do t[i] = i i = i + 1 end", "not enough memory"},
          {"hash growth", "local t = {} local i = 1 while true do t['k' .. i] = i i = i + 1 end", "not enough memory"},
          {"nested tables", "local function f() return {f()} end return f()", "not enough memory"},
          {"many closures", "local t = {} local i = 1 while true do t[i] = function() return i end i = i + 1 end",
           "not enough memory"},
      });
}

TEST(SandboxHostile, DeepRecursionWithRoomForTheWholeLuaStack) {
  // The addition still has to happen after the inner call returns, so this is no tail call and
  // each level keeps its frame. With 256 MiB the frames fit in memory until Lua's own stack limit
  // is met.
  RuntimeFixture fixture({268435456, 2000000000, 10000});
  // Only the stack is under test: with budgets this large the depth limit ends the recursion.
  fixture.runtime.setCpuLimit(std::chrono::nanoseconds::zero());
  const ScriptResult<ScriptInteractionBatch> result =
      fixture.handle("local function f(n) return 1 + f(n + 1) end return f(1)");
  EXPECT_FALSE(result.ok());
  // Lua can put a source position in front of a runtime error, so only the fixed part of the
  // message is searched for.
  EXPECT_NE(result.error.find("stack overflow"), std::string::npos) << result.error;
  fixture.expectUsable();
}

// Both sources misbehave in their top-level code and never get as far as returning a module table.
// The limits therefore have to apply while registration runs that code, not only in later calls.
TEST(SandboxHostile, BombsAtRegistrationAreRefusedAndNothingIsStored) {
  ScriptRuntime runtime({1048576, 100000, 10000});
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"local s = 'x' while true do s = s .. s end", "not enough memory"},
      {"while true do end", "Script instruction limit exceeded"},
  };
  for (const Case& c : cases) {
    const ScriptResult<bool> result = runtime.registerModule("bomb", c.source, test::kApi);
    EXPECT_EQ(result.error, c.error) << c.source;
    // Both cases use the same name, and neither may leave the name taken or any bytes counted as
    // stored.
    EXPECT_FALSE(runtime.hasModule("bomb"));
    EXPECT_EQ(runtime.storedBytes(), 0u);
  }
  // The same runtime takes a proper module after both refusals, so a failed registration does not
  // use up what the next one needs.
  EXPECT_TRUE(runtime.registerModule("fine", test::moduleSource("return {}"), test::kApi).ok());
}

TEST(SandboxHostile, QueriesRunUnderTheSmallerBudget) {
  RuntimeFixture fixture;
  // An empty numeric loop runs one instruction a round, so 20000 rounds have to fit the budget of
  // handle and exceed that of the queries. The returned table has a key so that the budget, not
  // the shape of the result, is what refuses the queries.
  const std::string loop = "for i = 1, 20000 do end return {key = 'k'}";
  const std::string name = fixture.add(test::moduleSource("for i = 1, 20000 do end return {}", loop, loop));
  // This success is the control: the same loop length passes in handle, so the two refusals below
  // come from the smaller budget.
  EXPECT_TRUE(fixture.runtime.handle(name, "go", {}).ok());
  EXPECT_EQ(fixture.runtime.describe(name, {}).error, "Script instruction limit exceeded");
  EXPECT_EQ(fixture.runtime.inspect(name, {}).error, "Script instruction limit exceeded");
  fixture.expectUsable();
}

TEST(SandboxHostile, OversizeAndMalformedInputsAndContexts) {
  RuntimeFixture fixture;
  const std::string name = fixture.add(test::moduleSource("return {}"));
  ScriptContext full;
  for (int i = 0; i < 128; ++i) full["entry" + std::to_string(i)] = std::int64_t{i};
  // Copying the full context and adding one new name gives exactly 129 entries, one past the
  // accepted 128.
  ScriptContext over = full;
  over["one_more"] = true;
  struct Case {
    const char* label;
    std::string module;
    std::string input;
    ScriptContext context;
    const char* error;  // nullptr: accepted
  };
  // Each refused case has one thing wrong, except the last, which pairs an oversize context with
  // an unknown module. Its expected error fixes the order of the checks: the context is judged
  // before the module is looked up. The texts of 2048 and 2049 bytes mark the two sides of the
  // length limit.
  const Case cases[] = {
      {"empty input", name, "", {}, "Invalid script text"},
      {"input of 2049 bytes", name, std::string(2049, 'i'), {}, "Invalid script text"},
      {"input of 2048 bytes", name, std::string(2048, 'i'), {}, nullptr},
      {"malformed input", name, "\xFF", {}, "Invalid script text"},
      {"input with bidi override", name, "a\xE2\x80\xAE", {}, "Invalid script text"},
      {"input with noncharacter", name, "\xEF\xBF\xBF", {}, "Invalid script text"},
      {"128 context entries", name, "go", full, nullptr},
      {"129 context entries", name, "go", over, "Script context limit exceeded"},
      {"empty context name", name, "go", {{"", true}}, "Invalid script text"},
      {"oversize context name", name, "go", {{std::string(2049, 'n'), true}}, "Invalid script text"},
      {"context name with carriage return", name, "go", {{"a\rb", true}}, "Invalid script text"},
      {"oversize context text", name, "go", {{"t", std::string(2049, 't')}}, "Invalid script text"},
      {"context text with surrogate", name, "go", {{"t", std::string("\xED\xA0\x80")}}, "Invalid script text"},
      {"empty context reference", name, "go", {{"r", ScriptTextRef{""}}}, "Invalid script catalog reference"},
      {"oversize context reference",
       name,
       "go",
       {{"r", ScriptTextRef{std::string(513, 'r')}}},
       "Invalid script catalog reference"},
      {"context reference with space", name, "go", {{"r", ScriptTextRef{"a b"}}}, "Invalid script catalog reference"},
      {"unknown module", "nobody", "go", {}, "Unknown script module"},
      {"bad context before unknown module", "nobody", "go", over, "Script context limit exceeded"},
  };
  for (const Case& c : cases) {
    const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(c.module, c.input, c.context);
    // Accepted cases must leave the loop here, because comparing a std::string with a null pointer
    // below is undefined behaviour.
    if (c.error == nullptr) {
      EXPECT_TRUE(result.ok()) << c.label << ": " << result.error;
      continue;
    }
    EXPECT_EQ(result.error, c.error) << c.label;
    // The queries take no input, so they can repeat the refusal only when the context or the
    // module name is at fault. A case such as the empty input has nothing wrong that describe or
    // inspect could see.
    if (c.input == "go") {
      EXPECT_EQ(fixture.runtime.describe(c.module, c.context).error, c.error) << c.label;
      EXPECT_EQ(fixture.runtime.inspect(c.module, c.context).error, c.error) << c.label;
    }
  }
  fixture.expectUsable();
}

TEST(SandboxHostile, ResultsOfTheWrongShape) {
  RuntimeFixture fixture;
  // Several cases fix the order of the checks. The 5000 zeros fail on the array's length before
  // any element is found not to be a table, and the 200 fields are refused before the missing kind
  // is noticed. The table that contains itself passes as an array of one effect, then fails
  // because that effect has no kind. Doubled backslashes leave the escapes to Lua, so the bad
  // bytes appear only when the module runs and the source itself stays plain ASCII.
  expectEachFailsThenRecovers(
      fixture,
      {
          {"nil result", "return nil", "Expected script table"},
          {"no result", "local x = 1", "Expected script table"},
          {"string result", "return 'close'", "Expected script table"},
          {"function result", "return type", "Expected script table"},
          {"reference result", "return text_ref('a')", "Expected script table"},
          {"effect is a number", "return {5}", "Expected script table"},
          {"33 effects", "local r = {} for i = 1, 33 do r[i] = {kind = 'close'} end return r",
           "Script array limit exceeded"},
          {"huge array", "local r = {} for i = 1, 5000 do r[i] = 0 end return r", "Script array limit exceeded"},
          {"hole", "return {{kind = 'close'}, nil, {kind = 'close'}}", "Expected dense script array"},
          {"string key", "return {{kind = 'close'}, x = {kind = 'close'}}", "Expected dense script array"},
          {"self-containing result", "local r = {} r[1] = r return r", "Expected script string"},
          {"cyclic parameters", "local e = {kind = 'message', key = 'k'} e.parameters = e return {e}",
           "Expected script string"},
          {"effect with 200 fields and no kind", "local e = {} for i = 1, 200 do e['f' .. i] = i end return {e}",
           "Too many script fields"},
          {"kind is a number", "return {{kind = 5}}", "Expected script string"},
          {"kind is empty", "return {{kind = ''}}", "Invalid script text"},
          {"unknown kind", "return {{kind = 'explode'}}", "Unknown script effect"},
          {"kind differs in case", "return {{kind = 'Close'}}", "Unknown script effect"},
          {"oversize key",
           "return {{kind = 'message', key = string.sub((function() local s = 'k' for i = 1, 12 "
           "do s = s .. s end return s end)(), 1, 2049)}}",
           "Invalid script text"},
          {"malformed key", "return {{kind = 'message', key = '\\xC3\\x28'}}", "Invalid script text"},
          {"key with line separator", "return {{kind = 'message', key = 'a\\u{2028}'}}", "Invalid script text"},
          {"key with C1 control", "return {{kind = 'message', key = 'a\\u{85}'}}", "Invalid script text"},
      });
  // An empty table is a valid answer meaning no effects, unlike nil or no result at all.
  const ScriptResult<ScriptInteractionBatch> empty = fixture.handle("return {}");
  ASSERT_TRUE(empty.ok()) << empty.error;
  EXPECT_TRUE(empty.value->effects.empty());
  // 32 effects is the largest accepted count; the case with 33 above is the first refused.
  const ScriptResult<ScriptInteractionBatch> many =
      fixture.handle("local r = {} for i = 1, 32 do r[i] = {kind = 'close'} end return r");
  ASSERT_TRUE(many.ok()) << many.error;
  EXPECT_EQ(many.value->effects.size(), 32u);
}

TEST(SandboxHostile, AFailedCallKeepsNoEffectsAndLeavesModulesAlone) {
  RuntimeFixture fixture;
  // The first effect is valid and the second is not, so a batch filled while reading would already
  // hold one effect when the error is found.
  const std::string name = fixture.add(test::moduleSource(
      "if input == 'fail' then return {{kind = 'close'}, {kind = 'nope'}} end return {{kind = 'close'}}"));
  const ScriptResult<ScriptInteractionBatch> failed = fixture.runtime.handle(name, "fail", {});
  EXPECT_EQ(failed.error, "Unknown script effect");
  // The failed result must carry no batch at all, not even one with the valid first effect.
  EXPECT_FALSE(failed.value.has_value());
  // The module is not registered again, so this call shows that the stored one survived the
  // failure. The single effect also shows that nothing from the failed batch was carried over.
  const ScriptResult<ScriptInteractionBatch> again = fixture.runtime.handle(name, "go", {});
  ASSERT_TRUE(again.ok()) << again.error;
  EXPECT_EQ(again.value->effects.size(), 1u);
}

}  // namespace
}  // namespace yorl
