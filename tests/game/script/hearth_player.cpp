// The hearth's key-driven player over the fixture's whole game, compiled once.
#include "game/script/hearth_player.h"

#include <algorithm>
#include <stdexcept>

#include "core/localization.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"

namespace yorl::test {

// Starts a new game in the given language and drives it by pressed keys. The members rely on their
// order in the class: owned_ builds the game, the references point into it, and played is made
// from game last. The helpers press keys and throw std::logic_error when the game is not where
// they expect it.
HearthPlayer::HearthPlayer(const std::string& language)
    : owned_(std::make_unique<FixtureGame>()), fixture(*owned_), game(*fixture.game) {
  played.localization.setLanguagePreference(language);
  played.newGame();
  (void)played.takeOutputs();
}

// Defined here, where FixtureGame is complete; the header only declares it, and unique_ptr needs
// the whole type to delete it.
HearthPlayer::~HearthPlayer() = default;

std::vector<std::string> HearthPlayer::say(Action action) {
  std::vector<std::string> texts;
  for (const Heard& heard : press(action)) texts.push_back(heard.text);
  return texts;
}

void HearthPlayer::walkUpTo(const std::string& name) {
  (void)press(Action::Confirm);
  const auto& rows = played.menus().rows();
  if (played.menus().current() != "room" || std::find(rows.begin(), rows.end(), name) == rows.end()) {
    throw std::logic_error("Nobody named " + name + " in the room list");
  }
  while (played.menus().rows()[static_cast<std::size_t>(played.menus().selection())] != name) (void)press(Action::Down);
}

ScriptFeature& HearthPlayer::scripts() { return *played.findFeature<ScriptFeature>(); }

std::pair<int, int> HearthPlayer::cursor() const {
  return {played.screen().tableView->view.cursorRow, played.screen().tableView->view.cursorColumn};
}

void saveInsideTheBoard(HearthPlayer& player) {
  player.walkUpTo("Host Wilma");
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Confirm);
  (void)player.press(Action::Down);
  (void)player.press(Action::Confirm);
  if (!player.played.table().tableViewOpen()) throw std::logic_error("The board did not open");
  (void)player.press(Action::Save);
  if (player.played.keptRequests().pending() != Action::Save) throw std::logic_error("The save was not handed over");
  // Takes the request back, so the save is not left pending for the caller.
  player.played.keptRequests().withdraw();
}

}  // namespace yorl::test
