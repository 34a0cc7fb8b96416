// The three town pastimes on the shipped world, in English and German: Groomer Fee grooms the second of three party
// members once a day, Acoustician Benedikt's quiz is answered three times, and Photographer Selma's portrait in
// album slot 1 is read back from the album and kept by a save.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/journal/journal_feature.h"
#include "game/links/party_links.h"
#include "game/played_harness.h"
#include "game/records/album_snapshot.h"
#include "game/shipped_world.h"
#include "game/town/care_feature.h"
#include "game/world/world_feature.h"
#include "running_save_game.h"

namespace yorl {
namespace {

// Plays three town conversations through the real menus, once for each language, and compares the
// spoken texts with the expected ones held here. The fixture builds a game with a fixed clock, day
// and random seed, and restoreParty puts a known party into the room a test needs. talk starts a
// conversation and pick confirms a menu row; both run the deferred steps and return the texts
// spoken since the last collection. The tests therefore depend on the order of their picks, as
// each one starts from the menu the previous one left open.
struct PastimeTexts {
  std::string language;
  std::string groomed;
  std::string secondVisit;
  std::string quizStart;
  std::string portraitSaved;
  std::string albumRow;
  std::string weekdays;
  std::string partyHelp;
};

// GoogleTest finds this function through the namespace of the type and uses it to print the
// parameter, so a failure shows the language and not a dump of the whole struct.
void PrintTo(const PastimeTexts& texts, std::ostream* out) { *out << texts.language; }

class TownPastimesTrip : public ::testing::TestWithParam<PastimeTexts> {
 protected:
  TownPastimesTrip() : game(makeGame(random)) {}

  // Used for the fixture's own game and again for the game that loads a save, so both share the
  // world, the clock and the language.
  std::unique_ptr<test::HeldGame> makeGame(MersenneRandom& source) {
    auto made = std::make_unique<test::HeldGame>(
        test::shippedWorld(), source, [] { return 12; },
        [] {
          // The day is fixed, so a second grooming visit in the same test falls on the same day as
          // the first.
          return CalendarDay{2024, 5, 13, 0};
        },
        [] { return std::int64_t{1700000000}; }, test::fakeSave10Services("Europe/Berlin"));
    made->localization.setLanguagePreference(GetParam().language);
    made->newGame();
    (void)made->takeOutputs();
    return made;
  }

  // A party of Seedlet, Emberkit and Shellpup in the room given.
  void restoreParty(const std::string& room) {
    // Edits a copy and hands it back through restoreState, so the game takes over the finished
    // state in one step.
    State state = game->state;
    state.map = room;
    state.party.clear();
    // The order matters: species 4, Emberkit, lands at index 1, which is the member the grooming
    // test picks and names in its texts.
    for (const std::int32_t species : {1, 4, 7}) {
      Zevuduz member = createZevuduz(*game->database, species, 10, nullptr, 1);
      // Each member gets its own identifier, reserved from the running game.
      member.instanceId = game->featureContext().core.reserveZevuduzInstanceId();
      state.party.push_back(member);
    }
    game->restoreState(state);
    (void)game->takeOutputs();
  }

  void runSteps() { test::runDeferredSteps(*game); }

  std::vector<std::string> texts() { return test::takeSpokenTexts(*game); }

  std::vector<std::string> talk(const std::string& id) {
    const Actor* actor = game->findFeature<WorldFeature>()->actorHere(id, false);
    // A fatal assertion cannot be used in a function that returns a value, so a missing actor is
    // recorded as a failure and an empty list is returned before the pointer is used.
    EXPECT_NE(actor, nullptr) << id;
    if (actor == nullptr) return {};
    game->featureContext().core.interact(*actor);
    runSteps();
    return texts();
  }

  // Rows count from zero. The steps must run before the texts are taken, or text spoken by a
  // deferred step would only turn up in the next call.
  std::vector<std::string> pick(int row) {
    game->menus().select(row);
    game->choose();
    runSteps();
    return texts();
  }

  // Must stay above game: members are initialized in the order of their declaration, and the
  // constructor passes this generator to makeGame.
  MersenneRandom random{20261215};
  std::unique_ptr<test::HeldGame> game;
};

TEST_P(TownPastimesTrip, FeeGroomsTheSecondMemberOnceADay) {
  restoreParty("klang_garden");
  const std::int32_t before = game->state.party[1].friendship;
  talk("klang_groomer_fee");
  EXPECT_EQ(game->menus().current(), "care_root");
  pick(0);
  EXPECT_EQ(game->menus().rows().size(), 3U);
  game->menus().select(1);
  // Help is asked for before the row is confirmed. The earlier pick has already collected its
  // texts, so exactly one text is expected: the description of Emberkit followed by the help
  // sentence.
  EXPECT_TRUE(game->findFeature<CareFeature>()->help("care_party", 1));
  EXPECT_EQ(texts(), std::vector<std::string>{
                         game->featureContext().links.get<ZevuduzTexts>().describeZevuduz(game->state.party[1]) +
                         GetParam().partyHelp});
  pick(1);
  // The pick before this one chose Emberkit from the party list. This one confirms row 1 of the
  // next menu, and the last text spoken must be the grooming result.
  EXPECT_EQ(pick(1).back(), GetParam().groomed);
  EXPECT_EQ(game->state.party[1].friendship, before + 3);
  // The second visit on the same day gives only the refusal, and friendship stays at the value
  // reached before, three points above the start.
  EXPECT_EQ(pick(0), std::vector<std::string>{GetParam().secondVisit});
  EXPECT_EQ(game->state.party[1].friendship, before + 3);
  // Each digit stands for one weekday counted from Monday as 0, so 0246 gives Monday, Wednesday,
  // Friday and Sunday.
  EXPECT_EQ(CareFeature::careWeekdayName(game->localization, "0246"), GetParam().weekdays);
}

TEST_P(TownPastimesTrip, BenediktsQuizIsAnsweredThreeTimes) {
  restoreParty("public_morgenau_5");
  EXPECT_EQ(talk("cryquiz_benedikt").back(), GetParam().quizStart);
  // Kept to show at the end that a complete quiz changes neither the party nor the flags.
  const State before = game->state;
  pick(0);
  for (int question = 0; question < 3; ++question) {
    ASSERT_EQ(game->menus().current(), "cryquiz_question");
    // The answer row of the Zevuduz named by "Read the answer" is chosen: always right.
    const std::string answer = pick(1).front();
    int right = -1;
    // Rows 3 to 5 hold the possible answers. The row whose name occurs in the text read out is
    // taken, and right stays -1 when none matches, which the assertion below reports.
    for (int row = 3; row < 6; ++row) {
      if (answer.find(game->menus().rows()[static_cast<std::size_t>(row)]) != std::string::npos) right = row;
    }
    ASSERT_GE(right, 3) << answer;
    pick(right);
    ASSERT_EQ(game->menus().current(), "cryquiz_result");
    // Row 0 of the result menu leads to the next question. After the third one it is left for the
    // pick below the loop, which returns the score.
    if (question < 2) pick(0);
  }
  const std::vector<std::string> score = pick(0);
  ASSERT_FALSE(score.empty());
  EXPECT_NE(score.front().find('3'), std::string::npos) << score.front();
  EXPECT_EQ(game->menus().current(), "cryquiz");
  EXPECT_EQ(game->state.party, before.party);
  EXPECT_EQ(game->state.flags, before.flags);
}

TEST_P(TownPastimesTrip, SelmasPortraitIsReadBackAndSurvivesASave) {
  restoreParty("klang_south");
  talk("klang_photographer");
  EXPECT_EQ(game->menus().current(), "memory_root");
  pick(0);
  pick(0);
  ASSERT_EQ(game->menus().current(), "memory_scenes");
  pick(0);
  pick(0);
  EXPECT_EQ(pick(1).back(), GetParam().portraitSaved);
  pick(2);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{GetParam().albumRow});

  std::ostringstream out;
  game->menus().clear();
  test::writeSave(game->whole(), out);
  // A different seed from the fixture's, so the equal albums below do not rest on both games
  // drawing the same random numbers.
  MersenneRandom otherRandom(7);
  std::unique_ptr<test::HeldGame> loaded = makeGame(otherRandom);
  std::istringstream in(out.str());
  test::readSave(loaded->whole(), in);
  EXPECT_EQ(readAlbumSnapshots(loaded->state), readAlbumSnapshots(game->state));
  // From here on pick and texts work on the loaded game, so the journal must show the album row
  // from the save and not from the game that took the portrait.
  game = std::move(loaded);
  game->findFeature<JournalFeature>()->journalMenu();
  (void)game->takeOutputs();
  ASSERT_EQ(game->menus().current(), "journal");
  pick(4);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{GetParam().albumRow});
}

// The last argument turns the language into the suffix of the test name, such as en. Suffixes must
// be unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Languages, TownPastimesTrip,
    ::testing::Values(
        PastimeTexts{"en", "Emberkit enjoys the grooming.",
                     "Your grooming visit for today is already recorded. Come back on a later opening day.",
                     "Identify three cries. 1 of 3",
                     "Portrait saved. Album slot 1: Seedlet, level 10 at the time. Taken at: Bell Street. A "
                     "picture with the lake and the islet behind you.",
                     "Album slot 1: Seedlet – Bell Street", "Monday, Wednesday, Friday, and Sunday",
                     ". Choose this companion for grooming."},
        PastimeTexts{"de", "Glutechse genießt die Pflege.",
                     "Dein Pflegebesuch für heute ist schon vermerkt. Komm an einem späteren Öffnungstag wieder.",
                     "Drei Rufe zuordnen. 1 von 3",
                     "Porträt gespeichert. Albumplatz 1: Keimling, damals Level 10. Aufnahmeort: "
                     "Glockengasse. Ein Bild mit dem See und der Insel im Hintergrund.",
                     "Albumplatz 1: Keimling – Glockengasse", "Montag, Mittwoch, Freitag und Sonntag",
                     ". Wähle diesen Begleiter für die Pflege."}),
    [](const ::testing::TestParamInfo<PastimeTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
