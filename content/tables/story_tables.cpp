// The story, shop, pastime, story gate, changed room and chapter tables, read before any room exists.
#include "content/tables/story_tables.h"

#include <algorithm>
#include <stdexcept>

#include "content/database.h"
#include "content/tables/actor_tables.h"
#include "content/tables/room_tables.h"

namespace yorl {
namespace {

// Fills the database with shops, story steps, pastimes, story gates, changed rooms and chapters,
// straight from table rows. loadStoryAndServiceTables reads the files one after another and hands
// their rows to the loaders, then goes on to weather, gifts, contest and cities. Where a loader
// takes WorldTextKeys, the player's texts are looked up through it. A row that breaks a rule
// throws, while rows stored before it stay in the database.
bool isIdentityCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The dot is not an identity character, because loadPastimes joins the identity into a dotted
// catalog key, where a dot would add another level.
bool isValidIdentity(const std::string& identity) {
  return !identity.empty() && std::all_of(identity.begin(), identity.end(), isIdentityCharacter);
}

}  // namespace

// Assignment through the map index means that a later row with the same shop key replaces the
// earlier list.
void loadShops(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    database.shops[columnText(row, 1)] = split(columnText(row, 2), ',');
  }
}

void loadStory(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    const std::string& journal = columnText(row, 6);
    // An empty journal field counts as "0"; other spellings such as "yes" are refused instead of
    // being read as false.
    if (!journal.empty() && journal != "0" && journal != "1") {
      throw std::runtime_error("Invalid story journal category");
    }
    StoryEntry entry;
    entry.condition = columnText(row, 2);
    entry.handIn = columnText(row, 3);
    entry.rewardItem = columnText(row, 4);
    // The fallback is 1, so a step can name a reward item without giving a count.
    entry.rewardCount = toIntOr(columnText(row, 5), 1);
    entry.journal = journal == "1";
    database.story[columnText(row, 1)] = std::move(entry);
  }
}

void loadPastimes(Database& database, const Table& rows, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    const std::string& flag = columnText(row, 6);
    // Label, description and response must be filled in, although the stored texts come from the
    // catalog keys built below.
    if (columnText(row, 2).empty() || columnText(row, 3).empty() || columnText(row, 4).empty() ||
        (!flag.empty() && !flag.starts_with("pastime:"))) {
      throw std::runtime_error("Invalid pastime option");
    }
    const std::string& identity = columnText(row, 8);
    // The identity is the last of exactly eight fields, so optional fields before it must be left
    // empty, not dropped.
    if (row.size() != 8 || !isValidIdentity(identity)) {
      throw std::runtime_error("Missing or invalid pastime identity");
    }
    const std::string& character = columnText(row, 1);
    std::vector<Pastime>& options = database.pastimes[character];
    // The identity is part of the text keys, so two equal ones under the same character would
    // share their texts. Different characters may use the same identity.
    if (std::any_of(options.begin(), options.end(), [&](const Pastime& p) { return p.identity == identity; })) {
      throw std::runtime_error("Duplicate pastime identity");
    }
    // Character "fisher" with identity "old-tale" gives "world.pastimes.fisher.old-tale.label" for
    // the label.
    const std::string prefix = "world.pastimes." + character + "." + identity + ".";
    Pastime option;
    option.label = texts.worldText(prefix + "label");
    option.description = texts.worldText(prefix + "description");
    option.response = texts.worldText(prefix + "response");
    // Without text in column 7 the optional stays unset, which tells an option with no repeat
    // response from one whose response is blank.
    if (!columnText(row, 7).empty()) {
      option.repeatResponse = texts.worldText(prefix + "repeat_response");
    }
    option.fifthText = columnText(row, 5);
    option.flag = flag;
    option.identity = identity;
    options.push_back(std::move(option));
  }
}

// A room holds one gate: a later row for the same room replaces the earlier one. The text key
// therefore needs the room but not the target.
void loadStoryGates(Database& database, const Table& rows, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    const std::string& room = columnText(row, 1);
    StoryGate gate;
    gate.target = columnText(row, 2);
    gate.condition = columnText(row, 3);
    gate.text = columnText(row, 4).empty() ? emptyText() : texts.worldText("world.story_gates." + room + ".text");
    database.storyGates[room] = std::move(gate);
  }
}

void loadRoomAfter(Database& database, const Table& rows, const WorldTextKeys& texts) {
  for (const TableRow& row : rows) {
    checkRoomDescriptionColumns(row, 4, 6, "room_after");
    const std::string& room = columnText(row, 1);
    if (room.empty()) {
      throw std::runtime_error("Duplicate or missing changed room ID");
    }
    RoomAfter entry;
    entry.condition = columnText(row, 2);
    entry.description = texts.roomDescriptionText(row, 3, 5, "after", "description");
    entry.longDescription = texts.roomDescriptionText(row, 4, 6, "after", "long_description");
    // Unlike the story gates, a second row for a room is an error here and does not overwrite the
    // first.
    if (!database.roomAfter.emplace(room, std::move(entry)).second) {
      throw std::runtime_error("Duplicate or missing changed room ID");
    }
  }
}

// Chapters go into a list, so their order in the file is the order in the database.
void loadChapters(Database& database, const Table& rows) {
  for (const TableRow& row : rows) {
    database.chapters.push_back(
        Chapter{columnText(row, 1), columnText(row, 2), columnText(row, 3), columnText(row, 4)});
  }
}

void loadStoryAndServiceTables(Database& database, const std::filesystem::path& dataFolder,
                               const WorldTextKeys& texts) {
  loadShops(database, readPipeTable(dataFolder / "shops.txt"));
  loadStory(database, readPipeTable(dataFolder / "story.txt"));
  loadPastimes(database, readPipeTable(dataFolder / "pastimes.txt"), texts);
  loadStoryGates(database, readPipeTable(dataFolder / "story_gates.txt"), texts);
  // This table needs the reader that keeps an empty last field, because the number of fields
  // decides whether a row is valid.
  loadRoomAfter(database, readPipeTableWithText(dataFolder / "room_after.txt"), texts);
  loadChapters(database, readPipeTable(dataFolder / "chapters.txt"));
  loadAreaWeather(database, readPipeTable(dataFolder / "area_weather.txt"));
  loadZevuduzGifts(database, readPipeTable(dataFolder / "zevuduz_gifts.txt"));
  loadContestMons(database, readPipeTable(dataFolder / "contest_mons.txt"));
  loadCities(database, readPipeTable(dataFolder / "cities.txt"));
}

}  // namespace yorl
