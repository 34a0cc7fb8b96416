// The display name checks: lengths in code points and bytes, refused characters, blanks.
#include <gtest/gtest.h>

#include <string>

#include "saves/display_names.h"

namespace yorl {
namespace {

// Puts one table of names through both display name checks and compares the answers with the two
// expected results in each row. The last test gives some of the same byte sequences to the plain
// UTF-8 check, which tells malformed bytes apart from well-formed characters that only a display
// name refuses.
struct NameCase {
  const char* label;
  std::string name;
  bool strict;
  bool optional;
};

std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(DisplayNames, LengthsCharactersAndBlanks) {
  // The two answers differ for the empty name and for 25 letters, which pass the optional check
  // alone. A character counts once whatever its size, so 24 four-byte characters pass with 96
  // bytes. The refused characters follow a plain letter, so the name is neither empty nor blank
  // and the refusal comes from the character itself.
  const NameCase cases[] = {
      {"24 letters", repeat("a", 24), true, true},
      {"25 letters", repeat("a", 25), false, true},
      {"33 letters", repeat("a", 33), false, false},
      {"24 three-byte characters", repeat("\xE2\x82\xAC", 24), true, true},
      {"24 four-byte characters", repeat("\xF0\x9F\x98\x80", 24), true, true},
      {"13 characters in 25 bytes", repeat("\xC3\xA9", 12) + "a", true, true},
      {"empty", "", false, true},
      {"two blanks", "  ", false, false},
      {"blank letter blank", " a ", true, true},
      {"no-break space only", "\xC2\xA0", true, true},
      {"tab", "a\tb", false, false},
      {"line feed", "a\nb", false, false},
      {"C1 control 85", "a\xC2\x85", false, false},
      {"U+2028", "a\xE2\x80\xA8", false, false},
      {"U+202E", "a\xE2\x80\xAE", false, false},
      {"U+2067", "a\xE2\x81\xA7", false, false},
      {"U+FEFF", "a\xEF\xBB\xBF", false, false},
      {"overlong NUL C0 80", "a\xC0\x80", false, false},
      {"surrogate ED A0 80", "a\xED\xA0\x80", false, false},
      {"beyond U+10FFFF", "a\xF4\x90\x80\x80", false, false},
      {"U+FFFE", "a\xEF\xBF\xBE", false, false},
      {"U+1FFFF", "a\xF0\x9F\xBF\xBF", false, false},
      {"U+FDD0 passes", "a\xEF\xB7\x90", true, true},
      {"cut-off sequence", "a\xE2\x82", false, false},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(isValidDisplayName(c.name), c.strict) << c.label;
    EXPECT_EQ(isValidOptionalDisplayName(c.name), c.optional) << c.label;
  }
}

TEST(DisplayNames, PlainUtf8AllowsControlsButNotMalformedBytes) {
  EXPECT_TRUE(isValidUtf8(""));
  // A tab and U+FEFF are well-formed UTF-8, so they pass here although a display name may hold
  // neither.
  EXPECT_TRUE(isValidUtf8("a\tb\xEF\xBB\xBF"));
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));
  EXPECT_FALSE(isValidUtf8("\xE2\x82"));
}

}  // namespace
}  // namespace yorl
