// Speech deadlines, music ducking, character counting, wide text and the transcript bound.
#include "io/speech/speech_text.h"

#include <gtest/gtest.h>

namespace yorl {
namespace {

TEST(SpeechText, DeadlinesFollowTheTextLength) {
  EXPECT_EQ(speechHoldMs(10), 5000u);
  EXPECT_EQ(speechHoldMs(100), 25000u);
  EXPECT_EQ(musicDuckMs(std::string(20, 'a')), 1800u);
  EXPECT_EQ(musicDuckMs(std::string(400, 'a')), 18000u);
  // Ducking counts characters, not bytes: ten umlauts are ten characters.
  std::string umlauts;
  for (int i = 0; i < 10; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(musicDuckMs(umlauts), 1250u);
}

TEST(SpeechText, CharactersOfValidAndBrokenUtf8) {
  struct Case {
    std::string text;
    std::size_t characters;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       5},
      {"\xE2\x80\x93", 1},
      {"\xF0\x9F\x8E\xB5", 1},
      // A lone continuation byte, a cut sequence and an overlong form count byte by byte.
      {"\x80", 1},
      {"a\xE2\x80", 3},
      {"\xC0\xAF", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(countUtf8Characters(c.text), c.characters) << c.text;
}

TEST(SpeechText, WideTextKeepsSurrogatePairsAndReplacesBrokenBytes) {
  EXPECT_EQ(toWideText("Orvane \xE2\x80\x93 Brindlewake"), u"Orvane \u2013 Brindlewake");
  EXPECT_EQ(toWideText("\xF0\x9F\x8E\xB5"), u"\U0001F3B5");
  EXPECT_EQ(toWideText("a\xFF"
                       "b"),
            u"a\uFFFD"
            "b");
}

TEST(SpeechText, ItemsJoinWithSingleBlanks) {
  EXPECT_EQ(joinSpeechItems({{"A", "en"}, {"B", "de"}}), "A B");
  EXPECT_EQ(joinSpeechItems({}), "");
  EXPECT_EQ(joinSpeechItems({{"", "en"}, {"B", "en"}}), "B");
}

// The pieces handed to the voice and the readers: no blanks around a text, so a reader's sentence split finds no empty
// last sentence, and no piece of blanks alone; each keeps its language.
TEST(SpeechText, PiecesLeaveOutTheBlanksAroundEachText) {
  const std::vector<SpeechItem> pieces = speechPieces({{"Route 8: Kelp Strait. Paths: Left: Kelpwick Pier. ", "en"},
                                                       {" \t\r\n", "en"},
                                                       {"", "de"},
                                                       {"\nWege: ", "de"},
                                                       {" Paths: ", "en"}});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].text, "Route 8: Kelp Strait. Paths: Left: Kelpwick Pier.");
  EXPECT_EQ(pieces[0].language, "en");
  EXPECT_EQ(pieces[1].text, "Wege:");
  EXPECT_EQ(pieces[1].language, "de");
  EXPECT_EQ(pieces[2].text, "Paths:");
  EXPECT_TRUE(speechPieces({{"   ", "en"}}).empty());
  EXPECT_EQ(joinSpeechItems(speechPieces({{"A. ", "en"}, {" B. ", "en"}})), "A. B.");
}

TEST(SpeechText, TranscriptDropsItsBeginningAtALineBreak) {
  std::string transcript;
  appendToTranscript(transcript, "first");
  EXPECT_EQ(transcript, "first\n");

  // 50001 bytes after the append: the break at byte 9999 is too early, the one at 15000 is the cut.
  transcript = std::string(9999, 'a') + "\n" + std::string(5000, 'b') + "\n";
  transcript += std::string(50000 - transcript.size(), 'c');
  appendToTranscript(transcript, "");
  EXPECT_EQ(transcript.size(), 35000u);
  EXPECT_EQ(transcript.substr(0, 3), "ccc");

  // No line break after byte 10000 but the final one: everything goes.
  transcript = std::string(50000, 'x');
  appendToTranscript(transcript, "tail");
  EXPECT_EQ(transcript, "");

  // Exactly the limit stays.
  transcript = std::string(49999, 'y');
  appendToTranscript(transcript, "");
  EXPECT_EQ(transcript.size(), 50000u);
}

}  // namespace
}  // namespace yorl
