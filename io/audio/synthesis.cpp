// Theme and effect synthesizers: pure functions of time evaluated once per output frame.
#include "io/audio/synthesis.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "io/audio/fast_sine.h"

namespace yorl {
namespace {

using audio_math::kPi;
constexpr double kTwoPi = 2.0 * kPi;

using audio_math::sin;

// sin(x) + 0.22 sin(2x): a tone with its octave, from one sine and cosine.
double withOctave(double x) {
  const audio_math::SinCos v = audio_math::sinCos(x);
  return v.sin + 0.44 * v.sin * v.cos;
}

// Built once, on the first call, then shared by reference. Entry 69 is 440 Hz and 12 entries
// double the pitch, so entry 81 is 880 Hz.
const std::array<double, 128>& noteTable() {
  static const std::array<double, 128> table = [] {
    std::array<double, 128> t{};
    for (int n = 0; n < 128; ++n) t[static_cast<std::size_t>(n)] = 440.0 * std::pow(2.0, (n - 69) / 12.0);
    return t;
  }();
  return table;
}

double noteFrequency(int note) {
  if (note >= 0 && note < 128) return noteTable()[static_cast<std::size_t>(note)];
  // Only reached for notes outside the MIDI range, which no table produces.
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Beats per minute, one entry for each theme 0..4: themeParts() takes 60 / kTempo as the beat, so
// theme 0 has beats of about 0.577 s.
constexpr std::array<int, 5> kTempo{104, 116, 92, 76, 142};
constexpr std::array<int, 5> kBaseNote{65, 60, 57, 50, 57};
constexpr std::array<int, 7> kMajorSteps{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinorSteps{0, 2, 3, 5, 7, 8, 10};
// Scale degrees of the chord roots. Each is held for 16 eighths, so the eight of them repeat after
// 128.
constexpr std::array<int, 8> kMajorChords{0, 5, 3, 4, 0, 3, 1, 4};
constexpr std::array<int, 8> kMinorChords{0, 5, 2, 6, 3, 5, 1, 4};
// Scale degrees counted from the theme's base note, one per eighth; 7 is the octave. They must not
// be negative, because degreeNote() indexes the scale with `degree % 7`.
constexpr std::array<std::array<int, 16>, 4> kMelodies{{
    {7, 9, 11, 9, 8, 7, 5, 4, 5, 7, 8, 9, 8, 7, 6, 4},
    {7, 7, 9, 11, 12, 11, 9, 8, 9, 11, 9, 7, 8, 6, 4, 6},
    {11, 10, 9, 7, 8, 9, 7, 5, 4, 6, 8, 10, 9, 8, 6, 4},
    {7, 9, 8, 7, 5, 7, 9, 12, 11, 9, 8, 6, 7, 4, 6, 7},
}};
// Degrees added to the chord's root: 0, 2 and 4 are the notes of its triad.
constexpr std::array<int, 8> kArpeggio{0, 2, 4, 2, 0, 4, 2, 4};
constexpr std::array<int, 6> kEncounterNotes{60, 63, 67, 72, 75, 79};
constexpr std::array<int, 6> kFanfareNotes{72, 76, 79, 84, 79, 84};

// Turns a scale degree into a note number, each seven degrees adding an octave. Base 65 with
// degree 9 in major gives 65 + 12 + 4 = 81.
int degreeNote(int base, int degree, bool minor) {
  const auto& steps = minor ? kMinorSteps : kMajorSteps;
  return base + 12 * (degree / 7) + steps[static_cast<std::size_t>(degree % 7)];
}

// A tone with the plucked shape: exp decay, second harmonic, linear release, 8 ms attack.
double pluck(double frequency, double c, double length) {
  // The attack factor makes the tone start at zero and the release factor reaches zero at
  // `length`, staying there for any later `c`. `length` must be above zero.
  return std::exp(-2.0 * c / length) * withOctave(kTwoPi * frequency * c) * std::max(0.0, 1.0 - c / length) *
         std::min(1.0, c / 0.008);
}

// The parts of a theme sample; the melody and arpeggio are weighted per channel.
struct ThemeParts {
  double melody = 0.0;
  double arpeggio = 0.0;
  double rest = 0.0;  // harmony, bass, pad, drums and bell
};

// Everything is worked out from `t` alone, so samples may be asked for in any order. `t` must not
// be negative, as the table indexes come from it.
ThemeParts themeParts(std::int32_t themeNumber, double t) {
  const std::size_t theme = (themeNumber >= 0 && themeNumber <= 4) ? static_cast<std::size_t>(themeNumber) : 0;
  const bool minor = theme >= 2;
  const int base = kBaseNote[theme];
  const double beat = 60.0 / kTempo[theme];
  const double eighth = beat / 2.0;
  // `s` counts the eighths since the start and `m` is the time inside the current one. In theme 0,
  // s = 100 gives bar 12, section 1, melody slot 4 and chord index 6, hence root 1.
  const auto s = static_cast<std::int64_t>(std::floor(t / eighth));
  const double m = std::fmod(t, eighth);
  // A bar is 8 eighths; 32 bars make the cycle, split into four sections of 8 bars that each pick
  // another melody row.
  const std::int64_t q = (s / 8) % 32;
  const int section = q < 8 ? 0 : q < 16 ? 1 : q < 24 ? 2 : 3;
  const auto& chords = minor ? kMinorChords : kMajorChords;
  const int root = chords[static_cast<std::size_t>((s / 16) % 8)];
  // Falls from 1 to 0 over the eighth, so a note has faded out when the next one starts.
  const double decay = std::max(0.0, 1.0 - m / eighth);
  const double tone = std::min(1.0, m / 0.008) * decay;
  const bool oddBeat = (s / 2) % 2 == 1;

  ThemeParts parts;
  // Theme 3 has no melody; its louder arpeggio and the slow bell at the end carry it instead.
  if (theme != 3) {
    const std::int64_t slot = s % 16;
    const bool rests = (slot == 7 || slot == 15) && theme != 4;
    if (!rests) {
      const int degree = kMelodies[(theme + static_cast<std::size_t>(section)) % 4][static_cast<std::size_t>(slot)];
      const double a = kTwoPi * noteFrequency(degreeNote(base, degree, minor)) * m;
      const double gain = theme == 2 ? 0.31 : 0.46;
      // sin 3a and sin 5a follow from sin a (multiple-angle formulas).
      const double s1 = sin(a);
      const double s2 = s1 * s1;
      const double s3 = s1 * (3.0 - 4.0 * s2);
      const double s5 = s1 * (16.0 * s2 * s2 - 20.0 * s2 + 5.0);
      // The first three odd harmonics of a triangle wave, 8/pi^2 * (sin a - sin 3a / 9 + sin 5a /
      // 25). The power 0.7 holds the note up longer than a straight fade would.
      parts.melody = (4.0 * s1 - (4.0 / 9.0) * s3 + (4.0 / 25.0) * s5) * (2.0 / (kPi * kPi)) * std::pow(decay, 0.7) *
                     std::min(1.0, m / 0.012) * gain;
      // The last section doubles the melody two scale degrees higher. `tone` already holds attack
      // and release, so this is the shape of pluck() at a tenth of its level.
      if (section == 3) {
        const double f2 = noteFrequency(degreeNote(base, degree + 2, minor));
        parts.rest += std::exp(-2.0 * m / eighth) * withOctave(kTwoPi * f2 * m) * tone * 0.1;
      }
    }
  }

  const double arpeggioGain = theme == 3 ? 0.48 : 0.22;
  // The 7 lifts the arpeggio an octave above the chord. With s = 100 in theme 0 the degree is 1 +
  // 0 + 7 = 8, which is note 79.
  const double f3 = noteFrequency(degreeNote(base, root + kArpeggio[static_cast<std::size_t>(s % 8)] + 7, minor));
  parts.arpeggio = arpeggioGain * std::exp(-2.0 * m / eighth) * withOctave(kTwoPi * f3 * m) * tone;

  const double tb = std::fmod(t, beat);
  // The bass plays the root on even beats and the note four degrees higher on odd ones, both an
  // octave down.
  const double bassFrequency = noteFrequency(degreeNote(base, oddBeat ? root + 4 : root, minor) - 12);
  parts.rest += std::exp(-3.0 * tb / beat) * sin(kTwoPi * bassFrequency * tb) * 0.48;

  const double tb4 = std::fmod(t, 4.0 * beat);
  double pad = 0.0;
  // The phase runs on `t` and not on the time within the beat, so the chord sounds on without
  // being struck again.
  for (int offset : {0, 2, 4}) pad += sin(kTwoPi * noteFrequency(degreeNote(base, root + offset, minor)) * t);
  // Fades in and out over 0.2 s at both ends of every four beats. Chords change every eight beats,
  // so the jump in pitch and phase falls where the pad is silent.
  parts.rest += pad * 0.035 * std::min(1.0, tb4 / 0.2) * std::min(1.0, (4.0 * beat - tb4) / 0.2);

  if (theme != 2 && theme != 3) {
    // The bracket is a phase in turns: its slope starts at 58 + 0.875 / 0.025 = 93 Hz and sinks to
    // 58 Hz, which makes the thump of a drum.
    parts.rest += sin(kTwoPi * (58.0 * tb + 0.875 * (1.0 - std::exp(-tb / 0.025)))) * std::exp(-38.0 * tb) * 0.3;
    const double hatGain = s % 2 == 1 ? 0.08 : 0.045;
    // The product of two fast sines stands in for noise. A random source would need state, and the
    // same `t` would no longer give the same sample.
    parts.rest += sin(39113.0 * t) * sin(28631.0 * t) * std::exp(-90.0 * m) * hatGain;
    if (oddBeat) parts.rest += sin(15433.0 * t) * sin(21811.0 * t) * std::exp(-55.0 * tb) * 0.1;
  }

  if (theme == 3) {
    const double t2 = std::fmod(t, 2.0 * beat);
    const double f4 = noteFrequency(degreeNote(base, root + 14, minor));
    // The envelope of pluck() stretched over two beats, for a note two octaves above the chord's
    // root.
    parts.rest += std::exp(-2.0 * t2 / (2.0 * beat)) * std::max(0.0, 1.0 - t2 / (2.0 * beat)) *
                  std::min(1.0, t2 / 0.008) * withOctave(kTwoPi * f4 * t2) * 0.35;
  }
  return parts;
}

double combine(const ThemeParts& parts, double channel) {
  return (1.0 + 0.08 * channel) * parts.melody + (1.0 - 0.2 * channel) * parts.arpeggio + parts.rest;
}

double omega(double frequency) { return kTwoPi * frequency; }

// Six equal notes over the voice's duration (the encounter and fanfare effects).
double sixNotes(const std::array<int, 6>& notes, double a, double duration, double progress) {
  // At progress 1 the floor gives 6, one past the last note, so the index is held at 5.
  const auto index = static_cast<std::size_t>(std::min(5.0, std::floor(6.0 * progress)));
  const double length = duration / 6.0;
  return 0.8 * pluck(noteFrequency(notes[index]), std::fmod(a, length), length);
}

}  // namespace

double synthNote(double note, double t, double duration) {
  const double whole = std::floor(note);
  // Whole notes from 0 to 127 come from the table. The others, fractional ones included, are
  // computed, and the range is tested before the cast to int.
  const double frequency = (whole == note && note >= 0.0 && note < 128.0) ? noteFrequency(static_cast<int>(whole))
                                                                          : 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
  return pluck(frequency, t, duration);
}

double synthesizeTheme(std::int32_t theme, double t, int channel) { return combine(themeParts(theme, t), channel); }

std::pair<double, double> synthesizeThemeStereo(std::int32_t theme, double t) {
  const ThemeParts parts = themeParts(theme, t);
  return {combine(parts, -1.0), combine(parts, 1.0)};
}

// Call it once per frame and in order, since every call moves the voice's noise on. `a` is
// expected within 0..D: beyond D the release factor turns negative.
double synthesizeEffect(SoundVoice& voice, double a, double x) {
  // The length counts frames at 22050 per second, so 11025 frames give 0.5 s. It must not be zero,
  // as `p` divides by it.
  const double D = voice.length / 22050.0;
  const double p = a / D;
  // A low-pass filter that goes 16% of the way to the new noise value each frame: from 0 with a
  // steady input of 1 it reads 0.16, then 0.2944.
  voice.noise += (x - voice.noise) * 0.16;
  const double z = voice.noise;
  const double envelope = std::min(1.0, a / 0.005) * std::min(1.0, (D - a) / 0.025);
  // Has no initial value, so every case must assign it before leaving the switch.
  double w;
  switch (voice.kind) {
    case 0:
    case 1:
    case 2:
    case 25:
    case 26:
    case 27:
    case 28: {
      // The hit starts again every 0.15 s, so a longer voice repeats it. `k` has dropped to about
      // 0.0004 by then.
      const double c = std::fmod(a, 0.15);
      const double k = std::exp(-52.0 * c);
      // The grass and leaves swell; the others need no second sine.
      auto g = [c] { return sin(kPi * std::min(1.0, c / 0.15)); };
      switch (voice.kind) {
        case 0:
          w = k * (0.4 * sin(omega(120) * c) + 0.45 * z);
          break;
        case 1:
          w = 0.48 * z * g() + 0.25 * x * k + 0.2 * k * sin(omega(110) * c);
          break;
        case 2:
          w = k * (0.5 * sin(omega(95) * c) + 0.35 * z);
          break;
        case 25:
          w = 0.4 * x * k + 0.23 * z * std::exp(-18.0 * c);
          break;
        case 26:
          w = 0.55 * k * (sin(omega(145) * c) + 0.35 * sin(omega(310) * c));
          break;
        case 27:
          w = 0.35 * x * k + 0.4 * z * g() * (0.4 * sin(omega(95) * c) + 0.6);
          break;
        // Only kind 28 gets here, since the outer labels admit no other.
        default:
          w = 0.32 * k * sin(omega(210) * c) + 0.3 * x * k + 0.09 * std::exp(-22.0 * c) * sin(omega(470) * c);
          break;
      }
      break;
    }
    case 3:
      // With `p` growing along with `a`, the pitch heard changes twice as fast as the factor: 180
      // + 90p sweeps from 180 to 360 Hz. The other sweeps built on `p` behave alike.
      w = sin(kPi * p) * (0.4 * z + 0.25 * sin(omega(180 + 90 * p) * a));
      break;
    case 4:
      w = 0.25 * sin(omega(100) * a);
      break;
    case 5:
      w = 0.2 * sin(omega(680) * a);
      break;
    case 6:
    case 21: {
      // The notes 79 and 84 (about 784 and 1047 Hz), computed once; each fills half of the voice.
      static const double kLow = 440.0 * std::pow(2.0, 10.0 / 12.0);
      static const double kHigh = 440.0 * std::pow(2.0, 15.0 / 12.0);
      const double f = p < 0.5 ? kLow : kHigh;
      const double h = D / 2.0;
      w = 0.6 * pluck(f, std::fmod(a, h), h);
      break;
    }
    case 7:
      w = 0.4 * synthNote(64, a, D);
      break;
    case 9:
    case 10:
      w = sixNotes(kEncounterNotes, a, D, p);
      break;
    case 11:
    case 39:
      w = std::exp(-7.0 * p) * (0.8 * sin(omega(95 - 45 * p) * a) + 0.45 * x);
      break;
    case 12:
      w = 0.65 * std::exp(-5.0 * p) * (0.3 * x + sin(omega(170 - 100 * p) * a));
      break;
    case 13:
      w = std::exp(-4.0 * p) * (0.75 * x + sin(omega(82) * a));
      break;
    case 14:
      w = 0.5 * synthNote(p < 0.5 ? 84 : 91, std::fmod(a, D / 2.0), D / 2.0);
      break;
    case 15:
      w = 0.3 * x * sin(kPi * p);
      break;
    case 16:
      w = 0.55 * (1.0 - p) * sin(omega(500 - 390 * p) * a);
      break;
    case 17:
    case 18:
    case 19:
    case 20:
    case 23:
    case 24:
      w = sixNotes(kFanfareNotes, a, D, p);
      break;
    case 29:
      w = sin(kPi * p) * (0.9 * z + 0.2 * x) + 0.25 * (1.0 - p) * sin(omega(130 + 400 * p) * a);
      break;
    case 30: {
      const double s = sin(45.0 * a);
      // The squared sine pulses about 14 times a second and moves the level between 0.4 and 1, so
      // it never goes silent.
      w = (0.55 * sin(omega(440 + 1200 * std::fmod(a, 0.09)) * a) + 0.4 * z) * (0.6 * s * s + 0.4);
      break;
    }
    case 31: {
      // Slices of 1/60 s, every third nearly muted: 20 short gaps a second.
      const auto slice = static_cast<std::int64_t>(std::floor(60.0 * a));
      w = (sin(omega(230 + 1800 * p) * a) + 0.35 * sin(omega(1700) * a)) * (slice % 3 == 0 ? 0.05 : 0.7);
      break;
    }
    case 32: {
      const double s = sin(kPi * p);
      w = s * s * (0.5 * x + 0.3 * sin(omega(1200 - 950 * p) * a));
      break;
    }
    case 33:
      // The upper two frequencies are no multiples of the first, which gives a metallic ring.
      w = 0.45 * std::exp(-3.0 * p) * (sin(omega(1200) * a) + 0.45 * sin(omega(1901) * a) + 0.3 * sin(omega(2793) * a));
      break;
    case 34:
      w = std::exp(-4.0 * std::fmod(a, 0.14) / 0.14) * (0.8 * z + 0.7 * sin(omega(70) * a));
      break;
    case 35: {
      const double s = sin(kPi * p);
      // The swinging frequency multiplies the whole of `a`, so the wobble widens as the voice goes
      // on.
      w = 0.15 * sin(omega(600 + 300 * sin(omega(4) * a)) * a) + 0.55 * x * s * s;
      break;
    }
    case 36:
    case 38:
    case 43:
      // Two tones 7 Hz apart beat against each other, under a level that swings from 0 to 1 eight
      // times a second.
      w = 0.38 * (sin(omega(260 + 170 * p) * a) + sin(omega(267 + 170 * p) * a)) * (0.5 * sin(omega(8) * a) + 0.5);
      break;
    case 37:
      w = sin(kPi * p) * (0.6 * sin(omega(130 + 80 * sin(omega(17) * a)) * a) + 0.5 * z);
      break;
    case 40: {
      const double s = sin(kPi * p);
      // Multiplying the two sines yields their difference and sum, 890 and 1310 Hz.
      w = 0.7 * s * s * sin(omega(1100) * a) * sin(omega(210) * a);
      break;
    }
    case 41:
      w = 0.6 * (0.6 * z + sin(omega(80 + 220 * p) * a) + 0.4 * sin(omega(163 + 440 * p) * a));
      break;
    case 42:
      w = 0.5 * std::exp(-5.0 * p) * (sin(omega(830) * a) + 0.5 * sin(omega(1337) * a) + 0.3 * sin(omega(2171) * a));
      break;
    case 44: {
      // Steps 0..3 play the notes 72, 75, 78 and 81, and the run repeats three times a second.
      const auto step = static_cast<std::int64_t>(std::floor(12.0 * a)) % 4;
      w = 0.7 * synthNote(72.0 + 3.0 * static_cast<double>(step), std::fmod(a, 0.083), 0.1);
      break;
    }
    case 45:
      w = 0.08 * sin(omega(440) * a);
      break;
    // Kinds without a case, such as 8 and 22, play one plucked note over the whole voice.
    default:
      w = 0.35 * synthNote(76, a, D);
      break;
  }
  return envelope * w;
}

}  // namespace yorl
