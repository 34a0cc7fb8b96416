// Features plugged in through the feature interface alone: their menus reached from choose, back and help, the
// order of the feature list, the conversation road, the session reset, the activity question and the not-built
// groups' refusals.
#include <gtest/gtest.h>

#include <functional>

#include "content/tables/world_records.h"
#include "game/battle/battle_feature.h"
#include "game/game_test_support.h"
#include "game/links/battle_links.h"
#include "game/links/party_links.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/tower/tower_feature.h"

namespace yorl {
namespace {

using test::kUnavailable;

// A small feature of its own: the lantern menu, its rows, their help, its back and a lamplighter to talk to.
class LanternFeature final : public Feature {
 public:
  explicit LanternFeature(Game& game) : game_(game) {}

  std::span<const MenuIdPattern> menuIds() const override {
    static constexpr MenuIdPattern kMenus[] = {menuNamed("lantern"), menuPrefix("lantern:")};
    return kMenus;
  }
  bool interact(const Actor& character) override {
    if (character.role != "lamplighter") return false;
    game_.outputQueue().present("The lamplighter waves.", AudioEvent::MenuMove, false);
    return true;
  }
  bool choose(const std::string& menuId, int row) override {
    if (menuId != "lantern") return false;
    game_.menus().open("lantern:" + std::to_string(row), {"Brighter", "Dimmer"});
    return true;
  }
  bool help(const std::string& menuId, int row) override {
    game_.outputQueue().present(menuId + " row " + std::to_string(row) + " lights the way.", AudioEvent::MenuMove,
                                false);
    return true;
  }
  bool back(const std::string& menuId) override {
    if (menuId == "lantern") return false;
    game_.menus().open("lantern", {"Wick", "Oil"});
    return true;
  }
  void reset() override { ++resets; }

  int resets = 0;

 private:
  Game& game_;
};

// A group whose activity, while it runs, holds the player as a tower challenge does; it counts the questions.
class RegattaFeature final : public Feature {
 public:
  std::span<const MenuIdPattern> menuIds() const override { return {}; }
  bool choose(const std::string&, int) override { return false; }
  Activity activity() const override {
    ++asked;
    if (!running) return {};
    return {.holdsPlayer = true,
            .maySave = false,
            .saveRefusal = {"regatta.save", "Finish the regatta first."},
            .maySortTeam = false,
            .mayOpenMap = false};
  }

  bool running = false;
  mutable int asked = 0;
};

class FeatureList : public ::testing::Test {
 protected:
  test::GameHarness harness;
  Game& game = *harness.game;
  LanternFeature& lantern = static_cast<LanternFeature&>(game.addFeature(std::make_unique<LanternFeature>(game)));

  void SetUp() override { game.takeOutputs(); }
  std::vector<std::string> texts() { return harness.takeTexts(); }
};

TEST_F(FeatureList, AnAddedFeatureAnswersItsMenusFromChooseHelpAndBack) {
  game.menus().open("lantern", {"Wick", "Oil"});
  game.menus().moveSelection(1);
  game.takeOutputs();

  game.featureContext().core.dispatch(Action::Confirm);
  EXPECT_EQ(game.menus().current(), "lantern:1");
  EXPECT_EQ(texts(), std::vector<std::string>{"Brighter. 1 of 2"});

  game.menus().moveSelection(1);
  game.takeOutputs();
  game.action(Action::Explain);
  EXPECT_EQ(texts(), std::vector<std::string>{"lantern:1 row 1 lights the way."});

  // Back reopens the lantern menu on the row it was left from.
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "lantern");
  EXPECT_EQ(texts(), std::vector<std::string>{"Oil. 2 of 2"});

  // Declined by the feature, back falls to the shared rule: the menu closes, and the room is named.
  game.action(Action::Back);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"Back.", "Home."}));
  EXPECT_EQ(game.featureOwning("lantern:7"), &lantern);
  EXPECT_EQ(game.featureOwning("lanterns"), nullptr);
}

TEST_F(FeatureList, OwnersAreAskedInOrderUntilOneHandlesTheChoice) {
  // Added last, it shares the travel tools with the not-built feature and the lantern menus with the lantern.
  class Latecomer final : public Feature {
   public:
    std::span<const MenuIdPattern> menuIds() const override {
      static constexpr MenuIdPattern kMenus[] = {menuNamed("traveltools"), menuPrefix("lantern")};
      return kMenus;
    }
    bool choose(const std::string& menuId, int) override {
      chosen.push_back(menuId);
      return true;
    }
    std::vector<std::string> chosen;
  };
  auto& latecomer = static_cast<Latecomer&>(game.addFeature(std::make_unique<Latecomer>()));
  game.menus().open("traveltools", {"Tasks"});
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(texts(), std::vector<std::string>{kUnavailable});

  game.menus().open("lantern", {"Wick"});
  game.choose();
  EXPECT_EQ(game.menus().current(), "lantern:0");
  // The lantern declines the rows of its submenu; the next owner gets them.
  game.choose();
  EXPECT_EQ(latecomer.chosen, std::vector<std::string>{"lantern:0"});
}

TEST_F(FeatureList, ConversationsGoToTheFirstFeatureThatTakesTheCharacter) {
  // A character no feature takes answers by its built-in role: here its plain words.
  Actor stranger;
  stranger.role = "sailor";
  stranger.name = LocalizedText("Sailor");
  stranger.dialogue = LocalizedText("Ahoy.");
  EXPECT_TRUE(game.interact(stranger));
  EXPECT_EQ(texts(), std::vector<std::string>{"Sailor: Ahoy."});
  Actor lamplighter;
  lamplighter.role = "lamplighter";
  EXPECT_TRUE(game.interact(lamplighter));
  EXPECT_EQ(texts(), std::vector<std::string>{"The lamplighter waves."});
}

TEST_F(FeatureList, ANewGameAndALoadResetEachFeatureOnce) {
  game.newGame();
  EXPECT_EQ(lantern.resets, 1);
  game.findFeature<TowerFeature>()->run().active = true;
  auto& tower = static_cast<TowerFeature&>(*game.featureOwning("towerpick"));
  tower.picks() = {0, 2};
  game.feature<BattleFeature>().session().afterBattleText = "Well fought.";
  // A practice state left over would overwrite the loaded game when the next battle ends.
  game.feature<BattleFeature>().session().practiceSavedState = game.state;
  game.applyState(game.state);
  EXPECT_EQ(lantern.resets, 2);
  EXPECT_FALSE(game.findFeature<TowerFeature>()->run().active);
  EXPECT_TRUE(tower.picks().empty());
  EXPECT_TRUE(game.feature<BattleFeature>().session().afterBattleText.empty());
  EXPECT_FALSE(game.feature<BattleFeature>().session().practiceSavedState.has_value());
}

TEST_F(FeatureList, AnAddedGroupsActivityLocksSavingSortingAndTheMapAsTheTowerDoes) {
  auto& regatta = static_cast<RegattaFeature&>(game.addFeature(std::make_unique<RegattaFeature>()));
  struct Case {
    const char* name;
    std::function<void(bool)> hold;
  };
  const std::vector<Case> cases = {
      {"tower", [this](bool on) { game.findFeature<TowerFeature>()->run().active = on; }},
      {"regatta", [&regatta](bool on) { regatta.running = on; }},
  };
  const std::string sortLocked = "You cannot change the party order during a battle or a Tower challenge.";
  const std::string mapLater = "You can open the region map after the battle or Vodara Zozuv challenge.";
  for (const Case& c : cases) {
    for (const bool held : {true, false}) {
      game.state.party.assign(2, Zevuduz());
      c.hold(held);
      regatta.asked = 0;
      EXPECT_EQ(game.isSafePoint(), !held) << c.name;
      EXPECT_EQ(regatta.asked, 1) << c.name;
      EXPECT_EQ(game.activity().holdsPlayer, held) << c.name;
      // What the groups ask in place of reading the tower's run.
      EXPECT_EQ(game.featureContext().core.playerHeld(), held) << c.name;
      // Without the sorting row the party screen has the two members, held items and the comparison.
      EXPECT_EQ(game.featureContext().links.get<ZevuduzTexts>().teamUiLabels(false).size(), held ? 4u : 5u) << c.name;

      game.menus().open("teamorder", {"First", "Second"});
      game.takeOutputs();
      game.featureContext().core.dispatch(Action::MoveLater);
      const std::vector<std::string> sorted = texts();
      EXPECT_EQ(!sorted.empty() && sorted.front() == sortLocked, held) << c.name;

      game.menus().close();
      game.featureContext().core.dispatch(Action::Atlas);
      const std::vector<std::string> atlas = texts();
      EXPECT_EQ(!atlas.empty() && atlas.front() == mapLater, held) << c.name;

      // A conversation left over from before stays while the activity holds the player.
      game.menus().close();
      game.outputQueue().startConversation();
      EXPECT_EQ(game.dropStaleBattleMessages(), !held) << c.name;
      game.outputQueue().endConversation();
      c.hold(false);
    }
  }
}

TEST_F(FeatureList, MenusOfGroupsThatHaveNotLandedAreRefusedOnChooseAndBackAndExplainedByTheirRow) {
  struct Case {
    std::string menu;
    std::vector<std::string> onChoose;
    std::vector<std::string> onBack;
    std::string help = "First.";
  };
  const std::vector<Case> cases = {
      {"traveltools", {kUnavailable}, {kUnavailable}},
      // No crossing waits here: the confirmation finds the player elsewhere.
      {"waterconfirm",
       {"Please choose a water route from your current location."},
       {"Back."},
       "First. Use the directional controls to move across the water. You can land on shallow shores."},
  };
  for (const Case& c : cases) {
    game.menus().open(c.menu, {"First"});
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(texts(), c.onChoose) << c.menu;
    game.menus().open(c.menu, {"First"});
    game.takeOutputs();
    EXPECT_TRUE(game.menuEntryHelp()) << c.menu;
    EXPECT_EQ(texts(), std::vector<std::string>{c.help}) << c.menu;
    game.featureContext().core.dispatch(Action::Back);
    EXPECT_EQ(texts(), c.onBack) << c.menu;
  }
}

// The tests that build every group on the feature bench see the game's list: the same classes in the same order.
TEST(FeatureListOnTheBench, EveryGroupIsBuiltInTheGamesOrder) {
  test::GameHarness harness;
  test::FeatureBench bench(harness.database);
  test::addGameFeatures(bench);
  std::vector<std::string> inGame;
  for (const Feature* feature : harness.game->featuresWith<Feature>()) inGame.push_back(typeid(*feature).name());
  std::vector<std::string> onBench;
  for (const Feature* feature : bench.registered()) onBench.push_back(typeid(*feature).name());
  ASSERT_FALSE(inGame.empty());
  EXPECT_EQ(onBench, inGame);
}

}  // namespace
}  // namespace yorl
