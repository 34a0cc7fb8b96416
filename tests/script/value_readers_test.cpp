// The plain-data readers driven on a Lua state: table checks, field lookups, strings, integers, arrays,
// field sets, messages and parameters.
#include <gtest/gtest.h>

#include <lua5.4/lua.hpp>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/script_value_readers.h"

namespace yorl {
namespace {

// Runs the readers directly on a bare Lua state and checks the values they return, the errors they
// throw and the stack they leave. Each test gets a state of its own. A test pushes a value from a
// Lua chunk or builds it through the C API, then calls a reader, wrapped in failure where the
// outcome is compared as text. Loops over cases reset the stack top first, so that index 1 is the
// value under test.
class ReaderTest : public ::testing::Test {
 protected:
  // luaL_newstate opens no standard libraries, so the chunks here can use plain Lua syntax but no
  // library functions.
  void SetUp() override { L = luaL_newstate(); }
  void TearDown() override { lua_close(L); }

  // Pushes the value that `chunk` (Lua code ending in return) gives.
  void push(const std::string& chunk) {
    // ASSERT returns from push and not from the calling test, so a bad chunk is reported but the
    // test goes on.
    ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), LUA_OK) << lua_tostring(L, -1);
    // Asking for one result makes a successful chunk add exactly one value, nil if it returned
    // nothing.
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  }

  // Pushes a table whose field `name` holds a userdata of exactly these bytes.
  void pushTableWithUserdata(const std::string& name, const std::string& bytes) {
    lua_newtable(L);
    // The block is as long as the text and has no terminator, so a zero byte inside the text
    // survives.
    void* block = lua_newuserdatauv(L, bytes.size(), 0);
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    // Pops the userdata and leaves the new table on top for the caller.
    lua_setfield(L, -2, name.c_str());
  }

  // Turns a read into text that can be compared: the message of a std::invalid_argument, or
  // "accepted" when the read returns. An exception of another type is not caught here.
  std::string failure(const std::function<void()>& read) {
    try {
      read();
    } catch (const std::invalid_argument& error) {
      return error.what();
    }
    return "accepted";
  }

  lua_State* L = nullptr;
};

TEST_F(ReaderTest, TableCheckRefusesOtherTypesAndMetatables) {
  push("return 5");
  EXPECT_EQ(failure([&] { checkScriptTable(L, -1); }), "Expected script table");
  push("return {}");
  EXPECT_EQ(failure([&] { checkScriptTable(L, -1); }), "accepted");
  // An empty metatable is enough for a refusal, although it would change nothing about a lookup.
  lua_newtable(L);
  lua_setmetatable(L, -2);
  EXPECT_EQ(failure([&] { checkScriptTable(L, -1); }), "Script metatables are unavailable");
  EXPECT_EQ(failure([&] { readScriptField(L, -1, "x"); }), "Script metatables are unavailable");
  // The 5 and the table remain: lua_setmetatable popped the metatable, and the refused reads left
  // nothing behind.
  EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(ReaderTest, FieldLookupExaminesAtMost128Entries) {
  push("local t = {} for i = 1, 200 do t['f' .. i] = i end return t");
  // Learn this table's traversal order, then look up the 128th and the 129th key visited.
  std::vector<std::string> order;
  lua_pushnil(L);
  while (lua_next(L, 1) != 0) {
    // lua_tostring converts a number key in place, which would confuse lua_next. These keys are
    // all strings, so it is fine to use here.
    order.emplace_back(lua_tostring(L, -2));
    // Drops the value but keeps the key, which lua_next needs to find the following entry.
    lua_pop(L, 1);
  }
  ASSERT_EQ(order.size(), 200u);
  // Index 127 is the 128th key visited and the last one within the limit. Index 128 is refused
  // below although the key exists.
  readScriptField(L, 1, order[127]);
  EXPECT_TRUE(lua_isinteger(L, -1));
  lua_pop(L, 1);
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(failure([&] { readScriptField(L, 1, order[128]); }), "Too many script fields");
  lua_settop(L, 1);
  // In a table this large an absent name is an error and not nil, because the limit is reached
  // before the name is known to be missing.
  EXPECT_EQ(failure([&] { readScriptField(L, 1, "absent"); }), "Too many script fields");
}

TEST_F(ReaderTest, FieldLookupOfASmallTable) {
  // Two array entries, two keys that are not names, 123 numbered names and `name` make 128
  // entries. That is exactly the limit, so even the search for an absent name can finish and give
  // nil.
  push("local t = {10, 20, [2.5] = 1, [true] = 2} for i = 1, 123 do t['f' .. i] = i end t.name = 'x' return t");
  readScriptField(L, 1, "name");
  EXPECT_STREQ(lua_tostring(L, -1), "x");
  lua_pop(L, 1);
  readScriptField(L, -1, "absent");
  EXPECT_TRUE(lua_isnil(L, -1));
  // The absent field still pushes a value, the nil, above the table.
  EXPECT_EQ(lua_gettop(L), 2);
}

TEST_F(ReaderTest, StringsAreCopiedOnlyFromStrings) {
  push("return {n = 12, e = '', s = 'text', bad = '\\xFF'}");
  // The text is a copy, so it outlives the pop. A throw skips the pop and leaves the field on the
  // stack, which is harmless to the next read because the table is addressed as index 1.
  const auto readField = [&](const char* name, bool required) {
    readScriptField(L, 1, name);
    std::string text = readScriptString(L, -1, required);
    lua_pop(L, 1);
    return text;
  };
  // Lua would convert 12 to text on request; the reader refuses a number instead.
  EXPECT_EQ(failure([&] { readField("n", false); }), "Expected script string");
  EXPECT_EQ(failure([&] { readField("e", true); }), "Invalid script text");
  EXPECT_EQ(readField("e", false), "");
  EXPECT_EQ(readField("s", true), "text");
  EXPECT_EQ(failure([&] { readField("bad", false); }), "Invalid script text");
  lua_settop(L, 1);
  EXPECT_EQ(failure([&] { readScriptStringField(L, 1, "absent"); }), "Expected script string");
  lua_settop(L, 1);
  EXPECT_EQ(readScriptStringField(L, 1, "s"), "text");
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ReaderTest, IntegerFieldsAreLuaIntegersOf32Bits) {
  // 3.0 is a float and '3' a string, and neither is converted. 2147483648 and -2147483649 lie one
  // step outside the signed 32-bit range, while -2147483648 is its lowest value and passes.
  push("return {float = 3.0, text = '3', big = 2147483648, low = -2147483648, below = -2147483649, ok = 7}");
  struct Case {
    const char* field;
    const char* result;
  };
  const Case cases[] = {{"float", "Expected script integer"},
                        {"text", "Expected script integer"},
                        {"absent", "Expected script integer"},
                        {"big", "Script integer out of range"},
                        {"below", "Script integer out of range"},
                        {"low", "accepted"},
                        {"ok", "accepted"}};
  for (const Case& c : cases) {
    lua_settop(L, 1);
    EXPECT_EQ(failure([&] { readScriptIntegerField(L, 1, c.field); }), c.result) << c.field;
  }
  lua_settop(L, 1);
  EXPECT_EQ(readScriptIntegerField(L, 1, "low"), INT32_MIN);
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ReaderTest, ArraysMustBeDenseAndWithinTheirLimit) {
  struct Case {
    const char* chunk;
    std::size_t limit;
    const char* result;
  };
  // Dense means the keys are 1 to n and nothing else: {1, 2, nil, 4} has a gap at 3, and x = 3
  // adds a key that is not a position. Three entries pass a limit of 3 and fail a limit of 2, and
  // an empty table passes even a limit of 0.
  const Case cases[] = {
      {"return {1, 2, nil, 4}", 8, "Expected dense script array"},
      {"return {[1] = 1, [3] = 3}", 8, "Expected dense script array"},
      {"return {[0] = 1}", 8, "Expected dense script array"},
      {"return {[-1] = 1}", 8, "Expected dense script array"},
      {"return {[1.5] = 1}", 8, "Expected dense script array"},
      {"return {1, 2, x = 3}", 8, "Expected dense script array"},
      {"return {1, 2, 3}", 2, "Script array limit exceeded"},
      {"return 'abc'", 8, "Expected script table"},
      {"return {1, 2, 3}", 3, "accepted"},
      {"return {}", 0, "accepted"},
  };
  for (const Case& c : cases) {
    lua_settop(L, 0);
    push(c.chunk);
    EXPECT_EQ(failure([&] { readScriptArray(L, 1, c.limit); }), c.result) << c.chunk;
  }
  lua_settop(L, 0);
  push("return {'a', 'b', 'c'}");
  EXPECT_EQ(readScriptArray(L, -1, 32), 3u);
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ReaderTest, FieldSetsAllowOnlyListedNames) {
  struct Case {
    const char* chunk;
    const char* result;
  };
  // In the call below `a` is required and `b` optional, so {a = 1} passes and {b = 2} does not. A
  // key has to be valid text before it can count as unknown, which is why [1] and [''] give other
  // errors than c.
  const Case cases[] = {
      {"return {a = 1, b = 2}", "accepted"},
      {"return {a = 1}", "accepted"},
      {"return {b = 2}", "Missing transaction field"},
      {"return {a = 1, c = 3}", "Unknown transaction field"},
      {"return {a = 1, [1] = 3}", "Expected script string"},
      {"return {a = 1, [''] = 3}", "Invalid script text"},
      {"return {a = 1, ['\\xFF'] = 3}", "Invalid script text"},
      {"return 4", "Expected script table"},
  };
  for (const Case& c : cases) {
    lua_settop(L, 0);
    push(c.chunk);
    EXPECT_EQ(failure([&] { checkScriptFieldSet(L, 1, {"a"}, {"b"}); }), c.result) << c.chunk;
  }
}

TEST_F(ReaderTest, MessagesReadKeyParametersAndCount) {
  // Assigning nil in a Lua table stores nothing, so one parameter is left. This reader ignores
  // `extra`, while the strict one below refuses the same table for it.
  push("return {key = 'greeting', parameters = {name = 'Ada', place = nil}, count = 3, extra = true}");
  const ScriptMessage message = readScriptMessage(L, 1);
  EXPECT_EQ(message.key, "greeting");
  ASSERT_EQ(message.parameters.size(), 1u);
  EXPECT_EQ(std::get<std::string>(message.parameters.at("name")), "Ada");
  EXPECT_EQ(message.count, 3u);
  EXPECT_EQ(lua_gettop(L), 1);
  EXPECT_EQ(failure([&] { readStrictScriptMessage(L, 1); }), "Unknown transaction field");

  struct Case {
    const char* chunk;
    const char* result;
  };
  // count may be absent, or a Lua integer from 0 to 2^53 - 1. 1.0 is refused for its type, -1 and
  // 2^53 for their range.
  const Case cases[] = {
      {"return {key = 'k'}", "accepted"},
      {"return {key = 'k', count = 0}", "accepted"},
      {"return {key = 'k', count = 9007199254740991}", "accepted"},
      {"return {key = 'k', count = 9007199254740992}", "Script plural count out of range"},
      {"return {key = 'k', count = -1}", "Script plural count out of range"},
      {"return {key = 'k', count = 1.0}", "Expected integral script plural count"},
      {"return {key = 'k', count = '1'}", "Expected integral script plural count"},
      {"return {count = 1}", "Expected script string"},
      {"return {key = ''}", "Invalid script text"},
      {"return {key = 'k', parameters = 'x'}", "Expected script table"},
  };
  for (const Case& c : cases) {
    lua_settop(L, 0);
    push(c.chunk);
    EXPECT_EQ(failure([&] { readScriptMessage(L, 1); }), c.result) << c.chunk;
  }
}

TEST_F(ReaderTest, ParametersAreBoundedInCountAndBytes) {
  struct Case {
    std::string chunk;
    const char* result;
  };
  // A name of 2000 bytes with a value of 48 makes 2048, the most accepted, and a value of 49 makes
  // 2049. The row with two values of 1500 bytes shows that the sum runs over all parameters.
  const std::string key2000(2000, 'k');
  const Case cases[] = {
      {"local p = {} for i = 1, 16 do p['p' .. i] = 'v' end return {parameters = p}", "accepted"},
      {"local p = {} for i = 1, 17 do p['p' .. i] = 'v' end return {parameters = p}",
       "Script parameter limit exceeded"},
      {"return {parameters = {a = 5}}", "Expected script string"},
      {"return {parameters = {a = true}}", "Expected script string"},
      {"return {parameters = {a = ''}}", "accepted"},
      {"return {parameters = {[''] = 'v'}}", "Invalid script text"},
      {"return {parameters = {'v'}}", "Expected script string"},
      {"return {parameters = {" + key2000 + " = '" + std::string(48, 'v') + "'}}", "accepted"},
      {"return {parameters = {" + key2000 + " = '" + std::string(49, 'v') + "'}}", "Script parameter limit exceeded"},
      {"return {parameters = {a = '" + std::string(1500, 'v') + "', b = '" + std::string(1500, 'v') + "'}}",
       "Script parameter limit exceeded"},
      {"return {parameters = {a = '\\u{FEFF}'}}", "Invalid script text"},
      {"return {parameters = 5}", "Expected script table"},
  };
  for (const Case& c : cases) {
    lua_settop(L, 0);
    push(c.chunk);
    EXPECT_EQ(failure([&] { readScriptParameters(L, 1, "parameters"); }), c.result) << c.chunk.substr(0, 80);
  }
  lua_settop(L, 0);
  push("return {}");
  // An absent field means no parameters and is not an error, unlike an absent string field.
  EXPECT_TRUE(readScriptParameters(L, 1, "parameters").empty());
  EXPECT_EQ(lua_gettop(L), 1);
}

TEST_F(ReaderTest, ReferenceParametersHoldCatalogKeys) {
  struct Case {
    std::string bytes;
    const char* result;
  };
  // Two checks with two messages: empty or 2049 bytes fails as a reference, while 513 bytes, a
  // space or a zero byte fails as a catalog key.
  const Case cases[] = {
      {"terms.species.1", "accepted"},
      {std::string(512, 'r'), "accepted"},
      {"", "Invalid script reference"},
      {std::string(2049, 'r'), "Invalid script reference"},
      {std::string(513, 'r'), "Invalid script catalog reference"},
      {"a b", "Invalid script catalog reference"},
      {std::string("a\0b", 3), "Invalid script catalog reference"},
  };
  for (const Case& c : cases) {
    lua_settop(L, 0);
    lua_newtable(L);
    pushTableWithUserdata("ref", c.bytes);
    // Moves the inner table into the outer one at index 1 and pops it, so the reader finds it
    // under "parameters".
    lua_setfield(L, 1, "parameters");
    EXPECT_EQ(failure([&] { readScriptParameters(L, 1, "parameters"); }), c.result) << c.bytes.size();
  }
  // The key of a reference counts as its value's bytes.
  lua_settop(L, 0);
  lua_newtable(L);
  // 1536 bytes of name and 512 of key make 2048, just within the limit.
  pushTableWithUserdata(std::string(1536, 'n'), std::string(512, 'r'));
  lua_setfield(L, 1, "parameters");
  const auto parameters = readScriptParameters(L, 1, "parameters");
  EXPECT_EQ(std::get<ScriptTextRef>(parameters.at(std::string(1536, 'n'))).key, std::string(512, 'r'));
  lua_settop(L, 0);
  lua_newtable(L);
  // One more byte of name makes 2049, and the same reference is refused.
  pushTableWithUserdata(std::string(1537, 'n'), std::string(512, 'r'));
  lua_setfield(L, 1, "parameters");
  EXPECT_EQ(failure([&] { readScriptParameters(L, 1, "parameters"); }), "Script parameter limit exceeded");
}

}  // namespace
}  // namespace yorl
