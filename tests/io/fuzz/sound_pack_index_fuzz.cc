// libFuzzer target: arbitrary bytes as a whole pack index ("pack.txt"), loaded as the sound pack and as the music pack
// from a folder held in memory, where every ".wav" file is a short mono WAVE and every ".cw" file a container of one.
// What the loaders keep must be what the index's lines say within its bounds: the first loadable line of each sound
// key, the last line of each music key, a shiny cry for every cry, nothing past 4096 lines or 1 MiB. A crash, a
// sanitizer report or a broken rule is a fault.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "io/audio/music_player.h"
#include "io/audio/pack_files.h"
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

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void putText(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// A mono 16-bit WAVE at 22050 Hz of 100 samples.
std::vector<std::uint8_t> shortWave() {
  std::vector<std::uint8_t> wave;
  putText(wave, "RIFF");
  putU32(wave, 236);
  putText(wave, "WAVEfmt ");
  putU32(wave, 16);
  putU32(wave, 1 | 1 << 16);  // PCM, one channel
  putU32(wave, 22050);
  putU32(wave, 44100);
  putU32(wave, 2 | 16 << 16);  // two bytes a frame, 16 bits a sample
  putText(wave, "data");
  putU32(wave, 200);
  for (int i = 0; i < 200; ++i) wave.push_back(static_cast<std::uint8_t>(i));
  return wave;
}

// The folder of the index under test: "pack.txt" is the input, the sound files are made up from their names.
class MemoryPackFiles final : public yorl::PackFiles {
 public:
  explicit MemoryPackFiles(std::string_view index) : index_(index), wave_(shortWave()) {
    container_ = yorl::CwContainer::encode(wave_);
  }

  yorl::PackRead read(const std::filesystem::path& file, std::uintmax_t limit, bool mayCut,
                      std::vector<std::uint8_t>& bytes, const std::atomic<bool>&) override {
    bytes.clear();
    const std::string name = file.filename().string();
    if (name == "pack.txt") {
      const bool longer = index_.size() > limit;
      if (longer && !mayCut) return {yorl::PackRefusal::tooLarge};
      const std::size_t size = longer ? static_cast<std::size_t>(limit) : index_.size();
      bytes.assign(index_.begin(), index_.begin() + static_cast<std::ptrdiff_t>(size));
      return {yorl::PackRefusal::none, longer};
    }
    if (name.ends_with(".wav")) {
      bytes = wave_;
      return {};
    }
    if (name.ends_with(".cw")) {
      bytes = container_;
      return {};
    }
    return {yorl::PackRefusal::missing};
  }

 private:
  std::string_view index_;
  std::vector<std::uint8_t> wave_;
  std::vector<std::uint8_t> container_;
};

// The lines the loaders are to read: split at LF with one CR removed, within the first MiB (the line cut there
// dropped) and the first 4096 lines; and whether either bound left lines out.
struct BoundedLines {
  std::vector<std::string_view> lines;
  bool cut = false;
  bool more = false;
};

BoundedLines boundedLines(std::string_view text) {
  BoundedLines bounded;
  if (text.size() > yorl::kPackIndexLimit) {
    bounded.cut = true;
    text = text.substr(0, yorl::kPackIndexLimit);
    const std::size_t lastEnd = text.rfind('\n');
    text = lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
  }
  std::size_t start = 0;
  while (start < text.size()) {
    if (bounded.lines.size() == yorl::kPackIndexLines) {
      bounded.more = true;
      break;
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bounded.lines.push_back(line);
    start = end + 1;
  }
  return bounded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto files = std::make_shared<MemoryPackFiles>(text);
  const BoundedLines bounded = boundedLines(text);

  // The sound keys that load: a ".wav" file always, a container only under a "music." key.
  std::set<std::string> sounds;
  std::map<std::string, yorl::MusicPackEntry> music;
  for (const std::string_view line : bounded.lines) {
    if (const auto sound = yorl::parseSoundIndexLine(line)) {
      const bool container = sound->second.size() > 3 && sound->second.ends_with(".cw");
      const bool loads = container ? sound->first.starts_with("music.") : sound->second.ends_with(".wav");
      if (loads) sounds.insert(sound->first);
    }
    if (auto entry = yorl::parseMusicIndexLine(line)) music[entry->first] = std::move(entry->second);
  }

  yorl::SoundPack pack;
  pack.load("pack", *files);
  require(pack.held().size() == sounds.size());
  for (const auto& [key, samples] : pack.held()) {
    require(sounds.contains(key));
    require(samples.size() == 100);
  }
  require(pack.fileSampleBytes() == 200 * sounds.size());
  // Every cry has its shiny cry: the index's own, else one derived while the derived ones fit their bound.
  std::size_t derivedBytes = 0;
  for (const std::string& key : sounds) {
    if (!key.starts_with("cry.")) continue;
    const std::string shiny = "shiny." + key.substr(4);
    const yorl::SoundSamples* found = pack.find(shiny);
    if (sounds.contains(shiny)) {
      require(found != nullptr && found->size() == 100);
    } else if (derivedBytes + (6615 + 94) * sizeof(std::int16_t) <= yorl::kShinyCryLimit) {
      require(found != nullptr && found->size() == 6615 + 94);
      derivedBytes += found->heldBytes();
    } else {
      require(found == nullptr &&
              pack.error().ends_with("the shiny cries derived passed 64 MiB, this one is not derived"));
    }
  }
  require(pack.derivedBytes() == derivedBytes);

  yorl::MusicPlayer player;
  player.loadPack("pack", files);
  // The index's own errors, which no track's load has cleared yet: the lines past 4096 replace the bytes past 1 MiB.
  std::string expected;
  if (bounded.cut) expected = "pack.txt: larger than 1 MiB, the lines past it are skipped";
  if (bounded.more) expected = "pack.txt: more than 4096 lines, the lines past them are skipped";
  require(player.error() == expected);
  require(player.entries().size() == music.size());
  for (const auto& [key, entry] : player.entries()) {
    const auto wanted = music.find(key);
    require(wanted != music.end() && wanted->second.file == entry.file &&
            wanted->second.loopStart == entry.loopStart && wanted->second.loopEnd == entry.loopEnd);
  }
  return 0;
}
