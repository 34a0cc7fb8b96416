// What a key press made the game say, as the player meets it, for the tests that drive the game by keys.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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

// Confirms whatever waits to be heard; what it said.
inline std::vector<Heard> confirmWaiting(Game& game) {
  std::vector<Heard> heard;
  for (int guard = 0; guard < 20 && game.outputQueue().waiting(); ++guard) {
    const std::vector<Heard> more = pressAndHear(game, Action::Confirm);
    heard.insert(heard.end(), more.begin(), more.end());
  }
  return heard;
}

// Chooses the row of the open menu that starts with the text; everything heard until the game waits no more.
inline std::vector<Heard> chooseRowAndHear(Game& game, const std::string& start) {
  const std::vector<std::string>& rows = game.menus().rows();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const std::string& text) { return text.starts_with(start); });
  if (row == rows.end()) {
    ADD_FAILURE() << "no row " << start << " in " << game.menus().current() << " of " << game.state.map;
    return {};
  }
  game.menus().select(static_cast<std::int32_t>(row - rows.begin()));
  std::vector<Heard> heard = pressAndHear(game, Action::Confirm);
  const std::vector<Heard> more = confirmWaiting(game);
  heard.insert(heard.end(), more.begin(), more.end());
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
