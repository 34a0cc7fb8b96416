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

// What a key-driven test reaches of a whole game: the game's parts by the names the game gives them, and a few
// settings a test changes. A test that needs more of the game (its action flow's internals, the core's own answers)
// keeps the game itself and its header.
class PlayedGame : public GameParts {
 public:
  explicit PlayedGame(Game& game) : GameParts(game) {}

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
};

// A whole game over the database with the caller's random source and clocks (an empty clock leaves the reading to the
// game's calendar) and no save services, kept behind this header: the test plays it through `played`.
class KeptGame {
 public:
  // On the fixed clocks the trips share: noon of Monday 13 May 2024.
  KeptGame(const Database& database, Random& random);
  KeptGame(const Database& database, Random& random, std::function<int()> hourClock,
           std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock);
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

inline bool hasCue(const Heard& heard, AudioEvent cue) {
  return std::find(heard.cues.begin(), heard.cues.end(), cue) != heard.cues.end();
}

}  // namespace yorl::test
