// The state field list rule: names, bounds, text limits, defaults and progress flag backings.
#include "script/packages/state_field_policy.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "script/script_text.h"

namespace yorl {

namespace {

using scriptPackages::StateFieldDeclaration;
using scriptPackages::StateFieldType;

// Decides whether a list of state field declarations is acceptable, answering with true or false
// and leaving the error to the caller. isValidScriptFieldList walks the list once, checking name,
// bounds and text limit before it looks at the default and the progress flag backing. The bounds
// and the text limit are checked for every field, whatever its type.
constexpr std::size_t kMaxFields = 64;
constexpr std::int64_t kSafeInteger = 9007199254740991;
constexpr std::int32_t kMaxTextBytes = 512;

bool isValidTextDefault(const std::string& text) {
  return text.size() <= static_cast<std::size_t>(kMaxTextBytes) && scriptTextLength(text).has_value();
}

bool isValidDefault(const StateFieldDeclaration& field) {
  if (const auto* text = std::get_if<std::string>(&field.defaultValue); text && !isValidTextDefault(*text)) {
    return false;
  }
  if (const auto* integer = std::get_if<std::int64_t>(&field.defaultValue);
      integer && (*integer < -kSafeInteger || *integer > kSafeInteger)) {
    return false;
  }
  // The stored alternative must agree with the declared type, so an integer default on a string
  // field fails here. An integer field from 0 to 10 accepts 10 and refuses 11.
  switch (field.type) {
    case StateFieldType::string: {
      const auto* text = std::get_if<std::string>(&field.defaultValue);
      // A negative limit is raised to 0 before the cast, since as an unsigned size it would become
      // huge and let long texts through. With maxBytes -1 only an empty default passes.
      return text != nullptr && text->size() <= static_cast<std::size_t>(std::max(field.maxBytes, 0));
    }
    case StateFieldType::integer: {
      const auto* integer = std::get_if<std::int64_t>(&field.defaultValue);
      return integer != nullptr && *integer >= field.minimum && *integer <= field.maximum;
    }
    case StateFieldType::boolean:
      return std::holds_alternative<bool>(field.defaultValue);
  }
  // Reached only when the type holds a value outside the three enumerators.
  return false;
}

bool isValidBacking(const StateFieldDeclaration& field) {
  if (field.progressFlag.empty()) return true;
  const auto* defaultValue = std::get_if<bool>(&field.defaultValue);
  return isProgressFlagBacking(field.progressFlag) && field.type == StateFieldType::boolean &&
         defaultValue != nullptr && !*defaultValue;
}

}  // namespace

bool isProgressFlagBacking(std::string_view flag) {
  // An empty flag is refused here, although isValidBacking accepts a field without one: that
  // function returns before asking. Capitals are allowed after the first letter, so "met:Guide"
  // passes and "Met:guide" does not.
  if (flag.empty() || flag.size() > 128 || flag.front() < 'a' || flag.front() > 'z') return false;
  return std::all_of(flag.begin(), flag.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
           c == '-';
  });
}

bool isValidScriptFieldList(std::span<const StateFieldDeclaration> fields) {
  if (fields.size() > kMaxFields) return false;
  std::set<std::string_view> names;
  for (const auto& field : fields) {
    if (!isScriptIdentifier(field.name) || !names.insert(field.name).second) return false;
    if (field.minimum < -kSafeInteger || field.maximum > kSafeInteger || field.maximum < field.minimum) return false;
    if (field.maxBytes > kMaxTextBytes) return false;
    if (!isValidDefault(field) || !isValidBacking(field)) return false;
  }
  return true;
}

}  // namespace yorl
