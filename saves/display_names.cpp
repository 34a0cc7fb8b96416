// The display name checks, built on the content text check, and the plain UTF-8 check.
#include "saves/display_names.h"

#include <cstddef>
#include <cstdint>

#include "content/table_files.h"

namespace yorl {
namespace {

// Counts code points of text already known to be well-formed: every byte that does not continue a sequence.
std::size_t codePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool visibleName(std::string_view name, std::size_t maxBytes, std::size_t maxCodePoints) {
  if (!isValidUtf8Text(name, maxBytes, false)) return false;
  const std::size_t count = codePoints(name);
  if (count < 1 || count > maxCodePoints) return false;
  return name.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace

bool isValidDisplayName(std::string_view name) { return visibleName(name, 96, 24); }

bool isValidOptionalDisplayName(std::string_view name) { return name.empty() || visibleName(name, 128, 32); }

bool isValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 1;
    std::uint32_t value = lead;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, value = lead & 0x07, least = 0x10000;
    } else if (lead > 0x7F) {
      return false;
    }
    if (bytes.size() - at < length) return false;
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(bytes[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    at += length;
  }
  return true;
}

}  // namespace yorl
