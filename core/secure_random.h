// Secure random bytes from the system's preferred generator, one request per call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace yorl {

// Most bytes of one request.
inline constexpr std::size_t kSecureRandomRequestLimit = 65536;

// Fills the whole span in one request. More than 65536 bytes: std::length_error, before the
// system is asked; an empty span asks nothing; a system failure: std::runtime_error.
void fillSecureRandom(std::span<std::byte> buffer);
void fillSecureRandom(std::span<std::uint8_t> buffer);

// The generator behind fillSecureRandom: fills the buffer or returns false.
using SecureRandomSource = std::function<bool(std::span<std::byte>)>;

// Makes fillSecureRandom ask the given source; an empty source restores the system's.
// Returns the source that was in use (empty for the system's). Meant for tests.
SecureRandomSource replaceSecureRandomSource(SecureRandomSource source);

}  // namespace yorl
