// "native-speech.cfg": tolerant reading, the exact written form and durable replacement.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "io/speech/native_speech_config.h"
#include "io_test_support.h"

namespace yorl {
namespace {

using iotest::readText;

// Checks reading and writing of the speech settings against real files in a temporary folder.
// Reading accepts whatever it finds: pairs are split at spaces, tabs or line ends, numbers out of
// range are clamped, and unusable values fall back to defaults. Writing is stricter and reports by
// its result whether the file was replaced. The round trip ties both sides together, so a change
// to the written form has to suit the reader too.
TEST(ReadNativeSpeechConfig, ClampsIgnoresAndKeepsLaterPairs) {
  struct Case {
    const char* name;
    const char* text;
    bool espeak;
    std::int32_t rate;
    std::int32_t volume;
    const char* language;
    // An absent setting differs from one that is off: "onedrive 2" leaves it empty, while
    // "onedrive 0" gives false.
    std::optional<bool> onedrive;
    // The numbers show two kinds of bad value. Those that parse are clamped, so rate 20 becomes 80
    // and volume -5 becomes 1. Those that don't parse, such as "12abc", "+200" or 99999999999,
    // leave the defaults of 350 and 80.
    bool chatBraille;
  } cases[] = {
      {"out of range on one line", "rate 20 volume 300 language fr espeak 1", true, 80, 100, "auto", {}, false},
      {"bad number", "rate 12abc", false, 350, 80, "auto", {}, false},
      {"onedrive 2 stays absent", "onedrive 2", false, 350, 80, "auto", {}, false},
      {"espeak 2 means off", "espeak 1\nespeak 2", false, 350, 80, "auto", {}, false},
      {"later pair wins", "rate 200\nrate 300\nlanguage de\nlanguage en", false, 300, 80, "en", {}, false},
      {"key without value", "volume 55\n\trate 120\nchatBraille", false, 120, 55, "auto", {}, false},
      {"flags", "onedrive 0 chatBraille 1 chatBraille 7", false, 350, 80, "auto", false, true},
      {"plus sign and overflow", "rate +200 volume 99999999999", false, 350, 80, "auto", {}, false},
      {"negative", "volume -5 unknown 3", false, 350, 1, "auto", {}, false},
      {"windows line ends", "espeak 1\r\nrate 100\r\n", true, 100, 80, "auto", {}, false},
  };
  iotest::TempFolder folder;
  for (const Case& c : cases) {
    // Each case overwrites the same file, and the reader starts from the defaults again, so
    // nothing carries over from the row before.
    const NativeSpeechConfig config = readNativeSpeechConfig(folder.write("native-speech.cfg", c.text));
    EXPECT_EQ(config.espeak, c.espeak) << c.name;
    EXPECT_EQ(config.rate, c.rate) << c.name;
    EXPECT_EQ(config.volume, c.volume) << c.name;
    EXPECT_EQ(config.language, c.language) << c.name;
    EXPECT_EQ(config.onedrive, c.onedrive) << c.name;
    EXPECT_EQ(config.chatBraille, c.chatBraille) << c.name;
  }
  // A file that doesn't exist is no error for the reader: it gives the defaults.
  const NativeSpeechConfig missing = readNativeSpeechConfig(folder.path() / "absent.cfg");
  EXPECT_EQ(missing.rate, 350);
  EXPECT_EQ(missing.language, "auto");
}

TEST(WriteNativeSpeechConfig, WritesTheDefaultsAsFiveLines) {
  iotest::TempFolder folder;
  const auto path = folder.path() / "native-speech.cfg";
  ASSERT_TRUE(writeNativeSpeechConfig(NativeSpeechConfig{}, path));
  // There is no onedrive line because the setting is absent by default. Writing "onedrive 0" would
  // turn absent into off at the next read.
  EXPECT_EQ(readText(path), "espeak 0\nrate 350\nvolume 80\nlanguage auto\nchatBraille 0\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "native-speech.cfg.tmp"));
}

TEST(WriteNativeSpeechConfig, RoundTripsAndClampsOnWrite) {
  iotest::TempFolder folder;
  const auto path = folder.path() / "native-speech.cfg";
  NativeSpeechConfig config;
  config.espeak = true;
  // 999 is written as the upper limit 450, and the volume of 0 below as the lower limit 1. The
  // values read back are therefore the clamped ones.
  config.rate = 999;
  config.volume = 0;
  config.language = "de";
  config.onedrive = true;
  config.chatBraille = true;
  ASSERT_TRUE(writeNativeSpeechConfig(config, path));
  EXPECT_EQ(readText(path), "espeak 1\nrate 450\nvolume 1\nlanguage de\nchatBraille 1\nonedrive 1\n");
  const NativeSpeechConfig back = readNativeSpeechConfig(path);
  EXPECT_TRUE(back.espeak);
  EXPECT_EQ(back.rate, 450);
  EXPECT_EQ(back.onedrive, true);
  EXPECT_TRUE(back.chatBraille);
}

TEST(WriteNativeSpeechConfig, RefusalsLeaveTheOldFile) {
  iotest::TempFolder folder;
  const auto path = folder.write("native-speech.cfg", "rate 200\n");
  // An unknown language refuses the whole write, unlike a number out of range, which is clamped.
  // The reader turns the same "fr" into "auto".
  NativeSpeechConfig french;
  french.language = "fr";
  EXPECT_FALSE(writeNativeSpeechConfig(french, path));
  EXPECT_EQ(readText(path), "rate 200\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "native-speech.cfg.tmp"));

  // The parent folder doesn't exist, and the writer reports failure instead of creating it.
  EXPECT_FALSE(writeNativeSpeechConfig(NativeSpeechConfig{}, folder.path() / "missing" / "native-speech.cfg"));

  // A folder where the file should be cannot be replaced; the temporary file is removed again.
  std::filesystem::create_directory(folder.path() / "taken");
  std::filesystem::create_directory(folder.path() / "taken" / "native-speech.cfg");
  // The entry inside keeps the folder from being empty, so it can't be removed or replaced by a
  // plain rename.
  std::filesystem::create_directory(folder.path() / "taken" / "native-speech.cfg" / "inside");
  EXPECT_FALSE(writeNativeSpeechConfig(NativeSpeechConfig{}, folder.path() / "taken" / "native-speech.cfg"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "taken" / "native-speech.cfg.tmp"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "taken" / "native-speech.cfg" / "inside"));
}

}  // namespace
}  // namespace yorl
