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

// One record line of a table file: its fields, and where it stands, so that an error can point at it. Reading a
// field through at() or [] marks the row as the one the load read last on this thread (see lastReadRow): a fault of
// the field found right after (a number that is none) points at its line.
struct TableRow : std::vector<std::string> {
  using std::vector<std::string>::vector;
  TableRow() = default;
  TableRow(std::vector<std::string> fields)
      : std::vector<std::string>(std::move(fields)) {}  // NOLINT: a row is its fields
  const std::string& at(std::size_t index) const {
    noteRead();
    return std::vector<std::string>::at(index);
  }
  std::string& at(std::size_t index) {
    noteRead();
    return std::vector<std::string>::at(index);
  }
  const std::string& operator[](std::size_t index) const {
    noteRead();
    return std::vector<std::string>::operator[](index);
  }
  std::string& operator[](std::size_t index) {
    noteRead();
    return std::vector<std::string>::operator[](index);
  }
  // The file's name (as "rooms.txt") and the line number; empty and 0 for rows not read from a file.
  std::string_view file;
  std::size_t line = 0;

 private:
  void noteRead() const;
};
using Table = std::vector<TableRow>;

// The row of a table file whose field the load read last on this thread: its file's name and line; empty and 0
// before any, and again from the moment the next table file is read.
struct ReadRow {
  std::string_view file;
  std::size_t line = 0;
};
ReadRow lastReadRow();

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

// A row that names an entry another table file lacks (an arena's leader that no character row is): the file and line
// of the row that names it, and the file that lacks it. Either file may be the damaged one.
class MissingRowError : public std::runtime_error {
 public:
  MissingRowError(std::string file, std::uint64_t line, std::string lackingFile, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)), line_(line), lackingFile_(std::move(lackingFile)) {}
  // The file of the naming row (as "arenas.txt"); empty for a row not read from a file.
  const std::string& file() const { return file_; }
  // The naming row's line, counted from 1; 0 when not known.
  std::uint64_t line() const { return line_; }
  // The file that lacks the entry, below the data folder (as "actors.txt").
  const std::string& lackingFile() const { return lackingFile_; }

 private:
  std::string file_;
  std::uint64_t line_ = 0;
  std::string lackingFile_;
};

// Throws MissingRowError for the row: it names an entry `lackingFile` does not hold.
[[noreturn]] void missingRow(const TableRow& row, const std::string& message, std::string_view lackingFile);
// The same for the row whose field the load read last (see lastReadRow).
[[noreturn]] void missingLastRow(const std::string& message, std::string_view lackingFile);

// A field that does not hold what its column must (a number that is none, a type no type name names): the row read
// last is the one at fault.
class TableFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws TableRowError "line {line}, field {field}: {reason}" (without the line for a row not read from a file).
[[noreturn]] void rowError(const TableRow& row, std::string_view field, const std::string& reason);

// The table file read last on this thread (empty before the first): where a load failure without a row points.
const std::filesystem::path& lastTableFile();
// Marks a file the load opens by other means (a JSON document, a folder) as the one read last.
void noteTableFile(const std::filesystem::path& path);

// The readers check every row's fields against the table's declaration (table_fields.h) when its file is one of the
// data folder's tables: a row of another count is refused with a TableRowError naming the file and the line
// ("line 3: 4 fields, where the rows of rooms.txt have 14").

// Rows split with split(), so a trailing "|" adds no empty last field (the count checked is the one written).
Table readPipeTable(const std::filesystem::path& path);
// Rows cut at every "|": a row always has one field more than it has "|".
Table readPipeTableWithText(const std::filesystem::path& path);
// As readPipeTableWithText, and every row must have `count` or `alternativeCount` fields
// (an alternative of 0 allows only `count`): else the TableRowError "Invalid columns in " + the file's name.
Table readContentTable(const std::filesystem::path& path, std::uint64_t count, std::uint64_t alternativeCount);

// The pieces between delimiters as a stream reads them: no piece for the empty text, no empty
// piece after a trailing delimiter.
std::vector<std::string> split(const std::string& text, char delimiter);

// Column `index` counted from 1, or the empty text when the row is shorter.
const std::string& columnText(const TableRow& row, std::size_t index);

// The default for the empty text, else std::stoi of the text (its own errors pass through).
std::int32_t toIntOr(const std::string& text, std::int32_t fallback);

// The position of the name in the type name table; the TableFieldError "Unknown type: " otherwise.
Type typeFromName(const std::string& name);

// Throws "Invalid content: " + detail unless the condition holds.
void contentError(bool condition, const std::string& detail);

// An optional "-" and decimal digits, nothing else, within [minimum, maximum]; else the TableFieldError
// "Invalid content number".
std::int32_t parseContentNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum);

// Well-formed UTF-8 of at most maxBytes bytes without control, bidirectional-override or
// non-character code points.
bool isValidUtf8Text(std::string_view text, std::size_t maxBytes, bool allowEmpty);

}  // namespace yorl
