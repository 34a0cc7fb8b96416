// Journal entries declared by a package, read from the player's personal view: listed under Open or Completed only
// while the view is current, spoken with the package's message, and marked while a newer view is still awaited.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/terms.h"
#include "game/game.h"
#include "game/journal/journal_feature.h"
#include "game/links/script_messages.h"
#include "game/script/fixture_packages.h"
#include "game/script/personal_view.h"
#include "game/script/script_context.h"
#include "game/script/script_feature.h"

namespace yorl::test {
namespace {

constexpr const char* kLog = "lantern_log";
constexpr const char* kWait = "The request is still running. Please wait a moment.";

class JournalPackageEntries : public ::testing::Test {
 protected:
  JournalPackageEntries() : game(*fixture.game), scripts(*game.findFeature<ScriptFeature>()) {
    game.state.map = "rest";
    scripts.personalViewValuesProvider = [this](const std::string&) {
      ScriptContext values = extra;
      values["currentRoom"] = game.state.map;
      return values;
    };
  }

  JournalFeature& journal() { return *game.findFeature<JournalFeature>(); }

  std::vector<std::string> listed(JournalCategory category) {
    std::vector<std::string> ids;
    for (const JournalRow& row : journal().journalRows(category)) {
      if (row.id == kLog) ids.push_back(row.id + "@" + row.room + (row.done ? ", done" : ""));
    }
    return ids;
  }

  // The head every text of the keeper's entry begins with.
  std::string head() {
    const Actor* keeper = journal().journalActor(kLog, nullptr);
    return keeper->name.render(game.localization) + " at " + localizedRoomName(game.localization, "rest") + ". ";
  }

  FixtureGame fixture;
  Game& game;
  ScriptFeature& scripts;
  ScriptContext extra;
};

TEST_F(JournalPackageEntries, AnEntryIsListedOnlyWhileThePersonalViewIsCurrent) {
  using enum JournalCategory;
  EXPECT_TRUE(listed(Open).empty()) << "no view before the journal opens";
  journal().journalMenu();
  EXPECT_EQ(listed(Open), std::vector<std::string>{"lantern_log@rest"});
  EXPECT_TRUE(listed(Completed).empty());
  EXPECT_TRUE(listed(Hints).empty());
  EXPECT_TRUE(listed(Story).empty());
  EXPECT_EQ(journal().completedJournalTaskCount(), 0);

  // The recorded message follows the head.
  const std::optional<PersonalJournalEntry> entry = scripts.personalJournalEntry(kLog);
  ASSERT_TRUE(entry.has_value());
  const std::string message = game.localization.format(localizedScriptMessage(entry->message));
  EXPECT_EQ(journal().journalEntryText(kLog), head() + message);

  // A newer view is awaited: the message is still read, after the waiting sentence.
  extra["reportPorter"] = true;
  EXPECT_TRUE(scripts.isPersonalJournalEntryStale(kLog));
  EXPECT_EQ(journal().journalEntryText(kLog), head() + kWait + " " + message);

  // A new game leaves no current view: the entry is neither listed nor read.
  game.newGame();
  game.state.map = "rest";
  EXPECT_TRUE(listed(Open).empty());
  EXPECT_EQ(journal().journalEntryText(kLog), head() + "This entry is no longer available.");
}

TEST_F(JournalPackageEntries, ACompletedEntryCountsOnlyWhileItsViewIsCurrent) {
  journal().journalMenu();
  PersonalViewEntry done = scripts.personalViews().at("lantern_watch");
  done.journal.at(kLog).completed = true;
  scripts.storePersonalView("lantern_watch", done);
  EXPECT_TRUE(listed(JournalCategory::Open).empty());
  EXPECT_EQ(listed(JournalCategory::Completed), std::vector<std::string>{"lantern_log@rest, done"});
  EXPECT_EQ(journal().completedJournalTaskCount(), 1);
  extra["reportPorter"] = true;
  EXPECT_EQ(journal().completedJournalTaskCount(), 0);
  EXPECT_EQ(listed(JournalCategory::Completed), std::vector<std::string>{"lantern_log@rest, done"});
}

}  // namespace
}  // namespace yorl::test
