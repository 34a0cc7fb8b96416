// The action road of the window: input lines, refusals spoken and logged, repeat and copy, guidance double press.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/session_log.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

std::string readLog(const std::filesystem::path& folder) {
  std::ifstream in(folder / SessionLog::fileName(), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class WindowRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    diagnostics_ = fixture_.temp.path() / "diagnostics";
    SessionLog::open(diagnostics_);
  }
  test::WindowFixture fixture_;
  std::filesystem::path diagnostics_;
};

TEST_F(WindowRouting, EveryActionWritesItsInputLine) {
  WindowFace& frame = fixture_.open();
  fixture_.press(key::kDown);
  frame.fire(Action::KeyUp, WindowFace::InputSource::Controller);
  const std::string log = readLog(diagnostics_);
  EXPECT_NE(log.find(" INPUT 16 room=home battle=0 own=0 foe=0 waiting=0 menu=1\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" INPUT 15 room=home battle=0 own=0 foe=0 waiting=0 menu=1\r\n"), std::string::npos) << log;
}

TEST_F(WindowRouting, RefusalsOfAbsentServicesAreSpokenAndLogged) {
  struct Case {
    Action action;
    std::string spoken;
  };
  const Case cases[] = {
      {Action::Multiplayer, "Action unavailable: Multiplayer is not available in this version."},
      // Away from a trade reception the Trade Center does not open.
      {Action::InteractionCommand,
       "Action unavailable: You can trade Dizirud at the trade reception upstairs in a Dizirud Center."},
      // Saving from the start menu is refused before anything else.
      {Action::Save,
       "Action unavailable: Please start the game first and finish the battle, dialogue, or Vodara Zozuv challenge."},
      {Action::Copy, "Action unavailable: Multiplayer is not available in this version."},
  };
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  for (const auto& c : cases) {
    frame.fire(c.action, WindowFace::InputSource::Keyboard);
    EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{c.spoken}) << actionValue(c.action);
  }
  const std::string log = readLog(diagnostics_);
  EXPECT_NE(log.find(" ACTION ERROR: Multiplayer is not available in this version.\r\n"), std::string::npos);
}

TEST_F(WindowRouting, TheAccountCommandOpensAndLeavesTheOnlineScreen) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_TRUE(spoken.front().starts_with("Online account. Sign in")) << spoken.front();
  // Pressed again while open, it is the menu key of the online screens: without a battle the menu holds it back.
  frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Please close the online account menu first: Escape goes back."});
  frame.fire(Action::Back, WindowFace::InputSource::Keyboard);
  const std::vector<std::string> after = fixture_.takeSpoken();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after.front().find("Load game"), std::string::npos) << after.front();
}

TEST_F(WindowRouting, RefusalsFollowThePlayersLanguage) {
  fixture_.preferredLanguages = {"de-AT", "en"};
  WindowFace& frame = fixture_.open();
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Startmenü. Spiel laden. 1 von 11"});
  frame.fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Aktion nicht verfügbar: Multiplayer is not available in this version."});
  EXPECT_EQ(fixture_.reader->languages.back(), "de");
}

TEST_F(WindowRouting, RepeatSpeaksTheLastScreenAndADoublePressCopiesIt) {
  WindowFace& frame = fixture_.open();
  std::vector<std::u16string> clipboard;
  frame.clipboardWriter_ = [&](const std::u16string& text) {
    clipboard.push_back(text);
    return true;
  };
  fixture_.press(key::kDown);
  fixture_.takeSpoken();
  fixture_.press('R');
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"New game. 2 of 11"});
  fixture_.press('R');
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Copied to clipboard."});
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], u"New game. 2 of 11");
  // The notice does not replace what a repeat speaks.
  EXPECT_EQ(frame.lastSpokenText(), "New game. 2 of 11");
  // A third press starts over: it repeats again instead of copying.
  fixture_.press('R');
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"New game. 2 of 11"});
}

TEST_F(WindowRouting, AFailedCopyIsReported) {
  WindowFace& frame = fixture_.open();
  frame.clipboardWriter_ = [](const std::u16string&) { return false; };
  fixture_.takeSpoken();
  fixture_.press('R');
  fixture_.press('R');
  EXPECT_EQ(fixture_.takeSpoken(), (std::vector<std::string>{std::string(frame.lastSpokenText()),
                                                             "Clipboard currently unavailable. Please try again."}));
}

TEST_F(WindowRouting, HeldKeysThatMustNotRepeatAreSwallowed) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  for (const int code : {int(key::kReturn), int(key::kEscape), int(key::kSpace), int('R'), int('N'), int('V'), int('J'),
                         key::f(2), key::f(3)}) {
    fixture_.press(code, 0, true);
  }
  // Left and Right repeat only in menus that use them: the start menu does not.
  fixture_.press(key::kLeft, 0, true);
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_EQ(frame.parts().menus().selection(), 0);
  // In a menu a letter that no row begins with is consumed and answered.
  KeyPress unknown;
  unknown.code = 'Z';
  unknown.character = U'z';
  EXPECT_TRUE(frame.handleKey(unknown));
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"No entry starts with Z."});
  // While a modal dialog or the menu bar is open, keys are not handled at all.
  frame.setBusy(true);
  KeyPress down;
  down.code = key::kDown;
  EXPECT_FALSE(frame.handleKey(down));
  frame.setBusy(false);
  EXPECT_TRUE(frame.handleKey(down));
}

TEST_F(WindowRouting, KeysReachTheirActions) {
  struct Case {
    int code;
    int modifiers;
    std::string logged;
  };
  const Case cases[] = {
      {'M', 0, "INPUT 7 "},
      {'M', kModifierCtrl, "INPUT 7 "},
      {'H', 0, "INPUT 14 "},
      {key::f(1), 0, "INPUT 14 "},
      {'T', 0, "INPUT 8 "},
      {'I', 0, "INPUT 9 "},
      {'K', 0, "INPUT 28 "},
      {'O', 0, "INPUT 20 "},
      {'G', 0, "INPUT 25 "},
      {key::kUp, kModifierAlt, "INPUT 23 "},
      {key::kDown, kModifierAlt, "INPUT 24 "},
      {key::f(9), 0, "INPUT 13 "},
  };
  WindowFace& frame = fixture_.open();
  for (const auto& c : cases) {
    SessionLog::open(diagnostics_);
    fixture_.press(c.code, c.modifiers);
    EXPECT_NE(readLog(diagnostics_).find(c.logged), std::string::npos) << c.code << " " << c.modifiers;
    // The help keys open the controls card, which would take the next keys; Back closes it.
    if (frame.parts().table().tableViewOpen()) fixture_.press(key::kEscape);
  }
}

TEST_F(WindowRouting, InTheBackgroundScreensGoOnlyToTheTranscript) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  frame.activeCheck_ = [] { return false; };
  fixture_.press(key::kDown);
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_EQ(frame.lastSpokenText(), "New game. 2 of 11");
  EXPECT_NE(frame.transcript().find("New game. 2 of 11\n"), std::string::npos);
}

TEST_F(WindowRouting, TwentyFiveCuesQueueTwentyFour) {
  WindowFace& frame = fixture_.open();
  const std::size_t before = frame.audio().pendingCommands();
  for (int i = 0; i < 25; ++i) frame.parts().outputQueue().presentCue(AudioEvent::MenuMove);
  frame.refresh();
  EXPECT_EQ(frame.audio().pendingCommands(), std::min<std::size_t>(24, before + 25));
}

}  // namespace
}  // namespace yorl
