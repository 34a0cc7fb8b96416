// Scenario: the language of the shipped game switched from the menu bar while a party member's profile is open, and
// the start of the window on a system that names more languages than the game takes.
// Actions: a new game from the start menu, one partner restored into the party; 'T', Enter (the member's menu),
// Enter (Summary), Down; then the menu bar's German, German again, English and Automatic commands.
// End state: the profile list still open on its second row, labelled in the language of the moment; each choice
// heard once as the language chosen with the re-labelled row, each real change counted in the menu-language
// generation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// The menu bar's language commands.
constexpr int kAutomatic = 1070;
constexpr int kEnglish = 1071;
constexpr int kGerman = 1072;

class ProfileLanguageWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
  }

  static void command(WindowFace& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetInt(1);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
  }

  test::WindowFixture fixture_;
};

TEST_F(ProfileLanguageWindow, TheMenuBarsLanguageRelabelsTheOpenProfileAndSpeaksTheFocusedRow) {
  WindowFace& frame = fixture_.open();
  GameParts& game = frame.parts();
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  fixture_.press(key::kReturn);
  State state = game.state;
  Zevuduz partner = createZevuduz(frame.database(), 1, 12, nullptr, 65535);
  partner.instanceId = game.featureContext().core.reserveZevuduzInstanceId();
  state.party = {partner};
  game.restoreState(state);
  frame.refresh();
  fixture_.takeSpoken();

  fixture_.press('T', 0, false, U't');
  fixture_.press(key::kReturn);
  fixture_.press(key::kReturn);
  ASSERT_EQ(game.menus().current(), "profile:0");
  fixture_.press(key::kDown);
  const Texts opened = fixture_.takeSpoken();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), "Nature and origin. 2 of 9");
  const std::uint64_t generation = game.language().menuLanguageGeneration();

  command(frame, kGerman);
  EXPECT_EQ(fixture_.takeSpoken(), Texts{"Sprache: Deutsch. Wesen und Herkunft. 2 von 9"});
  EXPECT_EQ(game.menus().current(), "profile:0");
  ASSERT_EQ(game.menus().rows().size(), 9u);
  EXPECT_EQ(game.menus().rows().front(), "Allgemeine Angaben");
  EXPECT_EQ(game.menus().rows().back(), "Spitzname");
  EXPECT_EQ(game.language().menuLanguageGeneration(), generation + 1);

  // The same language again changes nothing; the choice is confirmed with the row.
  command(frame, kGerman);
  EXPECT_EQ(fixture_.takeSpoken(), Texts{"Sprache: Deutsch. Wesen und Herkunft. 2 von 9"});
  EXPECT_EQ(game.language().menuLanguageGeneration(), generation + 1);

  command(frame, kEnglish);
  EXPECT_EQ(fixture_.takeSpoken(), Texts{"Language: English. Nature and origin. 2 of 9"});
  EXPECT_EQ(game.language().menuLanguageGeneration(), generation + 2);

  // Automatic on an English system: a new preference, the same language; counted, and confirmed with the row.
  command(frame, kAutomatic);
  EXPECT_EQ(fixture_.takeSpoken(), Texts{"Language: English. Nature and origin. 2 of 9"});
  EXPECT_EQ(game.localization.preference(), "auto");
  EXPECT_EQ(game.language().menuLanguageGeneration(), generation + 3);
  EXPECT_EQ(game.menus().rows().at(1), "Nature and origin");

  // The row is still the profile's: Enter opens its table in the language of the moment.
  fixture_.press(key::kReturn);
  EXPECT_TRUE(game.table().tableViewOpen());
}

TEST_F(ProfileLanguageWindow, AStartOnMoreThanAHundredSystemLanguagesTakesTheFirstHundred) {
  fixture_.preferredLanguages.assign(101, "fr_FR");
  fixture_.preferredLanguages.front() = "de_DE";
  WindowFace& frame = fixture_.open();
  EXPECT_EQ(frame.parts().localization.language(), "de");
  EXPECT_EQ(frame.parts().localization.preferredLanguages().size(), 100u);
  const Texts spoken = fixture_.takeSpoken();
  ASSERT_FALSE(spoken.empty());
  EXPECT_NE(spoken.front().find("Startmen\xC3\xBC"), std::string::npos) << spoken.front();
}

}  // namespace
}  // namespace yorl
