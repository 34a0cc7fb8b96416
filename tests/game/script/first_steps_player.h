// A new player on the shipped data, seeded: the journey's start, the walk to the laboratory, Professor Ziva's
// introduction and choice, and the duel that follows, pressed as keys; everything said is kept in order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "game/base/mersenne_random.h"
#include "game/game.h"
#include "game/naming/name_entry.h"
#include "game/shipped_world.h"

namespace yorl::test {

class FirstStepsPlayer {
 public:
  static constexpr unsigned kEnter = 13;
  static constexpr unsigned kSpace = 32;
  static constexpr unsigned kDown = 40;
  static constexpr unsigned kRight = 39;

  explicit FirstStepsPlayer(const std::string& language, const Database& database = shippedWorld(),
                            GameServices services = {})
      : random(20261214),
        game(
            database, random, [] { return 12; },
            [] {
              return CalendarDay{2024, 5, 13, 0};
            },
            [] { return std::int64_t{1700000000}; }, nullptr, std::move(services)) {
    game.localization.setLanguagePreference(language);
  }

  void press(unsigned key) { act(actionForKey(key)); }

  void act(Action action) {
    game.action(action);
    for (const GameOutput& output : game.takeOutputs()) {
      if (!output.text.empty()) transcript.push_back(output.text);
    }
  }

  // Presses Space while a text waits, at most a hundred times.
  void confirmPending() {
    for (int guard = 0; guard < 100 && game.outputQueue().waiting(); ++guard) press(kSpace);
  }

  // New journey, the proposed name confirmed; then Down to Dawnvale and Right into the laboratory.
  void walkToTheLab() {
    game.feature<NameEntryFeature>().startJourney("");
    confirmPending();
    expect(game.menus().current() == "nickname", "the name entry is open");
    game.menus().select(0);
    press(kSpace);
    confirmPending();
    expect(game.menus().current().empty(), "the journey began");
    press(kDown);
    confirmPending();
    expect(game.state.map == "morgenau", "Down leads to Dawnvale");
    press(kRight);
    confirmPending();
    expect(game.state.map == "lab", "Right leads into the laboratory");
  }

  // O, then Enter on the first person: Professor Ziva.
  void talkToZiva() {
    press('O');
    expect(game.menus().current() == "room", "O opens the room list");
    game.menus().select(0);
    press(kEnter);
  }

  // Talks to Ziva and acknowledges the introduction: the choice of three is open.
  void openTheChoice() {
    talkToZiva();
    expect(game.outputQueue().waiting(), "the introduction waits");
    press(kSpace);
    expect(!game.outputQueue().waiting() && game.menus().rows().size() == 3, "the choice is open");
  }

  // Space on the battle's pages and on Fight and the first move, until it ends; at most 300 presses.
  void duelToTheEnd() {
    for (int guard = 0; guard < 300 && (game.battleRunning() || game.outputQueue().waiting()); ++guard) {
      if (!game.outputQueue().waiting() && !game.menus().current().empty()) game.menus().select(0);
      press(kSpace);
    }
    expect(!game.battleRunning(), "the duel ended");
  }

  // The whole road: the choice of the row, the gift, the duel to its end and Ziva's closing words.
  void chooseAndDuel(int row) {
    walkToTheLab();
    openTheChoice();
    game.menus().select(row);
    press(kSpace);
    confirmPending();
    expect(game.battleRunning(), "the duel started");
    duelToTheEnd();
    confirmPending();
  }

  bool heard(const std::string& text) const {
    return std::any_of(transcript.begin(), transcript.end(),
                       [&](const std::string& said) { return said.find(text) != std::string::npos; });
  }

  MersenneRandom random;
  Game game;
  std::vector<std::string> transcript;

 private:
  static void expect(bool holds, const char* what) {
    if (!holds) throw std::logic_error(std::string("Not so: ") + what);
  }
};

}  // namespace yorl::test
