// Screen-reader backends: speech-dispatcher reached through a recording stand-in of its client
// library (loading order, priorities, language, reconnection), the absent second backend and the
// braille call text.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "platform/screen_reader.h"

namespace yorl {
namespace {

// The stand-in library as the backend sees it; the test reads its call log through its own handle.
class FakeSpeechd {
 public:
  // dlopen on a library that is already loaded returns the same copy and raises its use count, so
  // a handle opened here and another one in this process see the same log and counters. The
  // dlclose in the destructor gives back just this count.
  explicit FakeSpeechd(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) return;
    log_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "fake_speechd_log"));
    reset_ = reinterpret_cast<void (*)(int, int)>(dlsym(handle_, "fake_speechd_reset"));
    withoutModules_ = reinterpret_cast<void (*)()>(dlsym(handle_, "fake_speechd_without_modules"));
    finish_ = reinterpret_cast<void (*)(int, int)>(dlsym(handle_, "fake_speechd_finish"));
    lastMessage_ = reinterpret_cast<int (*)()>(dlsym(handle_, "fake_speechd_last_message"));
  }
  ~FakeSpeechd() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  // After a failed dlopen the constructor returns early and the pointers keep their null defaults,
  // so this also reports a library that could not be loaded.
  bool loaded() const { return log_ != nullptr && reset_ != nullptr; }
  std::string log() const { return log_(); }
  // Starts an empty log and sets how many of the next connections are refused and how many of the
  // next says fail. Called without arguments it makes everything succeed.
  void reset(int refuseConnections = 0, int failingSays = 0) { reset_(refuseConnections, failingSays); }
  void withoutModules() { withoutModules_(); }
  // The daemon's notice that the message ended or was cancelled.
  void finish(int message, bool cancelled = false) { finish_(message, cancelled ? 1 : 0); }
  int lastMessage() const { return lastMessage_(); }

 private:
  void* handle_;
  const char* (*log_)() = nullptr;
  void (*reset_)(int, int) = nullptr;
  void (*withoutModules_)() = nullptr;
  void (*finish_)(int, int) = nullptr;
  int (*lastMessage_)() = nullptr;
};

class NvdaSpeechTest : public ::testing::Test {
 protected:
  FakeSpeechd full{FAKE_SPEECHD};
  FakeSpeechd withoutSay{FAKE_SPEECHD_NOSAY};

  void SetUp() override {
    // These checks come first because reset() calls through pointers that are null when a library
    // failed to load.
    ASSERT_TRUE(full.loaded());
    ASSERT_TRUE(withoutSay.loaded());
    // Log and failure counts live in the libraries and not in this fixture, so they are cleared
    // before each test.
    full.reset();
    withoutSay.reset();
  }
};

// The log of an attempt that was refused: it stops before the question about modules that kOpen
// includes.
constexpr const char* kOpenCall = "open orvane main mode=1 autospawn=1;";
// A connection is kept only when the daemon lists an output module.
constexpr const char* kOpen = "open orvane main mode=1 autospawn=1;modules;";

TEST_F(NvdaSpeechTest, InterruptingCancelsAndSpeaksAtTextPriorityQueuedAtMessagePriority) {
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  EXPECT_TRUE(speech.available());
  EXPECT_EQ(speech.runningStatus(), 0);
  EXPECT_TRUE(speech.speak(u"Menu", true));
  EXPECT_TRUE(speech.speak(u"Row 1 of 3", false));
  // The cancel belongs to the interrupting text alone; the queued one must not cut off what is
  // being said. The opening calls appear once although four calls came before, so one connection
  // serves them all.
  EXPECT_EQ(full.log(), std::string(kOpen) + "cancel;say 3 Menu;say 2 Row 1 of 3;");
  EXPECT_FALSE(speech.braille(u"Menu"));
}

TEST_F(NvdaSpeechTest, FallsBackToTheNextLibraryWhenOneLacksAnEntryPoint) {
  // The three candidates are tried in order: the first cannot be loaded, the second loads but
  // lacks spd_say, and the third is taken.
  NvdaSpeech speech("/nowhere", {"/no/such/libspeechd.so.2", FAKE_SPEECHD_NOSAY, FAKE_SPEECHD});
  EXPECT_TRUE(speech.speak(u"x", false));
  EXPECT_EQ(withoutSay.log(), "") << "a library without spd_say is not used";
  EXPECT_EQ(full.log(), std::string(kOpen) + "say 2 x;");
}

TEST_F(NvdaSpeechTest, WithoutAUsableLibraryEverythingIsRefused) {
  NvdaSpeech speech("/nowhere", {"/no/such/library.so", FAKE_SPEECHD_NOSAY});
  EXPECT_FALSE(speech.available());
  // The status has three values in these tests: no value without a usable library, -1 with a
  // library but no connection, and 0 when connected.
  EXPECT_EQ(speech.runningStatus(), std::nullopt);
  EXPECT_FALSE(speech.speak(u"x", true));
  // Neither call returns anything to check; the point is that both can be made without a library
  // and do not crash.
  speech.cancelSpeech();
  speech.setLanguage("de");
}

TEST_F(NvdaSpeechTest, SetsTheLanguageNowAndAfterEveryReconnection) {
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  speech.setLanguage("de");
  // Setting the same language again sends nothing, which is why the log below holds a single
  // language call.
  speech.setLanguage("de");
  EXPECT_EQ(full.log(), std::string(kOpen) + "language de;");
  full.reset(0, 1);  // the next say fails: the daemon went away
  EXPECT_TRUE(speech.speak(u"Hallo", false));
  // The failed text is not lost: the connection is closed and opened again, the language is set
  // anew and the same text is said once more, so speak returns true. The language has to come
  // before the repeated text, because a new connection knows nothing of the earlier setting.
  EXPECT_EQ(full.log(), std::string("say 2 Hallo;close;") + kOpen + "language de;say 2 Hallo;");
}

TEST_F(NvdaSpeechTest, RefusedConnectionIsRetriedAtMostEveryPause) {
  // The refusal has to be set up before the object is built, since the constructor already
  // connects.
  full.reset(1, 0);
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  EXPECT_FALSE(speech.available());
  EXPECT_FALSE(speech.speak(u"x", false));
  EXPECT_EQ(speech.runningStatus(), -1);
  EXPECT_EQ(full.log(), kOpenCall) << "one attempt, then a pause";
}

TEST_F(NvdaSpeechTest, DaemonWithoutOutputModuleCountsAsUnavailable) {
  // Set before construction for the same reason: the modules are listed while connecting.
  full.withoutModules();
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  EXPECT_FALSE(speech.available());
  EXPECT_FALSE(speech.speak(u"x", true));
  EXPECT_EQ(full.log(), std::string(kOpen) + "close;") << "the connection is dropped, nothing is said";
}

TEST_F(NvdaSpeechTest, ConvertsTextToUtf8) {
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  // The connection was made in the constructor, so clearing the log here leaves just the say call
  // to compare.
  full.reset();
  std::u16string text = u"Grüße \U0001F600 ";
  text += static_cast<char16_t>(0xD800);  // a lone surrogate
  // The zero character is left out of the result. Passed on in a C string it would end the text
  // there, and "end" would not be spoken.
  text += u'\0';
  text += u"end";
  EXPECT_TRUE(speech.speak(text, false));
  // U+1F600 is two UTF-16 units but one sequence of four bytes, F0 9F 98 80, and the lone
  // surrogate becomes U+FFFD, EF BF BD. The literals are split before each "e" because a hex
  // escape takes in every hex digit that follows, and "e" is one.
  EXPECT_EQ(full.log(),
            "say 2 Gr\xC3\xBC\xC3\x9F"
            "e \xF0\x9F\x98\x80 \xEF\xBF\xBD"
            "end;");
}

TEST_F(NvdaSpeechTest, CancelSpeechReachesTheDaemon) {
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  full.reset();
  speech.cancelSpeech();
  EXPECT_EQ(full.log(), "cancel;");
}

// The daemon's end and cancel notices say when the last text is over; an earlier text's notice does not.
TEST_F(NvdaSpeechTest, SpeaksUntilTheDaemonSaysTheLastTextEndedOrWasCancelled) {
  NvdaSpeech speech("/nowhere", {FAKE_SPEECHD});
  EXPECT_FALSE(speech.speaking()) << "nothing said yet";
  ASSERT_TRUE(speech.speak(u"Checking for updates", true));
  // The number is read right after its text, because the next speak replaces the last message.
  const int checking = full.lastMessage();
  EXPECT_TRUE(speech.speaking());
  ASSERT_TRUE(speech.speak(u"Row 1 of 3", false));
  const int row = full.lastMessage();
  full.finish(checking);
  EXPECT_TRUE(speech.speaking()) << "the queued row is still to come";
  full.finish(row);
  EXPECT_FALSE(speech.speaking());

  ASSERT_TRUE(speech.speak(u"Update check", true));
  EXPECT_TRUE(speech.speaking());
  full.finish(full.lastMessage(), true);
  EXPECT_FALSE(speech.speaking()) << "a cancelled text is over too";

  ASSERT_TRUE(speech.speak(u"Menu", true));
  // Unlike reset(0, 1) in the language test, the new connection is refused too, so the text cannot
  // be repeated and speak returns false.
  full.reset(1, 1);  // the daemon goes away: this say fails and no reconnection is taken
  EXPECT_FALSE(speech.speak(u"x", false));
  EXPECT_FALSE(speech.speaking()) << "a closed connection sends no more notices";
}

TEST(JawsSpeech, HasNoCounterpartAndAcceptsNothing) {
  JawsSpeech speech;
  EXPECT_FALSE(speech.available());
  EXPECT_FALSE(speech.speak(u"x", true));
  EXPECT_FALSE(speech.braille(u"x"));
  EXPECT_FALSE(speech.sayString(u"", true));
  EXPECT_EQ(speech.lastResult(), 0);
}

TEST(JawsBrailleCall, EscapesQuotesBackslashesAndControlCharacters) {
  // The quote becomes U+201D and the backslash a slash, so neither can end or escape the quoted
  // argument. Tab, carriage return and line feed become one blank each, which is why "\r\n" leaves
  // two.
  EXPECT_EQ(jawsBrailleCall(u"say \"hi\"\\there\tnow\r\nend"), u"BrailleString(\"say \u201Dhi\u201D/there now  end\")");
  EXPECT_EQ(jawsBrailleCall(u""), u"BrailleString(\"\")");
  std::u16string surrogates{static_cast<char16_t>(0xD83D), static_cast<char16_t>(0xDE00)};
  // A valid surrogate pair passes through unchanged.
  EXPECT_EQ(jawsBrailleCall(surrogates), u"BrailleString(\"" + surrogates + u"\")");
}

}  // namespace
}  // namespace yorl
