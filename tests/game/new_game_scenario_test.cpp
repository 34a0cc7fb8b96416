// Headless play through actions alone, reading the spoken output queue as the main window would.
#include <gtest/gtest.h>

#include "game/played_harness.h"

namespace yorl {
namespace {

// Stands in for the main window: fires actions, carries out the frame actions the game leaves
// pending (only a new game is needed here) and takes the spoken texts after every step.
class Shell {
 public:
  explicit Shell(test::PlayedGame& game) : game_(game) {}

  std::vector<std::string> fire(Action action) {
    if (action == Action::NewGame) {
      game_.newGame();
    } else {
      game_.action(action);
    }
    std::vector<std::string> spoken = take();
    if (game_.keptRequests().pending()) {
      const Action pending = *game_.keptRequests().pending();
      game_.keptRequests().withdraw();
      const std::vector<std::string> more = fire(pending);
      spoken.insert(spoken.end(), more.begin(), more.end());
    }
    return spoken;
  }

  std::vector<std::string> take() {
    std::vector<std::string> texts;
    for (GameOutput& output : game_.takeOutputs()) {
      lastCues = output.cues;
      if (!output.text.empty()) texts.push_back(output.text);
    }
    return texts;
  }

  std::vector<AudioEvent> lastCues;

 private:
  test::PlayedGame& game_;
};

// Covers: start-up, the start menu, a new game and the first room of a fresh game.
// Actions: start menu shown by the shell; Down, Confirm (New game); then Party, Repeat, Confirm, Up.
// End state: a new game in the room "home" with no menu open, not on the start screen, the welcome
// text spoken with the EnterTown cue, the empty party named and the unbuilt room screen refused aloud.
TEST(NewGameScenario, FromTheStartMenuIntoTheFirstRoom) {
  test::PlayedHarness harness(test::fakeSave10Services("Europe/Berlin"));
  test::PlayedGame& game = *harness.game;
  Shell shell(game);
  EXPECT_EQ(shell.take(), std::vector<std::string>{"You are at home. Dawnvale lies to the south. "});

  game.startScreen().startMenu();
  EXPECT_EQ(shell.take(), std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 10"});
  EXPECT_TRUE(game.screen().atStartScreen);
  EXPECT_FALSE(game.isSafePoint());

  EXPECT_EQ(shell.fire(Action::KeyDown), std::vector<std::string>{"New game. 2 of 10"});
  const std::vector<std::string> started = shell.fire(Action::Confirm);
  EXPECT_EQ(started, std::vector<std::string>{"You are at home. Dawnvale lies to the south. "});
  EXPECT_EQ(shell.lastCues, std::vector<AudioEvent>{AudioEvent::EnterTown});
  EXPECT_FALSE(game.screen().atStartScreen);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(game.state.map, "home");
  EXPECT_EQ(game.state.dailyZone, "Europe/Berlin");
  EXPECT_TRUE(game.isSafePoint());

  EXPECT_EQ(shell.fire(Action::Party), std::vector<std::string>{"You have no Dizirud yet."});
  EXPECT_EQ(shell.fire(Action::Repeat), std::vector<std::string>{"You have no Dizirud yet."});
  // The empty party's words close as a list does, back to where the player stands.
  EXPECT_EQ(shell.fire(Action::Back), std::vector<std::string>{"Home."});
  // The empty home room answers with its sound alone.
  EXPECT_EQ(shell.fire(Action::Confirm), std::vector<std::string>{});
  EXPECT_EQ(shell.lastCues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
  // The home has no way north: every bump says so.
  EXPECT_EQ(shell.fire(Action::KeyUp), std::vector<std::string>{"Wall. No way north."});
  EXPECT_EQ(shell.lastCues, std::vector<AudioEvent>{AudioEvent::InvalidAction});
  EXPECT_EQ(shell.fire(Action::KeyUp), std::vector<std::string>{"Wall. No way north."});
  EXPECT_EQ(shell.lastCues, std::vector<AudioEvent>{AudioEvent::InvalidAction});
  EXPECT_EQ(game.state.map, "home");
}

// Covers: the start menu in German and Back on it, which only says where the player is.
// Actions: start menu shown by the shell; Down; Back; Confirm on New game.
// End state: the start menu stays open on the focused row and the new game action is pending for the shell.
TEST(NewGameScenario, TheStartMenuSpeaksTheChosenLanguage) {
  test::PlayedHarness harness({}, "de");
  test::PlayedGame& game = *harness.game;
  Shell shell(game);
  shell.take();
  game.startScreen().startMenu();
  EXPECT_EQ(shell.take(),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Start menu. Spiel laden. 1 von 10"});
  EXPECT_EQ(shell.fire(Action::KeyDown), std::vector<std::string>{"Neues Spiel. 2 von 10"});
  EXPECT_EQ(shell.fire(Action::Back),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Start menu. Neues Spiel. 2 von 10"});
  EXPECT_EQ(game.menus().current(), "start");
  EXPECT_EQ(game.menus().selection(), 1);
  game.action(Action::Confirm);
  EXPECT_EQ(game.keptRequests().pending(), Action::NewGame);
}

}  // namespace
}  // namespace yorl
