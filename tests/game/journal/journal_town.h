// The journal people of the journal tests in the small world (small_world.h), without a game object: a quest giver,
// a surveyor, a hint giver whose berries lie in the forest, a briefing with its report, a story step the journal does
// not list, a caretaker and a researcher with a walking post on the route and a fishing post at the shore.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "content/database.h"
#include "game/journal/journal_feature.h"
#include "game/world/small_world.h"

namespace yorl::test {

// A person of the journal town whose dialogues say its name.
inline Actor& addJournalPerson(Database& database, const std::string& room, const std::string& id,
                               const std::string& role, const std::string& name) {
  Actor actor = character(id, role, name);
  actor.dialogue = LocalizedText(name + " asks for help.");
  actor.afterDialogue = LocalizedText(name + " says thanks.");
  database.maps[room].actors.push_back(actor);
  return database.maps[room].actors.back();
}

// The label, description and response of a research post.
inline void addResearchStationTexts(Messages& messages, const std::string& id, const std::string& label,
                                    const std::string& description, const std::string& response) {
  const std::string key = "world.research_observations." + id + ".";
  messages[key + "label"] = label;
  messages[key + "description"] = description;
  messages[key + "response"] = response;
}

// Adds the journal town to a small world; the database's catalog is made again from `messages` with its texts.
inline void fillJournalTown(Database& database, Messages& messages) {
  for (const auto& [id, name] : std::vector<std::pair<std::string, std::string>>{
           {"potion", "Potion"}, {"berry", "Berry"}, {"parcel", "Parcel"}, {"greatball", "Great Ball"}}) {
    database.items[id].identifier = id;
    messages["terms.item." + id] = name;
  }
  messages["terms.species.16"] = "Sparrit";
  messages["terms.species.129"] = "Flopfish";
  allowWildSpecies(database, 16);
  allowWildSpecies(database, 129);

  addJournalPerson(database, "town", "quester", "quest", "Quinn").requiredItem = "potion";
  addJournalPerson(database, "town", "surveyor", "survey", "Sue").requiredItem = "25,1,";
  addJournalPerson(database, "town", "hinter", "npc", "Hal");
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
  addJournalPerson(database, "town", "parcel_brief", "story", "Bea");
  addJournalPerson(database, "lab", "parcel_report", "story", "Rita");
  addJournalPerson(database, "town", "quiet_step", "story", "Quiet");
  addJournalPerson(database, "town", "keeper", "gift", "Agnes");
  for (const char* part : {"history", "motivation", "care", "farewell", "revisit"}) {
    messages[std::string("world.gift_stories.keeper.") + part] = std::string("Keeper ") + part + ".";
  }
  database.giftStories["keeper"] = GiftStory{"world.gift_stories.keeper.history",
                                             "world.gift_stories.keeper.motivation", "world.gift_stories.keeper.care",
                                             "world.gift_stories.keeper.farewell", "world.gift_stories.keeper.revisit"};
  database.zevuduzGifts["keeper"] = ZevuduzGift{1, 5, "caught:2"};

  Actor& scholar = addJournalPerson(database, "lab", "scholar", "research", "Timo");
  scholar.reward = 500;
  scholar.giftItem = "greatball";
  addJournalPerson(database, "route1", "walk_post", "research_station", "Meadow Post");
  addJournalPerson(database, "shore", "fish_post", "research_station", "Shore Post");
  database.researchObservations["walk_post"] =
      ResearchObservation{"scholar", "route1", 16, "walking", "01", "", "", "", "", {}};
  database.researchObservations["fish_post"] =
      ResearchObservation{"scholar", "shore", 129, "fishing", "012", "", "", "", "", {"shore", "cave"}};
  database.researcherStations["scholar"] = {"walk_post", "fish_post"};
  addResearchStationTexts(messages, "walk_post", "Sparrits at the gate", "Watch a Sparrit on the route.", "Lovely!");
  addResearchStationTexts(messages, "fish_post", "Flopfish at the shore", "Fish a Flopfish at the shore.",
                          "Well done!");

  database.localization = Localization();
  database.localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
}

// A character of the journal town, in whichever room it stands.
inline const Actor& journalTownActor(const Database& database, const std::string& id) {
  for (const auto& [room, map] : database.maps) {
    for (const Actor& one : map.actors) {
      if (one.id == id) return one;
    }
  }
  throw std::out_of_range(id);
}

// The quest giver stands in the forest as well; the actor index, which refuses such content, is not asked again.
inline void placeQuestGiverInForest(Database& database) {
  database.maps["forest"].actors.push_back(journalTownActor(database, "quester"));
}

// The ids of one journal list, each with its room.
inline std::vector<std::string> listedJournalIds(const JournalFeature& journal, JournalCategory category) {
  std::vector<std::string> ids;
  for (const JournalRow& row : journal.journalRows(category)) ids.push_back(row.id + "@" + row.room);
  return ids;
}

}  // namespace yorl::test
