// The music player: looping tracks of the music pack with resume positions and crossfades.
#pragma once

#include <array>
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
  struct Track {
    std::vector<StereoFrame> frames;
    std::uint64_t loopStart = 0;
    std::uint64_t loopEnd = 0;
  };
  using TrackPtr = std::shared_ptr<const Track>;

  // Resets the player and reads folder/"pack.txt".
  void loadPack(const std::filesystem::path& folder);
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
