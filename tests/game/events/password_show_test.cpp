// The radio password show: the broadcast of a day, the points and attempt flags, and the host's menus from the
// greeting to an answer and a prize.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "game/events/events_feature.h"
#include "game/events/events_fixture.h"
#include "game/game.h"
#include "game/support/feature_bench.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

class PasswordShow : public test::EventWorld {
 protected:
  // The host stands in the lab, and the menus answer only while the player is in reach of the
  // host.
  PasswordShow() { game->state.map = "lab"; }

  // The greeting spoken when the show is open, with the points as the one part that changes.
  const std::string intro(int points) {
    return "Host Pia: Today, the right password earns you one point. Listen to my password on the Travel Radio, then "
           "come and see me. You have one attempt each day. Your points: " +
           std::to_string(points) + ".";
  }
};

// The show's points and attempt records, asked of the events feature alone on the bench, over the same show as the
// event world's "host_pia".
class PasswordShowRecords : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the show is added once the feature exists and has
  // to be looked up when asked for.
  PasswordShowRecords() { database.radio["host_pia"] = test::passwordShow("", 5, 3); }

  void setDay(std::int32_t year, std::int32_t month, std::int32_t date) {
    bench.setToday(makeCalendarDay(year, month, date));
  }

  // The order of these three members matters: the bench takes the database and then builds the
  // feature, and they are destroyed the other way round.
  Database database;
  test::FeatureBench bench{database};
  EventsFeature& events = bench.build<EventsFeature>();
};

// The broadcast is the day modulo the number of broadcasts, the word the number of full passes
// modulo 3. Day 19723 with three broadcasts is 6574 * 3 + 1: broadcast 1, and 6574 modulo 3 is
// word 1. Before day 0 the pass is cut toward zero: -1 / 2 is pass 0 and word 0, while -1 / 1 is
// pass -1, which wraps to word 2.
TEST(PasswordShowDays, EachDayWalksTheBroadcastsAndEachPassTheWords) {
  const struct {
    std::int64_t day;
    std::size_t broadcasts;
    std::size_t broadcast;
    std::size_t word;
  } cases[] = {{0, 3, 0, 0},     {1, 1, 0, 1},     {1, 2, 1, 0},  {19723, 3, 1, 1},
               {19724, 3, 2, 1}, {19725, 3, 0, 2}, {-1, 2, 1, 0}, {-1, 1, 0, 2}};
  for (const auto& c : cases) {
    const RadioBroadcastOfDay today = radioBroadcastOnDay(c.day, c.broadcasts);
    EXPECT_EQ(today.broadcast, c.broadcast) << c.day << " " << c.broadcasts;
    EXPECT_EQ(today.word, c.word) << c.day << " " << c.broadcasts;
  }
}

TEST_F(PasswordShowRecords, PointsAndAttemptsAreReadFromTheirFlags) {
  const struct {
    const char* value;
    std::int32_t points;
  } values[] = {{"7", 5}, {"4", 4}, {"0", 0}, {"-3", 0}, {"+3", 0}, {"3a", 0}, {"", 0}, {"99999999999", 0}};
  // Points above the show's maximum of 5 are cut to 5. A sign, a trailing letter or a number too
  // large to read gives 0, not the maximum.
  for (const auto& v : values) {
    bench.setFlags({std::string("raziz:host_pia:points:") + v.value});
    EXPECT_EQ(events.radioShowPoints("host_pia"), v.points) << v.value;
  }
  EXPECT_EQ(events.radioShowPoints("nobody"), 0);
  // The setter keeps the value within 0 to 5 and removes the former points flag. The whole flag
  // set is compared, so an old flag left behind would show.
  events.setRadioShowPoints("host_pia", -2);
  EXPECT_EQ(bench.state().flags, std::set<std::string>{"raziz:host_pia:points:0"});
  events.setRadioShowPoints("host_pia", 40);
  EXPECT_EQ(bench.state().flags, std::set<std::string>{"raziz:host_pia:points:5"});
  // Reading the points of an unknown show gives 0, but writing them throws.
  EXPECT_THROW(events.setRadioShowPoints("nobody", 1), std::out_of_range);

  bench.setFlags({"raziz:host_pia:attempt:20240105"});
  const struct {
    std::int32_t date;
    bool answered;
  } days[] = {{5, true}, {3, true}, {6, false}};
  // An attempt counts for its own day and for earlier ones, so setting the date back from the 5th
  // to the 3rd does not open a new attempt. The 6th does.
  for (const auto& d : days) {
    setDay(2024, 1, d.date);
    EXPECT_EQ(events.radioShowAnsweredToday("host_pia"), d.answered) << d.date;
  }
  // On 2024-01-01 three broadcasts use broadcast 1 and its word 1.
  setDay(2024, 1, 1);
  const auto today = events.todaysRadioBroadcast(database.radio.at("host_pia"));
  ASSERT_TRUE(today.has_value());
  EXPECT_EQ(today->broadcast, 1u);
  EXPECT_EQ(today->word, 1u);
}

TEST_F(PasswordShow, ListeningThenAWrongAnswerUsesTheDayAndARightOneEarnsAPoint) {
  // 2024-05-13: broadcast 2, word 0 (red).
  EXPECT_EQ(talk("lab", "host_pia"), (Texts{intro(0), "Answer today’s password. 1 of 3"}));
  EXPECT_EQ(game->menus().current(), "raziz:root");
  // The test for having listened comes when the row is confirmed, before any answer can be picked,
  // so the attempt is kept.
  EXPECT_EQ(choose(0), Texts{"Listen to today’s show on the Travel Radio first. You will keep today’s attempt."});
  EXPECT_FALSE(game->state.flags.contains("raziz:host_pia:attempt:20240513"));
  game->takeOutputs();
  events().listenRadioShow("host_pia");
  EXPECT_EQ(texts(), Texts{"Raziz’s Password. Today: topic b2. The password is red. Once again: red. Give your answer "
                           "to Host Pia at lab name. The show is available all day and can be heard again."});
  // The root menu has stayed open since the refusal; the same row now leads to the answers because
  // the show was heard.
  choose(0);
  EXPECT_EQ(game->menus().current(), "raziz:answers");
  EXPECT_EQ(game->menus().rows(), (Texts{"red", "green", "blue"}));
  EXPECT_EQ(helpAt(1), Texts{"Your answer: green. Confirming opens the final question. Your daily attempt has not been "
                             "used yet."});
  choose(1);
  EXPECT_EQ(game->menus().current(), "raziz:answerconfirm");
  // Row 1 of the question submits the answer and row 0 declines it. Green is wrong on this day,
  // which uses up the attempt.
  const Texts wrong = choose(1);
  ASSERT_FALSE(wrong.empty());
  EXPECT_EQ(wrong[0],
            "Today’s password was red. Sorry, that was not the right answer. You have used today’s attempt; "
            "come back tomorrow.");
  EXPECT_TRUE(game->state.flags.contains("raziz:host_pia:attempt:20240513"));
  EXPECT_EQ(events().radioShowPoints("host_pia"), 0);
  EXPECT_EQ(game->menus().current(), "raziz:root");
  EXPECT_EQ(choose(0), Texts{"Your answer for today or a later day has already been recorded. You have already taken "
                             "part today."});

  // The next day: broadcast 0, word 1 (green).
  setDay(2024, 5, 14);
  // Having listened is recorded per day, so the show has to be heard again before the answers
  // open.
  events().listenRadioShow("host_pia");
  // The three choices are the answer row of the root menu, green, and the confirmation.
  choose(0);
  choose(1);
  const Texts right = choose(1);
  ASSERT_FALSE(right.empty());
  EXPECT_EQ(right[0], "Correct! You earned one point. Your points: 1.");
  EXPECT_EQ(events().radioShowPoints("host_pia"), 1);
  game->takeOutputs();
  game->back();
  EXPECT_EQ(texts(), Texts{"Back. You keep your points and daily attempt."});
  EXPECT_TRUE(game->menus().current().empty());
}

// "Do not answer yet", "Keep your points" and Escape on either question go back to the list on the answer or the
// prize that was chosen, and say it.
TEST_F(PasswordShow, DecliningAQuestionKeepsTheChosenAnswerOrPrize) {
  // Points are kept in the flag's name, so inserting this one gives the player 3 points without
  // any answers.
  game->state.flags.insert("raziz:host_pia:points:3");
  talk("lab", "host_pia");
  events().listenRadioShow("host_pia");
  // Both ways of declining go through the same steps, and the second round relies on the first one
  // ending at the root menu.
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "the question's first row");
    choose(0);
    ASSERT_EQ(game->menus().current(), "raziz:answers");
    choose(2);
    ASSERT_EQ(game->menus().current(), "raziz:answerconfirm");
    game->takeOutputs();
    if (escape) {
      game->back();
    } else {
      choose(0);
    }
    EXPECT_EQ(game->menus().current(), "raziz:answers");
    // Row 2 was chosen before the question, so a list that opened afresh on row 0 would fail here.
    EXPECT_EQ(game->menus().selection(), 2);
    game->menus().select(2);
    game->back();
    game->takeOutputs();
    choose(1);
    ASSERT_EQ(game->menus().current(), "raziz:prizes");
    choose(1);
    ASSERT_EQ(game->menus().current(), "raziz:prizeconfirm");
    game->takeOutputs();
    // The comma runs back() first and then collects what it said; choose(0) collects its texts
    // itself.
    const Texts heard = escape ? (game->back(), texts()) : choose(0);
    EXPECT_EQ(game->menus().current(), "raziz:prizes");
    EXPECT_EQ(game->menus().selection(), 1);
    ASSERT_FALSE(heard.empty());
    // Row 1 is spoken as "2 of" the number of prize rows, as the last text after the return to the
    // list.
    EXPECT_TRUE(heard.back().ends_with(". 2 of " + std::to_string(game->menus().rows().size()))) << heard.back();
    game->back();
    game->takeOutputs();
  }
  // Two answers were picked and declined, and neither used the day's attempt.
  EXPECT_FALSE(events().radioShowAnsweredToday("host_pia"));
}

TEST_F(PasswordShow, AWordPickedBeforeMidnightIsNotTakenAfterIt) {
  setDay(2024, 5, 13);
  talk("lab", "host_pia");
  events().listenRadioShow("host_pia");
  choose(0);
  // Picks red, the right word for the 13th. The date changes while the question is open, so even a
  // right answer is refused, and the new day's attempt stays free.
  choose(0);
  EXPECT_EQ(game->menus().current(), "raziz:answerconfirm");
  setDay(2024, 5, 14);
  const Texts late = choose(1);
  ASSERT_FALSE(late.empty());
  EXPECT_EQ(late[0], "This answer cannot be submitted right now. Your daily attempt and points remain unchanged.");
  EXPECT_FALSE(events().radioShowAnsweredToday("host_pia"));
  EXPECT_EQ(events().radioShowPoints("host_pia"), 0);
}

TEST_F(PasswordShow, PrizesKeepThePointsWhenTheBagHasNoRoomOrThePointsAreShort) {
  game->state.flags.insert("raziz:host_pia:points:3");
  talk("lab", "host_pia");
  // Prizes need points but no listening: the show has not been heard in this test.
  choose(1);
  EXPECT_EQ(game->menus().current(), "raziz:prizes");
  choose(1);  // ether costs 4
  // The question opens even for a prize that costs 4 with 3 points at hand. The points are checked
  // on confirming, and a refusal leaves the question open.
  EXPECT_EQ(choose(1), Texts{"This prize is unavailable or you do not have enough points. Please select the offer "
                             "again."});
  EXPECT_EQ(game->menus().current(), "raziz:prizeconfirm");
  game->back();
  EXPECT_EQ(game->menus().current(), "raziz:prizes");
  choose(0);  // potion costs 2
  EXPECT_EQ(helpAt(1), Texts{"Potion. Points required: 2. Your points: 3. Confirming gives you the prize and deducts "
                             "the points."});
  // The Bag holds up to 9999 of an item. At the limit nothing is given and the 3 points stay.
  game->state.inventory["potion"] = 9999;
  EXPECT_EQ(choose(1), Texts{"There is no room in your Bag. You keep your points."});
  EXPECT_EQ(events().radioShowPoints("host_pia"), 3);
  game->state.inventory["potion"] = 9998;
  // The refusal left the question open, so the same row can be confirmed again. Now 9998 + 1 fits,
  // and 3 - 2 leaves 1 point.
  const Texts received = choose(1);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received[0], "Received Potion. Your points: 1.");
  EXPECT_EQ(game->state.inventory["potion"], 9999);
  EXPECT_EQ(game->menus().current(), "raziz:prizes");
}

TEST_F(PasswordShow, AwayFromTheHostOrWithAClosedShowNothingOpens) {
  talk("lab", "host_pia");
  // The player leaves while the menu is open. The place is checked again on confirming, and the
  // menu closes.
  game->state.map = "town";
  EXPECT_EQ(choose(0), Texts{"The host cannot be reached for the password show right now."});
  EXPECT_TRUE(game->menus().current().empty());
  // A closed show: the host only speaks its dialogue.
  database.radio.at("host_pia").maximumPoints = 31;
  game->state.map = "lab";
  EXPECT_EQ(talk("lab", "host_pia"), Texts{"Host Pia: The show is off the air."});
  EXPECT_TRUE(game->menus().current().empty());
  game->takeOutputs();
  events().listenRadioShow("host_pia");
  EXPECT_EQ(texts(), Texts{"The password show starts after the Radio Headquarters has been freed."});
  // Listening to a closed show must not record the day as heard.
  EXPECT_FALSE(game->state.flags.contains("raziz:host_pia:heard:20240513"));
}

}  // namespace
}  // namespace yorl
