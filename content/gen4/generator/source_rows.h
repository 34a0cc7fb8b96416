// Reading "|"-separated table text into rows and parsing their fields strictly, with file:line in every error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace yorl::gen4::tablegen {

// A refused data file; the message starts with "file:line: " (or "file: " for a whole-file problem).
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceText {
  std::string name;  // shown in messages
  std::string text;
};

// Where a row came from, kept with parsed rows so that checks across tables can point at the row.
struct Origin {
  std::string file;
  int line = 0;
};

[[noreturn]] void failAt(const Origin& origin, std::string_view reason);

// One data line split at "|"; the views point into the SourceText, which must outlive the row.
struct SourceRow {
  Origin origin;
  std::vector<std::string_view> fields;
};

// Splits the text into rows: one trailing carriage return is removed, empty lines and lines starting with "#"
// are skipped, and every other line must have exactly fieldCount fields.
std::vector<SourceRow> readRows(const SourceText& source, std::size_t fieldCount);

// Typed access to the fields of one row; columns are numbered from 1 and named in messages.
class FieldReader {
 public:
  explicit FieldReader(const SourceRow& row) : row_(row) {}

  const Origin& origin() const { return row_.origin; }
  [[noreturn]] void fail(std::size_t column, std::string_view what, std::string_view reason) const;

  std::int64_t integer(std::size_t column, std::string_view what, std::int64_t min, std::int64_t max) const;
  std::optional<std::int64_t> optionalInteger(std::size_t column, std::string_view what, std::int64_t min,
                                              std::int64_t max) const;
  bool flag(std::size_t column, std::string_view what) const;
  // Exactly count integers separated by single spaces.
  std::vector<std::int64_t> integers(std::size_t column, std::string_view what, std::size_t count, std::int64_t min,
                                     std::int64_t max) const;
  // A lower-case key: letters a-z, digits and "_".
  std::string key(std::size_t column, std::string_view what) const;
  // Comma-separated keys without spaces; an empty field is an empty list.
  std::vector<std::string> keyList(std::size_t column, std::string_view what) const;
  // An upper-case name starting with prefix (letters A-Z, digits, "_"); empty only when allowEmpty.
  std::string symbol(std::size_t column, std::string_view what, std::string_view prefix, bool allowEmpty) const;
  // One of the given words.
  std::string oneOf(std::size_t column, std::string_view what, const std::vector<std::string_view>& words) const;

  std::string_view raw(std::size_t column) const { return row_.fields.at(column - 1); }

 private:
  const SourceRow& row_;
};

// Parses one decimal integer (optional leading "-", digits only); nullopt when the text is not one.
std::optional<std::int64_t> parseInteger(std::string_view text);
bool isKey(std::string_view text);
// Splits at every separator; "" gives one empty piece.
std::vector<std::string_view> splitAt(std::string_view text, char separator);

}  // namespace yorl::gen4::tablegen
