// The Day Care's menus on the shipped content: leaving, collecting for a price, the Egg hand-over and the report.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/experience.h"
#include "game/base/output.h"
#include "game/links/party_links.h"
#include "game/town/daycare_fixture.h"

namespace yorl {
namespace {

using test::DaycareHarness;

// A refusal keeps the menu as it was: the reason, with the refused cue, in front of the row the focus stands on.
void expectRefused(DaycareHarness& h, const std::string& reason) {
  // The focused row is read after the refused choice, so this also relies on the refusal leaving a
  // valid selection; `at` throws if it does not.
  const std::string row = h.game->menus().rows().at(static_cast<std::size_t>(h.game->menus().selection()));
  // Takes everything that waits and expects a single output, so callers must drain earlier texts
  // before the refused choice.
  const std::vector<GameOutput> outputs = h.game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1u) << reason;
  // Compares only the beginning, since the menu may add more after the row's own text.
  EXPECT_TRUE(outputs[0].text.starts_with(reason + " " + row)) << outputs[0].text;
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::InvalidAction}) << reason;
}

// Walks the root menu with both spaces taken and an Egg waiting: a refused deposit, a refused
// hand-over with a full party, then the hand-over itself.
TEST(DaycareMenus, RootRowsAndEggHandOver) {
  DaycareHarness h;
  h.state().party = {DaycareHarness::member(1, 10)};
  h.state().daycare = {DaycareHarness::member(1, 12, 0x00), DaycareHarness::member(1, 15, 0xFF, 9)};
  // The level on arrival sets the price, 100 plus 100 for each level gained: 12 from 12 costs 100,
  // while 15 from 8 is seven levels and costs 800.
  h.state().daycare[0].daycareLevel = 12;
  h.state().daycare[1].daycareLevel = 8;
  h.state().nursery = {DaycareHarness::egg(1, 21)};
  // A recognisable count, so the test can tell a refusal that leaves it alone from a hand-over
  // that restarts it.
  h.state().breedingSteps = 17;
  h.daycare().daycareMenu();
  EXPECT_EQ(h.game->menus().current(), "daycare");
  EXPECT_EQ(h.game->menus().rows(),
            (std::vector<std::string>{"Leave a Dizirud at the Day Care", "Progress and compatibility report",
                                      "Collect Seedlet, female, 100 Riredorided",
                                      "Collect Seedlet, male, 800 Riredorided", "Take the Egg we found"}));
  // Drops what opening the menu said; otherwise `expectRefused` would count it with the refusal.
  h.takeTexts();
  h.choose(0);
  expectRefused(h, "Both Day Care spaces are occupied.");
  EXPECT_EQ(h.game->menus().current(), "daycare");

  // A full party keeps the Egg at the Day Care.
  h.state().party.assign(6, DaycareHarness::member(1, 10));
  // Row 4 is the Egg, behind the leave row, the report and the two collect rows.
  h.choose(4);
  expectRefused(h, "You need a free space in your team for the Egg.");
  EXPECT_EQ(h.state().nursery.size(), 1u);
  EXPECT_EQ(h.state().breedingSteps, 17);

  // Room is made in the state without reopening the menu, so the choice has to look at the party
  // as it is now.
  h.state().party.resize(1);
  h.choose(4);
  EXPECT_TRUE(h.state().nursery.empty());
  ASSERT_EQ(h.state().party.size(), 2u);
  // The Egg joins at the end of the party and takes on the player as its trainer, with the day it
  // was received.
  const Zevuduz& taken = h.state().party.back();
  ASSERT_TRUE(taken.eggOrigin.has_value());
  EXPECT_EQ(taken.eggOrigin->receivedAt, 1);
  EXPECT_EQ(taken.eggOrigin->receivedDate, "20240305");
  EXPECT_EQ(taken.trainerId, 4242u);
  EXPECT_EQ(taken.originalTrainer, "Mira");
  // Taking the Egg starts a full interval before the next Egg check, in place of the 17 steps that
  // were left.
  EXPECT_EQ(h.state().breedingSteps, kEggCheckInterval);
  const std::vector<GameOutput> outputs = h.game->takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.front().text,
            "We found this Egg. It was lying warm between the two of them. If you take it along, it will grow as you "
            "travel.");
  EXPECT_EQ(h.game->menus().rows().size(), 4u) << "rebuilt without the Egg row";
}

// Both spaces taken: the refusal in the player's language, with the refused cue and the row the focus stays on.
TEST(DaycareMenus, AFullDayCareIsRefusedOnTheLeaveRowInBothLanguages) {
  const struct {
    const char* language;
    const char* full;
  } cases[] = {{"en", "Both Day Care spaces are occupied."}, {"de", "Beide Plätze in der Pension sind belegt."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    DaycareHarness h(c.language);
    // Two healthy members, so one could be spared and the occupied spaces are the reason for the
    // refusal.
    h.state().party = {DaycareHarness::member(1, 10), DaycareHarness::member(1, 11)};
    h.state().daycare = {DaycareHarness::member(1, 12), DaycareHarness::member(1, 15)};
    h.daycare().daycareMenu();
    h.takeTexts();
    h.choose(0);
    expectRefused(h, c.full);
    EXPECT_EQ(h.game->menus().current(), "daycare");
    EXPECT_EQ(h.game->menus().selection(), 0);
    EXPECT_EQ(h.state().party.size(), 2u);
  }
}

// Tries each kind of party member on the deposit list, then the rule that a member able to battle
// must stay, and last an empty party.
TEST(DaycareMenus, LeavingChecks) {
  DaycareHarness h;
  Zevuduz fainted = DaycareHarness::member(1, 10);
  fainted.hp = 0;
  Zevuduz deciding = DaycareHarness::member(1, 10);
  deciding.pendingMove = "vine_whip";
  // Row order matters below: 0 is healthy, 1 fainted, 2 an Egg and 3 a member that still has a
  // move to decide on.
  h.state().party = {DaycareHarness::member(1, 10), fainted, DaycareHarness::egg(1, 5), deciding};
  h.state().breedingSteps = 40;
  h.daycare().daycareMenu();
  h.choose(0);
  EXPECT_EQ(h.game->menus().current(), "daycaredeposit");
  // The list shows all four, those that cannot be left included; the refusal comes when a row is
  // chosen. The fainted member and the undecided one read just like the healthy one.
  EXPECT_EQ(h.game->menus().rows(), (std::vector<std::string>{"Seedlet, female, Level 10", "Seedlet, female, Level 10",
                                                              "Egg", "Seedlet, female, Level 10"}));
  // Opening the list has spoken, and the first refusal below must be the single output waiting.
  h.takeTexts();
  const struct {
    int row;
    const char* text;
  } refusals[] = {
      {2, "This Egg needs to be near you. Keep it in your team."},
      {3, "First decide which new move your companion should learn."},
  };
  // The healthy member in row 0 would remain in both cases, so these refusals come from the chosen
  // member itself.
  for (const auto& c : refusals) {
    h.choose(c.row);
    expectRefused(h, c.text);
    EXPECT_EQ(h.game->menus().current(), "daycaredeposit");
  }
  EXPECT_EQ(h.state().party.size(), 4u);

  // The only healthy member stays while a fainted one is in the party; the fainted one may go.
  h.state().party = {DaycareHarness::member(1, 10), fainted};
  // The list on screen was built for four, but the choice goes by index into the party of two that
  // replaced it. Leaving row 0 would keep only the fainted member, so it is refused.
  h.choose(0);
  expectRefused(h, "You should keep a companion who can battle with you.");
  h.choose(1);
  EXPECT_EQ(h.takeTexts().front(), "I will take good care of your companion. Visit again when you are nearby.");
  ASSERT_EQ(h.state().daycare.size(), 1u);
  // The level at the time of leaving is stored, and later price and levels gained are counted from
  // it.
  EXPECT_EQ(h.state().daycare[0].daycareLevel, 10);
  EXPECT_EQ(h.state().party.size(), 1u);
  // A deposit changes who could breed, so the step count starts over, as it does after a
  // collection.
  EXPECT_EQ(h.state().breedingSteps, kEggCheckInterval);
  EXPECT_EQ(h.game->menus().current(), "daycare");

  // Back in the party list returns to the rebuilt root menu.
  h.choose(0);
  // The party is down to its one healthy member and the list still opens; whether that member may
  // go is decided on its own row.
  ASSERT_EQ(h.game->menus().current(), "daycaredeposit");
  h.game->back();
  EXPECT_EQ(h.game->menus().current(), "daycare");

  // An empty party has nothing to leave.
  h.state().party.clear();
  h.takeTexts();
  // With nobody in the party the refusal comes on the root row, before a list is opened.
  h.choose(0);
  expectRefused(h, "You do not have a companion with you yet.");
}

// Pays the exact price, falls one short, and pays with money to spare. Three levels gained cost
// 400, so 1000 leaves 600; seven cost 800, so 799 is refused and nothing changes.
TEST(DaycareMenus, CollectingForAPrice) {
  const struct {
    std::int32_t levelsGained;
    std::int32_t money;
    bool collected;
    std::int32_t moneyAfter;
  } cases[] = {{0, 100, true, 0}, {7, 800, true, 0}, {7, 799, false, 799}, {3, 1000, true, 600}};
  for (const auto& c : cases) {
    DaycareHarness h;
    h.state().party = {DaycareHarness::member(1, 10)};
    Zevuduz kept = DaycareHarness::member(1, 20);
    // The member is at level 20 now, so the gain is set through its arrival level: seven levels
    // gained means it arrived at 13.
    kept.daycareLevel = 20 - c.levelsGained;
    h.state().daycare = {kept};
    h.state().money = c.money;
    h.state().breedingSteps = 3;
    h.daycare().daycareMenu();
    h.takeTexts();
    // With one member in the Day Care, row 2 is its collect row.
    h.choose(2);
    EXPECT_EQ(h.state().money, c.moneyAfter) << c.levelsGained;
    if (!c.collected) {
      expectRefused(h, "You need 800 Riredorided for that. Your companion will stay well cared for.");
      EXPECT_EQ(h.state().daycare.size(), 1u);
      EXPECT_EQ(h.state().breedingSteps, 3);
      // The refused case ends here, because the checks below describe a completed collection.
      continue;
    }
    ASSERT_EQ(h.state().party.size(), 2u);
    // The arrival level is cleared on the way back to the party, so a later stay cannot be charged
    // from an old one.
    EXPECT_EQ(h.state().party[1].daycareLevel, 0);
    EXPECT_TRUE(h.state().daycare.empty());
    EXPECT_EQ(h.state().breedingSteps, kEggCheckInterval);
    const std::vector<GameOutput> outputs = h.game->takeOutputs();
    ASSERT_FALSE(outputs.empty());
    EXPECT_EQ(outputs.front().text, "Seedlet greets you happily and rejoins your team.");
    // The greeting carries the cry of the collected species, here species 1.
    EXPECT_EQ(outputs.front().sounds, std::vector<std::string>{"cry.1"});
  }
  DaycareHarness full;
  full.state().party.assign(6, DaycareHarness::member(1, 10));
  full.state().daycare = {DaycareHarness::member(1, 20)};
  // More than enough even for twenty levels gained, which would cost 2100, so the full party is
  // what stands in the way.
  full.state().money = 5000;
  full.daycare().daycareMenu();
  full.takeTexts();
  full.choose(2);
  expectRefused(full, "Please make room in your team first.");
  EXPECT_EQ(full.state().money, 5000);
}

// Two Day Care Dizirud of the same name: each collect row and each report heading says what tells it from the other
// (the gender, else the level); rows whose names differ stay as they are.
TEST(DaycareMenus, RowsOfTwoAlikeSayWhatTellsThemApart) {
  // Male, unlike the first member, yet its rows name no gender: the nickname already tells the two
  // apart.
  Zevuduz named = DaycareHarness::member(1, 12, 0xFF);
  named.nickname = "Pip";
  const struct {
    const char* what;
    const char* language;
    Zevuduz second;
    std::vector<std::string> collectRows;
    std::vector<std::string> levelHeadings;
  } cases[] = {
      {"genders differ",
       "en",
       DaycareHarness::member(1, 12, 0xFF),
       {"Collect Seedlet, female, 100 Riredorided", "Collect Seedlet, male, 100 Riredorided"},
       {"Seedlet, female \u2014 Level", "Seedlet, male \u2014 Level"}},
      {"genders differ, German",
       "de",
       DaycareHarness::member(1, 12, 0xFF),
       {"Keimling (weiblich) abholen, 100 Riredorided", "Keimling (männlich) abholen, 100 Riredorided"},
       {"Keimling (weiblich) \u2014 Aktuelles Level", "Keimling (männlich) \u2014 Aktuelles Level"}},
      {"the same gender, levels differ",
       "en",
       DaycareHarness::member(1, 15, 0x00),
       {"Collect Seedlet, Level 12, 100 Riredorided", "Collect Seedlet, Level 15, 100 Riredorided"},
       {"Seedlet, Level 12 \u2014 Level", "Seedlet, Level 15 \u2014 Level"}},
      {"the same gender, levels differ, German",
       "de",
       DaycareHarness::member(1, 15, 0x00),
       {"Keimling (Level 12) abholen, 100 Riredorided", "Keimling (Level 15) abholen, 100 Riredorided"},
       {"Keimling (Level 12) \u2014 Aktuelles Level", "Keimling (Level 15) \u2014 Aktuelles Level"}},
      {"a nickname tells them apart",
       "en",
       named,
       {"Collect Seedlet, 100 Riredorided", "Collect Pip, 100 Riredorided"},
       {"Seedlet \u2014 Level", "Pip \u2014 Level"}},
      {"other species",
       "en",
       DaycareHarness::member(4, 12, 0xFF),
       {"Collect Seedlet, 100 Riredorided", "Collect Emberkit, 100 Riredorided"},
       {"Seedlet \u2014 Level", "Emberkit \u2014 Level"}},
  };
  // The first member is the same in each case, female and at level 12; the second alone decides
  // whether gender, level or nothing is added. Gender is tried on a pair of equal level, and level
  // on a pair of equal gender.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DaycareHarness h(c.language);
    Zevuduz second = c.second;
    // Arrival level equal to the current one means no levels gained, so both rows cost 100 and the
    // price cannot hide a mix-up.
    second.daycareLevel = second.level;
    Zevuduz first = DaycareHarness::member(1, 12, 0x00);
    first.daycareLevel = 12;
    h.state().daycare = {first, second};
    h.daycare().daycareMenu();
    const std::vector<std::string>& rows = h.game->menus().rows();
    // The leave row, the report and two collect rows; no Egg waits, so there is no fifth.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{rows[2], rows[3]}), c.collectRows);
    const TableData report = h.daycare().daycareReport();
    ASSERT_EQ(report.rowHeaders.size(), 5u);
    // Each member has two headings, level and levels gained, so 0 and 2 are the level headings of
    // the first and second, and the last row is the compatibility.
    EXPECT_EQ((std::vector<std::string>{report.rowHeaders[0], report.rowHeaders[2]}), c.levelHeadings);
  }
}

// Asks for the report directly, with no menu open, after each change of the state: empty, one
// member, several pairs, and a pair with an Egg.
TEST(DaycareMenus, ReportRowsFollowTheState) {
  test::DaycareBench h;
  EXPECT_EQ(h.daycare().daycareReport().rowHeaders, std::vector<std::string>{"Day Care"});
  Zevuduz first = DaycareHarness::member(1, 14, 0x00, 1);
  // Level 14 after arriving at 11 gives the 3 levels gained expected below.
  first.daycareLevel = 11;
  h.bench.setDaycare({first});
  TableData report = h.daycare().daycareReport();
  EXPECT_EQ(report.columnHeaders, std::vector<std::string>{"Progress and compatibility report"});
  EXPECT_EQ(report.rowHeaders,
            (std::vector<std::string>{"Seedlet \u2014 Level", "Seedlet \u2014 Levels gained", "Day Care"}));
  EXPECT_EQ(report.rows[0][0], "14");
  EXPECT_EQ(report.rows[1][0], "3");
  const struct {
    Zevuduz second;
    const char* verdict;
  } pairs[] = {
      {DaycareHarness::member(1, 5, 0xFF, 2), "The two get along well."},
      {DaycareHarness::member(1, 5, 0xFF, 1), "The two get along well."},
      {DaycareHarness::member(132, 5, 0, 1), "The two are slowly warming to each other."},
      {DaycareHarness::member(1, 5, 0x00, 2), "The two play here, but they will not have an Egg together."},
  };
  // The first member is female and of trainer 1. A male of its species gives the best verdict
  // whichever trainer he has, species 132 gives a slower one, and a second female rules out an
  // Egg.
  for (const auto& c : pairs) {
    h.bench.setDaycare({first, c.second});
    // No Egg waits while the pairs are judged, which keeps the table at five rows with the verdict
    // in the last.
    h.bench.setNursery({});
    report = h.daycare().daycareReport();
    ASSERT_EQ(report.rows.size(), 5u);
    EXPECT_EQ(report.rowHeaders[4], "Compatibility");
    EXPECT_EQ(report.rows[4][0], c.verdict);
  }
  h.bench.setNursery({DaycareHarness::egg(1, 3)});
  report = h.daycare().daycareReport();
  // A waiting Egg is reported in the final row, so it is looked up from the end and not by a fixed
  // index.
  EXPECT_EQ(report.rowHeaders.back(), "Egg");
  EXPECT_EQ(report.rows.back()[0], " An Egg is waiting safely for you.");
}

TEST(DaycareMenus, HelpOfTheRows) {
  DaycareHarness h;
  h.state().party = {DaycareHarness::member(1, 10)};
  h.state().daycare = {DaycareHarness::member(4, 12)};
  h.state().nursery = {DaycareHarness::egg(1, 21)};
  h.daycare().daycareMenu();
  // Drains earlier texts first and moves the focus on the stack itself, so what comes back is the
  // help of that one row.
  const auto helpOf = [&h](int row) {
    h.takeTexts();
    h.game->menus().select(row);
    h.game->menuEntryHelp();
    return h.takeTexts();
  };
  // The rows are leave, report, collect and Egg. Expected descriptions come from the same text
  // source the game uses, so the checks are about which member a row describes, not about the
  // wording.
  EXPECT_EQ(helpOf(0), std::vector<std::string>{"Zivo can look after up to two Dizirud. Keep a companion that can "
                                                "battle with you."});
  EXPECT_EQ(helpOf(1), std::vector<std::string>{
                           "Collection costs 100 Riredorided plus 100 for each level gained. " +
                           h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(h.state().daycare[0])});
  EXPECT_EQ(helpOf(2), std::vector<std::string>{
                           h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(h.state().daycare[0])});
  EXPECT_EQ(helpOf(3), std::vector<std::string>{
                           h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(h.state().nursery[0])});
  // Choosing the leave row switches to the deposit list, where row 0 now stands for the first
  // party member and its help changes with it.
  h.daycare().daycareChoice("daycare", 0);
  EXPECT_EQ(helpOf(0), std::vector<std::string>{
                           h.game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(h.state().party[0])});
}

// A menu name the Day Care does not own is treated in two ways: opening it throws, while a choice
// on it returns false and so is reported as not handled.
TEST(DaycareMenus, GermanRowsAndOtherMenusRefused) {
  test::DaycareBench h("de");
  h.bench.setParty({DaycareHarness::member(1, 10)});
  h.daycare().daycareMenu();
  EXPECT_EQ(h.menus().rows()[0], "Ein Dizirud in der Pension abgeben");
  EXPECT_THROW(h.daycare().openDaycareMenu("mirror", {}), std::invalid_argument);
  EXPECT_FALSE(h.daycare().daycareChoice("mirror", 0));
}

}  // namespace
}  // namespace yorl
