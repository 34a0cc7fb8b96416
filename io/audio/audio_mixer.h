// The mixer of the audio thread: scheduled effect voices, the jingle, ambience and music in one stereo frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "io/audio/music_player.h"
#include "io/audio/sound_pack.h"
#include "io/audio/sound_voice.h"

namespace yorl {

// What the thread hands the mixer for one buffer; each 0..100, clamped by the mixer.
struct MixLevels {
  std::int32_t music = 100;
  std::int32_t effects = 100;
  std::int32_t ambience = 100;
  std::int32_t ducking = 72;
};

// Lives on the audio thread only and needs no lock.
class AudioMixer {
 public:
  static constexpr std::size_t kMaxVoices = 21;

  // Fills the sound pack from folder/"pack.txt" (once, when the thread starts); the load ends early once
  // `keepGoing` is clear.
  void loadSoundPack(const std::filesystem::path& folder, PackFiles& files = *systemPackFiles(),
                     const std::atomic<bool>& keepGoing = neverStop());
  // Plays a sound-pack entry by key: a "music." key becomes the jingle, any other key a voice.
  // A key the pack lacks plays nothing.
  void playNamed(const std::string& name, double gain);
  // Schedules a cue. A kind above 46 whose name the pack lacks throws std::out_of_range "array::at".
  void schedule(std::uint32_t kind, const std::string& name, double gain);
  // The next stereo frame, each channel within -0.92..0.92.
  StereoFrame mixFrame(bool musicOn, bool soundsOn, bool stereo, bool duck, const MixLevels& levels);
  void setScene(std::int32_t theme, std::int32_t ambience);
  // Drops every voice, the serialization and the jingle (the window lost the focus).
  void silenceEffects();

  MusicPlayer& music() { return music_; }
  // The sound pack; a shiny cry is derived when it is first played.
  SoundPack& sounds() { return sounds_; }
  const SoundPack& sounds() const { return sounds_; }
  const std::string& soundError() const { return sounds_.error(); }
  const std::deque<SoundVoice>& voices() const { return voices_; }
  std::uint64_t frame() const { return frame_; }
  std::uint64_t nextFree() const { return nextFree_; }
  bool jinglePlaying() const { return jingle_ != nullptr; }

 private:
  void startJingle(const SoundSamples* samples);

  SoundPack sounds_;
  MusicPlayer music_;
  const SoundSamples* jingle_ = nullptr;
  std::uint64_t jinglePosition_ = 0;
  double jingleBusGain_ = 1.0;
  std::deque<SoundVoice> voices_;
  std::uint64_t frame_ = 0;
  std::uint64_t nextFree_ = 0;
  std::uint32_t noiseState_ = 92385074u;
  double smoothedNoise_ = 0.0;
  std::int32_t currentTheme_ = 0;
  std::int32_t previousTheme_ = 0;
  std::int32_t ambienceKind_ = 0;
  double themeFade_ = 1.0;
  double duckGain_ = 1.0;
  double musicGain_ = 1.0;
  double effectsGain_ = 1.0;
  double ambienceGain_ = 1.0;
  std::int32_t footstepCount_ = 0;
};

}  // namespace yorl
