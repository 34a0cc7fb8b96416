// Secure random requests: the size bound, then one call to the system generator.
#include "core/secure_random.h"

#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/secure_random.h"

namespace yorl {

namespace {

std::mutex sourceMutex;
SecureRandomSource& currentSource() {
  static SecureRandomSource source;
  return source;
}

}  // namespace

void fillSecureRandom(std::span<std::byte> buffer) {
  if (buffer.size() > kSecureRandomRequestLimit) {
    throw std::length_error("Secure random request exceeds 65536 bytes.");
  }
  if (buffer.empty()) return;
  SecureRandomSource source;
  {
    const std::lock_guard lock(sourceMutex);
    source = currentSource();
  }
  const bool filled = source ? source(buffer) : platform::systemSecureRandom(buffer);
  // The message names the first platform's generator; callers and logs match on it.
  if (!filled) throw std::runtime_error("Windows secure random generation failed.");
}

void fillSecureRandom(std::span<std::uint8_t> buffer) { fillSecureRandom(std::as_writable_bytes(buffer)); }

SecureRandomSource replaceSecureRandomSource(SecureRandomSource source) {
  const std::lock_guard lock(sourceMutex);
  return std::exchange(currentSource(), std::move(source));
}

}  // namespace yorl
