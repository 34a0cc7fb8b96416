// The service actor tables: gift stories, grooming, memory scenes, excavations and the radio password show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/database.h"
#include "content/services_fixture.h"
#include "content/tables/content_loader.h"

namespace yorl {
namespace {

using servicestest::expectTableCases;
using servicestest::rowsOf;
using servicestest::serviceWorld;

// Builds the English text keys of one fixed actor, the giver, from the last part of each key:
// "care" becomes "world.gift_stories.giver.care". A test leaves a key out of its world by leaving
// its part out of the list.
std::vector<std::string> giftKeys(const std::vector<std::string>& parts) {
  std::vector<std::string> keys;
  for (const std::string& part : parts) keys.push_back("world.gift_stories.giver." + part);
  return keys;
}

// The last key parts of the five texts that a complete gift story needs. A world made from all of
// them lacks no key, so a failing case below fails for its row alone.
const std::vector<std::string> kParts{"history", "motivation", "care", "farewell", "revisit"};

// A loaded story holds text keys, not the text of its row: the row says "Long ago" and the history
// field must be "world.gift_stories.giver.history".
TEST(ServiceActorTables, GiftStories) {
  Database database = serviceWorld(giftKeys(kParts));
  // The loaders write through these tables into the database they were indexed from, so the
  // database has to outlive them and the results are read from it afterwards.
  ContentTables tables = indexContentTables(database);
  loadGiftStories(tables, rowsOf({"giver|Long ago|Because|Be kind|Farewell|Welcome back"}));
  const GiftStory& story = database.giftStories.at("giver");
  EXPECT_EQ(story.history, "world.gift_stories.giver.history");
  EXPECT_EQ(story.care, "world.gift_stories.giver.care");
  EXPECT_EQ(story.revisit, "world.gift_stories.giver.revisit");

  // The world is passed as a function, so the helper can build one for itself instead of sharing
  // the database loaded above.
  const auto world = [] { return serviceWorld(giftKeys(kParts)); };
  const auto load = [](ContentTables& t, const Table& rows) { loadGiftStories(t, rows); };
  // Each case pairs rows with the message they must end in. A field of only a space and a tab is
  // refused like the empty last field. An empty table fails too, because the giver must have a
  // story.
  expectTableCases(world, load,
                   {
                       {{"elder|a|b|c|d|e"}, "Invalid content: actor elder"},
                       {{"giver|a| \t |c|d|e"}, "Invalid content: gift story"},
                       {{"giver|a|b|c|d|"}, "Invalid content: gift story"},
                       {{"giver|a|b|c|d|e", "giver|a|b|c|d|e"}, "Invalid content: duplicate gift story"},
                       {{}, "Invalid content: missing gift story in gift_stories.txt: giver"},
                   });
  // The revisit key is missing: the four before it pass.
  expectTableCases(
      [] {
        // The row is complete and differs from a good one in nothing, so the refusal comes from
        // the English texts alone. The message names the exact key that was not found.
        return serviceWorld(giftKeys({"history", "motivation", "care", "farewell"}));
      },
      load, {{{"giver|a|b|c|d|e"}, "Invalid content: missing English gift story: world.gift_stories.giver.revisit"}});
}

// Weekdays are written as a string of digits, one digit for each day, and stay in that form after
// loading: "135" means the days 1, 3 and 5.
TEST(ServiceActorTables, CareServices) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  // The row stops after the two weekday lists. Without a fourth field the service is not grooming,
  // so it follows the haircut rules.
  loadZevuduzCare(tables, rowsOf({"salon|135|24"}));
  EXPECT_EQ(database.zevuduzCare.at("salon").olderWeekdays, "135");
  EXPECT_EQ(database.zevuduzCare.at("salon").youngerWeekdays, "24");
  EXPECT_FALSE(database.zevuduzCare.at("salon").grooming);

  const auto load = [](ContentTables& t, const Table& rows) { loadZevuduzCare(t, rows); };
  // An empty message means that the rows load. Haircuts need days in both lists: "1|" and "|1"
  // fail. Days must rise strictly, so "531" and "113" give the same message. The digit 7 in "17"
  // is out of range, while 0 and 6 are accepted. "135" and "3" fail because both lists claim day
  // 3. Grooming takes no days at all.
  expectTableCases([] { return serviceWorld(); }, load,
                   {
                       {{"salon|||grooming"}, ""},
                       {{"salon|0|6|haircut"}, ""},
                       {{"salon|1||grooming"}, "Invalid content: grooming has no haircut weekdays"},
                       {{"salon|1|2|washing"}, "Invalid content: care service kind"},
                       {{"salon|531|24"}, "Invalid content: care weekday order"},
                       {{"salon|113|24"}, "Invalid content: care weekday order"},
                       {{"salon|135|3"}, "Invalid content: overlapping care days"},
                       {{"salon|17|2"}, "Invalid content: care weekdays"},
                       {{"salon|1|"}, "Invalid content: care weekdays"},
                       {{"salon||1"}, "Invalid content: care weekdays"},
                       {{"salon|1|2", "salon|3|4"}, "Invalid content: duplicate care service"},
                       {{"giver|1|2"}, "Invalid content: actor giver"},
                   });
}

// One actor may own several scenes, which keep the order of their rows. The second title has a
// letter outside ASCII and must pass the text check that refuses a tab further down.
TEST(ServiceActorTables, MemoryScenes) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  loadMemoryScenes(tables, rowsOf({"studio|first_day|The first day|We met.", "studio|z9|Später|Im Winter."}));
  ASSERT_EQ(database.memoryScenes.at("studio").size(), 2U);
  EXPECT_EQ(database.memoryScenes.at("studio")[1].title, "Später");

  // Twelve scenes are the most one actor may have. Each scene gets its own ID, so the thirteenth
  // can only fail by the count: a repeated ID would give the same message and hide the difference.
  std::vector<std::string> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back("studio|scene" + std::to_string(i) + "|T|X");
  std::vector<std::string> thirteen = twelve;
  thirteen.push_back("studio|scene12|T|X");
  const auto load = [](ContentTables& t, const Table& rows) { loadMemoryScenes(t, rows); };
  // An ID starts with a small letter, so "First", "1st" and the empty ID fail, and it may have 48
  // characters but not 49. Titles and texts share one message for being empty, too long or holding
  // a control character such as the tab. An empty table fails because the studio must have a
  // scene.
  expectTableCases([] { return serviceWorld(); }, load,
                   {
                       {twelve, ""},
                       {thirteen, "Invalid content: duplicate/too many memory scenes"},
                       {{"studio|a|T|X", "studio|a|T|X"}, "Invalid content: duplicate/too many memory scenes"},
                       {{"studio|First|T|X"}, "Invalid content: memory scene ID"},
                       {{"studio|1st|T|X"}, "Invalid content: memory scene ID"},
                       {{"studio||T|X"}, "Invalid content: memory scene ID"},
                       {{"studio|" + std::string(49, 'a') + "|T|X"}, "Invalid content: memory scene ID"},
                       {{"studio|" + std::string(48, 'a') + "|T|X"}, ""},
                       {{"studio|a||X"}, "Invalid content: memory text length"},
                       {{"studio|a|" + std::string(97, 't') + "|X"}, "Invalid content: memory text length"},
                       {{"studio|a|T|" + std::string(385, 'x')}, "Invalid content: memory text length"},
                       {{"studio|a|T|tab\there"}, "Invalid content: memory text length"},
                       {{}, "Invalid content: missing definition studio"},
                   });
  // The studio's room must have a short, valid second text.
  expectTableCases(
      [] {
        // The row "studio|a|T|X" has nothing wrong in it, so only the changed room can cause the
        // refusal.
        Database world = serviceWorld();
        world.maps.at("town").secondText = std::string(193, 's');
        return world;
      },
      load, {{{"studio|a|T|X"}, "Invalid content: memory place length"}});
  expectTableCases(
      [] {
        Database world = serviceWorld();
        // An empty room text gives the same message as one that is too long.
        world.maps.at("town").secondText.clear();
        return world;
      },
      load, {{{"studio|a|T|X"}, "Invalid content: memory place length"}});
}

// The layers string has one digit for each cell of the grid, and the cell list holds indexes into
// that string. A 2 by 2 site therefore needs four digits and takes the indexes 0 to 3.
TEST(ServiceActorTables, Excavations) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  // The last field makes the site repeatable. It may be left out, as the cases below do, but "2"
  // is refused there.
  loadExcavations(tables, rowsOf({"digger|2|2|1123|0,3|4|Old pit|nugget|2|item:potion|1"}));
  const ExcavationSite& site = database.excavations.at("digger");
  EXPECT_EQ(site.width, 2);
  EXPECT_EQ(site.height, 2);
  EXPECT_EQ(site.layers, "1123");
  EXPECT_EQ(site.cells, (std::vector<std::int32_t>{0, 3}));
  EXPECT_EQ(site.strikes, 4);
  EXPECT_EQ(site.name, "Old pit");
  EXPECT_EQ(site.rewardItem, "nugget");
  EXPECT_EQ(site.rewardCount, 2);
  EXPECT_EQ(site.condition, "item:potion");
  EXPECT_TRUE(site.repeatable);

  const auto load = [](ContentTables& t, const Table& rows) { loadExcavations(t, rows); };
  // The strikes must be enough to uncover the listed cells. In "1123" the cells 0 and 3 have 1 and
  // 3 layers, so 4 strikes load and 3 do not. A site without cells is refused however many strikes
  // it has. A reward needs both a known item and a count: an item with count 0 and a count without
  // an item both fail.
  expectTableCases(
      [] { return serviceWorld(); }, load,
      {
          {{"digger|2|2|1123|0,3|4|Pit||0|"}, ""},
          {{"digger|2|2|1123|0,3|3|Pit||0|"}, "Invalid content: unrecoverable excavation"},
          {{"digger|2|2|1123||9|Pit||0|"}, "Invalid content: unrecoverable excavation"},
          {{"digger|2|2|1123|0,,1|9|Pit||0|"}, "Invalid content number"},
          {{"digger|2|2|1123|0,4|9|Pit||0|"}, "Invalid content number"},
          {{"digger|2|2|1123|1,1|9|Pit||0|"}, "Invalid content: duplicate excavation cell"},
          {{"digger|5|1|11111|0|9|Pit||0|"}, "Invalid content number"},
          {{"digger|2|2|112|0|9|Pit||0|"}, "Invalid content: excavation layers/name"},
          {{"digger|2|2|1124|0|9|Pit||0|"}, "Invalid content: excavation layers/name"},
          {{"digger|2|2|1123|0|9|||0|"}, "Invalid content: excavation layers/name"},
          {{"digger|2|2|1123|0|100|Pit||0|"}, "Invalid content number"},
          {{"digger|2|2|1123|0|9|Pit|nugget|0|"}, "Invalid content: excavation reward"},
          {{"digger|2|2|1123|0|9|Pit||1|"}, "Invalid content: excavation reward"},
          {{"digger|2|2|1123|0|9|Pit|gold|1|"}, "Invalid content: excavation reward"},
          {{"digger|2|2|1123|0|9|Pit||0||2"}, "Invalid content number"},
          {{"digger|1|1|1|0|9|Pit||0|", "digger|1|1|1|0|9|Pit||0|"}, "Invalid content: duplicate excavation"},
          {{"elder|1|1|1|0|9|Pit||0|"}, "Invalid content: actor elder"},
          {{}, "Invalid content: missing definition digger"},
      });
}

// The steps build on each other: the password row creates the program, word and prize rows add to
// it, and the final check looks at the finished program. Words or prizes for an actor without a
// password row are refused.
TEST(ServiceActorTables, RadioPrograms) {
  Database database = serviceWorld();
  ContentTables tables = indexContentTables(database);
  loadRadioPasswords(tables, rowsOf({"host|flag:starter|10"}));
  loadRadioWords(tables, rowsOf({"host|Colours|red|blue|green|colours|c_red|c_blue|c_green"}));
  // The first prize costs as many points as the program can give, which is still allowed. Prizes
  // keep the order of their rows, so the potion is at index 1.
  loadRadioPrizes(tables, rowsOf({"host|berry|10", "host|potion|1"}));
  checkRadioPrograms(tables);
  const RadioProgram& program = database.radio.at("host");
  EXPECT_EQ(program.condition, "flag:starter");
  EXPECT_EQ(program.maximumPoints, 10);
  EXPECT_EQ(program.groups.at(0).words[2], "green");
  EXPECT_EQ(program.groups.at(0).wordIdentities[0], "c_red");
  EXPECT_EQ(program.prizes.at(1).item, "potion");

  // One message stands for all four steps, since the first step that fails ends the case.
  struct Case {
    std::vector<std::string> passwords;
    std::vector<std::string> words;
    std::vector<std::string> prizes;
    std::string error;
  };
  // A word row that loads as it is. Used twice in one case, it fails because the group identity
  // "g" repeats.
  const std::string group = "host|Topic|a|b|c|g|w1|w2|w3";
  // The maximum may be 30 but neither 0 nor 31, and a prize may cost up to that maximum: 30 of 30
  // loads, 6 of 5 does not. Cases that fail in an early step leave the later tables empty, because
  // those are never reached. A program without words or without prizes passes the row checks and
  // is refused only at the end.
  const std::vector<Case> cases{
      {{"host||30"}, {group}, {"host|berry|30"}, ""},
      {{"host||31"}, {}, {}, "Invalid content number"},
      {{"host||0"}, {}, {}, "Invalid content number"},
      {{"elder||5"}, {}, {}, "Invalid content: actor elder"},
      {{"host||5", "host||6"}, {}, {}, "Invalid content: duplicate radio password"},
      {{"host||5"}, {"elder|Topic|a|b|c|g|w1|w2|w3"}, {}, "Invalid content: radio word owner/topic"},
      {{"host||5"}, {"host||a|b|c|g|w1|w2|w3"}, {}, "Invalid content: radio word owner/topic"},
      {{"host||5"}, {"host|Topic|a|b|a|g|w1|w2|w3"}, {}, "Invalid content: radio words"},
      {{"host||5"}, {"host|Topic|a||c|g|w1|w2|w3"}, {}, "Invalid content: radio words"},
      {{"host||5"}, {"host|Topic|a|b|c|g g|w1|w2|w3"}, {}, "Invalid content: radio word identities"},
      {{"host||5"}, {"host|Topic|a|b|c|g|w1|w1|w3"}, {}, "Invalid content: radio word identities"},
      {{"host||5"}, {"host|Topic|a|b|c|g|w1||w3"}, {}, "Invalid content: radio word identities"},
      {{"host||5"}, {group, group}, {}, "Invalid content: duplicate radio group identity"},
      {{"host||5"}, {group}, {"elder|berry|1"}, "Invalid content: radio prize"},
      {{"host||5"}, {group}, {"host|gold|1"}, "Invalid content: radio prize"},
      {{"host||5"}, {group}, {"host|berry|6"}, "Invalid content number"},
      {{"host||5"}, {group}, {"host|berry|1", "host|berry|2"}, "Invalid content: duplicate radio prize"},
      {{"host||5"}, {group}, {}, "Invalid content: empty radio program"},
      {{"host||5"}, {}, {"host|berry|1"}, "Invalid content: empty radio program"},
      {{}, {}, {}, "Invalid content: missing definition host"},
  };
  // Every case gets a new world. In a shared one the host of an earlier case would make the next
  // password row a duplicate.
  for (const Case& c : cases) {
    Database world = serviceWorld();
    ContentTables worldTables = indexContentTables(world);
    // The order matches the real dependency between the tables. An exception skips the remaining
    // loaders, so the message belongs to the first fault.
    EXPECT_EQ(servicestest::errorOf([&] {
                loadRadioPasswords(worldTables, rowsOf(c.passwords));
                loadRadioWords(worldTables, rowsOf(c.words));
                loadRadioPrizes(worldTables, rowsOf(c.prizes));
                checkRadioPrograms(worldTables);
              }),
              c.error)
        << c.error;
  }
}

}  // namespace
}  // namespace yorl
