// SHA-256 digests through the platform digest layer, and their hexadecimal form.
#include "core/sha256.h"

#include <stdexcept>

#include "platform/sha256.h"

namespace yorl {

namespace {

// Digests come from the platform layer; the rest converts between the 32 bytes and their 64
// digits, with parseSha256Digest reversing sha256ToHex.
constexpr char kHexDigits[] = "0123456789abcdef";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  // Uppercase digits end here too, which keeps one accepted spelling per digest.
  return -1;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) { return sha256ToHex(sha256Digest(bytes)); }

Sha256Digest sha256Digest(std::string_view bytes) { return platform::sha256(bytes); }

Sha256Digest parseSha256Digest(std::string_view hex) {
  // Checked first, so the index 2 * i + 1 below, at most 63, stays inside the text.
  if (hex.size() != 64) throw std::invalid_argument("Invalid SHA-256 digest length");
  Sha256Digest digest{};
  for (std::size_t i = 0; i < digest.size(); ++i) {
    const int high = hexValue(hex[2 * i]);
    const int low = hexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) throw std::invalid_argument("Invalid lowercase SHA-256 digest");
    // "a7" gives 10 * 16 + 7 = 167.
    digest[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return digest;
}

std::string sha256ToHex(const Sha256Digest& digest) {
  std::string hex;
  hex.reserve(64);
  for (const std::uint8_t byte : digest) {
    hex.push_back(kHexDigits[byte >> 4]);
    hex.push_back(kHexDigits[byte & 0xF]);
  }
  return hex;
}

}  // namespace yorl
