// The music player: looping tracks of the music pack with resume positions and crossfades.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "io/audio/sound_pack.h"

namespace yorl {

struct StereoFrame {
  float left = 0.0f;
  float right = 0.0f;
};

// Lives on the audio thread only.
class MusicPlayer {
 public:
  // A decoded track keeps the 16-bit samples of its file, one or two channels interleaved: each frame read is the
  // pair of floats (sample / 32768) a list of float frames would hold, in a quarter (mono) or half of the room.
  struct Track {
    std::vector<std::int16_t> samples;
    std::size_t channels = 1;
    std::uint64_t loopStart = 0;
    std::uint64_t loopEnd = 0;

    std::uint64_t frameCount() const { return samples.size() / channels; }
    StereoFrame frame(std::uint64_t index) const {
      const float left = static_cast<float>(samples[index * channels]) / 32768.0f;
      return StereoFrame{left, channels == 2 ? static_cast<float>(samples[index * 2 + 1]) / 32768.0f : left};
    }
  };
  using TrackPtr = std::shared_ptr<const Track>;

  // Resets the player and reads folder/"pack.txt" within the bounds of an index. The tracks are read through
  // `files` when first played; `keepGoing` is asked before every piece of a file (a cleared one ends the read).
  void loadPack(const std::filesystem::path& folder, std::shared_ptr<PackFiles> files = systemPackFiles(),
                const std::atomic<bool>& keepGoing = neverStop());
  // Decodes one entry's file; none when it is missing, invalid or its loop does not fit.
  TrackPtr loadTrack(const MusicPackEntry& entry);
  // Asks for the track of `name`; returns whether a track is current.
  bool play(const std::string& name);
  // The next mixed frame of the current and the fading track.
  StereoFrame nextFrame();
  // The next frame of one track at the stored position of `name`.
  StereoFrame trackFrame(const TrackPtr& track, const std::string& name);
  // Forced music starts: the current track restarts from its beginning at full level.
  void restartCurrent();

  bool hasTrack() const { return current_ != nullptr || previous_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::map<std::string, MusicPackEntry>& entries() const { return entries_; }
  const std::string& currentName() const { return currentName_; }
  double crossfade() const { return crossfade_; }
  // The next frame to play for `name`; 0 for a name never played.
  std::uint64_t position(const std::string& name) const;
  // Whether the decoded track of `name` is kept in the cache.
  bool cached(const std::string& name) const { return cache_.contains(name); }

 private:
  std::filesystem::path folder_;
  std::shared_ptr<PackFiles> files_ = systemPackFiles();
  const std::atomic<bool>* keepGoing_ = &neverStop();
  std::map<std::string, MusicPackEntry> entries_;
  std::map<std::string, TrackPtr> cache_;
  std::deque<std::string> recent_;
  std::map<std::string, std::uint64_t> positions_;
  std::string currentName_;
  std::string previousName_;
  std::string error_;
  TrackPtr current_;
  TrackPtr previous_;
  double crossfade_ = 1.0;
};

}  // namespace yorl
