// The game's own sound pack, made from its content: a cry for every species and a sound for every other key the
// game and its data ask for, written as 16-bit mono WAVE files at 22050 Hz with their "pack.txt".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace yorl {

class Database;
struct CryDesign;

namespace sound_pack {

inline constexpr std::int32_t kRate = 22050;

// Where a key of the pack comes from: the game's own table of named sounds, whose every key has a maker of its
// own; a species' cry; or a content table (a pastime's or a script package's sound), known only by its name.
enum class SoundSource { Table, Cry, Content };

// One key of the pack and the longest its sound may last.
struct RequestedSound {
  std::string key;
  double maxSeconds = 0;
  double minSeconds = 0;
  SoundSource source = SoundSource::Content;
};

// Every key the game can ask the pack for as a named sound, a cry or a jingle: the fixed keys of the game's table,
// a cry for every species of the content, the pastimes' sounds and the sounds the script host declares. Sorted.
std::vector<RequestedSound> requestedSounds(const Database& database);

// The samples (-1..1) of one species' cry, rendered from its design.
std::vector<float> makeCry(const CryDesign& design);
// The samples of any other key, made for what the key names and no longer than its longest. A key of the game's
// table without a maker of its own is a fault of the maker (std::logic_error), never a stand-in chime.
std::vector<float> makeNamedSound(const RequestedSound& sound);

struct PackFile {
  std::string key;
  std::string file;
  std::vector<std::uint8_t> bytes;
};

// Every file of the pack, in key order, with its WAVE bytes.
std::vector<PackFile> makeSoundPack(const Database& database);
// A 16-bit mono PCM WAVE image at 22050 Hz of the samples (clamped to -1..1).
std::vector<std::uint8_t> waveImage(const std::vector<float>& samples);
// The index "pack.txt" of the files.
std::string packIndex(const std::vector<PackFile>& files);
// Writes the files and the index into the folder (made when missing), rewriting only files whose bytes differ, and
// removes the WAVE files of keys no longer in the pack.
void writeSoundPack(const std::vector<PackFile>& files, const std::filesystem::path& folder);

}  // namespace sound_pack
}  // namespace yorl
