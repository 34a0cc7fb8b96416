// A player of the fixture's hearth on the shipped world: a new game in the home room, pressed keys and what they said.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/heard.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"

namespace yorl::test {

class HearthPlayer {
 public:
  explicit HearthPlayer(const std::string& language) {
    game.localization.setLanguagePreference(language);
    game.newGame();
    (void)game.takeOutputs();
  }

  // Presses a key and returns what was said, positions of focused rows included.
  std::vector<Heard> press(Action action) { return pressAndHear(game, action); }
  // The texts said for a key, in order.
  std::vector<std::string> say(Action action) {
    std::vector<std::string> texts;
    for (const Heard& heard : press(action)) texts.push_back(heard.text);
    return texts;
  }

  // Opens the room list and moves to the row of the named character.
  void walkUpTo(const std::string& name) {
    (void)press(Action::Confirm);
    const auto& rows = game.menus().rows();
    if (game.menus().current() != "room" || std::find(rows.begin(), rows.end(), name) == rows.end()) {
      throw std::logic_error("Nobody named " + name + " in the room list");
    }
    while (game.menus().rows()[static_cast<std::size_t>(game.menus().selection())] != name) (void)press(Action::Down);
  }

  ScriptFeature& scripts() { return *game.findFeature<ScriptFeature>(); }
  std::pair<int, int> cursor() const {
    return {game.screen().tableView->view.cursorRow, game.screen().tableView->view.cursorColumn};
  }

  FixtureGame fixture;
  Game& game = *fixture.game;
};

// Opens the board of the host and presses F5 on its first cell, so that the main window is asked to save.
inline void saveInsideTheBoard(HearthPlayer& player) {
  player.walkUpTo("Host Wilma");
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Down);
  (void)player.press(Action::Confirm);
  if (!player.game.table().tableViewOpen()) throw std::logic_error("The board did not open");
  (void)player.press(Action::Save);
  if (player.game.flow().requestedAction != Action::Save) throw std::logic_error("The save was not handed over");
  player.game.flow().requestedAction.reset();
}

}  // namespace yorl::test
