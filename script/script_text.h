// The script text rule and the identifier alphabets that every text crossing the script boundary obeys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yorl {

// Longest text that may cross into or out of a script.
inline constexpr std::size_t kScriptTextMaxBytes = 2048;

// Number of code points of well-formed, allowed UTF-8 text, or nothing when the bytes break the rule.
// Allowed: TAB, LF, U+0020..U+007E and U+00A0 and above, except U+2028..U+202E, U+2066..U+2069,
// U+FEFF and the noncharacters ending in FFFE/FFFF. No length limit of its own.
std::optional<std::size_t> scriptTextLength(std::string_view bytes);

// Applies the script text rule (at most 2048 bytes, non-empty when required) and returns a copy;
// throws std::invalid_argument "Invalid script text".
std::string readScriptText(std::string_view bytes, bool required);

// 1 to 64 characters of a-z, A-Z, 0-9, "_" and "-" (state field names, item and actor ids).
bool isScriptIdentifier(std::string_view text);

// 1 to 512 characters of 0-9, A-Z, a-z, "-", ".", "/", ":" and "_".
bool isScriptTextRefKey(std::string_view key);

}  // namespace yorl
