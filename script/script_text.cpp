// Decoding and checking of script texts, identifiers and text reference keys.
#include "script/script_text.h"

#include <cstdint>
#include <stdexcept>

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
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::uint32_t cp = 0;
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            cp = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            cp = lead & 0x1Fu;
            length = 2;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            cp = lead & 0x0Fu;
            length = 3;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            cp = lead & 0x07u;
            length = 4;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        if (length > n - i) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            const auto follow = static_cast<unsigned char>(bytes[i + k]);
            if (follow < 0x80 || follow > 0xBF) return std::nullopt;
            cp = (cp << 6) | (follow & 0x3Fu);
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        if (!isAllowedCodePoint(cp)) return std::nullopt;
        i += length;
        ++count;
    }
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
