// Talking to characters: every built-in role's reply, trainers and their arena, quest and survey rewards with
// their limits, a leader's gift, the thanks of beaten trainers and the travel advice of guides.
#include <limits>

#include <gtest/gtest.h>

#include "game/links/battle_links.h"
#include "game/world/world_bench.h"

namespace yorl::test {
namespace {

// Checks what characters say and hand over when the player talks to them, mostly by comparing the
// exact spoken lines. The fixture starts from no victories, an empty bag and no money, builds an
// actor called Kim and sends it through core.interact. Tests prepare the shared state or the
// database, talk, and then look at the texts, menus, queued steps and inventory. Several talk
// repeatedly to one actor, so later expectations depend on what earlier talks left behind.
class Talking : public SmallWorldBench {
 protected:
  Talking() {
    state().defeated.clear();
    state().inventory.clear();
    state().money = 0;
  }

  // Id and role are separate because either can decide the reply: with the role "npc" a villager
  // only greets, while trade_vezad offers a trade. The two dialogues differ so that the words show
  // which one was used.
  Actor person(const std::string& id, const std::string& role) {
    Actor actor = character(id, role, "Kim");
    actor.dialogue = LocalizedText("Hello.");
    actor.afterDialogue = LocalizedText("Thanks.");
    return actor;
  }

  // Talks and returns the texts spoken.
  std::vector<std::string> talk(const Actor& actor) {
    core.interact(actor);
    return texts();
  }
};

TEST_F(Talking, EveryBuiltInRoleAnswers) {
  // The step has no text of its own, so the elder's hint comes from the catalog key naming target
  // and room. That message must be added before the catalog is built from messages.
  database.journey = {JourneyStep{"ranger", "route1", LocalizedText("")}};
  Messages messages = worldMessages();
  messages["world.journey.ranger.route1.hint"] = "Beat the ranger on route 1.";
  database.localization = catalogLocalization(messages);
  bench.setLocalization(database.localization);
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
    EXPECT_TRUE(outputs().inConversation());
  }
  // The trade partner is the last case, so its menu is the one still open here; reordering the
  // cases would break this check.
  EXPECT_EQ(menus().current(), "tradepartner");
  EXPECT_EQ(menus().rows().size(), 1U);
  state().defeated.insert("leader_zaza");
  EXPECT_EQ(talk(person("guide", "npc")),
            std::vector<std::string>{"Kim: You have earned your Badge! The local guard will now let you continue to "
                                     "the next part of your journey. The rest stops and side paths remain open to "
                                     "you."});
}

TEST_F(Talking, LinkCountersOnlyOutsideBattles) {
  talk(person("counter", "link_battle"));
  EXPECT_EQ(menus().current(), "link_battle");
  EXPECT_EQ(core.requested, static_cast<Action>(45));
  menus().close();
  // Clears the first counter's request; otherwise the last check would find that one instead of
  // showing that the running battle held back a new one.
  core.requested.reset();
  battle().running = true;
  EXPECT_TRUE(talk(person("counter", "link_trade")).empty());
  EXPECT_FALSE(core.requested.has_value());
}

TEST_F(Talking, TrainersNeedAPartyAndTheArenaTrainersFirst) {
  Actor leader = person("leader_zaza", "leader");
  leader.team = {member(12)};
  state().party.clear();
  EXPECT_EQ(talk(leader), std::vector<std::string>{"You need a Dizirud first."});
  state().party = {member()};
  // Two required trainers who each stand in two rooms, named in room-id order.
  database.arenas["leader_zaza"] = {"ace", "kid"};
  // Rooms are filled town first and kid first, while the reply names ace before kid and cave
  // before town, so it cannot follow insertion order.
  for (const char* room : {"town", "cave"}) {
    database.maps[room].actors.push_back(character("kid", "trainer", "Kid"));
    database.maps[room].actors.push_back(character("ace", "trainer", "Ace"));
  }
  EXPECT_EQ(talk(leader),
            std::vector<std::string>{"Kim: Before we battle for the Badge, show our Trainers what you can "
                                     "do. You still need to face: Ace in cave name. Ace in town name. "
                                     "Kid in cave name. Kid in town name. "});
  EXPECT_TRUE(outputs().deferredSteps().empty());
  // Replaces the whole set, which leaves leader_zaza unbeaten: the leader now greets and queues
  // one step instead of listing names.
  state().defeated = {"ace", "kid"};
  EXPECT_EQ(talk(leader), std::vector<std::string>{"Kim: Hello."});
  ASSERT_EQ(outputs().deferredSteps().size(), 1U);
  // Copied before the queue is cleared, because clearing destroys the stored step. Running the
  // step, not the talk, starts the battle.
  const auto step = outputs().deferredSteps().front();
  outputs().clearSteps();
  step();
  EXPECT_TRUE(battle().running);
  EXPECT_EQ(battle().trainerId, "leader_zaza");
}

TEST_F(Talking, BeatenTrainersThankAndLeadersGiveTheirGiftOnce) {
  Actor leader = person("leader_zaza", "leader");
  leader.giftItem = "berry";
  leader.team = {member(12)};
  state().defeated.insert("leader_zaza");
  // At 9999 berries one more does not fit. The refusal must leave the gift unclaimed, as the next
  // talk, with 1 berry held, hands it over and reaches 2.
  state().inventory["berry"] = 9999;
  const std::vector<std::string> full = talk(leader);
  EXPECT_EQ(full, (std::vector<std::string>{"Kim: Thanks.",
                                            "Kim: You do not have room for my reward yet. I will keep it for you."}));
  state().inventory["berry"] = 1;
  EXPECT_EQ(talk(leader), (std::vector<std::string>{"Kim: Thanks.", "Kim gives you Berry for your victory!"}));
  EXPECT_EQ(state().inventory["berry"], 2);
  EXPECT_TRUE(state().flags.contains("leader-gift:leader_zaza"));
  EXPECT_EQ(talk(leader), std::vector<std::string>{"Kim: Thanks."});
  Actor silent = person("ranger", "trainer");
  silent.afterDialogue = LocalizedText("");
  state().defeated.insert("ranger");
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
  // The reward is 3 berries and 100 money; 9996 + 3 = 9999 still fits, 9997 + 3 does not. When the
  // berry is itself the wanted item, one is handed in first, so 9997 - 1 + 3 = 9999 fits. For
  // money, most - 99 + 100 would be one above the largest int32.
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
    state().inventory = {{"berry", c.held}, {"potion", 1}};
    state().money = c.money;
    EXPECT_EQ(world().rewardFits(seeker), c.fits);
  }
  state().inventory = {{"berry", 0}, {"potion", 1}};
  state().money = 0;
  seeker.requiredItem = "potion";
  EXPECT_EQ(talk(seeker), std::vector<std::string>{"Kim: Thanks. You receive Berry ×3 and 100 Riredorided."});
  // The potion entry stays in the map with count 0 rather than being removed, and the comparison
  // relies on that.
  EXPECT_EQ(state().inventory, (std::map<std::string, std::int32_t>{{"berry", 3}, {"potion", 0}}));
  EXPECT_EQ(state().money, 100);
  // The finished quest is remembered, so even with no potion left the seeker thanks instead of
  // asking again.
  EXPECT_EQ(talk(seeker), std::vector<std::string>{"Kim: Thanks."});
}

TEST_F(Talking, SurveysNameWhatIsStillMissing) {
  Actor surveyor = person("surveyor", "survey");
  // A survey's required item holds species numbers parted by commas. Only Seedling is reported
  // missing, so 25 already counts as caught and inserting 1 completes the list.
  surveyor.requiredItem = "25,1";
  surveyor.giftItem = "berry";
  Messages messages = worldMessages();
  database.localization = catalogLocalization(messages);
  bench.setLocalization(database.localization);
  EXPECT_EQ(talk(surveyor), std::vector<std::string>{"Kim: Hello. Still missing: Seedling. "});
  state().caught.insert(1);
  EXPECT_EQ(talk(surveyor), std::vector<std::string>{"Kim: Thanks. You receive Berry ×3 and 0 Riredorided."});
  EXPECT_EQ(state().inventory["berry"], 3);
  EXPECT_EQ(talk(surveyor), std::vector<std::string>{"Kim: Your findings have already helped me. Thank you again!"});
  surveyor.id = "broken";
  // An entry that is not a number throws instead of being skipped. The changed id keeps anything
  // recorded for surveyor from answering first.
  surveyor.requiredItem = "25,x";
  EXPECT_THROW(core.interact(surveyor), std::invalid_argument);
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
  // The rows pin the precedence: an empty party wins even with both targets beaten, and a missing
  // site:gsball wins over tower_completed once story:kj_gs is set. Without the story flag the ball
  // is skipped, and tower_best:7 is enough to move on from the tower to the mirror.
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
    if (!c.party) state().party.clear();
    if (c.party) state().party = {member()};
    state().defeated = c.defeated;
    state().flags = c.flags;
    EXPECT_EQ(world().travelAdviceKey(), c.key);
  }
  state().party.clear();
  // travelAdvice puts the actor's own greeting before the resolved text and leaves out the
  // speaker's name.
  EXPECT_EQ(world().travelAdvice(person("elder", "guide")),
            "Hello. Ziva's lab in Dawnvale was brightly lit early this morning. She had prepared three little food "
            "bowls and was watching for a new visitor.");
}

}  // namespace
}  // namespace yorl::test
