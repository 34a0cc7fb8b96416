// What a key press made the game say, as the player meets it, for the tests that drive the game by keys; and the
// parts of the game those tests read and set, by the names the game gives them, without the game's whole header.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/database.h"
#include "core/audio_event.h"
#include "core/calendar/calendar_day.h"
#include "core/random.h"
#include "game/base/action.h"
#include "game/base/battle_state.h"
#include "game/base/feature.h"
#include "game/base/feature_context.h"
#include "game/base/menu_stack.h"
#include "game/base/output.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/tables/table_model.h"

namespace yorl {
class Game;
class Localization;
}  // namespace yorl

namespace yorl::test {

// One output: its text, cues and sounds, and whether it holds the player.
struct Heard {
  std::string text;
  std::vector<AudioEvent> cues;
  std::vector<std::string> sounds;
  bool waits = false;
};

// The first feature of the game's list that is a T (a feature class or any interface), or nullptr: the tests' way to a
// feature's own state; the game's outer layers ask only for link interfaces.
template <class T>
T* findConcreteFeature(const GameParts& game) {
  for (Feature* feature : game.features()) {
    if (auto* found = dynamic_cast<T*>(feature)) return found;
  }
  return nullptr;
}
template <class T>
T& concreteFeature(const GameParts& game) {
  if (T* found = findConcreteFeature<T>(game)) return *found;
  throw std::logic_error(std::string("No feature is a ") + typeid(T).name());
}

// What a key-driven test reaches of a whole game: the game's parts by the names the game gives them, and a few
// settings a test changes. A test that needs more of the game (its action flow's internals, the core's own answers)
// keeps the game itself and its header.
class PlayedGame : public GameParts {
 public:
  explicit PlayedGame(Game& game) : GameParts(game), game_(game) {}

  // The game itself, for the test calls that hand it on (the sessions, the save members, the key presses).
  Game& whole() const { return game_; }
  // A test may reach a feature by its class as well as by a link interface (the game's outer layers only by the
  // latter): the first feature in the list of that type, or nullptr, or std::logic_error when none is.
  template <class T>
  T* findFeature() const {
    return findConcreteFeature<T>(*this);
  }
  template <class T>
  T& feature() const {
    if (T* found = findFeature<T>()) return *found;
    throw std::logic_error(std::string("No feature offers ") + typeid(T).name());
  }

  // Whether a table view is open.
  bool tableViewOpen() const;
  // The table the open table view shows.
  const TableData& shownTable() const;
  // Renders the open table view anew, in the game's language.
  void renderTableView();
  // Switches the language as the language menu does.
  void setLanguage(const std::string& language);
  // Replaces the clock of seconds the game reads.
  void setSecondsClock(std::function<std::int64_t()> clock);

 private:
  Game& game_;
};

// A whole game over the database with the caller's random source and clocks (an empty clock leaves the reading to the
// game's calendar) and no save services, kept behind this header: the test plays it through `played`.
class KeptGame {
 public:
  // On the fixed clocks the trips share: noon of Monday 13 May 2024.
  KeptGame(const Database& database, Random& random);
  KeptGame(const Database& database, Random& random, std::function<int()> hourClock,
           std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock);
  // The same with the game's save services (a Save10 state needs them).
  KeptGame(const Database& database, Random& random, std::function<int()> hourClock,
           std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock, GameServices services);
  ~KeptGame();
  KeptGame(const KeptGame&) = delete;
  KeptGame& operator=(const KeptGame&) = delete;

 private:
  std::unique_ptr<Game> owned_;

 public:
  Game& game;
  PlayedGame played{game};
};

// Performs the action and returns what it said, positions of focused rows included.
std::vector<Heard> pressAndHear(Game& game, Action action);
inline std::vector<Heard> pressAndHear(PlayedGame& game, Action action) { return pressAndHear(game.whole(), action); }

// Confirms whatever waits to be heard; what it said.
std::vector<Heard> confirmWaiting(Game& game);
inline std::vector<Heard> confirmWaiting(PlayedGame& game) { return confirmWaiting(game.whole()); }

// Chooses the row of the open menu that starts with the text; everything heard until the game waits no more.
std::vector<Heard> chooseRowAndHear(Game& game, const std::string& start);
inline std::vector<Heard> chooseRowAndHear(PlayedGame& game, const std::string& start) {
  return chooseRowAndHear(game.whole(), start);
}

inline bool anyHeard(const std::vector<Heard>& heard, const std::string& text) {
  return std::any_of(heard.begin(), heard.end(), [&text](const Heard& one) { return one.text == text; });
}

inline const Heard* findHeard(const std::vector<Heard>& heard, const std::string& text) {
  const auto found = std::find_if(heard.begin(), heard.end(), [&text](const Heard& one) { return one.text == text; });
  return found == heard.end() ? nullptr : &*found;
}

// The texts of what was heard, in order, empty texts left out.
inline std::vector<std::string> spokenTexts(const std::vector<Heard>& heard) {
  std::vector<std::string> said;
  for (const Heard& one : heard) {
    if (!one.text.empty()) said.push_back(one.text);
  }
  return said;
}

inline bool hasCue(const Heard& heard, AudioEvent cue) {
  return std::find(heard.cues.begin(), heard.cues.end(), cue) != heard.cues.end();
}

}  // namespace yorl::test
