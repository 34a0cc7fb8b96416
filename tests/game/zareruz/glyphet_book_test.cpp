// The Glyphet letters: which form records which letter, catches during a tower challenge or practice battle that
// leave no record, and the alphabet book with its progress, help and way back.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "game/zareruz/glyphet_letters.h"
#include "game/zareruz/zareruz_fixture.h"

namespace yorl::test {
namespace {

using Rows = std::vector<std::string>;

// Checks how Glyphet forms become letter flags and how the alphabet book reads them back. A letter
// enters the state either through a recorded catch or when the book opens and gathers Glyphet
// already owned; both end as "glyphet:caught:" plus the letter. A practice battle or tower
// challenge holds a catch back, and a running battle or active challenge keeps the book closed.
// The harness must be declared first, because the two references after it are bound into it.
class GlyphetBook : public ::testing::Test {
 protected:
  ZareruzHarness harness;
  PlayedGame& game = *harness.game;
  ZareruzFeature& zareruz = harness.zareruz();

  // Collects every flag under the wider "glyphet:" prefix, so an unexpected flag beside the caught
  // ones would fail the comparisons too.
  std::set<std::string> letterTags() const {
    std::set<std::string> tags;
    for (const std::string& flag : game.state.flags) {
      if (flag.starts_with("glyphet:")) tags.insert(flag);
    }
    return tags;
  }
};

TEST_F(GlyphetBook, FormsGiveTheirLetterOrNone) {
  struct Case {
    const char* name;
    Zevuduz zevuduz;
    std::optional<char> letter;
  };
  // Forms 0 to 25 map to A to Z, so form 7 gives H. Forms 26 and 27 are valid but have no letter.
  // Form 90 on another species gives nothing instead of throwing, so the Glyphet range must not be
  // applied before the species is known.
  const std::vector<Case> cases = {
      {"form 0", ZareruzHarness::owned(kGlyphet, 0), 'A'},
      {"form 7", ZareruzHarness::owned(kGlyphet, 7), 'H'},
      {"form 25", ZareruzHarness::owned(kGlyphet, 25), 'Z'},
      {"form 26", ZareruzHarness::owned(kGlyphet, 26), std::nullopt},
      {"form 27", ZareruzHarness::owned(kGlyphet, 27), std::nullopt},
      {"an Egg", ZareruzHarness::owned(kGlyphet, 3, 100), std::nullopt},
      {"another species", ZareruzHarness::owned(kSparkmouse, 3), std::nullopt},
      {"another species with a wild form", ZareruzHarness::owned(kSparkmouse, 90), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyphetLetter(c.zevuduz), c.letter) << c.name;
    // Without this, a letter from an earlier case would still be present when a case expects none.
    game.state.flags.clear();
    recordGlyphetLetter(game.state, c.zevuduz);
    EXPECT_EQ(letterTags(),
              c.letter ? std::set<std::string>{std::string("glyphet:caught:") + *c.letter} : std::set<std::string>{})
        << c.name;
  }
  // These lie just outside the valid range of 0 to 27 and throw, whereas 26 and 27 are quietly
  // left unrecorded.
  for (const std::int32_t form : {28, -1}) {
    try {
      recordGlyphetLetter(game.state, ZareruzHarness::owned(kGlyphet, form));
      ADD_FAILURE() << "form " << form << " was recorded";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "Ungültige Glyphet-Form") << form;
    }
  }
}

TEST_F(GlyphetBook, CatchesOfATowerChallengeOrPracticeBattleAreNotRecorded) {
  const Zevuduz shapeB = ZareruzHarness::owned(kGlyphet, 1);
  // The result is true when the catch was held back. False means it was handled normally,
  // including a repeat that adds nothing, so it does not tell whether the letter is new.
  EXPECT_FALSE(game.findFeature<ZareruzFeature>()->recordGlyphetCatch(shapeB));
  EXPECT_EQ(letterTags(), std::set<std::string>{"glyphet:caught:B"});
  // A second catch of the same letter changes nothing.
  EXPECT_FALSE(game.findFeature<ZareruzFeature>()->recordGlyphetCatch(shapeB));
  EXPECT_EQ(letterTags().size(), 1u);

  game.state.flags.clear();
  game.battle.running = true;
  game.battle.kind = 2;
  EXPECT_TRUE(game.findFeature<ZareruzFeature>()->recordGlyphetCatch(shapeB));
  EXPECT_TRUE(letterTags().empty());
  // The battle keeps running with another kind, so the active tower run alone must hold back the
  // next catch.
  game.battle.kind = 0;
  game.findFeature<TowerFeature>()->run().active = true;
  EXPECT_TRUE(game.findFeature<ZareruzFeature>()->recordGlyphetCatch(shapeB));
  EXPECT_TRUE(letterTags().empty());
  game.findFeature<TowerFeature>()->run().active = false;
  // The battle is still running here. A battle as such does not block recording.
  EXPECT_FALSE(game.findFeature<ZareruzFeature>()->recordGlyphetCatch(shapeB));
  EXPECT_EQ(letterTags().size(), 1u);
}

TEST_F(GlyphetBook, OpeningRecordsOwnedLettersFirstAndCountsThem) {
  // One Glyphet sits in each place the book searches. The third argument makes the party member an
  // Egg, so its C stays unrecorded and the count is 2, not 3.
  game.state.storage = {ZareruzHarness::owned(kGlyphet, 7)};
  game.state.daycare = {ZareruzHarness::owned(kGlyphet, 0)};
  game.state.party = {ZareruzHarness::owned(kGlyphet, 2, 50)};
  zareruz.zareruzRootMenu();
  harness.choose(7);
  EXPECT_EQ(harness.menuId(), "glyphet_book");
  // There is one row per letter whether recorded or not, so the row index is the letter's distance
  // from A: H is row 7.
  ASSERT_EQ(harness.rows().size(), 26u);
  EXPECT_EQ(harness.rows()[0], "Letter A, caught");
  EXPECT_EQ(harness.rows()[2], "Letter C, not recorded yet");
  EXPECT_EQ(harness.rows()[7], "Letter H, caught");
  EXPECT_EQ(letterTags(), (std::set<std::string>{"glyphet:caught:A", "glyphet:caught:H"}));
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.back().text,
            "Glyphet alphabet book: 2 out of 26 letters recorded. New catches stay recorded here even if you later "
            "give the Dizirud away.");
  EXPECT_TRUE(outputs.back().cues.empty());
}

TEST_F(GlyphetBook, ProgressFromNoneToAll) {
  zareruz.openGlyphetBook(true);
  // The first 52 characters are exactly the counting sentence with a one-digit count. With 26
  // recorded it is one longer, hence 53 below.
  EXPECT_EQ(harness.lastText().substr(0, 52), "Glyphet alphabet book: 0 out of 26 letters recorded.");
  for (char letter = 'A'; letter <= 'Z'; ++letter) game.state.flags.insert(std::string("glyphet:caught:") + letter);
  zareruz.openGlyphetBook(false);
  EXPECT_EQ(harness.lastText().substr(0, 53), "Glyphet alphabet book: 26 out of 26 letters recorded.");
  EXPECT_EQ(harness.rows()[25], "Letter Z, caught");
}

TEST_F(GlyphetBook, DuringABattleOrChallengeTheBookStaysClosed) {
  for (const bool tower : {false, true}) {
    // Exactly one of the two conditions holds in each round, so each must keep the book closed by
    // itself.
    game.battle.running = !tower;
    game.findFeature<TowerFeature>()->run().active = tower;
    // An owned letter E would be added by a successful opening. The empty tags below prove that a
    // refused opening records nothing.
    game.state.party = {ZareruzHarness::owned(kGlyphet, 4)};
    zareruz.openGlyphetBook(true);
    EXPECT_EQ(harness.menuId(), "") << tower;
    EXPECT_EQ(harness.takeTexts(), Rows{"You can open the alphabet book after your battle."}) << tower;
    EXPECT_TRUE(letterTags().empty()) << tower;
  }
}

TEST_F(GlyphetBook, ChoiceAndHelpSpeakTheFocusedLetterAndBackReturnsToTheRoot) {
  game.state.flags.insert("glyphet:caught:D");
  zareruz.openGlyphetBook(true);
  // Drops the opening announcement, so the texts taken after the choice are those of the choice.
  game.takeOutputs();
  harness.choose(3);
  EXPECT_EQ(harness.takeTexts(),
            Rows{"Letter D. A caught Glyphet with this shape is recorded in the book. The book records A to Z; "
                 "sightings alone are not catches."});
  // Row 4 is E, which has no flag, so this covers the unrecorded wording beside D's recorded one.
  EXPECT_EQ(harness.helpOf(4),
            "Letter E. This shape has not been added through a catch or a Glyphet you already own. The book records "
            "A to Z; sightings alone are not catches.");
  EXPECT_EQ(harness.menuId(), "glyphet_book");
  harness.back();
  EXPECT_EQ(harness.menuId(), "zareruz");
}

}  // namespace
}  // namespace yorl::test
