// The UTF-8 text check of content fields: well-formed, bounded, and free of invisible control characters.
#include <cstdint>

#include "content/table_files.h"

namespace yorl {
namespace {

bool isRefusedCharacter(std::uint32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0xFEFF || (c & 0xFFFF) == 0xFFFE || (c & 0xFFFF) == 0xFFFF;
}

}  // namespace

bool isValidUtf8Text(std::string_view text, std::size_t maxBytes, bool allowEmpty) {
  if (text.size() > maxBytes) {
    return false;
  }
  if (text.empty()) {
    return allowEmpty;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t c = 0;
    std::uint32_t least = 0;
    if (lead <= 0x7F) {
      length = 1;
      c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
      least = 0x10000;
    } else {
      return false;
    }
    if (text.size() - at < length) {
      return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || isRefusedCharacter(c)) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace yorl
