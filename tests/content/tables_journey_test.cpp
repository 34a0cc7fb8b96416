// Journey steps, local events and the checks of event and pastime characters.
#include <gtest/gtest.h>

#include <functional>

#include "content/database.h"
#include "content/tables/journey_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::addActor;
using tablestest::addItems;
using tablestest::addRoom;
using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::Texts;

// Rooms "plaza" (with the event character "fair") and "pier" (a fishing site whose profile has a super rod),
// and "dock" (a site whose profile has only an old rod).
Database eventDatabase() {
  Database database;
  addRoom(database, "plaza");
  addRoom(database, "pier");
  addRoom(database, "dock");
  addActor(database, "plaza", "fair", "event");
  addItems(database, {"net_ball"});
  // A room points to a water profile, and the profile lists what each rod can catch, so a fishing
  // event is checked in two steps: room to profile, then profile to "super_rod".
  database.waterSites = {{"pier", "deep"}, {"dock", "shallow"}};
  // The population may be empty, since the event check asks whether the rod is present and not
  // what it catches.
  database.waterPopulations["deep"]["super_rod"] = {};
  database.waterPopulations["shallow"]["old_rod"] = {};
  return database;
}

// A step's hint is not in the row: its key is built from trainer and target, and must exist in the
// English catalog. Fields after the second are ignored.
TEST(TablesJourneyTest, JourneyRows) {
  struct JourneyCase {
    const char* name;
    Table rows;
    std::string error;
  };
  const std::vector<JourneyCase> cases = {
      {"step", pipeRows({"rival|pier|ignored"}), ""},
      {"target not a room", pipeRows({"rival|moon"}), "Invalid journey target"},
      {"hint missing", pipeRows({"leader|pier"}), "Missing English world text: world.journey.leader.pier.hint"},
      {"hint key outside the context alphabet", pipeRows({"rival two|pier"}), "Invalid world text context"},
  };
  for (const JourneyCase& c : cases) {
    Database database = eventDatabase();
    // The catalog also holds hints for "moon" and "rival two", so those rows fail on their own
    // fault and not on a missing text. The pair of "leader" and "pier" is left out on purpose to
    // give that error.
    Texts texts(
        {"world.journey.rival.pier.hint", "world.journey.rival.moon.hint", "world.journey.rival two.pier.hint"});
    EXPECT_EQ(errorOf([&] { loadJourney(database, c.rows, texts.keys()); }), c.error) << c.name;
  }
  Database database = eventDatabase();
  Texts texts({"world.journey.rival.pier.hint"});
  // The journey is an ordered list, so a repeated row makes a second step and is neither merged
  // nor refused.
  loadJourney(database, pipeRows({"rival|pier", "rival|pier"}), texts.keys());
  ASSERT_EQ(database.journey.size(), 2u);
  EXPECT_EQ(database.journey[0].trainer, "rival");
  EXPECT_EQ(database.journey[0].target, "pier");
  EXPECT_EQ(texts.render(database.journey[0].hint), "world.journey.rival.pier.hint");
}

// A row holds character, kind, weekdays, item and room. Weekdays are digits from 0 to 6 written
// without separators, so "06" means two days and "0,6" fails on the comma. Item and room may be
// left out, except that a "fish" event needs a room.
TEST(TablesJourneyTest, EventRows) {
  struct EventCase {
    const char* name;
    std::string line;
    std::string error;
  };
  const std::vector<EventCase> cases = {
      {"weekdays 0 and 6", "fair|partner|06|net_ball|plaza", ""},
      {"weekday 7", "fair|partner|7", "Invalid local event"},
      {"comma between weekdays", "fair|partner|0,6", "Invalid local event"},
      {"no weekday", "fair|partner|", "Invalid local event"},
      {"unknown item", "fair|partner|1|ball", "Invalid local event"},
      {"unknown room", "fair|partner|1||moon", "Invalid local event"},
      {"character nowhere", "show|partner|1", "Missing event actor"},
      {"fishing at a super rod site", "fair|fish|2||pier", ""},
      {"fishing without a super rod", "fair|fish|2||dock", "Missing fishing event population"},
      {"fishing without a room", "fair|fish|2", "Missing fishing event population"},
      {"fishing checked before the character", "show|fish|2||dock", "Missing fishing event population"},
  };
  // Each row gets a new database, so an event accepted in one case cannot affect the next.
  for (const EventCase& c : cases) {
    Database database = eventDatabase();
    EXPECT_EQ(errorOf([&] { loadEvents(database, pipeRows({c.line})); }), c.error) << c.name;
  }
  Database database = eventDatabase();
  addRoom(database, "square");
  addRoom(database, "yard");
  addActor(database, "square", "fair", "event");
  // "yard" sorts after "square" but has "fair" as a guide, so it must be passed over when the
  // event's room is sought.
  addActor(database, "yard", "fair", "guide");
  // The second row for the same character replaces the first. It differs in each field, so a value
  // left over from the "bug" row would show.
  loadEvents(database, pipeRows({"fair|bug|1", "fair|fish|06|net_ball|pier"}));
  const LocalEvent& event = database.events.at("fair");
  EXPECT_EQ(std::tie(event.kind, event.weekdays, event.item, event.room),
            std::make_tuple("fish", "06", "net_ball", "pier"));
  // The last room in key order that holds the character as an event character.
  EXPECT_EQ(event.actorRoom, "square");
}

// The check works both ways for pastimes: a pastime character needs options, and options need a
// pastime character. For events it requires a definition for each event character.
TEST(TablesJourneyTest, EventAndPastimeCharactersHaveTheirEntries) {
  struct CharacterCase {
    const char* name;
    std::function<void(Database&)> change;
    std::string error;
  };
  // One default entry is enough, because the check looks at whether there are options and not at
  // their content.
  const auto option = [](Database& database, const std::string& character) {
    database.pastimes[character].push_back(Pastime{});
  };
  const std::vector<CharacterCase> cases = {
      {"complete", [](Database&) {}, ""},
      {"event without definition", [](Database& d) { addActor(d, "pier", "show", "event"); },
       "Missing event definition"},
      {"pastime character without options",
       [&](Database& d) {
         addActor(d, "pier", "painter", "pastime");
         // Indexing creates the key with an empty list, which has to count as missing just as an
         // absent key does.
         d.pastimes["painter"];
       },
       "Missing pastime in pastimes.txt: painter"},
      {"pastime character missing", [](Database& d) { addActor(d, "pier", "painter", "pastime"); },
       "Missing pastime in pastimes.txt: painter"},
      {"options of no pastime character",
       [&](Database& d) {
         // The character exists but with another role, so its options belong to no pastime
         // character.
         addActor(d, "pier", "painter", "guide");
         option(d, "painter");
       },
       "Unknown pastime actor: painter"},
      {"pastime character with options",
       [&](Database& d) {
         addActor(d, "pier", "painter", "pastime");
         option(d, "painter");
       },
       ""},
  };
  for (const CharacterCase& c : cases) {
    Database database = eventDatabase();
    // eventDatabase already places "fair" as an event character. Without this definition each case
    // would stop at "Missing event definition" before reaching its own condition.
    database.events["fair"] = LocalEvent{};
    c.change(database);
    EXPECT_EQ(errorOf([&] { checkEventAndPastimeActors(database); }), c.error) << c.name;
  }
}

}  // namespace
}  // namespace yorl
