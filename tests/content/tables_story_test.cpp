// Shop, story, pastime, story gate, changed room and chapter tables.
#include <gtest/gtest.h>

#include "content/database.h"
#include "content/tables/story_tables.h"
#include "tables_fixture.h"
#include "temp_folder.h"

namespace yorl {
namespace {

using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::textRows;
using tablestest::Texts;

// The name is printed when a case fails, and an empty error means that the rows must load.
struct StoryLoadCase {
  const char* name;
  Table rows;
  std::string error;
};

// The second column is a comma list in which an empty entry between two commas is kept, so "a,,b"
// gives three entries. A row without that column gives an empty shop, and a later row with the
// same identifier replaces the earlier one: mart ends with only "ball".
TEST(TablesStoryTest, ShopRows) {
  Database database;
  loadShops(database, pipeRows({"mart|potion,antidote,", "empty", "odd|a,,b", "mart|ball"}));
  EXPECT_EQ(database.shops.at("mart"), (std::vector<std::string>{"ball"}));
  EXPECT_TRUE(database.shops.at("empty").empty());
  EXPECT_EQ(database.shops.at("odd"), (std::vector<std::string>{"a", "", "b"}));
}

// The columns are identifier, condition, hand-in, reward item, reward count and journal mark. The
// mark is compared as a whole, so "10" is refused although it starts with a valid digit, and a
// missing mark means false.
TEST(TablesStoryTest, StoryRows) {
  const std::vector<StoryLoadCase> cases = {
      {"journal 1", pipeRows({"s1|flag:x|potion|ball|2|1"}), ""},
      {"journal 0", pipeRows({"s1||||1|0"}), ""},
      {"journal 2", pipeRows({"s1|||||2"}), "Invalid story journal category"},
      {"journal yes", pipeRows({"s1|||||yes"}), "Invalid story journal category"},
      {"journal 10", pipeRows({"s1|||||10"}), "Invalid story journal category"},
      {"count without digits", pipeRows({"s1||||x"}), "stoi"},
  };
  for (const StoryLoadCase& c : cases) {
    Database database;
    EXPECT_EQ(errorOf([&] { loadStory(database, c.rows); }), c.error) << c.name;
  }
  Database database;
  // An empty count becomes 1, while a written 0 stays 0, so s1 gives one ball and s2 has a count
  // of zero. Short rows are accepted, and the second s3 row replaces the first.
  loadStory(database, pipeRows({"s1|flag:x|potion,antidote|ball||1", "s2||||0", "s3|first", "s3|second"}));
  const StoryEntry& first = database.story.at("s1");
  EXPECT_EQ(std::tie(first.condition, first.handIn, first.rewardItem, first.rewardCount, first.journal),
            std::make_tuple("flag:x", "potion,antidote", "ball", 1, true));
  EXPECT_EQ(database.story.at("s2").rewardCount, 0);
  EXPECT_FALSE(database.story.at("s2").journal);
  EXPECT_EQ(database.story.at("s3").condition, "second");
}

// The eighth and last column is the identity, which becomes one segment of the dotted text keys.
// It must be unique for its character only, so p1 and p2 may both have "walk". Label and response
// must not be empty, and a flag, if given, must start with "pastime:" in lower case, with nothing
// required after the colon.
TEST(TablesStoryTest, PastimeRows) {
  const std::vector<StoryLoadCase> cases = {
      {"option", pipeRows({"p1|l|d|r|five|pastime:walked||walk"}), ""},
      {"bare flag prefix", pipeRows({"p1|l|d|r||pastime:||walk"}), ""},
      {"repeat response", pipeRows({"p1|l|d|r|||again|walk"}), ""},
      {"flag without colon", pipeRows({"p1|l|d|r||pastime||walk"}), "Invalid pastime option"},
      {"capital flag", pipeRows({"p1|l|d|r||Pastime:x||walk"}), "Invalid pastime option"},
      {"empty label", pipeRows({"p1||d|r||||walk"}), "Invalid pastime option"},
      {"empty response", pipeRows({"p1|l|d|||||walk"}), "Invalid pastime option"},
      {"blank in identity", pipeRows({"p1|l|d|r||||go walk"}), "Missing or invalid pastime identity"},
      {"dot in identity", pipeRows({"p1|l|d|r||||go.walk"}), "Missing or invalid pastime identity"},
      {"non-ASCII identity", pipeRows({"p1|l|d|r||||g\xC3\xA9"}), "Missing or invalid pastime identity"},
      {"nine fields", pipeRows({"p1|l|d|r||||walk|x"}), "Missing or invalid pastime identity"},
      {"no identity", pipeRows({"p1|l|d|r||||"}), "Missing or invalid pastime identity"},
      {"identity twice", pipeRows({"p1|l|d|r||||walk", "p1|l|d|r||||walk"}), "Duplicate pastime identity"},
      {"identity under two characters", pipeRows({"p1|l|d|r||||walk", "p2|l|d|r||||walk"}), ""},
      {"repeat text missing", pipeRows({"p2|l|d|r|||again|walk"}),
       "Missing English world text: world.pastimes.p2.walk.repeat_response"},
  };
  std::vector<std::string> keys;
  for (const char* character : {"p1", "p2"}) {
    for (const char* field : {"label", "description", "response"}) {
      keys.push_back(std::string("world.pastimes.") + character + ".walk." + field);
    }
  }
  // Only p1 gets a repeat text. The last case relies on this: p2 asks for a repeat response and
  // fails on the missing key.
  keys.push_back("world.pastimes.p1.walk.repeat_response");
  for (const StoryLoadCase& c : cases) {
    Database database;
    Texts texts(keys);
    EXPECT_EQ(errorOf([&] { loadPastimes(database, c.rows, texts.keys()); }), c.error) << c.name;
  }
  Database database;
  Texts texts(keys);
  // The words in the text columns are not what is stored. They mark a text as present, and the
  // loader looks up the key made from character, identity and field, as the rendered results below
  // show.
  loadPastimes(database, pipeRows({"p1|l|d|r|five|pastime:walked|again|walk", "p2|l|d|r||||walk"}), texts.keys());
  const Pastime& option = database.pastimes.at("p1").at(0);
  EXPECT_EQ(texts.render(option.label), "world.pastimes.p1.walk.label");
  EXPECT_EQ(texts.render(option.description), "world.pastimes.p1.walk.description");
  EXPECT_EQ(texts.render(option.response), "world.pastimes.p1.walk.response");
  // This must stop the test on failure, because the next line dereferences the optional.
  ASSERT_TRUE(option.repeatResponse.has_value());
  EXPECT_EQ(texts.render(*option.repeatResponse), "world.pastimes.p1.walk.repeat_response");
  EXPECT_EQ(std::tie(option.fifthText, option.flag, option.identity),
            std::make_tuple("five", "pastime:walked", "walk"));
  EXPECT_FALSE(database.pastimes.at("p2").at(0).repeatResponse.has_value());
}

// The columns are gate, target, condition and text. A filled text column requires the key
// world.story_gates.<gate>.text, while gate_b leaves it out and loads with an empty text although
// it has no key. The second gate_b row replaces the first, so the target is "east".
TEST(TablesStoryTest, StoryGateRows) {
  Database database;
  Texts texts({"world.story_gates.gate_a.text"});
  loadStoryGates(database, pipeRows({"gate_a|north|flag:x|closed", "gate_b||win:t1", "gate_b|east|flag:y"}),
                 texts.keys());
  EXPECT_EQ(texts.render(database.storyGates.at("gate_a").text), "world.story_gates.gate_a.text");
  EXPECT_EQ(database.storyGates.at("gate_a").target, "north");
  EXPECT_EQ(texts.render(database.storyGates.at("gate_b").text), "");
  EXPECT_EQ(database.storyGates.at("gate_b").target, "east");
  EXPECT_EQ(errorOf([&] { loadStoryGates(database, pipeRows({"gate_c|||x"}), texts.keys()); }),
            "Missing English world text: world.story_gates.gate_c.text");
}

// A row may have three, four or six fields, and five are refused. Empty fields at the end count:
// "r1|flag:x|||" has five. A filled third field calls for the room's own description key, and the
// sixth field names an entry in the shared text pool.
TEST(TablesStoryTest, RoomAfterRows) {
  const std::vector<StoryLoadCase> cases = {
      {"three fields", textRows({"r1|flag:x|"}), ""},
      {"four fields", textRows({"r1|flag:x|words|"}), ""},
      {"six fields", textRows({"r1|flag:x||||t1"}), ""},
      {"five fields", textRows({"r1|flag:x|||"}), "Invalid room description columns: room_after"},
      {"empty room", textRows({"|flag:x|"}), "Duplicate or missing changed room ID"},
      {"room twice", textRows({"r1|a|", "r1|b|"}), "Duplicate or missing changed room ID"},
      {"text missing", textRows({"r2|flag:x|words|"}), "Missing English world text: world.room.r2.after.description"},
  };
  for (const StoryLoadCase& c : cases) {
    Database database;
    // The second argument is the text pool, where t1 must exist for the row with six fields. Room
    // r2 has no description key, which is what the last case needs.
    Texts texts({"world.room.r1.after.description", "world.room_text.t1"}, {{"t1", "pool words"}});
    EXPECT_EQ(errorOf([&] { loadRoomAfter(database, c.rows, texts.keys()); }), c.error) << c.name;
  }
  Database database;
  Texts texts({"world.room.r1.after.description", "world.room_text.t1"}, {{"t1", "pool words"}});
  // The third field leads to the key of room r1 and the sixth to the pool key of t1, so the two
  // descriptions come from different places.
  loadRoomAfter(database, textRows({"r1|flag:x|words|||t1"}), texts.keys());
  EXPECT_EQ(database.roomAfter.at("r1").condition, "flag:x");
  EXPECT_EQ(texts.render(database.roomAfter.at("r1").description), "world.room.r1.after.description");
  EXPECT_EQ(texts.render(database.roomAfter.at("r1").longDescription), "world.room_text.t1");
}

// Chapters are kept in the order of the rows, and a row with only an identifier leaves its other
// fields empty.
TEST(TablesStoryTest, ChapterRows) {
  Database database;
  loadChapters(database, pipeRows({"c1|two|win:t1|four", "c2"}));
  // The indexing below is valid only with two chapters, so a wrong size ends the test here.
  ASSERT_EQ(database.chapters.size(), 2u);
  EXPECT_EQ(std::tie(database.chapters[0].id, database.chapters[0].secondText, database.chapters[0].condition,
                     database.chapters[0].fourthText),
            std::make_tuple("c1", "two", "win:t1", "four"));
  EXPECT_EQ(database.chapters[1].condition, "");
}

// The first load has nine of the ten files and must fail with the path of the absent cities.txt;
// after that file is written the same folder loads in full.
TEST(TablesStoryTest, StepReadsItsTenFiles) {
  testing::TempFolder folder;
  folder.write("shops.txt", "mart|potion\n");
  folder.write("story.txt", "s1||||1|1\n");
  folder.write("pastimes.txt", "");
  folder.write("story_gates.txt", "");
  folder.write("room_after.txt", "r1|flag:x|\n");
  folder.write("chapters.txt", "c1|||\n");
  folder.write("area_weather.txt", "coast|rain|\n");
  folder.write("zevuduz_gifts.txt", "g1|25|5|\n");
  folder.write("contest_mons.txt", "10|5|8|100\n");
  Database database;
  // No text keys are needed, because the pastime and gate files are empty and the room_after.txt
  // row leaves its description empty.
  Texts texts({});
  EXPECT_EQ(errorOf([&] { loadStoryAndServiceTables(database, folder.root(), texts.keys()); }),
            "Cannot open " + folder.path("cities.txt").string());
  folder.write("cities.txt", "town_a\n");
  // A second database keeps anything the failed load may have stored out of the counts below.
  Database loaded;
  ASSERT_EQ(errorOf([&] { loadStoryAndServiceTables(loaded, folder.root(), texts.keys()); }), "");
  EXPECT_EQ(loaded.shops.size(), 1u);
  EXPECT_EQ(loaded.roomAfter.size(), 1u);
  EXPECT_EQ(loaded.areaWeather.size(), 1u);
  // The species is the second column of the row "g1|25|5|".
  EXPECT_EQ(loaded.zevuduzGifts.at("g1").species, 25);
  EXPECT_EQ(loaded.contestMons.size(), 1u);
  EXPECT_TRUE(loaded.cities.contains("town_a"));
}

}  // namespace
}  // namespace yorl
