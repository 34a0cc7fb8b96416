// Linux SHA-256: OpenSSL's EVP digest interface.
#include "platform/sha256.h"

#include <stdexcept>

#include <openssl/evp.h>

namespace yorl::platform {

// Hashes bytes fed in pieces: the constructor starts the digest, update adds to it, and finish
// closes it and returns the 32 bytes. The digest is not started again, so finish comes once and
// last.
struct Sha256Stream::Context {
  EVP_MD_CTX* digest = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(digest); }
};

Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {
  // A throw here still frees the digest: context_ is already built, so its destructor runs.
  if (context_->digest == nullptr || EVP_DigestInit_ex(context_->digest, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 unavailable");
  }
}

// Defaulted here because unique_ptr needs the complete Context to delete it.
Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::update(std::string_view chunk) {
  if (chunk.empty()) return;
  if (EVP_DigestUpdate(context_->digest, chunk.data(), chunk.size()) != 1) {
    throw std::runtime_error("SHA-256 input failed");
  }
}

std::array<std::uint8_t, 32> Sha256Stream::finish() {
  std::array<std::uint8_t, 32> digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->digest, digest.data(), &length) != 1 || length != digest.size()) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  Sha256Stream stream;
  stream.update(bytes);
  return stream.finish();
}

}  // namespace yorl::platform
