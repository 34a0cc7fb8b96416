// The placeholder grammar of message texts: validation and substitution of "{name}".
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace yorl {

// Largest message text (a template or a catalog text) and largest argument value.
inline constexpr std::size_t kLocalizationTextLimit = 65536;
// Largest formatted result.
inline constexpr std::size_t kLocalizedResultLimit = 33554432;
// Longest placeholder name.
inline constexpr std::size_t kPlaceholderNameLimit = 128;

// Validates the text and returns the names of its placeholders.
std::set<std::string> placeholderNames(std::string_view text);

// Replaces every placeholder with its argument; braces inside values are not interpreted
// and arguments the text does not name are ignored.
std::string substitutePlaceholders(std::string_view text, const std::map<std::string, std::string>& arguments);

}  // namespace yorl
