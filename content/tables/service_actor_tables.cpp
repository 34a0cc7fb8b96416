// The gift story, grooming, memory scene and excavation tables of the service actors.
#include <algorithm>
#include <array>
#include <set>

#include "content/database.h"
#include "content/tables/content_checks.h"
#include "content/tables/content_loader.h"
#include "content/tables/excavation_sites.h"
#include "content/world_text.h"

namespace yorl {
namespace {

// Turns table rows into database records for four roles of service character, with one loader per
// role. A loader checks the row's actor with requireActorRole, builds a record, tests it through
// contentError, whose first argument is the condition that must hold, and files it under the actor
// ID. The comparison of actors with stored entries follows the row loop because it needs the
// finished map. The loaders share ContentTables, so the actors must be filled in beforehand, as
// must the English messages for gift stories, the maps for memory scenes and the items for
// excavations.
bool hasVisibleCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
}

// An empty string is refused, so in loadZevuduzCare both hairdressers need at least one day.
bool isWeekdays(const std::string& days) {
  return !days.empty() && std::all_of(days.begin(), days.end(), [](char c) { return c >= '0' && c <= '6'; });
}

// Comparing with >= also refuses a repeated day: "024" passes, while "022" and "20" fail. A single
// digit has no neighbour to compare and passes.
bool isStrictlyAscending(const std::string& days) {
  return std::adjacent_find(days.begin(), days.end(), [](char a, char b) { return a >= b; }) == days.end();
}

// 1 to 48 characters, a lower-case letter first, then lower-case letters, digits and "_".
bool isSceneId(const std::string& id) {
  if (id.empty() || id.size() > 48 || id[0] < 'a' || id[0] > 'z') {
    return false;
  }
  return std::all_of(id.begin(), id.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// 1 to 96 characters of letters, digits and "_".
bool isPlaceId(const std::string& id) {
  return !id.empty() && id.size() <= 96 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

// The five text columns must contain something visible, yet their wording is not stored: the
// database receives catalog keys, and the English message behind each key must exist.
void loadGiftStories(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  static const std::array<const char*, 5> parts{"history", "motivation", "care", "farewell", "revisit"};
  for (const TableRow& row : rows) {
    const std::string& actor = row.at(0);
    requireActorRole(tables.actors, actor, "gift");
    for (std::size_t column = 1; column <= parts.size(); ++column) {
      contentError(hasVisibleCharacter(row.at(column)), "gift story");
    }
    std::array<std::string, 5> keys;
    for (std::size_t part = 0; part < parts.size(); ++part) {
      // For actor "keeper" and part "care" the key is "world.gift_stories.keeper.care".
      keys[part] = checkWorldTextContext("world.gift_stories." + actor + "." + parts[part]);
      contentError(tables.english.hasMessage(keys[part]), "missing English gift story: " + keys[part]);
    }
    // The keys are passed by position, so the order of `parts` must match the field order of
    // GiftStory. emplace does not replace an existing story, which is how a second row for the
    // same actor is noticed.
    contentError(database.giftStories.emplace(actor, GiftStory{keys[0], keys[1], keys[2], keys[3], keys[4]}).second,
                 "duplicate gift story");
  }
  // A caretaker without its story would only fail when the player talks to it.
  for (const auto& [id, entry] : tables.actors) {
    contentError(entry.second->role != "gift" || database.giftStories.contains(id),
                 "missing gift story in gift_stories.txt: " + id);
  }
}

void loadZevuduzCare(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    requireActorRole(tables.actors, row.at(0), "zevuduz_care");
    // The kind is optional: a row of three fields is a haircut service.
    const std::string kind = row.size() == 4 ? row[3] : "haircut";
    contentError(kind == "haircut" || kind == "grooming", "care service kind");
    CareService service{row.at(1), row.at(2), kind == "grooming"};
    if (service.grooming) {
      // A salon has no pair of hairdressers to tell apart, so its two weekday fields must be
      // present but empty.
      contentError(service.olderWeekdays.empty() && service.youngerWeekdays.empty(),
                   "grooming has no haircut weekdays");
    } else {
      for (const std::string* days : {&service.olderWeekdays, &service.youngerWeekdays}) {
        contentError(isWeekdays(*days), "care weekdays");
        contentError(isStrictlyAscending(*days), "care weekday order");
      }
      // A day may belong to one hairdresser at most: "024" with "135" passes, "024" with "126"
      // fails on the 2. Days that neither of them works are accepted.
      contentError(std::none_of(service.olderWeekdays.begin(), service.olderWeekdays.end(),
                                [&](char day) { return service.youngerWeekdays.find(day) != std::string::npos; }),
                   "overlapping care days");
    }
    contentError(database.zevuduzCare.emplace(row[0], std::move(service)).second, "duplicate care service");
  }
  requireDefinitions(tables.actors, "zevuduz_care", database.zevuduzCare);
}

void loadMemoryScenes(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const std::string& studio = row.at(0);
    requireActorRole(tables.actors, studio, "memory_studio");
    MemoryScene scene{row.at(1), row.at(2), row.at(3)};
    contentError(isSceneId(scene.id), "memory scene ID");
    const std::string& place = tables.actors.at(studio).first;
    // The ID test comes first, so a malformed place ID is reported before the map lookup. The
    // lookup uses at(), which throws if the room is not in the database.
    contentError(isPlaceId(place) && isValidUtf8Text(database.maps.at(place).secondText, 192, false),
                 "memory place length");
    contentError(isValidUtf8Text(scene.title, 96, false) && isValidUtf8Text(scene.text, 384, false),
                 "memory text length");
    // The first row of a studio creates its empty list here; later rows extend it in table order.
    std::vector<MemoryScene>& scenes = database.memoryScenes[studio];
    // The size is tested before the insertion, so a twelfth scene is accepted and a thirteenth is
    // not. Scene IDs must be unique within one studio, but two studios may share one.
    contentError(scenes.size() < 12 &&
                     std::none_of(scenes.begin(), scenes.end(), [&](const MemoryScene& s) { return s.id == scene.id; }),
                 "duplicate/too many memory scenes");
    scenes.push_back(std::move(scene));
  }
  requireDefinitions(tables.actors, "memory_studio", database.memoryScenes);
}

void loadExcavations(ContentTables& tables, const Table& rows) {
  Database& database = tables.database;
  for (const TableRow& row : rows) {
    const std::string& id = row.at(0);
    requireActorRole(tables.actors, id, "excavation");
    ExcavationSite site;
    site.width = parseContentNumber(row.at(1), 1, 4);
    site.height = parseContentNumber(row.at(2), 1, 4);
    site.layers = row.at(3);
    site.strikes = parseContentNumber(row.at(5), 1, 99);
    site.name = row.at(6);
    site.rewardItem = row.at(7);
    site.rewardCount = parseContentNumber(row.at(8), 0, 99);
    site.condition = row.at(9);
    // The eleventh field is optional, and without it the site can be dug once.
    site.repeatable = row.size() == 11 && parseContentNumber(row[10], 0, 1) != 0;

    // Cells are numbered from 0, so a site 3 wide and 2 high has 6 cells and accepts the numbers 0
    // to 5. Width and height must be parsed before this point.
    const auto cellCount = static_cast<std::int32_t>(site.width * site.height);
    for (const std::string& piece : split(row.at(4), ',')) {
      site.cells.push_back(parseContentNumber(piece, 0, cellCount - 1));
    }
    const std::string_view fault = excavationSiteFault(site);
    contentError(fault.empty(), std::string(fault));
    // Count and item must agree: a count above 0 needs an item known to the database, and a count
    // of 0 needs an empty item field.
    contentError(site.rewardCount != 0 ? database.items.count(site.rewardItem) != 0 : site.rewardItem.empty(),
                 "excavation reward");
    // The site is moved away here, so checks that read it have to stand above this line.
    contentError(database.excavations.emplace(id, std::move(site)).second, "duplicate excavation");
  }
  requireDefinitions(tables.actors, "excavation", database.excavations);
}

}  // namespace yorl
