// The evolution check: every trigger and method, the Everstone, the order of entries and the evolution itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/evolution_check.h"
#include "content/zevuduz_rules.h"
#include "tables_fixture.h"

namespace yorl {
namespace {

using tablestest::addSpecies;

// Species 1 is the usual subject and 2 and 3 are its targets, while 64 and 65 serve the Everstone
// exception. No evolutions are entered here: each test writes its own list, so a result depends on
// nothing but the entries visible in that test.
Database evolutionDatabase() {
  Database database;
  // The targets must be real species records too, because evolving reads the new species' base
  // stats and level-up moves. addSpecies throws for a number without built-in data, so a wrong
  // number stops the test during setup.
  for (const std::int32_t species : {1, 2, 3, 64, 65}) {
    addSpecies(database, species);
  }
  // Maps a room to its kind. A "level_location" entry names the kind while the caller passes the
  // room, so being in "cave" satisfies "moss_rock" but not "ice_rock".
  database.evolutionLocations["cave"] = "moss_rock";
  return database;
}

// The 20 hit points are a fixed figure, not the maximum for the level; the test on hit points sets
// its own value from the computed maximum.
Zevuduz bulb(std::int32_t level) {
  Zevuduz record;
  record.species = 1;
  record.level = level;
  record.hp = 20;
  // Two tests lean on this move: the "level_move" case needs it known, and the move queue test
  // expects it to be skipped because it is known.
  record.moves = {ZevuduzMove{"tackle", 35, 0, {}}};
  return record;
}

// The defaults describe a level-up at noon with no item, room or party, so each helper below
// changes just the part its case is about. Noon lies within the day hours, which run from 4 to 19.
struct Occasion {
  std::string trigger = "level";
  std::string item;
  std::int32_t hour = 12;
  std::string location;
  std::vector<Zevuduz> party;
};

// The entry is written as method, condition text, target species and level. In {"stat",
// "atk_eq_def", 2, 17} a level 16 record has the right stats but still fails on the level.
struct EvolutionCase {
  const char* name;
  Evolution entry;
  // Runs on a fresh level 16 record of species 1 before the check, and sets the held item,
  // friendship or personality the case depends on.
  std::function<void(Zevuduz&)> prepare;
  Occasion occasion;
  bool evolves;
};

// The item here is the one used in the occasion, not the one held; a held item comes from
// holding(). The trade cases with an item rely on that difference.
Occasion on(std::string trigger, std::string item = "") {
  Occasion occasion;
  occasion.trigger = std::move(trigger);
  occasion.item = std::move(item);
  return occasion;
}
// Keeps the "level" trigger, so the hour is the sole difference between the cases on either side
// of a day or night boundary.
Occasion atHour(std::int32_t hour) {
  Occasion occasion;
  occasion.hour = hour;
  return occasion;
}
Occasion inRoom(std::string room) {
  Occasion occasion;
  occasion.location = std::move(room);
  return occasion;
}
// The party is handed over apart from the evolving record, so the record itself is not part of it
// unless a case adds it.
Occasion withParty(std::vector<Zevuduz> party) {
  Occasion occasion;
  occasion.party = std::move(party);
  return occasion;
}

// A real function rather than an empty std::function, because the loop calls prepare for each case
// and calling an empty one throws std::bad_function_call.
void nothing(Zevuduz&) {}
// The item is captured by value because the lambda runs later, in the loop over the cases, when
// this function's parameter is gone.
auto holding(std::string item) {
  return [item](Zevuduz& record) { record.heldItem = item; };
}
auto withFriendship(std::int32_t friendship) {
  return [friendship](Zevuduz& record) { record.friendship = friendship; };
}
auto withPersonality(std::uint32_t personality) {
  return [personality](Zevuduz& record) { record.personality = personality; };
}
// Sets nothing but the species. A test whose entry asks for a level or friendship has to set those
// on the returned record.
Zevuduz member(std::int32_t species) {
  Zevuduz record;
  record.species = species;
  return record;
}

// The level in an entry is chosen to isolate one reason. Where a method must ignore it, the
// accepted case asks for 99 although the record has level 16; where a condition must fail, the
// refused case mostly asks for 0 or 1, so the level cannot be the cause. A party condition is
// compared as text, so "064" does not match species 64.
TEST(TablesFindEvolutionTest, TriggersAndMethods) {
  // Personality 0 makes species 1 female, 200 male; natures 0, 1 and 5 leave Attack equal to, above and
  // below Defense of a species whose two base stats are equal.
  const std::vector<EvolutionCase> cases = {
      {"level reached", {"level", "", 2, 16}, nothing, on("level"), true},
      {"level short", {"level", "", 2, 17}, nothing, on("level"), false},
      {"level on a friendship check", {"level", "", 2, 16}, nothing, on("friendship"), false},
      {"place of its kind", {"level_location", "moss_rock", 2, 99}, nothing, inRoom("cave"), true},
      {"place of another kind", {"level_location", "ice_rock", 2, 0}, nothing, inRoom("cave"), false},
      {"no place", {"level_location", "moss_rock", 2, 0}, nothing, on("level"), false},
      {"known move", {"level_move", "tackle", 2, 99}, nothing, on("level"), true},
      {"unknown move", {"level_move", "vine_whip", 2, 0}, nothing, on("level"), false},
      {"party member", {"level_party", "64", 2, 99}, nothing, withParty({member(3), member(64)}), true},
      {"party member with leading zero", {"level_party", "064", 2, 0}, nothing, withParty({member(64)}), false},
      {"empty party", {"level_party", "64", 2, 0}, nothing, on("level"), false},
      {"held by day at 10", {"level_held_day", "potion", 2, 0}, holding("potion"), atHour(10), true},
      {"held by day at 4", {"level_held_day", "potion", 2, 0}, holding("potion"), atHour(4), true},
      {"held by day at 19", {"level_held_day", "potion", 2, 0}, holding("potion"), atHour(19), true},
      {"held by day at 20", {"level_held_day", "potion", 2, 0}, holding("potion"), atHour(20), false},
      {"held by day without item", {"level_held_day", "potion", 2, 0}, nothing, atHour(10), false},
      {"held by night at 21", {"level_held_night", "potion", 2, 0}, holding("potion"), atHour(21), true},
      {"held by night at 3", {"level_held_night", "potion", 2, 0}, holding("potion"), atHour(3), true},
      {"held by night at 4", {"level_held_night", "potion", 2, 0}, holding("potion"), atHour(4), false},
      {"attack equals defense", {"stat", "atk_eq_def", 2, 16}, withPersonality(0), on("level"), true},
      {"attack above defense", {"stat", "atk_gt_def", 2, 16}, withPersonality(1), on("level"), true},
      {"attack below defense", {"stat", "atk_lt_def", 2, 16}, withPersonality(5), on("level"), true},
      {"attack not above defense", {"stat", "atk_gt_def", 2, 16}, withPersonality(0), on("level"), false},
      {"stat below the level", {"stat", "atk_eq_def", 2, 17}, withPersonality(0), on("level"), false},
      {"friendship 219", {"happiness", "tr_anytime", 2, 0}, withFriendship(219), on("level"), false},
      {"friendship 220", {"happiness", "tr_anytime", 2, 0}, withFriendship(220), on("level"), true},
      {"friendship check trigger", {"happiness", "tr_anytime", 2, 0}, withFriendship(220), on("friendship"), true},
      {"friendship on item use", {"happiness", "tr_anytime", 2, 0}, withFriendship(220), on("item", "potion"), false},
      {"night friendship at 22", {"happiness", "tr_nite", 2, 0}, withFriendship(220), atHour(22), true},
      {"night friendship at 3", {"happiness", "tr_nite", 2, 0}, withFriendship(220), atHour(3), true},
      {"night friendship at 4", {"happiness", "tr_nite", 2, 0}, withFriendship(220), atHour(4), false},
      {"night friendship at 19", {"happiness", "tr_nite", 2, 0}, withFriendship(220), atHour(19), false},
      {"day friendship at 12", {"happiness", "tr_mornday", 2, 0}, withFriendship(220), atHour(12), true},
      {"day friendship at 22", {"happiness", "tr_mornday", 2, 0}, withFriendship(220), atHour(22), false},
      {"item used", {"item", "fire_stone", 2, 0}, nothing, on("item", "fire_stone"), true},
      {"other item used", {"item", "fire_stone", 2, 0}, nothing, on("item", "water_stone"), false},
      {"item on a level-up", {"item", "fire_stone", 2, 0}, nothing, on("level", "fire_stone"), false},
      {"link stone never an item", {"item", "linkstone", 2, 0}, nothing, on("item", "linkstone"), false},
      {"male item on a male", {"item_male", "dawn_stone", 2, 0}, withPersonality(200), on("item", "dawn_stone"), true},
      {"male item on a female", {"item_male", "dawn_stone", 2, 0}, withPersonality(0), on("item", "dawn_stone"), false},
      {"female item on a female",
       {"item_female", "dawn_stone", 2, 0},
       withPersonality(0),
       on("item", "dawn_stone"),
       true},
      {"female item on a male",
       {"item_female", "dawn_stone", 2, 0},
       withPersonality(200),
       on("item", "dawn_stone"),
       false},
      {"trade", {"trade", "", 2, 0}, nothing, on("trade"), true},
      {"trade by link stone", {"trade", "", 2, 0}, nothing, on("item", "linkstone"), true},
      {"trade on a level-up", {"trade", "", 2, 0}, nothing, on("level"), false},
      {"trade holding its item", {"trade", "metal_coat", 2, 0}, holding("metal_coat"), on("trade"), true},
      {"trade holding another item", {"trade", "metal_coat", 2, 0}, holding("potion"), on("trade"), false},
      {"Everstone stops a level-up", {"level", "", 2, 1}, holding("everstone"), on("level"), false},
      {"Everstone stops a trade", {"trade", "", 2, 0}, holding("everstone"), on("trade"), false},
      {"Everstone stops a link stone", {"trade", "", 2, 0}, holding("everstone"), on("item", "linkstone"), false},
      {"Everstone lets an item through",
       {"item", "fire_stone", 2, 0},
       holding("everstone"),
       on("item", "fire_stone"),
       true},
      {"unknown trigger", {"level", "", 2, 1}, nothing, on("walk"), false},
      {"unknown method", {"moon", "", 2, 1}, nothing, on("level"), false},
  };
  for (const EvolutionCase& c : cases) {
    Database database = evolutionDatabase();
    // The list is replaced by one entry under species 1, the key that matches the record, so no
    // other entry can produce or hide the result.
    database.evolutions[1] = {c.entry};
    Zevuduz record = bulb(16);
    c.prepare(record);
    // findEvolution changes the record in place, so the copy has to be taken after prepare and
    // before the call.
    const Zevuduz before = record;
    const bool evolved = findEvolution(database, record, c.occasion.trigger, c.occasion.item, c.occasion.hour,
                                       c.occasion.location, c.occasion.party);
    EXPECT_EQ(evolved, c.evolves) << c.name;
    if (c.evolves) {
      EXPECT_EQ(record.species, 2) << c.name;
    } else {
      // A refused evolution must leave the whole record as it was, including held item, hit points
      // and pending moves, not merely the species.
      EXPECT_EQ(record, before) << c.name;
    }
  }
}

// The entry asks for no item, so the held Everstone is neither a condition nor a price: species 64
// evolves in spite of it and still holds it afterwards.
TEST(TablesFindEvolutionTest, EverstoneDoesNotStopSpecies64FromTrading) {
  Database database = evolutionDatabase();
  database.evolutions[64] = {{"trade", "", 65, 0}};
  Zevuduz record = member(64);
  record.level = 30;
  record.heldItem = "everstone";
  EXPECT_TRUE(findEvolution(database, record, "trade", "", 12, "", {}));
  EXPECT_EQ(record.species, 65);
  EXPECT_EQ(record.heldItem, "everstone");
}

// Every occasion, with and without a held Everstone, for an ordinary species and for species 64: the stone stops
// all but an evolution item other than the link stone, and never stops species 64.
TEST(TablesFindEvolutionTest, EverstoneAcrossOccasionsAndSpecies64) {
  // The last field marks the methods the stone lets through for an ordinary species.
  struct Method {
    const char* name;
    Evolution entry;
    std::string trigger;
    std::string item;
    bool itemOtherThanLinkstone;
  };
  const std::vector<Method> methods = {
      {"level", {"level", "", 0, 16}, "level", "", false},
      {"friendship", {"happiness", "tr_anytime", 0, 0}, "friendship", "", false},
      {"friendship on a level-up", {"happiness", "tr_anytime", 0, 0}, "level", "", false},
      {"evolution item", {"item", "fire_stone", 0, 0}, "item", "fire_stone", true},
      {"link stone", {"trade", "", 0, 0}, "item", "linkstone", false},
      {"trade", {"trade", "", 0, 0}, "trade", "", false},
  };
  for (const Method& method : methods) {
    for (const std::int32_t species : {1, 64}) {
      for (const bool everstone : {false, true}) {
        // Added to any failure message inside the loop, for example "trade species 64 with
        // Everstone", since all 24 combinations share the same checks.
        SCOPED_TRACE(std::string(method.name) + " species " + std::to_string(species) +
                     (everstone ? " with Everstone" : ""));
        Database database = evolutionDatabase();
        Evolution entry = method.entry;
        // Gives 1 to 2 and 64 to 65, both of which exist in the database.
        entry.targetSpecies = species + 1;
        database.evolutions[species] = {entry};
        Zevuduz record = member(species);
        // Level 16 and friendship 220 just meet the demands of the listed entries, so a refusal
        // can come from nothing but the Everstone.
        record.level = 16;
        record.friendship = 220;
        if (everstone) record.heldItem = "everstone";
        // For species 1 with the stone, "link stone" gives false || false || false, so no
        // evolution, while "evolution item" ends in true and evolves. Without the stone each
        // combination is expected to evolve.
        const bool expected = !everstone || species == 64 || method.itemOtherThanLinkstone;
        EXPECT_EQ(findEvolution(database, record, method.trigger, method.item, 12, "", {}), expected);
        EXPECT_EQ(record.species, expected ? species + 1 : species);
        // The stone itself is never used up.
        EXPECT_EQ(record.heldItem, everstone ? "everstone" : "");
      }
    }
  }
}

TEST(TablesFindEvolutionTest, TheFirstMatchingEntryWins) {
  Database database = evolutionDatabase();
  // At level 16 the first entry fails on 20, and the second and third would both match. Ending as
  // species 2 rather than 3 shows that the search goes in list order and stops at the first match.
  database.evolutions[1] = {{"level", "", 3, 20}, {"level", "", 2, 10}, {"level", "", 3, 5}};
  Zevuduz record = bulb(16);
  EXPECT_TRUE(findEvolution(database, record, "level", "", 12, "", {}));
  EXPECT_EQ(record.species, 2);
  // Species 2 has no list of evolutions at all, which must give a plain false and not an error.
  Zevuduz none = member(2);
  EXPECT_FALSE(findEvolution(database, none, "level", "", 12, "", {}));
}

TEST(TablesFindEvolutionTest, HourFailuresAndTheLocalHour) {
  Database database = evolutionDatabase();
  // Both entries need the same held item and differ in their hours and targets, so the resulting
  // species tells which half of the day was used.
  database.evolutions[1] = {{"level_held_day", "potion", 2, 0}, {"level_held_night", "potion", 3, 0}};
  Zevuduz record = bulb(16);
  record.heldItem = "potion";
  // Valid hours end at 23. The throw has to leave the record as species 1 still holding the
  // potion, because the next call evolves the same record.
  EXPECT_THROW(findEvolution(database, record, "level", "", 24, "", {}), std::invalid_argument);
  // A negative hour takes the local hour: exactly one of the two entries holds at any hour.
  EXPECT_TRUE(findEvolution(database, record, "level", "", -1, "", {}));
  // The test may run at any time of day, so either target is right.
  EXPECT_TRUE(record.species == 2 || record.species == 3);
  // An hour is only needed when a time-dependent entry is tried.
  database.evolutions[1] = {{"level", "", 2, 1}};
  // The first record has already evolved into a species without entries here, so a fresh one is
  // needed. The hour 30 is out of range but goes unnoticed, as a plain level entry does not
  // consult it.
  Zevuduz plain = bulb(16);
  EXPECT_TRUE(findEvolution(database, plain, "level", "", 30, "", {}));
}

TEST(TablesFindEvolutionTest, EvolvingKeepsLostHitPointsAndAppliesTrainingValues) {
  Database database = evolutionDatabase();
  database.evolutions[1] = {{"level", "", 2, 16}};
  Zevuduz record = bulb(16);
  // Sets the earned values without applying them, so appliedEV can equal ev afterwards only if
  // evolving did it.
  record.ev = {4, 8, 0, 0, 0, 0};
  // Stat 0 is the hit point maximum. It must be read before evolving, because the record changes
  // in place.
  const std::int32_t oldMaximum = zevuduzStat(database.species.at(1), record, 0);
  record.hp = oldMaximum - 10;
  ASSERT_TRUE(findEvolution(database, record, "level", "", 12, "", {}));
  EXPECT_EQ(record.appliedEV, record.ev);
  // The loss of 10 is kept, not the number of hit points: with a maximum going from 45 to 50, 35
  // would become 40.
  EXPECT_EQ(record.hp, zevuduzStat(database.species.at(2), record, 0) - 10);
  // Guards the check above: with equal maxima it would also pass if evolving left the hit points
  // alone.
  EXPECT_GT(zevuduzStat(database.species.at(2), record, 0), oldMaximum);

  // A fainted record is the exception to keeping the loss, since the growth in the maximum must
  // not revive it.
  Zevuduz fainted = bulb(16);
  fainted.hp = 0;
  ASSERT_TRUE(findEvolution(database, fainted, "level", "", 12, "", {}));
  EXPECT_EQ(fainted.hp, 0);
}

// An item is used up when the entry required it to be held. A plain trade or level entry leaves a
// held item where it is.
TEST(TablesFindEvolutionTest, HeldItemIsConsumedOnlyByHeldAndItemTrades) {
  struct ItemCase {
    Evolution entry;
    std::string trigger;
    std::int32_t hour;
    bool keeps;
  };
  const std::vector<ItemCase> cases = {
      {{"level_held_night", "potion", 2, 0}, "level", 21, false},
      {{"level_held_day", "potion", 2, 0}, "level", 9, false},
      {{"trade", "potion", 2, 0}, "trade", 12, false},
      {{"trade", "", 2, 0}, "trade", 12, true},
      {{"level", "", 2, 1}, "level", 12, true},
  };
  for (const ItemCase& c : cases) {
    Database database = evolutionDatabase();
    database.evolutions[1] = {c.entry};
    Zevuduz record = bulb(16);
    // The same potion fulfils the entries that ask for it and is the item to be kept by those that
    // do not.
    record.heldItem = "potion";
    ASSERT_TRUE(findEvolution(database, record, c.trigger, "", c.hour, "", {})) << c.entry.method;
    EXPECT_EQ(record.heldItem, c.keeps ? "potion" : "") << c.entry.method;
  }
}

TEST(TablesFindEvolutionTest, MovesOfTheNewSpeciesAtTheLevelAreQueued) {
  Database database = evolutionDatabase();
  database.evolutions[1] = {{"level", "", 2, 16}};
  // Replaces the built-in list so that the expected moves do not depend on it. At level 16 the
  // entries at 15 and 17 drop out, "tackle" is already known and the second "vine_whip" is a
  // repeat, leaving "vine_whip" and "growl" in that order.
  database.species.at(2).levelUpMoves = {{15, "razor_leaf"}, {16, "vine_whip"}, {16, "tackle"},
                                         {16, "growl"},      {16, "vine_whip"}, {17, "sleep_powder"}};
  Zevuduz record = bulb(16);
  ASSERT_TRUE(findEvolution(database, record, "level", "", 12, "", {}));
  // The first new move takes the single pending place and the rest wait in the list.
  EXPECT_EQ(record.pendingMove, "vine_whip");
  EXPECT_EQ(record.pendingMoves, (std::vector<std::string>{"growl"}));

  Zevuduz waiting = bulb(16);
  // A move already waiting keeps its place. "growl" is then not queued a second time, so
  // "vine_whip" is the one addition.
  waiting.pendingMove = "growl";
  ASSERT_TRUE(findEvolution(database, waiting, "level", "", 12, "", {}));
  EXPECT_EQ(waiting.pendingMove, "growl");
  EXPECT_EQ(waiting.pendingMoves, (std::vector<std::string>{"vine_whip"}));
}

}  // namespace
}  // namespace yorl
