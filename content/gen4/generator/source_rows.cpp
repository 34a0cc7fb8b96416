// Row splitting and strict field parsing for the fourth-generation table generator.
#include "content/gen4/generator/source_rows.h"

#include <charconv>

namespace yorl::gen4::tablegen {
namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0f];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

bool isSymbolChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

void failAt(const Origin& origin, std::string_view reason) {
  std::string message = origin.file;
  if (origin.line > 0) {
    message += ":" + std::to_string(origin.line);
  }
  message += ": ";
  message += reason;
  throw TableError(message);
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  if (text.empty() || text == "-") {
    return std::nullopt;
  }
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [next, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || next != end) {
    return std::nullopt;
  }
  return value;
}

bool isKey(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (char c : text) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) {
      return false;
    }
  }
  return true;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::vector<SourceRow> readRows(const SourceText& source, std::size_t fieldCount) {
  std::vector<SourceRow> rows;
  const std::string_view text = source.text;
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.empty() || line.front() == '#') {
      continue;
    }
    SourceRow row{Origin{source.name, lineNumber}, splitAt(line, '|')};
    if (row.fields.size() != fieldCount) {
      failAt(row.origin, "expected " + std::to_string(fieldCount) + " fields separated by \"|\", found " +
                             std::to_string(row.fields.size()));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void FieldReader::fail(std::size_t column, std::string_view what, std::string_view reason) const {
  failAt(row_.origin, "field " + std::to_string(column) + " (" + std::string(what) + "): " + std::string(reason));
}

std::int64_t FieldReader::integer(std::size_t column, std::string_view what, std::int64_t min, std::int64_t max) const {
  const std::string_view text = raw(column);
  const auto value = parseInteger(text);
  if (!value) {
    fail(column, what, quoted(text) + " is not a decimal integer");
  }
  if (*value < min || *value > max) {
    fail(column, what, std::to_string(*value) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  }
  return *value;
}

std::optional<std::int64_t> FieldReader::optionalInteger(std::size_t column, std::string_view what, std::int64_t min,
                                                         std::int64_t max) const {
  if (raw(column).empty()) {
    return std::nullopt;
  }
  return integer(column, what, min, max);
}

bool FieldReader::flag(std::size_t column, std::string_view what) const {
  const std::string_view text = raw(column);
  if (text != "0" && text != "1") {
    fail(column, what, quoted(text) + " is not 0 or 1");
  }
  return text == "1";
}

std::vector<std::int64_t> FieldReader::integers(std::size_t column, std::string_view what, std::size_t count,
                                                std::int64_t min, std::int64_t max) const {
  const auto pieces = splitAt(raw(column), ' ');
  if (pieces.size() != count) {
    fail(column, what,
         "expected " + std::to_string(count) + " integers separated by single spaces, found " + quoted(raw(column)));
  }
  std::vector<std::int64_t> values;
  for (std::string_view piece : pieces) {
    const auto value = parseInteger(piece);
    if (!value) {
      fail(column, what, quoted(piece) + " is not a decimal integer");
    }
    if (*value < min || *value > max) {
      fail(column, what, std::to_string(*value) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    }
    values.push_back(*value);
  }
  return values;
}

std::string FieldReader::key(std::size_t column, std::string_view what) const {
  const std::string_view text = raw(column);
  if (!isKey(text)) {
    fail(column, what, quoted(text) + " is not a key of lower-case letters, digits and \"_\"");
  }
  return std::string(text);
}

std::vector<std::string> FieldReader::keyList(std::size_t column, std::string_view what) const {
  std::vector<std::string> keys;
  if (raw(column).empty()) {
    return keys;
  }
  for (std::string_view piece : splitAt(raw(column), ',')) {
    if (!isKey(piece)) {
      fail(column, what, quoted(piece) + " is not a key of lower-case letters, digits and \"_\"");
    }
    keys.emplace_back(piece);
  }
  return keys;
}

std::string FieldReader::symbol(std::size_t column, std::string_view what, std::string_view prefix,
                                bool allowEmpty) const {
  const std::string_view text = raw(column);
  if (text.empty() && allowEmpty) {
    return {};
  }
  bool valid = text.size() > prefix.size() && text.starts_with(prefix);
  for (char c : text) {
    valid = valid && isSymbolChar(c);
  }
  if (!valid) {
    fail(column, what, quoted(text) + " is not a name of the form " + std::string(prefix) + "...");
  }
  return std::string(text);
}

std::string FieldReader::oneOf(std::size_t column, std::string_view what,
                               const std::vector<std::string_view>& words) const {
  const std::string_view text = raw(column);
  for (std::string_view word : words) {
    if (text == word) {
      return std::string(text);
    }
  }
  std::string allowed;
  for (std::string_view word : words) {
    allowed += allowed.empty() ? "" : ", ";
    allowed += word;
  }
  fail(column, what, quoted(text) + " is not one of " + allowed);
}

}  // namespace yorl::gen4::tablegen
