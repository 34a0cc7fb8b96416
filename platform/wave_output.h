// The wave output device: 22050 frames per second, two channels, signed 16-bit samples.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace yorl::platform {

// A polled output: the caller mixes one buffer whenever `ready` says the device has room for it
// and hands it over with `write`. At most three buffers are held by the device at a time.
// Used by one thread only.
class WaveOutput {
 public:
  static constexpr int kFramesPerSecond = 22050;
  static constexpr int kChannels = 2;
  static constexpr std::size_t kBufferFrames = 1102;  // about 50 ms

  virtual ~WaveOutput() = default;
  // The device can take one more buffer of kBufferFrames frames now.
  virtual bool ready() = 0;
  // Queues interleaved samples, left first.
  virtual void write(std::span<const std::int16_t> samples) = 0;
};

// Opens the default output device; none when it cannot be opened. On Linux this is an SDL2
// audio device (the driver follows SDL_AUDIODRIVER, so tests can use the dummy or disk driver).
std::unique_ptr<WaveOutput> openWaveOutput();

}  // namespace yorl::platform
