// The audio thread's loop: one buffer per pass, commands run in order, errors logged and contained.
#include "io/audio/audio_thread.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>
#include <vector>

#include "io/audio/audio_event.h"
#include "platform/tick_count.h"

namespace yorl {

// Runs the sound output on its own thread: callers queue commands and store settings, and loop()
// turns them into one buffer at a time. Commands and the track request cross over under mutex_,
// the other settings one by one. run() opens the output, loads both packs, runs loop() and
// releases everything; loop() gathers the settings of each pass and has them rendered here. The
// caller keeps volume between buffers, and it moves 0.3 percent of the remaining way per frame, so
// a change glides: from 0.8 towards 1.0 the first step gives 0.8006.
void renderAudioBuffer(AudioMixer& mixer, const MixSettings& settings, double& volume, std::span<std::int16_t> out) {
  // The bound keeps both samples of a pair inside the span; with an odd size the last one stays
  // untouched.
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
    const StereoFrame frame =
        mixer.mixFrame(settings.musicOn, settings.soundsOn, settings.stereo, settings.duck, settings.levels);
    volume += (settings.targetVolume - volume) * 0.003;
    // The mixer limits a channel to 0.92, so the peak is about 30145 and fits 16 bits while volume
    // stays within 0..1.
    const float left = frame.left * 32767.0f;
    const float right = frame.right * 32767.0f;
    out[i] = static_cast<std::int16_t>(static_cast<std::int32_t>(left * volume));
    out[i + 1] = static_cast<std::int16_t>(static_cast<std::int32_t>(right * volume));
  }
}

AudioThread::AudioThread(std::filesystem::path audioFolder, LogFunction log, OutputFactory openOutput,
                         std::shared_ptr<PackFiles> packFiles)
    : audioFolder_(std::move(audioFolder)),
      log_(std::move(log)),
      openOutput_(std::move(openOutput)),
      packFiles_(packFiles ? std::move(packFiles) : systemPackFiles()) {
  // Set before the thread starts because run() clears it at its end; set later, it could mark a
  // finished thread as alive.
  alive_ = true;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    alive_ = false;
    throw std::system_error(e.code(), "thread constructor failed");
  }
}

AudioThread::~AudioThread() { stop(); }

void AudioThread::enqueue(AudioCommand command) {
  std::lock_guard guard(mutex_);
  // A full queue drops the new command and keeps the older ones in order.
  if (commands_.size() < kMaxCommands) commands_.push_back(std::move(command));
}

void AudioThread::playNamed(const std::string& name, double gain) {
  enqueue(AudioCommand{kNamedSoundKind, name, true, gain});
}

void AudioThread::playEvent(std::uint32_t kind, const std::string& name) {
  enqueue(AudioCommand{kind, name, false, 1.0});
}

void AudioThread::setActive(bool active) {
  windowActive.store(active);
  if (!active) {
    std::lock_guard guard(mutex_);
    commands_.clear();
  }
}

void AudioThread::setScene(const std::string& requestedTrack, bool forcedMusic, std::int32_t newTheme,
                           std::int32_t newAmbience) {
  {
    // One lock covers both values, so loop() reads a track together with its own forced flag.
    std::lock_guard guard(mutex_);
    requestedTrack_ = requestedTrack;
    forcedMusic_ = forcedMusic;
  }
  theme.store(newTheme);
  ambience.store(newAmbience);
}

void AudioThread::stop() {
  // Must precede the join, since the loads and loop() end on this flag. A second call finds
  // nothing to join.
  running.store(false);
  if (thread_.joinable()) thread_.join();
  std::lock_guard guard(mutex_);
  commands_.clear();
}

std::size_t AudioThread::pendingCommands() const {
  std::lock_guard guard(mutex_);
  return commands_.size();
}

void AudioThread::log(const std::string& line) {
  if (log_) log_(line);
}

void AudioThread::run() {
  std::unique_ptr<platform::WaveOutput> output;
  std::unique_ptr<AudioMixer> mixer;
  try {
    output = openOutput_ ? openOutput_() : platform::openWaveOutput();
    // Without an output the thread goes straight to the cleanup and logs nothing here.
    if (output) {
      mixer = std::make_unique<AudioMixer>();
      // The loads see the stop: a window closed meanwhile waits at most for one piece of one file.
      mixer->loadSoundPack(audioFolder_, *packFiles_, running);
      const std::string soundError = mixer->soundError();
      if (!soundError.empty()) log("AUDIO ASSET: " + soundError);
      mixer->music().loadPack(audioFolder_ / "music", packFiles_, running);
      // The index's own error is logged now: the first track's load starts with a clear error text.
      const std::string musicError = mixer->music().error();
      if (!musicError.empty()) log("MUSIC ASSET: " + musicError);
      loop(*output, *mixer, soundError, musicError);
    }
  } catch (const std::exception& e) {
    // Both are released before the log function runs, the mixer first.
    mixer.reset();
    output.reset();
    log(std::string("AUDIO ERROR: ") + e.what());
  } catch (...) {
    mixer.reset();
    output.reset();
    log("AUDIO ERROR: unknown exception");
  }
  mixer.reset();
  output.reset();
  // Cleared last: once it reads false, the mixer and the output are gone.
  alive_ = false;
}

// A bad command (an unknown event kind) is refused and logged on its own; it must not end the
// thread and leave the game silent until a restart.
void AudioThread::runCommand(AudioMixer& mixer, const AudioCommand& command) {
  try {
    if (command.named) {
      mixer.playNamed(command.name, command.gain);
    } else {
      mixer.schedule(command.kind, command.name, 1.0);
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory is not contained here: it passes through loop() to run(), which logs
    // it and ends the thread.
    throw;
  } catch (const std::exception& e) {
    log(std::string("AUDIO ERROR: ") + e.what());
  }
}

void AudioThread::loop(platform::WaveOutput& output, AudioMixer& mixer, std::string loggedSoundError,
                       std::string loggedMusicError) {
  std::vector<std::int16_t> buffer(platform::WaveOutput::kBufferFrames * platform::WaveOutput::kChannels);
  std::deque<AudioCommand> pending;
  std::string track;
  bool wasActive = true;
  bool wasForced = false;
  double volume = 0.8;
  while (running.load()) {
    if (!output.ready()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      continue;
    }
    const bool active = windowActive.load();
    // Acts once, on the change to inactive, not on each buffer that follows.
    if (wasActive && !active) mixer.silenceEffects();
    wasActive = active;

    bool forcedRequest;
    {
      std::lock_guard guard(mutex_);
      track = requestedTrack_;
      forcedRequest = forcedMusic_;
      // The swap keeps the lock short: the commands run after it is released, so callers do not
      // wait for them.
      pending.swap(commands_);
    }
    if (active) {
      for (const AudioCommand& command : pending) runCommand(mixer, command);
    }
    // Needed while inactive too: it discards those commands, and leftovers would be swapped back
    // into commands_ on the next pass.
    pending.clear();
    // A shiny cry that could not be derived when it was first played tells why, once.
    if (mixer.soundError() != loggedSoundError) {
      // The empty text is remembered as well, so an error that clears and returns is logged again.
      loggedSoundError = mixer.soundError();
      if (!loggedSoundError.empty()) log("AUDIO ASSET: " + loggedSoundError);
    }

    MusicPlayer& music = mixer.music();
    music.play(track);
    const bool sounds = soundsEnabled.load();
    const bool musicSwitch = musicEnabled.load();
    // Forced music sounds although the music switch is off, but only with sounds on and the window
    // active.
    const bool forced = sounds && forcedRequest && active && !musicSwitch;
    // The track moves on silently while music is off, so it restarts on the pass where forcing
    // begins.
    if (forced && !wasForced) music.restartCurrent();
    wasForced = forced;
    if (music.error() != loggedMusicError) {
      loggedMusicError = music.error();
      if (!loggedMusicError.empty()) log("MUSIC ASSET: " + loggedMusicError);
    }
    // Ambience 0 matches no ambience sound in the mixer, so an inactive window has none.
    mixer.setScene(theme.load(), active ? ambience.load() : 0);

    const std::uint64_t now = platform::tickCountMs();
    MixSettings settings;
    settings.musicOn = musicSwitch || forced;
    settings.soundsOn = active && sounds;
    settings.stereo = stereo.load();
    // With speakingUntil at 5000 the music is lowered at tick 4999 and released from 5000 on;
    // forced music is not lowered.
    settings.duck = !forced && now < speakingUntil.load();
    const std::int32_t effects = effectsLevel.load();
    // The values follow the field order of MixLevels. Forced music takes the effects level,
    // because it plays in place of an effect while music is off.
    settings.levels =
        MixLevels{forced ? effects : musicLevel.load(), effects, ambienceLevel.load(), duckingLevel.load()};
    settings.targetVolume = std::clamp(masterVolume.load(), 0, 100) / 100.0;
    renderAudioBuffer(mixer, settings, volume, buffer);
    output.write(buffer);
  }
}

}  // namespace yorl
