// SHA-256 digests of byte strings, as lowercase hexadecimal text or as 32 raw bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace yorl {

using Sha256Digest = std::array<std::uint8_t, 32>;

// 64 lowercase hexadecimal digits of the SHA-256 of the bytes.
std::string sha256Hex(std::string_view bytes);
// The 32 bytes of the SHA-256 of the bytes.
Sha256Digest sha256Digest(std::string_view bytes);
// Exactly 64 lowercase hexadecimal digits, high nibble first; nothing else is accepted.
Sha256Digest parseSha256Digest(std::string_view hex);
std::string sha256ToHex(const Sha256Digest& digest);

}  // namespace yorl
