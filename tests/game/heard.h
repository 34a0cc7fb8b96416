// What a key press made the game say, as the player meets it, for the tests that drive the game by keys.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/game.h"

namespace yorl::test {

// One output: its text, cues and sounds, and whether it holds the player.
struct Heard {
  std::string text;
  std::vector<AudioEvent> cues;
  std::vector<std::string> sounds;
  bool waits = false;
};

// Performs the action and returns what it said, positions of focused rows included.
inline std::vector<Heard> pressAndHear(Game& game, Action action) {
  game.action(action);
  std::vector<Heard> heard;
  for (const GameOutput& output : game.takeOutputs()) {
    heard.push_back({output.text, output.cues, output.sounds, output.waits && !output.positionAnnouncement});
  }
  return heard;
}

inline bool anyHeard(const std::vector<Heard>& heard, const std::string& text) {
  return std::any_of(heard.begin(), heard.end(), [&text](const Heard& one) { return one.text == text; });
}

inline const Heard* findHeard(const std::vector<Heard>& heard, const std::string& text) {
  const auto found = std::find_if(heard.begin(), heard.end(), [&text](const Heard& one) { return one.text == text; });
  return found == heard.end() ? nullptr : &*found;
}

inline bool hasCue(const Heard& heard, AudioEvent cue) {
  return std::find(heard.cues.begin(), heard.cues.end(), cue) != heard.cues.end();
}

}  // namespace yorl::test
