// A tutor lesson on the shipped world is kept by a save: the learned move and the shards paid for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "shipped_save_game.h"

namespace yorl {
namespace {

// Teaches a move through the tutor menus, saves the game and loads it into a second one. The
// partner starts with a single move and the inventory with known shard counts, so both the lesson
// and its price can be read from the loaded state. The lesson has to be complete and its menus
// closed before the save is written.
TEST(TutorLessonSave, TheLearnedMoveAndThePaidShardsSurviveSavingAndLoading) {
  MersenneRandom random(11);
  std::unique_ptr<test::HeldGame> game = test::shippedSavableGame(random);
  State state = game->state;
  Zevuduz partner = createZevuduz(test::shippedWorld(), 1, 20, nullptr, 65535);
  partner.moves = {ZevuduzMove{"tackle", 35, 0, std::nullopt}};
  partner.instanceId = game->featureContext().core.reserveZevuduzInstanceId();
  state.party = {partner};
  state.map = "foxwood_hollow";
  state.defeated.insert("leader_zaza");
  state.inventory["red_shard"] = 5;
  state.inventory["green_shard"] = 4;
  game->restoreState(state);
  (void)game->takeOutputs();

  // Opens the offers directly instead of talking to the tutor. The first confirmed row, 0, is Seed
  // Bomb.
  game->menus().open("tutor:offers|foxwood_hermit", {"Seed Bomb", "Synthesis", "Snore"});
  for (const int row : {0, 0, 1}) {
    game->menus().select(row);
    (void)test::pressAndHear(*game, Action::Confirm);
  }
  // Fatal checks, because without the learned move the comparison after loading would prove
  // nothing.
  ASSERT_EQ(game->state.party[0].moves.size(), 2u);
  ASSERT_EQ(game->state.party[0].moves[1].id, "seed_bomb");
  game->featureContext().coreMenus.leaveMenu();
  game->menus().clear();
  (void)game->takeOutputs();

  std::ostringstream out;
  test::writeSave(game->whole(), out);
  MersenneRandom otherRandom(12);
  std::unique_ptr<test::HeldGame> loaded = test::shippedSavableGame(otherRandom);
  std::istringstream in(out.str());
  test::readSave(loaded->whole(), in);
  ASSERT_EQ(loaded->state.party.size(), 1u);
  EXPECT_EQ(loaded->state.party[0].moves, game->state.party[0].moves);
  // Four red shards were paid, 5 - 4 = 1. All four green ones went too, and an item that reaches
  // zero loses its entry.
  EXPECT_EQ(loaded->state.inventory.at("red_shard"), 1);
  EXPECT_FALSE(loaded->state.inventory.contains("green_shard"));
}

}  // namespace
}  // namespace yorl
