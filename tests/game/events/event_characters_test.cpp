// The week calendar, the hint characters and the announcement of a contest result with its prizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "game/calendar/weekday_flags.h"
#include "game/events/events_bench.h"
#include "game/events/events_feature.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

class EventCharacters : public test::EventBench {};

// The days come from the digits in the event world, where 0 is Monday: "02" puts Host Pat on
// Monday and Wednesday. The teller's own event and the seeker's hint have days too but are not
// read out. Wednesday follows the ids bug_judge, cup_angler, partner_host, not the spoken names.
TEST_F(EventCharacters, TheCalendarMarksTodayAndReadsEachDaysContestsInIdOrder) {
  // The test weekday counts Monday as 1: Wednesday, set as the debug menu's weekday row sets it.
  setWeekdayTestFlag(state(), 3);
  // The keeper greets first; the week follows.
  EXPECT_EQ(talk("town", "teller"), (Texts{"Teller Tove: Teller Tove says hello.", "Monday. 1 of 7"}));
  // The menu opens on Monday although today is Wednesday; today is marked in its row, not
  // selected.
  EXPECT_EQ(menus().current(), "calendar");
  EXPECT_EQ(menus().rows(),
            (Texts{"Monday", "Tuesday", "Wednesday, today", "Thursday", "Friday", "Saturday", "Sunday"}));
  const struct {
    int row;
    std::string read;
  } days[] = {
      {0, "Monday. Host Pat in town name. "},
      {2, "Wednesday. Judge Kai in route1 name. Angler Ann in shore name. Host Pat in town name. "},
      {4, "Friday. Judge Kai in route1 name. "},
      {6, "Sunday. "},
  };
  for (const auto& day : days) EXPECT_EQ(choose(day.row), Texts{day.read}) << day.row;
  // The mark follows the test weekday at the next action.
  setWeekdayTestFlag(state(), 5);
  // Test weekdays count from 1 and entries from 0, so weekday 5 is entry 4. The mark has moved
  // without the calendar being opened again.
  EXPECT_EQ(events().eventCalendarEntries()[4].render(localization()), "Friday, today");
  EXPECT_EQ(events().eventCalendarEntries()[2].render(localization()), "Wednesday");
}

TEST_F(EventCharacters, AHintGivesItsClueUnlessTheFindIsCollectedOrOwned) {
  const std::string greeting = "Seeker Sam: Seeker Sam says hello.";
  // A Bag entry with the count 0 does not count as owning the item, so the clue menu still opens.
  state().inventory["potion"] = 0;
  EXPECT_EQ(talk("town", "seeker"), (Texts{greeting, "Hear the clue again. 1 of 2"}));
  EXPECT_EQ(menus().current(), "event:seeker");
  EXPECT_EQ(choose(0), Texts{"Seeker Sam says hello."});
  const Texts marked = choose(1);
  ASSERT_EQ(marked.size(), 1u);
  // Compares the start alone, which names the forest from the seeker's event; the rest of the
  // directions is left open.
  EXPECT_TRUE(marked[0].starts_with("Destination: forest name.")) << marked[0];

  const struct {
    const char* name;
    void (*arrange)(State&);
    std::string said;
  } cases[] = {
      {"held in the Day Care",
       [](State& g) {
         Zevuduz resting = test::member();
         resting.heldItem = "potion";
         g.daycare = {resting};
       },
       "Seeker Sam: You already have Potion with you. potion described."},
      {"in the Bag", [](State& g) { g.inventory["potion"] = 2; },
       "Seeker Sam: You already have Potion with you. potion described."},
      {"collected and owned",
       [](State& g) {
         g.inventory["potion"] = 2;
         // The flag is "object:" and the id of the object placed in the forest. The potion is in
         // the Bag as well, which shows that "collected" is said before "owned".
         g.flags.insert("object:forest_potion");
       },
       "Seeker Sam: You have already collected my find. potion described."},
  };
  test::addTexts(localization(), {{"descriptions.item.potion", "potion described."}});
  for (const auto& c : cases) {
    state().inventory.erase("potion");
    state().daycare.clear();
    state().flags.clear();
    // The first talk left the seeker's menu open. It is closed here so that the check for no menu
    // below is about this case's talk.
    menus().close();
    c.arrange(state());
    EXPECT_EQ(talk("town", "seeker"), Texts{c.said}) << c.name;
    EXPECT_EQ(menus().current(), "") << c.name;
  }
}

// Both comparison scores belong to the better place: 100 is still first and 75 still second, while
// 99 and 74 fall one place lower. First place pays the prize named in the judge's event, the sun
// stone.
TEST_F(EventCharacters, APlaceGivesItsPrizeAndTheFirstWinOfAKindItsRibbon) {
  const struct {
    std::int32_t score;
    std::string place;
    std::string prize;
  } cases[] = {{127, "1", "sun_stone"}, {100, "1", "sun_stone"}, {99, "2", "goldberry"},
               {75, "2", "goldberry"},  {74, "3", "berry"},      {-5, "3", "berry"}};
  for (const auto& c : cases) {
    state().inventory.clear();
    // The win with 127 points sets the ribbon flag. Left in place, it would keep the ribbon from
    // the next case, 100 points.
    state().flags.clear();
    takeOutputs();
    events().announceContestResult("bug_judge", c.score);
    const Texts said = texts();
    ASSERT_GE(said.size(), 2u) << c.score;
    EXPECT_EQ(said[0], "The results are in: " + std::to_string(c.score) + " points. Place " + c.place +
                           ". The two comparison scores are 75 and 100 points.");
    EXPECT_EQ(state().inventory[c.prize], 1) << c.score;
    EXPECT_EQ(state().inventory.contains("ribbon_bug"), c.place == "1") << c.score;
    EXPECT_EQ(state().flags.contains("ribbon:bug"), c.place == "1") << c.score;
  }
  // One first ribbon per kind: a later win adds the prize only.
  state().inventory.clear();
  // The flags need no clearing here, since the last case above was a third place and set none.
  // This win therefore earns the ribbon, and the next one says just the result and the prize.
  events().announceContestResult("bug_judge", 100);
  takeOutputs();
  events().announceContestResult("bug_judge", 120);
  EXPECT_EQ(state().inventory["ribbon_bug"], 1);
  EXPECT_EQ(state().inventory["sun_stone"], 2);
  EXPECT_EQ(texts().size(), 2u);
  // An id without an event throws instead of being passed over.
  EXPECT_THROW(events().announceContestResult("nobody", 100), std::out_of_range);
}

TEST_F(EventCharacters, AFullBagKeepsThePrizeAndTheRibbonFlagUnchanged) {
  // 9999 of one item is the limit, and 80 points earn second place, whose prize is that very item.
  // The result is still announced before the refusal.
  state().inventory = {{"goldberry", 9999}};
  takeOutputs();
  events().announceContestResult("bug_judge", 80);
  EXPECT_EQ(texts(), (Texts{"The results are in: 80 points. Place 2. The two comparison scores are 75 and 100 points.",
                            "There is no room in your Bag for Goldberry."}));
  EXPECT_EQ(state().inventory["goldberry"], 9999);

  // A Bag of 10000 different items takes no new prize and no ribbon.
  state().inventory.clear();
  for (int i = 0; i < 10000; ++i) state().inventory["filler" + std::to_string(i)] = 1;
  events().announceContestResult("bug_judge", 100);
  EXPECT_FALSE(state().inventory.contains("sun_stone"));
  // The flag must stay unset when the ribbon was not handed over, because it is what marks the
  // first ribbon as given.
  EXPECT_FALSE(state().flags.contains("ribbon:bug"));
}

}  // namespace
}  // namespace yorl
