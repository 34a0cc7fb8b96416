// The one UTF-8 decoder and encoder: well-formed sequences only, code points to UTF-8 and UTF-16, and the control
// characters that no name keeps and no voice is handed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace yorl {

struct Utf8Sequence {
  char32_t codePoint = 0;
  std::size_t length = 0;  // bytes, 1 to 4
};

// The well-formed sequence that starts at `position` (no overlong form, no surrogate, nothing above
// U+10FFFF, no cut-off end), or nothing when none starts there. `position` is inside the text.
inline std::optional<Utf8Sequence> decodeUtf8(std::string_view text, std::size_t position) {
  const auto lead = static_cast<unsigned char>(text[position]);
  if (lead < 0x80) return Utf8Sequence{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() - position < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[position + i]);
    if ((next & 0xC0u) != 0x80u) return std::nullopt;
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return Utf8Sequence{value, length};
}

// Calls `visit(codePoint)` for each code point in order and stops at the first byte that starts no
// well-formed sequence, or when `visit` returns false. True when the whole text was visited.
template <class Visit>
bool forEachCodePoint(std::string_view text, Visit&& visit) {
  for (std::size_t at = 0; at < text.size();) {
    const auto sequence = decodeUtf8(text, at);
    if (!sequence || !visit(sequence->codePoint)) return false;
    at += sequence->length;
  }
  return true;
}

// True when the bytes are well-formed UTF-8 as decodeUtf8 defines it.
inline bool isWellFormedUtf8(std::string_view text) {
  return forEachCodePoint(text, [](char32_t) { return true; });
}

// The text with every byte that starts no well-formed sequence replaced by U+FFFD, as file managers show a name in
// another encoding: the well-formed parts stay as they are, so the result is always well-formed UTF-8.
std::string withInvalidBytesReplaced(std::string_view text);

// A control character: the C0 controls below U+0020, DEL and the C1 controls (U+007F to U+009F). A voice reads one as
// its raw byte or not at all, and a file or a label named with one cannot be typed or heard again: no name the player
// types keeps one, whichever rule of names checks it.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Whether the text holds a control character (the well-formed sequences are read; a stray byte is none).
bool containsControlCharacter(std::string_view text);

// The text as it may be said or shown: every byte that starts no well-formed sequence and every control character
// becomes U+FFFD, as file managers show such a name, so that no part of it is silent or read as a raw byte.
std::string sayableText(std::string_view text);

// Appends the UTF-8 form of a code point; a surrogate or a value above U+10FFFF appends nothing.
inline void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return;
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

inline std::string withInvalidBytesReplaced(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto sequence = decodeUtf8(text, at);
    if (!sequence) {
      out += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    out.append(text.substr(at, sequence->length));
    at += sequence->length;
  }
  return out;
}

inline bool containsControlCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto sequence = decodeUtf8(text, at);
    if (sequence && isControlCharacter(sequence->codePoint)) return true;
    at += sequence ? sequence->length : 1;
  }
  return false;
}

inline std::string sayableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto sequence = decodeUtf8(text, at);
    if (!sequence || isControlCharacter(sequence->codePoint)) {
      out += "\xEF\xBF\xBD";
    } else {
      out.append(text.substr(at, sequence->length));
    }
    at += sequence ? sequence->length : 1;
  }
  return out;
}

// Appends the UTF-16 form of a code point (a surrogate pair above U+FFFF).
inline void appendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

}  // namespace yorl
