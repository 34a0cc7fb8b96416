// The display name checks, built on the content text check, and the plain UTF-8 check.
#include "saves/display_names.h"

#include <cstddef>

#include "content/table_files.h"
#include "core/utf8.h"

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

bool isValidUtf8(std::string_view bytes) { return isWellFormedUtf8(bytes); }

}  // namespace yorl
