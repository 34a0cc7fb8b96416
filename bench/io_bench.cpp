// Benchmarks of the audio mixer: one second of output with 21 voices, music and ambience.
#include <benchmark/benchmark.h>

#include "io/audio/audio_mixer.h"
#include "io/audio/audio_thread.h"

namespace {

constexpr int kFramesPerSecond = 22050;
constexpr int kThemeFadeFrames = 16538;

// 21 synthesized footstep voices sounding through the whole second (each lasts 0.3 s and the
// next 21 follow as soon as they end), over the battle theme and the forest ambience, with
// ducking: the most the mixer is asked to do at once. The scene is set before timing starts, so
// this measures the steady state rather than the 0.75 s after a theme change.
void BM_MixOneSecondWith21SynthesizedVoices(benchmark::State& state) {
  const yorl::MixLevels levels{};
  yorl::AudioMixer mixer;
  mixer.setScene(4, 4);
  for (int frame = 0; frame < kThemeFadeFrames; ++frame) mixer.mixFrame(true, true, true, true, levels);
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      if (mixer.voices().empty()) {
        for (int voice = 0; voice < 21; ++voice) mixer.schedule(static_cast<std::uint32_t>(voice % 3), "", 1.0);
      }
      benchmark::DoNotOptimize(mixer.mixFrame(true, true, true, true, levels));
    }
  }
  state.counters["x_real_time"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixOneSecondWith21SynthesizedVoices)->Unit(benchmark::kMillisecond);

// The same load during a theme crossfade, when two themes are synthesized per frame.
void BM_MixOneSecondDuringThemeCrossfade(benchmark::State& state) {
  const yorl::MixLevels levels{};
  yorl::AudioMixer mixer;
  int theme = 0;
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
      if (frame % kThemeFadeFrames == 0) mixer.setScene(theme = (theme + 1) % 5, 4);
      if (mixer.voices().empty()) {
        for (int voice = 0; voice < 21; ++voice) mixer.schedule(static_cast<std::uint32_t>(voice % 3), "", 1.0);
      }
      benchmark::DoNotOptimize(mixer.mixFrame(true, true, true, true, levels));
    }
  }
  state.counters["x_real_time"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MixOneSecondDuringThemeCrossfade)->Unit(benchmark::kMillisecond);

// One second rendered into 16-bit buffers the way the audio thread does it.
void BM_RenderOneSecondOfBuffers(benchmark::State& state) {
  yorl::MixSettings settings;
  settings.duck = true;
  std::vector<std::int16_t> buffer(2 * 1102);
  yorl::AudioMixer mixer;
  mixer.setScene(1, 4);
  double volume = 0.8;
  for (int frame = 0; frame < kThemeFadeFrames; ++frame) mixer.mixFrame(true, true, true, true, settings.levels);
  for (auto _ : state) {
    for (int frame = 0; frame < kFramesPerSecond; frame += 1102) {
      if (mixer.voices().empty()) {
        for (int voice = 0; voice < 21; ++voice) mixer.schedule(static_cast<std::uint32_t>(25 + voice % 4), "", 1.0);
      }
      yorl::renderAudioBuffer(mixer, settings, volume, buffer);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["x_real_time"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderOneSecondOfBuffers)->Unit(benchmark::kMillisecond);

}  // namespace
