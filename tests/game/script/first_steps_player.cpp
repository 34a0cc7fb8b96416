// The first steps' key-driven player over the whole game, compiled once.
#include "game/script/first_steps_player.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "game/game.h"
#include "game/naming/name_entry.h"

namespace yorl::test {
namespace {

// The three clock functions return constants, so each game made here sees the same hour, calendar
// day and time stamp however long a test runs.
std::unique_ptr<Game> firstStepsGame(const Database& database, Random& random, GameServices services) {
  return std::make_unique<Game>(
      database, random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, nullptr, std::move(services));
}

// Throws instead of recording a test failure, so a wrong step ends the walk at once and later keys
// are not pressed in the wrong place.
void expectOnTheRoad(bool holds, const char* what) {
  if (!holds) throw std::logic_error(std::string("Not so: ") + what);
}

}  // namespace

// Members initialise in the header's order: random, owned_, then game. The game is built on random
// and game refers into owned_, so that order must stay.
FirstStepsPlayer::FirstStepsPlayer(const std::string& language, const Database& database)
    : random(20261214), owned_(firstStepsGame(database, random, GameServices{})), game(*owned_) {
  game.localization.setLanguagePreference(language);
}

FirstStepsPlayer::FirstStepsPlayer(const std::string& language, const Database& database, Save10GameServices services)
    : random(20261214), owned_(firstStepsGame(database, random, GameServices(std::move(services)))), game(*owned_) {
  game.localization.setLanguagePreference(language);
}

// Defaulted here because the header only declares Game, and unique_ptr needs the complete type to
// delete it.
FirstStepsPlayer::~FirstStepsPlayer() = default;

void FirstStepsPlayer::act(Action action) {
  game.action(action);
  for (const GameOutput& output : game.takeOutputs()) {
    if (!output.text.empty()) transcript.push_back(output.text);
  }
}

// Reaching the limit does not throw; a text may still wait afterwards.
void FirstStepsPlayer::confirmPending() {
  for (int guard = 0; guard < 100 && game.outputQueue().waiting(); ++guard) press(kSpace);
}

void FirstStepsPlayer::walkToTheLab() {
  game.feature<NameEntryFeature>().startJourney("");
  confirmPending();
  expectOnTheRoad(game.menus().current() == "nickname", "the name entry is open");
  game.menus().select(0);
  press(kSpace);
  confirmPending();
  expectOnTheRoad(game.menus().current().empty(), "the journey began");
  press(kDown);
  confirmPending();
  expectOnTheRoad(game.state.map == "morgenau", "Down leads to Dawnvale");
  press(kRight);
  confirmPending();
  expectOnTheRoad(game.state.map == "lab", "Right leads into the laboratory");
}

void FirstStepsPlayer::talkToZiva() {
  press('O');
  expectOnTheRoad(game.menus().current() == "room", "O opens the room list");
  game.menus().select(0);
  press(kEnter);
}

// One Space must clear the introduction: a second waiting text fails the check.
void FirstStepsPlayer::openTheChoice() {
  talkToZiva();
  expectOnTheRoad(game.outputQueue().waiting(), "the introduction waits");
  press(kSpace);
  expectOnTheRoad(!game.outputQueue().waiting() && game.menus().rows().size() == 3, "the choice is open");
}

void FirstStepsPlayer::duelToTheEnd() {
  for (int guard = 0; guard < 300 && (game.battleRunning() || game.outputQueue().waiting()); ++guard) {
    // Row 0 is selected only when no text waits, so it picks the first entry of an open battle
    // menu and leaves the pages alone.
    if (!game.outputQueue().waiting() && !game.menus().current().empty()) game.menus().select(0);
    press(kSpace);
  }
  expectOnTheRoad(!game.battleRunning(), "the duel ended");
}

// The choice has three rows, so row runs from 0 to 2; it is not checked here.
void FirstStepsPlayer::chooseAndDuel(int row) {
  walkToTheLab();
  openTheChoice();
  game.menus().select(row);
  press(kSpace);
  confirmPending();
  expectOnTheRoad(game.battleRunning(), "the duel started");
  duelToTheEnd();
  confirmPending();
}

// Matches case-sensitively within a single transcript entry, so a phrase split over two outputs is
// not found.
bool FirstStepsPlayer::heard(const std::string& text) const {
  return std::any_of(transcript.begin(), transcript.end(),
                     [&](const std::string& said) { return said.find(text) != std::string::npos; });
}

}  // namespace yorl::test
