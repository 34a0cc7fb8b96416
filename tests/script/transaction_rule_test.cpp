// The game's shape rule for personal transactions.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "script/personal_transaction.h"

namespace yorl {
namespace {

// Checks validatePersonalScriptTransaction on values built in C++, with no Lua reader in front of
// it. Each row takes a fresh valid transaction, applies one change, and expects either no
// exception or std::invalid_argument with a fixed message. The starting transaction already holds
// one write, so a row that asks whether some other part counts as a change has to clear the writes
// first.
PersonalTransaction validTransaction() {
  PersonalTransaction t;
  t.expectedRevision = 3;
  t.writes["visited"] = true;
  return t;
}

struct RuleCase {
  const char* label;
  // Edits the transaction in place. The lambdas capture nothing, so a row can't depend on another.
  std::function<void(PersonalTransaction&)> change;
  bool valid;
};

TEST(ValidatePersonalScriptTransaction, AcceptsAndRefusesEachRule) {
  const RuleCase cases[] = {
      {"plain write", [](PersonalTransaction&) {}, true},
      {"revision 2^53-1", [](PersonalTransaction& t) { t.expectedRevision = 9007199254740991; }, true},
      {"revision 2^53", [](PersonalTransaction& t) { t.expectedRevision = 9007199254740992; }, false},
      {"negative revision", [](PersonalTransaction& t) { t.expectedRevision = -1; }, false},
      {"nothing changes", [](PersonalTransaction& t) { t.writes.clear(); }, false},
      {"only an arrival",
       [](PersonalTransaction& t) {
         // With the writes gone an arrival is not enough to make a transaction, even with its
         // consume flag set.
         t.writes.clear();
         t.arrival = TransactionArrival{"a", "b", true};
       },
       false},
      {"only an item",
       [](PersonalTransaction& t) {
         // Taking two items away is a change in its own right, so no write is needed.
         t.writes.clear();
         t.inventoryDeltas["potion"] = -2;
       },
       true},
      {"only cash",
       [](PersonalTransaction& t) {
         // Cash alone is enough too, while the next row refuses the same amount of bp.
         t.writes.clear();
         t.currencyDeltas[ScriptCurrency::cash] = 5;
       },
       true},
      {"bp", [](PersonalTransaction& t) { t.currencyDeltas[ScriptCurrency::bp] = 5; }, false},
      {"zero currency", [](PersonalTransaction& t) { t.currencyDeltas[ScriptCurrency::game_coin] = 0; }, false},
      {"zero item", [](PersonalTransaction& t) { t.inventoryDeltas["potion"] = 0; }, false},
      {"item 9999", [](PersonalTransaction& t) { t.inventoryDeltas["potion"] = 9999; }, true},
      {"item -10000", [](PersonalTransaction& t) { t.inventoryDeltas["potion"] = -10000; }, false},
      {"item id with dot", [](PersonalTransaction& t) { t.inventoryDeltas["po.tion"] = 1; }, false},
      {"65 writes",
       [](PersonalTransaction& t) {
         for (int i = 0; i < 65; ++i) t.writes["f" + std::to_string(i)] = std::int64_t{i};
       },
       false},
      {"64 writes",
       [](PersonalTransaction& t) {
         // Without this the "visited" write would stay, and 64 new names would make 65 entries,
         // one past the limit.
         t.writes.clear();
         for (int i = 0; i < 64; ++i) t.writes["f" + std::to_string(i)] = std::int64_t{i};
       },
       true},
      {"65 expected",
       [](PersonalTransaction& t) {
         // `expected` starts empty, so f0 to f64 make exactly 65 entries. It is held to a limit of
         // its own, apart from the writes.
         for (int i = 0; i < 65; ++i) t.expected["f" + std::to_string(i)] = false;
       },
       false},
      {"65 items",
       [](PersonalTransaction& t) {
         // Each change of 1 is valid by itself, so the count is what gets this refused.
         for (int i = 0; i < 65; ++i) t.inventoryDeltas["i" + std::to_string(i)] = 1;
       },
       false},
      {"write name too long", [](PersonalTransaction& t) { t.writes[std::string(65, 'n')] = true; }, false},
      {"expected name empty", [](PersonalTransaction& t) { t.expected[""] = true; }, false},
      {"integer 2^53-1", [](PersonalTransaction& t) { t.writes["n"] = std::int64_t{9007199254740991}; }, true},
      {"integer -2^53", [](PersonalTransaction& t) { t.expected["n"] = std::int64_t{-9007199254740992}; }, false},
      {"text 512 bytes", [](PersonalTransaction& t) { t.writes["s"] = std::string(512, 'x'); }, true},
      {"text 513 bytes", [](PersonalTransaction& t) { t.writes["s"] = std::string(513, 'x'); }, false},
      {"text with control", [](PersonalTransaction& t) { t.writes["s"] = std::string("a\x01"); }, false},
      {"reward id", [](PersonalTransaction& t) { t.zevuduzReward = "starter_1"; }, true},
      {"reward id empty", [](PersonalTransaction& t) { t.zevuduzReward = ""; }, false},
      {"arrival",
       [](PersonalTransaction& t) {
         // The starting write is kept here, so the arrival need not count as a change and may
         // leave consume false.
         t.arrival = TransactionArrival{"hall", "garden", false};
       },
       true},
      {"arrival to itself",
       [](PersonalTransaction& t) {
         // The row above passes with the same flag, so the equal rooms are the cause of the
         // refusal.
         t.arrival = TransactionArrival{"hall", "hall", false};
       },
       false},
      {"arrival bad room",
       [](PersonalTransaction& t) {
         // A slash is accepted in a text reference key but not in a room name.
         t.arrival = TransactionArrival{"hall", "a/b", false};
       },
       false},
  };
  for (const RuleCase& c : cases) {
    // Built anew for each row, because a shared transaction would carry the edits of one row into
    // the next.
    PersonalTransaction t = validTransaction();
    c.change(t);
    if (c.valid) {
      EXPECT_NO_THROW(validatePersonalScriptTransaction(t)) << c.label;
      // Skips the refusal check below, which reports an accepted transaction as a failure.
      continue;
    }
    try {
      validatePersonalScriptTransaction(t);
      ADD_FAILURE() << "accepted: " << c.label;
    } catch (const std::invalid_argument& error) {
      // The message is the same for each refusal, so the label is what identifies a failing row.
      EXPECT_STREQ(error.what(), "Invalid personal script transaction") << c.label;
    }
  }
}

}  // namespace
}  // namespace yorl
