// Linux wave output: an SDL2 audio device fed by queueing, polled by the audio thread.
#include "platform/wave_output.h"

#include <SDL.h>

#include "platform/linux/media/sdl_lock.h"

namespace yorl::platform {

namespace {

constexpr Uint32 kBufferBytes = WaveOutput::kBufferFrames * WaveOutput::kChannels * sizeof(std::int16_t);

class SdlWaveOutput final : public WaveOutput {
 public:
  explicit SdlWaveOutput(SDL_AudioDeviceID device) : device_(device) {}

  // Runs on the thread that used the device: SDL keeps per-thread data (its error text) for
  // threads it did not create, which is released here.
  ~SdlWaveOutput() override {
    SDL_ClearQueuedAudio(device_);
    SDL_CloseAudioDevice(device_);
    stopSdlSubsystem(SDL_INIT_AUDIO);
    SDL_TLSCleanup();
  }

  // Room for one more buffer while at most two are still waiting to be played.
  bool ready() override { return SDL_GetQueuedAudioSize(device_) <= 2 * kBufferBytes; }

  void write(std::span<const std::int16_t> samples) override {
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<WaveOutput> openWaveOutput() {
  if (!startSdlSubsystem(SDL_INIT_AUDIO)) {
    SDL_TLSCleanup();
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = WaveOutput::kFramesPerSecond;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = WaveOutput::kChannels;
  wanted.samples = 512;
  wanted.callback = nullptr;  // queued, not pulled by a callback
  SDL_AudioSpec obtained{};
  // No format changes allowed: SDL converts to whatever the hardware wants.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    stopSdlSubsystem(SDL_INIT_AUDIO);
    SDL_TLSCleanup();
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::make_unique<SdlWaveOutput>(device);
}

}  // namespace yorl::platform
