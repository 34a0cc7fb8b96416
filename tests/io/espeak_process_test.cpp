// eSpeak NG process: what reaches the child (arguments, merged input, handles), replacement and
// cancellation through generations, and the four failure codes with their notices.
#include <gtest/gtest.h>

#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/speech/espeak_process.h"
#include "io/speech/native_speech_config.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::readText;
using iotest::waitUntil;

// A stand-in for espeak-ng: logs its arguments, its input and its open descriptors, one line per
// run, then exits with the code in "exit_code" (0 without it), or sleeps while "hold" exists. While
// "pause" exists it waits for its removal and then logs that it spoke its input to the end.
constexpr const char* kFakeEspeak = R"sh(#!/bin/sh
here=$(dirname "$0")
input=$(cat)
fds=$(ls /proc/$$/fd | sort -n | tr '\n' ' ')
printf 'ARGS[%s] INPUT[%s] FDS[%s]\n' "$*" "$input" "$fds" >> "$here/calls.log"
if [ -f "$here/pause" ]; then
  while [ -f "$here/pause" ]; do sleep 0.01; done
  printf 'SPOKEN[%s]\n' "$input" >> "$here/calls.log"
fi
if [ -f "$here/hold" ]; then exec sleep 30; fi
if [ -f "$here/exit_code" ]; then exit "$(cat "$here/exit_code")"; fi
exit 0
)sh";

class EspeakProcessTest : public ::testing::Test {
 protected:
  iotest::TempFolder folder;
  std::filesystem::path executable;

  void SetUp() override {
    executable = folder.write("espeak-ng", kFakeEspeak);
    std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  }

  std::vector<std::string> calls() {
    std::vector<std::string> lines;
    std::istringstream in(readText(folder.path() / "calls.log"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  bool idle(EspeakProcess& speech) {
    return waitUntil([&] { return !speech.busy(); });
  }
};

TEST_F(EspeakProcessTest, MergesTextsOfOneLanguageIntoOneChild) {
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak({{"Alpha", "en"}, {"", "en"}, {"Beta", "en"}, {"Gamma", "de"}}, 350, 80));
  ASSERT_TRUE(idle(speech));
  const auto lines = calls();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find(" FDS")), "ARGS[--stdin -b 1 -v en -s 350 -a 80] INPUT[Alpha Beta]");
  EXPECT_EQ(lines[1].substr(0, lines[1].find(" FDS")), "ARGS[--stdin -b 1 -v de -s 350 -a 80] INPUT[Gamma]");
  EXPECT_EQ(speech.takeError(), 0);
}

TEST_F(EspeakProcessTest, ChildGetsOnlyItsThreeStandardHandles) {
  // A descriptor without close-on-exec, as other code of the program might leave one: it must
  // still not reach the child.
  const int opened = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(opened, 0);
  const int stray = ::fcntl(opened, F_DUPFD, 100);
  ::close(opened);
  ASSERT_GE(stray, 100);
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak("Hallo", 80, 1, "de"));
  ASSERT_TRUE(idle(speech));
  ::close(stray);
  const auto lines = calls();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("FDS[0 1 2 "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find(" " + std::to_string(stray) + " "), std::string::npos) << lines[0];
}

TEST_F(EspeakProcessTest, ClampsRateAndVolumeAndPassesTextUnchanged) {
  EspeakProcess speech(executable);
  const std::string text = "Grüße; $(touch injected) `x` \"quoted\"";
  ASSERT_TRUE(speech.speak(text, 500, 0, "de"));
  ASSERT_TRUE(idle(speech));
  const auto lines = calls();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, lines[0].find(" FDS")), "ARGS[--stdin -b 1 -v de -s 450 -a 1] INPUT[" + text + "]");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "injected"));
}

TEST_F(EspeakProcessTest, PointsABundledCopyAtItsDataFolder) {
  std::filesystem::create_directory(folder.path() / "espeak-ng-data");
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak("x", 350, 80, "en"));
  ASSERT_TRUE(idle(speech));
  EXPECT_NE(calls().at(0).find("-a 80 --path=" + folder.path().string() + "]"), std::string::npos);
}

TEST_F(EspeakProcessTest, RefusesUnknownLanguagesAndMissingExecutables) {
  folder.write("hold", "");
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak("first", 350, 80, "en"));
  ASSERT_TRUE(waitUntil([&] { return calls().size() == 1; }));
  EXPECT_FALSE(speech.speak({{"ok", "en"}, {"bonjour", "fr"}}, 350, 80));
  EXPECT_TRUE(speech.busy()) << "the running child keeps speaking";
  speech.cancel();
  EXPECT_TRUE(idle(speech));

  EspeakProcess missing(folder.path() / "no-such-program");
  EXPECT_FALSE(missing.speak("text", 350, 80, "en"));
  EspeakProcess folderInstead(folder.path());
  EXPECT_FALSE(folderInstead.speak("text", 350, 80, "en"));
}

TEST_F(EspeakProcessTest, NewSpeechAndCancelCutOffTheChildWithoutError) {
  folder.write("hold", "");
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak("one", 350, 80, "en"));
  ASSERT_TRUE(waitUntil([&] { return calls().size() == 1; }));
  ASSERT_TRUE(speech.speak("two", 350, 80, "en"));
  ASSERT_TRUE(waitUntil([&] { return calls().size() == 2; })) << "the held child was ended";
  EXPECT_TRUE(speech.busy());
  ASSERT_TRUE(speech.speak({}, 350, 80)) << "an empty list only silences";
  EXPECT_TRUE(idle(speech));
  EXPECT_EQ(calls().size(), 2u);
  EXPECT_EQ(speech.takeError(), 0);

  ASSERT_TRUE(speech.speak("three", 350, 80, "en"));
  ASSERT_TRUE(waitUntil([&] { return calls().size() == 3; }));
  speech.cancel();
  EXPECT_TRUE(idle(speech));
  EXPECT_EQ(speech.takeError(), 0);
}

// Texts that do not interrupt wait behind what is being said, which is heard out.
TEST_F(EspeakProcessTest, QueuedTextsWaitForTheSpeakingChild) {
  folder.write("pause", "");
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak("one", 350, 80, "en"));
  ASSERT_TRUE(waitUntil([&] { return calls().size() == 1; }));
  ASSERT_TRUE(speech.speak({{"two", "en"}, {"drei", "de"}}, 350, 80, false));
  EXPECT_EQ(calls().size(), 1u) << "nothing starts while the first child speaks";
  std::filesystem::remove(folder.path() / "pause");
  ASSERT_TRUE(idle(speech));
  std::vector<std::string> inputs;
  for (const std::string& line : calls()) inputs.push_back(line.substr(0, line.find(" FDS")));
  EXPECT_EQ(inputs, (std::vector<std::string>{"ARGS[--stdin -b 1 -v en -s 350 -a 80] INPUT[one]", "SPOKEN[one]",
                                              "ARGS[--stdin -b 1 -v en -s 350 -a 80] INPUT[two]",
                                              "ARGS[--stdin -b 1 -v de -s 350 -a 80] INPUT[drei]"}));
  EXPECT_EQ(speech.takeError(), 0);
}

TEST_F(EspeakProcessTest, StopEndsASpeakingChildPromptly) {
  folder.write("hold", "");
  auto speech = std::make_unique<EspeakProcess>(executable);
  ASSERT_TRUE(speech->speak("long text", 350, 80, "en"));
  ASSERT_TRUE(waitUntil([&] { return calls().size() == 1; }));
  const auto before = std::chrono::steady_clock::now();
  speech.reset();
  // Only a hang guard: the child would sleep thirty seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST_F(EspeakProcessTest, FailedPlaybackSetsErrorFourOnceAndDropsTheRest) {
  folder.write("exit_code", "1");
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak({{"first", "en"}, {"zweite", "de"}}, 350, 80));
  ASSERT_TRUE(idle(speech));
  EXPECT_EQ(calls().size(), 1u) << "the German text behind the failure is dropped";
  EXPECT_EQ(speech.takeError(), kNativeSpeechPlaybackFailed);
  EXPECT_EQ(speech.takeError(), 0);
}

TEST_F(EspeakProcessTest, ProgramThatCannotStartSetsErrorThree) {
  std::filesystem::permissions(executable, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EspeakProcess speech(executable);
  ASSERT_TRUE(speech.speak({{"a", "en"}, {"b", "de"}}, 350, 80));
  ASSERT_TRUE(idle(speech));
  EXPECT_EQ(speech.takeError(), kNativeSpeechStartFailed);
  EXPECT_TRUE(calls().empty());
}

// Leaves exactly `free` descriptors that the process can still open, so that creating the pipe
// (two descriptors) or opening the null device (one more) fails.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(int free) {
    getrlimit(RLIMIT_NOFILE, &saved_);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
      highest = std::max(highest, std::stoi(entry.path().filename().string()));
    }
    // Fill every gap below the highest descriptor so new ones cannot land there.
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
      if (fd < 0) break;
      if (fd > highest) {
        ::close(fd);
        break;
      }
      fillers_.push_back(fd);
    }
    rlimit tight = saved_;
    tight.rlim_cur = static_cast<rlim_t>(highest + 1 + free);
    setrlimit(RLIMIT_NOFILE, &tight);
  }
  ~DescriptorLimit() {
    setrlimit(RLIMIT_NOFILE, &saved_);
    for (int fd : fillers_) ::close(fd);
  }

 private:
  rlimit saved_{};
  std::vector<int> fillers_;
};

TEST_F(EspeakProcessTest, PipeAndNullDeviceFailuresSetErrorsOneAndTwo) {
  for (auto [free, code] : {std::pair{1, kNativeSpeechPipeUnavailable}, std::pair{2, kNativeSpeechOutputUnavailable}}) {
    EspeakProcess speech(executable);
    bool accepted;
    bool settled;
    {
      // Only plain calls while descriptors are scarce: the sanitizers' own checks need some.
      DescriptorLimit limit(free);
      accepted = speech.speak({{"a", "en"}, {"b", "de"}}, 350, 80);
      settled = waitUntil([&] { return !speech.busy(); });
    }
    ASSERT_TRUE(accepted);
    ASSERT_TRUE(settled);
    EXPECT_EQ(speech.takeError(), code) << free << " free descriptors";
    EXPECT_FALSE(speech.busy()) << "the queue behind the failure is dropped";
    ASSERT_TRUE(speech.speak("recovered", 350, 80, "en")) << "the worker serves the next text";
    ASSERT_TRUE(idle(speech));
    EXPECT_EQ(speech.takeError(), 0);
  }
  EXPECT_EQ(calls().size(), 2u);
}

TEST(NativeSpeechErrorText, GivesTheNoticeOfEachCode) {
  struct Case {
    std::int32_t code;
    const char* key;
    const char* text;
  } cases[] = {
      {1, "speech.native.pipe_unavailable", "The connection to eSpeak NG could not be opened."},
      {2, "speech.native.output_unavailable", "The eSpeak NG audio output could not be prepared."},
      {3, "speech.native.start_failed", "eSpeak NG could not be started. Please check the speech package."},
      {4, "speech.native.playback_failed",
       "eSpeak NG stopped speaking. Please check the speech package and audio device."},
      {0, "", ""},
      {5, "", ""},
      {-1, "", ""},
  };
  for (const Case& c : cases) {
    const LocalizedMessage message = nativeSpeechErrorText(c.code);
    EXPECT_EQ(message.key, c.key) << c.code;
    EXPECT_EQ(message.fallback, c.text) << c.code;
    EXPECT_TRUE(message.arguments.empty());
  }
}

}  // namespace
}  // namespace yorl
