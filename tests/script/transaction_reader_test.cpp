// Reading state writes and personal transactions from the tables a module returns.
#include <gtest/gtest.h>

#include <string>

#include "script_test_support.h"

namespace yorl {
namespace {

using test::RuntimeFixture;
using test::singleEffect;

// A handle body returning one personal transaction whose table is `fields`.
std::string transactionEffect(const std::string& fields) {
  // The doubled braces make an array holding one effect table, since handle returns a list of
  // effects. `fields` is pasted in as Lua source, so it has to follow Lua's syntax.
  return "return {{kind = 'personal_transaction', requestId = 'r', sourceId = 's', transaction = {" + fields + "}}}";
}

// `writes` is a whole Lua expression and not the inside of a table, so a case can pass a function
// call or a bare string in its place.
std::string patchEffect(const std::string& writes) {
  return "return {{kind = 'session_patch', writes = " + writes + "}}";
}

TEST(TransactionReader, ReadsEveryPart) {
  RuntimeFixture fixture;
  // singleEffect returns a copy, so the request outlives the temporary result of handle. Had the
  // call failed, the copy would be a default effect and the at() lookups below would throw for the
  // absent names.
  const auto request = singleEffect<RequestPersonalTransaction>(fixture.handle(transactionEffect(
      "expectedRevision = 4, writes = {met = true, visits = 3, note = 'hi'}, inventoryDeltas = {potion = -2, "
      "ether = 1}, currencyDeltas = {cash = -100, game_coin = 50}, expected = {visits = 2}, arrival = {from = "
      "'hall', to = 'garden', consume = true}, zevuduzReward = 'starter'")));
  const PersonalTransaction& t = request.transaction;
  EXPECT_EQ(t.expectedRevision, 4);
  // The variant alternative follows the Lua type: true is held as bool, 3 as a 64-bit integer and
  // 'hi' as a string. std::get throws when another alternative is held, so these lines check the
  // kind as well as the value.
  EXPECT_EQ(std::get<bool>(t.writes.at("met")), true);
  EXPECT_EQ(std::get<std::int64_t>(t.writes.at("visits")), 3);
  EXPECT_EQ(std::get<std::string>(t.writes.at("note")), "hi");
  EXPECT_EQ(t.inventoryDeltas.at("potion"), -2);
  EXPECT_EQ(t.inventoryDeltas.at("ether"), 1);
  EXPECT_EQ(t.currencyDeltas.at(ScriptCurrency::cash), -100);
  EXPECT_EQ(t.currencyDeltas.at(ScriptCurrency::game_coin), 50);
  EXPECT_EQ(std::get<std::int64_t>(t.expected.at("visits")), 2);
  // ASSERT ends the test here if the arrival is absent, as the next line dereferences the
  // optional.
  ASSERT_TRUE(t.arrival.has_value());
  EXPECT_EQ(*t.arrival, (TransactionArrival{"hall", "garden", true}));
  EXPECT_EQ(t.zevuduzReward, "starter");

  // The optional parts may be left out. Revision 0 and an empty writes table are accepted because
  // the item change alone gives the transaction something to do. 9999 is the largest item change
  // accepted; 10000 is refused in the next test but one.
  const auto minimal = singleEffect<RequestPersonalTransaction>(
      fixture.handle(transactionEffect("expectedRevision = 0, writes = {}, inventoryDeltas = {potion = 9999}")));
  EXPECT_TRUE(minimal.transaction.writes.empty());
  EXPECT_TRUE(minimal.transaction.expected.empty());
  EXPECT_FALSE(minimal.transaction.arrival.has_value());
  EXPECT_FALSE(minimal.transaction.zevuduzReward.has_value());
}

TEST(TransactionReader, StateWriteLimits) {
  RuntimeFixture fixture;
  // Yields a Lua function called on the spot, so a loop can fill the table inside an expression.
  // writesOf(2) gives {f1 = 1, f2 = 2}.
  const auto writesOf = [](int count) {
    return "(function() local w = {} for i = 1, " + std::to_string(count) + " do w['f' .. i] = i end return w end)()";
  };
  // 64 writes is the largest count accepted; 65 heads the refusals below.
  EXPECT_EQ(singleEffect<ScriptSessionPatch>(fixture.handle(patchEffect(writesOf(64)))).writes.size(), 64u);
  // Each value sits at its limit: the integers at 2^53 - 1 either side of zero, the text at 512
  // bytes. Empty text is a valid value, although an empty name is not.
  const auto patch = singleEffect<ScriptSessionPatch>(fixture.handle(patchEffect(
      "{big = 9007199254740991, small = -9007199254740991, text = '" + std::string(512, 't') + "', empty = ''}")));
  EXPECT_EQ(std::get<std::int64_t>(patch.writes.at("big")), 9007199254740991);
  EXPECT_EQ(std::get<std::string>(patch.writes.at("empty")), "");

  struct Case {
    std::string writes;
    const char* error;
  };
  // A value that is neither a boolean nor a Lua integer is answered as a bad string. That includes
  // 2.0, which is a float in Lua although it equals 2. Text with a refused character gives
  // "Invalid script text", while good text of 513 bytes or a name outside the identifier rule
  // gives "Invalid state write". An empty name already fails as text.
  const Case cases[] = {
      {writesOf(65), "Too many state writes"},
      {"{n = 9007199254740992}", "Invalid state write"},
      {"{n = -9007199254740992}", "Invalid state write"},
      {"{n = 1.5}", "Expected script string"},
      {"{n = 2.0}", "Expected script string"},
      {"{n = {}}", "Expected script string"},
      {"{n = text_ref('a')}", "Expected script string"},
      {"{t = '" + std::string(513, 't') + "'}", "Invalid state write"},
      {"{t = 'a\\rb'}", "Invalid script text"},
      {"{['bad.name'] = 1}", "Invalid state write"},
      {"{['" + std::string(65, 'n') + "'] = 1}", "Invalid state write"},
      {"{[''] = 1}", "Invalid script text"},
      {"{5}", "Expected script string"},
      {"'writes'", "Expected script table"},
  };
  // One runtime serves all the rows, with a new module registered for each. substr keeps the
  // 513-byte text from flooding a failure report.
  for (const Case& c : cases) {
    EXPECT_EQ(fixture.handle(patchEffect(c.writes)).error, c.error) << c.writes.substr(0, 60);
  }
  // The refusals must not leave the shared runtime unable to register, run and decode another
  // module.
  fixture.expectUsable();
}

TEST(TransactionReader, RefusalsInReadingOrder) {
  RuntimeFixture fixture;
  // Valid on its own, with the three required fields and one write, so a row that appends one
  // optional field is refused because of that field.
  const std::string base = "expectedRevision = 1, writes = {a = 1}, inventoryDeltas = {}";
  struct Case {
    std::string fields;
    const char* error;
  };
  // Errors found while reading name the part at fault, and the transaction rule gives one common
  // message. An item change of 10000 is stopped in reading, but a change of 0 gets through it and
  // is refused by the rule. A revision of 1.0 fails in reading for its type, -1 in the rule for
  // its range.
  const Case cases[] = {
      {base + ", note = 'x'", "Unknown transaction field"},
      {"expectedRevision = 1, writes = {a = 1}", "Missing transaction field"},
      {"expectedRevision = 1.0, writes = {a = 1}, inventoryDeltas = {}", "Expected state revision"},
      {"expectedRevision = '1', writes = {a = 1}, inventoryDeltas = {}", "Expected state revision"},
      {base + ", expected = 5", "Expected script table"},
      {base + ", expected = {['a b'] = 1}", "Invalid state write"},
      {"expectedRevision = 1, writes = 'a', inventoryDeltas = {}", "Expected script table"},
      {"expectedRevision = 1, writes = {a = 1}, inventoryDeltas = 'potion'", "Expected script table"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {potion = 10000}", "Invalid inventory delta"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {potion = -10000}", "Invalid inventory delta"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {potion = 1.5}", "Invalid inventory delta"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {potion = '1'}", "Invalid inventory delta"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {[3] = 1}", "Expected script string"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = (function() local d = {} for i = 1, 65 do "
       "d['i' .. i] = 1 end return d end)()",
       "Invalid inventory delta"},
      {base + ", currencyDeltas = {bp = 5}", "Invalid currency delta"},
      {base + ", currencyDeltas = {cash = 2147483648}", "Invalid currency delta"},
      {base + ", currencyDeltas = {cash = 1.5}", "Invalid currency delta"},
      {base + ", currencyDeltas = {cash = 1, game_coin = 1, bp = 1}", "Invalid currency delta"},
      {base + ", currencyDeltas = {[1] = 5}", "Expected script string"},
      {base + ", currencyDeltas = 'cash'", "Expected script table"},
      {base + ", arrival = {from = 'a', to = 'b'}", "Missing transaction field"},
      {base + ", arrival = {from = 'a', to = 'b', consume = 1}", "Expected arrival consumption boolean"},
      {base + ", arrival = {from = 'a', to = 'b', consume = true, via = 'c'}", "Unknown transaction field"},
      {base + ", arrival = {from = '', to = 'b', consume = true}", "Invalid script text"},
      {base + ", zevuduzReward = ''", "Invalid script text"},
      {base + ", zevuduzReward = 5", "Expected script string"},
      // The transaction rule runs last.
      {"expectedRevision = -1, writes = {a = 1}, inventoryDeltas = {}", "Invalid personal script transaction"},
      {"expectedRevision = 9007199254740992, writes = {a = 1}, inventoryDeltas = {}",
       "Invalid personal script transaction"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {potion = 0}", "Invalid personal script transaction"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {['po.tion'] = 1}", "Invalid personal script transaction"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {}, currencyDeltas = {cash = 0}",
       "Invalid personal script transaction"},
      {"expectedRevision = 1, writes = {}, inventoryDeltas = {}, arrival = {from = 'a', to = 'b', consume = false}",
       "Invalid personal script transaction"},
      {base + ", arrival = {from = 'a', to = 'a', consume = false}", "Invalid personal script transaction"},
      {base + ", zevuduzReward = 'bad reward'", "Invalid personal script transaction"},
  };
  for (const Case& c : cases) {
    // A refusal comes back as error text in the result and not as an exception, so it can be
    // compared directly.
    EXPECT_EQ(fixture.handle(transactionEffect(c.fields)).error, c.error) << c.fields;
  }
  // 2147483647 is the top of the signed 32-bit range and is accepted; the table above refuses one
  // more.
  EXPECT_TRUE(fixture.handle(transactionEffect(base + ", currencyDeltas = {cash = 2147483647}")).ok());
  fixture.expectUsable();
}

}  // namespace
}  // namespace yorl
