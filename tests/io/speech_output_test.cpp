// The speech router: reader order, braille, the game voice and its fallback, notices and preferences.
#include "io/speech/speech_output.h"

#include <gtest/gtest.h>

#include "io/recording_reader.h"
#include "io_test_support.h"

namespace yorl {
namespace {

// The tests drive a real SpeechOutput over two recording readers and judge it by what reached
// them. The router owns the readers, but their logs are shared with the fixture, so a test can
// switch a reader's abilities while the router runs and can still read what was said. Where the
// eSpeak NG voice matters, a small shell script takes its place and leaves files behind that the
// test waits for. Every router made here keeps its preferences in the temporary folder.
class SpeechOutputTest : public ::testing::Test {
 protected:
  std::shared_ptr<test::ReaderLog> primary_ = std::make_shared<test::ReaderLog>();
  std::shared_ptr<test::ReaderLog> secondary_ = std::make_shared<test::ReaderLog>();
  test::TempFolder temp_;

  std::unique_ptr<SpeechOutput> make(const std::filesystem::path& espeak) {
    auto output = std::make_unique<SpeechOutput>(std::make_unique<test::RecordingReader>(primary_),
                                                 std::make_unique<test::RecordingReader>(secondary_), espeak);
    output->setPreferencesPath(temp_.path() / "native-speech.cfg");
    return output;
  }
  // The path leads nowhere, so tests that use this overload have no game voice to fall back on.
  std::unique_ptr<SpeechOutput> make() { return make(temp_.path() / "missing" / "espeak-ng"); }
};

TEST_F(SpeechOutputTest, PrimaryReaderSpeaksJoinedTextAndTakesTheBrailleLine) {
  auto output = make();
  EXPECT_TRUE(output->speak({{"Start menu.", "en"}, {"New game. 1 of 3", "en"}}, true, ""));
  ASSERT_EQ(primary_->spoken.size(), 1u);
  EXPECT_EQ(primary_->spoken[0].text, u"Start menu. New game. 1 of 3");
  EXPECT_TRUE(primary_->spoken[0].interrupt);
  ASSERT_EQ(primary_->braille.size(), 1u);
  // With an empty braille argument the braille line is the joined spoken text.
  EXPECT_EQ(primary_->braille[0], u"Start menu. New game. 1 of 3");
  EXPECT_TRUE(secondary_->spoken.empty());
  EXPECT_EQ(output->lastSpeech(), SpeechBackendId::Primary);
  // This entry does not come from the two texts: the language test at the end finds "en" in the
  // log without speaking at all.
  EXPECT_EQ(primary_->languages, std::vector<std::string>{"en"});
}

// Speech and braille are routed separately, so they can end at different readers. A primary reader
// that refuses speech still gets the braille line, and braille alone is enough for speak() to
// return true.
TEST_F(SpeechOutputTest, ReaderOrderAndBrailleFallbacks) {
  struct Case {
    const char* name;
    bool primaryAvailable, primarySpeaks, primaryBraille, secondaryAvailable;
    bool result;
    SpeechBackendId speech;
    SpeechBackendId braille;
  };
  const Case cases[] = {
      {"primary refuses braille", true, true, false, true, true, SpeechBackendId::Primary, SpeechBackendId::Secondary},
      {"primary absent", false, true, true, true, true, SpeechBackendId::Secondary, SpeechBackendId::Secondary},
      {"primary refuses speech", true, false, true, true, true, SpeechBackendId::Secondary, SpeechBackendId::Primary},
      {"only braille got through", true, false, true, false, true, SpeechBackendId::None, SpeechBackendId::Primary},
      {"nobody", false, false, false, false, false, SpeechBackendId::None, SpeechBackendId::None},
  };
  for (const auto& c : cases) {
    primary_ = std::make_shared<test::ReaderLog>();
    secondary_ = std::make_shared<test::ReaderLog>();
    primary_->available = c.primaryAvailable;
    primary_->acceptsSpeech = c.primarySpeaks;
    primary_->acceptsBraille = c.primaryBraille;
    secondary_->available = c.secondaryAvailable;
    // The router takes the logs that are current when it is made, so it has to be made after they
    // are replaced for this case.
    auto output = make();
    EXPECT_EQ(output->speak({{"Text", "en"}}, false, "Braille"), c.result) << c.name;
    EXPECT_EQ(output->lastSpeech(), c.speech) << c.name;
    EXPECT_EQ(output->lastBraille(), c.braille) << c.name;
    // The sum over both readers shows that a line goes to one display and is not repeated on the
    // other.
    const std::size_t brailleLines = primary_->braille.size() + secondary_->braille.size();
    EXPECT_EQ(brailleLines, c.braille == SpeechBackendId::None ? 0u : 1u) << c.name;
    for (const auto& line : primary_->braille) EXPECT_EQ(line, u"Braille") << c.name;
  }
}

// This path suits messages from outside the player's own actions: it leaves running speech alone
// and does not replace what the braille display shows.
TEST_F(SpeechOutputTest, ScreenReaderOnlyTextNeitherInterruptsNorBrailles) {
  auto output = make();
  output->speakToScreenReader("Player joined.");
  ASSERT_EQ(primary_->spoken.size(), 1u);
  EXPECT_FALSE(primary_->spoken[0].interrupt);
  EXPECT_TRUE(primary_->braille.empty());
}

// A reader cuts what it gets into sentences, so the blanks a text closes with would come out as an empty last one:
// the readers and the game voice get each text without the blanks around it, a text of blanks alone not at all.
TEST_F(SpeechOutputTest, TextsReachTheReadersAndTheVoiceWithoutTheBlanksAroundThem) {
  auto output = make();
  EXPECT_TRUE(
      output->speak({{"Kelp Strait. Paths: Left: Pier. ", "en"}, {"  ", "en"}, {" Here: Fiete. ", "en"}}, true, ""));
  output->speakToScreenReader("Player joined. ");
  ASSERT_EQ(primary_->spoken.size(), 2u);
  EXPECT_EQ(primary_->spoken[0].text, u"Kelp Strait. Paths: Left: Pier. Here: Fiete.");
  // There is one line for two texts, because speakToScreenReader sends no braille.
  EXPECT_EQ(primary_->braille, std::vector<std::u16string>{u"Kelp Strait. Paths: Left: Pier. Here: Fiete."});
  EXPECT_EQ(primary_->spoken[1].text, u"Player joined.");

  // The script appends its standard input to a file beside itself, which is how the test sees the
  // text given to the voice.
  const auto executable = temp_.write("voice/espeak-ng", "#!/bin/sh\ncat >> \"$(dirname \"$0\")/said.txt\"\n");
  // The router starts this file as a program, so it needs the execute permission.
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  auto voiced = make(executable);
  voiced->preferences().espeak = true;
  EXPECT_TRUE(voiced->speak({{"Far Isle. Paths: ", "en"}, {" ", "en"}}, true, ""));
  const std::filesystem::path said = temp_.path() / "voice" / "said.txt";
  // speak() does not wait for the voice, so the test has to wait for the file.
  EXPECT_TRUE(iotest::waitUntil([&] { return !iotest::readText(said).empty(); }));
  EXPECT_EQ(iotest::readText(said), "Far Isle. Paths:");
}

// A text that does not interrupt waits behind the one the eSpeak NG voice is saying, chosen or standing in for an
// absent reader, and the first is heard out.
TEST_F(SpeechOutputTest, TheEspeakVoiceHearsAQueuedTextOutAfterTheOneItSays) {
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "the voice chosen" : "the voice standing in");
    // Each round has its own folder, because a "started" file left from the first round would end
    // the wait of the second too early.
    const std::filesystem::path voice = temp_.path() / (chosen ? "chosen" : "standing_in");
    // The script reads its text, reports that it has started and then hangs for as long as the
    // pause file exists. It writes the text only afterwards, so a run that is cut off leaves
    // nothing in said.txt.
    const auto executable = temp_.write(
        voice.filename().string() + "/espeak-ng",
        "#!/bin/sh\nhere=$(dirname \"$0\")\ninput=$(cat)\ntouch \"$here/started\"\n"
        "while [ -f \"$here/pause\" ]; do sleep 0.01; done\nprintf '%s|' \"$input\" >> \"$here/said.txt\"\n");
    std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
    temp_.write(voice.filename().string() + "/pause", "");
    primary_->available = chosen;
    secondary_->available = chosen;
    auto output = make(executable);
    output->preferences().espeak = chosen;
    EXPECT_TRUE(output->speak({{"Action unavailable.", "en"}}, true, ""));
    // The second text must arrive while the first is being said; without this wait it could come
    // before the script has even started.
    ASSERT_TRUE(iotest::waitUntil([&] { return std::filesystem::exists(voice / "started"); }));
    EXPECT_TRUE(output->speak({{"Start menu.", "en"}}, false, ""));
    // This lets the first run finish. The queued run finds no pause file and goes straight
    // through.
    std::filesystem::remove(voice / "pause");
    EXPECT_TRUE(iotest::waitUntil([&] { return !output->espeak().busy(); }));
    // The bar after each text shows two separate runs in the order of the calls.
    EXPECT_EQ(iotest::readText(voice / "said.txt"), "Action unavailable.|Start menu.|");
  }
}

// Without a screen reader the eSpeak NG voice speaks; each change of path is logged once, and
// when the voice is missing or fails as well, the log line is an error (also for standard error).
TEST_F(SpeechOutputTest, WithoutAReaderTheEspeakVoiceSpeaksAndThePathIsLogged) {
  const auto executable = temp_.write("voice/espeak-ng", "#!/bin/sh\ncat >> \"$(dirname \"$0\")/said.txt\"\n");
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  primary_->available = false;
  secondary_->available = false;
  auto output = make(executable);
  std::vector<std::string> log;
  // The prefix records the severity beside the text: "E " for an error, "I " for information.
  output->setLog([&](const std::string& line, bool error) { log.push_back((error ? "E " : "I ") + line); });

  EXPECT_TRUE(output->speak({{"Start menu.", "en"}}, true, ""));
  EXPECT_TRUE(output->speak({{"New game.", "en"}}, true, ""));
  EXPECT_EQ(output->path(), SpeechPath::FallbackVoice);
  EXPECT_FALSE(output->preferences().espeak) << "the player's choice stays the screen reader";
  // The second text interrupts the first, which may therefore never reach the file, so the test
  // waits for the second alone.
  EXPECT_TRUE(iotest::waitUntil(
      [&] { return iotest::readText(temp_.path() / "voice" / "said.txt").find("New game.") != std::string::npos; }));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("I SPEECH PATH: eSpeak NG voice, because no screen reader took the text")) << log[0];

  // After a reported failure the voice is not counted on again, although its executable is still
  // there: the next speak() returns false, and the reason given here ends up in the error line.
  output->fallbackVoiceFailed("The voice could not play.");
  EXPECT_FALSE(output->speak({{"Load game.", "en"}}, true, ""));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1],
            "E SPEECH ERROR: nothing can speak: no screen reader took the text and the eSpeak NG voice "
            "failed: The voice could not play.");

  // The readers are asked again for each text, so one that comes back takes over without a new
  // router, and the change of path is logged as information.
  primary_->available = true;
  EXPECT_TRUE(output->speak({{"Options.", "en"}}, true, ""));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "I SPEECH PATH: screen reader (speech-dispatcher)");
  EXPECT_EQ(output->path(), SpeechPath::ScreenReader);
}

TEST_F(SpeechOutputTest, WithoutAReaderOrVoiceTheSilenceIsAnError) {
  primary_->available = false;
  secondary_->available = false;
  auto output = make();
  std::vector<std::string> errors;
  output->setLog([&](const std::string& line, bool error) {
    if (error) errors.push_back(line);
  });
  EXPECT_FALSE(output->speak({{"Start menu.", "en"}}, true, ""));
  EXPECT_FALSE(output->speak({{"Start menu.", "en"}}, true, ""));
  ASSERT_EQ(errors.size(), 1u) << "logged once, not for every text";
  // The match stops before the path, which differs with the temporary folder.
  EXPECT_NE(errors[0].find("the eSpeak NG voice is missing at"), std::string::npos) << errors[0];
}

TEST_F(SpeechOutputTest, GameVoiceWithoutItsPackageFallsBackWithANotice) {
  auto output = make();
  output->preferences().espeak = true;
  EXPECT_TRUE(output->speak({{"Hello", "en"}}, true, ""));
  // Here the voice was the player's choice and could not be used, so the choice itself is switched
  // off. A voice that merely stands in for an absent reader leaves the preference as it was.
  EXPECT_FALSE(output->preferences().espeak);
  ASSERT_EQ(primary_->spoken.size(), 1u);
  const auto notice = output->takeNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->key, "windows.speech.failed");
  EXPECT_EQ(notice->fallback, "eSpeak NG is unavailable. Screen reader output is active again.");
  // Taking the notice removes it, so it is shown once.
  EXPECT_FALSE(output->takeNotice().has_value());
}

TEST_F(SpeechOutputTest, SwitchingTheGameVoiceOnNeedsTheExecutable) {
  auto missing = make();
  EXPECT_FALSE(missing->setEspeakEnabled(true));
  EXPECT_FALSE(missing->preferences().espeak);
  EXPECT_EQ(missing->takeNotice()->key, "windows.speech.package_missing");
  // A refused switch must not reach the disk, or the next start would read a choice that cannot be
  // met.
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "native-speech.cfg"));

  const auto executable = temp_.write("voice/espeak-ng", "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  auto present = make(executable);
  EXPECT_TRUE(present->setEspeakEnabled(true));
  EXPECT_TRUE(present->preferences().espeak);
  // Both routers write to the same logs, so a count of 1 also shows that the refused attempt
  // silenced nobody.
  EXPECT_EQ(primary_->silenced, 1);
  EXPECT_EQ(secondary_->silenced, 1);
  // Reading the file back shows that the choice was saved at once, without a call to
  // savePreferences().
  EXPECT_TRUE(readNativeSpeechConfig(temp_.path() / "native-speech.cfg").espeak);
  EXPECT_FALSE(present->takeNotice().has_value());

  // A text in a language the voice does not speak goes to the screen reader, with the notice.
  EXPECT_TRUE(present->speak({{"Bonjour", "fr"}}, true, ""));
  // One text the voice cannot say is enough to switch it off, just as a missing package does.
  EXPECT_FALSE(present->preferences().espeak);
  ASSERT_EQ(primary_->spoken.size(), 1u);
  EXPECT_EQ(primary_->spoken[0].text, u"Bonjour");
  EXPECT_EQ(present->takeNotice()->key, "windows.speech.failed");
}

TEST_F(SpeechOutputTest, AFailedPreferencesWriteLeavesANotice) {
  auto output = make();
  // A regular file stands where the path needs a folder, so the write fails whatever rights the
  // test runs with.
  temp_.write("blocker", "x");
  output->setPreferencesPath(temp_.path() / "blocker" / "native-speech.cfg");
  output->preferences().rate = 200;
  output->savePreferences();
  const auto notice = output->takeNotice();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->key, "windows.preferences.unsaved");
  // The failed write does not undo the change: the new rate stays in force in memory.
  EXPECT_EQ(output->preferences().rate, 200);
}

TEST_F(SpeechOutputTest, LanguageChangesReachThePrimaryReader) {
  auto output = make();
  output->setLanguage("de");
  output->setLanguage("de");
  EXPECT_EQ(output->language(), "de");
  // The repeated "de" is not passed on; the reader hears of a language when it changes.
  EXPECT_EQ(primary_->languages, (std::vector<std::string>{"en", "de"}));
}

}  // namespace
}  // namespace yorl
