// Content table readers: line handling, field cutting, column counts, number conversions, type names and
// the UTF-8 text check.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/table_files.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using testing::TempFolder;

// One input put through both readers. The two expected tables differ only where a line ends in a
// bar; for every other case here they are the same.
struct ReaderCase {
  // Becomes the test's name through the lambda at the end of the suite, so it must be unique in
  // the list and hold only letters, digits and underscores, as GoogleTest requires.
  const char* name;
  std::string bytes;
  // The empty field after a closing bar is dropped: "a|b|" gives two fields, and a bar alone gives
  // one empty field.
  Table pipeTable;
  // The empty field after a closing bar is kept: "a|b|" gives three fields, and a bar alone gives
  // two empty ones.
  Table withText;
};

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderCases, BothReadersCutRowsAsDocumented) {
  const ReaderCase& c = GetParam();
  TempFolder folder;
  const auto file = folder.write("table.txt", c.bytes);
  EXPECT_EQ(readPipeTable(file), c.pipeTable);
  EXPECT_EQ(readPipeTableWithText(file), c.withText);
}

// One carriage return before the line feed belongs to the line ending; a second one, or one inside
// the line, stays in the field. A line is skipped only if it is empty or has the hash as its very
// first byte, so a blank or a byte-order mark in front of the hash turns it into a row. In the
// long case 65535 letters and the carriage return fill exactly 65536 bytes, which leaves the line
// feed to begin the next piece.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderCases,
    ::testing::Values(
        ReaderCase{"lf", "a|b\nc\n", {{"a", "b"}, {"c"}}, {{"a", "b"}, {"c"}}},
        ReaderCase{"crlf", "a|b\r\nc\r\n", {{"a", "b"}, {"c"}}, {{"a", "b"}, {"c"}}},
        ReaderCase{"two_carriage_returns", "a|b\r\r\n", {{"a", "b\r"}}, {{"a", "b\r"}}},
        ReaderCase{"inner_carriage_return", "a\rb|c\n", {{"a\rb", "c"}}, {{"a\rb", "c"}}},
        ReaderCase{"comment_and_empty", "# note|x\n\n\r\nrow\n", {{"row"}}, {{"row"}}},
        ReaderCase{"blank_then_hash_is_a_row", " #x\n", {{" #x"}}, {{" #x"}}},
        ReaderCase{"trailing_bar", "a|b|\n", {{"a", "b"}}, {{"a", "b", ""}}},
        ReaderCase{"lone_bar", "|\n", {{""}}, {{"", ""}}},
        ReaderCase{"double_bar", "a||b\n", {{"a", "", "b"}}, {{"a", "", "b"}}},
        ReaderCase{"leading_bar", "|a\n", {{"", "a"}}, {{"", "a"}}},
        ReaderCase{"byte_order_mark_kept", "\xEF\xBB\xBF#x|y\n", {{"\xEF\xBB\xBF#x", "y"}}, {{"\xEF\xBB\xBF#x", "y"}}},
        ReaderCase{"last_line_without_line_feed", "a\nb|c", {{"a"}, {"b", "c"}}, {{"a"}, {"b", "c"}}},
        ReaderCase{"fields_not_trimmed", " a | b \n", {{" a ", " b "}}, {{" a ", " b "}}},
        // The reader hands the file over in pieces of 64 KiB: a line, and its carriage return, may span two.
        ReaderCase{"line_across_two_pieces",
                   std::string(65535, 'x') + "\r\ny|z\n",
                   {{std::string(65535, 'x')}, {"y", "z"}},
                   {{std::string(65535, 'x')}, {"y", "z"}}},
        ReaderCase{"empty_file", "", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableFiles, MissingFileNamesThePath) {
  TempFolder folder;
  const auto file = folder.path("absent.txt");
  // Listing the two readers in braces works because they have the same function type; giving one
  // of them another signature stops this loop from compiling.
  for (const auto& read : {readPipeTable, readPipeTableWithText}) {
    try {
      read(file);
      FAIL() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open " + file.string());
    }
  }
}

// On Linux a folder can be opened as a stream and then yields no bytes, so checking only that the
// file opened would return an empty table.
TEST(TableFiles, AFolderAtATablesNameIsRefusedNotTakenAsAnEmptyTable) {
  TempFolder folder;
  const auto path = folder.path("folder.txt");
  std::filesystem::create_directory(path);
  for (const auto& read : {readPipeTable, readPipeTableWithText}) {
    try {
      read(path);
      FAIL() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot read " + path.string() + ": not a regular file");
    }
  }
  try {
    // The counts 3 and 0 play no part here: the reader's own refusal comes through unchanged
    // instead of a message about columns.
    readContentTable(path, 3, 0);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot read " + path.string() + ": not a regular file");
  }
}

// A table is accepted when each of its rows has either count or alternative fields.
struct ColumnCase {
  std::uint64_t count;
  // With 0 there is no second choice: the cases with 3 and 0 refuse rows of two and of four
  // fields.
  std::uint64_t alternative;
  std::string bytes;
  bool accepted;
};

class ContentTableCases : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ContentTableCases, ChecksEveryRowCount) {
  const ColumnCase& c = GetParam();
  TempFolder folder;
  // The refusal quotes this name without its folder, so the name here and the one in the expected
  // message must change together.
  const auto file = folder.write("npc_presence.txt", c.bytes);
  if (c.accepted) {
    EXPECT_NO_THROW(readContentTable(file, c.count, c.alternative));
  } else {
    try {
      readContentTable(file, c.count, c.alternative);
      FAIL() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid columns in npc_presence.txt");
    }
  }
}

// Rows of ten and eleven fields may stand in one table, and one row of twelve spoils it even after
// a good one. Fields are counted with the empty one after a closing bar: "a|b|" has three and
// passes, "a|b|c|" has four and fails.
INSTANTIATE_TEST_SUITE_P(Counts, ContentTableCases,
                         ::testing::Values(ColumnCase{11, 10, "a|b|c|d|e|f|g|h|i|j\na|b|c|d|e|f|g|h|i|j|k\n", true},
                                           ColumnCase{11, 10, "a|b|c|d|e|f|g|h|i|j\na|b|c|d|e|f|g|h|i|j|k|l\n", false},
                                           ColumnCase{11, 10, "# only a comment\na|b|c|d|e|f|g|h|i\n", false},
                                           ColumnCase{3, 0, "a|b|\n", true}, ColumnCase{3, 0, "a|b\n", false},
                                           ColumnCase{3, 0, "a|b|c|\n", false}));

TEST(TableFiles, ContentTableKeepsEmptyLastField) {
  TempFolder folder;
  // The carriage return goes before the row is cut; otherwise the third field would hold it
  // instead of being empty.
  const auto file = folder.write("t.txt", "a||\r\n");
  EXPECT_EQ(readContentTable(file, 3, 0), (Table{{"a", "", ""}}));
}

// The pieces are those that repeated std::getline calls would give: nothing follows a final
// separator, and empty text has no pieces at all, not one empty piece.
TEST(TableFiles, SplitReadsLikeAStream) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"", {}}, {"a|b|", {"a", "b"}}, {"a||b", {"a", "", "b"}}, {"|", {""}}, {"|a", {"", "a"}}, {"abc", {"abc"}}};
  for (const auto& [text, pieces] : cases) {
    EXPECT_EQ(split(text, '|'), pieces) << text;
  }
  EXPECT_EQ(split("x,,y", ','), (std::vector<std::string>{"x", "", "y"}));
}

// A column outside the row, whether 0 or past the end, reads as empty text and raises no error, so
// callers can ask for optional columns of short rows.
TEST(TableFiles, ColumnTextCountsFromOne) {
  const TableRow row{"a", "b"};
  EXPECT_EQ(columnText(row, 1), "a");
  EXPECT_EQ(columnText(row, 2), "b");
  EXPECT_EQ(columnText(row, 3), "");
  EXPECT_EQ(columnText(row, 0), "");
}

// The fallback serves empty text only. Text without a leading number throws, even a single blank,
// while leading blanks and trailing letters are tolerated.
TEST(TableFiles, ToIntOr) {
  EXPECT_EQ(toIntOr("", 45), 45);
  EXPECT_EQ(toIntOr(" 12", 0), 12);
  EXPECT_EQ(toIntOr("12abc", 0), 12);
  EXPECT_EQ(toIntOr("-7", 0), -7);
  EXPECT_THROW(toIntOr("abc", 0), std::invalid_argument);
  EXPECT_THROW(toIntOr(" ", 0), std::invalid_argument);
  // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits; 2147483648 is one above
  // the largest 32-bit signed value. Both must throw, not wrap.
  EXPECT_THROW(toIntOr("4294967296", 0), std::out_of_range);
  EXPECT_THROW(toIntOr("2147483648", 0), std::out_of_range);
}

// Stricter than toIntOr: the whole text must be the number, with no blanks, plus sign or trailing
// characters, though a leading zero is allowed.
TEST(TableFiles, ParseContentNumber) {
  struct Case {
    std::string text;
    std::int32_t min;
    std::int32_t max;
    // Left empty where the text must be refused.
    std::optional<std::int32_t> expected;
  };
  // Both bounds are inclusive: 10 passes for 0 to 10, and 11 does not. The twenty nines exceed
  // even 64 bits, so overflow while reading digits must end in the same refusal as a value out of
  // range.
  const std::vector<Case> cases = {
      {"0", 0, 10, 0},
      {"-3", -5, 5, -3},
      {"05", 0, 10, 5},
      {"10", 0, 10, 10},
      {"11", 0, 10, {}},
      {"-1", 0, 10, {}},
      {"", 0, 10, {}},
      {"-", -5, 5, {}},
      {"+5", 0, 10, {}},
      {" 5", 0, 10, {}},
      {"5 ", 0, 10, {}},
      {"5a", 0, 10, {}},
      {"2147483647", 0, std::numeric_limits<std::int32_t>::max(), 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min(), 0, std::numeric_limits<std::int32_t>::min()},
      {"2147483648", 0, std::numeric_limits<std::int32_t>::max(), {}},
      {"99999999999999999999", 0, std::numeric_limits<std::int32_t>::max(), {}},
  };
  for (const Case& c : cases) {
    if (c.expected) {
      EXPECT_EQ(parseContentNumber(c.text, c.min, c.max), *c.expected) << c.text;
    } else {
      try {
        parseContentNumber(c.text, c.min, c.max);
        // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would leave the test
        // at the first one.
        ADD_FAILURE() << "accepted " << c.text;
      } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid content number") << c.text;
      }
    }
  }
}

TEST(TableFiles, TypeNames) {
  EXPECT_EQ(typeFromName("normal"), 0);
  EXPECT_EQ(typeFromName("psychic"), 10);
  EXPECT_EQ(typeFromName("mystery"), 17);
  // Names must match exactly: a capital, a trailing blank and a known name with more letters
  // behind it are all refused.
  for (const std::string bad : {"Water", "water ", "", "psychic_m"}) {
    try {
      typeFromName(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), "Unknown type: " + bad);
    }
  }
}

// The first argument is the condition that must hold: true returns quietly, false throws.
TEST(TableFiles, ContentError) {
  EXPECT_NO_THROW(contentError(true, "x"));
  try {
    contentError(false, "actor nurse");
    FAIL();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Invalid content: actor nurse");
  }
}

TEST(TableFiles, Utf8TextCheck) {
  struct Case {
    std::string text;
    std::size_t max;
    // Decides about empty text only.
    bool allowEmpty;
    bool valid;
  };
  // The literal with the byte-order mark is split because the letter a is a hexadecimal digit and
  // would otherwise be read as part of the last escape. The overlong forms would both decode to
  // U+0000, and ED A0 80 to U+D800.
  const std::vector<Case> cases = {
      {"Caf\xC3\xA9", 16, false, true},  // accented Latin letter
      {"", 16, true, true},
      {"", 16, false, false},
      {"abcd", 3, false, false},   // longer than the maximum
      {"a\tb", 16, false, false},  // tab
      {"\xEF\xBB\xBF"
       "a",
       16, false, false},                  // byte-order mark
      {"\xC0\x80", 16, false, false},      // overlong pair
      {"\xE0\x80\x80", 16, false, false},  // overlong triple
      {"\xED\xA0\x80", 16, false, false},  // surrogate
      {"\xE2\x82", 16, false, false},      // ends inside a character
      {"\x7F", 16, false, false},
      {"\xC2\x85", 16, false, false},          // C1 control
      {"\xE2\x80\xAE", 16, false, false},      // right-to-left override
      {"\xE2\x81\xA6", 16, false, false},      // isolate
      {"\xEF\xBF\xBE", 16, false, false},      // U+FFFE
      {"\xF0\x9F\xBF\xBF", 16, false, false},  // U+1FFFF
      {"\xF4\x90\x80\x80", 16, false, false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 16, false, false},
      {"\x80", 16, false, false},
      {"\xE2\x82\xAC", 3, false, true},  // euro sign
      {"\xF0\x9F\x98\x80", 16, false, true},
  };
  for (const Case& c : cases) {
    // PrintToString escapes the bytes, so a failure message stays readable for malformed text.
    EXPECT_EQ(isValidUtf8Text(c.text, c.max, c.allowEmpty), c.valid) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace yorl
