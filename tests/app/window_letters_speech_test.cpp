// Typed letters in the window's menus and the speech settings kept in step between the game and "native-speech.cfg".
#include <gtest/gtest.h>

#include <fstream>

#include "game/base/menu_stack.h"
#include "game/base/speech_settings.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "io/audio/music_scene.h"
#include "io/speech/native_speech_config.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// Drives a real window and checks what comes out of it: spoken text, menu selection, the speech
// file on disk and the ambience number. A test opens its window from the fixture, changes the game
// through parts(), then calls handleKey, refresh or tick and reads the result. takeSpoken both
// reads and empties the list of spoken texts, so an extra call before a step discards earlier
// speech. Whatever the window must find at its start, such as the speech file or the shippedData
// flag, is set before open().
class WindowLettersAndSpeech : public ::testing::Test {
 protected:
  // A missing display skips the test, while a toolkit that fails to start with a display present
  // is a failure; in both cases the test body does not run.
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  std::filesystem::path speechFile() const { return fixture_.userFolder / "native-speech.cfg"; }

  test::WindowFixture fixture_;
};

TEST_F(WindowLettersAndSpeech, TypedLettersSearchTheStartMenu) {
  WindowFace& frame = fixture_.open();
  struct Case {
    const char* name;
    int code;
    int modifiers;
    // The ä case has code 0, so only this character can drive the search. The notice names it in
    // upper case: U+00E4 comes back as the bytes C3 84, which is Ä.
    char32_t character;
    // Stays true when no row matches, because the "No entry" notice already answers the key.
    bool handled;
    // Counted from 0, while the spoken position counts from 1: selection 6 is "7 of 11".
    std::int32_t selection;
    std::vector<std::string> spoken;
  };
  // The start menu opens on "New game" (row 2 of 11).
  const Case cases[] = {
      {"l finds Load game", 'L', 0, U'l', true, 0, {"Load game. 1 of 11"}},
      {"Shift+O finds Online saves", 'O', kModifierShift, U'O', true, 6, {"Online saves. 7 of 11"}},
      {"q finds Quit", 'Q', 0, U'q', true, 10, {"Quit. 11 of 11"}},
      {"no row begins with z", 'Z', 0, U'z', true, 1, {"No entry starts with Z."}},
      {"no row begins with ä", 0, 0, U'\u00E4', true, 1, {"No entry starts with \xC3\x84."}},
      {"Alt+L is not offered", 'L', kModifierAlt, U'l', false, 1, {}},
      {"a digit is no letter", '5', 0, U'5', false, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases move the selection, so each one starts again from index 1; a search that finds
    // nothing must leave it there.
    frame.parts().menus().select(1);
    fixture_.takeSpoken();
    KeyPress press;
    press.code = c.code;
    press.modifiers = c.modifiers;
    press.character = c.character;
    EXPECT_EQ(frame.handleKey(press), c.handled);
    EXPECT_EQ(frame.parts().menus().selection(), c.selection);
    EXPECT_EQ(fixture_.takeSpoken(), c.spoken);
  }
}

TEST_F(WindowLettersAndSpeech, LettersWithoutAMenuGoToTheKeyMap) {
  WindowFace& frame = fixture_.open();
  // The same Q selects "Quit" while the start menu is open; with the menu closed and its rows
  // gone, handleKey must return false.
  frame.parts().menus().close();
  frame.parts().menus().clearRows();
  KeyPress unknown;
  unknown.code = 'Q';
  unknown.character = U'q';
  EXPECT_FALSE(frame.handleKey(unknown));
}

TEST_F(WindowLettersAndSpeech, TheGameStartsWithTheFileAndTheFileFollowsTheGame) {
  std::filesystem::create_directories(fixture_.userFolder);
  const std::string original = "rate 200\nvolume 50\nchatBraille 1\n";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // window opens.
  std::ofstream(speechFile()) << original;
  WindowFace& frame = fixture_.open();
  // Settings the file does not name keep their defaults, so the comparison also catches a stray
  // change to one of them.
  SpeechSettings expected;
  expected.rate = 200;
  expected.volume = 50;
  expected.chatBraille = true;
  EXPECT_EQ(frame.parts().feature<Preferences>().speechSettings(), expected);
  EXPECT_EQ(test::readFile(speechFile()), original) << "taking the file over does not rewrite it";

  SpeechSettings changed = expected;
  changed.rate = 420;
  changed.volume = 30;
  changed.chatBraille = false;
  frame.parts().feature<SpeechServices>().setSpeechSettings(changed);
  frame.refresh();
  const NativeSpeechConfig written = readNativeSpeechConfig(speechFile());
  EXPECT_EQ((std::tuple{written.espeak, written.rate, written.volume, written.chatBraille}),
            (std::tuple{false, 420, 30, false}));
  EXPECT_EQ(frame.speech().preferences().rate, 420);

  // Nothing changed since: the next refresh leaves the file alone.
  std::filesystem::remove(speechFile());
  frame.refresh();
  EXPECT_FALSE(std::filesystem::exists(speechFile()));
}

TEST_F(WindowLettersAndSpeech, ChoosingTheGameVoiceWithoutItsPackageKeepsTheScreenReader) {
  WindowFace& frame = fixture_.open();
  fixture_.takeSpoken();
  SpeechSettings settings = frame.parts().feature<Preferences>().speechSettings();
  // 1 asks for the game voice; without its package the refresh must put this back to 0.
  settings.output = 1;
  frame.parts().feature<SpeechServices>().setSpeechSettings(settings);
  frame.refresh();
  EXPECT_FALSE(frame.speech().preferences().espeak);
  EXPECT_EQ(frame.parts().feature<Preferences>().speechSettings().output, 0)
      << "the router's actual state is written back";
  // Taken after the write-back, so the later refresh must not count that correction as another
  // change.
  const std::uint64_t revision = frame.parts().feature<SpeechServices>().speechSettingsRevision();
  frame.tick();
  // Covers both the refresh and the tick since the list was last emptied, so the notice must come
  // exactly once.
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{
                "The optional eSpeak NG voice package is missing. Screen reader output remains active."});
  frame.refresh();
  EXPECT_EQ(frame.parts().feature<SpeechServices>().speechSettingsRevision(), revision);
}

TEST_F(WindowLettersAndSpeech, TheShippedRoomsSoundByTheirSurface) {
  fixture_.shippedData = true;
  WindowFace& frame = fixture_.open();
  struct Case {
    const char* room;
    std::int32_t clockMode;  // 2 day, 3 night
    Ambience ambience;
  };
  // The two route1 rows differ only in the clock, Birds by day and Wind at night, so a refresh
  // that looked at the room alone would fail.
  const Case cases[] = {
      {"home", 2, Ambience::None},          {"route1", 2, Ambience::Birds},
      {"route1", 3, Ambience::Wind},        {"foxwood_glade", 2, Ambience::Forest},
      {"foxwood_glade", 3, Ambience::Wind}, {"echo_grotto", 3, Ambience::Cave},
      {"route1_pond", 2, Ambience::Water},  {"klang_lake", 3, Ambience::Water},
      {"klang", 2, Ambience::Wind},         {"klang_shop", 2, Ambience::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.clockMode == 3 ? " at night" : " by day"));
    frame.parts().state.map = c.room;
    frame.parts().state.clockMode = c.clockMode;
    frame.refresh();
    EXPECT_EQ(frame.audio().ambience.load(), static_cast<std::int32_t>(c.ambience));
  }
}

}  // namespace
}  // namespace yorl
