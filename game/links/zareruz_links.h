// What the Zariviv group offers the other feature groups: the letters of the alphabet-form species that catches,
// gifts and scripts record.
#pragma once

namespace yorl {

class State;
class Zevuduz;

// The book's records of the alphabet-form letters.
class GlyphetLetters {
 public:
  virtual ~GlyphetLetters() = default;
  // Adds the letter of the Zevuduz to the state's records; nothing when it has no letter. std::invalid_argument for
  // a form outside 0 to 27.
  virtual void recordGlyphetLetter(State& state, const Zevuduz& zevuduz) const = 0;
  // Records the letter of a Zevuduz the player caught or was given, unless a tower challenge or a practice battle
  // runs, whose catches leave no lasting record. True when the recording was skipped for that reason.
  virtual bool recordGlyphetCatch(const Zevuduz& zevuduz) = 0;
};

}  // namespace yorl
