// Scenario: the window over the shipped data folder, as a player starts the game.
// Actions: start in English and in German, Down and Enter on "New game", Escape, close. End state: the start
// menu spoken in the player's language, the new game in the home room, the window closed without a question.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "window_test_support.h"

namespace yorl {
namespace {

class ShippedDataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
  }
  test::WindowFixture fixture_;
};

TEST_F(ShippedDataWindow, StartsAndPlaysIntoANewGame) {
  GameFrame& frame = fixture_.open();
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Start menu. Load game. 1 of 11"});
  EXPECT_FALSE(frame.database().maps.empty()) << "the whole content loaded";
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(),
            (std::vector<std::string>{"New game. 2 of 11", "New game. Save slot 1, empty. 1 of 5"}));
  fixture_.press(key::kReturn);
  const std::vector<std::string> spoken = fixture_.takeSpoken();
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_TRUE(spoken[0].starts_with("You are at home. Dawnvale lies to the south.")) << spoken[0];
  EXPECT_EQ(frame.game().state.map, "home");
  fixture_.press(key::kEscape);
  EXPECT_FALSE(frame.game().atStartScreen);
  bool asked = false;
  frame.questionBox_ = [&](const std::string&, const std::string&, const std::string&, const std::string&) {
    asked = true;
    return false;
  };
  EXPECT_TRUE(frame.Close(false));
  EXPECT_FALSE(asked);
}

TEST_F(ShippedDataWindow, SpeaksGermanToAGermanPlayer) {
  fixture_.preferredLanguages = {"de-DE", "en"};
  fixture_.open();
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Orvane \xE2\x80\x93 Brindlewake. Startmen\xC3\xBC. Spiel laden. 1 von 11"});
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Neues Spiel. 2 von 11"});
}

// The language chosen in the menu bar takes over at once: the open start menu is spoken again wholly in it.
TEST_F(ShippedDataWindow, ALanguageChosenInTheMenuBarSpeaksTheOpenMenuInIt) {
  GameFrame& frame = fixture_.open();
  fixture_.takeSpoken();
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"New game. 2 of 11"});
  wxCommandEvent german(wxEVT_MENU, 1072);
  frame.ProcessWindowEvent(german);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Neues Spiel. 2 von 11"});
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Mehrspieler. 3 von 11"});
}

}  // namespace
}  // namespace yorl
