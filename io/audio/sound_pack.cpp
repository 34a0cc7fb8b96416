// Reading the pack indexes, decoding sound files into mono samples, and the sound pack with its bounds.
#include "io/audio/sound_pack.h"

#include <charconv>
#include <new>
#include <stdexcept>

#include "content/shiny_cry.h"
#include "core/sound_keys.h"
#include "io/audio/wave.h"

namespace yorl {
namespace {

// Turns a pack's text index and its files into samples held in memory. readPackIndex() splits the
// index into lines, the two line parsers turn each into an entry or nothing, and SoundPack::load()
// reads, decodes and adds the files in index order under limits on bytes read and bytes held. A
// bad line or file costs only itself, while a passed limit or an allocation failure ends the load
// and keeps the sounds added so far. find() looks sounds up and derives a shiny cry from the plain
// one on first request.
bool skippedLine(std::string_view line) { return line.empty() || line.front() == '#'; }

bool isContainerName(const std::filesystem::path& path) { return path.extension().string() == ".cw"; }

// An empty field counts as 0, which is different from no value: the latter makes the caller drop
// the whole line. Digits alone are accepted, and a number that does not fit 64 bits, such as
// 18446744073709551616, is refused by from_chars.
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

constexpr std::string_view kPastSampleLimit =
    "the pack's sounds would pass 64 MiB, this line and the ones after it are skipped";

}  // namespace

// The name is later joined to the pack's folder, and joining an absolute path would replace the
// folder, so separators and colons are refused along with "..".
bool isPlainPackFileName(std::string_view name) {
  return !name.empty() && name != ".." && name.find_first_of("/:\\") == std::string_view::npos;
}

std::optional<std::pair<std::string, std::string>> parseSoundIndexLine(std::string_view line) {
  if (skippedLine(line)) return std::nullopt;
  // The first bar splits key from file. A second bar stays in the file part, and an empty key is
  // accepted here.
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
  // Fields the line lacks stay empty and text past a fourth bar is ignored. "town|a.wav" therefore
  // gives loop start 0 and loop end 0, which the music player takes as the whole file.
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

std::string packFileError(const std::filesystem::path& file, std::string_view reason) {
  return file.filename().string() + ": " + std::string(reason);
}

PackIndex readPackIndex(const std::filesystem::path& folder, PackFiles& files, const std::atomic<bool>& keepGoing) {
  PackIndex index;
  const std::filesystem::path file = folder / "pack.txt";
  std::vector<std::uint8_t> bytes;
  const PackRead read = files.read(file, kPackIndexLimit, true, bytes, keepGoing);
  if (read.refusal == PackRefusal::notRegular) index.error = packFileError(file, "not a regular file");
  // An index that is missing, unreadable or stopped gives no lines and no error text.
  if (read.refusal != PackRefusal::none) return index;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (read.cut) {
    // The line the bound cut through is no line of the index.
    const std::size_t lastEnd = text.rfind('\n');
    // Keeps the text up to and including the last line end: "a|b\nc|d" becomes "a|b\n". Without a
    // line end nothing is kept.
    text = lastEnd == std::string_view::npos ? std::string_view() : text.substr(0, lastEnd + 1);
    index.error = packFileError(file, "larger than 1 MiB, the lines past it are skipped");
  }
  std::size_t start = 0;
  while (start < text.size()) {
    // Tested only while text remains, so an index of exactly the allowed number of lines reports
    // nothing. Blank and comment lines count too, since the parsers skip them later.
    if (index.lines.size() == kPackIndexLines) {
      index.error = packFileError(file, "more than 4096 lines, the lines past them are skipped");
      break;
    }
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    index.lines.emplace_back(line);
    // Steps over the line end; a final one leads to the end of the text and adds no empty line.
    start = end + 1;
  }
  return index;
}

// Empty samples mean the file gave no sound. `soundError` is written only for container failures,
// so a short or invalid wave leaves the earlier text in place. The container is decoded within
// `bytes`, which the caller must not expect unchanged.
SoundSamples decodeSoundFile(std::vector<std::uint8_t>& bytes, bool container, bool isMusic,
                             const std::string& fileName, std::string& soundError) {
  if (bytes.size() < 44) return {};
  if (container) {
    if (!isMusic) {
      soundError = "CW container is not allowed for sound effects";
      return {};
    }
    try {
      CwContainer::decode(bytes, kSoundFileLimit);
    } catch (const std::invalid_argument& e) {
      soundError = fileName + ": " + e.what();
      return {};
    }
  }
  const WaveData wave = parseWave(bytes, true);
  if (!wave.valid) return {};
  const std::size_t channels = static_cast<std::size_t>(wave.channels);
  const std::size_t frames = wave.size / (2 * channels);
  // Mono samples are copied as 16-bit values, at half the room of floats.
  if (channels == 1) {
    std::vector<std::int16_t> pcm(frames);
    for (std::size_t i = 0; i < frames; ++i) pcm[i] = pcm16At(wave.data + 2 * i);
    return SoundSamples(std::move(pcm));
  }
  // The average of two channels is no 16-bit value: such a sound keeps floats.
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::uint8_t* frame = wave.data + i * 2 * channels;
    double sum = 0.0;
    // Samples are scaled before they are averaged: 16384 and 0 give (0.5 + 0) / 2 = 0.25.
    for (std::size_t c = 0; c < channels; ++c) sum += pcm16At(frame + 2 * c) / 32768.0;
    samples[i] = static_cast<float>(sum / static_cast<double>(channels));
  }
  return SoundSamples(std::move(samples));
}

std::vector<float> loadSoundSamples(const std::filesystem::path& path, bool isMusic, std::string& soundError) {
  const bool container = isContainerName(path);
  std::vector<std::uint8_t> bytes;
  const std::uintmax_t limit = container ? kSoundFileLimit + kContainerHeaderAllowance : kSoundFileLimit;
  // A refused file returns no samples and leaves `soundError` untouched.
  if (systemPackFiles()->read(path, limit, false, bytes, neverStop()).refusal != PackRefusal::none) return {};
  return decodeSoundFile(bytes, container, isMusic, path.filename().string(), soundError).toFloats();
}

SoundSamples deriveShinyCry(const SoundSamples& cry) {
  // The cry's floats and the shiny cry's go once the 16-bit samples are made.
  return SoundSamples::rounded(shinyCryOf(cry.toFloats()));
}

void SoundPack::clear() {
  sounds_.clear();
  error_.clear();
  fileBytes_ = 0;
  derivedBytes_ = 0;
}

bool SoundPack::add(std::string key, SoundSamples samples) {
  // Measured before the move below, after which `samples` may be empty.
  const std::size_t bytes = samples.heldBytes();
  // The first sound of a key stays; a duplicate is not counted.
  if (!sounds_.emplace(std::move(key), std::move(samples)).second) return false;
  fileBytes_ += bytes;
  return true;
}

void SoundPack::load(const std::filesystem::path& folder, PackFiles& files, const std::atomic<bool>& keepGoing) {
  clear();
  // Names the file blamed if memory runs out; it follows the loop from the index to each sound
  // file.
  std::string current = "pack.txt";
  try {
    const PackIndex index = readPackIndex(folder, files, keepGoing);
    error_ = index.error;
    // One buffer for every file: it grows to the largest, and goes with the load.
    std::vector<std::uint8_t> bytes;
    std::uintmax_t read = 0;
    for (const std::string& line : index.lines) {
      if (!keepGoing.load()) return;
      auto entry = parseSoundIndexLine(line);
      if (!entry) continue;
      const auto& [key, file] = *entry;
      // A later line of a key already held could change no sound, only the last error text: its file is not read.
      if (sounds_.contains(key)) continue;
      current = file;
      // Checked before the read, so the total can pass the limit by one file.
      if (read >= kSoundPackReadLimit) {
        error_ =
            packFileError(file, "the pack's files passed 128 MiB read, this line and the ones after it are skipped");
        return;
      }
      const std::filesystem::path path = folder / file;
      const bool container = isContainerName(path);
      const std::uintmax_t limit = container ? kSoundFileLimit + kContainerHeaderAllowance : kSoundFileLimit;
      const PackRead got = files.read(path, limit, false, bytes, keepGoing);
      // Counted before decoding, which changes `bytes`, and for files that turn out invalid too,
      // since reading them cost the same.
      read += bytes.size();
      if (got.refusal == PackRefusal::stopped) return;
      if (got.refusal == PackRefusal::notRegular) error_ = packFileError(path, "not a regular file");
      if (got.refusal == PackRefusal::tooLarge) error_ = packFileError(path, "larger than 4 MiB");
      // Any other refusal skips this line alone, and missing or unreadable files do so without a
      // text.
      if (got.refusal != PackRefusal::none) continue;
      const bool isMusic = key.starts_with(sound_keys::kJinglePrefix);
      SoundSamples samples = decodeSoundFile(bytes, container, isMusic, file, error_);
      if (samples.empty()) continue;
      // The first sound that does not fit ends the load, even if a smaller one further down would
      // fit.
      if (fileBytes_ + samples.heldBytes() > kSoundPackSampleLimit) {
        error_ = packFileError(path, kPastSampleLimit);
        return;
      }
      add(key, std::move(samples));
    }
  } catch (const std::bad_alloc&) {
    // The buffers of the file that did not fit are gone by now; what was loaded stays.
    error_ = packFileError(current, "out of memory, this line and the ones after it are skipped");
  }
}

const SoundSamples* SoundPack::find(std::string_view key) {
  // Also finds shiny cries derived earlier, and a shiny sound from the pack itself goes before a
  // derived one.
  if (auto found = sounds_.find(key); found != sounds_.end()) return &found->second;
  if (!key.starts_with(sound_keys::kShinyPrefix)) return nullptr;
  std::string cryKey(sound_keys::kCryPrefix);
  // Swaps the shiny prefix for the cry prefix and keeps the rest of the key.
  cryKey += key.substr(sound_keys::kShinyPrefix.size());
  const auto cry = sounds_.find(cryKey);
  if (cry == sounds_.end()) return nullptr;
  // The size is worked out from the frame count, so a cry over the limit is refused before memory
  // is spent on it. Derived cries have their own total, apart from the bytes of the pack's files.
  if (derivedBytes_ + shinyCryFrames(cry->second.size()) * sizeof(std::int16_t) > kShinyCryLimit) {
    error_ = std::string(key) + ": the shiny cries derived passed 64 MiB, this one is not derived";
    return nullptr;
  }
  try {
    // The cry is derived before the entry is made, so running out of memory there leaves no entry
    // and the next request tries again.
    const auto [shiny, added] = sounds_.emplace(std::string(key), deriveShinyCry(cry->second));
    derivedBytes_ += shiny->second.heldBytes();
    return &shiny->second;
  } catch (const std::bad_alloc&) {
    error_ = std::string(key) + ": out of memory, the shiny cry is not derived";
    return nullptr;
  }
}

}  // namespace yorl
