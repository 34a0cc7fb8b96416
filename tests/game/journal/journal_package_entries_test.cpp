// Journal entries declared by a package, read from the player's personal view: listed under Open or Completed only
// while the view is current, spoken with the package's message, and marked while a newer view is still awaited; a
// view whose code stops is told by the entry's person when the journal opens, and logged once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/terms.h"
#include "game/game.h"
#include "game/journal/journal_feature.h"
#include "game/links/script_messages.h"
#include "game/script/fixture_packages.h"
#include "game/script/personal_view.h"
#include "game/script/script_context.h"
#include "game/script/script_feature.h"
#include "script/script_log.h"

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

// The fixture whose lantern watch's view never ends (a loop) or raises an error of its own.
const Database& stoppedLanternWorld(bool loop) {
  const auto load = [](bool looping) {
    return loadEditedFixtureDatabase([looping](nlohmann::json& set) {
      for (nlohmann::json& package : set.at("packages")) {
        nlohmann::json& runtime = package.at("runtime");
        if (runtime.at("id") != "lantern_watch") continue;
        std::string source = runtime.at("source");
        const std::string_view entry = "function M.inspect(ctx)";
        const std::size_t at = source.find(entry);
        if (at == std::string::npos) throw std::logic_error("No inspect entry in lantern_watch");
        source.insert(at + entry.size(), looping ? "\n  while true do end" : "\n  error('stopped on purpose')");
        runtime["source"] = source;
      }
    });
  };
  static const Database looping = load(true);
  static const Database failing = load(false);
  return loop ? looping : failing;
}

TEST(JournalPackageEntriesStopped, AViewWhoseCodeStopsIsToldByItsPersonWhenTheJournalOpensAndLoggedOnce) {
  const struct {
    bool loop;
    const char* cause;
  } stops[] = {{true, "Script instruction limit exceeded"}, {false, "Script reported an error"}};
  const struct {
    const char* language;
    bool german;
    const char* sentence;
  } languages[] = {
      {"en", false, "Keeper Edda: The package code stopped. The session log names the cause."},
      {"de", true, "Wärterin Edda: Der Paketcode wurde angehalten. Das Sitzungsprotokoll nennt die Ursache."},
  };
  for (const auto& stop : stops) {
    for (const auto& language : languages) {
      SCOPED_TRACE(std::string(stop.cause) + ", " + language.language);
      FixtureGame fixture(stoppedLanternWorld(stop.loop));
      Game& game = *fixture.game;
      ScriptFeature& scripts = *game.findFeature<ScriptFeature>();
      JournalFeature& journal = *game.findFeature<JournalFeature>();
      game.localization.setLanguagePreference(language.language);
      game.state.map = "rest";
      scripts.personalViewValuesProvider = [&game](const std::string&) {
        return ScriptContext{{"currentRoom", game.state.map}};
      };
      std::vector<std::string> logged;
      setScriptLog([&logged](std::string_view line) { logged.emplace_back(line); });
      // Walking brings the view up to date on every step: the code that stopped is not run again.
      for (int step = 0; step < 3; ++step) scripts.refreshPersonalView();
      game.takeOutputs();

      // Each time the journal is opened from the game menu it first says why the keeper's entry is missing, heard
      // whole: Escape goes on to the journal's rows, and a second Escape back to the game menu.
      for (int opened = 0; opened < 2; ++opened) {
        SCOPED_TRACE(opened);
        game.action(Action::MainMenu);
        const std::vector<std::string> rows = game.menus().menuEntryIds();
        const auto row = std::find(rows.begin(), rows.end(), "journal");
        ASSERT_NE(row, rows.end());
        game.menus().select(static_cast<int>(row - rows.begin()));
        game.takeOutputs();
        game.action(Action::Confirm);
        const std::vector<std::string> heard = takeSpokenTexts(game);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), language.sentence);
        EXPECT_EQ(game.menus().current(), "journal");
        game.action(Action::Back);
        EXPECT_EQ(game.menus().current(), "journal");
        const std::vector<std::string> then = takeSpokenTexts(game);
        ASSERT_FALSE(then.empty());
        EXPECT_TRUE(then.front().starts_with(language.german ? "Offene Aufträge" : "Open tasks")) << then.front();
        EXPECT_TRUE(journal.journalRows(JournalCategory::Open).empty());
        game.action(Action::Back);
        EXPECT_EQ(game.menus().current(), "main");
        game.takeOutputs();
      }
      setScriptLog(nullptr);
      EXPECT_EQ(logged, std::vector<std::string>{"PACKAGE CODE STOPPED: lantern_watch: " + std::string(stop.cause)});

      // A new journey reads the code afresh.
      logged.clear();
      setScriptLog([&logged](std::string_view line) { logged.emplace_back(line); });
      game.newGame();
      game.state.map = "rest";
      scripts.refreshPersonalView();
      setScriptLog(nullptr);
      EXPECT_EQ(logged.size(), 1U);
    }
  }
}

}  // namespace
}  // namespace yorl::test
