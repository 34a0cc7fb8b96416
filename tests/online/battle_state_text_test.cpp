// The battle state text of a Link Battle: its lines and values for a new battle, and what its digest follows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/sha256.h"
#include "game/links/battle_links.h"
#include "game/shipped_world.h"
#include "online/battle_state_text.h"
#include "online/online_battle.h"

namespace yorl::battle_state_text_tests {
namespace {

// Both sides are built from this one team text, a single member with two moves, so either side can
// be compared with side 0. The escaped quote inside the nickname makes the writer's own escaping
// visible.
const std::string kOne =
    "YORL_TEAM 2\n1\n25 50 70 \"Zap\\\"ri\" \"\" 305419896 12345 0 31 30 29 28 27 26 0 0 0 0 0 0 0 0 0 0 0 0 2 "
    "\"thunderbolt\" 0 \"quick\" 3\n";

// Text after the last line feed would never reach the result, so the end position is checked as
// well: "a\nb\n" gives two lines and stops at 4, the size of the text.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  EXPECT_EQ(start, text.size()) << "the text ends with a line feed";
  return lines;
}

// Splits at runs of white space, so a doubled or trailing space goes unnoticed here and a nickname
// with a space would count as two values.
std::vector<std::string> values(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string value; in >> value;) out.push_back(value);
  return out;
}

TEST(BattleStateText, ANewBattleOfTwoSingleMembersWritesEveryValue) {
  const auto battle = buildOnlineBattle(test::shippedWorld(), kOne, kOne, 9, 0);
  const std::string text = writeBattleStateText(*battle);
  const std::vector<std::string> lines = splitLines(text);
  ASSERT_EQ(lines.size(), 6U);

  const std::vector<std::string> first = values(lines[0]);
  // The splitting above would hide a doubled separator, so the raw line is searched for one.
  EXPECT_EQ(lines[0].find("  "), std::string::npos);
  // 140 places; each side's item ledger bits add one flag per party member.
  ASSERT_EQ(first.size(), 142U);
  EXPECT_EQ(first[0], kOnlineRulesTag);
  EXPECT_EQ(first[1], "0");
  EXPECT_EQ(first[2], "-1");
  EXPECT_EQ(first[3], std::to_string(battle->random.state()));
  EXPECT_EQ(first[6], "\"\"");
  EXPECT_EQ(first[15], "1");

  // Compared whole, because the trailing space is part of the digested text.
  EXPECT_EQ(lines[1], "0 -1 0 -1 ");
  EXPECT_EQ(lines[2], "1");
  EXPECT_EQ(lines[4], "1");
  // 148 places; both move lists add three values per move.
  for (const std::size_t member : {3U, 5U}) {
    const std::vector<std::string> fields = values(lines[member]);
    // Two lists of two moves at three values each add 12, which makes 160 values.
    ASSERT_EQ(fields.size(), 148U + 6U * 2U);
    EXPECT_EQ(fields[0], "25");
    EXPECT_EQ(fields[2], std::to_string(battle->party(0)[0].hp));
    EXPECT_EQ(fields[4], "\"Zap\\\"ri\"");
  }
  // Writing must not change the battle, or two games comparing digests would drift apart.
  EXPECT_EQ(text, writeBattleStateText(*battle));
  EXPECT_EQ(battleStateDigest(*battle), sha256Hex(text));
}

TEST(BattleStateText, TheRulesTagHasItsFixedForm) {
  // Nine characters of prefix and 32 lower-case hexadecimal digits make 41.
  ASSERT_EQ(kOnlineRulesTag.size(), 41U);
  for (const char c : kOnlineRulesTag.substr(9)) {
    EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << c;
  }
}

TEST(BattleStateText, TheDigestFollowsHitPointsNicknamesAndTheResult) {
  const auto battle = buildOnlineBattle(test::shippedWorld(), kOne, kOne, 9, 1);
  const std::string digest = battleStateDigest(*battle);
  EXPECT_EQ(digest.size(), 64U);
  battle->party(1)[0].hp -= 1;
  EXPECT_NE(battleStateDigest(*battle), digest);
  // Undoing the change must bring the old digest back: it depends on the present state, not on how
  // the battle got there.
  battle->party(1)[0].hp += 1;
  EXPECT_EQ(battleStateDigest(*battle), digest);
  battle->party(0)[0].nickname = "Zap\"rj";
  EXPECT_NE(battleStateDigest(*battle), digest);
  EXPECT_NE(writeBattleStateText(*battle).find("\"Zap\\\"rj\""), std::string::npos);

  playOnlineTurn(*battle, OnlineCommand{0, 0}, OnlineCommand{4, 0});
  const std::vector<std::string> first = values(splitLines(writeBattleStateText(*battle))[0]);
  // Before a turn these two values are 0 and -1; this turn moves them to 1 and 0.
  EXPECT_EQ(first[1], "1");
  EXPECT_EQ(first[2], "0");
}

TEST(BattleStateText, APlayedTurnMovesTheRandomStateAndTheWishLineFollowsAWish) {
  const auto battle = buildOnlineBattle(test::shippedWorld(), kOne, kOne, 9, 0);
  const std::uint32_t before = battle->random.state();
  playOnlineTurn(*battle, OnlineCommand{0, 1}, OnlineCommand{0, 1});
  EXPECT_NE(battle->random.state(), before);
  EXPECT_EQ(values(splitLines(writeBattleStateText(*battle))[0])[3], std::to_string(battle->random.state()));
  // The line holds turns and slot for side 0, then for side 1, so the 2 and 0 set here replace its
  // second pair and the first stays 0 and -1.
  battle->battleState().wishTurns[1] = 2;
  battle->battleState().wishSlot[1] = 0;
  EXPECT_EQ(splitLines(writeBattleStateText(*battle))[1], "0 -1 2 0 ");
}

}  // namespace
}  // namespace yorl::battle_state_text_tests
