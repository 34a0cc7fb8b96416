// Scanning of message templates: escapes, placeholders and their substitution.
#include "core/message_format.h"

#include <stdexcept>

namespace yorl {

namespace {

// Both public functions run the same scanner over a template and differ only in the callbacks they
// pass: one collects placeholder names, the other appends literal bytes and looked-up values.
// Grammar is checked along the way, so callbacks may already have run for earlier text when a
// later fault throws; the partial result is a local and is dropped with the exception.
bool isValidPlaceholderName(std::string_view name) {
  if (name.empty() || name.size() > kPlaceholderNameLimit) return false;
  if (name.front() < 'a' || name.front() > 'z') return false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '_') return false;
  }
  return true;
}

// Walks a template once, calling literal(bytes) for literal text (an escape yields its one
// brace) and placeholder(name) for each placeholder; throws on the first grammar fault.
template <class Literal, class Placeholder>
void scanTemplate(std::string_view text, Literal&& literal, Placeholder&& placeholder) {
  if (text.size() > kLocalizationTextLimit) throw std::invalid_argument("Localization message too long");
  std::size_t runStart = 0;
  std::size_t i = 0;
  const auto flushRun = [&](std::size_t end) {
    if (end > runStart) literal(text.substr(runStart, end - runStart));
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c != '{' && c != '}') {
      ++i;
      continue;
    }
    // Hands over the text before the brace first, so the callbacks see the pieces in template
    // order.
    flushRun(i);
    // Doubled braces are tested before placeholders: "{{{a}}}" yields a literal "{", the
    // placeholder a, then a literal "}".
    if (i + 1 < text.size() && text[i + 1] == c) {
      literal(text.substr(i, 1));
      i += 2;
    } else if (c == '}') {
      throw std::invalid_argument("Unmatched localization brace");
    } else {
      const auto close = text.find('}', i + 1);
      if (close == std::string_view::npos) throw std::invalid_argument("Invalid localization placeholder");
      // For "{name}" at i = 0, close is 5 and the length is 5 - 0 - 1 = 4.
      const auto name = text.substr(i + 1, close - i - 1);
      if (!isValidPlaceholderName(name)) throw std::invalid_argument("Invalid localization placeholder");
      placeholder(name);
      i = close + 1;
    }
    runStart = i;
  }
  flushRun(text.size());
}

}  // namespace

std::set<std::string> placeholderNames(std::string_view text) {
  std::set<std::string> names;
  scanTemplate(
      text, [](std::string_view) {}, [&](std::string_view name) { names.emplace(name); });
  return names;
}

std::string substitutePlaceholders(std::string_view text, const std::map<std::string, std::string>& arguments) {
  std::string out;
  out.reserve(text.size());
  scanTemplate(
      text, [&](std::string_view bytes) { out.append(bytes); },
      [&](std::string_view name) {
        const auto found = arguments.find(std::string(name));
        if (found == arguments.end()) {
          throw std::invalid_argument("Missing localization argument: " + std::string(name));
        }
        if (found->second.size() > kLocalizationTextLimit) {
          throw std::invalid_argument("Localization argument too long");
        }
        out.append(found->second);
        // Checked after each value, so repeated placeholders cannot grow the result far: it passes
        // the limit by less than one value before the throw.
        if (out.size() > kLocalizedResultLimit) throw std::invalid_argument("Localized result too long");
      });
  return out;
}

}  // namespace yorl
