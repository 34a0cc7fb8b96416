// Refreshing and the controller step of the tick: outputs joined into one screen, braille, background, scene, vibration
// and its test.
#include <gtest/gtest.h>

#include "game/base/battle_state.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "window_test_support.h"

namespace yorl {
namespace {

GameOutput output(std::string text, bool interrupt = false) {
  GameOutput made;
  made.text = std::move(text);
  made.interrupt = interrupt;
  made.language = "en";
  return made;
}

class WindowRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    frame_ = &fixture_.open();
    fixture_.takeSpoken();
    fixture_.reader->braille.clear();
  }
  // Connects the pad and lets one tick greet it.
  void connectPad() {
    fixture_.pad->connected = true;
    frame_->tick();
    ASSERT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Controller connected."});
  }

  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
};

TEST_F(WindowRefresh, OutputsBecomeOneScreenWithOneBrailleLine) {
  const std::string before = frame_->lastSpokenText();
  frame_->refresh();
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_EQ(frame_->lastSpokenText(), before);

  GameOutput table = output("Row 3 of the table", true);
  table.displayText = "r3 Sparkmouse 20/31";
  GameOutput silentOnBraille = output("Quietly.");
  silentOnBraille.excludedFromDisplay = true;
  frame_->parts().outputQueue().putBack({output("A"), output("B"), table, silentOnBraille});
  frame_->refresh();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"A B Row 3 of the table Quietly."});
  ASSERT_EQ(fixture_.reader->braille.size(), 1u);
  EXPECT_EQ(test::utf8(fixture_.reader->braille[0]), "A B r3 Sparkmouse 20/31");
  EXPECT_EQ(frame_->lastSpokenText(), "A B Row 3 of the table Quietly.");
}

TEST_F(WindowRefresh, AResultIsHeardBeforeTheRowPositionThatCameWithIt) {
  // A shop reopens its list and then says the receipt: the receipt comes first, the row after it.
  GameOutput row = output("Zire Ball, 200 Riredorided. 1 of 12", true);
  row.positionAnnouncement = true;
  row.cues = {AudioEvent::MenuMove};
  GameOutput cry;
  cry.positionAnnouncement = true;
  cry.sounds = {"cry.1"};
  frame_->parts().outputQueue().putBack({row, output("Bought 1 × Zire Ball."), cry, output("Balance: 0.")});
  frame_->refresh();
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Bought 1 × Zire Ball. Balance: 0. Zire Ball, 200 Riredorided. 1 of 12"});
  ASSERT_EQ(fixture_.reader->braille.size(), 1u);
  EXPECT_EQ(test::utf8(fixture_.reader->braille[0]),
            "Bought 1 × Zire Ball. Balance: 0. Zire Ball, 200 Riredorided. 1 of 12");
}

TEST_F(WindowRefresh, InTheBackgroundCuesWaitNotAndTransientNoticesAreDropped) {
  frame_->activeCheck_ = [] { return false; };
  const std::size_t queued = frame_->audio().pendingCommands();
  GameOutput screen = output("The door opens.");
  screen.cues = {AudioEvent::DoorOpen};
  screen.sounds = {"field.stairs"};
  GameOutput notice = output("Mira joined the room.");
  notice.transient = true;
  frame_->parts().outputQueue().putBack({screen, notice});
  frame_->refresh();
  EXPECT_EQ(frame_->audio().pendingCommands(), queued);
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_NE(frame_->transcript().find("The door opens.\n"), std::string::npos);
  EXPECT_EQ(frame_->transcript().find("Mira joined"), std::string::npos);
}

TEST_F(WindowRefresh, TheWindowsReturnSaysWhereThePlayerIs) {
  bool active = false;
  frame_->activeCheck_ = [&active] { return active; };
  const auto focus = [this, &active](bool on) {
    active = on;
    wxActivateEvent event(wxEVT_ACTIVATE, on);
    frame_->window().GetEventHandler()->ProcessEvent(event);
  };
  // What the window said once the toolkit's pending events ran.
  const auto settled = [this] {
    test::processPending();
    return fixture_.takeSpoken();
  };
  // Text that went by in the background is said when the focus comes back, once.
  frame_->parts().outputQueue().putBack({output("The door opens.")});
  frame_->refresh();
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  focus(true);
  EXPECT_EQ(settled(), std::vector<std::string>{"The door opens."});
  focus(true);
  EXPECT_TRUE(settled().empty());
  // The player went to another window and came back: the last text tells where they are.
  focus(false);
  focus(true);
  EXPECT_EQ(settled(), std::vector<std::string>{"The door opens."});
  // One of the window's own dialogs took the focus and nothing went by: its return is silent.
  frame_->setBusy(true);
  focus(false);
  frame_->setBusy(false);
  focus(true);
  EXPECT_TRUE(settled().empty());
  // A closed dialog hands the focus back, and the toolkit tells it as a return, a leave and a return at once: one
  // return, said once.
  frame_->parts().outputQueue().putBack({output("The account menu.")});
  active = false;
  frame_->refresh();
  focus(true);
  focus(false);
  focus(true);
  EXPECT_EQ(settled(), std::vector<std::string>{"The account menu."});
}

TEST_F(WindowRefresh, AScreenOfTransientNoticesKeepsWhatRepeatSays) {
  const std::string before = frame_->lastSpokenText();
  GameOutput notice = output("Mira joined the room.");
  notice.transient = true;
  frame_->parts().outputQueue().putBack({notice});
  frame_->refresh();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Mira joined the room."});
  EXPECT_EQ(frame_->lastSpokenText(), before);
}

TEST_F(WindowRefresh, PlaceKindFollowsTheRoomAndTheBattle) {
  // The fixture's home room is a route.
  EXPECT_EQ(frame_->audio().theme.load(), 1);
  frame_->parts().battle.running = true;
  frame_->refresh();
  EXPECT_EQ(frame_->audio().theme.load(), 4);
  EXPECT_EQ(frame_->audio().ambience.load(), 0);
}

TEST_F(WindowRefresh, ARoomMissingFromTheContentIsAnInternalError) {
  frame_->parts().state.map = "nowhere";
  EXPECT_THROW(frame_->refresh(), std::logic_error);
}

TEST_F(WindowRefresh, ChangingTheVibrationStrengthStopsARunningPattern) {
  connectPad();
  frame_->controller().queuePattern(0);
  frame_->tick();
  ASSERT_FALSE(fixture_.pad->motors.empty());
  EXPECT_NE(fixture_.pad->motors.back(), (std::pair<std::uint16_t, std::uint16_t>{0, 0}));
  frame_->parts().state.vibrationStrength = 40;
  frame_->refresh();
  EXPECT_EQ(fixture_.pad->motors.back(), (std::pair<std::uint16_t, std::uint16_t>{0, 0}));
  EXPECT_TRUE(frame_->controller().vibration.patterns.empty());
  EXPECT_EQ(frame_->controller().strength, 40);
}

TEST_F(WindowRefresh, VibrationTestEndings) {
  const std::string armed =
      "Vibration test: first the left motor, then the right, then both. The test starts when the menu closes.";
  // Asked for with no pad at all.
  frame_->controller().testRequested = true;
  frame_->tick();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Vibration test cancelled: no controller connected."});

  // Leaving the window cancels a running test.
  connectPad();
  frame_->fire(Action::SettingsCommand, WindowFace::InputSource::Keyboard);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{armed});
  frame_->tick();
  EXPECT_TRUE(frame_->controller().testRunning);
  frame_->activeCheck_ = [] { return false; };
  frame_->tick();
  // Said while the window is in the background: it reaches the transcript only.
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_TRUE(frame_->transcript().ends_with("Vibration test cancelled.\n"));
  EXPECT_FALSE(frame_->controller().testRunning);

  // Unplugging during a test says so once.
  frame_->activeCheck_ = [] { return true; };
  frame_->fire(Action::SettingsCommand, WindowFace::InputSource::Keyboard);
  fixture_.takeSpoken();
  frame_->tick();
  fixture_.pad->connected = false;
  frame_->tick();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Controller disconnected. Vibration test cancelled."});
}

TEST_F(WindowRefresh, LeftHeldRepeatsOnlyWhereTheScreenUsesIt) {
  fixture_.press(key::kLeft, 0, true);
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_EQ(frame_->parts().menus().selection(), 0);
  // The first screen of a journey has no menu: the game takes Left and Right itself.
  frame_->fire(Action::NewGame, WindowFace::InputSource::Keyboard);
  ASSERT_TRUE(test::answerWithThisDevice(fixture_));
  fixture_.press(key::kReturn);
  ASSERT_TRUE(frame_->parts().keys().menuUsesHorizontalKeys());
  fixture_.takeSpoken();
  const std::uint64_t before = frame_->parts().flow().actionCount;
  fixture_.press(key::kLeft, 0, true);
  fixture_.press(key::kLeft, 0, true);
  EXPECT_EQ(frame_->parts().flow().actionCount, before + 2);
}

}  // namespace
}  // namespace yorl
