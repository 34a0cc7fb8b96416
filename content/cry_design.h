// The design of every species' cry, made from the content alone (its body, types and evolution line), and what a
// listener tells two cries apart by. The sound pack maker renders the designs; the cry quiz keeps two cries closer
// than the bound out of one question; the content test measures the rendered cries with the same distance.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace yorl {

class Database;

// The colour of a voice, set by the first type of its species: classes a listener tells apart at once.
enum class CryTimbre : std::int32_t {
  Plain,    // a clean, full voice (normal, mystery)
  Bubble,   // a voice that bubbles in a slow pulse (water)
  Breath,   // a soft, airy whistle (grass, flying)
  Crackle,  // a bright voice with crackling sparks (fire)
  Buzz,     // a hollow, reedy buzz (electric, bug)
  Warble,   // a wavering, eerie tone (psychic, ghost)
  Hiss,     // a thin voice over a hiss (poison)
  Growl,    // a dark, rough growl (fighting, ground, rock, dragon, dark)
  Ring,     // a ringing, metallic voice (ice, steel)
};
inline constexpr std::int32_t kCryTimbreCount = 9;
CryTimbre cryTimbreOfType(std::int32_t type);

// One syllable: how long it sounds, the silence after it, its pitch path in semitones from the cry's voice at its
// start, middle and end, and how fast it dies away (0 holds it).
struct CrySyllable {
  double seconds = 0;
  double gapAfter = 0;
  double startStep = 0;
  double middleStep = 0;
  double endStep = 0;
  double fade = 0;
};

// The syllable's pitch path at progress p (0 at its start, 1 at its end): a smooth curve through start, middle and
// end, in semitones from the voice.
double crySyllableStep(const CrySyllable& syllable, double progress);

struct CryDesign {
  std::int32_t species = 0;
  // The first species of its evolution line and how many steps it is from it.
  std::int32_t family = 0;
  std::int32_t stage = 0;
  std::int32_t firstType = 0;
  std::int32_t secondType = 0;
  bool hasSecondType = false;
  // 0 for the smallest and lightest body, 1 for the largest and heaviest (the largest along its line so far).
  double body = 0;
  CryTimbre timbre = CryTimbre::Plain;
  // The pitch the syllables' steps count from.
  double voiceHz = 0;
  std::vector<CrySyllable> syllables;
  // The line's vowel: the frequency whose harmonics ring out.
  double formantHz = 0;
  double vibratoRate = 0;
};

// What a listener tells two cries apart by: the pitch heard (a MIDI note number: the mean of the pitch over the
// sounding time), the length of each syllable, the timbre class, and whether the cry is a shiny one (its sparkle and
// its raised pitch as content/shiny_cry.h makes them).
struct CryTraits {
  double note = 0;
  std::vector<double> syllableSeconds;
  CryTimbre timbre = CryTimbre::Plain;
  bool shiny = false;
};

// The mean over the sounding time of the design's pitch path, as a MIDI note number.
double heardNote(const CryDesign& design);
CryTraits cryTraits(const CryDesign& design, bool shiny);

// Two cries differ clearly when their pitch is this many semitones apart, or their rhythm differs (another number of
// syllables, one syllable at least this many times as long as the other's, a shiny cry's sparkle), or their timbre
// class does.
inline constexpr double kCryDistanceBound = 4.0;
inline constexpr double kCryTimingRatio = 1.5;
bool cryRhythmsDiffer(const CryTraits& a, const CryTraits& b);
// The distance in semitones, a differing rhythm and a differing timbre class each counting as the whole bound: two
// cries closer than kCryDistanceBound are too alike to be told apart in one question.
double cryDistance(const CryTraits& a, const CryTraits& b);

// The cry of every species, by national number. Every two species of the content differ clearly: a line's voice is
// kept where it can be (its timbre, vowel and contour, deeper and with more syllables along the line), and a voice
// that would come too close to an earlier species' takes another tempo, pattern or pitch.
std::map<std::int32_t, CryDesign> cryDesigns(const Database& database);

}  // namespace yorl
