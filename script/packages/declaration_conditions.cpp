// The load-time grammar check of condition expressions; evaluation belongs to the game.
#include "script/packages/declaration_conditions.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace yorl::scriptPackages {

namespace {

// Decides whether a condition expression is well formed, without evaluating it or saying why it
// fails. The text is cut at commas, each piece is cut at its first colon, and the name before that
// colon picks the rule for the rest. All of this works on views into the caller's text and keeps
// nothing between calls.
constexpr std::size_t kMaxExpressionBytes = 2048;
constexpr std::size_t kMaxIdentifierBytes = 128;

// Neither "," nor ";" is an identifier byte, so cutting at them can never split an identifier. The
// colon is one, so "flag:a:b" is the name "flag" with the argument "a:b".
bool isIdentifierByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-';
}

bool isIdentifier(std::string_view text) {
  return !text.empty() && text.size() <= kMaxIdentifierBytes && std::all_of(text.begin(), text.end(), isIdentifierByte);
}

// One or more identifiers joined by ";". "a;b" passes, while "a;;b" fails on its empty middle
// piece. Repeated identifiers are not refused.
bool isIdentifierList(std::string_view text) {
  if (text.empty()) return false;
  while (true) {
    const std::size_t end = text.find(';');
    if (!isIdentifier(text.substr(0, end))) return false;
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end + 1);
    if (text.empty()) return false;  // a trailing ";"
  }
}

// The whole text as a base-10 integer (optional "-", digits only), within minimum..maximum.
std::optional<std::int64_t> decimalWithin(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  std::int64_t value = 0;
  const char* last = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), last, value, 10);
  // A number too large for 64 bits sets error, and a partial read such as "12x" leaves stop before
  // last.
  if (text.empty() || error != std::errc() || stop != last || value < minimum || value > maximum) {
    return std::nullopt;
  }
  return value;
}

bool isValidTerm(std::string_view term) {
  const std::size_t colon = term.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view name = term.substr(0, colon);
  const std::string_view argument = term.substr(colon + 1);
  if (name == "flag" || name == "win" || name == "item") return isIdentifier(argument);
  if (name == "anyitem") return isIdentifierList(argument);
  if (name == "seen") {
    const std::size_t split = argument.find(':');
    if (split == std::string_view::npos) return false;
    return decimalWithin(argument.substr(0, split), 1, 493) && isIdentifierList(argument.substr(split + 1));
  }
  if (name == "hour") {
    const std::size_t split = argument.find(':');
    if (split == std::string_view::npos) return false;
    const auto start = decimalWithin(argument.substr(0, split), 0, 23);
    const auto end = decimalWithin(argument.substr(split + 1), 1, 24);
    // The end must be later than the start: "hour:6:24" passes and "hour:22:6" fails, so one term
    // cannot span midnight.
    return start && end && *start < *end;
  }
  // The length test refuses "03" and "-0", which decimalWithin alone would accept.
  if (name == "weekday") return argument.size() == 1 && decimalWithin(argument, 0, 6).has_value();
  if (name == "badges") return decimalWithin(argument, 1, 8).has_value();
  if (name == "caught") return decimalWithin(argument, 1, 493).has_value();
  if (name == "party_level") return decimalWithin(argument, 1, 100).has_value();
  return false;
}

}  // namespace

bool readConditionTerm(std::string_view expression) {
  if (expression.empty() || expression.size() > kMaxExpressionBytes) return false;
  while (true) {
    const std::size_t comma = expression.find(',');
    const std::string_view term = expression.substr(0, comma);
    if (term.empty() || !isValidTerm(term)) return false;
    if (comma == std::string_view::npos) return true;
    expression.remove_prefix(comma + 1);
    if (expression.empty()) return false;  // a trailing ","
  }
}

}  // namespace yorl::scriptPackages
