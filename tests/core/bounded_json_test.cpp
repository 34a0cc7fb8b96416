// Tests of the bounded JSON reader: one table of cases per rule of the input policy.
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/bounded_json.h"

namespace {

using nlohmann::json;
using yorl::JsonInputPolicy;

using PolicyChange = std::function<void(JsonInputPolicy&)>;

// One row of a rule's table. The name becomes part of the test's name, so it must be unique within
// its table and hold only letters, digits and underscores, or GoogleTest refuses it.
struct ReaderCase {
  std::string name;
  std::string input;
  PolicyChange change;  // applied to the default record; null means no policy at all
  // The compact dump of the value, or the full what() text of the error.
  std::string expected;
};

// GoogleTest finds this by argument type and uses it to print the parameter. Without it a failing
// row would be shown as a dump of the object's raw bytes.
void PrintTo(const ReaderCase& param, std::ostream* out) { *out << param.name; }

// Changes nothing but is not null, which is the difference between reading under the default
// record and reading with no policy at all.
const PolicyChange kDefaults = [](JsonInputPolicy&) {};

// Parses the whole input strictly, with exceptions, under the case's policy (if any).
std::string outcome(const std::string& input, const PolicyChange& change) {
  // Success and failure both end as one string, so a row needs a single expected text. The dump is
  // inside the try as well, because it can throw a json exception of its own.
  try {
    json value;
    if (change) {
      JsonInputPolicy policy;
      change(policy);
      value = yorl::parseBoundedJson(input.begin(), input.end(), policy);
    } else {
      // No policy is handed over here, so the rows with a null change show the reader with its
      // extra rules absent.
      yorl::BoundedJsonParser(input).parse(true, value);
    }
    return value.dump();
  } catch (const json::exception& error) {
    return error.what();
  }
}

// Rebuilds the library's text for parse error 101. The column counts the bytes read so far on the
// line, including the one that caused the error, so it is 0 right after a newline. Bytes are
// counted and not characters: a two-byte letter moves the column by two.
std::string at(int line, int column, const std::string& message) {
  return "[json.exception.parse_error.101] parse error at line " + std::to_string(line) + ", column " +
         std::to_string(column) + ": " + message;
}

// For input on a single line, where the column equals the number of bytes read.
std::string at(int column, const std::string& message) { return at(1, column, message); }

// Each table below is one instantiation of this suite, so a new rule needs only rows and no new
// test body.
class ReaderRule : public ::testing::TestWithParam<ReaderCase> {};

// The whole text is compared, so a row fixes the position and wording of an error and not merely
// that the input was refused.
TEST_P(ReaderRule, ParsesOrRefusesExactly) {
  EXPECT_EQ(outcome(GetParam().input, GetParam().change), GetParam().expected);
}

// Passed to each instantiation so that tests carry the row's name in place of an index, and keep
// it when rows are added or moved.
auto caseName = [](const auto& info) { return info.param.name; };

// The limit is captured by value because the returned function is called long after this one has
// returned. The other helpers of this kind do the same, and each changes just its own rule.
PolicyChange inputLimit(std::uint64_t limit) {
  return [limit](JsonInputPolicy& p) { p.inputByteLimit = limit; };
}

INSTANTIATE_TEST_SUITE_P(
    InputBytes, ReaderRule,
    ::testing::Values(
        ReaderCase{"ExactlyAtLimit", "{}", inputLimit(2), "{}"},
        ReaderCase{"TrailingBlankBeyondLimit", "{} ", inputLimit(2), at(3, "input byte limit exceeded")},
        ReaderCase{"ZeroRefusesFirstByte", "{}", inputLimit(0), at(1, "input byte limit exceeded")},
        ReaderCase{"ZeroAllowsNothingEvenEmpty", "", inputLimit(0), at(1, "input policy requires an object root")},
        ReaderCase{"NewlineBeyondLimit", "{}\n\n", inputLimit(3), at(3, 0, "input byte limit exceeded")},
        ReaderCase{"InsideString", R"({"abcdef":1})", inputLimit(5), at(6, "input byte limit exceeded")},
        ReaderCase{"LookAheadAfterNumberCounts", R"({"a":12})", inputLimit(6), at(7, "input byte limit exceeded")}),
    caseName);

// Lets a row reach a rule that the root check would otherwise hide. The further change is optional
// and runs second, so it has the last word; calling an empty std::function would throw, hence the
// test before the call.
PolicyChange rootOff(PolicyChange more = nullptr) {
  return [more](JsonInputPolicy& p) {
    p.requireObjectRoot = false;
    if (more) more(p);
  };
}

// By default the first byte of the mark already fails the root check, so the refusal of the mark
// itself shows only with that check off. It then comes at byte 1, before the other two bytes are
// read. A broken mark, where marks are allowed, fails at the byte that differs, here the third.
INSTANTIATE_TEST_SUITE_P(
    ByteOrderMark, ReaderRule,
    ::testing::Values(
        ReaderCase{"RefusedUnderGamePolicies", "\xEF\xBB\xBF{}", kDefaults,
                   at(1, "input policy requires an object root")},
        ReaderCase{
            "RefusedWithoutObjectRoot", "\xEF\xBB\xBF{}", rootOff(),
            at(1,
               "syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if given; last read: '\xEF'")},
        ReaderCase{"SkippedWhenAllowed", "\xEF\xBB\xBF{}", [](JsonInputPolicy& p) { p.rejectByteOrderMark = false; },
                   "{}"},
        ReaderCase{"CountsTowardsInputLimit", "\xEF\xBB\xBF{}",
                   [](JsonInputPolicy& p) {
                     p.rejectByteOrderMark = false;
                     // The mark's three bytes and the two of {} make five, so a limit of 4 fails
                     // on the closing brace.
                     p.inputByteLimit = 4;
                   },
                   at(5, "input byte limit exceeded")},
        ReaderCase{"AllowedWithinLimit", "\xEF\xBB\xBF{}",
                   [](JsonInputPolicy& p) {
                     p.rejectByteOrderMark = false;
                     // Exactly the five bytes of the input, so nothing is exceeded.
                     p.inputByteLimit = 5;
                   },
                   "{}"},
        ReaderCase{"BrokenMark", "\xEF\xBB{}", rootOff([](JsonInputPolicy& p) { p.rejectByteOrderMark = false; }),
                   at(3,
                      "syntax error while parsing value - invalid BOM; must be 0xEF 0xBB 0xBF if given; last read: "
                      "'\xEF\xBB{'")},
        ReaderCase{"NoPolicySkipsMark", "\xEF\xBB\xBF[1]", nullptr, "[1]"}),
    caseName);

// The strings are built with a length because a plain literal would end at its first NUL. Without
// the rule a NUL between tokens ends the input, and the xyz behind it does not matter. With the
// rule the NUL is an error at its own position, column 3 after {}. Inside a string it is an error
// even without a policy.
INSTANTIATE_TEST_SUITE_P(
    RawNul, ReaderRule,
    ::testing::Values(
        ReaderCase{"NoPolicyEndsInput", std::string("{}\0xyz", 6), nullptr, "{}"},
        ReaderCase{"AllowedEndsInput", std::string("{}\0xyz", 6), [](JsonInputPolicy& p) { p.rejectRawNul = false; },
                   "{}"},
        ReaderCase{"RefusedAfterRoot", std::string("{}\0xyz", 6), kDefaults,
                   at(3,
                      "syntax error while parsing value - raw NUL is not an input terminator under this policy; "
                      "last read: '{}<U+0000>'; expected end of input")},
        ReaderCase{"RefusedWhereValueBegins", std::string("{\"a\":\0}", 7), kDefaults,
                   at(6,
                      "syntax error while parsing value - raw NUL is not an input terminator under this policy; "
                      "last read: '\"a\":<U+0000>'")},
        ReaderCase{"RefusedAsFirstToken", std::string("\0", 1), rootOff(),
                   at(1,
                      "syntax error while parsing value - raw NUL is not an input terminator under this policy; "
                      "last read: '<U+0000>'")},
        ReaderCase{"InsideStringAlwaysAnError", std::string("{\"a\":\"\0\"}", 9), nullptr,
                   at(7,
                      "syntax error while parsing value - invalid string: control character U+0000 (NUL) must be "
                      "escaped to \\u0000; last read: '\"<U+0000>'")}),
    caseName);

// The limit holds for one string or key at a time and counts the bytes it decodes to, not the
// characters it is written with.
PolicyChange tokenLimit(std::uint64_t limit) {
  return [limit](JsonInputPolicy& p) { p.decodedTokenByteLimit = limit; };
}

INSTANTIATE_TEST_SUITE_P(
    DecodedTokenBytes, ReaderRule,
    ::testing::Values(
        ReaderCase{"ValueAtLimit", R"({"a":"abc"})", tokenLimit(3), R"({"a":"abc"})"},
        ReaderCase{"ValueBeyondLimit", R"({"a":"abcd"})", tokenLimit(3), at(10, "decoded token byte limit exceeded")},
        ReaderCase{"KeyBeyondLimit", R"({"abcd":1})", tokenLimit(3), at(6, "decoded token byte limit exceeded")},
        ReaderCase{"EscapeCountsOne", R"({"a":"\n"})", tokenLimit(1), R"({"a":"\n"})"},
        ReaderCase{"TwoEscapesBeyondOne", R"({"a":"\n\t"})", tokenLimit(1),
                   at(10, "decoded token byte limit exceeded")},
        ReaderCase{"UnicodeEscapeCountsTwo", R"({"a":"\u00e9"})", tokenLimit(2), "{\"a\":\"\xC3\xA9\"}"},
        ReaderCase{"UnicodeEscapeBeyondOne", R"({"a":"\u00e9"})", tokenLimit(1),
                   at(12, "decoded token byte limit exceeded")},
        ReaderCase{"SurrogatePairCountsFour", R"({"a":"\ud83d\ude00"})", tokenLimit(4), "{\"a\":\"\xF0\x9F\x98\x80\"}"},
        ReaderCase{"SurrogatePairBeyondThree", R"({"a":"\ud83d\ude00"})", tokenLimit(3),
                   at(18, "decoded token byte limit exceeded")},
        ReaderCase{"RawUtf8BytesCountEach", "{\"a\":\"\xC3\xA9\"}", tokenLimit(1),
                   at(8, "decoded token byte limit exceeded")},
        ReaderCase{"ZeroAllowsEmptyStrings", R"({"":""})", tokenLimit(0), R"({"":""})"},
        ReaderCase{"ZeroRefusesOneByte", R"({"":"a"})", tokenLimit(0), at(6, "decoded token byte limit exceeded")}),
    caseName);

const std::string kCanonical = "number violates canonical bounded integer policy";

// The column is that of the number's last character and not of the byte read after it. In {"n":-0}
// five bytes come before the number, so its two characters end at 7.
std::string canonicalError(int column, const std::string& lastRead) {
  return at(column, "syntax error while parsing value - " + kCanonical + "; last read: '" + lastRead + "'");
}

// Turns off the whole number rule, including its magnitude bound, so that fractions, exponents and
// big integers are accepted.
PolicyChange canonicalOff() {
  return [](JsonInputPolicy& p) { p.canonicalIntegers = false; };
}

// Moves the bound and leaves the canonical form required, so a fraction would still be refused.
PolicyChange magnitude(std::uint64_t limit) {
  return [limit](JsonInputPolicy& p) { p.integerMagnitudeLimit = limit; };
}

// The form counts as well as the value: 1.0 and 1e3 are whole but refused, and so is -0. Under the
// rule a number may have 21 characters, sign included. With 21 it is read to its end and refused
// for its value at column 5 + 21 = 26; the 22nd stops the reading at 27 with the token error. A
// bound of the full unsigned range still leaves negative numbers at the signed minimum, and one
// below that has its own message because it would need a double. A leading zero is a number of its
// own, so 01 fails at the 1.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ReaderRule,
    ::testing::Values(
        ReaderCase{"LargestAccepted", R"({"n":9007199254740991})", kDefaults, R"({"n":9007199254740991})"},
        ReaderCase{"SmallestAccepted", R"({"n":-9007199254740991})", kDefaults, R"({"n":-9007199254740991})"},
        ReaderCase{"ZeroAndMinusOne", R"({"a":0,"b":-1})", kDefaults, R"({"a":0,"b":-1})"},
        ReaderCase{"AboveBound", R"({"n":9007199254740992})", kDefaults, canonicalError(21, "9007199254740992")},
        ReaderCase{"BelowBound", R"({"n":-9007199254740992})", kDefaults, canonicalError(22, "-9007199254740992")},
        ReaderCase{"MinusZero", R"({"n":-0})", kDefaults, canonicalError(7, "-0")},
        ReaderCase{"Fraction", R"({"n":1.0})", kDefaults, canonicalError(8, "1.0")},
        ReaderCase{"Exponent", R"({"n":1e3})", kDefaults, canonicalError(8, "1e3")},
        ReaderCase{"Half", R"({"n":0.5})", kDefaults, canonicalError(8, "0.5")},
        ReaderCase{"MoreDigitsThanBound", R"({"n":12345678901234567})", kDefaults,
                   canonicalError(22, "12345678901234567")},
        ReaderCase{"TwentyOneCharacters", R"({"n":-12345678901234567890})", kDefaults,
                   canonicalError(26, "-12345678901234567890")},
        ReaderCase{"TwentyTwoCharacters", R"({"n":1234567890123456789012})", kDefaults,
                   at(27, "decoded token byte limit exceeded")},
        ReaderCase{"TwentyTwoWithSign", R"({"n":-123456789012345678901})", kDefaults,
                   at(27, "decoded token byte limit exceeded")},
        ReaderCase{"LeadingZeroEndsNumber", R"({"n":01})", kDefaults,
                   at(7, "syntax error while parsing object - unexpected number literal; expected '}'")},
        ReaderCase{"FullUnsignedRange", R"({"n":18446744073709551615})",
                   magnitude(std::numeric_limits<std::uint64_t>::max()), R"({"n":18446744073709551615})"},
        ReaderCase{"MostNegativeSigned", R"({"n":-9223372036854775808})",
                   magnitude(std::numeric_limits<std::uint64_t>::max()), R"({"n":-9223372036854775808})"},
        ReaderCase{"BelowSignedRange", R"({"n":-9223372036854775809})",
                   magnitude(std::numeric_limits<std::uint64_t>::max()),
                   at(25,
                      "syntax error while parsing value - integer cannot be represented without floating-point "
                      "conversion; last read: '-9223372036854775809'")},
        ReaderCase{"ZeroBound", R"({"a":0,"b":1})", magnitude(0), canonicalError(12, "1")},
        ReaderCase{"RuleOffGivesDoubles", R"({"a":1.5,"b":1e3,"c":18446744073709551616})", canonicalOff(),
                   R"({"a":1.5,"b":1000.0,"c":1.8446744073709552e+19})"},
        ReaderCase{"RuleOffKeepsMinusZero", R"({"n":-0})", canonicalOff(), R"({"n":0})"}),
    caseName);

// The highest sum allowed, so a document costing exactly this much is still read.
PolicyChange costLimit(std::uint64_t limit) {
  return [limit](JsonInputPolicy& p) { p.structureCostLimit = limit; };
}

// Bytes are charged as they are decoded, keys and strings when they close. Limit 930 covers
// everything before the x, which then fails in column 11; limit 962 also covers the x and fails at
// its closing quote in column 12. Limit 513 pays for the object and one key byte, so the b fails.
// In the last row 512 + 1 + 256 + 31 = 800 is one short of the 32 for the bad token, so the cost
// error comes before the syntax error.
INSTANTIATE_TEST_SUITE_P(
    StructureCost, ReaderRule,
    // Object 512 + key bytes 2 + key 256 + array 128 + number 32 + string byte 1 + string 32 = 963.
    ::testing::Values(
        ReaderCase{"ExactlyAtLimit", R"({"ab":[1,"x"]})", costLimit(963), R"({"ab":[1,"x"]})"},
        ReaderCase{"OneBelow", R"({"ab":[1,"x"]})", costLimit(962), at(12, "structure cost limit exceeded")},
        ReaderCase{"FailsOnDecodedByte", R"({"ab":[1,"x"]})", costLimit(930), at(11, "structure cost limit exceeded")},
        ReaderCase{"FailsOnKeyBytes", R"({"ab":1})", costLimit(513), at(4, "structure cost limit exceeded")},
        ReaderCase{"FailsOnKey", R"({"ab":1})", costLimit(769), at(5, "structure cost limit exceeded")},
        ReaderCase{"ZeroRefusesRoot", "{}", costLimit(0), at(1, "structure cost limit exceeded")},
        ReaderCase{"FreeItems", R"({"ab":[1,"x"]})",
                   [](JsonInputPolicy& p) {
                     // With each item free the sum stays 0, which does not exceed a limit of 0.
                     p.structureCostLimit = 0;
                     p.objectCost = p.arrayCost = p.keyCost = p.scalarCost = p.decodedByteCost = 0;
                   },
                   R"({"ab":[1,"x"]})"},
        ReaderCase{"SyntaxErrorTokenIsCharged", R"({"a":x})",
                   [](JsonInputPolicy& p) { p.structureCostLimit = 512 + 1 + 256 + 31; },
                   at(6, "structure cost limit exceeded")}),
    caseName);

// The check looks at the first token before its syntax is judged, so empty input and a bad literal
// get the root message too. The token is scanned whole first: the string after a blank is reported
// at its closing quote in column 4. Without a policy, empty input gives the library's own message.
INSTANTIATE_TEST_SUITE_P(
    ObjectRoot, ReaderRule,
    ::testing::Values(
        ReaderCase{"ArrayRoot", "[1]", kDefaults, at(1, "input policy requires an object root")},
        ReaderCase{"EmptyInput", "", kDefaults, at(1, "input policy requires an object root")},
        ReaderCase{"StringRoot", " \"x\"", kDefaults, at(4, "input policy requires an object root")},
        ReaderCase{"BadFirstToken", "x{}", kDefaults, at(1, "input policy requires an object root")},
        ReaderCase{
            "NoPolicyEmptyInput", "", nullptr,
            at(1, "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal")},
        ReaderCase{"ScalarRootWhenAllowed", "7", rootOff(), "7"}),
    caseName);

// Counts the root, each container and each scalar, but not keys.
PolicyChange valueLimit(std::uint64_t limit) {
  return [limit](JsonInputPolicy& p) { p.valueNodeLimit = limit; };
}
// Counts open containers with the root as the first; scalars add no depth.
PolicyChange depthLimit(std::uint64_t limit) {
  return [limit](JsonInputPolicy& p) { p.containerDepthLimit = limit; };
}

// The arrays sit inside a root object, so the depth is one more than the argument. The argument
// must not be negative, as the cast would turn it into an enormous length.
std::string nestedArrays(int arrays) {
  return "{\"a\":" + std::string(static_cast<std::size_t>(arrays), '[') +
         std::string(static_cast<std::size_t>(arrays), ']') + "}";
}

// {"a":[1]} holds three values: object, array and number. A second element would be the fourth and
// fails in column 9. With the default depth of 32, the root and 31 arrays just fit; with 32 arrays
// the last opening bracket is container 33, at column 5 + 32 = 37.
INSTANTIATE_TEST_SUITE_P(
    ValuesAndDepth, ReaderRule,
    ::testing::Values(
        ReaderCase{"ThreeValuesAtLimit", R"({"a":[1]})", valueLimit(3), R"({"a":[1]})"},
        ReaderCase{"FourthValue", R"({"a":[1,2]})", valueLimit(3), at(9, "value node limit exceeded")},
        ReaderCase{"ZeroRefusesRoot", "{}", valueLimit(0), at(1, "value node limit exceeded")},
        ReaderCase{"EmptyContainersCountOnce", R"({"a":[],"b":{}})", valueLimit(3), R"({"a":[],"b":{}})"},
        ReaderCase{"DepthOneScalarMember", R"({"a":1})", depthLimit(1), R"({"a":1})"},
        ReaderCase{"DepthOneNestedObject", R"({"a":{}})", depthLimit(1), at(6, "container depth limit exceeded")},
        ReaderCase{"DepthZero", "{}", depthLimit(0), at(1, "container depth limit exceeded")},
        ReaderCase{"DefaultDepthAtLimit", nestedArrays(31), kDefaults, nestedArrays(31)},
        ReaderCase{"DefaultDepthBeyond", nestedArrays(32), kDefaults, at(37, "container depth limit exceeded")}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    DuplicateKeys, ReaderRule,
    ::testing::Values(ReaderCase{"SameKeyTwice", R"({"a":1,"a":2})", kDefaults, at(10, "duplicate decoded object key")},
                      ReaderCase{"EscapedDuplicate", R"({"a":1,"\u0061":2})", kDefaults,
                                 at(15, "duplicate decoded object key")},
                      ReaderCase{"NestedObjectsDoNotClash", R"({"a":{"a":1},"b":{"a":2}})", kDefaults,
                                 R"({"a":{"a":1},"b":{"a":2}})"},
                      ReaderCase{"SiblingObjectsDoNotClash", R"([{"a":1},{"a":1}])", rootOff(), R"([{"a":1},{"a":1}])"},
                      ReaderCase{"AllowedKeepsLaterValue", R"({"a":1,"a":2})",
                                 [](JsonInputPolicy& p) { p.rejectDuplicateKeys = false; }, R"({"a":2})"}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Syntax, ReaderRule,
    ::testing::Values(
        ReaderCase{
            "TrailingText", "{} x", kDefaults,
            at(4, "syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input")},
        ReaderCase{"MissingColon", R"({"a" 1})", kDefaults,
                   at(6, "syntax error while parsing object separator - unexpected number literal; expected ':'")},
        ReaderCase{"TrailingComma", R"({"a":[1,]})", kDefaults,
                   at(9, "syntax error while parsing value - unexpected ']'; expected '[', '{', or a literal")},
        ReaderCase{
            "CommentsRefused", R"({/*x*/})", kDefaults,
            at(2, "syntax error while parsing object key - invalid literal; last read: '{/'; expected string literal")},
        ReaderCase{"MultiLinePosition", "{\n\"a\":\n tru}", kDefaults,
                   at(3, 5, "syntax error while parsing value - invalid literal; last read: '\"a\":<U+000A> tru}'")}),
    caseName);

// The tables above rely on these values, such as the depth of 32 and the costs of 512, 256, 128,
// 32 and 1, so a changed default means new numbers there too. The input limit is 16 x 1024 x 1024
// bytes, the token limit 64 x 1024, and the cost limit 208 x 1024 x 1024.
TEST(JsonInputPolicy, DefaultRecord) {
  const JsonInputPolicy policy;
  EXPECT_EQ(policy.inputByteLimit, 16777216u);
  EXPECT_EQ(policy.decodedTokenByteLimit, 65536u);
  EXPECT_EQ(policy.containerDepthLimit, 32u);
  EXPECT_EQ(policy.valueNodeLimit, 1500000u);
  EXPECT_EQ(policy.structureCostLimit, 218103808u);
  EXPECT_EQ(policy.objectCost, 512u);
  EXPECT_EQ(policy.arrayCost, 128u);
  EXPECT_EQ(policy.keyCost, 256u);
  EXPECT_EQ(policy.scalarCost, 32u);
  EXPECT_EQ(policy.decodedByteCost, 1u);
  EXPECT_TRUE(policy.rejectDuplicateKeys && policy.requireObjectRoot && policy.rejectByteOrderMark &&
              policy.rejectRawNul && policy.canonicalIntegers);
  EXPECT_EQ(policy.integerMagnitudeLimit, 9007199254740991u);
  EXPECT_FALSE(policy.holdsSecrets);
}

TEST(BoundedJsonParser, ErrorCarriesIdAndBytePosition) {
  const std::string input = R"({"a":1,"a":2})";
  try {
    yorl::parseBoundedJson(input.data(), input.data() + input.size(), JsonInputPolicy{});
    // Without this line an input that was wrongly accepted would let the test pass without
    // checking anything.
    FAIL() << "parsed";
  } catch (const json::parse_error& error) {
    EXPECT_EQ(error.id, 101);
    // The bytes read from the start of the input. It equals the column in the table's row for this
    // document because there is just one line.
    EXPECT_EQ(error.byte, 10u);
  }
}

TEST(BoundedJsonParser, ValueTypesMatchTheLibrary) {
  const std::string input = R"({"u":5,"i":-5,"s":"x","b":[true,false,null]})";
  const json value = yorl::parseBoundedJson(input.begin(), input.end(), JsonInputPolicy{});
  EXPECT_TRUE(value["u"].is_number_unsigned());
  // is_number_integer is also true for unsigned values, so the second half is needed to show that
  // -5 is stored as signed.
  EXPECT_TRUE(value["i"].is_number_integer() && !value["i"].is_number_unsigned());
  EXPECT_EQ(value, json::parse(input));
}

TEST(BoundedJsonParser, FailedParseLeavesTheCallersValue) {
  const JsonInputPolicy policy;
  json value = "before";
  // The arguments after the input are the callback, whether errors throw, whether comments are
  // skipped, and the policy's address. The repeated key comes after [1,2] has been read, so a
  // parser that built its result in the caller's value would have overwritten "before" by then.
  EXPECT_THROW(yorl::BoundedJsonParser(R"({"a":[1,2],"a":3})", nullptr, true, false, &policy).parse(true, value),
               json::parse_error);
  EXPECT_EQ(value, "before");
}

TEST(BoundedJsonParser, StreamStopsAtFirstByteBeyondLimit) {
  JsonInputPolicy policy;
  // The first eight bytes end with the digit 1, so the 2 is the ninth byte, the one that breaks
  // the limit.
  policy.inputByteLimit = 8;
  std::istringstream stream(R"({"a":"0123456789"})");
  json value;
  EXPECT_THROW(yorl::BoundedJsonParser(stream, nullptr, true, false, &policy).parse(true, value), json::parse_error);
  // Nine bytes were taken; the rest is still in the stream, which is left good.
  EXPECT_TRUE(stream.good());
  std::string rest;
  // Reads up to a blank, and the remaining text has none, so this gets all that was left.
  stream >> rest;
  EXPECT_EQ(rest, "3456789\"}");
}

TEST(BoundedJsonParser, StreamAtEndIsLeftAtEndOfFile) {
  const JsonInputPolicy policy;
  std::istringstream stream(R"({"a":1} )");
  json value;
  // A strict parse reads on after the root, past the blank, until the stream ends. That sets eof
  // but must not leave fail set, or a caller would take a complete document for a failed read.
  yorl::BoundedJsonParser(stream, nullptr, true, false, &policy).parse(true, value);
  // A list made only of pairs that start with a string becomes an object in this library, so this
  // is {"a":1} and not an array.
  EXPECT_EQ(value, json({{"a", 1}}));
  EXPECT_TRUE(stream.eof());
  EXPECT_FALSE(stream.fail());
}

// The constructor already reads the first token, so a limit broken there throws before parse is
// called. Code that guards only the call to parse would miss it. The root rule is off so that the
// byte limit is the only reason to refuse.
TEST(BoundedJsonParser, LimitBrokenInFirstTokenThrowsWhenMade) {
  JsonInputPolicy policy;
  policy.inputByteLimit = 1;
  policy.requireObjectRoot = false;
  EXPECT_THROW(yorl::BoundedJsonParser("\"abc\"", nullptr, true, false, &policy), json::parse_error);
}

// With throwing turned off, too many values or a repeated key give a discarded value, which the
// caller has to test for. The limits on input bytes, token bytes and structure cost throw all the
// same, so such a caller still needs a handler.
TEST(BoundedJsonParser, WithoutExceptionsOnlyThreeLimitsThrow) {
  JsonInputPolicy policy;
  // The root object is the one value allowed, so the 1 inside it is refused.
  policy.valueNodeLimit = 1;
  json value;
  yorl::BoundedJsonParser(R"({"a":1})", nullptr, false, false, &policy).parse(true, value);
  EXPECT_TRUE(value.is_discarded());
  const JsonInputPolicy defaults;
  yorl::BoundedJsonParser(R"({"a":1,"a":1})", nullptr, false, false, &defaults).parse(true, value);
  EXPECT_TRUE(value.is_discarded());

  // Each limit is too small for {"a":1}: it has more than 3 bytes, its key decodes to one byte,
  // and object and key cost 512 + 1 + 256 = 769. A new record per round keeps one limit from
  // affecting the next.
  for (const auto& change : {inputLimit(3), tokenLimit(0), costLimit(600)}) {
    JsonInputPolicy limited;
    change(limited);
    EXPECT_THROW(
        {
          yorl::BoundedJsonParser parser(R"({"a":1})", nullptr, false, false, &limited);
          parser.parse(true, value);
        },
        json::parse_error);
  }
}

TEST(BoundedJsonParser, CallbackSeesValuesUnderTheSameRules) {
  const JsonInputPolicy policy;
  int keys = 0;
  json value;
  yorl::BoundedJsonParser(R"({"keep":1,"drop":[2,3]})",
                          [&](int, json::parse_event_t event, json& parsed) {
                            // The event comes for both keys, also for the one about to be dropped,
                            // hence the count of 2. Returning false for a key leaves out the
                            // member with its whole value.
                            if (event == json::parse_event_t::key) ++keys;
                            return !(event == json::parse_event_t::key && parsed == "drop");
                          },
                          true, false, &policy)
      .parse(true, value);
  EXPECT_EQ(value, json({{"keep", 1}}));
  EXPECT_EQ(keys, 2);
  // A callback that accepts everything does not switch off the duplicate check.
  EXPECT_THROW(yorl::BoundedJsonParser(R"({"a":1,"a":2})", [](int, json::parse_event_t, json&) { return true; }, true,
                                       false, &policy)
                   .parse(true, value),
               json::parse_error);
}

// The library is the measure, so no expected texts are written down and they cannot go stale. The
// inputs are those where readers tend to differ: cut-off literals and numbers, lone surrogates,
// malformed UTF-8, a number too large for a double, and integers just outside the 64-bit ranges,
// which turn into doubles when no policy applies.
TEST(BoundedJsonParser, NoPolicyMatchesTheLibraryOnOddInputs) {
  const std::vector<std::string> inputs = {"[1,2",
                                           "{\"a\" 1}",
                                           "[1.5e400]",
                                           "\"\\ud800\"",
                                           "\"\\udc00\"",
                                           "\"\\ud800\\u0041\"",
                                           "\"\\x\"",
                                           "\"\xC3\"",
                                           "\"\xED\xA0\x80\"",
                                           "\"\xF4\x90\x80\x80\"",
                                           "\"\x7F\"",
                                           "-",
                                           "1.",
                                           "1e",
                                           "1e+",
                                           "nul",
                                           "[1]x",
                                           "\xEF\xBB\xBF[\"\\u00e9\"]",
                                           "   ",
                                           "{\"a\":-9223372036854775809}",
                                           "[18446744073709551616]",
                                           "[-1.5E-3]"};
  for (const auto& input : inputs) {
    std::string ours;
    std::string library;
    // Each reader has its own try block, so an error from the first does not keep the second from
    // running, and an error on one side only shows as a difference.
    try {
      json value;
      yorl::BoundedJsonParser(input).parse(true, value);
      ours = value.dump();
    } catch (const json::exception& error) {
      ours = error.what();
    }
    try {
      library = json::parse(input).dump();
    } catch (const json::exception& error) {
      library = error.what();
    }
    EXPECT_EQ(ours, library) << "input: " << input;
  }
}

TEST(BoundedJsonParser, CommentsWhenAskedFor) {
  json value;
  // The last argument turns comment skipping on, for both styles. The newline matters: it ends the
  // second comment, and without it the 2 and the bracket would belong to the comment.
  yorl::BoundedJsonParser("/* a */ [1, // b\n 2]", nullptr, true, true).parse(true, value);
  EXPECT_EQ(value, json({1, 2}));
}

}  // namespace
