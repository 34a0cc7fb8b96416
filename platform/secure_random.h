// Secure random bytes from the operating system's preferred generator.
#pragma once

#include <cstddef>
#include <span>

namespace yorl::platform {

// Fills the whole buffer in one request to the system generator.
// Returns false when the system reports a failure; the buffer is then unspecified.
bool systemSecureRandom(std::span<std::byte> buffer) noexcept;

}  // namespace yorl::platform
