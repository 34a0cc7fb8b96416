// The Relic Ball researcher's reward on a small fixture: the overview's states, the confirmation, a full Bag, the
// claimed reward and a researcher who is no longer there.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/party/party_content.h"
#include "game/support/bench_game.h"
#include "game/support/feature_bench.h"
#include "game/support/game_features.h"
#include "game/support/playing_core.h"
#include "game/town/progress_reward_feature.h"

namespace yorl {
namespace {

// Puts one researcher into a workshop map and plays the reward feature over the feature bench. The
// starting state already meets what the researcher asks for: the player stands in the workshop,
// holds the story flag and carries no Rare Candy. Tests open the overview with talk(), act on a
// row with choose() and read what was said with takeTexts(), which also empties the texts, so each
// comparison covers only what was said since the last call.
struct ProgressHarness : test::PartyContent {
  // Talks are asked of the features in the game's order.
  test::PlayingCore core;
  // Members are built in declaration order: the bench needs the core above it, and the view below
  // needs the bench.
  test::FeatureBench bench{database, core};
  test::BenchGame view{bench};
  test::BenchGame* const game = &view;

  ProgressHarness() {
    core.attach(bench);
    test::addGameFeatures(bench);
    bench.texts();
    Map& workshop = database.maps["kj_rabenmarkt_workshop"];
    workshop.id = "kj_rabenmarkt_workshop";
    Actor researcher;
    researcher.id = "kj_gs";
    researcher.role = "npc";
    researcher.name = LocalizedText("Ravu");
    researcher.dialogue = LocalizedText("Hello.");
    workshop.actors.push_back(researcher);
    game->state.map = "kj_rabenmarkt_workshop";
    game->state.flags.insert("story:kj_gs");
    // Without an entry the tests can tell "nothing given" from "one given" by exact counts.
    game->state.inventory.erase("rare_candy");
  }

  ProgressRewardFeature& rewards() { return *game->findFeature<ProgressRewardFeature>(); }
  // Returns the first actor, so the fixture relies on the researcher being the only one added to
  // the workshop.
  const Actor& researcher() { return database.maps.at("kj_rabenmarkt_workshop").actors.front(); }

  // A copied harness would carry a game pointer that still points at the view inside the original.
  ProgressHarness(const ProgressHarness&) = delete;
  ProgressHarness& operator=(const ProgressHarness&) = delete;

  std::vector<std::string> takeTexts() { return bench.texts(); }
  void runSteps() { bench.runSteps(); }
  // The help of one row of the open menu.
  std::vector<std::string> helpOf(int row) {
    // Drops pending outputs first, so the result holds the help text alone.
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return takeTexts();
  }
  // Talks to the researcher and runs the deferred opening of the overview.
  void talk() {
    core.interact(researcher());
    runSteps();
    takeTexts();
  }
  // Jumps straight to the row by its index, starting at 0, and confirms it, as if the player had
  // moved there.
  void choose(int row) {
    game->menus().select(row);
    game->choose();
  }
};

// The escape takes exactly four hex digits, so the last 1 is the quantity after the multiplication
// sign. Each state of the reward adds its own ending to this prefix.
const std::string kRow = "Timesprite and the Relic Ball: Rare Candy \u00d71, ";

TEST(ProgressReward, NotReadyThenCollectedOnce) {
  ProgressHarness h;
  h.talk();
  ASSERT_EQ(h.game->menus().current(), "progress_rewards");
  EXPECT_EQ(h.game->menus().rows(),
            (std::vector<std::string>{"Discuss my research progress", kRow + "not yet complete"}));
  h.choose(1);
  EXPECT_EQ(h.takeTexts(),
            std::vector<std::string>{"Take Ravu's Relic Ball to the Forest Shrine after winning the League. Catch the "
                                     "Timesprite there, then return to Ravu's workshop with your Zariviv."});

  h.game->state.flags.insert("site:gsball");
  // False opens the overview and true the confirmation. The rows are stored as text, so the
  // overview is opened again to show the state after the new flag.
  h.rewards().progressRewardMenu(false);
  EXPECT_EQ(h.game->menus().rows()[1], kRow + "ready to report");
  h.takeTexts();
  // Choosing a reward that is ready pays nothing yet; it only leads to the confirmation.
  h.choose(1);
  ASSERT_EQ(h.game->menus().current(), "progress_reward_confirm");
  // The confirmation asks its question before its first row.
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{"Are you sure? Share the report and collect the reward. Keep the "
                                                    "reward for later. 1 of 2"});
  h.choose(0);
  EXPECT_EQ(h.game->menus().current(), "progress_rewards");
  // Keeping the reward for later leads back to the reward's row, as Back does.
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{kRow + "ready to report. 2 of 2"});
  EXPECT_EQ(h.game->menus().selection(), 1);
  // Uses count because the index operator would itself create an entry with the value 0.
  EXPECT_EQ(h.game->state.inventory.count("rare_candy"), 0u);
  // The same row index means two things here: in the overview row 1 is the reward, in the
  // confirmation it collects it.
  h.choose(1);
  h.takeTexts();
  h.choose(1);
  const std::vector<std::string> receipt = h.takeTexts();
  // Stops the test here if nothing was said, since front() on an empty vector is undefined.
  ASSERT_FALSE(receipt.empty());
  EXPECT_EQ(receipt.front(),
            "Ravu: The Timesprite answered the Ball's markings! Your report helps me record its connection with the "
            "Forest Shrine. Thank you. This Rare Candy is for one of your companions. You receive Rare Candy \u00d71.");
  EXPECT_EQ(h.game->state.inventory["rare_candy"], 1);
  EXPECT_TRUE(h.game->state.flags.contains("reward:ravu_rizure"));
  // The overview with the collected row is checked only after the queued steps have run.
  h.runSteps();
  h.takeTexts();
  EXPECT_EQ(h.game->menus().rows()[1], kRow + "reward collected");
  EXPECT_EQ(h.rewards().progressQuestText(),
            "Ravu: Your Timesprite report is safely in my research notes. Thank you for following the Relic Ball's "
            "trail!");

  // Again, also from an old confirmation menu: nothing more.
  h.choose(1);
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{"You have already collected this reward."});
  // Opens the confirmation directly although the reward is claimed, which shows that collecting
  // checks the claim itself and does not rely on the overview to block it.
  h.rewards().progressRewardMenu(true);
  h.takeTexts();
  h.choose(1);
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{"You have already collected this reward."});
  EXPECT_EQ(h.game->state.inventory["rare_candy"], 1);
}

TEST(ProgressReward, FullBagKeepsTheReward) {
  ProgressHarness h;
  h.game->state.flags.insert("site:gsball");
  // At 9999 not even one more Rare Candy fits.
  h.game->state.inventory["rare_candy"] = 9999;
  h.talk();
  // Names the reward the confirmation is about, because this test skips the overview row that
  // leads there.
  h.rewards().progressSelection = "ravu_rizure";
  h.rewards().progressRewardMenu(true);
  h.takeTexts();
  h.choose(1);
  EXPECT_EQ(h.takeTexts(),
            std::vector<std::string>{"There is not enough room for this reward in your Bag. The researcher will keep "
                                     "it for you; come back after making room."});
  EXPECT_EQ(h.game->state.inventory["rare_candy"], 9999);
  // The claim must not be recorded when nothing was handed over, or the reward would be lost.
  EXPECT_FALSE(h.game->state.flags.contains("reward:ravu_rizure"));
  EXPECT_EQ(h.game->menus().current(), "progress_reward_confirm");
  h.game->state.inventory["rare_candy"] = 3;
  // The confirmation stayed open after the refusal, so the same row works once there is room: 3 +
  // 1 = 4.
  h.choose(1);
  EXPECT_EQ(h.game->state.inventory["rare_candy"], 4);
}

TEST(ProgressReward, OnlyInTheWorkshopWithTheStory) {
  ProgressHarness h;
  h.game->state.flags.erase("story:kj_gs");
  EXPECT_FALSE(h.rewards().progressRewardInteraction(h.researcher()));
  // Without the story flag the talk is turned down before the partner is stored.
  EXPECT_TRUE(h.rewards().progressPartner.empty());
  h.game->state.flags.insert("story:kj_gs");
  h.game->state.map = "home";
  EXPECT_FALSE(h.rewards().progressRewardInteraction(h.researcher()));
  EXPECT_EQ(h.rewards().progressPartner, "kj_gs") << "the partner is set before the workshop test";

  // A choice after the researcher became unavailable closes the menu.
  h.game->state.map = "kj_rabenmarkt_workshop";
  h.talk();
  // Leaves the workshop while the overview is open, so the choice has to check the place again.
  h.game->state.map = "home";
  h.choose(1);
  EXPECT_EQ(h.takeTexts(), std::vector<std::string>{"Visit the researcher again to discuss your progress."});
  EXPECT_TRUE(h.game->menus().current().empty());

  // Back in the confirmation returns to the overview; help of its rows.
  h.game->state.map = "kj_rabenmarkt_workshop";
  h.rewards().progressRewardMenu(true);
  EXPECT_TRUE(h.rewards().back("progress_reward_confirm"));
  EXPECT_EQ(h.game->menus().current(), "progress_rewards");
  h.rewards().progressRewardMenu(true);
  EXPECT_EQ(h.helpOf(0), std::vector<std::string>{"Return to the research overview without collecting anything."});
  // A menu the feature does not own is left to others, shown by the false result.
  EXPECT_FALSE(h.rewards().back("mirror"));
}

}  // namespace
}  // namespace yorl
