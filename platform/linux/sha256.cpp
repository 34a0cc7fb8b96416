// Linux SHA-256: OpenSSL's one-shot EVP digest.
#include "platform/sha256.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace yorl::platform {

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("SHA-256 digest failed");
  }
  return digest;
}

}  // namespace yorl::platform
