// The Vs. Seeker: who answers it by room and trainer, its charge, the list and the confirmation with their help and
// back, and the rematch against the trainer's own team.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/items/items_feature.h"
#include "game/links/battle_links.h"
#include "game/phone/phone_bench.h"
#include "game/phone/phone_feature.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"

namespace yorl::test {
namespace {

using Texts = std::vector<std::string>;

// Drives the Vs. Seeker from its use to the rematch, in the bench's world with one beaten trainer,
// Bo, added on route1. Using it opens the menu seeker, a choice there opens seekerconfirm with the
// trainer's id, and confirming starts the battle. The value tag seeker holds the charge still
// missing: zero is full, and it goes to 100 when the battle starts. Several tests change the state
// between these steps to see that it is read again.
const std::string kNoResponse =
    "No one here responds to the Vs. Seeker. Use it beside a route Trainer you have already defeated. Gym Trainers, "
    "route guards and Voduz do not respond. The charge is kept.";

class VsSeeker : public PhoneWorldBench {
 protected:
  VsSeeker() {
    Item seeker;
    seeker.identifier = "vs_seeker";
    seeker.category = "field_tool";
    database.items["vs_seeker"] = seeker;
    database.maps["cave"].areaKind = "cave";
    // Cave and house become route rooms too, so a refusal there comes from the kind of room and
    // not from a missing route entry.
    for (const char* room : {"cave", "house"}) database.routeRooms[room] = "route_1";
    addTrainer("route1", "bo", "Ranger Bo");
    game->state.inventory["vs_seeker"] = 1;
    game->state.defeated.insert("bo");
  }

  // Prize and team are both needed for a trainer to respond. The returned reference points into
  // the room's actor vector, so adding another trainer to that room can invalidate it. The actors
  // are indexed again after the push so that the new one can be found by id.
  Actor& addTrainer(const std::string& room, const std::string& id, const std::string& name) {
    Actor trainer = character(id, "trainer", name);
    trainer.reward = 250;
    trainer.team = {contactMember(25, 12), contactMember(74, 14)};
    database.maps[room].actors.push_back(trainer);
    world().indexActors();
    return database.maps[room].actors.back();
  }

  Texts use() {
    // Drops what earlier steps left in the queue, so the returned texts belong to this use alone.
    game->takeOutputs();
    phone().useVsSeeker();
    return texts();
  }
  Texts back() {
    game->takeOutputs();
    game->back();
    return texts();
  }
};

TEST_F(VsSeeker, OnlyBeatenRouteTrainersOutsideCavesHousesArenasAndGuardsRespond) {
  struct Case {
    const char* what;
    std::string room;
    std::string id;
    std::function<void(Database&, Actor&)> setUp;
    bool responds;
  };
  const auto none = [](Database&, Actor&) {};
  // The guard and the champion have the same room, prize and team as the first case; only their
  // ids make them refuse.
  const std::vector<Case> cases = {
      {"a beaten route trainer", "route1", "t1", none, true},
      {"another route room", "meadow", "t2", none, true},
      {"never beaten", "route1", "t3", [](Database&, Actor& a) { a.id = "t3x"; }, false},
      {"not a trainer", "route1", "t4", [](Database&, Actor& a) { a.role = "npc"; }, false},
      {"no prize", "route1", "t5", [](Database&, Actor& a) { a.reward = 0; }, false},
      {"no team", "route1", "t6", [](Database&, Actor& a) { a.team.clear(); }, false},
      {"a cave", "cave", "t7", none, false},
      {"an indoor room", "house", "t8", none, false},
      {"not a route room", "town", "t9", none, false},
      {"a route guard", "route1", "watch_bridge", none, false},
      {"the champion", "route1", "trainer_champion", none, false},
      {"an arena's trainer", "route1", "gym_pia", [](Database& d, Actor&) { d.arenas["leader_x"] = {"gym_pia"}; },
       false},
      {"a story character", "route1", "t10", [](Database& d, Actor&) { d.story["t10"] = StoryEntry{}; }, false},
  };
  for (const Case& c : cases) {
    Actor& trainer = addTrainer(c.room, c.id, "Someone");
    // The case's id counts as beaten before setUp runs. That is how t3 ends up unbeaten: it
    // becomes t3x, which is not among the defeated. Since setUp may change an id, the actors are
    // indexed once more.
    game->state.defeated.insert(c.id);
    c.setUp(database, trainer);
    world().indexActors();
    game->state.map = c.room;
    EXPECT_EQ(phone().seekerRoomAllowed(trainer), c.responds) << c.what;
  }
  game->state.map = "nowhere";
  EXPECT_THROW(phone().seekerRoomAllowed(*world().findActor("bo")), std::out_of_range);
}

TEST_F(VsSeeker, ItNeedsTheItemNoChallengeAndAFullCharge) {
  game->findFeature<TowerFeature>()->run().active = true;
  EXPECT_EQ(use(), Texts{"The Vs. Seeker is not available right now."});
  game->findFeature<TowerFeature>()->run().active = false;
  game->state.inventory.erase("vs_seeker");
  EXPECT_EQ(use(), Texts{"The Vs. Seeker is not available right now."});
  game->state.inventory["vs_seeker"] = 1;
  // One step is missing until the charge is full; the phoneStep below takes the tag from 1 to 0.
  setPhoneValue(game->state, "seeker", 1);
  EXPECT_EQ(use(), Texts{"The Vs. Seeker recharges as you travel."});
  phone().phoneStep();
  game->state.map = "town";
  EXPECT_EQ(use(), Texts{kNoResponse});
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_EQ(value("seeker"), 0);
}

TEST_F(VsSeeker, ChoosingATrainerOffersTheRematchAndConfirmingStartsIt) {
  use();
  ASSERT_EQ(game->menus().current(), "seeker");
  EXPECT_EQ(game->menus().rows(), Texts{"Ranger Bo, rematch"});
  // These are the ids behind the spoken rows; the confirmation menu carries the chosen one after
  // its colon.
  EXPECT_EQ(phone().seekerRows(), Texts{"bo"});
  game->takeOutputs();
  game->menuEntryHelp();
  EXPECT_EQ(texts(), Texts{"Finds trainers who want a rematch. The charge is only used when you confirm a battle."});

  const Texts offer = pick(0);
  ASSERT_FALSE(offer.empty());
  EXPECT_EQ(offer.front(),
            "Ranger Bo: Another round? I will use my previous team. Sparkmouse, Level 12. Pebblefist, Level 14. Prize "
            "money: 250 Riredorided; doubled with a participating Dizirud holding an Amulet Coin. Normal battle costs "
            "and loss of money on defeat apply.");
  ASSERT_EQ(game->menus().current(), "seekerconfirm:bo");
  EXPECT_EQ(game->menus().rows(), Texts{"Start rematch"});
  // Back from the confirmation lists the trainers again.
  back();
  EXPECT_EQ(game->menus().current(), "seeker");
  pick(0);

  // No one able to battle: the charge is kept.
  for (Zevuduz& each : game->state.party) each.hp = 0;
  EXPECT_EQ(pick(0), Texts{"You need a Dizirud that can battle. The charge is kept."});
  EXPECT_EQ(value("seeker"), 0);
  // One member able to battle is enough, and it need not be the first. The refused confirmation
  // has stayed open, so the same row now starts the battle.
  game->state.party[1].hp = 5;
  pick(0);
  ASSERT_TRUE(game->battle.running);
  EXPECT_EQ(game->battle.trainerId, "bo");
  ASSERT_EQ(game->battle.opponents.size(), 2U);
  EXPECT_EQ(game->battle.opponents[1].species, 74);
  EXPECT_EQ(game->battle.opponents[1].level, 14);
  EXPECT_EQ(value("seeker"), 100);
}

TEST_F(VsSeeker, AChoiceThatNoLongerHoldsIsRefused) {
  use();
  // The list was opened at full charge; the choice looks at the charge again and refuses.
  setPhoneValue(game->state, "seeker", 5);
  EXPECT_EQ(pick(0), Texts{"This rematch is not available right now."});
  EXPECT_FALSE(game->battle.running);
  game->menus().markOpen("seekerconfirm:nobody");
  EXPECT_EQ(pick(0), Texts{"This rematch is not available right now."});
}

TEST_F(VsSeeker, BackFromTheListReturnsWhereItWasUsedFrom) {
  ItemsFeature& party = *game->findFeature<ItemsFeature>();
  // From the Bag list.
  party.openItemList(false, "");
  ASSERT_EQ(game->menus().current(), "inventory");
  EXPECT_TRUE(party.travelToolsMenu("vs_seeker"));
  ASSERT_EQ(game->menus().current(), "seeker");
  back();
  EXPECT_EQ(game->menus().current(), "inventory");

  // From the item's quick action menu.
  party.quickActionMenu("vs_seeker");
  // The menu's id is kept before the use, since the list takes its place and back has to restore
  // exactly this one.
  const std::string quick = game->menus().current();
  ASSERT_TRUE(quick.starts_with("shortcutitem:")) << quick;
  use();
  back();
  EXPECT_EQ(game->menus().current(), quick);

  // From nowhere: the list closes.
  game->menus().close();
  use();
  EXPECT_EQ(back(), Texts{"Back."});
  EXPECT_TRUE(game->menus().current().empty());
}

}  // namespace
}  // namespace yorl::test
