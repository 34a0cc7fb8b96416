// The phone's numeric tags, joined texts, saving a number and the contact's description.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/phone/phone_bench.h"
#include "game/phone/phone_feature.h"

namespace yorl::test {
namespace {

// Checks how the phone keeps numbers in the game state's flag set, as text tags made of a key and
// a number, and how contacts build on them. The first tests use a bare State and plain texts. The
// PhoneContacts tests run in the bench's world, where saving a number writes a flag and a due tag,
// and the description is put together from contact data, flags and tags.
TEST(PhoneTags, AValueIsReadFromTheDigitsAfterTheKeyAndZeroOtherwise) {
  struct Case {
    std::string tag;
    std::int64_t read;
  };
  // A blank and a sign may come before the digits, and reading stops at the first other character:
  // 12ab gives 12. A number too large for 64 bits reads as zero. The tag of XY must not answer for
  // X, so the colon after the key is part of the match.
  const Case cases[] = {
      {"phone:wins:X:12", 12},  {"phone:wins:X:12ab", 12},
      {"phone:wins:X:", 0},     {"phone:wins:X:ab", 0},
      {"phone:wins:X: -7", -7}, {"phone:wins:X:+5", 5},
      {"phone:wins:X:-", 0},    {"phone:wins:X:99999999999999999999", 0},
      {"phone:wins:XY:5", 0},   {"phone:wins:", 0},
  };
  for (const Case& c : cases) {
    State state;
    state.flags.insert(c.tag);
    EXPECT_EQ(phoneValue(state, "wins:X"), c.read) << c.tag;
  }
}

TEST(PhoneTags, WritingLeavesExactlyOneTagOfTheKey) {
  State state;
  // Both tags of the key go when the new value is written, even the one without a number. The
  // neighbours due:XY and dues:X only look similar and must stay.
  state.flags = {"phone:due:X:1", "phone:due:X:junk", "phone:due:XY:4", "phone:dues:X:2"};
  setPhoneValue(state, "due:X", -30);
  EXPECT_EQ(state.flags, (std::set<std::string>{"phone:due:X:-30", "phone:due:XY:4", "phone:dues:X:2"}));
  EXPECT_EQ(phoneValue(state, "due:X"), -30);
  EXPECT_EQ(phoneValue(state, "due:XY"), 4);
}

TEST(PhoneTags, JoinedTextsRenderBothPartsInTheLanguageAsked) {
  Localization english = catalogLocalization({{"a.one", "One"}}, {{"a.one", "Eins"}}, "en");
  Localization german = catalogLocalization({{"a.one", "One"}}, {{"a.one", "Eins"}}, "de");
  const LocalizedText joined = localizedText("a.one", "One", {}) + LocalizedText(", two") + LocalizedText("");
  EXPECT_EQ(joined.render(english), "One, two");
  EXPECT_EQ(joined.render(german), "Eins, two");
  // A default-constructed text has nothing to call for rendering, unlike LocalizedText(""), which
  // renders as nothing. Joining it to a good text does not hide that.
  EXPECT_THROW((LocalizedText("x") + LocalizedText()).render(english), std::bad_function_call);
}

class PhoneContacts : public PhoneWorldBench {};

TEST_F(PhoneContacts, SavingANumberAnswersByWhereAndWhenTheContactIs) {
  EXPECT_EQ(phone().registerContact("hiker"), ContactOutcome::Registered);
  EXPECT_TRUE(game->state.flags.contains("phone_number:hiker"));
  EXPECT_EQ(value("due:hiker"), kStart + 604800);
  // Saved again later: the due time stays.
  now += 500;
  EXPECT_EQ(phone().registerContact("hiker"), ContactOutcome::AlreadyRegistered);
  EXPECT_EQ(value("due:hiker"), kStart + 604800);
  // Deleted and saved again: the earlier due time stays.
  game->state.flags.erase("phone_number:hiker");
  // Only the phone_number flag was erased; the due tag is still in the set. Counted afresh from
  // now, it would read kStart + 605300.
  EXPECT_EQ(phone().registerContact("hiker"), ContactOutcome::Registered);
  EXPECT_EQ(value("due:hiker"), kStart + 604800);

  const std::set<std::string> before = game->state.flags;
  EXPECT_EQ(phone().registerContact("angler"), ContactOutcome::Unavailable) << "another room";
  game->state.map = "town";
  EXPECT_EQ(phone().registerContact("angler"), ContactOutcome::Unavailable) << "not on Monday";
  EXPECT_EQ(phone().registerContact("nobody"), ContactOutcome::Unavailable);
  EXPECT_EQ(game->state.flags, before);
  day.weekday = 6;
  EXPECT_EQ(phone().registerContact("angler"), ContactOutcome::Registered);
}

TEST_F(PhoneContacts, TheDescriptionTellsStoryRoomScheduleTeamAndStatus) {
  // The range names the lowest and highest level of the team, wherever they stand in it. The
  // roster below keeps the team's own order and its repeats.
  const std::string common =
      " You can find me in route1 name. Schedule: Monday and Wednesday. 6 Dizirud, Level 10 to 20. Prize money: 400 "
      "Riredorided; doubled with a participating Dizirud holding an Amulet Coin. ";
  const std::string roster =
      "Sparkmouse, Level 20. Sparkmouse, Level 18. Sparkmouse, Level 10. Sparkmouse, Level 15. Sparkmouse, Level "
      "12. Sparkmouse, Level 20. ";
  EXPECT_EQ(phone().contactDescription("hiker", false),
            "Hiker Jo: I love rocks." + common + "We have not had our first battle yet.");
  EXPECT_EQ(phone().contactDescription("hiker", true),
            "Hiker Jo: I love rocks." + common + roster + "We have not had our first battle yet.");

  // A running invitation is told before the first battle, in whole minutes rounded up.
  game->state.flags.insert("phone_pending:hiker");
  setPhoneValue(game->state, "expires:hiker", now + 61);
  EXPECT_EQ(phone().contactDescription("hiker", false),
            "Hiker Jo: I love rocks." + common +
                "My rematch invitation lasts another 2 minutes; I will stay here until then.");
  setPhoneValue(game->state, "expires:hiker", now + 60);
  EXPECT_EQ(phone().contactDescription("hiker", false),
            "Hiker Jo: I love rocks." + common +
                "My rematch invitation lasts another 1 minute; I will stay here until then.");
  game->state.flags.erase("phone_pending:hiker");

  game->state.defeated.insert("hiker");
  // The wins choose the opening: 2 gives story2 and 3 gives story3. A walk count above zero means
  // the team still rests; at zero a challenge is possible again.
  setPhoneValue(game->state, "wins:hiker", 2);
  setPhoneValue(game->state, "walk:hiker", 5);
  EXPECT_TRUE(phone().contactDescription("hiker", false).starts_with("Hiker Jo: I found a humming rock. "));
  EXPECT_TRUE(phone().contactDescription("hiker", false).ends_with("My team is still resting after our last battle."));
  setPhoneValue(game->state, "wins:hiker", 3);
  setPhoneValue(game->state, "walk:hiker", 0);
  EXPECT_TRUE(phone().contactDescription("hiker", false).starts_with("Hiker Jo: Echoes come back late. "));
  EXPECT_TRUE(phone().contactDescription("hiker", false).ends_with("You can challenge me again when you meet me."));

  EXPECT_THROW(phone().contactDescription("nobody", false), std::out_of_range);
  EXPECT_THROW(phone().contactActor("nobody"), std::out_of_range);
}

TEST_F(PhoneContacts, TheScheduleIsSpokenAsWeekdays) {
  // Each digit is a weekday counted from 0 for Monday, so 06 gives Monday and Sunday. Two names
  // are joined by "and" alone, while a longer list also takes commas.
  EXPECT_EQ(phone().scheduleWords("06"), "Monday and Sunday");
  EXPECT_EQ(phone().scheduleWords("3"), "Thursday");
  EXPECT_EQ(phone().scheduleWords("0246"), "Monday, Wednesday, Friday, and Sunday");
  EXPECT_EQ(phone().scheduleWords(""), "");
}

}  // namespace
}  // namespace yorl::test
