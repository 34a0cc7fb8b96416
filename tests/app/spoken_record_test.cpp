// What the window keeps of what it said: the last screen said again on the player's return, put back after a passing
// notice, and the start-up notice said once.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/spoken_record.h"

namespace yorl {
namespace {

TEST(SpokenRecord, TheReturnSaysTheLastScreenAgainOnceAfterTextWentByOrThePlayerLeft) {
  struct Case {
    const char* name;
    bool missed;
    bool left;
    bool says;
  };
  const Case cases[] = {
      {"nothing happened while away", false, false, false},
      {"text went by while the window had no focus", true, false, true},
      {"the player switched to another window", false, true, true},
      {"both", true, true, true},
  };
  for (const Case& c : cases) {
    SpokenRecord record;
    if (c.missed) record.missedWhileAway();
    if (c.left) record.leftByPlayer();
    EXPECT_EQ(record.takeReturn(), c.says) << c.name;
    EXPECT_FALSE(record.takeReturn()) << c.name << ": a second return says nothing";
  }
}

TEST(SpokenRecord, APassingNoticeJoinsTheTranscriptButTheLastScreenIsPutBack) {
  SpokenRecord record;
  std::vector<std::string> watched;
  const auto watcher = [&watched](std::string_view text) { watched.emplace_back(text); };
  const std::vector<SpeechItem> screen{SpeechItem{"Route 4. North gate.", "en"}};
  record.keepLast("Route 4. North gate.", screen);
  record.append("Route 4. North gate.", watcher);

  const SpokenRecord::Last kept = record.last();
  record.keepLast("Copied to clipboard.", {SpeechItem{"Copied to clipboard.", "en"}});
  record.append("Copied to clipboard.", watcher);
  record.restore(kept);

  EXPECT_EQ(record.lastText(), "Route 4. North gate.");
  ASSERT_EQ(record.lastItems().size(), 1U);
  EXPECT_EQ(record.lastItems()[0].text, "Route 4. North gate.");
  EXPECT_NE(record.transcript().find("Route 4. North gate."), std::string::npos);
  EXPECT_NE(record.transcript().find("Copied to clipboard."), std::string::npos);
  EXPECT_EQ(watched, (std::vector<std::string>{"Route 4. North gate.", "Copied to clipboard."}));
}

TEST(SpokenRecord, TheStartNoticeIsTakenOnce) {
  SpokenRecord record;
  EXPECT_FALSE(record.startNoticeWaits());
  LocalizedMessage notice;
  notice.key = "windows.start.user_folder";
  notice.fallback = "Your user folder cannot be used.";
  record.setStartNotice(notice);
  ASSERT_TRUE(record.startNoticeWaits());
  const std::optional<LocalizedMessage> taken = record.takeStartNotice();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->key, "windows.start.user_folder");
  EXPECT_FALSE(record.startNoticeWaits());
  EXPECT_FALSE(record.takeStartNotice().has_value());
}

}  // namespace
}  // namespace yorl
