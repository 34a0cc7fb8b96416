// The trainer card: its shape, the badge text, the next goal, the Hall of Fame row, the completed task count and the
// travel journal line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/links/name_rules.h"
#include "game/settings/settings_feature.h"
#include "game/settings/status_table_rows.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"

namespace yorl {
namespace {

// The headers in the order in which the card shows them. The order is checked as well as the
// names; the Hall of Fame row is not included because it appears just under a condition.
const std::vector<std::string> kSixRows = {"Money",           "Badges",    "Caught species",
                                           "Completed tasks", "Next goal", "Story progress"};

// The goal shown whenever the party is empty, even if trainers have been beaten already.
const std::string kStarterGoal = "Visit Ziva at the Dawnvale laboratory and choose a partner.";
// The goal shown when every trainer of the goal table is beaten and the party is not empty.
const std::string kCompleteGoal = "You reached the Hall of Fame. Optional research tasks and the Vodara Zozuv await.";

class TrainerCard : public ::testing::Test {
 protected:
  // The test content with every group on the bench; the core names the player as the game does, by the state's
  // name or the default one.
  struct Harness {
    Database database;
    Harness() { test::fillDatabase(database); }
  } harness;
  // Built over the harness's database, which the constructor of Harness has already filled at this
  // point, since harness is declared first.
  test::FeatureBench bench{harness.database};
  State& state = bench.editState();
  // The features are added inside the initialiser because the lookup needs them: the reference can
  // be bound once they are on the bench. This also requires bench to be declared above.
  SettingsFeature& settings = [this]() -> SettingsFeature& {
    test::addGameFeatures(bench);
    return bench.feature<SettingsFeature>();
  }();

  // Gives each test one party member and no flags. Without a member the next goal would be the
  // starter text in all tests, whatever they set up.
  void SetUp() override {
    bench.core().name = kDefaultPlayerName;
    state.flags.clear();
    state.party.assign(1, Zevuduz{});
  }

  // The name is held in two places, and the card's title is read in a game where both agree, so
  // they are written together.
  void setPlayerName(const std::string& name) {
    state.playerName = name;
    bench.core().name = name;
  }

  // The single cell of a row, found by its header.
  std::string cell(const TableData& table, const std::string& header) {
    const auto found = std::find(table.rowHeaders.begin(), table.rowHeaders.end(), header);
    // A header that is not found gives a readable marker instead of an exception, so the failing
    // comparison names the row that was expected.
    if (found == table.rowHeaders.end()) return "<no row " + header + ">";
    // Headers and rows are matched by index; at() throws if the table has fewer rows than headers.
    return table.rows.at(static_cast<std::size_t>(found - table.rowHeaders.begin())).at(0);
  }

  void beat(std::initializer_list<std::string_view> trainers) {
    for (std::string_view trainer : trainers) state.defeated.emplace(trainer);
  }

  // Takes the trainers from the goal table itself, so the helper stays right when goals are added
  // to it or renamed.
  void beatAllGoals() {
    for (const StatusGoal& goal : statusGoals()) state.defeated.emplace(goal.trainer);
  }

  Actor actor(const std::string& id, const std::string& role) {
    Actor made;
    made.id = id;
    made.role = role;
    return made;
  }
};

TEST_F(TrainerCard, ANewCardHasSixRowsOfOneCellAndTheDefaultName) {
  state.money = 0;
  state.caught.clear();
  // The party from SetUp is removed again, which is why this card asks the player to choose a
  // partner.
  state.party.clear();
  const TableData table = settings.statusTable();
  EXPECT_NO_THROW(table.validate());
  EXPECT_TRUE(table.title.empty());
  EXPECT_EQ(table.columnHeaders, std::vector<std::string>{"Trainer Card: Yorl"});
  EXPECT_EQ(table.rowHeaders, kSixRows);
  EXPECT_EQ(table.rows,
            (std::vector<std::vector<std::string>>{{"0 Riredorided"}, {"none."}, {"0"}, {"0"}, {kStarterGoal}, {""}}));
  EXPECT_FALSE(table.columnsExchangeable);
  EXPECT_FALSE(table.rowsExchangeable);

  setPlayerName("Mira");
  // A negative amount is shown with its sign; the card does not clamp it to zero.
  state.money = -25;
  state.caught = {1, 25, 150};
  const TableData named = settings.statusTable();
  EXPECT_EQ(named.columnHeaders, std::vector<std::string>{"Trainer Card: Mira"});
  EXPECT_EQ(cell(named, "Money"), "-25 Riredorided");
  EXPECT_EQ(cell(named, "Caught species"), "3");
}

TEST_F(TrainerCard, BadgesReadEchoFirstThenByStoredName) {
  struct Case {
    const char* name;
    std::vector<std::string> flags;
    std::string text;
  };
  // The order follows the stored German names, not the names shown. Blüten, Brandungs, Drachen,
  // Dynamo, Feder, Gezeiten and Kristall come out as Blossom, Surf, Dragon, Dynamo, Feather, Tide
  // and Crystal. The echo badge has a flag of its own form and stands in front. Each badge ends in
  // a full stop and a space, so the text ends in a space too.
  const Case cases[] = {
      {"none", {}, "none."},
      {"echo, feather, blossom",
       {"badge_echo", "badge:Feder-Orden", "badge:Blüten-Orden"},
       "Echo Badge. Blossom Badge. Feather Badge. "},
      {"all seven stored names",
       {"badge:Kristall-Orden", "badge:Gezeiten-Orden", "badge:Feder-Orden", "badge:Dynamo-Orden",
        "badge:Drachen-Orden", "badge:Brandungs-Orden", "badge:Blüten-Orden"},
       "Blossom Badge. Surf Badge. Dragon Badge. Dynamo Badge. Feather Badge. Tide Badge. Crystal Badge. "},
      {"a name outside the table", {"badge:Nebel-Orden"}, "Unknown Badge. "},
      {"look-alike flags add nothing", {"badge", "badges:Feder-Orden", "Badge:Feder-Orden", "badge_echo_old"}, "none."},
      {"only the echo flag", {"badge_echo"}, "Echo Badge. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the whole set, so no badge is left from the case before, and the order in which a
    // case lists its flags has no effect.
    state.flags = {c.flags.begin(), c.flags.end()};
    EXPECT_EQ(cell(settings.statusTable(), "Badges"), c.text);
  }
}

TEST_F(TrainerCard, TheNextGoalIsTheFirstUnbeatenTrainerUnlessThePartyIsEmpty) {
  struct Case {
    const char* name;
    std::vector<std::string> beaten;
    bool party;
    std::string goal;
  };
  // The goals are gone through in their fixed order. In the third case Lindau and Hafen are beaten
  // but Weiden is not, so the card stays at Willowgrove. An empty party takes precedence over
  // this, even with all nine trainers beaten.
  const Case cases[] = {
      {"nothing beaten", {}, true, "Defeat Zaza at Echoford Gym to open the lake route."},
      {"Zaza beaten", {"leader_zaza"}, true, "Complete the Willowgrove Gym challenge to open the misty meadows."},
      {"later leaders do not skip an earlier one",
       {"leader_zaza", "leader_lindau", "leader_hafen"},
       true,
       "Complete the Willowgrove Gym challenge to open the misty meadows."},
      {"eight beaten",
       {"leader_zaza", "leader_weiden", "leader_lindau", "leader_hafen", "leader_kupfer", "leader_brisalia",
        "leader_schnee", "leader_dornwacht"},
       true,
       "Defeat the Elite Four and Champion Voduz in the Star League."},
      {"empty party", {"leader_zaza", "leader_weiden"}, false, kStarterGoal},
      {"empty party, all beaten",
       {"leader_zaza", "leader_weiden", "leader_lindau", "leader_hafen", "leader_kupfer", "leader_brisalia",
        "leader_schnee", "leader_dornwacht", "trainer_champion"},
       false,
       kStarterGoal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.defeated = {c.beaten.begin(), c.beaten.end()};
    // A count of one or zero gives a party with a single member or an empty one; both the party
    // and the beaten trainers are set anew for each case.
    state.party.assign(c.party ? 1 : 0, Zevuduz{});
    EXPECT_EQ(cell(settings.statusTable(), "Next goal"), c.goal);
  }
}

TEST_F(TrainerCard, AllNineBeatenAddsTheHallOfFame) {
  beatAllGoals();
  const TableData table = settings.statusTable();
  EXPECT_NO_THROW(table.validate());
  std::vector<std::string> headers = kSixRows;
  // The additional header is expected behind the six regular ones, so existing rows keep their
  // index when the champion is beaten.
  headers.push_back("Hall of Fame");
  EXPECT_EQ(table.rowHeaders, headers);
  EXPECT_EQ(table.rows.back(), std::vector<std::string>{"Member of the Hall of Fame!"});
  EXPECT_EQ(cell(table, "Next goal"), kCompleteGoal);

  // The champion alone is enough for the row; the goal still names the first unbeaten leader.
  state.defeated = {"trainer_champion"};
  const TableData early = settings.statusTable();
  // Six regular rows and the Hall of Fame. The row depends on the champion alone, while the goal
  // depends on the whole list.
  EXPECT_EQ(early.rowHeaders.size(), 7u);
  EXPECT_EQ(cell(early, "Next goal"), "Defeat Zaza at Echoford Gym to open the lake route.");
}

TEST_F(TrainerCard, TheCardIsRenderedInThePlayersLanguage) {
  // The first map is the English catalog, the second the German one, and "de" selects between
  // them. Three keys are enough, because the other texts show the fallback.
  bench.setLocalization(test::catalogLocalization(
      {{"status.label.money", "Money"}, {"badge.feather", "Feather Badge"}, {"menu.status", "Trainer Card: {name}"}},
      {{"status.label.money", "Geld"}, {"badge.feather", "Feder-Orden"}, {"menu.status", "Trainerpass: {name}"}},
      "de"));
  state.flags = {"badge:Feder-Orden"};
  const TableData table = settings.statusTable();
  EXPECT_EQ(table.columnHeaders, std::vector<std::string>{"Trainerpass: Yorl"});
  EXPECT_EQ(table.rowHeaders.front(), "Geld");
  EXPECT_EQ(table.rows.at(1).at(0), "Feder-Orden. ");
  EXPECT_EQ(table.rowHeaders.at(1), "Badges") << "a text the catalog lacks falls back to English";
}

TEST_F(TrainerCard, CompletedTasksCountDoneTasksOncePerCharacter) {
  Database& content = harness.database;
  // Marks the one story character whose task counts. The quiet story has the same kind of flag
  // later on but is left out of the count because its journal value is false.
  content.story["storyteller"].journal = true;
  content.story["quiet_story"].journal = false;
  content.maps["square"].actors = {actor("quester", "quest"),     actor("surveyor", "survey"),
                                   actor("scholar", "research"),  actor("storyteller", "story"),
                                   actor("quiet_story", "story"), actor("giver", "gift"),
                                   actor("open_quest", "quest")};
  // The same quest character stands in a second room: it counts once.
  content.maps["market"].actors = {actor("quester", "quest")};
  // Four of these seven flags count: the quest, the survey, the finished research and the story
  // with a journal entry. The quiet story and the gift do not, and open_quest has a journal flag
  // but not the quest flag that marks it done.
  state.flags = {"quest:quester",     "quest:surveyor", "research:done:scholar", "story:storyteller",
                 "story:quiet_story", "gift:giver",     "journal:open_quest"};
  EXPECT_EQ(settings.completedTaskCount(), 4);
  EXPECT_EQ(cell(settings.statusTable(), "Completed tasks"), "4");

  // Swaps the finished state for the started one, so the scholar drops out and four becomes three.
  state.flags.erase("research:done:scholar");
  state.flags.insert("research:scholar");
  EXPECT_EQ(settings.completedTaskCount(), 3) << "research counts only when done";
}

TEST_F(TrainerCard, TheStoryRowNamesTheFirstChapterStillOpen) {
  Database& content = harness.database;
  // The third field is the condition that completes a chapter. "win:rival" is met by the beaten
  // trainer rival, and "flag:story:bridge" by the flag story:bridge, without the leading "flag:".
  content.chapters = {{"first", "1", "win:rival", ""}, {"second", "2", "flag:story:bridge", ""}};
  bench.setLocalization(test::catalogLocalization({{"world.chapter.first.title", "A Partner"},
                                                   {"world.chapter.first.objective", "Choose a partner."},
                                                   {"world.chapter.second.title", "The Bridge"},
                                                   {"world.chapter.second.objective", "Cross the bridge."}}));
  EXPECT_EQ(cell(settings.statusTable(), "Story progress"), "Travel journal. A Partner: Choose a partner.");
  // A later chapter completed out of order does not skip the first one still open.
  state.flags.insert("story:bridge");
  EXPECT_EQ(settings.journeyText(), "Travel journal. A Partner: Choose a partner.");
  // Taken back so that the second chapter is open again when the first one is completed next;
  // otherwise the closing text would appear at once.
  state.flags.erase("story:bridge");

  state.defeated.insert("rival");
  EXPECT_EQ(settings.journeyText(), "Travel journal. The Bridge: Cross the bridge.");

  state.flags.insert("story:bridge");
  // With both conditions met there is no open chapter left, and a closing text takes the place of
  // a title and an objective.
  EXPECT_EQ(settings.journeyText(),
            "Travel journal. the Crimson Syndicate's radio project has been stopped. More tasks and hidden finds "
            "await in the towns.");

  content.chapters.clear();
  // No chapters at all gives an empty line, not the closing text for a finished story.
  EXPECT_EQ(settings.journeyText(), "");
}

}  // namespace
}  // namespace yorl
