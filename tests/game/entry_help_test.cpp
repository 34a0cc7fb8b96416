// The help of the focused row: the menus left to the caller, rows outside the menu, the generic sentence, the
// families' fixed places, help mode kept, and the closing row of a Zevuduz selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_test_support.h"

namespace yorl {
namespace {

class EntryHelp : public ::testing::Test {
 protected:
  test::GameHarness harness;
  Game& game = *harness.game;

  void SetUp() override { game.takeOutputs(); }

  void show(const std::string& id, std::vector<std::string> rows, std::int32_t selection = 0) {
    game.menus().menuId = id;
    game.menus().rows = std::move(rows);
    game.menus().selection = selection;
  }
};

TEST_F(EntryHelp, MenusWhoseHelpTheCallerSpeaksReturnFalseAndSayNothing) {
  for (const std::string id : {"", "battle", "forcedturn", "atlaslist", "atlaslist_far"}) {
    show(id, {"Fight", "Run"});
    EXPECT_FALSE(game.menuEntryHelp()) << id;
    EXPECT_TRUE(game.takeOutputs().empty()) << id;
  }
}

TEST_F(EntryHelp, RowsOutsideTheMenuSayNothingButCountAsAnswered) {
  struct Case {
    std::vector<std::string> rows;
    std::int32_t selection;
  };
  for (const Case& c : std::vector<Case>{{{}, 0}, {{"One"}, -1}, {{"One"}, 1}}) {
    show("shoplist", c.rows, c.selection);
    EXPECT_TRUE(game.menuEntryHelp());
    EXPECT_TRUE(game.takeOutputs().empty()) << c.selection;
  }
}

TEST_F(EntryHelp, AnUnnamedMenuSpeaksItsRowWithOneFullStopInHelpMode) {
  for (const std::string id : {"start", "journal_entry", "storage_box", "vibrationstrength"}) {
    show(id, {"First", "Already a sentence."}, 1);
    EXPECT_TRUE(game.menuEntryHelp()) << id;
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u) << id;
    EXPECT_EQ(outputs[0].text, "Already a sentence..") << id;
    EXPECT_EQ(outputs[0].displayText, outputs[0].text);
    EXPECT_TRUE(outputs[0].interrupt);
    EXPECT_TRUE(outputs[0].cues.empty());
    EXPECT_FALSE(outputs[0].waits);
  }
}

TEST_F(EntryHelp, HelpModeIsPutBackAsItWas) {
  for (int mode : {0, 1}) {
    game.outputQueue().helpMode = mode;
    show("anything", {"Row"});
    game.menuEntryHelp();
    EXPECT_EQ(game.outputQueue().helpMode, mode);
    game.setEntryHelp(HelpFamily::Team, []() -> bool { throw std::out_of_range("vector"); });
    show("team", {"Row"});
    EXPECT_THROW(game.menuEntryHelp(), std::out_of_range);
    EXPECT_EQ(game.outputQueue().helpMode, mode);
    game.setEntryHelp(HelpFamily::Team, {});
  }
}

TEST_F(EntryHelp, FamiliesAnswerInTheirPlaceAndADecliningFamilyFallsBack) {
  std::vector<std::string> asked;
  game.setEntryHelp(HelpFamily::MemberMenus, [&] {
    asked.push_back(game.menus().menuId);
    game.present("Member help", AudioEvent::MenuMove, false);
    return true;
  });
  game.setEntryHelp(HelpFamily::FieldMove, [&] {
    asked.push_back(game.menus().menuId);
    return static_cast<std::size_t>(game.menus().selection) < game.menus().rowKeys.size();
  });
  game.setEntryHelp(HelpFamily::GiveHeld, [&] {
    asked.push_back(game.menus().menuId);
    return true;
  });
  show("teamchoice:0", {"Summary"});
  game.menuEntryHelp();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Member help"});
  show("fieldmove", {"Cut", "Close"}, 1);
  game.menus().rowKeys = {"cut"};
  game.menuEntryHelp();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Close."});
  show("giveheld:oran", {}, 4);
  EXPECT_TRUE(game.menuEntryHelp()) << "asked before the focused row is checked";
  EXPECT_EQ(asked, (std::vector<std::string>{"teamchoice:0", "fieldmove", "giveheld:oran"}));
}

TEST_F(EntryHelp, AFeatureThatClaimsItsMenuIsAskedBeforeTheCoreFamilies) {
  struct Owner final : Feature {
    std::span<const MenuIdPattern> menuIds() const override {
      static constexpr MenuIdPattern kMenus[] = {menuNamed("team")};
      return kMenus;
    }
    bool choose(const std::string&, int) override { return false; }
    bool help(const std::string&, int) override { return true; }
  };
  game.addFeature(std::make_unique<Owner>());
  bool familyAsked = false;
  game.setEntryHelp(HelpFamily::Team, [&] { return familyAsked = true; });
  show("team", {"Sparkmouse"});
  EXPECT_TRUE(game.menuEntryHelp());
  EXPECT_FALSE(familyAsked);
}

TEST_F(EntryHelp, TheClosingRowOfASelectionHasItsOwnTextInEachLanguage) {
  game.state.party.resize(2);
  game.presentZevuduzAt(game.state.party, 2);
  game.presentZevuduzAt(game.state.party, -1);
  EXPECT_EQ(harness.takeTexts(), (std::vector<std::string>{"Closes this selection.", "Closes this selection."}));
  Database database;
  database.localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  database.localization.setLanguagePreference("de");
  Game german(database, harness.random, nullptr, nullptr, nullptr, nullptr, {});
  german.presentZevuduzAt(german.state.party, 0);
  ASSERT_FALSE(german.outputQueue().outputs.empty());
  EXPECT_EQ(german.outputQueue().outputs.back().text, "Schlie\xC3\x9Ft diese Auswahl.");
}

}  // namespace
}  // namespace yorl
