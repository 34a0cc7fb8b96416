// Reading the results of describe (one message) and inspect (the player's personal view).
#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::RuntimeFixture;

// Runs describe and inspect bodies through a real runtime and checks the decoded message or
// personal view, or the error text that comes back. The two helpers write Lua expressions that
// build a table of a chosen size, so a test can ask for exactly the limit or one entry more. The
// fixture registers a new module for each body, while the runtime is shared within a test.
std::string actorsOf(int count) {
  // The Lua function is called on the spot, so the text can stand as a field's value. actorsOf(2)
  // gives actor1 = false and actor2 = true, as even numbers are true.
  return "(function() local a = {} for i = 1, " + std::to_string(count) +
         " do a['actor' .. i] = i % 2 == 0 end "
         "return a end)()";
}

// Each entry is complete, with both flags and a message, so the count alone decides whether the
// journal is accepted. journalOf(2) gives entry1 and entry2 with the keys journal.e1 and
// journal.e2.
std::string journalOf(int count) {
  return "(function() local j = {} for i = 1, " + std::to_string(count) +
         " do j['entry' .. i] = {recorded = true, completed = false, message = {key = 'journal.e' .. i}} end "
         "return j end)()";
}

TEST(DescriptionReader, ReadsOneMessageAndIgnoresOtherFields) {
  RuntimeFixture fixture;
  // The context's name reaches Lua as ctx.name and returns as the parameter n. `extra` is ignored
  // here, unlike in the message of a journal entry.
  const ScriptResult<ScriptMessage> result =
      fixture.describe("return {key = 'describe.me', parameters = {n = ctx.name}, count = 1, extra = true}",
                       {{"name", std::string("Ada")}});
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.value->key, "describe.me");
  EXPECT_EQ(std::get<std::string>(result.value->parameters.at("n")), "Ada");
  EXPECT_EQ(result.value->count, 1u);

  struct Case {
    const char* body;
    const char* error;
  };
  // The last two rows fail while Lua is running and not in decoding. The endless loop ends at the
  // instruction budget, and error('no') is reported by a fixed text that leaves out the script's
  // own 'no'.
  const Case cases[] = {
      {"return 'describe.me'", "Expected script table"},
      {"return {}", "Expected script string"},
      {"return {key = 'k', count = 1.5}", "Expected integral script plural count"},
      {"while true do end", "Script instruction limit exceeded"},
      {"error('no')", "Script reported an error"},
  };
  for (const Case& c : cases) EXPECT_EQ(fixture.describe(c.body).error, c.error) << c.body;
}

TEST(PersonalViewReader, ReadsActorsAndJournal) {
  RuntimeFixture fixture;
  const ScriptResult<ScriptPersonalView> result = fixture.inspect(
      "return {actors = {guide = true, rival = false}, journal = {first_visit = {recorded = true, completed = "
      "false, message = {key = 'journal.first', parameters = {place = text_ref('rooms.hall')}, count = 2}}}}");
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.value->actors, (std::map<std::string, bool>{{"guide", true}, {"rival", false}}));
  // Refers into result, which stays alive to the end of the test.
  const ScriptJournalEntry& entry = result.value->journal.at("first_visit");
  EXPECT_TRUE(entry.recorded);
  EXPECT_FALSE(entry.completed);
  EXPECT_EQ(entry.message.key, "journal.first");
  // text_ref gives a ScriptTextRef holding the key, not a plain string, so std::get also checks
  // the kind.
  EXPECT_EQ(std::get<ScriptTextRef>(entry.message.parameters.at("place")).key, "rooms.hall");
  EXPECT_EQ(entry.message.count, 2u);

  // Both tables have to be present but may be empty; the refusals below include a view without a
  // journal.
  const ScriptResult<ScriptPersonalView> empty = fixture.inspect("return {actors = {}, journal = {}}");
  ASSERT_TRUE(empty.ok()) << empty.error;
  EXPECT_TRUE(empty.value->actors.empty());
  EXPECT_TRUE(empty.value->journal.empty());

  // 32 actors and 8 journal entries are the largest counts accepted, and 33 and 9 are refused in
  // the next test.
  const ScriptResult<ScriptPersonalView> full =
      fixture.inspect("return {actors = " + actorsOf(32) + ", journal = " + journalOf(8) + "}");
  ASSERT_TRUE(full.ok()) << full.error;
  EXPECT_EQ(full.value->actors.size(), 32u);
  EXPECT_EQ(full.value->journal.size(), 8u);
}

TEST(PersonalViewReader, Refusals) {
  RuntimeFixture fixture;
  // Valid in itself, so the row that stores it under 'x y' is refused for the name.
  const std::string entry = "{recorded = true, completed = true, message = {key = 'k'}}";
  struct Case {
    std::string body;
    const char* error;
  };
  // Actor values must be booleans, so 1 is refused, and a name of 65 bytes or with a dot is no
  // identifier. An empty name fails earlier, as text. Extra fields are refused in the view itself
  // and in an entry's message.
  const Case cases[] = {
      {"return {actors = " + actorsOf(33) + ", journal = {}}", "Invalid personal actor view"},
      {"return {actors = {guide = 1}, journal = {}}", "Invalid personal actor view"},
      {"return {actors = {['a.b'] = true}, journal = {}}", "Invalid personal actor view"},
      {"return {actors = {['" + std::string(65, 'a') + "'] = true}, journal = {}}", "Invalid personal actor view"},
      {"return {actors = {[''] = true}, journal = {}}", "Invalid script text"},
      {"return {actors = {true}, journal = {}}", "Expected script string"},
      {"return {actors = {}, journal = " + journalOf(9) + "}", "Invalid personal journal view"},
      {"return {actors = {}, journal = {['x y'] = " + entry + "}}", "Invalid personal journal view"},
      {"return {actors = {}, journal = {e = {recorded = 1, completed = true, message = {key = 'k'}}}}",
       "Expected journal recorded boolean"},
      {"return {actors = {}, journal = {e = {recorded = true, completed = 'yes', message = {key = 'k'}}}}",
       "Expected journal completed boolean"},
      {"return {actors = {}, journal = {e = {recorded = true, completed = true}}}", "Missing transaction field"},
      {"return {actors = {}, journal = {e = {recorded = true, completed = true, message = {key = 'k', x = 1}}}}",
       "Unknown transaction field"},
      {"return {actors = {}, journal = {e = {recorded = true, completed = true, message = 'k'}}}",
       "Expected script table"},
      {"return {actors = {}, journal = {e = 5}}", "Expected script table"},
      {"return {actors = {}, journal = {}, extra = {}}", "Unknown transaction field"},
      {"return {actors = {}}", "Missing transaction field"},
      {"return {actors = 'all', journal = {}}", "Expected script table"},
      {"return nil", "Expected script table"},
  };
  for (const Case& c : cases) EXPECT_EQ(fixture.inspect(c.body).error, c.error) << c.body.substr(0, 80);
  fixture.expectUsable();
}

TEST(PersonalViewReader, AModuleWithoutInspectFailsWithLuasOwnError) {
  RuntimeFixture fixture;
  // With no third argument moduleSource writes no inspect function, so M.inspect is nil in this
  // module. Registration still succeeds, and the failure appears when inspect is called.
  const std::string name = fixture.add(test::moduleSource("return {}"));
  const ScriptResult<ScriptPersonalView> result = fixture.runtime.inspect(name, {});
  EXPECT_FALSE(result.ok());
  // Searches for a part of the message, since Lua can put a position or a name around it.
  EXPECT_NE(result.error.find("attempt to call a nil value"), std::string::npos) << result.error;
  fixture.expectUsable();
}

}  // namespace
}  // namespace yorl
