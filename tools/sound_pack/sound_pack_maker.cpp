// The keys the game asks the pack for, and the pack's files: made, indexed and written.
#include "tools/sound_pack/sound_pack_maker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include "content/cry_design.h"
#include "content/database.h"
#include "core/sound_keys.h"
#include "script/packages/host_contract.h"

namespace yorl::sound_pack {

namespace {

// Writes `value` little-endian into `bytes` bytes at `at`.
void putLittleEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
  // The lowest byte goes first: 22050 (0x5622) in two bytes becomes 0x22, 0x56. Higher bytes are
  // dropped, and out must already reach past the last byte written.
  for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads exactly four characters, so a shorter tag needs padding, as in "fmt " with its blank.
void putTag(std::vector<std::uint8_t>& out, std::size_t at, std::string_view tag) {
  for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(tag[i]);
}

// A file name of the key that the pack index accepts: letters, digits, "_" and "-" only.
std::string fileNameOf(const std::string& key) {
  std::string name;
  for (const char c : key) {
    // Different keys can meet in one name, as "a.b" and "a_b" both give "a_b"; makeSoundPack
    // settles such clashes.
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    name += plain ? c : '_';
  }
  return name;
}

// No value means the file could not be opened, while an empty file gives an empty vector;
// writeIfChanged needs the two apart to create a file that is not there yet.
std::optional<std::vector<std::uint8_t>> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the file when its bytes differ, through a temporary file renamed over it, so a build never leaves half a
// file and an unchanged file keeps its time.
void writeIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (const auto existing = readAll(path); existing && *existing == bytes) return;
  const std::filesystem::path temporary = path.string() + ".part";
  {
    // The enclosing block closes the stream before the rename, so buffered bytes have left it by
    // then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("Cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace

// The map drops duplicates and sorts by key, so the same content gives the same order on each run.
// The first to add a key wins: a content name equal to a fixed key keeps the fixed sound's limits
// and its Table source, by which makeNamedSound insists on a maker.
std::vector<RequestedSound> requestedSounds(const Database& database) {
  std::map<std::string, RequestedSound> byKey;
  const auto add = [&byKey](std::string key, double maxSeconds, double minSeconds, SoundSource source) {
    if (key.empty()) return;
    byKey.try_emplace(key, RequestedSound{key, maxSeconds, minSeconds, source});
  };
  for (const sound_keys::NamedSound& sound : sound_keys::fixedNamedSounds())
    add(std::string(sound.key), sound.maxSeconds, 0, SoundSource::Table);
  // The number is written in decimal after the prefix, and makeSoundPack reads it back from there
  // to find the design.
  for (const auto& [number, species] : database.species) {
    add(std::string(sound_keys::kCryPrefix) + std::to_string(number), sound_keys::kCryMaxSeconds,
        sound_keys::kCryMinSeconds, SoundSource::Cry);
  }
  for (const auto& [character, options] : database.pastimes) {
    for (const Pastime& option : options)
      add(option.fifthText, sound_keys::kContentSoundMaxSeconds, 0, SoundSource::Content);
  }
  if (database.hostContract) {
    for (const std::string& name : database.hostContract->audio)
      add(name, sound_keys::kContentSoundMaxSeconds, 0, SoundSource::Content);
  }
  std::vector<RequestedSound> sounds;
  for (auto& [key, sound] : byKey) sounds.push_back(std::move(sound));
  return sounds;
}

// Builds a 44-byte header followed by 16-bit samples. Three samples make 6 data bytes, a file of
// 50 bytes and a RIFF size of 42, which leaves out the first 8 bytes.
std::vector<std::uint8_t> waveImage(const std::vector<float>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes), 0);
  putTag(out, 0, "RIFF");
  putLittleEndian(out, 4, 36 + dataBytes, 4);
  putTag(out, 8, "WAVE");
  putTag(out, 12, "fmt ");
  putLittleEndian(out, 16, 16, 4);
  putLittleEndian(out, 20, 1, 2);  // PCM
  putLittleEndian(out, 22, 1, 2);  // mono
  putLittleEndian(out, 24, kRate, 4);
  // Bytes per second, then bytes per sample frame, then bits per sample: all three follow from one
  // channel of two bytes and must change together with the sample loop.
  putLittleEndian(out, 28, kRate * 2, 4);
  putLittleEndian(out, 32, 2, 2);
  putLittleEndian(out, 34, 16, 2);
  putTag(out, 36, "data");
  putLittleEndian(out, 40, dataBytes, 4);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping comes before the conversion because a louder sample would not fit 16 bits: 1.5
    // becomes 32767, and -1.0 becomes -32767.
    const double clamped = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0);
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
    putLittleEndian(out, 44 + 2 * i, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

std::vector<PackFile> makeSoundPack(const Database& database) {
  const std::map<std::int32_t, CryDesign> designs = cryDesigns(database);
  std::vector<PackFile> files;
  std::set<std::string> names;
  for (const RequestedSound& sound : requestedSounds(database)) {
    std::vector<float> samples;
    const std::string& key = sound.key;
    if (sound.source == SoundSource::Cry) {
      // at() throws for a species without a design, so such a cry stops the whole pack before any
      // file is written.
      samples = makeCry(designs.at(std::stoi(key.substr(sound_keys::kCryPrefix.size()))));
    } else {
      samples = makeNamedSound(sound);
    }
    // A name already taken gets "_" appended until it is free: after "a.b" has taken "a_b", the
    // key "a_b" gets "a_b_". The sorted keys make this outcome repeatable.
    std::string name = fileNameOf(key);
    while (!names.insert(name).second) name += "_";
    files.push_back({key, name + ".wav", waveImage(samples)});
  }
  return files;
}

std::string packIndex(const std::vector<PackFile>& files) {
  std::string index =
      "# The game's own sound pack, made by orvane_sound_pack from the content: key|file, one a line.\n";
  // The original key is written out because the file name cannot be turned back into it.
  for (const PackFile& file : files) index += file.key + "|" + file.file + "\n";
  return index;
}

void writeSoundPack(const std::vector<PackFile>& files, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::set<std::string> kept;
  for (const PackFile& file : files) {
    writeIfChanged(folder / file.file, file.bytes);
    kept.insert(file.file);
  }
  std::error_code error;
  // Removes sounds left from an earlier pack; files with another extension stay. Errors in opening
  // the listing or removing a file go into error and do not stop the run.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".wav" && !kept.contains(name)) std::filesystem::remove(entry.path(), error);
  }
  // Written after the sounds, so the files a new index names are already in place.
  const std::string index = packIndex(files);
  writeIfChanged(folder / "pack.txt", std::vector<std::uint8_t>(index.begin(), index.end()));
}

}  // namespace yorl::sound_pack
