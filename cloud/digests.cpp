// Chunked SHA-256 through the platform digest, and revision identifiers from the secure random source.
#include "cloud/digests.h"

#include <array>
#include <cstdint>
#include <istream>
#include <limits>
#include <span>
#include <stdexcept>

#include "core/localized_text.h"
#include "core/secure_random.h"
#include "core/sha256.h"
#include "platform/sha256.h"

namespace yorl::onedrive {

namespace {

// Computes SHA-256 digests of texts, streams and chunks handed in by a callback, and makes random
// revision identifiers. The stream form feeds hashChunks from one fixed block, so a large input is
// never held in memory as a whole.
constexpr std::size_t kStreamBlock = 65536;

}  // namespace

std::string hashChunks(const std::function<void(const ChunkSink&)>& feeder) {
  platform::Sha256Stream digest;
  const ChunkSink sink = [&digest](std::string_view chunk) {
    // A chunk must fit a 32-bit length.
    if (chunk.size() >= (std::uint64_t{1} << 32)) throw std::runtime_error("SHA-256 input failed");
    digest.update(chunk);
  };
  // The sink refers to the local digest, so a feeder must not keep it beyond this call.
  feeder(sink);
  return sha256ToHex(digest.finish());
}

std::string sha256(const std::string& text) { return sha256Hex(text); }

std::string sha256Stream(std::istream& stream) {
  const std::string digest = hashChunks([&stream](const ChunkSink& sink) {
    std::array<char, kStreamBlock> block;
    // A short last read sets failbit along with eofbit, and its bytes still reach the sink through
    // gcount: 70,000 bytes arrive as 65,536 and 4,464.
    while (!stream.fail() && !stream.bad()) {
      stream.read(block.data(), static_cast<std::streamsize>(block.size()));
      sink(std::string_view(block.data(), static_cast<std::size_t>(stream.gcount())));
    }
  });
  // A read error also ends the loop, but without eofbit; without this test the digest of a cut-off
  // input would be returned.
  if (!stream.eof()) throw std::runtime_error("Hash input read failed");
  return digest;
}

}  // namespace yorl::onedrive

namespace yorl {

std::string newRevisionId() {
  std::array<std::uint8_t, 16> bytes{};
  try {
    fillSecureRandom(std::span<std::uint8_t>(bytes));
  } catch (const std::runtime_error&) {
    throw LocalizedError<std::runtime_error>(localizedText("final_visible.onedrive.revision_id_failed",
                                                           "The revision identifier could not be created.", {}));
  }
  // Sets the version and variant bits: 0xFF becomes 0x4F in byte 6 and 0xBF in byte 8.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Puts the dashes at text positions 8, 13, 18 and 23, where isRevisionId expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace yorl
