// RIFF WAVE reading and the checksummed, scrambled CW container around music files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace yorl {

// Where the samples of a WAVE image are; points into the image it was read from.
struct WaveData {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;  // bytes of sample data
  int channels = 0;      // 1 or 2
  bool valid = false;
};

// Accepts 16-bit PCM at 22050 Hz with one or two channels; `strict` also demands the block
// alignment that belongs to the channel count.
WaveData parseWave(std::span<const std::uint8_t> bytes, bool strict);

// CRC-32 (reflected, polynomial 0xEDB88320, initial value and final XOR 0xFFFFFFFF).
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t running = 0);

struct CwContainer {
  static constexpr std::size_t kHeaderSize = 16;

  // Turns a container's bytes in place into the WAVE image it holds; throws std::invalid_argument
  // with "Truncated CW header", "Invalid CW signature", "Unsupported CW version",
  // "Invalid CW length", "CW checksum mismatch" or "Invalid CW audio payload".
  static void decode(std::vector<std::uint8_t>& bytes, std::size_t limit);

  // Wraps a WAVE image into a container (the tool side of `decode`).
  static std::vector<std::uint8_t> encode(std::span<const std::uint8_t> wave);
};

}  // namespace yorl
