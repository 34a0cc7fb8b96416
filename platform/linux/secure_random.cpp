// Linux secure random: OpenSSL's RAND_bytes, seeded from the kernel's generator.
#include "platform/secure_random.h"

#include <climits>

#include <openssl/rand.h>

namespace yorl::platform {

bool systemSecureRandom(std::span<std::byte> buffer) noexcept {
  if (buffer.empty()) return true;
  if (buffer.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return RAND_bytes(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<int>(buffer.size())) == 1;
}

}  // namespace yorl::platform
