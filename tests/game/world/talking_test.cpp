// Talking to characters: every built-in role's reply, trainers and their arena, quest and survey rewards with
// their limits, a leader's gift, the thanks of beaten trainers and the travel advice of guides.
#include <limits>

#include <gtest/gtest.h>

#include "game/links/battle_links.h"
#include "game/world/world_fixture.h"

namespace yorl::test {
namespace {

class Talking : public SmallWorld {
 protected:
  Talking() {
    game->state.defeated.clear();
    game->state.inventory.clear();
    game->state.money = 0;
  }

  Actor person(const std::string& id, const std::string& role) {
    Actor actor = character(id, role, "Kim");
    actor.dialogue = LocalizedText("Hello.");
    actor.afterDialogue = LocalizedText("Thanks.");
    return actor;
  }

  // Talks and returns the texts spoken.
  std::vector<std::string> talk(const Actor& actor) {
    game->interact(actor);
    return texts();
  }
};

TEST_F(Talking, EveryBuiltInRoleAnswers) {
  database.journey = {JourneyStep{"ranger", "route1", LocalizedText("")}};
  Messages messages = worldMessages();
  messages["world.journey.ranger.route1.hint"] = "Beat the ranger on route 1.";
  database.localization = catalogLocalization(messages);
  game->localization = database.localization;
  struct Case {
    const char* id;
    const char* role;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"elder", "guide", {"Kim: Hello. Beat the ranger on route 1."}},
      {"guide", "npc", {"Kim: Hello."}},
      {"guide_nowhere", "npc", {"Kim: Hello."}},
      {"villager", "npc", {"Kim: Hello."}},
      {"nurse", "healer", {"Kim: Hello. Your team is healed. HP and PP are restored."}},
      {"fighter", "towerfighter", {"Register for a challenge at reception first."}},
      {"seeker", "quest", {"Kim: Hello."}},
      {"park_keeper",
       "npc",
       {"Rivu: In the catching contest, your catch is judged by its species, level and remaining HP.",
        "Enter the catching contest. 1 of 2"}},
      {"trade_vezad",
       "npc",
       {"Vezad: We can make a quick trade. You will get your companion straight back. Some Dizirud evolve when "
        "traded, and some need to hold an item.",
        "Sparkmouse. 1 of 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(talk(person(c.id, c.role)), c.said);
    EXPECT_TRUE(game->outputQueue().inConversation());
  }
  EXPECT_EQ(game->menus().current(), "tradepartner");
  EXPECT_EQ(game->menus().rows().size(), 1U);
  game->state.defeated.insert("leader_zaza");
  EXPECT_EQ(talk(person("guide", "npc")),
            std::vector<std::string>{"Kim: You have earned your Badge! The local guard will now let you continue to "
                                     "the next part of your journey. The rest stops and side paths remain open to "
                                     "you."});
}

TEST_F(Talking, LinkCountersOnlyOutsideBattles) {
  talk(person("counter", "link_battle"));
  EXPECT_EQ(game->menus().current(), "link_battle");
  EXPECT_EQ(game->flow().requestedAction, static_cast<Action>(45));
  game->menus().close();
  game->flow().requestedAction.reset();
  game->battle.running = true;
  EXPECT_TRUE(talk(person("counter", "link_trade")).empty());
  EXPECT_FALSE(game->flow().requestedAction.has_value());
}

TEST_F(Talking, TrainersNeedAPartyAndTheArenaTrainersFirst) {
  Actor leader = person("leader_zaza", "leader");
  leader.team = {member(12)};
  game->state.party.clear();
  EXPECT_EQ(talk(leader), std::vector<std::string>{"You need a Dizirud first."});
  game->state.party = {member()};
  // Two required trainers who each stand in two rooms, named in room-id order.
  database.arenas["leader_zaza"] = {"ace", "kid"};
  for (const char* room : {"town", "cave"}) {
    database.maps[room].actors.push_back(character("kid", "trainer", "Kid"));
    database.maps[room].actors.push_back(character("ace", "trainer", "Ace"));
  }
  EXPECT_EQ(talk(leader),
            std::vector<std::string>{"Kim: Before we battle for the Badge, show our Trainers what you can "
                                     "do. You still need to face: Ace in cave name. Ace in town name. "
                                     "Kid in cave name. Kid in town name. "});
  EXPECT_TRUE(game->outputQueue().deferredSteps().empty());
  game->state.defeated = {"ace", "kid"};
  EXPECT_EQ(talk(leader), std::vector<std::string>{"Kim: Hello."});
  ASSERT_EQ(game->outputQueue().deferredSteps().size(), 1U);
  const auto step = game->outputQueue().deferredSteps().front();
  game->outputQueue().clearSteps();
  step();
  EXPECT_TRUE(game->battleRunning());
  EXPECT_EQ(game->battle.trainerId, "leader_zaza");
}

TEST_F(Talking, BeatenTrainersThankAndLeadersGiveTheirGiftOnce) {
  Actor leader = person("leader_zaza", "leader");
  leader.giftItem = "berry";
  leader.team = {member(12)};
  game->state.defeated.insert("leader_zaza");
  game->state.inventory["berry"] = 9999;
  const std::vector<std::string> full = talk(leader);
  EXPECT_EQ(full, (std::vector<std::string>{"Kim: Thanks.",
                                            "Kim: You do not have room for my reward yet. I will keep it for you."}));
  game->state.inventory["berry"] = 1;
  EXPECT_EQ(talk(leader), (std::vector<std::string>{"Kim: Thanks.", "Kim gives you Berry for your victory!"}));
  EXPECT_EQ(game->state.inventory["berry"], 2);
  EXPECT_TRUE(game->state.flags.contains("leader-gift:leader_zaza"));
  EXPECT_EQ(talk(leader), std::vector<std::string>{"Kim: Thanks."});
  Actor silent = person("ranger", "trainer");
  silent.afterDialogue = LocalizedText("");
  game->state.defeated.insert("ranger");
  EXPECT_EQ(talk(silent), std::vector<std::string>{
                              "Kim: Thank you for the battle. We will keep learning from each other on our travels."});
}

TEST_F(Talking, QuestRewardsKeepTheirLimits) {
  Actor seeker = person("seeker", "quest");
  seeker.requiredItem = "potion";
  seeker.giftItem = "berry";
  seeker.reward = 100;
  struct Case {
    const char* name;
    const char* wanted;
    std::int32_t held;
    std::int32_t money;
    bool fits;
  };
  const std::int32_t most = std::numeric_limits<std::int32_t>::max();
  const Case cases[] = {
      {"9996 fit", "potion", 9996, 0, true},
      {"9997 do not", "potion", 9997, 0, false},
      {"9997 with the reward handed in", "berry", 9997, 0, true},
      {"money at the edge", "potion", 0, most - 100, true},
      {"money beyond", "potion", 0, most - 99, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seeker.requiredItem = c.wanted;
    game->state.inventory = {{"berry", c.held}, {"potion", 1}};
    game->state.money = c.money;
    EXPECT_EQ(world().rewardFits(seeker), c.fits);
  }
  game->state.inventory = {{"berry", 0}, {"potion", 1}};
  game->state.money = 0;
  seeker.requiredItem = "potion";
  EXPECT_EQ(talk(seeker), std::vector<std::string>{"Kim: Thanks. You receive Berry ×3 and 100 Riredorided."});
  EXPECT_EQ(game->state.inventory, (std::map<std::string, std::int32_t>{{"berry", 3}, {"potion", 0}}));
  EXPECT_EQ(game->state.money, 100);
  EXPECT_EQ(talk(seeker), std::vector<std::string>{"Kim: Thanks."});
}

TEST_F(Talking, SurveysNameWhatIsStillMissing) {
  Actor surveyor = person("surveyor", "survey");
  surveyor.requiredItem = "25,1";
  surveyor.giftItem = "berry";
  Messages messages = worldMessages();
  database.localization = catalogLocalization(messages);
  game->localization = database.localization;
  EXPECT_EQ(talk(surveyor), std::vector<std::string>{"Kim: Hello. Still missing: Seedling. "});
  game->state.caught.insert(1);
  EXPECT_EQ(talk(surveyor), std::vector<std::string>{"Kim: Thanks. You receive Berry ×3 and 0 Riredorided."});
  EXPECT_EQ(game->state.inventory["berry"], 3);
  EXPECT_EQ(talk(surveyor), std::vector<std::string>{"Kim: Your findings have already helped me. Thank you again!"});
  surveyor.id = "broken";
  surveyor.requiredItem = "25,x";
  EXPECT_THROW(game->interact(surveyor), std::invalid_argument);
}

TEST_F(Talking, TravelAdviceFollowsItsRulesInOrder) {
  database.journey = {JourneyStep{"ranger", "route1", LocalizedText("")},
                      JourneyStep{"ace", "cave", LocalizedText("")}};
  struct Case {
    const char* name;
    bool party;
    std::set<std::string> defeated;
    std::set<std::string> flags;
    const char* key;
  };
  const Case cases[] = {
      {"no partner yet", false, {"ranger", "ace"}, {}, "npc.travel_advice.starter"},
      {"first open target", true, {"ace"}, {}, "world.journey.ranger.route1.hint"},
      {"the later target", true, {"ranger"}, {}, "world.journey.ace.cave.hint"},
      {"the ball before the tower",
       true,
       {"ranger", "ace"},
       {"story:kj_gs", "tower_completed"},
       "npc.travel_advice.relic_ball"},
      {"the tower", true, {"ranger", "ace"}, {"story:kj_gs", "site:gsball"}, "npc.travel_advice.tower"},
      {"the mirror", true, {"ranger", "ace"}, {"tower_best:7"}, "npc.travel_advice.mirror"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.party) game->state.party.clear();
    if (c.party) game->state.party = {member()};
    game->state.defeated = c.defeated;
    game->state.flags = c.flags;
    EXPECT_EQ(world().travelAdviceKey(), c.key);
  }
  game->state.party.clear();
  EXPECT_EQ(world().travelAdvice(person("elder", "guide")),
            "Hello. Ziva's lab in Dawnvale was brightly lit early this morning. She had prepared three little food "
            "bowls and was watching for a new visitor.");
}

}  // namespace
}  // namespace yorl::test
