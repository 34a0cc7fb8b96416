// Reading the pack indexes and decoding sound files into mono samples.
#include "io/audio/sound_pack.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "core/sound_keys.h"
#include "io/audio/fast_sine.h"
#include "io/audio/wave.h"

namespace yorl {
namespace {

constexpr double kSemitone = 1.0594630943592953;
using audio_math::kPi;

bool skippedLine(std::string_view line) { return line.empty() || line.front() == '#'; }

bool isContainerName(const std::filesystem::path& path) { return path.extension().string() == ".cw"; }

std::optional<std::uint64_t> parseFrameNumber(std::string_view field) {
  if (field.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return value;
}

int16_t pcm16At(const std::uint8_t* p) { return static_cast<int16_t>(static_cast<std::uint16_t>(p[0] | p[1] << 8)); }

}  // namespace

std::optional<std::vector<std::string>> readIndexLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

bool isPlainPackFileName(std::string_view name) {
  return !name.empty() && name != ".." && name.find_first_of("/:\\") == std::string_view::npos;
}

std::optional<std::pair<std::string, std::string>> parseSoundIndexLine(std::string_view line) {
  if (skippedLine(line)) return std::nullopt;
  std::size_t bar = line.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  std::string_view file = line.substr(bar + 1);
  if (!isPlainPackFileName(file)) return std::nullopt;
  return std::pair{std::string(line.substr(0, bar)), std::string(file)};
}

std::optional<std::pair<std::string, MusicPackEntry>> parseMusicIndexLine(std::string_view line) {
  if (skippedLine(line)) return std::nullopt;
  std::string_view fields[4];
  std::size_t count = 0;
  std::size_t from = 0;
  while (count < 4) {
    std::size_t bar = line.find('|', from);
    fields[count++] = line.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from);
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  if (fields[0].empty() || !isPlainPackFileName(fields[1])) return std::nullopt;
  auto loopStart = parseFrameNumber(fields[2]);
  auto loopEnd = parseFrameNumber(fields[3]);
  if (!loopStart || !loopEnd) return std::nullopt;
  return std::pair{std::string(fields[0]), MusicPackEntry{std::string(fields[1]), *loopStart, *loopEnd}};
}

std::optional<std::vector<std::uint8_t>> readAudioFile(const std::filesystem::path& path, std::uintmax_t limit) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size < 44 || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank while being read is as unreadable as one that cannot be opened.
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

std::vector<float> loadSoundSamples(const std::filesystem::path& path, bool isMusic, std::string& soundError) {
  const bool container = isContainerName(path);
  auto bytes = readAudioFile(path, container ? kSoundFileLimit + kContainerHeaderAllowance : kSoundFileLimit);
  if (!bytes) return {};
  if (container) {
    if (!isMusic) {
      soundError = "CW container is not allowed for sound effects";
      return {};
    }
    try {
      CwContainer::decode(*bytes, kSoundFileLimit);
    } catch (const std::invalid_argument& e) {
      soundError = path.filename().string() + ": " + e.what();
      return {};
    }
  }
  WaveData wave = parseWave(*bytes, true);
  if (!wave.valid) return {};
  const std::size_t channels = static_cast<std::size_t>(wave.channels);
  const std::size_t frames = wave.size / (2 * channels);
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::uint8_t* frame = wave.data + i * 2 * channels;
    double sum = 0.0;
    for (std::size_t c = 0; c < channels; ++c) sum += pcm16At(frame + 2 * c) / 32768.0;
    samples[i] = static_cast<float>(sum / static_cast<double>(channels));
  }
  return samples;
}

std::vector<float> deriveShinyCry(const std::vector<float>& cry) {
  const std::size_t n = cry.size();
  const auto m = static_cast<std::size_t>(std::floor(static_cast<double>(n) / kSemitone));
  std::vector<float> out(6615 + m, 0.0f);
  for (std::size_t i = 0; i < 6615; ++i) {
    const double s = static_cast<double>(i) / 22050.0;
    const double e = std::sin(kPi * s / 0.3);
    out[i] = static_cast<float>(e * e * 0.075 * (0.5 * std::sin(2 * kPi * 1568 * s) + std::sin(2 * kPi * 1046.5 * s)));
  }
  for (std::size_t j = 0; j < m; ++j) {
    const double u = static_cast<double>(j) * kSemitone;
    const auto i = static_cast<std::size_t>(std::floor(u));
    const double f = u - static_cast<double>(i);
    out[6615 + j] = static_cast<float>((cry[std::min(n - 1, i + 1)] * f + cry[i] * (1.0 - f)) * 0.85);
  }
  return out;
}

void loadSoundPack(const std::filesystem::path& folder, SoundMap& sounds, std::string& soundError) {
  sounds.clear();
  soundError.clear();
  auto lines = readIndexLines(folder / "pack.txt");
  if (!lines) return;
  for (const std::string& line : *lines) {
    auto entry = parseSoundIndexLine(line);
    if (!entry) continue;
    const auto& [key, file] = *entry;
    // Every line is read (its errors count); the first loadable file of a key is kept.
    std::vector<float> samples =
        loadSoundSamples(folder / file, key.starts_with(sound_keys::kJinglePrefix), soundError);
    if (!samples.empty() && !sounds.contains(key)) sounds.emplace(key, std::move(samples));
  }
  std::vector<std::pair<std::string, std::vector<float>>> shiny;
  for (const auto& [key, samples] : sounds) {
    if (!key.starts_with(sound_keys::kCryPrefix)) continue;
    std::string shinyKey = std::string(sound_keys::kShinyPrefix) + key.substr(sound_keys::kCryPrefix.size());
    if (!sounds.contains(shinyKey)) shiny.emplace_back(std::move(shinyKey), deriveShinyCry(samples));
  }
  for (auto& [key, samples] : shiny) sounds.emplace(std::move(key), std::move(samples));
}

}  // namespace yorl
