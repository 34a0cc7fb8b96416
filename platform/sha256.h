// SHA-256 of a byte string, computed by the system's cryptography library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace yorl::platform {

// The 32 bytes of the SHA-256 of the bytes. Throws std::runtime_error when the library refuses.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

}  // namespace yorl::platform
