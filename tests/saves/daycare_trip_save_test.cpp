// A Day Care trip on the shipped world, saved and loaded between its stages: two compatible partners left with the
// keeper, walking until they leave an Egg, carrying the Egg until it hatches, and collecting both for their price.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/heard.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "running_save_game.h"

namespace yorl {
namespace {

std::unique_ptr<test::HeldGame> daycareGame(MersenneRandom& random) {
  Save10GameServices services = test::fakeSave10Services("Europe/Berlin");
  // Fresh identifiers across the reloaded games of one trip, so that no new one repeats an earlier one.
  static std::uint8_t issued = 0;
  services.entropy = [] {
    InstanceEntropy bytes{};
    bytes[1] = ++issued;
    return bytes;
  };
  auto game = std::make_unique<test::HeldGame>(
      test::shippedWorld(), random, [] { return 12; },
      [] {
        return CalendarDay{2024, 5, 13, 0};
      },
      [] { return std::int64_t{1700000000}; }, std::move(services));
  game->localization.setLanguagePreference("en");
  game->newGame();
  (void)game->takeOutputs();
  return game;
}

// The game written to a save and read into a new game object.
std::unique_ptr<test::HeldGame> daycareReloaded(test::PlayedGame& game, MersenneRandom& random) {
  // The player hears out what is still waiting, as before any save.
  for (int guard = 0; guard < 10 && !game.isSafePoint(); ++guard) (void)test::pressAndHear(game, Action::Confirm);
  game.featureContext().coreMenus.leaveMenu();
  game.menus().clear();
  (void)game.takeOutputs();
  std::ostringstream out;
  test::writeSave(game.whole(), out);
  std::unique_ptr<test::HeldGame> loaded = daycareGame(random);
  std::istringstream in(out.str());
  test::readSave(loaded->whole(), in);
  (void)loaded->takeOutputs();
  return loaded;
}

void daycareRow(test::PlayedGame& game, int row) {
  game.menus().select(row);
  (void)test::pressAndHear(game, Action::Confirm);
}

void talkToKeeper(test::PlayedGame& game) {
  const Map& room = test::shippedWorld().maps.at("klang_daycare");
  ASSERT_FALSE(room.actors.empty());
  game.featureContext().core.interact(room.actors.front());
  ASSERT_EQ(game.menus().current(), "daycare");
}

// Walks out of the Day Care and back until the condition holds; false when it never did.
template <typename Condition>
bool daycareWalkUntil(test::PlayedGame& game, Condition condition, int limit) {
  for (int step = 0; step < limit; ++step) {
    game.menus().clear();
    game.feature<WorldOperations>().moveInDirection(game.state.map == "klang_daycare" ? kEast : kWest, false);
    (void)game.takeOutputs();
    // The step's narration is heard out, so what it queued to follow (after a hatch) runs as it would in play.
    for (int guard = 0; guard < 20 && !game.outputQueue().deferredSteps().empty(); ++guard)
      game.outputQueue().takeStep()();
    (void)game.takeOutputs();
    if (condition()) return true;
  }
  return false;
}

TEST(DaycareTrip, LeaveWalkHatchAndCollectAcrossSaves) {
  MersenneRandom random(70);
  std::unique_ptr<test::HeldGame> game = daycareGame(random);
  State state = game->state;
  const auto partner = [&](std::uint32_t personality, std::uint32_t trainerId, std::int32_t species = 1) {
    Zevuduz zevuduz = createZevuduz(test::shippedWorld(), species, 20, nullptr, trainerId);
    zevuduz.personality = personality;
    zevuduz.instanceId = game->featureContext().core.reserveZevuduzInstanceId();
    return zevuduz;
  };
  state.party = {partner(0x00, 65535), partner(0xFF, 777), partner(0xFF, 65535, 4)};
  state.map = "klang_daycare";
  state.money = 10000;
  game->restoreState(state);
  (void)game->takeOutputs();

  talkToKeeper(*game);
  daycareRow(*game, 0);
  ASSERT_EQ(game->menus().current(), "daycaredeposit");
  daycareRow(*game, 0);
  daycareRow(*game, 0);
  daycareRow(*game, 0);
  ASSERT_EQ(game->state.daycare.size(), 2u);
  ASSERT_EQ(game->state.party.size(), 1u);

  MersenneRandom secondRandom(71);
  game = daycareReloaded(*game, secondRandom);
  ASSERT_EQ(game->state.daycare.size(), 2u);
  const std::int32_t experienceLeft = game->state.daycare[0].experience;
  test::PlayedGame* walker = game.get();
  ASSERT_TRUE(daycareWalkUntil(
      *walker, [walker] { return !walker->state.nursery.empty(); }, 256 * 40));
  EXPECT_GT(game->state.daycare[0].experience, experienceLeft) << "they grew while the player walked";

  MersenneRandom thirdRandom(72);
  game = daycareReloaded(*game, thirdRandom);
  ASSERT_EQ(game->state.nursery.size(), 1u);
  if (game->state.map != "klang_daycare") game->feature<WorldOperations>().moveInDirection(kWest, false);
  talkToKeeper(*game);
  daycareRow(*game, 4);
  ASSERT_EQ(game->state.party.size(), 2u);
  ASSERT_GT(game->state.party[1].eggSteps, 0);
  EXPECT_EQ(game->state.party[1].eggOrigin->receivedAt, 1);

  MersenneRandom fourthRandom(73);
  game = daycareReloaded(*game, fourthRandom);
  walker = game.get();
  ASSERT_TRUE(daycareWalkUntil(
      *walker, [walker] { return walker->state.party[1].eggSteps == 0; }, 255 * 30));
  EXPECT_GT(game->state.party[1].hp, 0);
  EXPECT_TRUE(game->state.caught.contains(game->state.party[1].species));

  MersenneRandom fifthRandom(74);
  game = daycareReloaded(*game, fifthRandom);
  if (game->state.map != "klang_daycare") game->feature<WorldOperations>().moveInDirection(kWest, false);
  std::int32_t price = 0;
  for (const Zevuduz& kept : game->state.daycare) price += 100 + 100 * (kept.level - kept.daycareLevel);
  const std::int32_t money = game->state.money;
  talkToKeeper(*game);
  daycareRow(*game, 2);
  daycareRow(*game, 2);
  EXPECT_TRUE(game->state.daycare.empty());
  EXPECT_EQ(game->state.party.size(), 4u);
  EXPECT_EQ(game->state.money, money - price);
  EXPECT_EQ(game->state.party[2].daycareLevel, 0);
}

}  // namespace
}  // namespace yorl
