// The speech settings record: refusals in their order, clamping written back, the change counter and the host hooks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>

#include "core/localized_text.h"
#include "game/links/settings_links.h"
#include "game/support/bench_game.h"

namespace yorl {
namespace {

// Sets speech settings on a bench game and checks three results: the record the game holds, the
// revision counter, and the caller's own record, which setSpeechSettings corrects in place. The
// fixture is built anew for each test, so the held record starts at its defaults and the revision
// at 0. Outputs are 0 for the screen reader, 1 for the game's own voice and 2 for the browser
// voice. Host availability decides which of them can be held, and losing one moves the held output
// to another.
class SpeechSettingsRecord : public ::testing::Test {
 protected:
  test::BenchHarness harness;
  test::BenchGame& game = harness.game;

  // Drops what the game said while starting, so a later check for silence sees only what the test
  // itself caused.
  void SetUp() override { game.takeOutputs(); }

  // The refusal text of setSpeechSettings, empty when the record was taken.
  std::string refusal(SpeechSettings settings) {
    // The settings come in by value, so corrections written back stay in this copy. Only
    // invalid_argument counts as a refusal; another exception type escapes and fails the test.
    try {
      game.feature<SpeechServices>().setSpeechSettings(settings);
    } catch (const std::invalid_argument& error) {
      return exceptionText(error).render(game.localization);
    }
    return {};
  }
};

TEST_F(SpeechSettingsRecord, StartsWithTheDefaultsAndRevisionZero) {
  EXPECT_EQ(game.feature<Preferences>().speechSettings(), SpeechSettings{});
  EXPECT_EQ(game.feature<Preferences>().speechSettings().rate, 350);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().volume, 80);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().browserRate, 150);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 0u);
  EXPECT_EQ(game.feature<SpeechServices>().availableSpeechOutputs(), (std::vector<std::int32_t>{0, 1}));
}

TEST_F(SpeechSettingsRecord, RefusalsComeInTheirOrderAndChangeNothing) {
  struct Case {
    const char* name;
    std::int32_t output;
    std::size_t voiceBytes;
    std::string text;
  };
  // The voice is checked before the output: 4097 bytes with output 3 reports the voice. At 4096
  // bytes the same output 3 is what gets reported, which shows that the limit itself is allowed.
  const Case cases[] = {
      {"voice one byte too long, output also bad", 3, 4097, "Invalid voice."},
      {"voice too long, output fine", 1, 4097, "Invalid voice."},
      {"voice of the limit, output 3", 3, 4096, "Invalid speech output."},
      {"output -1", -1, 0, "Invalid speech output."},
      {"browser output without browser speech", 2, 0, "Browser speech is not available here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpeechSettings settings;
    settings.output = c.output;
    settings.voice.assign(c.voiceBytes, 'v');
    // Differs from the default 350, so a refusal that had already stored part of the record would
    // show in the comparison with the defaults.
    settings.rate = 200;
    EXPECT_EQ(refusal(settings), c.text);
    EXPECT_EQ(game.feature<Preferences>().speechSettings(), SpeechSettings{});
    EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 0u);
  }
}

TEST_F(SpeechSettingsRecord, RefusalsAreRenderedInTheGameLanguage) {
  // refusal renders through game.localization only when it catches the error, so swapping the
  // catalog on a running game is enough to change the language of the text.
  game.localization = test::catalogLocalization({{"speech.error.output", "Invalid speech output."}},
                                                {{"speech.error.output", "Ungültige Sprachausgabe."}}, "de");
  SpeechSettings settings;
  settings.output = 7;
  EXPECT_EQ(refusal(settings), "Ungültige Sprachausgabe.");
}

TEST_F(SpeechSettingsRecord, ValuesAreClampedAtTheirBoundsAndWrittenBack) {
  struct Case {
    std::int32_t rate, volume, browserRate;
    std::int32_t wantRate, wantVolume, wantBrowserRate;
  };
  // The cases lie below, on, above and just inside the bounds: rate 80 to 450, volume 1 to 100,
  // browser rate 50 to 300. For example 79/-5/49 becomes 80/1/50, while 81/2/51 stays as it is.
  const Case cases[] = {
      {20, 0, 1000, 80, 1, 300},      {79, -5, 49, 80, 1, 50},        {80, 1, 50, 80, 1, 50},
      {450, 100, 300, 450, 100, 300}, {451, 101, 301, 450, 100, 300}, {81, 2, 51, 81, 2, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + "/" + std::to_string(c.volume) + "/" + std::to_string(c.browserRate));
    SpeechSettings settings;
    settings.rate = c.rate;
    settings.volume = c.volume;
    settings.browserRate = c.browserRate;
    game.feature<SpeechServices>().setSpeechSettings(settings);
    // Reads the caller's own record after the call; the next check then proves that the held
    // record got the same clamped values.
    EXPECT_EQ((std::tuple{settings.rate, settings.volume, settings.browserRate}),
              (std::tuple{c.wantRate, c.wantVolume, c.wantBrowserRate}));
    EXPECT_EQ(game.feature<Preferences>().speechSettings(), settings);
  }
}

TEST_F(SpeechSettingsRecord, OnlyARealChangeRaisesTheRevision) {
  SpeechSettings settings;
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 0u) << "equal to the held record";

  settings.chatBraille = true;
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 1u);

  // A clamped value that ends equal to the held one is no change either.
  settings.rate = 9999;
  // 9999 is clamped to 450, which differs from the held 350 and counts as change two. The 500 that
  // follows is also clamped to 450, now equals the held rate and leaves the counter at 2.
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 2u);
  settings.rate = 500;
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 2u);

  settings.voice = "de-x";
  game.feature<SpeechServices>().setSpeechSettings(settings);
  // Differs from the voice before it only in the case of one letter, yet counts: "de-x" makes
  // revision 3 and "de-X" makes it 4.
  settings.voice = "de-X";
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 4u) << "voices compare byte for byte";
  EXPECT_TRUE(game.takeOutputs().empty()) << "a change says nothing";
}

TEST_F(SpeechSettingsRecord, WithoutAScreenReaderTheGameVoiceTakesOver) {
  // The held output 0 is no longer available, so the game moves it to 1 by itself, and that move
  // counts as a change.
  game.feature<SpeechServices>().setScreenReaderAvailable(false);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().output, 1);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 1u);
  EXPECT_EQ(game.feature<SpeechServices>().availableSpeechOutputs(), std::vector<std::int32_t>{1});

  SpeechSettings settings;
  settings.output = 0;
  // Output 0 is corrected to 1 before the comparison with the held record, so the request ends
  // equal to it and the revision stays at 1.
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(settings.output, 1) << "the correction is written back";
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 1u);
}

TEST_F(SpeechSettingsRecord, LosingBrowserSpeechLeavesTheBrowserVoice) {
  // Gaining browser speech only adds output 2 to the choices. The revision rises first when output
  // 2 is set and again when it is lost, hence 2 below.
  game.feature<SpeechServices>().setBrowserSpeechAvailable(true);
  EXPECT_EQ(game.feature<SpeechServices>().availableSpeechOutputs(), (std::vector<std::int32_t>{0, 1, 2}));
  SpeechSettings settings;
  settings.output = 2;
  game.feature<SpeechServices>().setSpeechSettings(settings);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().output, 2);

  game.feature<SpeechServices>().setBrowserSpeechAvailable(false);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().output, 0);
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 2u);

  game.feature<SpeechServices>().setBrowserSpeechAvailable(true);
  // settings still asks for output 2, because that value was accepted earlier and not corrected.
  // With the screen reader gone before the browser speech, the fallback is 1 where it was 0 above.
  game.feature<SpeechServices>().setSpeechSettings(settings);
  game.feature<SpeechServices>().setScreenReaderAvailable(false);
  game.feature<SpeechServices>().setBrowserSpeechAvailable(false);
  EXPECT_EQ(game.feature<Preferences>().speechSettings().output, 1) << "no screen reader: the eSpeak voice";
}

TEST_F(SpeechSettingsRecord, AnOpenSpeechMenuKeepsItsQueueWhenTheReopeningAnnouncesNothing) {
  game.menus().open("settings_speech_unknown", {"Lower", "Higher", "Default"});
  // Held as a copy, since the comparison below needs the queue as it stood before the settings
  // changed.
  const std::vector<GameOutput> queued = game.outputQueue().outputs();
  const std::string spoken = game.outputQueue().lastText();
  SpeechSettings settings;
  settings.rate = 200;
  game.feature<SpeechServices>().setSpeechSettings(settings);
  // Stops the test on a different size, so the loop below cannot index past the end of the current
  // queue.
  ASSERT_EQ(game.outputQueue().outputs().size(), queued.size());
  for (std::size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(game.outputQueue().outputs()[i].text, queued[i].text);
  EXPECT_EQ(game.outputQueue().lastText(), spoken);
  // The change was still taken; the unchanged queue does not come from a refused or ignored
  // record.
  EXPECT_EQ(game.feature<SpeechServices>().speechSettingsRevision(), 1u);
}

}  // namespace
}  // namespace yorl
