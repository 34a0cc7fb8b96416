// Actor, encounter, object, gift and contest tables, and the creation of trainer team members.
#include <gtest/gtest.h>

#include "content/database.h"
#include "content/experience.h"
#include "content/gen4/tables.h"
#include "content/tables/actor_tables.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "scripted_random.h"
#include "tables_fixture.h"

namespace yorl {
namespace {

using tablestest::addRoom;
using tablestest::addSpecies;
using tablestest::errorOf;
using tablestest::pipeRows;
using tablestest::Texts;

// Holds just enough data for the actor tests. Species 7 and 30 are left out so that a lookup of
// them fails, and 201 is present because it is the species whose creation draws a form.
Database teamDatabase() {
  Database database;
  for (const std::int32_t species : {1, 4, 25, 151, 201}) {
    addSpecies(database, species);
  }
  addRoom(database, "hall");
  return database;
}

// The four texts known to the actor tests all belong to a1. A row for another identifier, such as
// a9, therefore fails as soon as its name text is looked up.
const std::vector<std::string> kActorKeys = {"world.actor.a1.name", "world.actor.a1.dialogue",
                                             "world.actor.a1.after_dialogue", "world.actor.a1.short_description"};

TEST(TablesActorsTest, CreateWithoutRandomSourceKeepsDefaultGenes) {
  const Database database = teamDatabase();
  // A null random source means nothing is drawn: every gene stays at 15 and the personality at 0.
  // The 123 passed here is not kept either, and the member ends up with trainer id 65535.
  const Zevuduz member = createZevuduz(database, 25, 10, nullptr, 123);
  EXPECT_EQ(member.species, 25);
  EXPECT_EQ(member.level, 10);
  EXPECT_EQ(member.iv, (std::array<std::int32_t, 6>{15, 15, 15, 15, 15, 15}));
  EXPECT_EQ(member.personality, 0u);
  EXPECT_EQ(member.trainerId, 65535u);
  // Base HP 35 at level 10: 10 + (2 * 35 + 15) * 10 / 100 + 10.
  EXPECT_EQ(member.hp, 28);
  EXPECT_EQ(member.experience, experienceForLevel(database.species.at(25), 10));
  EXPECT_EQ(member.moves, initialMoves(database, 25, 10));
  EXPECT_EQ(member.friendship, 70);
  // Starting friendship is not one constant for all members: 25 above begins at 70, while 151
  // begins at 100.
  EXPECT_EQ(createZevuduz(database, 151, 50, nullptr, 65535).friendship, 100);
}

TEST(TablesActorsTest, CreateFailures) {
  const Database database = teamDatabase();
  // An unknown species surfaces as out_of_range and a bad level as invalid_argument. The level
  // cases below use the known species 25 with 0 and 101, the values just outside 1 to 100.
  EXPECT_THROW(createZevuduz(database, 0, 10, nullptr, 65535), std::out_of_range);
  EXPECT_THROW(createZevuduz(database, 7, 10, nullptr, 65535), std::out_of_range);
  EXPECT_THROW(createZevuduz(database, 25, 0, nullptr, 65535), std::invalid_argument);
  EXPECT_THROW(createZevuduz(database, 25, 101, nullptr, 65535), std::invalid_argument);
}

TEST(TablesActorsTest, CreateWithRandomSourceDrawsFormThenGenes) {
  const Database database = teamDatabase();
  // Two 16-bit draws form the personality, low half first, and six draws from 0 to 31 then fill
  // the genes in order. Reordering the draws in createZevuduz would give different members for the
  // same sequence.
  const std::vector<testing::ScriptedDraw> genes = {{0, 65535, 0x1234}, {0, 65535, 0x0001}, {0, 31, 1}, {0, 31, 2},
                                                    {0, 31, 3},         {0, 31, 4},         {0, 31, 5}, {0, 31, 31}};
  testing::ScriptedRandom plain(genes);
  const Zevuduz zapril = createZevuduz(database, 25, 10, &plain, 4321);
  // The second draw lands in the upper half: 0x0001 shifted left by 16 and joined with 0x1234
  // gives 0x00011234.
  EXPECT_EQ(zapril.personality, 0x00011234u);
  EXPECT_EQ(zapril.iv, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 31}));
  // With a random source the trainer id passed in is kept, unlike in the test without one.
  EXPECT_EQ(zapril.trainerId, 4321u);
  // The first gene belongs to HP. With gene 1 the sum is 10 + (2 * 35 + 1) * 10 / 100 + 10 = 27,
  // one less than with the default 15.
  EXPECT_EQ(zapril.hp, gen4::statValue(35, 1, 0, 10, 0, gen4::natureOf(0x00011234u)));

  // Species 201 takes one more draw, from 0 to 25, ahead of the personality. Its result 7 becomes
  // the form.
  std::vector<testing::ScriptedDraw> withForm = {{0, 25, 7}};
  withForm.insert(withForm.end(), genes.begin(), genes.end());
  testing::ScriptedRandom lettered(withForm);
  const Zevuduz glyphet = createZevuduz(database, 201, 10, &lettered, 4321);
  EXPECT_EQ(glyphet.form, 7);
  // One form draw plus the eight gene draws makes nine, so nothing more is drawn once the genes
  // are set.
  EXPECT_EQ(lettered.drawsMade(), genes.size() + 1);
}

TEST(TablesActorsTest, ActorRows) {
  struct ActorCase {
    const char* name;
    std::string line;
    // Empty when the row must load. Otherwise this text has to appear somewhere in the message,
    // which need not match as a whole.
    std::string error;
  };
  const std::vector<ActorCase> cases = {
      {"plain character", "hall|a1|Name|guide|1|2", ""},
      {"empty name column still needs its text", "hall|a9||guide", "Missing English world text: world.actor.a9.name"},
      {"dialogue flag needs the dialogue text", "hall|a9x||guide|0|0|hello",
       "Missing English world text: world.actor.a9x.name"},
      {"unknown room", "cellar|a1||guide", "map::at"},
      {"member of species 0", "hall|a1||trainer|0|0||0|0:10", "map::at:  key not found"},
      {"member level without digits", "hall|a1||trainer|0|0||0|25:x", "stoi"},
      {"trainer without members", "hall|a1||trainer|0|0||0|abc,,25", "Empty trainer team: a1"},
      {"leader without team", "hall|a1||leader", "Empty trainer team: a1"},
      {"tower fighter without team", "hall|a1||towerfighter", "Empty trainer team: a1"},
      {"negative reward", "hall|a1||quest|0|0||-5", "Negative actor reward: a1"},
      {"team of six", "hall|a1||trainer|0|0||0|1:5,1:5,1:5,1:5,1:5,1:5", ""},
      {"team of seven", "hall|a1||trainer|0|0||0|1:5,1:5,1:5,1:5,1:5,1:5,1:5", "Trainer team over six: a1"},
      {"alternative of seven", "hall|a1||towerfighter|0|0||0|1:5|||||1:5,1:5,1:5,1:5,1:5,1:5,1:5",
       "Trainer team over six: a1"},
  };
  for (const ActorCase& c : cases) {
    // Each case gets its own database, so an actor stored by one row cannot influence the next.
    Database database = teamDatabase();
    Texts texts(kActorKeys);
    const std::string error = errorOf([&] { loadActors(database, pipeRows({c.line}), texts.keys()); });
    if (c.error.empty()) {
      EXPECT_EQ(error, "") << c.name;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

TEST(TablesActorsTest, ActorRecordFromRow) {
  Database database = teamDatabase();
  Texts texts(kActorKeys);
  // The columns run: room, identifier, name, role, x, y, dialogue, reward, team, required item,
  // gift item, after dialogue, badge, alternative teams, automatic, short description.
  loadActors(database,
             pipeRows({"hall|a1|Words|trainer|3|4|hi|250|25:10,abc,30:12:1,,151:50|potion|rare_candy|bye|badge_1|"
                       "1:5/x/4:5|1|short"}),
             texts.keys());
  ASSERT_EQ(database.maps.at("hall").actors.size(), 1u);
  const Actor& actor = database.maps.at("hall").actors[0];
  EXPECT_EQ(actor.id, "a1");
  // The wording in the row ("Words", "hi", "bye", "short") does not reach the actor. Each text is
  // a reference to a key built from the identifier, and render gives that key back here.
  EXPECT_EQ(texts.render(actor.name), "world.actor.a1.name");
  EXPECT_EQ(texts.render(actor.dialogue), "world.actor.a1.dialogue");
  EXPECT_EQ(texts.render(actor.afterDialogue), "world.actor.a1.after_dialogue");
  EXPECT_EQ(texts.render(actor.shortDescription), "world.actor.a1.short_description");
  EXPECT_EQ(std::tie(actor.role, actor.requiredItem, actor.giftItem, actor.badge),
            std::make_tuple("trainer", "potion", "rare_candy", "badge_1"));
  EXPECT_EQ(std::tie(actor.x, actor.y, actor.reward), std::make_tuple(3, 4, 250));
  EXPECT_TRUE(actor.trainerOptions.automatic);
  EXPECT_TRUE(actor.trainerOptions.rematch);
  // Of the five team entries, only 25:10 and 151:50 have the form species:level. The others are
  // skipped before any species lookup, since 30 is not in the database and would otherwise stop
  // the load.
  ASSERT_EQ(actor.team.size(), 2u);
  // Team members of a table row are built without a random source, so the same row gives equal
  // members on every load.
  EXPECT_EQ(actor.team[0], createZevuduz(database, 25, 10, nullptr, 65535));
  EXPECT_EQ(actor.team[1].species, 151);
  EXPECT_EQ(actor.team[1].level, 50);
  // Alternative teams are separated by slashes. The unusable "x" leaves no empty team behind, so
  // 4:5 moves up to index 1.
  ASSERT_EQ(actor.alternativeTeams.size(), 2u);
  EXPECT_EQ(actor.alternativeTeams[0][0].species, 1);
  EXPECT_EQ(actor.alternativeTeams[1][0].species, 4);
}

TEST(TablesActorsTest, MemberLevelOutsideTheStatRangeStopsTheLoad) {
  Database database = teamDatabase();
  Texts texts(kActorKeys);
  // Level 0 is well formed, so the entry is not skipped like "abc" but reaches the level check,
  // whose exception ends the whole load.
  EXPECT_THROW(loadActors(database, pipeRows({"hall|a1||trainer|0|0||0|25:0"}), texts.keys()), std::invalid_argument);
  // The actor is stored in its room only after its team has been built, so a failing member leaves
  // no half-filled actor.
  EXPECT_TRUE(database.maps.at("hall").actors.empty());
}

TEST(TablesActorsTest, OnlyTheCharacterOneSetsAutomatic) {
  for (const auto& [field, automatic] : std::vector<std::pair<std::string, bool>>{
           {"1", true}, {"true", false}, {"01", false}, {" 1", false}, {"", false}}) {
    Database database = teamDatabase();
    Texts texts(kActorKeys);
    // The seven bars after the reward lead to the automatic column. Its content is compared as
    // text and not read as a number, so "01" and " 1" do not count as 1.
    loadActors(database, pipeRows({"hall|a1||guide|0|0||0|||||||" + field}), texts.keys());
    const Actor& actor = database.maps.at("hall").actors.at(0);
    EXPECT_EQ(actor.trainerOptions.automatic, automatic) << "[" << field << "]";
    // The keys for both texts exist, yet their columns are empty and so the texts stay empty. The
    // name differs: its key is required even when its column is empty.
    EXPECT_EQ(texts.render(actor.dialogue), "");
    EXPECT_EQ(texts.render(actor.shortDescription), "");
  }
}

TEST(TablesActorsTest, EncounterRows) {
  Database database = teamDatabase();
  loadEncounters(database, pipeRows({"hall|25|2|4|30", "hall|151"}));
  // Columns left out at the end of a row read as 0, so "hall|151" is stored with zeros and not
  // refused.
  EXPECT_EQ(database.maps.at("hall").encounters, (std::vector<EncounterSlot>{{25, 2, 4, 30}, {151, 0, 0, 0}}));
  EXPECT_THROW(loadEncounters(database, pipeRows({"cellar|25|2|4|30"})), std::out_of_range);
  // The numbers are read before the room is looked up.
  EXPECT_THROW(loadEncounters(database, pipeRows({"cellar|x"})), std::invalid_argument);
}

TEST(TablesActorsTest, ObjectRows) {
  struct ObjectCase {
    const char* name;
    std::string line;
    // Compared with the whole message, while the actor cases look for a part of it.
    std::string error;
  };
  const std::vector<ObjectCase> cases = {
      {"object with texts", "hall|o1|Ball|item|1|2|words|potion|short", ""},
      {"missing name text", "hall|o2|Ball|item", "Missing English object text: world.object.o2.name"},
      {"missing text", "hall|o3|Ball|item", "Missing English object text: world.object.o3.text"},
      {"blank in identifier", "hall|o 1|Ball|item", "Invalid world text context"},
      {"unknown room", "cellar|o1|Ball|item", "map::at"},
  };
  for (const ObjectCase& c : cases) {
    Database database = teamDatabase();
    // o1 has all its texts, o3 only its name and o2 none. That makes o2 fail on the name and o3 on
    // the text, which is looked up second and is required even with an empty column.
    Texts texts(
        {"world.object.o1.name", "world.object.o1.text", "world.object.o1.short_description", "world.object.o3.name"});
    EXPECT_EQ(errorOf([&] { loadObjects(database, pipeRows({c.line}), texts.keys()); }), c.error) << c.name;
  }
  Database database = teamDatabase();
  Texts texts({"world.object.o1.name", "world.object.o1.text", "world.object.o1.short_description"});
  // Both rows use the identifier o1, and both are kept in row order. Objects are a list, so a
  // repeated identifier neither replaces the earlier object nor stops the load.
  loadObjects(database, pipeRows({"hall|o1|Ball|hm_cut|1|2|words|potion|short", "hall|o1|Ball|tree"}), texts.keys());
  const auto& objects = database.maps.at("hall").objects;
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(std::tie(objects[0].kind, objects[0].item, objects[0].x, objects[0].y),
            std::make_tuple("hm_cut", "potion", 1, 2));
  EXPECT_EQ(texts.render(objects[0].text), "world.object.o1.text");
  EXPECT_EQ(texts.render(objects[0].shortDescription), "world.object.o1.short_description");
  // The short description is optional: its key exists, but the second row leaves the column empty.
  EXPECT_EQ(texts.render(objects[1].shortDescription), "");
}

TEST(TablesActorsTest, GiftAndContestRows) {
  // No species are added, which shows that these two loaders do not look species up. That is left
  // to checkSpeciesAndGiftTables, which also refuses a level of 0.
  Database database;
  // A later row for the same gift replaces the earlier one completely: g1 ends as species 151 with
  // level 0 and no condition, and keeps neither the 5 nor "flag:x".
  loadZevuduzGifts(database, pipeRows({"g1|25|5|flag:x", "g1|151|", "g2"}));
  EXPECT_EQ(database.zevuduzGifts.at("g1").species, 151);
  EXPECT_EQ(database.zevuduzGifts.at("g1").level, 0);
  EXPECT_EQ(database.zevuduzGifts.at("g1").condition, "");
  EXPECT_EQ(database.zevuduzGifts.at("g2").species, 0);
  loadContestMons(database, pipeRows({"10|5|8|60", "13|5"}));
  ASSERT_EQ(database.contestMons.size(), 2u);
  EXPECT_EQ(database.contestMons[0].weight, 60);
  EXPECT_EQ(database.contestMons[1].maxLevel, 0);
  EXPECT_THROW(loadContestMons(database, pipeRows({"x"})), std::invalid_argument);
}

}  // namespace
}  // namespace yorl
