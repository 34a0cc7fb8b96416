// Decoding and checking of script texts, identifiers and text reference keys.
#include "script/script_text.h"

#include <cstdint>
#include <stdexcept>

#include "core/utf8.h"

namespace yorl {
namespace {

bool isAllowedCodePoint(std::uint32_t cp) {
  if (cp == 0x09 || cp == 0x0A) return true;
  if (cp < 0x20) return false;
  if (cp >= 0x7F && cp <= 0x9F) return false;
  if (cp >= 0x2028 && cp <= 0x202E) return false;
  if (cp >= 0x2066 && cp <= 0x2069) return false;
  if (cp == 0xFEFF) return false;
  if ((cp & 0xFFFE) == 0xFFFE) return false;
  return true;
}

bool isIdentifierByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isTextRefByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '/' || c == ':' || c == '_';
}

}  // namespace

std::optional<std::size_t> scriptTextLength(std::string_view bytes) {
  std::size_t count = 0;
  const bool allowed = forEachCodePoint(bytes, [&](char32_t cp) {
    ++count;
    return isAllowedCodePoint(cp);
  });
  if (!allowed) return std::nullopt;
  return count;
}

std::string readScriptText(std::string_view bytes, bool required) {
  if (bytes.size() > kScriptTextMaxBytes || (required && bytes.empty()) || !scriptTextLength(bytes)) {
    throw std::invalid_argument("Invalid script text");
  }
  return std::string(bytes);
}

bool isScriptIdentifier(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    if (!isIdentifierByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool isScriptTextRefKey(std::string_view key) {
  if (key.empty() || key.size() > 512) return false;
  for (char c : key) {
    if (!isTextRefByte(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace yorl
