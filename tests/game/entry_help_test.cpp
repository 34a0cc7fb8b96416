// The help of the focused row: the menus left to the caller, rows outside the menu, the generic sentence, the
// owners asked in order, help mode kept, and the closing row of a Zevuduz selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_test_support.h"

namespace yorl {
namespace {

// Puts menus in place without announcing them and asks menuEntryHelp about the focused row. Its
// return value tells the caller whether the question is settled, and the queue shows what was
// said.
class EntryHelp : public ::testing::Test {
 protected:
  test::GameHarness harness;
  Game& game = *harness.game;

  void SetUp() override { game.takeOutputs(); }

  // Sets a menu up silently, so that any output afterwards comes from the help. The selection is
  // passed on as given, which lets tests focus a row that does not exist, such as -1.
  void show(const std::string& id, std::vector<std::string> rows, std::int32_t selection = 0) {
    game.menus().markOpen(id);
    game.menus().replaceRows(std::move(rows));
    game.menus().select(selection);
  }
};

TEST_F(EntryHelp, MenusWhoseHelpTheCallerSpeaksReturnFalseAndSayNothing) {
  // Row 0 exists in each of these menus, so the false result comes from the id and not from a
  // missing row. The caller then has to speak the help.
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
  // No rows at all, a row before the first, and a row just past the last of a one-row menu. The
  // true result keeps the caller from adding a text of its own.
  for (const Case& c : std::vector<Case>{{{}, 0}, {{"One"}, -1}, {{"One"}, 1}}) {
    show("shoplist", c.rows, c.selection);
    EXPECT_TRUE(game.menuEntryHelp());
    EXPECT_TRUE(game.takeOutputs().empty()) << c.selection;
  }
}

TEST_F(EntryHelp, AnUnnamedMenuSpeaksItsRowWithOneFullStopInHelpMode) {
  for (const std::string id : {"traveltools", "storage_box", "vibrationstrength"}) {
    show(id, {"First", "Already a sentence."}, 1);
    EXPECT_TRUE(game.menuEntryHelp()) << id;
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u) << id;
    // The generic sentence adds its full stop whatever the row ends with, so a row that already
    // has one is heard with two.
    EXPECT_EQ(outputs[0].text, "Already a sentence..") << id;
    EXPECT_EQ(outputs[0].displayText, outputs[0].text);
    // The help cuts off what is being spoken, plays no cue and does not make the queue wait.
    EXPECT_TRUE(outputs[0].interrupt);
    EXPECT_TRUE(outputs[0].cues.empty());
    EXPECT_FALSE(outputs[0].waits);
  }
}

TEST_F(EntryHelp, HelpModeIsPutBackAsItWas) {
  struct BrokenHelp final : Feature {
    std::span<const MenuIdPattern> menuIds() const override {
      static constexpr MenuIdPattern kMenus[] = {menuNamed("brokenhelp")};
      return kMenus;
    }
    bool choose(const std::string&, int) override { return false; }
    // Throws from the middle of the help call, so the mode has to be put back on the way out of an
    // exception as well as after a normal return.
    bool help(const std::string&, int) override { throw std::out_of_range("vector"); }
  };
  game.addFeature(std::make_unique<BrokenHelp>());
  // Both modes are tried because a help call that simply reset the mode to 0 would pass with 0 and
  // fail only with 1.
  for (int mode : {0, 1}) {
    game.outputQueue().setHelpMode(mode);
    show("anything", {"Row"});
    game.menuEntryHelp();
    EXPECT_EQ(game.outputQueue().helpMode(), mode);
    show("brokenhelp", {"Row"});
    // The exception reaches the caller unchanged, and the mode checked next is the one from before
    // the call.
    EXPECT_THROW(game.menuEntryHelp(), std::out_of_range);
    EXPECT_EQ(game.outputQueue().helpMode(), mode);
  }
}

// The owner decides what a row outside its menu means: it is asked before the row is checked.
class RowHelp final : public Feature {
 public:
  explicit RowHelp(Game& game) : game_(game) {}
  std::span<const MenuIdPattern> menuIds() const override {
    // The array is static because the returned span only points at it. A local array would be gone
    // by the time the caller reads the patterns.
    static constexpr MenuIdPattern kMenus[] = {menuPrefix("member:"), menuNamed("fieldlist"), menuPrefix("gift:")};
    return kMenus;
  }
  bool choose(const std::string&, int) override { return false; }
  // Covers the ways an owner can react: answer with a text, answer silently, or decline by
  // returning false.
  bool help(const std::string& menuId, int row) override {
    asked.push_back(menuId);
    if (menuId.starts_with("member:")) {
      game_.outputQueue().present("Member help", AudioEvent::MenuMove, false);
      return true;
    }
    // Only rows with a key are answered. With the one key "cut", row 0 gives 0 < 1 and is
    // answered, while row 1 gives 1 < 1 and is declined.
    if (menuId == "fieldlist") return static_cast<std::size_t>(row) < game_.menus().rowKeys().size();
    return true;
  }
  std::vector<std::string> asked;

 private:
  Game& game_;
};

TEST_F(EntryHelp, AnOwnerAnswersAnyRowAndADecliningOwnerLeavesTheRowsText) {
  // The game owns the feature. The returned reference stays usable for reading the asked list as
  // long as the game lives.
  auto& owner = game.addFeature(std::make_unique<RowHelp>(game));
  show("member:0", {"Summary"});
  game.menuEntryHelp();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Member help"});
  show("fieldlist", {"Cut", "Close"}, 1);
  // Two rows but one key, so the focused row "Close" has none. The owner declines and the generic
  // sentence speaks the row.
  game.menus().keyRows({"cut"});
  game.menuEntryHelp();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Close."});
  show("gift:oran", {}, 4);
  EXPECT_TRUE(game.menuEntryHelp()) << "asked before the focused row is checked";
  EXPECT_TRUE(harness.takeTexts().empty());
  // This list is the real proof for the gift menu. True and silence would also result from a plain
  // check for a missing row, but only an owner that was asked records the id.
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"member:0", "fieldlist", "gift:oran"}));
}

TEST_F(EntryHelp, OwnersAreAskedInOrderUntilOneAnswers) {
  struct Owner final : Feature {
    explicit Owner(bool answers) : answers(answers) {}
    std::span<const MenuIdPattern> menuIds() const override {
      static constexpr MenuIdPattern kMenus[] = {menuNamed("lantern")};
      return kMenus;
    }
    bool choose(const std::string&, int) override { return false; }
    bool help(const std::string&, int) override {
      ++asked;
      return answers;
    }
    bool answers;
    int asked = 0;
  };
  // Both owners claim the same id, and the one added first is asked first.
  auto& first = game.addFeature(std::make_unique<Owner>(true));
  auto& second = game.addFeature(std::make_unique<Owner>(true));
  show("lantern", {"Wick"});
  EXPECT_TRUE(game.menuEntryHelp());
  EXPECT_EQ(first.asked, 1);
  EXPECT_EQ(second.asked, 0);
  // Once the first owner declines, the question goes on to the second, so both counts rise by one.
  first.answers = false;
  EXPECT_TRUE(game.menuEntryHelp());
  EXPECT_EQ(first.asked, 2);
  EXPECT_EQ(second.asked, 1);
  // Neither owner speaks, and an answered question is not followed by the generic sentence.
  EXPECT_TRUE(harness.takeTexts().empty());
}

TEST_F(EntryHelp, TheClosingRowOfASelectionHasItsOwnTextInEachLanguage) {
  game.state.party.resize(2);
  // With two members, 2 is one past the last and -1 lies before the first. Both count as the
  // closing row.
  game.featureContext().coreMenus.presentZevuduzAt(game.state.party, 2);
  game.featureContext().coreMenus.presentZevuduzAt(game.state.party, -1);
  EXPECT_EQ(harness.takeTexts(), (std::vector<std::string>{"Closes this selection.", "Closes this selection."}));
  // A database of its own keeps the German setting away from the harness. It is declared before
  // the game that uses it, so it is destroyed after it.
  Database database;
  database.localization.loadCatalogs(std::filesystem::path(ORVANE_DATA_DIR) / "locales");
  database.localization.setLanguagePreference("de");
  Game german(database, harness.random, nullptr, nullptr, nullptr, nullptr, {});
  // The party of this new game is empty, so index 0 is already the closing row.
  german.featureContext().coreMenus.presentZevuduzAt(german.state.party, 0);
  ASSERT_FALSE(german.outputQueue().outputs().empty());
  // The two escapes are the UTF-8 bytes of the sharp s. The letter t after them is not a hex
  // digit, so it ends the second escape.
  EXPECT_EQ(german.outputQueue().last().text, "Schlie\xC3\x9Ft diese Auswahl.");
}

}  // namespace
}  // namespace yorl
