// Reading content tables line by line and converting their fields.
#include "content/table_files.h"

#include <algorithm>
#include <array>
#include <limits>
#include <mutex>
#include <set>
#include <stdexcept>

#include "content/table_fields.h"
#include "core/table_lines.h"

namespace yorl {
namespace {

// Split drops an empty piece after the last "|", EveryBar keeps it: "a|b|" gives two fields with
// the first and three with the second.
enum class Cutting { Split, EveryBar };

// Both marks are per thread, so a load on one thread never moves the place another thread's errors
// point at. The file name in lastRow is only a view; it stays valid because rows take their names
// from internedTableName.
thread_local std::filesystem::path lastTable;
thread_local ReadRow lastRow;

// The names of the table files, kept for the life of the program so that rows can point at them cheaply.
std::string_view internedTableName(const std::string& name) {
  static std::mutex guard;
  static std::set<std::string, std::less<>> names;
  // The set is shared by every thread that reads tables, unlike the marks above, so lookup and
  // insertion happen under the lock.
  const std::lock_guard<std::mutex> lock(guard);
  // A std::set never moves its elements and nothing is erased here, so the view stays valid after
  // the lock is released. A name already held yields the stored string again, not a second copy.
  return *names.insert(name).first;
}

// The fields of a line as written: one more than its "|".
std::size_t writtenFields(const std::string& line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), '|')) + 1;
}

// Each row is checked against the counts given (readContentTable) or else the table's declaration.
Table readTable(const std::filesystem::path& path, Cutting cutting, std::uint64_t count, std::uint64_t alternative) {
  // Marked before any line is read, so that a failure to read the file itself already points at
  // this table and not at the one before.
  noteTableFile(path);
  const std::string_view name = internedTableName(path.filename().string());
  // A count of 0 means that the caller gave none. Only then is the declaration looked up, and it
  // stays null for a file that is not a declared table, whose rows then pass with any number of
  // fields.
  const TableFields* declared = count == 0 ? declaredTableFields(name) : nullptr;
  Table table;
  readNumberedTableLines(path, [&](std::string& line, std::size_t number) {
    // Counted on the raw line, before cutting: "a|b|" counts as 3 here although Split leaves only
    // two fields in the row.
    const std::size_t fields = writtenFields(line);
    if (count != 0 && fields != count && (alternative == 0 || fields != alternative)) {
      throw TableRowError(std::string(name), "Invalid columns in " + std::string(name), number);
    }
    if (declared != nullptr && !declared->allows(fields)) {
      throw TableRowError(std::string(name),
                          "line " + std::to_string(number) + ": " + std::to_string(fields) +
                              (fields == 1 ? " field" : " fields") + ", where the rows of " + std::string(name) +
                              " have " + declared->allowedText(),
                          number);
    }
    TableRow row = cutting == Cutting::Split ? split(line, '|') : cutAtEveryBar(line);
    // A row takes part in lastReadRow only once its line is set, so file and line are filled in
    // before the row reaches the table.
    row.file = name;
    row.line = number;
    table.push_back(std::move(row));
  });
  return table;
}

// The position of a name is its Type value, as typeFromName returns the index: "normal" is 0,
// "water" 2, "mystery" 17. Reordering the names would renumber the types.
constexpr std::array<std::string_view, 18> kTypeNames = {
    "normal", "fire",    "water", "electric", "grass", "ice",    "fighting", "poison", "ground",
    "flying", "psychic", "bug",   "rock",     "ghost", "dragon", "dark",     "steel",  "mystery"};

}  // namespace

void rowError(const TableRow& row, std::string_view field, const std::string& reason) {
  std::string message = "field " + std::string(field) + ": " + reason;
  if (row.line != 0) message = "line " + std::to_string(row.line) + ", " + message;
  throw TableRowError(std::string(row.file), message, row.line);
}

void missingRow(const TableRow& row, const std::string& message, std::string_view lackingFile) {
  throw MissingRowError(std::string(row.file), row.line, std::string(lackingFile), message);
}

void missingLastRow(const std::string& message, std::string_view lackingFile) {
  const ReadRow read = lastReadRow();
  throw MissingRowError(std::string(read.file), read.line, std::string(lackingFile), message);
}

void TableRow::noteRead() const {
  // Rows without a line leave the mark alone, so reading one built in memory does not hide the
  // last row that came from a file.
  if (line != 0) lastRow = ReadRow{file, line};
}

ReadRow lastReadRow() { return lastRow; }

const std::filesystem::path& lastTableFile() { return lastTable; }

void noteTableFile(const std::filesystem::path& path) {
  lastTable = path;
  // Without this reset, a fault found before the first field of the new file is read would be
  // blamed on a row of the previous table.
  lastRow = {};
}

Table readPipeTable(const std::filesystem::path& path) { return readTable(path, Cutting::Split, 0, 0); }

Table readPipeTableWithText(const std::filesystem::path& path) { return readTable(path, Cutting::EveryBar, 0, 0); }

Table readContentTable(const std::filesystem::path& path, std::uint64_t count, std::uint64_t alternativeCount) {
  // A row never has zero fields, so a count of 0 could never be met; keep it a refusal of every row.
  if (count == 0) {
    // Passed on as 0, the count would make readTable fall back to the table's declaration instead
    // of applying the caller's own rule.
    count = std::numeric_limits<std::uint64_t>::max();
  }
  return readTable(path, Cutting::EveryBar, count, alternativeCount);
}

std::vector<std::string> split(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // The loop ends when start reaches the end of the text, which is what drops the piece after a
  // trailing delimiter. For "a||b|" start goes 0, 2, 3, 5 and the pieces are "a", "" and "b":
  // empty pieces in the middle are kept.
  while (start < text.size()) {
    const std::size_t at = text.find(delimiter, start);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return pieces;
}

const std::string& columnText(const TableRow& row, std::size_t index) {
  // The function returns a reference, so the empty text has to outlive the call.
  static const std::string empty;
  // Index 0 must be refused before the subtraction, which would wrap around. Reading through the
  // row's own [] also marks it as the row read last, which is how later conversion errors find
  // their line.
  return index >= 1 && index <= row.size() ? row[index - 1] : empty;
}

std::int32_t toIntOr(const std::string& text, std::int32_t fallback) {
  if (text.empty()) {
    return fallback;
  }
  // std::stoi stops at the first character that is not part of the number, so "12x" gives 12,
  // while text with no leading number throws. parseContentNumber is the strict counterpart.
  return std::stoi(text);
}

Type typeFromName(const std::string& name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
    if (kTypeNames[i] == name) {
      return static_cast<Type>(i);
    }
  }
  // The error carries no file or line; the row that was read last on this thread tells where the
  // name stood.
  throw TableFieldError("Unknown type: " + name);
}

void contentError(bool condition, const std::string& detail) {
  if (!condition) {
    throw std::runtime_error("Invalid content: " + detail);
  }
}

std::int32_t parseContentNumber(const std::string& text, std::int32_t minimum, std::int32_t maximum) {
  const auto invalid = [] { return TableFieldError("Invalid content number"); };
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    at = 1;
  }
  // Catches both the empty text (at is 0) and a lone "-" (at is 1), neither of which has a digit.
  if (at == text.size()) {
    throw invalid();
  }
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') {
      throw invalid();
    }
    magnitude = magnitude * 10 + (c - '0');
    // The bound is 2147483648, one more than the largest int32, because "-2147483648" is a valid
    // value. Checking after each digit also keeps a long run of digits from overflowing the 64-bit
    // magnitude. A positive 2147483648 passes here and is refused by the range check below.
    if (magnitude > std::int64_t{1} << 31) {
      throw invalid();
    }
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max() ||
      value < minimum || value > maximum) {
    throw invalid();
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace yorl
