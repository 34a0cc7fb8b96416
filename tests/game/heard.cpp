// The key presses and the game's parts the key-driven tests share, compiled once over the whole game.
#include "game/heard.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/game.h"

namespace yorl::test {

void PlayedGame::setLanguage(const std::string& language) { whole().language().setLanguage(language); }
void PlayedGame::setSecondsClock(std::function<std::int64_t()> clock) {
  whole().clockFeeds().secondsClock = std::move(clock);
}
bool PlayedGame::tableViewOpen() const { return table().tableViewOpen(); }
// Call it only while tableViewOpen() is true: the open view is dereferenced without a check.
const TableData& PlayedGame::shownTable() const { return screen().tableView->view.table; }
void PlayedGame::renderTableView() { whole().table().renderTableView(); }

KeptGame::KeptGame(const Database& database, Random& random, std::function<int()> hourClock,
                   std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock)
    : KeptGame(database, random, std::move(hourClock), std::move(dayClock), std::move(secondsClock), GameServices{}) {}

// The member order in the class matters here: owned_ is declared before game and played, so the
// Game exists by the time game is bound to it and played is built from game.
KeptGame::KeptGame(const Database& database, Random& random, std::function<int()> hourClock,
                   std::function<CalendarDay()> dayClock, std::function<std::int64_t()> secondsClock,
                   GameServices services)
    : owned_(std::make_unique<Game>(database, random, std::move(hourClock), std::move(dayClock),
                                    std::move(secondsClock), nullptr, std::move(services))),
      game(*owned_) {}

KeptGame::KeptGame(const Database& database, Random& random)
    : KeptGame(
          database, random, [] { return 12; },
          [] {
            return CalendarDay{2024, 5, 13, 0};
          },
          [] { return std::int64_t{1700000000}; }) {}

KeptGame::~KeptGame() = default;

std::vector<Heard> pressAndHear(Game& game, Action action) {
  game.action(action);
  std::vector<Heard> heard;
  for (const GameOutput& output : game.takeOutputs()) {
    // An output that only announces a position is recorded as not waiting, even when its own waits
    // flag is set.
    heard.push_back({output.text, output.cues, output.sounds, output.waits && !output.positionAnnouncement});
  }
  return heard;
}

std::vector<Heard> confirmWaiting(Game& game) {
  std::vector<Heard> heard;
  // At most 20 confirms, so a queue that never stops waiting ends the loop instead of hanging the
  // test; the caller then gets what was heard so far.
  for (int guard = 0; guard < 20 && game.outputQueue().waiting(); ++guard) {
    const std::vector<Heard> more = pressAndHear(game, Action::Confirm);
    heard.insert(heard.end(), more.begin(), more.end());
  }
  return heard;
}

std::vector<Heard> chooseRowAndHear(Game& game, const std::string& start) {
  const std::vector<std::string>& rows = game.menus().rows();
  // The first row with this prefix wins, so a start shared by two rows picks the upper one.
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const std::string& text) { return text.starts_with(start); });
  if (row == rows.end()) {
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with an
    // empty list and nothing is pressed.
    ADD_FAILURE() << "no row " << start << " in " << game.menus().current() << " of " << game.state.map;
    return {};
  }
  game.menus().select(static_cast<std::int32_t>(row - rows.begin()));
  std::vector<Heard> heard = pressAndHear(game, Action::Confirm);
  const std::vector<Heard> more = confirmWaiting(game);
  heard.insert(heard.end(), more.begin(), more.end());
  return heard;
}

}  // namespace yorl::test
