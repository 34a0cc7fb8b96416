// Scenario: the window starts and speaks the start menu; keys move and choose; a new game starts; Back; close.
// Actions: start, Down/Up, Home/End, Enter on "New game", Escape, close. End state: the new game's first screen spoken,
// the transcript holding every screen, the window closed without a question.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

constexpr const char* kStartMenu = "Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11";

class WindowScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  test::WindowFixture fixture_;
};

TEST_F(WindowScenario, StartSpeaksTheStartMenuExactly) {
  WindowFace& frame = fixture_.open();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{kStartMenu});
  EXPECT_EQ(frame.window().GetTitle().utf8_string(), "Orvane \xE2\x80\x93 Brindlewake");
  EXPECT_EQ(frame.transcript(), std::string(kStartMenu) + "\n");
  EXPECT_EQ(frame.lastSpokenText(), kStartMenu);
}

TEST_F(WindowScenario, ArrowKeysMoveAndSpeakPositions) {
  fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  fixture_.press(key::kDown);
  fixture_.press(key::kUp);
  // A held Down key scrolls; a held Enter does not choose again.
  fixture_.press(key::kDown, 0, true);
  fixture_.press(key::kReturn, 0, true);
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{"New game. 2 of 11", "Multiplayer. 3 of 11",
                                                             "New game. 2 of 11", "Multiplayer. 3 of 11"}));
  // Each spoken screen interrupts the one before it.
  fixture_.press(key::kUp);
  ASSERT_FALSE(fixture_.reader->spoken.empty());
  EXPECT_TRUE(fixture_.reader->spoken.back().interrupt);
}

TEST_F(WindowScenario, HomeAndEndGoToTheFirstAndLastRowAndSayIt) {
  fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kEnd);
  fixture_.press(key::kHome);
  fixture_.press(key::kDown);
  fixture_.press(key::kEnd);
  // A held key goes to its end once.
  fixture_.press(key::kHome, 0, true);
  EXPECT_EQ(fixture_.takeSpoken(),
            (std::vector<std::string>{"Quit. 11 of 11", "Load game. 1 of 11", "New game. 2 of 11", "Quit. 11 of 11"}));
}

TEST_F(WindowScenario, NewGameByKeyboardReachesTheFirstScreen) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  // The new game asks where it lives, then for its slot; the first free one is focused. Then the journey asks for a
  // name.
  ASSERT_TRUE(test::answerWithThisDevice(fixture_));
  fixture_.press(key::kReturn);
  const auto spoken = fixture_.takeSpoken();
  ASSERT_EQ(spoken.size(), 4u);
  EXPECT_EQ(spoken[0], "New game. 2 of 11");
  EXPECT_EQ(spoken[1], test::kNewGameWhereQuestion);
  EXPECT_EQ(spoken[2], "New game. Save slot 1, empty. 1 of 5");
  EXPECT_EQ(spoken[3], "Begin journey as Yorl. 1 of 6");
  fixture_.press(key::kReturn);
  EXPECT_FALSE(frame.parts().screen().atStartScreen);
  EXPECT_EQ(frame.parts().state.map, "home");
  EXPECT_EQ(frame.parts().state.playerName, "Yorl");
  EXPECT_TRUE(frame.parts().menus().current().empty());
  // Back on the first screen has nothing to leave; the start menu stays closed.
  fixture_.press(key::kEscape);
  EXPECT_FALSE(frame.parts().screen().atStartScreen);
}

// N in the first room, which has no paths: the text closes with the blank after "Paths:", and the transcript and the
// repeat keep it; the reader gets the text without it, so the reader's sentence split has no empty last piece.
TEST_F(WindowScenario, DescribeInARoomWithoutPathsReachesTheReaderWithoutItsClosingBlank) {
  WindowFace& frame = fixture_.open();
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  ASSERT_TRUE(test::answerWithThisDevice(fixture_));
  fixture_.press(key::kReturn);
  fixture_.press(key::kReturn);
  ASSERT_EQ(frame.parts().state.map, "home");
  fixture_.takeSpoken();
  fixture_.press('N', 0, false, U'n');
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  const std::string& text = frame.lastSpokenText();
  EXPECT_TRUE(text.ends_with(" Paths: ")) << text;
  EXPECT_EQ(spoken, std::vector<std::string>{text.substr(0, text.size() - 1)});
  EXPECT_TRUE(frame.transcript().ends_with(text + "\n"));
}

// Nothing lies behind the start menu: Escape keeps the focused row and says where the player is.
TEST_F(WindowScenario, EscapeAtTheStartMenuSpeaksItAgain) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  fixture_.press(key::kEscape);
  EXPECT_EQ(fixture_.takeSpoken(),
            (std::vector<std::string>{"New game. 2 of 11",
                                      "Orvane \xE2\x80\x93 Brindlewake. Start menu. New game. 2 of 11"}));
  EXPECT_EQ(frame.parts().menus().current(), "start");
  EXPECT_EQ(frame.parts().menus().selection(), 1);
}

TEST_F(WindowScenario, ControllerPlaysTheStartMenuAndStartsANewGame) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.pad->connected = true;
  frame.tick();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Controller connected."});
  fixture_.pad->buttons = controller_button::kDpadDown;
  frame.tick();
  fixture_.pad->buttons = 0;
  frame.tick();
  // New game, this device for where it lives, the first free slot, the journey's name.
  for (int press = 0; press < 4; ++press) {
    fixture_.pad->buttons = controller_button::kA;
    frame.tick();
    fixture_.pad->buttons = 0;
    frame.tick();
  }
  EXPECT_EQ(fixture_.takeSpoken(),
            (std::vector<std::string>{"New game. 2 of 11", test::kNewGameWhereQuestion,
                                      "New game. Save slot 1, empty. 1 of 5", "Begin journey as Yorl. 1 of 6"}));
  EXPECT_EQ(frame.parts().state.playerName, "Yorl");
  fixture_.pad->connected = false;
  frame.tick();
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Controller disconnected."});
}

TEST_F(WindowScenario, ControllerButtonsDoNothingInTheBackground) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.pad->connected = true;
  frame.activeCheck_ = [] { return false; };
  frame.tick();
  fixture_.pad->buttons = controller_button::kDpadDown;
  frame.tick();
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_EQ(frame.parts().menus().selection(), 0);
}

TEST_F(WindowScenario, CloseWithNothingPendingAsksNothing) {
  WindowFace& frame = fixture_.open();
  bool asked = false;
  frame.questionBox_ = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
    asked = true;
    return false;
  };
  EXPECT_TRUE(frame.window().Close(false));
  EXPECT_FALSE(asked);
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(&frame.window()));
}

}  // namespace
}  // namespace yorl
