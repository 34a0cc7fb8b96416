// The action road of the window: input lines, refusals spoken and logged, repeat and copy, guidance double press.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "app/session_log.h"
#include "game/base/key_table.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "window_test_support.h"
#include "window_walk_support.h"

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
      {Action::Save, "Action unavailable: Please load or start a game first."},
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

// What the window did with a key or an action: whether it took it, what it said, the actions it logged as reaching
// the game, and whether it queued a sound.
struct Answer {
  bool taken = false;
  std::vector<std::string> said;
  std::vector<std::string> inputs;
  bool sound = false;

  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer) {
  out << (answer.taken ? "taken" : "passed on") << (answer.sound ? ", a sound" : "") << ", inputs";
  for (const std::string& input : answer.inputs) out << " " << input;
  out << ", said";
  for (const std::string& line : answer.said) out << " \"" << line << "\"";
  return out;
}

// Every row of the window's key table, pressed through the window's key handler in the room of a new game, is
// handled as the row says: it answers as its action fired straight at the window does (or the window's load
// command), also with the row's optional modifiers held; held, it answers again only where the row lets it; a letter
// without an action is passed on, and the window's own keys reach no action of the game's. A chord the handler
// answered its own way would show here.
TEST_F(WindowRouting, EveryRowOfTheKeyTableIsHandledAsItSays) {
  WindowFace& frame = fixture_.open();
  // A key that opens a dialog (a name asked for) finds it cancelled.
  test::ModalWatch dialogs([](wxDialog&) {});
  const auto answer = [&](const std::function<bool()>& act) {
    frame.parts().newGame();
    // Describing the place ends a gesture of two presses (the guidance's second press opens the map).
    frame.fire(Action::Explain, WindowFace::InputSource::Keyboard);
    frame.forgetRepeatedPress();
    frame.audio().stop();
    fixture_.takeSpoken();
    SessionLog::open(diagnostics_);
    Answer result;
    result.taken = act();
    test::processPending();
    result.said = fixture_.takeSpoken();
    result.sound = frame.audio().pendingCommands() > 0;
    std::istringstream log(readLog(diagnostics_));
    for (std::string line; std::getline(log, line);) {
      const std::size_t input = line.find(" INPUT ");
      if (input != std::string::npos)
        result.inputs.push_back(line.substr(input + 7, line.find(' ', input + 7) - input - 7));
    }
    return result;
  };
  const auto pressed = [&](const KeyBinding& row, int modifiers, bool repeat) {
    return answer([&] {
      KeyPress press;
      press.code = row.code;
      press.modifiers = modifiers;
      press.repeat = repeat;
      if (row.handing == KeyHanding::Letter) {
        press.character = static_cast<char32_t>((modifiers & kModifierShift) != 0 ? row.code : row.code - 'A' + 'a');
      }
      return frame.handleKey(press);
    });
  };
  for (const KeyBinding& row : keyBindings()) {
    SCOPED_TRACE(row.name);
    Answer expected;
    switch (row.handing) {
      case KeyHanding::Action:
      case KeyHanding::Letter:
        if (row.action) {
          expected = answer([&] {
            frame.fire(*row.action, WindowFace::InputSource::Keyboard);
            return true;
          });
        }
        break;
      case KeyHanding::Load:
        expected = answer([&] {
          frame.guardDialogue("load");
          return true;
        });
        break;
      default:
        // The window's own keys: taken, and no action of the game's.
        expected.taken = true;
        break;
    }
    Answer first = pressed(row, row.modifiers, false);
    if (row.handing == KeyHanding::NoEffect || row.handing == KeyHanding::ChatSwitch) {
      EXPECT_TRUE(first.sound) << "no sound";
    }
    if (row.handing == KeyHanding::ChatWindow || row.handing == KeyHanding::Feedback ||
        row.handing == KeyHanding::NoEffect || row.handing == KeyHanding::ChatSwitch) {
      first.said.clear();
      first.sound = false;
    }
    EXPECT_EQ(first, expected);
    if (row.optional != 0 && keyBinding(row.code, row.modifiers | row.optional) == &row) {
      const Answer alike = pressed(row, row.modifiers | row.optional, false);
      if (row.action) {
        EXPECT_EQ(alike.inputs, expected.inputs) << "with " << chordName(0, row.optional);
      }
    }
    const bool again = row.repeat == KeyRepeat::Again || row.repeat == KeyRepeat::Sideways;
    const Answer held = pressed(row, row.modifiers, true);
    if (again) {
      EXPECT_EQ(held.inputs, expected.inputs) << "held";
    } else {
      Answer nothing;
      nothing.taken = expected.taken || row.handing != KeyHanding::Letter;
      EXPECT_EQ(held, nothing) << "held";
    }
  }
  // Held in a menu that moves up and down only, the sideways keys do nothing more.
  frame.parts().newGame();
  frame.fire(Action::MainMenu, WindowFace::InputSource::Keyboard);
  ASSERT_EQ(frame.parts().menus().current(), "main");
  SessionLog::open(diagnostics_);
  fixture_.press(key::kRight, 0, true);
  EXPECT_EQ(readLog(diagnostics_).find(" INPUT "), std::string::npos);
  // The chords no row names pass on to the toolkit (Alt+F4 closes the window, Ctrl+C copies in a field).
  struct Chord {
    int code;
    int modifiers;
  };
  for (const Chord chord :
       {Chord{key::f(4), kModifierAlt}, Chord{'C', kModifierCtrl}, Chord{'M', kModifierCtrl | kModifierShift},
        Chord{'5', 0}, Chord{key::kUp, kModifierMeta}, Chord{key::kUp, kModifierCtrl | kModifierAlt},
        Chord{key::kLeft, kModifierAlt | kModifierShift}, Chord{key::kHome, kModifierCtrl | kModifierShift}}) {
    SCOPED_TRACE(chordName(chord.code, chord.modifiers));
    EXPECT_EQ(keyBinding(chord.code, chord.modifiers), nullptr);
    frame.parts().newGame();
    KeyPress press;
    press.code = chord.code;
    press.modifiers = chord.modifiers;
    EXPECT_FALSE(frame.handleKey(press));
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
