// Tests of the shared UTF-8 decoder and the UTF-8 and UTF-16 encoders.
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/utf8.h"

namespace {

// One row of the decoder table. The bytes are a std::string and not a C string, so that a row can
// hold a NUL byte by giving its length.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::optional<char32_t> codePoint;  // of the sequence at the start; nothing when it is refused
  // Bytes the sequence takes up; 0 in the refused rows, where the test does not compare it.
  std::size_t length;
};

class DecodeUtf8 : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8, TakesWellFormedSequencesOnly) {
  const DecodeCase& c = GetParam();
  const auto sequence = yorl::decodeUtf8(c.bytes, 0);
  // ASSERT ends the test on a mismatch, so the block below never dereferences an empty expected
  // code point.
  ASSERT_EQ(sequence.has_value(), c.codePoint.has_value());
  if (sequence) {
    EXPECT_EQ(sequence->codePoint, *c.codePoint);
    EXPECT_EQ(sequence->length, c.length);
  }
  // The whole text is well-formed exactly when the one sequence is accepted and covers all the
  // bytes of the row.
  EXPECT_EQ(yorl::isWellFormedUtf8(c.bytes), c.codePoint.has_value() && c.length == c.bytes.size());
}

// The accepted rows cover the four sequence lengths and the largest code point; E2 82 AC, for
// instance, gives 0x2000 + 0x80 + 0x2C = 0x20AC. Among the refused ones, ED A0 80 would be the
// surrogate U+D800 and F4 90 80 80 would be 0x110000, one past the range. The row names become
// test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(Cases, DecodeUtf8,
                         ::testing::Values(DecodeCase{"ascii", "A", U'A', 1},
                                           DecodeCase{"nul", std::string("\0", 1), U'\0', 1},
                                           DecodeCase{"two_bytes", "\xC3\xA4", U'\u00E4', 2},
                                           DecodeCase{"three_bytes", "\xE2\x82\xAC", U'\u20AC', 3},
                                           DecodeCase{"four_bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
                                           DecodeCase{"largest", "\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4},
                                           DecodeCase{"overlong_two", "\xC0\x80", std::nullopt, 0},
                                           DecodeCase{"overlong_three", "\xE0\x80\x80", std::nullopt, 0},
                                           DecodeCase{"overlong_four", "\xF0\x80\x80\x80", std::nullopt, 0},
                                           DecodeCase{"surrogate", "\xED\xA0\x80", std::nullopt, 0},
                                           DecodeCase{"above_range", "\xF4\x90\x80\x80", std::nullopt, 0},
                                           DecodeCase{"lone_continuation", "\x80", std::nullopt, 0},
                                           DecodeCase{"cut_off", "\xE2\x82", std::nullopt, 0},
                                           DecodeCase{"bad_continuation", "\xC3\x41", std::nullopt, 0},
                                           DecodeCase{"lead_f5", "\xF5\x80\x80\x80", std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A walk ends with false for two reasons, a malformed byte or a callback that returns false. Code
// points before the malformed byte have already reached the callback by then.
TEST(ForEachCodePoint, StopsAtTheFirstRefusal) {
  std::u32string seen;
  // The literal is split because a hex escape takes in all hex digits that follow it, and "b" is
  // one.
  EXPECT_FALSE(yorl::forEachCodePoint(std::string_view("a\xC3\xA4\xFF"
                                                       "b"),
                                      [&](char32_t c) {
                                        seen += c;
                                        return true;
                                      }));
  EXPECT_EQ(seen, U"a\u00E4");
  // The text is well-formed here, so the false can come from the callback alone.
  EXPECT_FALSE(yorl::forEachCodePoint(std::string_view("abc"), [](char32_t c) { return c != U'b'; }));
  EXPECT_TRUE(yorl::isWellFormedUtf8(""));
}

// Each byte that starts no well-formed sequence becomes one replacement character; everything well-formed stays.
TEST(WithInvalidBytesReplaced, ReplacesEachStrayByteAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  // U+FFFD, the replacement character, as UTF-8.
  const std::string mark = "\xEF\xBF\xBD";
  // The number of marks follows the bytes and not the sequences: the cut-off E2 82 gives two marks
  // and the surrogate ED A0 80 gives three.
  const Case cases[] = {
      {"well formed", "Sp\xC3\xA4ter \xF0\x9F\x98\x80", "Sp\xC3\xA4ter \xF0\x9F\x98\x80"},
      {"latin-1 letter", "Caf\xE9.orvane", "Caf" + mark + ".orvane"},
      {"two stray bytes", "\xFF\xFEx", mark + mark + "x"},
      {"cut-off sequence", "a\xE2\x82", "a" + mark + mark},
      {"overlong", "\xC0\x80", mark + mark},
      {"surrogate", "\xED\xA0\x80", mark + mark + mark},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yorl::withInvalidBytesReplaced(c.bytes), c.expected) << c.name;
    // Whatever went in, the result must pass the strict check, so it can be handed to code that
    // accepts well-formed text only.
    EXPECT_TRUE(yorl::isWellFormedUtf8(yorl::withInvalidBytesReplaced(c.bytes))) << c.name;
  }
}

// The C0 controls, DEL and the C1 controls are control characters, also as a byte of a name in another encoding; a
// sayable text has each of them and each stray byte replaced, and keeps every other character.
TEST(ControlCharacters, AreFoundAndReplacedWhereverTheyStand) {
  struct Case {
    const char* name;
    std::string bytes;
    // Kept apart from the sayable text because the two can differ: a stray byte is replaced
    // although it is no control character.
    bool control;
    std::string sayable;
  };
  const std::string mark = "\xEF\xBF\xBD";
  // C2 85 is the one code point U+0085 and becomes one mark, while 85 alone is a malformed byte:
  // also one mark, but not reported as a control.
  const Case cases[] = {
      {"plain", "Sp\xC3\xA4ter \xF0\x9F\x98\x80", false, "Sp\xC3\xA4ter \xF0\x9F\x98\x80"},
      {"bell", "ctl\ax", true, "ctl" + mark + "x"},
      {"nul", std::string("a\0b", 3), true, "a" + mark + "b"},
      {"tab and line break", "a\tb\n", true, "a" + mark + "b" + mark},
      {"escape and delete", "\x1B\x7F", true, mark + mark},
      {"C1 next line", "next\xC2\x85line", true, "next" + mark + "line"},
      {"last C1 control", "\xC2\x9F", true, mark},
      {"no-break space after the C1 controls", "\xC2\xA0", false, "\xC2\xA0"},
      {"a stray byte is no control", "Caf\xE9", false, "Caf" + mark},
      {"a stray C1 byte is no control", "\x85", false, mark},
      {"empty", "", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yorl::containsControlCharacter(c.bytes), c.control) << c.name;
    EXPECT_EQ(yorl::sayableText(c.bytes), c.sayable) << c.name;
  }
  // These are the edges of the ranges: U+001F is the last C0 control, the space follows it, and
  // U+00A0 follows the last C1 control.
  EXPECT_TRUE(yorl::isControlCharacter(U'\u001F'));
  EXPECT_FALSE(yorl::isControlCharacter(U' '));
  EXPECT_FALSE(yorl::isControlCharacter(U'\u00A0'));
}

TEST(AppendUtf8, EncodesEveryRangeAndDropsWhatIsNoCharacter) {
  std::string out;
  for (const char32_t c : {U'A', U'\u00E4', U'\u20AC', U'\U0001F600', U'\U0010FFFF'}) yorl::appendUtf8(out, c);
  EXPECT_EQ(out, "A\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
  std::string none;
  // The first and last surrogate and the first value past U+10FFFF must leave the text untouched,
  // without even a replacement character.
  yorl::appendUtf8(none, 0xD800);
  yorl::appendUtf8(none, 0xDFFF);
  yorl::appendUtf8(none, 0x110000);
  EXPECT_EQ(none, "");
}

// U+20AC fits one unit. U+1F600 needs two: 0x1F600 - 0x10000 = 0xF600, whose upper ten bits give
// 0xD83D and whose lower ten give 0xDE00.
TEST(AppendUtf16, UsesSurrogatePairsAboveTheBasicPlane) {
  std::u16string out;
  yorl::appendUtf16(out, U'\u20AC');
  yorl::appendUtf16(out, U'\U0001F600');
  EXPECT_EQ(out, u"\u20AC\U0001F600");
}

}  // namespace
