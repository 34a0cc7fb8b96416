// The UTF-8 text check of content fields: well-formed, bounded, and free of invisible control characters.
#include <cstdint>

#include "content/table_files.h"
#include "core/utf8.h"

namespace yorl {
namespace {

bool isRefusedCharacter(std::uint32_t c) {
  return isControlCharacter(c) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF ||
         (c & 0xFFFF) == 0xFFFE || (c & 0xFFFF) == 0xFFFF;
}

}  // namespace

bool isValidUtf8Text(std::string_view text, std::size_t maxBytes, bool allowEmpty) {
  if (text.size() > maxBytes) {
    return false;
  }
  if (text.empty()) {
    return allowEmpty;
  }
  return forEachCodePoint(text, [](char32_t c) { return !isRefusedCharacter(c); });
}

}  // namespace yorl
