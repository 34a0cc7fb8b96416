// libFuzzer target: arbitrary bytes as a sound pack's index text (every line read as a sound line and as a music
// line) and as a sound file (WAVE image and CW container). A line that reads must write back as the same line,
// found samples must lie inside the image, and a container that decodes must encode to the same bytes. A crash,
// sanitizer report or a broken rule is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/audio/sound_pack.h"
#include "io/audio/wave.h"

namespace {

// A broken rule names its line before the fuzzer records the input.
#define require(condition) requireAt((condition), __LINE__)
void requireAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "broken rule at line %d of %s\n", line, __FILE__);
  std::abort();
}

std::string frameText(std::uint64_t frame) { return frame == 0 ? std::string() : std::to_string(frame); }

void checkLine(std::string_view line) {
  if (const auto sound = yorl::parseSoundIndexLine(line)) {
    require(sound->first + "|" + sound->second == line);
    require(sound->first.find('|') == std::string::npos && yorl::isPlainPackFileName(sound->second));
  }
  if (const auto music = yorl::parseMusicIndexLine(line)) {
    const yorl::MusicPackEntry& entry = music->second;
    require(!music->first.empty() && yorl::isPlainPackFileName(entry.file));
    // The entry written the plain way reads as the same entry.
    const std::string written =
        music->first + "|" + entry.file + "|" + frameText(entry.loopStart) + "|" + frameText(entry.loopEnd);
    const auto again = yorl::parseMusicIndexLine(written);
    require(again && again->first == music->first && again->second.file == entry.file &&
            again->second.loopStart == entry.loopStart && again->second.loopEnd == entry.loopEnd);
  }
}

void checkWave(std::span<const std::uint8_t> bytes) {
  for (const bool strict : {true, false}) {
    const yorl::WaveData wave = yorl::parseWave(bytes, strict);
    if (!wave.valid) continue;
    require(wave.channels == 1 || wave.channels == 2);
    require(wave.size > 0 && wave.size % (2 * static_cast<std::size_t>(wave.channels)) == 0);
    require(wave.data >= bytes.data() && wave.size <= static_cast<std::size_t>(bytes.data() + bytes.size() - wave.data));
    if (strict) require(yorl::parseWave(bytes, false).valid);
  }
}

void checkContainer(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t> decoded(bytes.begin(), bytes.end());
  try {
    yorl::CwContainer::decode(decoded, yorl::kSoundFileLimit);
  } catch (const std::invalid_argument&) {
    return;
  }
  const std::vector<std::uint8_t> encoded = yorl::CwContainer::encode(decoded);
  require(std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end()));
  checkWave(decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Lines as the index reader splits them: at LF, one CR before it removed.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    checkLine(line);
    start = end + 1;
  }
  const std::span<const std::uint8_t> bytes(data, size);
  checkWave(bytes);
  checkContainer(bytes);
  return 0;
}
