// The pack's named sounds: each made for the moment its key names, at the level of the game's synthesized cues.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "core/audio_event.h"
#include "core/sound_keys.h"
#include "io/audio/audio_event.h"
#include "io/audio/sound_voice.h"
#include "io/audio/synthesis.h"
#include "tools/sound_pack/sound_pack_maker.h"
#include "tools/sound_pack/tones.h"

namespace yorl::sound_pack {

namespace {

namespace keys = sound_keys;

// The synthesized cues reach about this peak once the mixer has scaled them; a named sound plays louder in the mix
// (0.38 against 0.24), so its samples peak lower to sound beside them.
constexpr double kCuePeak = 0.34;
constexpr double kJinglePeak = 0.5;

using Maker = std::function<std::vector<float>(ToneRandom&)>;

// A chord of notes struck together or one after another, each with its octave and a bell-like decay.
void bell(std::vector<float>& out, double start, double note, double length, double gain) {
  addTone(out, {start, length, noteHz(note), noteHz(note), gain, 4, 1.6, 0.004, length / 3.5, 0.05});
  addTone(out, {start, length * 0.6, noteHz(note + 12), noteHz(note + 12), gain * 0.25, 1, 1, 0.002, length / 6, 0.03});
}

// A rising line of notes, then the last one held with its chord: the shape of a short success jingle.
std::vector<float> fanfare(const std::vector<double>& notes, double step, double hold,
                           const std::vector<double>& chord) {
  std::vector<float> out;
  double t = 0;
  for (const double note : notes) {
    addTone(out, {t, step * 1.6, noteHz(note), noteHz(note), 0.5, 6, 1.3, 0.006, step * 1.2, 0.03});
    t += step;
  }
  for (const double note : chord) {
    addTone(out, {t, hold, noteHz(note), noteHz(note), 0.32, 6, 1.4, 0.01, 0, hold * 0.5, 5.5, 0.12});
  }
  normalizePeak(out, kJinglePeak);
  return out;
}

std::vector<float> ballThrow(ToneRandom& random) {
  std::vector<float> out;
  // The whoosh of the throw rises, then the ball opens with a pop.
  addNoise(out, random, 0.0, 0.42, 0.18, 0.9, [](double t) { return window(t, 0.42, 0.2, 0.1) * (0.3 + t); });
  addTone(out, {0.0, 0.42, 300, 900, 0.18, 1, 1, 0.2, 0, 0.1});
  addTone(out, {0.42, 0.2, 1200, 500, 0.6, 3, 1.2, 0.001, 0.04, 0.02});
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> ballShake(ToneRandom& random) {
  std::vector<float> out;
  // One shake is one knock-knock of the ball on the ground with a little rattle: each is heard as one beat.
  addTone(out, {0.0, 0.12, 240, 200, 0.8, 4, 1.5, 0.001, 0.03, 0.01});
  addTone(out, {0.13, 0.12, 260, 210, 0.65, 4, 1.5, 0.001, 0.03, 0.01});
  addNoise(out, random, 0.0, 0.26, 0.5, 0.25, [](double t) { return strike(t, 0.05) + strike(t - 0.13, 0.05); });
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> ballBreakFree(ToneRandom& random) {
  std::vector<float> out;
  // The ball bursts open: a sharp pop, a springing rise as the Dizirud leaps out, and the two halves clattering.
  addNoise(out, random, 0.0, 0.08, 0.6, 1.0, [](double t) { return strike(t, 0.015); });
  addTone(out, {0.0, 0.06, 1400, 500, 0.5, 3, 1.2, 0.001, 0.02, 0.01});
  addTone(out, {0.05, 0.2, 350, 1300, 0.35, 3, 1.4, 0.01, 0, 0.05, 18, 0.8});
  addTone(out, {0.3, 0.07, 330, 290, 0.55, 4, 1.5, 0.001, 0.02, 0.01});
  addTone(out, {0.41, 0.07, 300, 260, 0.4, 4, 1.5, 0.001, 0.02, 0.01});
  addNoise(out, random, 0.3, 0.2, 0.5, 0.2, [](double t) { return strike(t, 0.02) + strike(t - 0.11, 0.02); });
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> battleFlee(ToneRandom& random) {
  std::vector<float> out;
  // Quick steps running off, each a little softer and sooner than the last.
  double t = 0;
  double gap = 0.14;
  for (int step = 0; step < 7; ++step) {
    const double level = 1.0 - step * 0.12;
    addNoise(out, random, t, 0.08, 0.3, level, [](double u) { return strike(u, 0.02); });
    addTone(out, {t, 0.08, 140, 110, 0.5 * level, 2, 1, 0.001, 0.02, 0.01});
    t += gap;
    gap *= 0.9;
  }
  addNoise(out, random, 0.0, t + 0.1, 0.12, 0.25, [t](double u) { return window(u, t + 0.1, 0.3, 0.3); });
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> trainDepart(ToneRandom& random) {
  std::vector<float> out;
  // The whistle, then the engine's chuffs, slow and speeding up as the train pulls away.
  addTone(out, {0.0, 0.8, noteHz(74), noteHz(74), 0.35, 5, 1.2, 0.05, 0, 0.15, 6, 0.1});
  addTone(out, {0.0, 0.8, noteHz(78), noteHz(78), 0.3, 5, 1.2, 0.05, 0, 0.15, 6, 0.1});
  addNoise(out, random, 0.0, 0.8, 0.7, 0.08, [](double t) { return window(t, 0.8, 0.05, 0.15); });
  double t = 0.9;
  double gap = 0.36;
  while (t < 2.3) {
    addNoise(out, random, t, 0.16, 0.25, 0.9, [](double u) { return window(u, 0.16, 0.01, 0.12); });
    t += gap;
    gap = std::max(0.12, gap * 0.85);
  }
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> trainRide(ToneRandom& random) {
  std::vector<float> out;
  // The wheels' clickety-clack over the rail joints on a low rumble, fading in and out.
  const double length = 3.3;
  addNoise(out, random, 0.0, length, 0.04, 1.2, [length](double t) { return window(t, length, 0.6, 0.8); });
  for (double t = 0.3; t < length - 0.3; t += 0.55) {
    const double fade = window(t, length, 0.8, 0.8);
    addTone(out, {t, 0.06, 520, 480, 0.5 * fade, 3, 1, 0.001, 0.015, 0.01});
    addTone(out, {t + 0.12, 0.06, 480, 440, 0.45 * fade, 3, 1, 0.001, 0.015, 0.01});
  }
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> shipDepart(ToneRandom& random) {
  std::vector<float> out;
  // Two blasts of the ship's deep horn, a bell on deck, then the propeller churning the water as it casts off.
  for (const double start : {0.0, 0.75}) {
    const double blast = start == 0.0 ? 0.6 : 0.9;
    addTone(out, {start, blast, 98, 98, 0.45, 10, 0.9, 0.06, 0, 0.15, 0.8, 0.05});
    addTone(out, {start, blast, 123.5, 123.5, 0.3, 8, 1.0, 0.06, 0, 0.15, 0.8, 0.05});
  }
  bell(out, 1.75, 81, 0.6, 0.25);
  bell(out, 1.95, 81, 0.45, 0.2);
  addNoise(out, random, 1.0, 1.45, 0.05, 2.2,
           [](double t) { return window(t, 1.45, 0.6, 0.3) * (0.7 + 0.3 * std::sin(2 * kPi * 2.2 * t)); });
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> shipRide(ToneRandom& random) {
  std::vector<float> out;
  // At sea: the swell rising and falling against the hull, a slap of water on each wave, the engine's slow throb
  // and the timbers creaking as the ship rolls.
  const double length = 3.3;
  addNoise(out, random, 0.0, length, 0.08, 1.6, [length](double t) {
    const double swell = 0.5 - 0.5 * std::cos(2 * kPi * t / 1.1);
    return window(t, length, 0.5, 0.8) * (0.25 + 0.75 * swell);
  });
  for (double t = 0.5; t < length - 0.4; t += 1.1) {
    addNoise(out, random, t, 0.25, 0.35, 0.5 * window(t, length, 0.6, 0.8), [](double u) { return strike(u, 0.06); });
  }
  for (double t = 0.1; t < length - 0.2; t += 0.24) {
    addTone(out, {t, 0.2, 62, 58, 0.2 * window(t, length, 0.6, 0.8), 6, 1.3, 0.02, 0.07, 0.05});
  }
  addTone(out, {1.3, 0.45, 240, 190, 0.08, 4, 1.0, 0.15, 0, 0.2, 9, 0.6});
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> evolution(ToneRandom&) {
  std::vector<float> out;
  // A shimmer that climbs while the change takes place.
  for (int i = 0; i < 12; ++i) bell(out, i * 0.24, 60 + i * 2, 0.5, 0.35);
  addTone(out, {0.0, 3.2, noteHz(48), noteHz(60), 0.22, 5, 1.3, 0.4, 0, 0.5, 5, 0.2});
  normalizePeak(out, kJinglePeak);
  return out;
}

std::vector<float> vendingDispense(ToneRandom& random) {
  std::vector<float> out;
  // The button's beep, the machine's whirr and the can dropping into the tray.
  addTone(out, {0.0, 0.08, 1760, 1760, 0.4, 1, 1, 0.003, 0, 0.01});
  addTone(out, {0.12, 0.45, 110, 120, 0.3, 6, 0.8, 0.05, 0, 0.05});
  addNoise(out, random, 0.12, 0.45, 0.3, 0.15, [](double t) { return window(t, 0.45, 0.05, 0.05); });
  addTone(out, {0.62, 0.3, 180, 140, 0.9, 5, 1.1, 0.001, 0.06, 0.02});
  addNoise(out, random, 0.62, 0.2, 0.4, 0.5, [](double t) { return strike(t, 0.03); });
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> fieldPresence(ToneRandom&) {
  std::vector<float> out;
  // A soft two-note chime: somebody is here.
  bell(out, 0.0, 84, 0.45, 0.4);
  bell(out, 0.16, 79, 0.45, 0.35);
  normalizePeak(out, kCuePeak * 0.8);
  return out;
}

std::vector<float> surfStep(ToneRandom& random) {
  std::vector<float> out;
  // A splash of the paddling partner with a bubble rising in it.
  addNoise(out, random, 0.0, 0.32, 0.35, 1.0, [](double t) { return strike(t, 0.07); });
  addTone(out, {0.04, 0.14, 380, 900, 0.35, 1, 1, 0.005, 0.05, 0.02});
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> stairs(ToneRandom& random) {
  std::vector<float> out;
  // Three steps on the stairs, each a little higher.
  for (int step = 0; step < 3; ++step) {
    const double t = step * 0.17;
    addTone(out, {t, 0.12, 180.0 + 40 * step, 150.0 + 40 * step, 0.7, 3, 1.2, 0.001, 0.03, 0.01});
    addNoise(out, random, t, 0.1, 0.4, 0.35, [](double u) { return strike(u, 0.02); });
  }
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> whirlpool(ToneRandom& random) {
  std::vector<float> out;
  // Water circling and drawing down: a swirl that sinks.
  const double length = 1.8;
  addNoise(out, random, 0.0, length, 0.2, 1.0,
           [length](double t) { return window(t, length, 0.3, 0.5) * (0.6 + 0.4 * std::sin(2 * kPi * 3.0 * t)); });
  addTone(out, {0.0, length, 700, 180, 0.3, 2, 1, 0.2, 0, 0.5, 3, 1.5});
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> waterfall(ToneRandom& random) {
  std::vector<float> out;
  // The roar of falling water with its deep rumble.
  const double length = 1.8;
  addNoise(out, random, 0.0, length, 0.5, 0.8, [length](double t) { return window(t, length, 0.3, 0.5); });
  addNoise(out, random, 0.0, length, 0.03, 2.5, [length](double t) { return window(t, length, 0.3, 0.5); });
  normalizePeak(out, kCuePeak);
  return out;
}

std::vector<float> phoneRing(ToneRandom&) {
  std::vector<float> out;
  // Two rings of a warbling bell.
  for (const double start : {0.0, 0.9}) {
    for (int i = 0; i < 14; ++i) {
      const double hz = i % 2 == 0 ? 1180 : 1420;
      addTone(out, {start + i * 0.05, 0.05, hz, hz, 0.4, 3, 1.2, 0.003, 0, 0.005});
    }
  }
  normalizePeak(out, kCuePeak);
  return out;
}

// A sound of the content's own tables, known only by its name: a soft chime of notes drawn from the name.
std::vector<float> contentChime(ToneRandom& random) {
  std::vector<float> out;
  constexpr double kSteps[] = {0, 2, 4, 7, 9, 12};
  const int count = 2 + static_cast<int>(random.next() % 3);
  for (int i = 0; i < count; ++i) bell(out, i * 0.18, 67 + kSteps[random.next() % 6], 0.5, 0.35);
  normalizePeak(out, kCuePeak);
  return out;
}

// A cue the game also synthesizes: the same effect, written out at the level a pack sample needs to match it.
std::vector<float> synthesizedCue(AudioEvent kind) {
  SoundVoice voice;
  voice.kind = static_cast<std::uint32_t>(kind);
  voice.length = audioEventSynthesizedLength(voice.kind);
  std::vector<float> out(static_cast<std::size_t>(voice.length));
  ToneRandom random(seedOf(audioEventKey(voice.kind)));
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] =
        static_cast<float>(synthesizeEffect(voice, static_cast<double>(i) / 22050.0, random.noise()) * 0.24 / 0.38);
  }
  return out;
}

const std::map<std::string_view, Maker>& makers() {
  static const std::map<std::string_view, Maker> table = {
      {keys::kBallThrow, ballThrow},
      {keys::kBallShake, ballShake},
      {keys::kBallBreakFree, ballBreakFree},
      {keys::kBattleFlee, battleFlee},
      {keys::kTrainDepart, trainDepart},
      {keys::kTrainRide, trainRide},
      {keys::kShipDepart, shipDepart},
      {keys::kShipRide, shipRide},
      {keys::kJingleVictory,
       [](ToneRandom&) {
         return fanfare({67, 72, 76, 79}, 0.16, 1.9, {72, 76, 79, 84});
       }},
      {keys::kJingleBadge,
       [](ToneRandom&) {
         return fanfare({72, 74, 76, 79, 84}, 0.13, 1.9, {76, 79, 84, 88});
       }},
      {keys::kJingleCaught,
       [](ToneRandom&) {
         return fanfare({67, 71, 74}, 0.15, 1.6, {67, 71, 74, 79});
       }},
      {keys::kJingleEvolution, evolution},
      {keys::kJingleEvolutionSuccess,
       [](ToneRandom&) {
         return fanfare({60, 64, 67, 72, 76}, 0.14, 2.0, {60, 67, 72, 76, 79});
       }},
      {keys::kVendingDispense, vendingDispense},
      {keys::kFieldPresence, fieldPresence},
      {keys::kFieldSurfStep, surfStep},
      {keys::kFieldStairs, stairs},
      {keys::kFieldWhirlpool, whirlpool},
      {keys::kFieldWaterfall, waterfall},
      {keys::kPhoneRing, phoneRing},
  };
  return table;
}

}  // namespace

std::vector<float> makeNamedSound(const RequestedSound& sound) {
  const std::string& key = sound.key;
  ToneRandom random(seedOf(key));
  std::vector<float> out;
  if (auto found = makers().find(key); found != makers().end()) {
    out = found->second(random);
  } else if (sound.source == SoundSource::Table) {
    // A moment of the game's own is never heard as a stand-in: a new key of the table needs its maker here.
    throw std::logic_error("No maker for the named sound " + key);
  } else if (const std::optional<AudioEvent> kind = audioEventOfKey(key)) {
    out = synthesizedCue(*kind);
  } else {
    out = contentChime(random);
  }
  // A sound never outlasts its moment: the end fades over 30 ms.
  const std::size_t limit = samplesFor(sound.maxSeconds);
  if (out.size() > limit) {
    out.resize(limit);
    const std::size_t fade = std::min<std::size_t>(limit, samplesFor(0.03));
    for (std::size_t i = 0; i < fade; ++i) out[limit - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  return out;
}

}  // namespace yorl::sound_pack
