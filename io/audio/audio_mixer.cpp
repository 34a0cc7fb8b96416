// Mixer: cue scheduling and serialization, and the per-frame mix of music, jingle, ambience and voices.
#include "io/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "core/sound_keys.h"
#include "io/audio/audio_event.h"
#include "io/audio/fast_sine.h"
#include "io/audio/synthesis.h"

namespace yorl {
namespace {

using audio_math::kPi;
// The scheduling constants count frames of the mixer's clock, frame_, at 22050 per second.
constexpr std::uint64_t kLookAhead = 88200;       // 4 s
constexpr std::uint64_t kPoisonStepDelay = 6615;  // 0.3 s
// Half a second: a longer queued cue lets the next one start while it is still sounding.
constexpr std::uint64_t kSerialGapCap = 11025;
constexpr std::uint64_t kCuePause = 441;  // 20 ms
constexpr std::uint64_t kShakePause = 11025;
constexpr double kThemeFadeStep = 1.0 / 16537.5;  // 0.75 s
constexpr float kClip = 0.92f;

// Turns a percentage into a factor and limits it first: 72 gives 0.72, 130 gives 1.0.
double level(std::int32_t value) { return std::clamp(value, 0, 100) / 100.0; }

}  // namespace

void AudioMixer::loadSoundPack(const std::filesystem::path& folder, PackFiles& files,
                               const std::atomic<bool>& keepGoing) {
  // Voices and the jingle point into the pack; none may outlive a reload.
  voices_.clear();
  jingle_ = nullptr;
  sounds_.load(folder, files, keepGoing);
}

// Replaces a jingle that is still playing. The samples are borrowed from sounds_, not owned.
void AudioMixer::startJingle(const SoundSamples* samples) {
  jingle_ = samples;
  jinglePosition_ = 0;
}

void AudioMixer::playNamed(const std::string& name, double gain) {
  const SoundSamples* found = sounds_.find(name);
  if (found == nullptr) return;
  // A jingle bypasses the voices and the queue, and the gain is not applied to it.
  if (name.starts_with(sound_keys::kJinglePrefix)) {
    startJingle(found);
    return;
  }
  schedule(kNamedSoundKind, name, gain);
}

// Places a cue on the frame clock. A queued cue starts at nextFree_ and then moves it: 22050
// frames of samples queued at frame 1000 on an idle queue give 1000 + 11025 + 441, so the next
// queued cue starts at 12466. An immediate cue starts now and leaves nextFree_ alone.
void AudioMixer::schedule(std::uint32_t kind, const std::string& name, double gain) {
  if (name.empty()) {
    std::string_view jingle = audioEventJingle(kind);
    if (!jingle.empty()) {
      // If the pack lacks the jingle, the cue carries on below as a normal voice.
      if (const SoundSamples* found = sounds_.find(jingle)) {
        startJingle(found);
        return;
      }
    }
  }
  const bool train = sound_keys::isTransitSound(name);
  bool immediate;
  if (train) {
    // Transit sounds never overlap: the new one removes the old one and starts at once.
    std::erase_if(voices_, [](const SoundVoice& v) { return v.train; });
    immediate = true;
  } else {
    immediate = audioEventImmediate(kind);
  }
  const auto event = static_cast<AudioEvent>(kind);
  // A menu move or an empty-room cue replaces its own earlier sound instead of queueing behind it.
  if (event == AudioEvent::MenuMove || event == AudioEvent::EmptyRoom)
    std::erase_if(voices_, [kind](const SoundVoice& v) { return v.kind == kind; });
  // Tested after the removals above, so a cue that replaces its own earlier sound finds a free
  // slot.
  if (voices_.size() >= kMaxVoices) return;
  std::uint64_t start = immediate ? frame_ : std::max(frame_, nextFree_);
  if (event == AudioEvent::PoisonStep) start = std::max(start, frame_ + kPoisonStepDelay);
  // A cue that would start over 4 s late is dropped; at exactly kLookAhead it is still taken.
  if (start > frame_ + kLookAhead) return;

  const SoundSamples* samples = name.empty() ? nullptr : sounds_.find(name);
  // The kind's own key is the fallback for a missing name. The lookup can throw for an unknown
  // kind, and does so before a voice is added or nextFree_ moves.
  if (samples == nullptr) samples = sounds_.find(audioEventKey(kind));
  const std::int32_t length =
      samples != nullptr ? static_cast<std::int32_t>(samples->size()) : audioEventSynthesizedLength(kind);

  double pan = 0.0;
  if (audioEventFootstep(kind)) {
    // Counts accepted footsteps only, so the sides keep alternating. A pan of -0.24 gives factors
    // of 1.24 left and 0.76 right.
    pan = footstepCount_ % 2 == 0 ? -0.24 : 0.24;
    ++footstepCount_;
  }
  voices_.push_back(SoundVoice{kind, start, length, pan, 0.0, samples, train, gain});

  if (!immediate) {
    std::uint64_t gap = static_cast<std::uint64_t>(length);
    // Cries and ball sounds hold the queue for their full length; the cap applies to the rest.
    if (!name.starts_with(sound_keys::kCryPrefix) && !name.starts_with(sound_keys::kBallPrefix))
      gap = std::min(gap, kSerialGapCap);
    const std::uint64_t pause = name == sound_keys::kBallShake ? kShakePause : kCuePause;
    nextFree_ = start + gap + pause;
  }
}

void AudioMixer::setScene(std::int32_t theme, std::int32_t ambience) {
  // Runs for every buffer, so the fade may restart only when the theme really changes.
  if (theme != currentTheme_) {
    previousTheme_ = currentTheme_;
    currentTheme_ = theme;
    themeFade_ = 0.0;
  }
  ambienceKind_ = ambience;
}

void AudioMixer::silenceEffects() {
  voices_.clear();
  // Without this the next queued cue would still wait for voices that are gone.
  nextFree_ = frame_;
  jingle_ = nullptr;
  jingleBusGain_ = 1.0;
}

// Must run once per output frame, since it advances the clock, the noise, the gains and the track
// even when music or sounds are off. Music comes first, then the jingle, ambience and voices, then
// the mono fold and the limit.
StereoFrame AudioMixer::mixFrame(bool musicOn, bool soundsOn, bool stereo, bool duck, const MixLevels& levels) {
  const double t = static_cast<double>(frame_) / 22050.0;

  // A xorshift step: zero would stay zero for good, but the start value is not zero and the step
  // never produces it from another value.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  const double noise = noiseState_ * (1.0 / 2147483648.0) - 1.0;
  smoothedNoise_ += (noise - smoothedNoise_) * 0.012;

  // With ducking at 72 the music heads for 0.28 of its level, covering most of the way in about 30
  // ms.
  const double duckTarget = duck ? 1.0 - level(levels.ducking) : 1.0;
  duckGain_ += (duckTarget - duckGain_) * 0.0015;
  themeFade_ = std::min(1.0, themeFade_ + kThemeFadeStep);
  musicGain_ += (level(levels.music) - musicGain_) * 0.003;
  effectsGain_ += (level(levels.effects) - effectsGain_) * 0.003;
  ambienceGain_ += (level(levels.ambience) - ambienceGain_) * 0.003;

  // The track keeps moving while music is off.
  const StereoFrame track = music_.nextFrame();
  double left = 0.0;
  double right = 0.0;
  if (musicOn) {
    if (music_.hasTrack()) {
      left = track.left * 0.24;
      right = track.right * 0.24;
    } else {
      auto [currentLeft, currentRight] = synthesizeThemeStereo(currentTheme_, t);
      // The min above lets the fade reach exactly 1.0, after which the old theme is no longer
      // synthesized.
      if (themeFade_ < 1.0) {
        auto [previousLeft, previousRight] = synthesizeThemeStereo(previousTheme_, t);
        left = (previousLeft * (1.0 - themeFade_) + currentLeft * themeFade_) * 0.12;
        right = (previousRight * (1.0 - themeFade_) + currentRight * themeFade_) * 0.12;
      } else {
        left = currentLeft * 0.12;
        right = currentRight * 0.12;
      }
    }
    left *= duckGain_;
    right *= duckGain_;
  }

  // Lowers the music to a tenth under a jingle. It is applied before the jingle is added, so the
  // jingle keeps its strength.
  jingleBusGain_ += ((jingle_ != nullptr ? 0.1 : 1.0) - jingleBusGain_) * 0.0004;
  left *= jingleBusGain_;
  right *= jingleBusGain_;
  if (jingle_ != nullptr) {
    // The position advances with music off too, so the jingle still ends on time.
    const double sample = (*jingle_)[jinglePosition_++];
    if (musicOn) {
      left += sample * 0.3 * duckGain_;
      right += sample * 0.3 * duckGain_;
    }
    if (jinglePosition_ >= jingle_->size()) jingle_ = nullptr;
  }
  left *= musicGain_;
  right *= musicGain_;

  if (soundsOn) {
    double ambience = 0.0;
    if (ambienceKind_ == 2 || ambienceKind_ == 4) {
      ambience += smoothedNoise_ * 0.25 * (0.4 * audio_math::sin(2.0 * kPi * 0.11 * t) + 0.6);
    } else if (ambienceKind_ == 3) {
      ambience += smoothedNoise_ * 0.36 + noise * 0.006;
    }
    if (ambienceKind_ == 1 || ambienceKind_ == 4) {
      const double p = std::fmod(t, 8.3);
      if (p < 0.32) {
        // The squared half sine starts and ends at zero, so the sound has no hard edge.
        const double s = audio_math::sin(kPi * p / 0.32);
        ambience +=
            s * s * audio_math::sin(2.0 * kPi * p * (2100.0 + 600.0 * audio_math::sin(2.0 * kPi * 7.0 * p))) * 0.012;
      }
    } else if (ambienceKind_ == 5) {
      const double p = std::fmod(t, 3.7);
      if (p < 0.7) ambience += std::exp(-12.0 * p) * audio_math::sin(2.0 * kPi * 1250.0 * p) * 0.017;
    }
    right += ambienceGain_ * ambience;
    left += 0.85 * ambienceGain_ * ambience;
  }

  // Finished voices must go before the loop below: this keeps k under length, and so inside the
  // samples.
  std::erase_if(voices_,
                [this](const SoundVoice& v) { return v.start + static_cast<std::uint64_t>(v.length) <= frame_; });
  for (SoundVoice& voice : voices_) {
    if (frame_ < voice.start) continue;
    const std::uint64_t k = frame_ - voice.start;
    double s = voice.samples != nullptr ? 0.38 * (*voice.samples)[k]
                                        : 0.24 * synthesizeEffect(voice, static_cast<double>(k) / 22050.0, noise);
    if (soundsOn) {
      s *= voice.gain * effectsGain_;
      left += s * (1.0 - voice.pan);
      right += s * (1.0 + voice.pan);
    }
  }

  ++frame_;
  if (!stereo) {
    const double mono = (left + right) / 2.0;
    left = mono;
    right = mono;
  }
  return StereoFrame{std::clamp(static_cast<float>(left), -kClip, kClip),
                     std::clamp(static_cast<float>(right), -kClip, kClip)};
}

}  // namespace yorl
