// The story's people on the shipped world, by keys in English and German: the Postmaster's parcel carried to
// Mr. Wendel for two Great Balls, Mama Irmgard's options, and Caretaker Agathe's Seedlet taken in after her question.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/journal/journal_feature.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::Heard;

// One parameter of the suite: a language and the exact texts the walk must say in it. Whole lists
// are compared, so an extra, missing or reordered text fails. The instances below are filled by
// position, so a new field needs its value at the same place in both of them.
struct TripTexts {
  std::string language;
  // What each character says, the gift menu's rows and what taking the gift in says (the room list follows).
  std::vector<std::string> postmaster;
  // Mr. Wendel's journal entry once the parcel is in the Bag: both people's lines, each with its speaker.
  std::string wendelEntry;
  // The thanks and then the reward, as two separate texts.
  std::vector<std::string> wendel;
  // The greeting with its question is one text, the focused row with its position the next.
  std::vector<std::string> mama;
  std::vector<std::string> caretaker;
  std::vector<std::string> giftRows;
  // What asking to take the Dizirud in says: the confirmation's question before its first row.
  std::string giftQuestion;
  std::vector<std::string> taken;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TripTexts. Without it a failing parameter is printed as raw bytes.
void PrintTo(const TripTexts& texts, std::ostream* out) { *out << texts.language; }

// GoogleTest builds a new fixture for each test and parameter, so no test sees the progress of
// another.
class StoryTrip : public ::testing::TestWithParam<TripTexts> {
 protected:
  StoryTrip() : trip(GetParam().language) {
    test::PlayedGame& game = trip.played;
    // The party is replaced by exactly one member, which lets the gift be checked as the second
    // one.
    game.state.party = {createZevuduz(*game.database, 7, 20, nullptr, kContentTrainerId)};
  }

  // Goes to the character's room, talks to it from the room list and confirms every text that waits.
  std::vector<std::string> talkTo(const std::string& room, const std::string& id) {
    test::PlayedGame& game = trip.played;
    game.setCurrentRoom(room);
    // The outputs are emptied only after the room change and the closed menus, so texts those two
    // queued are not left waiting when the talk begins.
    trip.leaveMenus();
    (void)game.takeOutputs();
    // The room list is addressed by spoken name, which differs by language, so the id is turned
    // into the name rendered in the language now set. An unknown id leaves the name empty.
    std::string name;
    for (const Actor& actor : game.database->maps.at(room).actors) {
      if (actor.id == id) name = actor.name.render(game.localization);
    }
    return spoken(trip.talkTo(name));
  }

  // Gathers the given texts, then presses Confirm and gathers again for as long as the queue
  // waits.
  std::vector<std::string> spoken(std::vector<Heard> heard) {
    std::vector<std::string> said;
    // The limit of 20 rounds turns a queue that never stops waiting into a failed comparison
    // instead of a hanging test.
    for (int guard = 0; guard < 20; ++guard) {
      for (const Heard& one : heard) {
        if (!one.text.empty()) said.push_back(one.text);
      }
      // Checked after gathering, so the last texts are kept, and before pressing, because a
      // Confirm with nothing waiting could choose a row of the menu the talk has opened.
      if (!trip.played.outputQueue().waiting()) break;
      heard = trip.press(Action::Confirm);
    }
    return said;
  }

  test::ShippedPlayer trip;
};

TEST_P(StoryTrip, TheParcelTheOptionsAndTheGiftByKeys) {
  const TripTexts& expected = GetParam();
  test::PlayedGame& game = trip.played;
  // Taken before the first talk, so the later comparison covers the parcel errand as well as the
  // talk with Mama Irmgard.
  const std::int32_t money = game.state.money;

  EXPECT_EQ(talkTo("klang_south", "postdelivery_request"), expected.postmaster);
  EXPECT_EQ(trip.count("parcel_morgenau"), 1);
  // Read between the two talks: the expected entry says the Bag holds 1 parcel, which is no longer
  // true after the handover.
  EXPECT_EQ(game.feature<JournalFeature>().journalEntryText("postdelivery_report"), expected.wendelEntry);
  // The reward is checked as a difference, so the test does not depend on how many the player
  // starts with.
  const std::int32_t greatBalls = trip.count("greatball");
  EXPECT_EQ(talkTo("morgenau", "postdelivery_report"), expected.wendel);
  EXPECT_EQ(trip.count("parcel_morgenau"), 0);
  EXPECT_EQ(trip.count("greatball"), greatBalls + 2);
  EXPECT_TRUE(game.state.flags.contains("story:postdelivery_report"));

  // A copy, taken after the reward has arrived; a reference would compare the Bag with itself.
  const auto bag = game.state.inventory;
  EXPECT_EQ(talkTo("home_kitchen", "home_mama"), expected.mama);
  EXPECT_EQ(game.menus().current(), "pastime:home_mama");
  (void)spoken(trip.chooseAt(0));
  // The flag is not built from the menu id: the menu ends in home_mama, the flag in
  // home_family_mama.
  EXPECT_TRUE(game.state.flags.contains("pastime:home_family_mama"));
  EXPECT_EQ(game.state.inventory, bag);
  EXPECT_EQ(game.state.money, money);

  EXPECT_EQ(talkTo("klang_garden", "ent_caretaker_1"), expected.caretaker);
  EXPECT_EQ(game.menus().current(), "giftstory");
  EXPECT_EQ(game.menus().rows(), expected.giftRows);
  // Rows count from 0, so 2 is the third row, the taking in. It only asks: question, chosen action
  // and focused row arrive as one text.
  EXPECT_EQ(spoken(trip.chooseAt(2)), std::vector<std::string>{expected.giftQuestion});
  EXPECT_EQ(game.menus().current(), "giftstory_confirm");
  // Row 0 is the refusal, which has the focus first; row 1 accepts.
  EXPECT_EQ(spoken(trip.chooseAt(1)), expected.taken);
  // An assertion that stops the test, because back() on an empty party would be undefined. One
  // member at the start plus the gift makes 2.
  ASSERT_EQ(game.state.party.size(), 2U);
  EXPECT_EQ(game.state.party.back().species, 1);
  EXPECT_EQ(game.state.party.back().level, 5);
}

TEST_P(StoryTrip, TheGiftMenuSpeaksTheNewLanguage) {
  test::PlayedGame& game = trip.played;
  (void)talkTo("klang_garden", "ent_caretaker_1");
  // Stops here if another menu is open, since the rows compared below would then mean nothing.
  ASSERT_EQ(game.menus().current(), "giftstory");
  const bool german = GetParam().language == "de";
  // Switches to the other language while the menu stays open. The "en" run switches to "de" and
  // must then read "Pflegetipps" where "Care advice" stood.
  game.setLanguage(german ? "en" : "de");
  EXPECT_EQ(game.menus().rows(),
            (german ? std::vector<std::string>{"Repeat the conversation", "Care advice", "Take in the Dizirud"}
                    : std::vector<std::string>{"Gespräch wiederholen", "Pflegetipps", "Dizirud aufnehmen"}));
}

// Two tests over two parameters give four runs. The language becomes the end of the test's name,
// such as TheGiftMenuSpeaksTheNewLanguage/de, so it must be unique and free of characters
// GoogleTest rejects in names.
INSTANTIATE_TEST_SUITE_P(
    Languages, StoryTrip,
    ::testing::Values(
        TripTexts{
            "en",
            {"Postmaster Egon: Safe travels, and thank you for helping the post!",
             "You receive Parcel for Dawnvale ×1.", "Bell Street."},
            "Mr. Wendel at Dawnvale. Postmaster Egon: Safe travels, and thank you for helping the post! Mr. "
            "Wendel: Is that my parcel from Echoford? I have been waiting for it all week! Needed: Parcel for "
            "Dawnvale. In the Bag: 1. You can hand it in. You can speak to this person about the next step. ",
            {"Mr. Wendel: Thank you for bringing my parcel! The seeds inside will grow into the finest berry bushes "
             "in Dawnvale.",
             "You receive Great Ball ×2."},
            {"Mama Irmgard. There you are! Sit down for a moment. Do you want to talk, or help me with the soup?",
             "Talk about Dizirud. 1 of 2"},
            {"Caretaker Agathe: This little Seedlet was found alone in a flower bed after a storm.",
             "Caretaker Agathe: It is healthy now and longs to see the world beyond the garden.",
             "Repeat the conversation. 1 of 3"},
            {"Repeat the conversation", "Care advice", "Take in the Dizirud"},
            "Are you sure? Take in the Dizirud. Not yet. 1 of 2",
            {"Take good care of each other. It already trusts you.", "Seedlet joined your party.",
             "Caretaker Agathe. 1 of 2"}},
        TripTexts{"de",
                  {"Postmeister Egon: Gute Reise, und danke, dass du der Post hilfst!",
                   "Du erhältst Paket nach Morgenau ×1.", "Glockengasse."},
                  "Herr Wendel ist in Morgenau. Postmeister Egon: Gute Reise, und danke, dass du der Post hilfst! "
                  "Herr Wendel: Ist das mein Paket aus Klangfurt? Darauf warte ich schon die ganze Woche! Benötigt: "
                  "Paket nach Morgenau. Im Beutel: 1. Du kannst das Item abgeben. Du kannst mit dieser Person über den "
                  "nächsten Schritt sprechen. ",
                  {"Herr Wendel: Danke, dass du mir mein Paket gebracht hast! Aus den Samen darin werden die schönsten "
                   "Beerensträucher von Morgenau.",
                   "Du erhältst Starkball ×2."},
                  {"Mama Irmgard. Da bist du ja! Setz dich einen Moment. Möchtest du reden oder mir bei der Suppe "
                   "helfen?",
                   "Über Dizirud sprechen. 1 von 2"},
                  {"Betreuerin Agathe: Dieser kleine Keimling wurde nach einem Sturm allein in einem Blumenbeet "
                   "gefunden.",
                   "Betreuerin Agathe: Er ist jetzt gesund und sehnt sich danach, die Welt hinter dem Garten zu sehen.",
                   "Gespräch wiederholen. 1 von 3"},
                  {"Gespräch wiederholen", "Pflegetipps", "Dizirud aufnehmen"},
                  "Bist du sicher? Dizirud aufnehmen. Noch nicht. 1 von 2",
                  {"Passt gut aufeinander auf. Er vertraut dir schon.", "Keimling ist deinem Team beigetreten.",
                   "Betreuerin Agathe. 1 von 2"}}),
    [](const ::testing::TestParamInfo<TripTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
