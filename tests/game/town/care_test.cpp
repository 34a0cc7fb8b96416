// The grooming salon: the friendship table of a haircut, the offer by weekday and price, the daily limit, and the
// confirmation that notices a changed day or party.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/town/care_feature.h"
#include "game/town/town_fixture.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// The table sits on both sides of each band edge. The younger hairdresser (older = false) gives 1
// up to roll 153, 3 from 154 and 10 from 230; the older gives 1 up to 75, 3 from 76 and 5 from
// 204. From friendship 200 on the gains shrink: 10 becomes 4, 5 becomes 2 and 3 becomes 1. The sum
// stops at 255, so the younger one's 4 at friendship 254 is cut to 1, and at 255 nothing is
// gained.
TEST(CareFriendshipGain, ByHairdresserRollBandAndFriendship) {
  struct Case {
    bool older;
    std::uint32_t roll;
    std::uint32_t friendship;
    std::int32_t gain;
  };
  const Case cases[] = {
      {false, 0, 100, 1},    {false, 153, 100, 1}, {false, 154, 100, 3}, {false, 229, 100, 3}, {false, 230, 199, 10},
      {false, 255, 100, 10}, {false, 230, 200, 4}, {false, 200, 200, 1}, {true, 75, 100, 1},   {true, 76, 100, 3},
      {true, 203, 100, 3},   {true, 204, 100, 5},  {true, 204, 200, 2},  {true, 100, 220, 1},  {false, 255, 254, 1},
      {true, 0, 254, 1},     {false, 255, 255, 0}, {true, 255, 250, 2},  {false, 255, 250, 4}, {false, 255, 248, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(careFriendshipGain(c.older, c.roll, c.friendship), c.gain)
        << c.older << " roll " << c.roll << " friendship " << c.friendship;
  }
  // 256 is the first value out of range for either argument. Each pair breaks one of them and
  // leaves the other at 0, so both checks are proven separately.
  for (const auto& [roll, friendship] : {std::pair{256U, 0U}, std::pair{0U, 256U}}) {
    try {
      careFriendshipGain(true, roll, friendship);
      // Reached only when the call above did not throw; without it a missing range check would
      // pass unnoticed.
      ADD_FAILURE() << roll << " " << friendship;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Ungültiger Pflegewert");
    }
  }
}

class CareSalon : public test::PastimeTown {};

// Runs on the fixture's own day, Monday 13 May 2024, which the date at the end of the flag below
// repeats. Grooming is free here, so the money must stay at 1000.
TEST_F(CareSalon, GroomingRaisesFriendshipOnceADay) {
  EXPECT_EQ(talk("fee"), (Texts{"Fee: Fee says hello.", "Groom a team Dizirud, free. 1 of 2"}));
  EXPECT_EQ(game->menus().current(), "care_root");
  pick(0);
  EXPECT_EQ(game->menus().current(), "care_party");
  EXPECT_EQ(game->menus().rows(), (Texts{"Zap, team slot 1", "Seedling, team slot 2", "Sparkmouse, team slot 3"}));
  // The confirmation asks its question before its first row.
  EXPECT_EQ(pick(1), (Texts{"Are you sure? Groom Seedling, free. Cancel. 1 of 2"}));
  EXPECT_EQ(game->menus().rows(), (Texts{"Cancel", "Groom Seedling, free"}));
  // Row 0 is Cancel, so the visit needs row 1. The root menu's prompt comes before the result
  // message in the output, which is why other tests look for the result with back().
  EXPECT_EQ(pick(1), (Texts{"Groom a team Dizirud, free. 1 of 2", "Seedling enjoys the grooming."}));
  // The member starts at 70 and gains 3.
  EXPECT_EQ(game->state.party[1].friendship, 73);
  EXPECT_EQ(game->state.money, 1000);
  // The flag carries the date, so it blocks this day only. The haircut salon records its visits
  // under zevuduz_care instead, which keeps the two daily limits apart.
  EXPECT_TRUE(game->state.flags.contains("festival:zevuduz_grooming:20240513"));
  EXPECT_EQ(pick(0), (Texts{"Your grooming visit for today is already recorded. Come back on a later opening day."}));
  EXPECT_EQ(game->menus().current(), "care_root");
  // The haircut salon still serves the same day, and its visit does not block the grooming for tomorrow.
  EXPECT_EQ(talk("stylist"), (Texts{"Stylist: Stylist says hello.", "Groom a team Dizirud, 500 Riredorided. 1 of 2"}));
  pick(0);
  EXPECT_EQ(game->menus().current(), "care_party");
}

TEST_F(CareSalon, HaircutPricesAndGainsFollowTheHairdresserOfTheDay) {
  struct Case {
    CalendarDay day;
    std::string offer;
    std::int32_t money;
    std::int32_t friendship;
  };
  // Monday: the older hairdresser; Wednesday: the younger one; both with the top roll.
  const Case cases[] = {{{2024, 5, 13, 0}, "Groom a team Dizirud, 500 Riredorided", 500, 75},
                        {{2024, 5, 15, 2}, "Groom a team Dizirud, 300 Riredorided", 700, 80}};
  // Both cases run on one game, so money and friendship are set again each time, and the new date
  // is what allows a second haircut. Monday: 1000 - 500 = 500 and 70 + 5 = 75. Wednesday: 1000 -
  // 300 = 700 and 70 + 10 = 80.
  for (const Case& c : cases) {
    day = c.day;
    game->state.money = 1000;
    game->state.party[0].friendship = 70;
    random.values = {255};
    talk("stylist");
    EXPECT_EQ(game->menus().rows()[0], c.offer);
    pick(0);
    pick(0);
    EXPECT_EQ(pick(1).back(), "Zap enjoys the grooming.");
    EXPECT_EQ(game->state.money, c.money) << c.offer;
    EXPECT_EQ(game->state.party[0].friendship, c.friendship) << c.offer;
    // Calling back() on an empty vector is undefined, so the test stops here if no roll was drawn.
    ASSERT_FALSE(random.ranges.empty());
    // Both ends are inclusive and match the rolls careFriendshipGain accepts; a range up to 256
    // could draw a roll that makes it throw.
    EXPECT_EQ(random.ranges.back(), (std::pair<std::int32_t, std::int32_t>{0, 255}));
  }
  // A second haircut the same day is refused.
  talk("stylist");
  // The day is still the Wednesday of the last case, whose visit has been recorded.
  EXPECT_EQ(pick(0), (Texts{"Your grooming visit for today is already recorded. Come back on a later opening day."}));
}

TEST_F(CareSalon, AClosedDayAnEmptyPartyAndAnEggAreRefused) {
  day = {2024, 5, 14, 1};
  talk("stylist");
  EXPECT_EQ(game->menus().rows(), (Texts{"Closed today", "About grooming"}));
  EXPECT_EQ(pick(0), (Texts{"The grooming salon is closed today."}));
  // The refusal above left the root menu open, so row 1 can be picked without talking again.
  EXPECT_EQ(pick(1), (Texts{"The older hairdresser works on Monday for 500 Riredorided; the younger on Wednesday for "
                            "300. Between us, we care for one of your companions once a day. Grooming strengthens "
                            "your friendship. The Dizirud Center treats injuries and illnesses. Bring an Egg back "
                            "after it hatches."}));
  game->state.party.clear();
  // Still Tuesday: the closed day stops the stylist but not this salon, so the empty party is the
  // reason for the refusal.
  talk("fee");
  EXPECT_EQ(pick(0), (Texts{"Bring one of your companions for grooming."}));
  game->state.party = {test::townMember(25)};
  game->state.party[0].eggSteps = 300;
  // The root menu has stayed open after the refusal and sees the refilled party. The Egg is listed
  // like any member and is turned down only when it is picked.
  pick(0);
  EXPECT_EQ(pick(0), (Texts{"An Egg can be groomed only after it hatches."}));
  EXPECT_EQ(game->menus().current(), "care_party");
}

TEST_F(CareSalon, TooLittleMoneyKeepsTheConfirmationOpen) {
  day = {2024, 5, 15, 2};
  // One less than Wednesday's price of 300. The shortfall is noticed at the confirmation, not when
  // the member is chosen, and nothing may be taken or gained by then.
  game->state.money = 299;
  talk("stylist");
  pick(0);
  pick(0);
  EXPECT_EQ(pick(1), (Texts{"This grooming costs 300 Riredorided."}));
  EXPECT_EQ(game->menus().current(), "care_confirm");
  EXPECT_EQ(game->state.money, 299);
  EXPECT_EQ(game->state.party[0].friendship, 70);
}

TEST_F(CareSalon, ConfirmationNoticesAChangedPartyOrDay) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::string said;
  };
  // Slots 0 and 2 both hold species 25, so comparing the species in the chosen slot would miss the
  // swap. The second case changes a single point of friendship, and the last moves the date to a
  // day when the stylist is closed.
  const std::vector<Case> cases = {
      {"swapped same species", [this] { std::swap(game->state.party[0], game->state.party[2]); },
       "Your team selection has changed. Please choose again."},
      {"friendship", [this] { ++game->state.party[0].friendship; },
       "Your team selection has changed. Please choose again."},
      {"midnight",
       [this] {
         day = {2024, 5, 14, 1};
       },
       "The grooming schedule has changed. Please choose again."},
  };
  // Day, party and money are restored for each case, since the previous change would otherwise
  // still be in place.
  for (const Case& c : cases) {
    day = {2024, 5, 13, 0};
    game->state.party = {test::townMember(25, "Zap"), test::townMember(1), test::townMember(25)};
    game->state.money = 1000;
    talk("stylist");
    pick(0);
    pick(0);
    // The change happens while the confirmation is already open, between choosing the member and
    // accepting.
    c.apply();
    const Texts said = pick(1);
    ASSERT_FALSE(said.empty()) << c.change;
    EXPECT_EQ(said.back(), c.said) << c.change;
    EXPECT_EQ(game->menus().current(), "care_root") << c.change;
    EXPECT_EQ(game->state.money, 1000) << c.change;
    // A visit recorded here would also make the next case fail, because it starts again on the
    // same Monday.
    EXPECT_FALSE(game->state.flags.contains("festival:zevuduz_care:20240513")) << c.change;
  }
}

TEST_F(CareSalon, HelpNamesTheFocusedRowOrTheMember) {
  talk("fee");
  EXPECT_TRUE(care().help("care_root", 1));
  EXPECT_EQ(texts(), Texts{"About grooming. One grooming visit is possible per day."});
  pick(0);
  pick(1);
  EXPECT_TRUE(care().help("care_confirm", 0));
  EXPECT_EQ(texts(), Texts{"Cancel. One grooming visit is possible per day."});
  // A menu of another feature is left unanswered: false means that no help was given.
  EXPECT_FALSE(care().help("cryquiz", 0));
}

TEST_F(CareSalon, BackWalksOutAndASalonLeftBehindIsNotServed) {
  talk("fee");
  pick(0);
  pick(0);
  pressBack();
  EXPECT_EQ(game->menus().current(), "care_party");
  pressBack();
  EXPECT_EQ(game->menus().current(), "care_root");
  EXPECT_EQ(pressBack(), (Texts{"Back."}));
  EXPECT_TRUE(game->menus().current().empty());
  talk("fee");
  // The menu is still open when the map changes, so the salon has to check the place again when a
  // row is picked; it then closes the menu.
  game->state.map = "route1";
  EXPECT_EQ(pick(0), (Texts{"Please return to the grooming salon when you are not in a battle."}));
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_THROW(care().openCareMenu("care_other", {LocalizedText("x")}), std::invalid_argument);
  // Installing a state forgets the visit, as every feature reset does.
  game->state.map = "town";
  talk("fee");
  pick(0);
  pick(0);
  EXPECT_EQ(care().selectedSlot(), 0);
  // Even restoring the very same state drops the salon and the chosen slot; -1 stands for no
  // selection.
  game->restoreState(game->state);
  EXPECT_TRUE(care().salonActor().empty());
  EXPECT_EQ(care().selectedSlot(), -1);
}

}  // namespace
}  // namespace yorl
