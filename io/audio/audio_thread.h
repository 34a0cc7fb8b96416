// The audio thread: settings and commands from the user-interface thread, mixed into the wave output.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "io/audio/audio_mixer.h"
#include "platform/wave_output.h"

namespace yorl {

// One queued request.
struct AudioCommand {
  std::uint32_t kind = 0;  // an AudioEvent value; kNamedSoundKind for a named sound
  std::string name;        // a sound-pack key or empty
  bool named = false;      // a named sound rather than an event cue
  double gain = 1.0;
};

// What one buffer is mixed with.
struct MixSettings {
  bool musicOn = true;
  bool soundsOn = true;
  bool stereo = true;
  bool duck = false;
  MixLevels levels;
  double targetVolume = 0.8;  // master volume / 100
};

// Mixes one interleaved stereo buffer (left first) and moves the volume ramp `volume` toward the
// target by 0.003 of the difference per frame.
void renderAudioBuffer(AudioMixer& mixer, const MixSettings& settings, double& volume, std::span<std::int16_t> out);

// Owned by the main window; the atomics and the operations below are written on the
// user-interface thread and read by the audio thread.
class AudioThread {
 public:
  static constexpr std::size_t kMaxCommands = 24;
  using LogFunction = std::function<void(const std::string&)>;
  using OutputFactory = std::function<std::unique_ptr<platform::WaveOutput>()>;

  // Starts the thread. `log` receives the lines "AUDIO ASSET: …", "MUSIC ASSET: …" and
  // "AUDIO ERROR: …"; `openOutput` opens the device (the system's wave output by default); `packFiles` reads the
  // packs' files (the system's by default). A stop while the packs load ends their load at the next piece of a file.
  // Throws std::system_error "thread constructor failed" when the thread cannot be created.
  explicit AudioThread(std::filesystem::path audioFolder, LogFunction log = {}, OutputFactory openOutput = {},
                       std::shared_ptr<PackFiles> packFiles = {});
  ~AudioThread();
  AudioThread(const AudioThread&) = delete;
  AudioThread& operator=(const AudioThread&) = delete;

  void playNamed(const std::string& name, double gain);
  void playEvent(std::uint32_t kind, const std::string& name);
  void setActive(bool active);
  void setScene(const std::string& requestedTrack, bool forcedMusic, std::int32_t theme, std::int32_t ambience);
  // Stops and joins the thread, then discards the queue. Safe to call twice.
  void stop();
  // Commands waiting for the thread (for the diagnostics).
  std::size_t pendingCommands() const;
  // Whether the thread is still running its loop (it ends when the device cannot be opened or
  // an error stopped it).
  bool threadAlive() const { return alive_.load(); }

  std::atomic<bool> running{true};
  std::atomic<bool> soundsEnabled{true};
  std::atomic<bool> musicEnabled{true};
  std::atomic<bool> windowActive{true};
  std::atomic<bool> stereo{true};
  std::atomic<std::int32_t> masterVolume{80};
  std::atomic<std::int32_t> musicLevel{100};
  std::atomic<std::int32_t> effectsLevel{100};
  std::atomic<std::int32_t> ambienceLevel{100};
  std::atomic<std::int32_t> duckingLevel{72};
  // Tick count (platform::tickCountMs) until which speech is expected.
  std::atomic<std::uint64_t> speakingUntil{0};
  std::atomic<std::int32_t> theme{0};
  std::atomic<std::int32_t> ambience{0};

 private:
  void run();
  void loop(platform::WaveOutput& output, AudioMixer& mixer, std::string loggedSoundError,
            std::string loggedMusicError);
  void runCommand(AudioMixer& mixer, const AudioCommand& command);
  void log(const std::string& line);
  void enqueue(AudioCommand command);

  std::filesystem::path audioFolder_;
  LogFunction log_;
  OutputFactory openOutput_;
  std::shared_ptr<PackFiles> packFiles_;
  mutable std::mutex mutex_;
  std::string requestedTrack_;
  bool forcedMusic_ = false;
  std::deque<AudioCommand> commands_;
  std::atomic<bool> alive_{false};
  std::thread thread_;
};

}  // namespace yorl
