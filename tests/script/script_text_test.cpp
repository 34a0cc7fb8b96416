// Script text rule, identifier alphabets and text reference keys.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "script/script_text.h"

namespace yorl {
namespace {

// Pins the byte-level text rule and the two name alphabets that script data has to pass. A table
// of byte strings goes through scriptTextLength, which gives a code point count or no value at
// all. readScriptText is then checked for what it adds on top: a length limit and a flag that
// refuses empty text. The last test probes both name checks at the longest accepted length and at
// one byte more.
struct TextCase {
  const char* label;
  // A std::string and not a C string, because the nul case carries a zero byte inside its three
  // bytes.
  std::string bytes;
  // Code points, not bytes: F0 9F 98 80 gives 1. std::nullopt means refused, which differs from
  // the 0 of empty text.
  std::optional<std::size_t> length;
};

TEST(ScriptTextLength, CountsAllowedCodePointsAndRefusesTheRest) {
  const TextCase cases[] = {
      {"empty", "", 0},
      {"ascii", "Hello", 5},
      {"tab and line feed", "a\tb\nc", 5},
      {"zero width space", "\xE2\x80\x8B", 1},
      {"no-break space", "\xC2\xA0", 1},
      {"four bytes", "\xF0\x9F\x98\x80", 1},
      {"last scalar before noncharacter", "\xF4\x8F\xBF\xBD", 1},
      {"carriage return", "a\rb", std::nullopt},
      {"nul", std::string("a\0b", 3), std::nullopt},
      {"delete", "\x7F", std::nullopt},
      {"C1 control", "\xC2\x85", std::nullopt},
      {"line separator", "\xE2\x80\xA8", std::nullopt},
      {"right-to-left override", "\xE2\x80\xAE", std::nullopt},
      {"first isolate", "\xE2\x81\xA6", std::nullopt},
      {"pop isolate", "\xE2\x81\xA9", std::nullopt},
      {"byte order mark", "\xEF\xBB\xBF", std::nullopt},
      {"noncharacter FFFE", "\xEF\xBF\xBE", std::nullopt},
      {"noncharacter 1FFFF", "\xF0\x9F\xBF\xBF", std::nullopt},
      {"noncharacter 10FFFF", "\xF4\x8F\xBF\xBF", std::nullopt},
      {"overlong slash", "\xC0\xAF", std::nullopt},
      {"overlong three bytes", "\xE0\x80\xAF", std::nullopt},
      {"overlong four bytes", "\xF0\x80\x80\xAF", std::nullopt},
      {"surrogate", "\xED\xA0\x80", std::nullopt},
      {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt},
      {"lead F5", "\xF5\x80\x80\x80", std::nullopt},
      {"stray continuation", "\x80", std::nullopt},
      {"truncated", "\xE2\x80", std::nullopt},
      {"bad follow byte", "\xE2\x28\xA1", std::nullopt},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(scriptTextLength(c.bytes), c.length) << c.label;
  }
}

// 5000 is well past the 2048 that readScriptText accepts, so the limit belongs to that reader and
// not to the counting.
TEST(ScriptTextLength, HasNoLengthLimitOfItsOwn) { EXPECT_EQ(scriptTextLength(std::string(5000, 'a')), 5000u); }

TEST(ReadScriptText, AppliesLengthAndRequiredRules) {
  EXPECT_EQ(readScriptText(std::string(2048, 'a'), true), std::string(2048, 'a'));
  EXPECT_EQ(readScriptText("", false), "");
  // The first text is one byte past the limit, the second is short but holds a refused code point.
  // Both give the same message.
  const std::string refused[] = {std::string(2049, 'a'), "\xE2\x80\xAE"};
  for (const std::string& text : refused) {
    try {
      readScriptText(text, false);
      // Reached when nothing was thrown, so a missing refusal can't pass silently.
      ADD_FAILURE() << "accepted " << text.size() << " bytes";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Invalid script text");
    }
  }
  EXPECT_THROW(readScriptText("", true), std::invalid_argument);
}

TEST(ScriptIdentifiers, AlphabetsAndLengths) {
  EXPECT_TRUE(isScriptIdentifier("a"));
  EXPECT_TRUE(isScriptIdentifier("Field_name-2"));
  EXPECT_TRUE(isScriptIdentifier(std::string(64, 'x')));
  EXPECT_FALSE(isScriptIdentifier(""));
  EXPECT_FALSE(isScriptIdentifier(std::string(65, 'x')));
  EXPECT_FALSE(isScriptIdentifier("a.b"));
  EXPECT_FALSE(isScriptIdentifier("a b"));

  // Reference keys also take dots, colons and slashes and may run to 512 bytes, against 64 for an
  // identifier.
  EXPECT_TRUE(isScriptTextRefKey("a.b:c/d-e_f"));
  EXPECT_TRUE(isScriptTextRefKey(std::string(512, 'k')));
  EXPECT_FALSE(isScriptTextRefKey(""));
  EXPECT_FALSE(isScriptTextRefKey(std::string(513, 'k')));
  EXPECT_FALSE(isScriptTextRefKey("a b"));
  EXPECT_FALSE(isScriptTextRefKey("a{b}"));
}

}  // namespace
}  // namespace yorl
