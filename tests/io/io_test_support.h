// Helpers shared by the io tests: temporary folders, WAVE images and packs built on the fly.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_folder.h"
#include "support/wait_until.h"

namespace yorl::iotest {

using TempFolder = yorl::test::TempFolder;
using yorl::test::waitUntil;

inline std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The format fields of a WAVE image; the defaults are the accepted format.
struct WaveFormat {
  std::uint16_t tag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::int32_t blockAlign = -1;  // -1: 2 × channels
};

inline void putU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void putChunk(std::vector<std::uint8_t>& out, std::string_view id, const std::vector<std::uint8_t>& body) {
  out.insert(out.end(), id.begin(), id.end());
  putU32(out, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 == 1) out.push_back(0);
}

inline std::vector<std::uint8_t> fmtBody(const WaveFormat& format) {
  std::vector<std::uint8_t> body;
  const std::uint32_t align =
      format.blockAlign >= 0 ? static_cast<std::uint32_t>(format.blockAlign) : 2u * format.channels;
  putU16(body, format.tag);
  putU16(body, format.channels);
  putU32(body, format.rate);
  putU32(body, format.rate * align);
  putU16(body, align);
  putU16(body, format.bits);
  return body;
}

inline std::vector<std::uint8_t> sampleBytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> body;
  for (std::int16_t s : samples) putU16(body, static_cast<std::uint16_t>(s));
  return body;
}

// A RIFF WAVE image with the given interleaved samples.
inline std::vector<std::uint8_t> waveImage(const std::vector<std::int16_t>& samples, const WaveFormat& format = {}) {
  std::vector<std::uint8_t> chunks;
  putChunk(chunks, "fmt ", fmtBody(format));
  putChunk(chunks, "data", sampleBytes(samples));
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
  putU32(out, static_cast<std::uint32_t>(4 + chunks.size()));
  out.insert(out.end(), {'W', 'A', 'V', 'E'});
  out.insert(out.end(), chunks.begin(), chunks.end());
  return out;
}

// A mono WAVE of `frames` samples of one value.
inline std::vector<std::uint8_t> constantWave(std::size_t frames, std::int16_t value, std::uint16_t channels = 1) {
  return waveImage(std::vector<std::int16_t>(frames * channels, value), WaveFormat{1, channels});
}

// A mono WAVE whose sample i is `value(i)`.
inline std::vector<std::uint8_t> rampWave(std::size_t frames, const std::function<std::int16_t(std::size_t)>& value,
                                          std::uint16_t channels = 1) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    for (std::uint16_t c = 0; c < channels; ++c) samples.push_back(value(i));
  }
  return waveImage(samples, WaveFormat{1, channels});
}

// Pseudo-random 16-bit samples, interleaved for two channels, with the extremes of the range among them.
inline std::vector<std::int16_t> noiseSamples(std::size_t frames, std::uint32_t seed, std::uint16_t channels = 1) {
  std::vector<std::int16_t> samples(frames * channels);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    seed = seed * 1664525u + 1013904223u;
    samples[i] =
        i % 997 == 0 ? static_cast<std::int16_t>(i % 2 == 0 ? -32768 : 32767) : static_cast<std::int16_t>(seed >> 16);
  }
  return samples;
}

// The floats the pack once held for a sound of these samples, worked out apart from the loader: each frame the
// average over its channels of sample / 32768 in double precision, rounded to a float once.
inline std::vector<float> floatSound(const std::vector<std::int16_t>& samples, std::uint16_t channels = 1) {
  std::vector<float> values(samples.size() / channels);
  for (std::size_t i = 0; i < values.size(); ++i) {
    double sum = 0.0;
    for (std::uint16_t c = 0; c < channels; ++c) sum += samples[i * channels + c] / 32768.0;
    values[i] = static_cast<float>(sum / channels);
  }
  return values;
}

}  // namespace yorl::iotest
