// A small world of journal people: a quest giver, a surveyor, a hint giver whose berries lie in the
// forest, a briefing with its report, a story step the journal does not list, a caretaker and a researcher with a
// walking post on the route and a fishing post at the shore.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/database.h"
#include "game/base/feature_groups.h"
#include "game/game.h"
#include "game/journal/journal_feature.h"
#include "game/journal/research_feature.h"
#include "game/world/world_fixture.h"

namespace yorl::test {

class JournalTown : public SmallWorld {
 protected:
  JournalTown() {
    for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
             {"potion", "Potion"}, {"berry", "Berry"}, {"parcel", "Parcel"}, {"greatball", "Great Ball"}}) {
      database.items[id].identifier = id;
      messages["terms.item." + id] = name;
    }
    messages["terms.species.16"] = "Sparrit";
    messages["terms.species.129"] = "Flopfish";
    allowWildSpecies(database, 16);
    allowWildSpecies(database, 129);

    person("town", "quester", "quest", "Quinn").requiredItem = "potion";
    person("town", "surveyor", "survey", "Sue").requiredItem = "25,1,";
    person("town", "hinter", "npc", "Hal");
    database.events["hinter"] = LocalEvent{"hint", "", "berry", "forest", "town"};
    for (const char* object : {"berry_a", "berry_b"}) {
      WorldObject berry;
      berry.id = object;
      berry.kind = "item";
      berry.item = "berry";
      database.maps["forest"].objects.push_back(berry);
    }
    database.story["parcel_brief"] = StoryEntry{"", "", "", 1, true};
    database.story["parcel_report"] = StoryEntry{"", "parcel", "", 1, true};
    database.story["quiet_step"] = StoryEntry{"", "", "", 1, false};
    person("town", "parcel_brief", "story", "Bea");
    person("lab", "parcel_report", "story", "Rita");
    person("town", "quiet_step", "story", "Quiet");
    person("town", "keeper", "gift", "Agnes");
    for (const char* part : {"history", "motivation", "care", "farewell", "revisit"}) {
      messages[std::string("world.gift_stories.keeper.") + part] = std::string("Keeper ") + part + ".";
    }
    database.giftStories["keeper"] = GiftStory{
        "world.gift_stories.keeper.history", "world.gift_stories.keeper.motivation", "world.gift_stories.keeper.care",
        "world.gift_stories.keeper.farewell", "world.gift_stories.keeper.revisit"};
    database.zevuduzGifts["keeper"] = ZevuduzGift{1, 5, "caught:2"};

    Actor& scholar = person("lab", "scholar", "research", "Timo");
    scholar.reward = 500;
    scholar.giftItem = "greatball";
    person("route1", "walk_post", "research_station", "Meadow Post");
    person("shore", "fish_post", "research_station", "Shore Post");
    database.researchObservations["walk_post"] =
        ResearchObservation{"scholar", "route1", 16, "walking", "01", "", "", "", "", {}};
    database.researchObservations["fish_post"] =
        ResearchObservation{"scholar", "shore", 129, "fishing", "012", "", "", "", "", {"shore", "cave"}};
    database.researcherStations["scholar"] = {"walk_post", "fish_post"};
    station("walk_post", "Sparrits at the gate", "Watch a Sparrit on the route.", "Lovely!");
    station("fish_post", "Flopfish at the shore", "Fish a Flopfish at the shore.", "Well done!");

    database.localization = Localization();
    database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
    game->localization = database.localization;
    game->feature<WorldOperations>().indexActors();
    game->state.inventory.clear();
    game->state.money = 0;
    game->state.map = "lab";
  }

  Actor& person(const std::string& room, const std::string& id, const std::string& role, const std::string& name) {
    Actor actor = character(id, role, name);
    actor.dialogue = LocalizedText(name + " asks for help.");
    actor.afterDialogue = LocalizedText(name + " says thanks.");
    database.maps[room].actors.push_back(actor);
    return database.maps[room].actors.back();
  }

  void station(const std::string& id, const std::string& label, const std::string& description,
               const std::string& response) {
    const std::string key = "world.research_observations." + id + ".";
    messages[key + "label"] = label;
    messages[key + "description"] = description;
    messages[key + "response"] = response;
  }

  // The quest giver stands in the forest as well; the actor index, which refuses such content, is not asked again.
  void questGiverInTwoRooms() { database.maps["forest"].actors.push_back(actor("quester")); }

  const Actor& actor(const std::string& id) const {
    for (const auto& [room, map] : database.maps) {
      for (const Actor& one : map.actors) {
        if (one.id == id) return one;
      }
    }
    throw std::out_of_range(id);
  }

  JournalFeature& journal() { return *game->findFeature<JournalFeature>(); }
  ResearchFeature& research() { return *game->findFeature<ResearchFeature>(); }

  // Talks to the character and runs what it queued; every text said, in order.
  std::vector<std::string> talk(const std::string& id) { return talkWith(actor(id)); }

  // The help of the row of the open menu; every text said.
  std::vector<std::string> helpOf(int row) {
    game->takeOutputs();
    game->menus().select(row);
    game->menuEntryHelp();
    return texts();
  }

  // The ids of one journal list.
  std::vector<std::string> listed(JournalCategory category) {
    std::vector<std::string> ids;
    for (const JournalRow& row : journal().journalRows(category)) ids.push_back(row.id + "@" + row.room);
    return ids;
  }

  Messages messages = worldMessages();
};

}  // namespace yorl::test
