// The sound pack and music pack indexes ("pack.txt") and the loading of single sound files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yorl {

struct MusicPackEntry {
  std::string file;
  std::uint64_t loopStart = 0;
  std::uint64_t loopEnd = 0;  // 0 means the end of the track
};

using SoundMap = std::map<std::string, std::vector<float>, std::less<>>;

inline constexpr std::uintmax_t kSoundFileLimit = 4194304;       // 4 MiB
inline constexpr std::uintmax_t kMusicFileLimit = 50331648;      // 48 MiB
inline constexpr std::uintmax_t kContainerHeaderAllowance = 16;  // a container may be this much larger

// The lines of an index file: split at LF, one CR before it removed. Empty when it cannot be read.
std::optional<std::vector<std::string>> readIndexLines(const std::filesystem::path& file);

// A plain file name inside the pack folder: not empty, not "..", without "/", ":" or backslash.
bool isPlainPackFileName(std::string_view name);

// One line of the sound index: key and file, or none for a comment, an empty or a malformed line.
std::optional<std::pair<std::string, std::string>> parseSoundIndexLine(std::string_view line);
// One line of the music index, or none when the line is skipped.
std::optional<std::pair<std::string, MusicPackEntry>> parseMusicIndexLine(std::string_view line);

// The whole file when it is a regular file of at least 44 bytes and at most `limit` bytes.
std::optional<std::vector<std::uint8_t>> readAudioFile(const std::filesystem::path& path, std::uintmax_t limit);

// The mono samples (-1..1) of one sound file, or an empty list. A container is accepted only for
// "music." keys (`isMusic`); container errors are written to `soundError`.
std::vector<float> loadSoundSamples(const std::filesystem::path& path, bool isMusic, std::string& soundError);

// The shiny variant of a cry: a short sparkle, then the cry one semitone higher.
std::vector<float> deriveShinyCry(const std::vector<float>& cry);

// Fills `sounds` from folder/"pack.txt" (first loadable file of a key wins) and adds the derived
// shiny cries; `soundError` keeps the last error text.
void loadSoundPack(const std::filesystem::path& folder, SoundMap& sounds, std::string& soundError);

}  // namespace yorl
