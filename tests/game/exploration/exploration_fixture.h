// A town with exploration landmarks and sites: a ranger whose report needs a quest flag, a moss patch to collect, a
// watcher on route1 seen only when coming from the town, a survey counter, a stone with two options and a wanderer
// that comes and goes by flags.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/exploration/exploration_feature.h"
#include "game/support/bench_game.h"
#include "game/world/world_bench.h"

namespace yorl::test {

// Fills the small bench world with a town full of landmarks, people and choices, and gives tests
// short ways to use them. The constructor adds actors, objects and options to the database and
// their texts to messages; only then does it build the localization and index the actors, so both
// see everything. Tests then talk, touch or pick, which trigger an interaction, run the queued
// steps and return the texts said. All of them work on the one game and state of the bench, so
// effects add up within a test.
class ExplorationTown : public SmallWorldBench {
 protected:
  ExplorationTown() {
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"potion", "Potion"}, {"berry", "Berry"}, {"moss", "Moss"}, {"flint", "Flint"}}) {
      database.items[id].identifier = id;
      messages["terms.item." + id] = name;
    }
    messages["terms.species.4"] = "Emberling";
    messages["terms.species.7"] = "Shellet";
    Actor& ranger = person("town", "ranger", "quest", "Ranger Ada");
    // The same item as in the condition of the report option below, "item:moss".
    ranger.requiredItem = "moss";
    ranger.giftItem = "berry";
    ranger.reward = 100;
    option("ranger", "look", "", "explore:ranger_look", true);
    option("ranger", "report", "item:moss", "explore:ranger:ready", false).completesQuest = true;
    // The fixture sets no flag named never, so the condition is unmet at first. The second value
    // is a key into messages, not the text itself.
    database.explorationQuests["ranger"] = ExplorationQuest{"flag:never", "world.exploration_quests.ranger.blocked"};
    messages["world.exploration_quests.ranger.blocked"] = "Ada still waits for your report.";

    site("town", "patch", "hidden", "moss", "Moss patch");
    option("patch", "scrape", "", "explore:patch", true).collect = true;
    site("town", "stone", "item", "flint", "Old stone");
    option("stone", "read", "", "", false);
    option("stone", "take", "", "explore:stone", false).collect = true;

    person("route1", "watcher", "trainer", "Wayguard Wim");
    ExplorationOption& watch = option("watcher", "watch", "", "", false);
    // The origin is a room id. The text for a wrong approach is added by hand, since option() does
    // not write that key.
    watch.approachOrigin = "town";
    messages["world.exploration_actions.watcher.watch.approach_blocked"] = "Come down from the town first.";

    Actor& counter = person("town", "counter", "survey", "Counter Cleo");
    counter.requiredItem = "25,4,7";
    counter.giftItem = "potion";
    option("counter", "count", "", "", false).completesQuest = true;
    option("counter", "chat", "", "", false);
    database.explorationQuests["counter"] = ExplorationQuest{"flag:never", "world.exploration_quests.counter.blocked"};
    messages["world.exploration_quests.counter.blocked"] = "Cleo is busy.";

    person("town", "wanderer", "npc", "Wanderer Wes");
    option("wanderer", "follow", "", "", false);
    option("wanderer", "ask", "", "", false);
    // Two flag conditions, neither of which the fixture fulfils; a test sets the flags to move the
    // wanderer in and out.
    database.explorationPresence["wanderer"] = ExplorationPresence{"flag:come", "flag:gone"};

    // The catalog is built from messages as filled so far, so every call of option() has to come
    // before it.
    database.localization = Localization();
    database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
    bench.setLocalization(database.localization);
    world().indexActors();
    // Tests start with an empty bag, so they have to hand out the moss themselves.
    game->state.inventory.clear();
  }

  // The reference points into the room's vector, and the next person added to the same room may
  // move its elements. The constructor therefore finishes the ranger before it adds the counter.
  Actor& person(const std::string& room, const std::string& id, const std::string& role, const std::string& name) {
    Actor actor = character(id, role, name);
    actor.dialogue = LocalizedText(name + " says hello.");
    actor.afterDialogue = LocalizedText(name + " says thanks.");
    database.maps[room].actors.push_back(actor);
    return database.maps[room].actors.back();
  }

  void site(const std::string& room, const std::string& id, const std::string& kind, const std::string& item,
            const std::string& name) {
    WorldObject object;
    object.id = id;
    object.kind = kind;
    object.item = item;
    object.name = LocalizedText(name);
    object.text = LocalizedText(name + " lies here.");
    database.maps[room].objects.push_back(object);
  }

  // An option whose texts are "<identity> label", "<identity> description", "<identity> done" and, with a repeat
  // response, "<identity> again".
  ExplorationOption& option(const std::string& owner, const std::string& identity, const std::string& condition,
                            const std::string& flag, bool repeat) {
    ExplorationOption option;
    option.identity = identity;
    option.label = identity + " label";
    option.description = identity + " description";
    option.response = identity + " done";
    option.condition = condition;
    option.flag = flag;
    // The texts are stored twice, in the option and under this key in messages, and both must stay
    // the same.
    const std::string key = "world.exploration_actions." + owner + "." + identity + ".";
    messages[key + "label"] = option.label;
    messages[key + "description"] = option.description;
    messages[key + "response"] = option.response;
    // Without a repeat response neither the field nor its key is set.
    if (repeat) {
      option.repeatResponse = identity + " again";
      messages[key + "repeat_response"] = option.repeatResponse;
    }
    // The list is created with the first option of an owner. The returned reference holds until
    // the owner's next option is added, so callers use it at once.
    std::vector<ExplorationOption>& options = database.explorationActions[owner];
    options.push_back(option);
    return options.back();
  }

  // An unknown room or id throws, so a typing mistake in a test fails at once instead of yielding
  // an empty actor.
  const Actor& actor(const std::string& room, const std::string& id) const {
    for (const Actor& one : database.maps.at(room).actors) {
      if (one.id == id) return one;
    }
    throw std::out_of_range(id);
  }

  // Searches the town only; objects placed in other rooms are not found.
  const WorldObject& object(const std::string& id) const {
    for (const WorldObject& one : database.maps.at("town").objects) {
      if (one.id == id) return one;
    }
    throw std::out_of_range(id);
  }

  ExplorationFeature& exploration() { return *game->findFeature<ExplorationFeature>(); }

  // Talks to the character of the player's room and runs what it queued; every text said.
  std::vector<std::string> talk(const std::string& id) {
    // Called only to drop the texts left from earlier, so the result holds just this conversation.
    // The actor must be in the player's current room.
    bench.texts();
    core.interact(actor(state().map, id));
    runSteps();
    return texts();
  }

  std::vector<std::string> touch(const std::string& id) {
    game->takeOutputs();
    // A refusal is recorded as a failure but does not stop the helper; the steps still run.
    EXPECT_TRUE(exploration().explorationCollectObject(object(id)));
    runSteps();
    return texts();
  }

  // Chooses the row of the menu "explore:" + owner, whatever menu is open.
  std::vector<std::string> pick(const std::string& owner, int row) {
    game->takeOutputs();
    EXPECT_TRUE(exploration().explorationChoice("explore:" + owner, row));
    runSteps();
    return texts();
  }

  std::int32_t held(const std::string& item) const { return game->state.bagCount(item); }

  // Starts with the texts of the bench world and is filled before the constructor body adds its
  // own.
  Messages messages = worldMessages();
  // The bench seen through the names of a game object.
  BenchGame view{bench};
  BenchGame* const game = &view;
};

}  // namespace yorl::test
