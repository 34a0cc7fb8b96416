// The grammar check of declared condition expressions, one row per rule boundary.
#include <gtest/gtest.h>

#include <string>

#include "script/packages/declaration_conditions.h"

namespace yorl::scriptPackages {
namespace {

// Checks which condition expressions readConditionTerm accepts, by running it on written-out rows
// and on one expression grown to the length limit. A row pairs an expression with the verdict
// expected for it, and the rows sit in pairs on either side of a limit, such as badges:8 and
// badges:9. Only the verdict is compared, so a row doesn't show which rule turned an expression
// down.
struct ConditionCase {
  std::string expression;
  bool valid;
};

TEST(DeclarationConditions, Grammar) {
  // The longest accepted name has 128 bytes. Rows below use it as it is and with one more byte,
  // both for a flag and inside an anyitem list.
  const std::string identifier128(128, 'a');
  const ConditionCase cases[] = {
      {"", false},
      {"flag:met_elder", true},
      {"flag:", false},
      {"flag:visited:home", true},
      {"Flag:x", false},
      {"flags:x", false},
      {"flag:a b", false},
      {"flag:a,", false},
      {",flag:a", false},
      {"flag:a,,item:b", false},
      {"flag:a,item:b", true},
      {"flag", false},
      {"flag:" + identifier128, true},
      {"flag:" + identifier128 + "a", false},
      {"win:Rival-2", true},
      {"item:potion", true},
      {"item:pot.ion", false},
      {"hour:0:24", true},
      {"hour:23:24", true},
      {"hour:5:5", false},
      {"hour:6:5", false},
      {"hour:24:24", false},
      {"hour:0:25", false},
      {"hour:5", false},
      {"hour:5:", false},
      {"hour:1:2:3", false},
      {"hour:-0:5", true},
      {"hour:-1:5", false},
      {"hour:08:09", true},
      {"weekday:0", true},
      {"weekday:6", true},
      {"weekday:7", false},
      {"weekday:06", false},
      {"weekday:", false},
      {"badges:1", true},
      {"badges:8", true},
      {"badges:08", true},
      {"badges:0", false},
      {"badges:9", false},
      {"badges:+1", false},
      {"badges:-1", false},
      {"badges: 1", false},
      {"caught:493", true},
      {"caught:494", false},
      {"party_level:100", true},
      {"party_level:0", false},
      {"party_level:101", false},
      {"seen:25:route_1;route_2", true},
      {"seen:25", false},
      {"seen:25:", false},
      {"seen:25:a;", false},
      {"seen:25:a;;b", false},
      {"seen:0:a", false},
      {"seen:494:a", false},
      {"seen:25:a:b;c", true},
      {"anyitem:potion;ether", true},
      {"anyitem:", false},
      {"anyitem:;potion", false},
      {"anyitem:potion;" + identifier128 + "x", false},
      {"flag:a,flag:a", true},
      {"badges:2,hour:8:20,weekday:3", true},
  };
  // The expression is streamed into the failure message because the rows have no names. EXPECT
  // lets the remaining rows run after a mismatch.
  for (const auto& c : cases) EXPECT_EQ(readConditionTerm(c.expression), c.valid) << c.expression;
}

TEST(DeclarationConditions, LengthLimit) {
  std::string expression = "flag:a";
  while (expression.size() + 7 <= 2048) expression += ",flag:a";
  // The missing 5 bytes lengthen the last name to six letters, far below 128, so only the total
  // length can turn down the 2049th byte.
  expression += std::string(2048 - expression.size(), 'a');
  ASSERT_EQ(expression.size(), 2048u);
  EXPECT_TRUE(readConditionTerm(expression));
  EXPECT_FALSE(readConditionTerm(expression + "a"));
}

}  // namespace
}  // namespace yorl::scriptPackages
