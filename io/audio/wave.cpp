// RIFF WAVE chunk walk, CRC-32 and the CW container codec.
#include "io/audio/wave.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace yorl {
namespace {

// The one mask byte every payload byte is combined with.
constexpr std::uint8_t kCwMask = 0xA7;

// Little-endian, put together byte by byte, so neither the alignment of `p` nor the byte order of
// the machine matters.
std::uint32_t readU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t readU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void writeU32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The table of the common reflected CRC-32, one entry per byte value, built on the first call.
const std::array<std::uint32_t, 256>& crcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// The size is tested first so that both comparisons stay inside the buffer. The length field at
// bytes 4 to 7 is not looked at.
bool isRiffWave(const std::uint8_t* p, std::size_t size) {
  return size >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0;
}

}  // namespace

// `running` is 0 for a new sum or an earlier result to go on from: the first inversion undoes the
// last one of the call before.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t running) {
  const auto& table = crcTable();
  std::uint32_t c = running ^ 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// The result points into `bytes` and copies nothing, so the buffer must outlive it. Each refusal
// returns the WaveData as it was constructed.
WaveData parseWave(std::span<const std::uint8_t> bytes, bool strict) {
  WaveData result;
  if (bytes.size() < 20 || !isRiffWave(bytes.data(), bytes.size())) return result;
  bool formatAccepted = false;
  int channels = 0;
  bool haveData = false;
  std::size_t dataOffset = 0;
  std::size_t dataSize = 0;
  std::size_t offset = 12;
  // `offset` never passes the end, because a chunk must fit and the pad byte is skipped only if
  // present; the unsigned subtraction therefore cannot wrap.
  while (bytes.size() - offset >= 8) {
    const std::uint8_t* header = bytes.data() + offset;
    std::size_t chunkSize = readU32(header + 4);
    std::size_t body = offset + 8;
    if (chunkSize > bytes.size() - body) return result;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (chunkSize < 16) return result;
      const std::uint8_t* f = bytes.data() + body;
      std::uint16_t tag = readU16(f);
      std::uint16_t count = readU16(f + 2);
      std::uint32_t rate = readU32(f + 4);
      std::uint16_t align = readU16(f + 12);
      std::uint16_t bits = readU16(f + 14);
      formatAccepted =
          tag == 1 && (count == 1 || count == 2) && rate == 22050 && bits == 16 && (!strict || align == 2 * count);
      // A later "fmt " chunk replaces an earlier one, also when it is refused.
      channels = formatAccepted ? count : 0;
    } else if (std::memcmp(header, "data", 4) == 0) {
      // The last "data" chunk counts, and it may come before "fmt " because both are judged after
      // the loop.
      haveData = true;
      dataOffset = body;
      dataSize = chunkSize;
    }
    offset = body + chunkSize;
    // Chunks of odd size are followed by a pad byte: a body at 20 with 5 bytes puts the next
    // header at 26.
    if (chunkSize % 2 == 1 && offset < bytes.size()) ++offset;
  }
  // An accepted format has 1 or 2 channels, so testing it first keeps the remainder from dividing
  // by zero. Stereo data must be a multiple of 4 bytes.
  if (!formatAccepted || !haveData || dataSize == 0 || dataSize % (2 * static_cast<std::size_t>(channels)) != 0) {
    return result;
  }
  result.data = bytes.data() + dataOffset;
  result.size = dataSize;
  result.channels = channels;
  result.valid = true;
  return result;
}

// Failures up to the length checks leave `bytes` as they were. The checksum and payload checks
// come after the decoding, so on those the buffer is already overwritten.
void CwContainer::decode(std::vector<std::uint8_t>& bytes, std::size_t limit) {
  if (bytes.size() < kHeaderSize) throw std::invalid_argument("Truncated CW header");
  if (std::memcmp(bytes.data(), "YCWM", 4) != 0) throw std::invalid_argument("Invalid CW signature");
  if (readU32(bytes.data() + 4) != 1) throw std::invalid_argument("Unsupported CW version");
  std::size_t length = readU32(bytes.data() + 8);
  if (length < 44 || length > limit) throw std::invalid_argument("Invalid CW length");
  // The payload must fill the rest exactly: a cut file and trailing bytes are both refused.
  if (bytes.size() - kHeaderSize != length) throw std::invalid_argument("Invalid CW length");
  std::uint32_t expected = readU32(bytes.data() + 12);
  const auto& table = crcTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    std::uint8_t plain = bytes[kHeaderSize + i] ^ kCwMask;
    // Written kHeaderSize places behind the read, so going upwards overwrites only bytes already
    // used. The CRC is taken over the plain bytes in the same pass.
    bytes[i] = plain;
    c = table[(c ^ plain) & 0xFF] ^ (c >> 8);
  }
  bytes.resize(length);
  if ((c ^ 0xFFFFFFFFu) != expected) throw std::invalid_argument("CW checksum mismatch");
  if (!isRiffWave(bytes.data(), bytes.size())) throw std::invalid_argument("Invalid CW audio payload");
}

// The checksum covers the plain bytes, as decode() expects, and applying the same mask twice
// restores them. The input is not examined here.
std::vector<std::uint8_t> CwContainer::encode(std::span<const std::uint8_t> wave) {
  std::vector<std::uint8_t> out(kHeaderSize + wave.size());
  std::memcpy(out.data(), "YCWM", 4);
  writeU32(out.data() + 4, 1);
  writeU32(out.data() + 8, static_cast<std::uint32_t>(wave.size()));
  writeU32(out.data() + 12, crc32(wave));
  for (std::size_t i = 0; i < wave.size(); ++i) out[kHeaderSize + i] = wave[i] ^ kCwMask;
  return out;
}

}  // namespace yorl
