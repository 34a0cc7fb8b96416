// Zevuduz instance identifiers from random bytes, older saves and older trades.
#include "core/instance_ids.h"

#include <stdexcept>

namespace yorl {

namespace {

// Each identifier is the prefix plus a hash over a tag, a zero byte and fields of fixed width in a
// fixed order. The same input gives the same identifier again, so a changed tag, width or order
// would give converted saves and trades different ones. Only allocateZevuduzInstanceId draws
// random bytes and retries.
constexpr std::string_view kPrefix = "p1:";
constexpr int kAllocationAttempts = 4;

bool isLowercaseHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

template <class Bytes>
void appendBytes(std::string& out, const Bytes& bytes) {
  for (const auto byte : bytes) out.push_back(static_cast<char>(byte));
}

// Unsigned big-endian of the given width.
void appendBigEndian(std::string& out, std::uint64_t value, int bytes) {
  // The highest byte goes first: 258 in 4 bytes becomes 00 00 01 02.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string identifierOf(const std::string& taggedInput) { return std::string(kPrefix) + sha256Hex(taggedInput); }

}  // namespace

std::string taggedHashInput(std::string_view tag) {
  std::string input(tag);
  // The zero byte ends the tag, so a tag that begins another one still gives a different input.
  input.push_back('\0');
  return input;
}

bool isZevuduzInstanceId(std::string_view text) {
  // The length is 3 + 64 = 67; uppercase digits are refused below.
  if (text.size() != kPrefix.size() + 64 || !text.starts_with(kPrefix)) return false;
  for (const char c : text.substr(kPrefix.size())) {
    if (!isLowercaseHex(c)) return false;
  }
  return true;
}

std::string newZevuduzInstanceId(const InstanceEntropy& randomBytes) {
  auto input = taggedHashInput("yorl-zevuduz-new/1");
  appendBytes(input, randomBytes);
  return identifierOf(input);
}

std::string legacyZevuduzInstanceId(const Sha256Digest& saveDigest, std::uint8_t container, std::uint64_t position) {
  if (container > 3) throw std::invalid_argument("Invalid legacy Zevuduz container");
  auto input = taggedHashInput("yorl-zevuduz-instance/1");
  appendBytes(input, saveDigest);
  appendBigEndian(input, container, 1);
  appendBigEndian(input, position, 8);
  return identifierOf(input);
}

std::string legacyTradeInstanceId(std::string_view room, std::int32_t revision, const Sha256Digest& tradeTextDigest) {
  // The fixed length keeps the revision and digest at the same offsets without separators.
  if (room.size() != 32) throw std::invalid_argument("Invalid legacy trade room");
  for (const char c : room) {
    if (!isLowercaseHex(c)) throw std::invalid_argument("Invalid legacy trade room");
  }
  auto input = taggedHashInput("yorl-legacy-trade-instance/1");
  input.append(room);
  // A negative revision is written as its two's complement: -1 becomes FF FF FF FF.
  appendBigEndian(input, static_cast<std::uint32_t>(revision), 4);
  appendBytes(input, tradeTextDigest);
  return identifierOf(input);
}

std::string allocateZevuduzInstanceId(const std::function<InstanceEntropy()>& randomSource,
                                      const std::function<bool(std::string_view)>& inUse) {
  if (!randomSource || !inUse) throw std::invalid_argument("Missing Zevuduz ID allocation service");
  for (int attempt = 0; attempt < kAllocationAttempts; ++attempt) {
    // Draws afresh on each attempt; a source that keeps repeating a used value ends in the
    // exception after the fourth.
    auto candidate = newZevuduzInstanceId(randomSource());
    if (!inUse(candidate)) return candidate;
  }
  throw std::runtime_error("Zevuduz instance ID collision limit exceeded");
}

}  // namespace yorl
