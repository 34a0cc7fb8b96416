// A language change with a profile list open: the list is labelled again in place, nine rows for a party member
// and eight for the Box, before any renderer bound to the menu and only when the language really changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

TEST(ProfileLanguage, AnOpenProfileListIsLabelledAgainInPlace) {
  const Texts german = {
      "Allgemeine Angaben", "Wesen und Herkunft",     "Werte und F\xC3\xA4higkeit",       "Attacken",
      "Getragenes Item",    "Aussehen und Verhalten", "Entwicklung und nächste Attacken", "Ruf anh\xC3\xB6ren",
      "Spitzname"};
  struct Case {
    std::string menuId;
    std::size_t rows;
  };
  for (const Case& c : {Case{"profile:3", 9}, Case{"profile:0", 9}, Case{"storage_profile", 8}}) {
    test::PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    // Rows that no renderer knows, and a renderer bound to the menu that would put others: the profile labels win.
    int renders = 0;
    game.menus().activateLanguageRenderer(
        game.menus().registerLanguageRenderer(c.menuId, [&renders] { ++renders; }, {}, {}));
    game.menus().open(c.menuId, Texts(c.rows, "stale"));
    game.menus().moveSelection(-1);
    game.takeOutputs();

    game.language().setLanguage("de");
    EXPECT_EQ(game.menus().current(), c.menuId);
    EXPECT_EQ(game.menus().rows(), Texts(german.begin(), german.begin() + static_cast<std::ptrdiff_t>(c.rows)))
        << c.menuId;
    EXPECT_EQ(renders, 0) << c.menuId;
    EXPECT_EQ(game.menus().selection(), static_cast<std::int32_t>(c.rows) - 1) << c.menuId;
    EXPECT_EQ(harness.takeTexts(),
              Texts{german[c.rows - 1] + ". " + std::to_string(c.rows) + " von " + std::to_string(c.rows)})
        << c.menuId;
    EXPECT_EQ(game.language().menuLanguageGeneration(), 1u);

    // The same preference again: nothing is said and nothing is counted.
    game.language().setLanguage("de");
    EXPECT_TRUE(harness.takeTexts().empty()) << c.menuId;
    EXPECT_EQ(game.language().menuLanguageGeneration(), 1u);
  }
}

TEST(ProfileLanguage, MenusThatOnlyLookLikeAProfileAreNotRelabelled) {
  for (const char* id : {"storage_profiles", "profile", "profiles:1", "teamchoice:0"}) {
    test::PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    game.menus().open(id, {"a", "b"});
    game.takeOutputs();
    game.language().setLanguage("de");
    EXPECT_EQ(game.menus().rows(), (Texts{"a", "b"})) << id;
    EXPECT_TRUE(harness.takeTexts().empty()) << id;
  }
}

}  // namespace
}  // namespace yorl
