// The sound pack and music pack indexes ("pack.txt"), the loading of sound files and the sound pack the mixer holds.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/audio/pack_files.h"
#include "io/audio/sound_samples.h"
#include "platform/bounded_file.h"

namespace yorl {

struct MusicPackEntry {
  std::string file;
  std::uint64_t loopStart = 0;
  std::uint64_t loopEnd = 0;  // 0 means the end of the track
};

using SoundMap = std::map<std::string, SoundSamples, std::less<>>;

inline constexpr std::uintmax_t kSoundFileLimit = platform::fileBound(platform::FileKind::soundFile);
inline constexpr std::uintmax_t kMusicFileLimit = platform::fileBound(platform::FileKind::musicFile);
inline constexpr std::uintmax_t kContainerHeaderAllowance = 16;  // a container may be this much larger
// What a pack's index may hold: the lines past either bound are skipped.
inline constexpr std::uintmax_t kPackIndexLimit = platform::fileBound(platform::FileKind::soundIndex);
inline constexpr std::size_t kPackIndexLines = 4096;
// The samples the sound pack keeps from its files, the bytes it reads from them, and the shiny cries it derives.
inline constexpr std::size_t kSoundPackSampleLimit = 67108864;    // 64 MiB
inline constexpr std::uintmax_t kSoundPackReadLimit = 134217728;  // 128 MiB
inline constexpr std::size_t kShinyCryLimit = 67108864;           // 64 MiB

// The lines of one pack's index, and the text of what was wrong with it (empty when nothing was).
struct PackIndex {
  std::vector<std::string> lines;
  std::string error;
};

// Reads folder/"pack.txt": its lines split at LF with one CR before it removed, at most kPackIndexLines of them from
// its first kPackIndexLimit bytes (a line cut by that bound is dropped). A missing or unreadable index is an empty
// one without an error; one that is no regular file is refused with one.
PackIndex readPackIndex(const std::filesystem::path& folder, PackFiles& files, const std::atomic<bool>& keepGoing);

// The text of an error about one of the pack's files: its name, ": " and what is wrong.
std::string packFileError(const std::filesystem::path& file, std::string_view reason);

// A plain file name inside the pack folder: not empty, not "..", without "/", ":" or backslash.
bool isPlainPackFileName(std::string_view name);

// One line of the sound index: key and file, or none for a comment, an empty or a malformed line.
std::optional<std::pair<std::string, std::string>> parseSoundIndexLine(std::string_view line);
// One line of the music index, or none when the line is skipped.
std::optional<std::pair<std::string, MusicPackEntry>> parseMusicIndexLine(std::string_view line);

// The samples of one sound file's bytes (decoded in place when it is a container), or an empty list. A container is
// accepted only for "music." keys (`isMusic`); its errors are written to `soundError`, named by `fileName`.
SoundSamples decodeSoundFile(std::vector<std::uint8_t>& bytes, bool container, bool isMusic,
                             const std::string& fileName, std::string& soundError);

// The mono samples (-1..1) of one sound file as floats, or an empty list (as the pack would hold them).
std::vector<float> loadSoundSamples(const std::filesystem::path& path, bool isMusic, std::string& soundError);

// The shiny variant of a cry (content/shiny_cry.h: a short sparkle, then the cry one semitone higher), derived from
// the cry's floats and rounded to 16-bit samples once.
SoundSamples deriveShinyCry(const SoundSamples& cry);

// The sound pack: every key of the index with the samples of the first of its files that loads, and the shiny cries,
// derived from the cries the first time each is asked for and kept from then on as 16-bit samples, as the files'.
class SoundPack {
 public:
  // Fills the pack from folder/"pack.txt" within the bounds above; the last error text is kept. `keepGoing` is asked
  // before every file and every piece of one: once it is clear the load ends and keeps what it has. Running out of
  // memory ends the load the same way.
  void load(const std::filesystem::path& folder, PackFiles& files = *systemPackFiles(),
            const std::atomic<bool>& keepGoing = neverStop());
  void clear();
  // Keeps `samples` under `key` as samples of the pack's files unless the key is held already (the first wins);
  // false when it was held.
  bool add(std::string key, SoundSamples samples);

  // The samples of `key`; a shiny cry the pack lacks is derived from its cry now and kept. None when there are none.
  const SoundSamples* find(std::string_view key);
  // Whether the pack holds `key` already (a shiny cry not yet derived is not held).
  bool holds(std::string_view key) const { return sounds_.find(key) != sounds_.end(); }
  // What the pack holds so far.
  const SoundMap& held() const { return sounds_; }
  // The last error text, empty when none.
  const std::string& error() const { return error_; }
  // The bytes of samples held from the files and of the shiny cries derived since.
  std::size_t fileSampleBytes() const { return fileBytes_; }
  std::size_t derivedBytes() const { return derivedBytes_; }

 private:
  SoundMap sounds_;
  std::string error_;
  std::size_t fileBytes_ = 0;
  std::size_t derivedBytes_ = 0;
};

}  // namespace yorl
