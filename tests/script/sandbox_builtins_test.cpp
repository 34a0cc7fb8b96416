// The six builtins of the sandbox, the context table and the isolation of one call from the next.
#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::RuntimeFixture;

// Runs `expression` in handle and returns what it gave as a message key (nil as "nil").
struct ValueCase {
  // Pasted after "local v = ", so it has to be a single Lua expression; statements need a function
  // around them.
  std::string expression;
  // The text in the form valueOf gives it, such as "n5" for the number 5.
  std::string expected;
};

// Turns any result into text by running a module that sends the value back as a message parameter.
// Numbers get an "n" in front, so 5 and '5' stay apart, and references get "ref:". nil and
// booleans become plain words that look like the strings of the same spelling; wrap the expression
// in type() where that matters.
std::string valueOf(RuntimeFixture& fixture, const std::string& expression, const ScriptContext& context = {}) {
  const std::string body = "local v = " + expression +
                           "\nif v == nil then v = 'nil' elseif v == true then v = 'true' elseif v == false then v = "
                           "'false' elseif type(v) == 'number' then v = 'n' .. v end\n"
                           "return {{kind = 'message', key = 'k', parameters = {v = v}}}";
  const ScriptResult<ScriptInteractionBatch> result = fixture.handle(body, context);
  // A failed call becomes text as well, so a failing case shows Lua's message in the comparison
  // and does not stop the test.
  if (!result.ok()) return "error: " + result.error;
  const auto& message = std::get<ScriptMessage>(result.value->effects.at(0));
  const auto& parameter = message.parameters.at("v");
  if (const auto* ref = std::get_if<ScriptTextRef>(&parameter)) return "ref:" + ref->key;
  return std::get<std::string>(parameter);
}

TEST(SandboxBuiltins, TypeNamesItsFirstArgument) {
  RuntimeFixture fixture;
  // With no argument this type answers "no value", where the one in standard Lua raises an error.
  // Further arguments are ignored.
  const ValueCase cases[] = {
      {"type()", "no value"},
      {"type(nil)", "nil"},
      {"type(1)", "number"},
      {"type('a')", "string"},
      {"type({})", "table"},
      {"type(type)", "function"},
      {"type(text_ref('a.b'))", "userdata"},
      {"type(true, 1)", "boolean"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(valueOf(fixture, c.expression), c.expected) << c.expression;
}

TEST(SandboxBuiltins, ToNumberConvertsOnlyShortNumericTexts) {
  RuntimeFixture fixture;
  // A base is ignored, so '10' with base 2 gives 10, and a missing or unsuitable argument gives
  // nil instead of an error. Texts convert up to 2048 bytes: 2047 spaces and a digit pass, one
  // more space gives nil. A zero byte after the digit also makes the text no number.
  const ValueCase cases[] = {
      {"tonumber(5)", "n5"},
      {"tonumber('0x10')", "n16"},
      {"tonumber(' 12 ')", "n12"},
      {"tonumber('1.5')", "n1.5"},
      {"tonumber('abc')", "nil"},
      {"tonumber('10', 2)", "n10"},
      {"tonumber({})", "nil"},
      {"tonumber()", "nil"},
      {"tonumber('1\\0')", "nil"},
      {"tonumber('" + std::string(2047, ' ') + "1')", "n1"},
      {"tonumber('" + std::string(2048, ' ') + "1')", "nil"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(valueOf(fixture, c.expression), c.expected) << c.expression;
}

TEST(SandboxBuiltins, SubCountsFromEitherEnd) {
  RuntimeFixture fixture;
  // Negative positions count from the end, so -2 in 'abc' is the b. Positions beyond either end
  // are clamped, and a start after the end gives an empty string. The smallest integer is written
  // as a subtraction because Lua would read 9223372036854775808 as a float.
  const ValueCase cases[] = {
      {"string.sub('abc', 2)", "bc"},
      {"string.sub('abc', -2, -1)", "bc"},
      {"string.sub('abc', 3, 2)", ""},
      {"string.sub('abc', 0)", "abc"},
      {"string.sub('abc', -10, 2)", "ab"},
      {"string.sub('abc', 2, 100)", "bc"},
      {"string.sub('abc', 1, -10)", ""},
      {"string.sub('abc', 2, 2)", "b"},
      {"string.sub('abc', -9223372036854775807 - 1, 9223372036854775807)", "abc"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(valueOf(fixture, c.expression), c.expected) << c.expression;
}

TEST(SandboxBuiltins, RefusalsOfTheBuiltins) {
  RuntimeFixture fixture;
  struct Case {
    std::string body;
    std::string error;
  };
  // Whatever a script passes to error or assert, the caller sees one fixed text. In the last case
  // 16 doublings give 65536 characters and one more makes 65537, just over the limit. The script
  // builds the string itself, as a literal that long would break the limit on source size.
  const Case cases[] = {
      {"error('custom text')", "Script reported an error"},
      {"error({})", "Script reported an error"},
      {"error()", "Script reported an error"},
      {"assert(false, 'message')", "Script reported an error"},
      {"assert(nil)", "Script reported an error"},
      {"assert()", "Script reported an error"},
      {"text_ref('')", "Invalid text reference"},
      {"text_ref('" + std::string(513, 'a') + "')", "Invalid text reference"},
      {"text_ref('a b')", "Invalid text reference"},
      {"local s = 'x' for i = 1, 16 do s = s .. s end s = s .. 'x' return string.sub(s, 1, 1)",
       "Substring input limit exceeded"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fixture.handle(c.body).error, c.error) << c.body;
  }
  // Argument errors are Lua's own.
  EXPECT_NE(fixture.handle("string.sub(5, 1)").error.find("bad argument #1 to 'sub'"), std::string::npos);
  EXPECT_NE(fixture.handle("string.sub('a')").error.find("bad argument #2"), std::string::npos);
  EXPECT_NE(fixture.handle("text_ref({})").error.find("bad argument #1"), std::string::npos);
  fixture.expectUsable();
}

TEST(SandboxBuiltins, SubAcceptsTheLargestInput) {
  RuntimeFixture fixture;
  // The same doubling stops at exactly 65536 characters, which is still accepted. The function
  // wrapper is there because valueOf takes an expression.
  EXPECT_EQ(valueOf(fixture,
                    "string.sub((function() local s = 'x' for i = 1, 16 do s = s .. s end return s "
                    "end)(), -3)"),
            "xxx");
}

TEST(SandboxBuiltins, AssertReturnsAllArguments) {
  RuntimeFixture fixture;
  // Returning the middle argument shows that assert hands back more than its first value.
  EXPECT_EQ(valueOf(fixture, "(function() local a, b, c = assert(1, 'two', 3) return b end)()"), "two");
}

TEST(SandboxBuiltins, TextRefMakesAReferenceParameter) {
  RuntimeFixture fixture;
  // Covers the punctuation a key may contain; a space is refused in the table of refusals above.
  // The next line uses the longest accepted key, 512 characters, one fewer than the refused one.
  EXPECT_EQ(valueOf(fixture, "text_ref('a.b:c/d-e_f')"), "ref:a.b:c/d-e_f");
  EXPECT_EQ(valueOf(fixture, "text_ref('" + std::string(512, 'k') + "')"), "ref:" + std::string(512, 'k'));
}

TEST(SandboxGlobals, OnlyTheSixBuiltinsExist) {
  RuntimeFixture fixture;
  const char* absent[] = {
      "print",       "load",        "loadstring", "dofile",         "require",     "setmetatable", "getmetatable",
      "rawget",      "rawset",      "rawequal",   "rawlen",         "next",        "pairs",        "ipairs",
      "pcall",       "xpcall",      "select",     "collectgarbage", "os",          "io",           "debug",
      "package",     "math",        "table",      "coroutine",      "utf8",        "_G",           "_VERSION",
      "unpack",      "tostring",    "string.rep", "string.format",  "string.byte", "string.char",  "string.len",
      "string.dump", "string.gsub", "string.find"};
  for (const char* name : absent) {
    // Reading a missing global gives nil without an error, so type() can be asked about it. The
    // names starting with "string." are looked up in the string table, which does exist.
    EXPECT_EQ(valueOf(fixture, std::string("type(") + name + ")"), "nil") << name;
  }
  const char* present[] = {"type", "tonumber", "error", "assert", "text_ref", "string.sub"};
  for (const char* name : present) {
    EXPECT_EQ(valueOf(fixture, std::string("type(") + name + ")"), "function") << name;
  }
  EXPECT_EQ(valueOf(fixture, "type(string)"), "table");
}

TEST(SandboxGlobals, ReachingForMissingGlobalsFailsWithLuasOwnError) {
  RuntimeFixture fixture;
  // Where the call fails depends on the name. print is nil and gets called, while os is nil and
  // gets indexed before exit is reached. string.rep is a nil call, because string itself is a
  // table.
  const char* bodies[] = {"print('x')",
                          "load('return 1')()",
                          "setmetatable({}, {})",
                          "os.exit(1)",
                          "io.open('/etc/passwd')",
                          "require('os')",
                          "pcall(error)",
                          "for k in pairs({}) do end",
                          "string.rep('x', 10)",
                          "collectgarbage('stop')",
                          "debug.sethook()"};
  for (const char* body : bodies) {
    // Had a body succeeded, its error text would contain neither phrase, so the check also catches
    // a global that exists after all.
    const std::string error = fixture.handle(body).error;
    EXPECT_TRUE(error.find("attempt to call a nil value") != std::string::npos ||
                error.find("attempt to index a nil value") != std::string::npos)
        << body << ": " << error;
  }
  fixture.expectUsable();
}

TEST(SandboxGlobals, StringsHaveNoMethods) {
  RuntimeFixture fixture;
  // Strings have no metatable here, so a method call and a plain field read fail alike, even s:sub
  // although string.sub exists. The length operator needs no lookup, so in the last body it is s.x
  // that fails.
  const char* bodies[] = {"return ('x'):upper()", "local s = 'abc' return s:sub(1, 1)", "return ('x').len",
                          "local s = 'abc' return #s .. s.x"};
  for (const char* body : bodies) {
    const std::string error = fixture.handle(body).error;
    EXPECT_NE(error.find("attempt to index a string value"), std::string::npos) << body << ": " << error;
  }
  fixture.expectUsable();
}

TEST(SandboxGlobals, NothingSurvivesFromOneCallToTheNext) {
  RuntimeFixture fixture;
  // Each call tries to leave something behind: two new globals and a string table without sub. If
  // the globals lasted, the second call would report 'kept' and 'l2' in place of 'fresh' and 'l1'.
  const std::string name = fixture.add(
      test::moduleSource("local seen = counter == nil and 'fresh' or 'kept'\n"
                         "counter = 1\nstring.sub = nil\nmodule_level = (module_level or 0) + 1\n"
                         "return {{kind = 'message', key = seen, parameters = {level = 'l' .. module_level}}}"));
  for (int call = 0; call < 3; ++call) {
    const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(name, "go", {});
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& message = std::get<ScriptMessage>(result.value->effects.at(0));
    EXPECT_EQ(message.key, "fresh");
    EXPECT_EQ(std::get<std::string>(message.parameters.at("level")), "l1");
  }
  // The earlier calls removed string.sub from their own tables, and a later call still finds it.
  EXPECT_EQ(valueOf(fixture, "type(string.sub)"), "function");
}

TEST(SandboxContext, ValuesReachTheModuleWithTheirTypes) {
  RuntimeFixture fixture;
  // The count is -(2^53 + 1), which a double cannot hold, so reading it back exactly shows that it
  // stays an integer all the way. The empty string must arrive as a string and not as nil, unlike
  // the key that is missing.
  const ScriptContext context = {{"flag", true},
                                 {"count", std::int64_t{-9007199254740993}},
                                 {"name", std::string("Ada")},
                                 {"empty", std::string()},
                                 {"ref", ScriptTextRef{"terms.species.25"}}};
  const ValueCase cases[] = {
      {"ctx.flag", "true"},   {"ctx.count", "n-9007199254740993"}, {"ctx.name", "Ada"},
      {"ctx.empty", ""},      {"ctx.ref", "ref:terms.species.25"}, {"type(ctx.ref)", "userdata"},
      {"ctx.missing", "nil"},
  };
  for (const ValueCase& c : cases) EXPECT_EQ(valueOf(fixture, c.expression, context), c.expected) << c.expression;
}

TEST(SandboxContext, HandleReceivesTheInput) {
  RuntimeFixture fixture;
  const std::string name =
      fixture.add(test::moduleSource("return {{kind = 'message', key = 'k', parameters = {input = input}}}"));
  // The input reaches the script as one string, with nothing split off at the colon.
  const ScriptResult<ScriptInteractionBatch> result = fixture.runtime.handle(name, "choose:north", {});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(std::get<std::string>(std::get<ScriptMessage>(result.value->effects[0]).parameters.at("input")),
            "choose:north");
}

}  // namespace
}  // namespace yorl
