// Readers of the "|"-separated content tables, their splitting rule, number conversions and type names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/table_lines.h"

namespace yorl {

// A Zevuduz type 0..17: normal, fire, water, electric, grass, ice, fighting, poison, ground, flying,
// psychic, bug, rock, ghost, dragon, dark, steel, mystery.
using Type = std::int32_t;

// One record line of a table file: its fields, and where it stands, so that an error can point at it.
struct TableRow : std::vector<std::string> {
  using std::vector<std::string>::vector;
  TableRow() = default;
  TableRow(std::vector<std::string> fields)
      : std::vector<std::string>(std::move(fields)) {}  // NOLINT: a row is its fields
  // The file's name (as "rooms.txt") and the line number; empty and 0 for rows not read from a file.
  std::string_view file;
  std::size_t line = 0;
};
using Table = std::vector<TableRow>;

// A row that the loader refuses: names the file, the line and the field.
class TableRowError : public std::runtime_error {
 public:
  TableRowError(std::string file, const std::string& message, std::uint64_t line = 0)
      : std::runtime_error(message), file_(std::move(file)), line_(line) {}
  // The table file's name; empty for a row not read from a file.
  const std::string& file() const { return file_; }
  // The row's line in its file, counted from 1; 0 when not known.
  std::uint64_t line() const { return line_; }

 private:
  std::string file_;
  std::uint64_t line_ = 0;
};

// Throws TableRowError "line {line}, field {field}: {reason}" (without the line for a row not read from a file).
[[noreturn]] void rowError(const TableRow& row, std::string_view field, const std::string& reason);

// The table file read last on this thread (empty before the first): where a load failure without a row points.
const std::filesystem::path& lastTableFile();
// Marks a file the load opens by other means (a JSON document, a folder) as the one read last.
void noteTableFile(const std::filesystem::path& path);

// Rows split with split(), so a trailing "|" adds no empty last field.
Table readPipeTable(const std::filesystem::path& path);
// Rows cut at every "|": a row always has one field more than it has "|".
Table readPipeTableWithText(const std::filesystem::path& path);
// As readPipeTableWithText, and every row must have `count` or `alternativeCount` fields
// (an alternative of 0 allows only `count`).
Table readContentTable(const std::filesystem::path& path, std::uint64_t count, std::uint64_t alternativeCount);

// The pieces between delimiters as a stream reads them: no piece for the empty text, no empty
// piece after a trailing delimiter.
std::vector<std::string> split(const std::string& text, char delimiter);

// Column `index` counted from 1, or the empty text when the row is shorter.
const std::string& columnText(const TableRow& row, std::size_t index);

// The default for the empty text, else std::stoi of the text (its own errors pass through).
std::int32_t toIntOr(const std::string& text, std::int32_t fallback);

// The position of the name in the type name table; "Unknown type: " otherwise.
Type typeFromName(const std::string& name);

// Throws "Invalid content: " + detail unless the condition holds.
void contentError(bool condition, const std::string& detail);

// An optional "-" and decimal digits, nothing else, within [minimum, maximum]; else "Invalid content number".
std::int32_t parseContentNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum);

// Well-formed UTF-8 of at most maxBytes bytes without control, bidirectional-override or
// non-character code points.
bool isValidUtf8Text(std::string_view text, std::size_t maxBytes, bool allowEmpty);

}  // namespace yorl
