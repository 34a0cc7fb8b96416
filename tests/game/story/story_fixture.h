// A small town of story people: a parcel family with briefing, request and report steps, a trader who takes one of
// two items, a step that names only unknown items, a Fly step, the Husknut craftsman and a caretaker whose gift
// waits for a flag.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/story/story_feature.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

// Extends the small world with the items, story steps, people and texts that the story tests
// share. The constructor first fills the database and the message table, then builds the catalog
// from the messages, hands it to the game and indexes the new people; that order matters, as each
// later part reads what the earlier ones stored. Tests then change game->state directly and use
// talk, actor, story and held to act and to look at the result.
class StoryTown : public SmallWorld {
 protected:
  StoryTown() {
    // "lantern" and "candle" are left out on purpose of this list: ghost_request asks for them and
    // must find no such items.
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{{"potion", "Potion"},
                                                                                   {"berry", "Berry"},
                                                                                   {"parcel", "Parcel"},
                                                                                   {"greatball", "Great Ball"},
                                                                                   {"hm02", "HM02"},
                                                                                   {"pt_hm02", "Fly Page"},
                                                                                   {"red_husknut", "Red Husknut"},
                                                                                   {"levelball", "Level Ball"}}) {
      database.items[id].identifier = id;
      messages["terms.item." + id] = name;
    }
    messages["descriptions.item.berry"] = "A sweet fruit.";
    database.items["red_husknut"].category = "husknut";
    // For a Husknut this names the Ball that the craftsman makes from it.
    database.items["red_husknut"].machineMove = "levelball";
    // The values are positional: condition, comma-separated items to hand in, reward and reward
    // count come first. parcel_report, for example, takes a parcel and gives 2 greatball.
    database.story["parcel_brief"] = StoryEntry{"", "", "", 1, true};
    database.story["parcel_request"] = StoryEntry{"", "", "", 1, true};
    database.story["parcel_report"] = StoryEntry{"", "parcel", "greatball", 2, true};
    // Potion is both accepted and given, so handing one in frees a place for one of the five that
    // come back.
    database.story["trade_request"] = StoryEntry{"", "potion,berry", "potion", 5, false};
    database.story["ghost_request"] = StoryEntry{"", "lantern,candle", "", 1, false};
    database.story["fly_request"] = StoryEntry{"", "parcel", "hm02", 1, false};
    database.story["level_request"] = StoryEntry{"flag:heard,party_level:12", "", "", 1, false};
    person("parcel_brief", "story", "Bea");
    person("parcel_report", "story", "Rita");
    person("trade_request", "story", "Tom");
    person("ghost_request", "story", "Gus");
    person("fly_request", "story", "Finn");
    person("tobin", "craft", "Tobin");
    person("keeper", "gift", "Agnes");
    for (const char* part : {"history", "motivation", "care", "farewell", "revisit"}) {
      messages[std::string("world.gift_stories.keeper.") + part] = std::string("Keeper ") + part + ".";
    }
    database.giftStories["keeper"] = GiftStory{
        "world.gift_stories.keeper.history", "world.gift_stories.keeper.motivation", "world.gift_stories.keeper.care",
        "world.gift_stories.keeper.farewell", "world.gift_stories.keeper.revisit"};
    // Species 1 at level 5, given only while the flag "ready" is set.
    database.zevuduzGifts["keeper"] = ZevuduzGift{1, 5, "flag:ready"};
    allowWildSpecies(database, 1);
    messages["world.room.town.name"] = "town name";
    // Comes after the last message is written, because the catalog is built from the table as it
    // stands here.
    database.localization = Localization();
    database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
    game->localization = database.localization;
    // The people joined the town after the base class had set up the game, so the actors are
    // indexed again.
    game->feature<WorldOperations>().indexActors();
    // A new State already holds balls and potions; clearing them lets tests count from zero.
    game->state.inventory.clear();
  }

  // "says hello" marks the words before a step is done and "says thanks" those after it, which
  // lets tests tell the two apart.
  void person(const std::string& id, const std::string& role, const std::string& name) {
    Actor actor = character(id, role, name);
    actor.dialogue = LocalizedText(name + " says hello.");
    actor.afterDialogue = LocalizedText(name + " says thanks.");
    database.maps["town"].actors.push_back(actor);
  }

  const Actor& actor(const std::string& id) const {
    for (const Actor& one : database.maps.at("town").actors) {
      if (one.id == id) return one;
    }
    // A mistyped id ends the test with that id instead of handing back a wrong person.
    throw std::out_of_range(id);
  }

  StoryFeature& story() { return *game->findFeature<StoryFeature>(); }

  // Talks to the character and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) { return talkWith(actor(id)); }

  // A missing entry counts as 0, and looking it up with find adds none to the Bag.
  std::int32_t held(const std::string& item) const {
    const auto found = game->state.inventory.find(item);
    return found == game->state.inventory.end() ? 0 : found->second;
  }

  // Although declared last, it is initialised before the constructor's body runs, which adds the
  // town's texts to it.
  Messages messages = worldMessages();
};

}  // namespace yorl::test
