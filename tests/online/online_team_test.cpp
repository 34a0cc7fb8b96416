// The online team text: what a reader accepts and refuses, what the receiver recomputes, and what the writer sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/experience.h"
#include "content/zevuduz_rules.h"
#include "game/shipped_world.h"
#include "online/online_team.h"

namespace yorl::online_team_tests {
namespace {

// Tests put a count line and that many member lines after this header to form a whole text.
const std::string kHeader = "YORL_TEAM 2\n";
// One member as it travels: species, level, friendship, quoted nickname and held item,
// personality, trainer identifier, form, the six IVs, and near the end the number of moves
// followed by an id and its PP-ups for each. Hit points and PP have no place in it.
const std::string kLine =
    "25 50 70 \"Zap\\\"ri\" \"\" 305419896 12345 0 31 30 29 28 27 26 0 0 0 0 0 0 0 0 0 0 0 0 2 \"thunderbolt\" 0 "
    "\"quick\" 3\n";

// Changes the first occurrence alone. A pattern that does not occur fails the test, since the case
// would otherwise run on the unaltered text.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Catches just the one exception type and holds its wording to the shared refusal text. An
// exception of another type escapes and fails the calling test.
bool refused(const std::string& text) {
  try {
    readOnlineTeam(test::shippedWorld(), text);
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), kOnlineTeamRefusal);
    return true;
  }
  return false;
}

TEST(OnlineTeamText, ReadsTheSenderFieldsAndRecomputesHpAndPp) {
  const Database& database = test::shippedWorld();
  const std::vector<Zevuduz> team = readOnlineTeam(database, kHeader + "1\n" + kLine);
  ASSERT_EQ(team.size(), 1U);
  const Zevuduz& member = team[0];
  EXPECT_EQ(member.species, 25);
  EXPECT_EQ(member.level, 50);
  EXPECT_EQ(member.friendship, 70);
  EXPECT_EQ(member.nickname, "Zap\"ri");
  EXPECT_EQ(member.heldItem, "");
  EXPECT_EQ(member.personality, 305419896U);
  EXPECT_EQ(member.trainerId, 12345U);
  // The IVs differ from one another, so two of them read in the wrong order would show.
  EXPECT_EQ(member.iv, (std::array<std::int32_t, 6>{31, 30, 29, 28, 27, 26}));
  const Species& species = database.species.at(25);
  EXPECT_EQ(member.hp, zevuduzStat(species, member, 0));
  // The equality above would also hold if both sides were 0 or 1; this one demands a computed
  // value.
  EXPECT_GT(member.hp, 1);
  EXPECT_EQ(member.experience, experienceForLevel(species, 50));
  ASSERT_EQ(member.moves.size(), 2U);
  EXPECT_EQ(member.moves[0].id, "thunderbolt");
  EXPECT_EQ(member.moves[0].pp, 15);
  EXPECT_EQ(member.moves[1].id, "quick");
  EXPECT_EQ(member.moves[1].ppUps, 3);
  // The line carries only the 3 PP-ups; the 48 comes from the receiver's own move data.
  EXPECT_EQ(member.moves[1].pp, 48);
}

// The text must come back byte for byte, so the fixture line has to stay in the writer's own
// spelling: single blanks and no leading zeros.
TEST(OnlineTeamText, WritingWhatWasReadGivesTheSameText) {
  const Database& database = test::shippedWorld();
  // The second nickname holds two backslashes in the text, which the reader turns into one and the
  // writer has to double again.
  const std::string text = kHeader + "2\n" + kLine + replaced(kLine, "\"Zap\\\"ri\"", "\"Back\\\\slash\"");
  std::vector<Zevuduz> team = readOnlineTeam(database, text);
  EXPECT_EQ(team[1].nickname, "Back\\slash");
  // Whatever the sender's hit points and PP were, they do not travel.
  team[0].hp = 1;
  team[0].moves[0].pp = 0;
  EXPECT_EQ(writeOnlineTeam(database, team), text);
  // Reading the written text restores the full hit points, although the member was written with 1.
  EXPECT_EQ(readOnlineTeam(database, writeOnlineTeam(database, team))[0].hp, readOnlineTeam(database, text)[0].hp);
}

TEST(OnlineTeamText, AcceptsLooseWhitespaceAndLeadingZeros) {
  const std::string base = kHeader + "1\n" + kLine;
  // Blanks, tabs and line feeds after the last member do not count as trailing data.
  EXPECT_FALSE(refused(base + "  \n\n \t"));
  // 4294967295 is the largest value of 32 bits; the three zeros before it must neither overflow
  // nor be refused.
  EXPECT_FALSE(refused(replaced(base, " 305419896 ", "\t\n 0004294967295  ")));
  EXPECT_EQ(readOnlineTeam(test::shippedWorld(), replaced(base, "305419896", "0004294967295"))[0].personality,
            4294967295U);
  // Exactly at the size limit, padded with blanks.
  EXPECT_FALSE(refused(base + std::string(kOnlineTeamMaxBytes - base.size(), ' ')));
}

// Nearly all cases start from an accepted text and alter one spot, so the refusal comes from that
// spot.
TEST(OnlineTeamText, RefusesEveryFaultWithTheSameError) {
  const std::string one = kHeader + "1\n" + kLine;
  struct Case {
    const char* reason;
    std::string text;
  };
  // The padding brings the oversized text to exactly one byte above the limit. The delete byte
  // stands in a literal of its own, because the letter after it is a hexadecimal digit and would
  // become part of the escape.
  const std::vector<Case> cases = {
      {"trailing data: three lines for a count of two", kHeader + "2\n" + kLine + kLine + kLine},
      {"a signed personality", replaced(one, "305419896", "+5")},
      {"a negative personality", replaced(one, "305419896", "-1")},
      {"a personality above 32 bits", replaced(one, "305419896", "4294967296")},
      {"a trainer identifier with letters", replaced(one, " 12345 ", " 12a45 ")},
      {"one byte beyond the size limit", one + std::string(kOnlineTeamMaxBytes + 1 - one.size(), ' ')},
      {"PP-ups of 4", replaced(one, "\"quick\" 3", "\"quick\" 4")},
      {"negative PP-ups", replaced(one, "\"quick\" 3", "\"quick\" -1")},
      {"a repeated move", replaced(one, "\"quick\" 3", "\"thunderbolt\" 3")},
      {"a line feed in the nickname", replaced(one, "Zap", "Z\nap")},
      {"a tab in the nickname", replaced(one, "Zap", "Z\tap")},
      {"a delete byte in the nickname", replaced(one, "Zap",
                                                 "Z\x7F"
                                                 "ap")},
      {"a nickname that is not UTF-8", replaced(one, "Zap", "Z\xFF\xFE")},
      {"a cut-off UTF-8 sequence", replaced(one, "Zap", "Z\xC3")},
      {"a nickname of 97 bytes", replaced(one, "Zap\\\"ri", std::string(97, 'n'))},
      {"a quotation mark never closed", kHeader + "1\n25 50 70 \"Zap"},
      {"another header word", replaced(one, "YORL_TEAM", "YORL_TRADE")},
      {"another format number", replaced(one, "YORL_TEAM 2", "YORL_TEAM 3")},
      {"no members", kHeader + "0\n"},
      {"seven members", kHeader + "7\n" + kLine + kLine + kLine + kLine + kLine + kLine + kLine},
      {"fewer lines than the count", kHeader + "2\n" + kLine},
      {"no moves", replaced(one, " 2 \"thunderbolt\" 0 \"quick\" 3", " 0")},
      {"six moves", replaced(one, " 2 \"thunderbolt\"", " 6 \"thunderbolt\"")},
      {"level 0", replaced(one, "25 50 70", "25 0 70")},
      {"level 101", replaced(one, "25 50 70", "25 101 70")},
      {"friendship 256", replaced(one, "25 50 70", "25 50 256")},
      {"negative friendship", replaced(one, "25 50 70", "25 50 -1")},
      {"an unknown species", replaced(one, "25 50 70", "99999 50 70")},
      {"an unknown held item", replaced(one, "\"\" 305419896", "\"no-such-item\" 305419896")},
      {"an unknown move", replaced(one, "\"quick\"", "\"no-such-move\"")},
      {"an IV of 32", replaced(one, " 31 30 ", " 32 30 ")},
      {"a form the species does not have", replaced(one, " 12345 0 ", " 12345 3 ")},
      {"a number that is not one", replaced(one, "25 50 70", "25 fifty 70")},
  };
  // A case that is wrongly accepted is named by its reason, and the remaining cases still run.
  for (const Case& c : cases) EXPECT_TRUE(refused(c.text)) << c.reason;
}

// Goes through the reader, so the fields besides the nickname are valid. The nickname is pasted
// between the quotation marks as it stands: one that needs escapes must bring them, and a refused
// one throws here.
Zevuduz member(const std::string& nickname) {
  return readOnlineTeam(test::shippedWorld(), replaced(kHeader + "1\n" + kLine, "Zap\\\"ri", nickname))[0];
}

TEST(OnlineTeamText, TheWriterLeavesEggsOutAndSendsThePermanentMoves) {
  const Database& database = test::shippedWorld();
  Zevuduz egg = member("egg");
  // Steps left to hatch are what makes this member an egg for the writer.
  egg.eggSteps = 2000;
  std::vector<Zevuduz> party = {egg, member("Solo"), egg, egg, egg, egg};
  const std::string text = writeOnlineTeam(database, party);
  // The count is that of the members sent, 1, not that of the party of six.
  EXPECT_EQ(text.substr(0, kHeader.size() + 2), kHeader + "1\n");
  EXPECT_EQ(readOnlineTeam(database, text).size(), 1U);

  // A temporary move list in use (Mimic, Transform) is not what travels.
  Zevuduz mimicking = member("Copy");
  // The permanent list is copied before the first move is changed; the other way round both lists
  // would hold growl.
  mimicking.savedMoves = mimicking.moves;
  mimicking.moves[0].id = "growl";
  EXPECT_NE(writeOnlineTeam(database, {mimicking}).find("\"thunderbolt\""), std::string::npos);
  EXPECT_EQ(writeOnlineTeam(database, {mimicking}).find("\"growl\""), std::string::npos);
}

// The parties are an empty one, one of eggs alone, seven members, a broken member behind a good
// one, and PP-ups of 4.
TEST(OnlineTeamText, TheWriterRefusesWhatTheReaderWouldRefuse) {
  const Database& database = test::shippedWorld();
  Zevuduz egg = member("egg");
  egg.eggSteps = 2000;
  Zevuduz broken = member("ok");
  // Set after reading, as the reader would have refused this byte.
  broken.nickname = "bad\xFF";
  Zevuduz tooManyUps = member("ok");
  tooManyUps.moves[0].ppUps = 4;
  const std::vector<std::vector<Zevuduz>> parties = {
      {}, {egg, egg}, std::vector<Zevuduz>(7, member("Many")), {member("ok"), broken}, {tooManyUps}};
  for (const std::vector<Zevuduz>& party : parties) {
    EXPECT_THROW(writeOnlineTeam(database, party), std::invalid_argument) << party.size();
  }
  // The check of a single member applies the same nickname rule as the writer.
  EXPECT_THROW(checkOnlineTeamZevuduz(database, broken), std::invalid_argument);
  // Bytes above 127 are accepted as long as they form proper UTF-8.
  EXPECT_NO_THROW(checkOnlineTeamZevuduz(database, member("Ünïcödé")));
}

}  // namespace
}  // namespace yorl::online_team_tests
