// SHA-256 of bytes, computed by the system's cryptography library, at once or chunk by chunk.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace yorl::platform {

// The 32 bytes of the SHA-256 of the bytes. Throws std::runtime_error when the library refuses.
std::array<std::uint8_t, 32> sha256(std::string_view bytes);

// A digest fed in chunks. Each step throws std::runtime_error when the library refuses: "SHA-256
// unavailable" at the start, "SHA-256 input failed" for a chunk, "SHA-256 failed" at the end.
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;

  void update(std::string_view chunk);
  // The digest of every chunk so far; the stream is used up afterwards.
  std::array<std::uint8_t, 32> finish();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace yorl::platform
