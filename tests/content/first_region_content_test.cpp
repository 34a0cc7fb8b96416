// Checks of the shipped first region that play relies on: arrival cells, something to turn to in every room of
// the opening walk, and texts of exits, routes, presence lines and timed descriptions in English and German.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/table_files.h"
#include "core/localization.h"

namespace yorl {
namespace {

const std::filesystem::path kFirstRegionData = ORVANE_DATA_DIR;

const Database& firstRegionDatabase() {
  static const Database database = Database::load(kFirstRegionData);
  return database;
}

// The rooms a new game walks through, from the family home to the pond of the Dawn Path.
const std::vector<std::string> kFirstRegionWalk = {"home",          "home_kitchen", "home_siblings_room",
                                                   "morgenau",      "lab",          "public_morgenau_5",
                                                   "morgenau_halt", "route1",       "fork",
                                                   "grass_a",       "rest",         "route1_pond"};

// The text of a key in one language's catalog; empty when the catalog lacks it.
std::string firstRegionText(const std::string& language, const std::string& key) {
  const Localization::Entry* found = firstRegionDatabase().localization.catalogs()->find(language, key);
  return found == nullptr ? std::string() : found->forms.front();
}

// The English text the German catalog entry was translated from; empty when German lacks the key.
std::string germanSource(const std::string& key) {
  const Localization::Entry* found = firstRegionDatabase().localization.catalogs()->find("de", key);
  return found == nullptr ? std::string() : found->source;
}

std::string firstRegionJoined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
  return out;
}

// Collects the keys that lack English or German text, or whose German was made from another English text.
struct BilingualCheck {
  std::vector<std::string> faults;

  void require(const std::string& key) {
    const std::string english = firstRegionText("en", key);
    if (english.empty()) {
      faults.push_back(key + " (no English)");
    } else if (firstRegionText("de", key).empty()) {
      faults.push_back(key + " (no German)");
    } else if (germanSource(key) != english) {
      faults.push_back(key + " (German made from another English text)");
    }
  }
};

// Every step into a room puts the player on the cell x 3, y 2; a save taken there must pass the position check.
TEST(FirstRegionContent, ArrivalCellLiesInsideEveryGrid) {
  std::vector<std::string> outside;
  for (const auto& [id, room] : firstRegionDatabase().maps) {
    const bool inside = room.width > 3 && room.height > 2 && room.grid.size() > 2 && room.grid[2].size() > 3;
    if (!inside || room.grid[2][3] == '#') outside.push_back(id);
  }
  EXPECT_TRUE(outside.empty()) << "Rooms whose grid has no open arrival cell at x 3, y 2: "
                               << firstRegionJoined(outside);
}

TEST(FirstRegionContent, EveryWalkRoomIsWorthHearing) {
  const Database& database = firstRegionDatabase();
  BilingualCheck texts;
  std::vector<std::string> empty;
  std::vector<std::string> untranslated;
  for (const std::string& id : kFirstRegionWalk) {
    const Map& room = database.maps.at(id);
    if (room.actors.empty() && room.objects.empty()) empty.push_back(id);
    const std::string prefix = "world.room." + id;
    for (const std::string& key : {prefix + ".name", prefix + ".base.description", prefix + ".base.long_description"}) {
      texts.require(key);
    }
    for (const std::string& key : {prefix + ".base.description", prefix + ".base.long_description"}) {
      if (firstRegionText("en", key) == firstRegionText("de", key)) untranslated.push_back(key);
    }
  }
  EXPECT_TRUE(empty.empty()) << "Walk rooms with nobody and nothing to turn to: " << firstRegionJoined(empty);
  EXPECT_TRUE(texts.faults.empty()) << firstRegionJoined(texts.faults);
  EXPECT_TRUE(untranslated.empty()) << "German reads like English: " << firstRegionJoined(untranslated);

  // The laboratory, the halt and the route rooms have an object to examine, take or pick.
  std::vector<std::string> withoutObject;
  for (const char* id : {"lab", "morgenau_halt", "route1", "fork", "grass_a", "rest", "route1_pond"}) {
    if (database.maps.at(id).objects.empty()) withoutObject.push_back(id);
  }
  EXPECT_TRUE(withoutObject.empty()) << "Rooms without an object: " << firstRegionJoined(withoutObject);
}

// The location sentence names every exit's room and the route; the arrival names the people of a presence line.
TEST(FirstRegionContent, ExitsRoutesAndPresenceLinesSpeakBothLanguages) {
  const Database& database = firstRegionDatabase();
  BilingualCheck texts;
  for (const auto& [id, room] : database.maps) {
    for (const std::string& target : room.exits) {
      if (!target.empty()) texts.require("world.room." + target + ".name");
    }
    for (const std::string& target : {room.stairsUp, room.stairsDown}) {
      if (!target.empty()) texts.require("world.room." + target + ".name");
    }
  }
  for (const auto& [id, route] : database.routes) texts.require("world.routes." + id + ".name");
  for (const auto& [actor, presence] : database.npcObservations) {
    texts.require("world.actor." + presence.identity + ".name");
    for (const NpcObservation& observation : presence.observations) texts.require(observation.key);
  }
  for (const JourneyStep& step : database.journey) {
    texts.require("world.journey." + step.trainer + "." + step.target + ".hint");
  }
  EXPECT_TRUE(texts.faults.empty()) << firstRegionJoined(texts.faults);
}

// The timed descriptions and presence lines are written out in their tables as well; both must say the same.
TEST(FirstRegionContent, TimedDescriptionsAndPresenceLinesMatchTheCatalogs) {
  const char* periods[] = {"morning", "day", "night"};
  BilingualCheck texts;
  std::vector<std::string> differing;
  const auto same = [&](const std::string& written, const std::string& key) {
    if (written.empty()) return;
    texts.require(key);
    if (written != firstRegionText("en", key)) differing.push_back(key);
  };
  for (const TableRow& row : readPipeTableWithText(kFirstRegionData / "rooms_time.txt")) {
    const std::string prefix = "world.room." + columnText(row, 1) + "." + periods[std::stoi(columnText(row, 2))] + ".";
    same(columnText(row, 3), prefix + "description");
    same(columnText(row, 4), prefix + "long_description");
  }
  const Table presence = readPipeTableWithText(kFirstRegionData / "npc_presence.txt");
  const Table observations = readPipeTableWithText(kFirstRegionData / "npc_observation_ids.txt");
  ASSERT_EQ(presence.size(), observations.size());
  for (std::size_t n = 0; n < presence.size(); ++n) {
    same(columnText(presence[n], 3),
         "world.npc_presence." + columnText(presence[n], 1) + "." + columnText(observations[n], 2));
  }
  EXPECT_TRUE(differing.empty()) << "Table texts that differ from the English catalog: "
                                 << firstRegionJoined(differing);
  EXPECT_TRUE(texts.faults.empty()) << firstRegionJoined(texts.faults);
}

// A German text that still names a place by its English name (a room, route or region) was translated halfway.
TEST(FirstRegionContent, GermanTextsUseTheGermanPlaceNames) {
  std::vector<std::string> englishNames;
  for (const auto& [key, entry] : firstRegionDatabase().localization.catalogs()->catalog("en")) {
    const bool placeName =
        key.ends_with(".name") &&
        (key.starts_with("world.room.") || key.starts_with("world.routes.") || key.starts_with("world.atlas_regions."));
    const std::string german = firstRegionText("de", key);
    if (placeName && !german.empty() && german != entry.forms.front()) englishNames.push_back(entry.forms.front());
  }
  ASSERT_FALSE(englishNames.empty());
  std::vector<std::string> halfway;
  for (const auto& [key, entry] : firstRegionDatabase().localization.catalogs()->catalog("de")) {
    for (const std::string& form : entry.forms) {
      for (const std::string& name : englishNames) {
        if (form.find(name) != std::string::npos) halfway.push_back(key + " (" + name + ")");
      }
    }
  }
  EXPECT_TRUE(halfway.empty()) << "German texts naming a place in English: " << firstRegionJoined(halfway);
}

}  // namespace
}  // namespace yorl
