// Headless play: a new game driven by actions is saved as a Save10 document and loaded into a second game.
#include <gtest/gtest.h>

#include "game/played_harness.h"
#include "saves/running_save_game.h"
#include "saves/save10_document.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

// The shared catalogs of the game tests plus the room, items and moves the save checks look up.
void fillSaveContent(Database& database) {
  test::fillDatabase(database);
  database.maps["home"].id = "home";
  database.maps["home"].width = 8;
  database.maps["home"].height = 6;
  for (const char* item : {"ball", "potion"}) database.items[item].identifier = item;
  database.moves["tackle"].pp = 35;
  database.moves["growl"].pp = 40;
}

// Covers: a new game, a settings change by actions, a Zevuduz given an instance identifier by the
// game, the Save10 write and the load into a second game object.
// Actions: NewGame; TimeMenu (debug mode), KeyDown, KeyDown, Confirm.
// End state: the second game holds a state equal to the first (same document bytes when written
// again), standing in "home" with the daytime clock mode chosen.
TEST(Save10Scenario, NewGameSavedAndLoadedIntoASecondGame) {
  Database database;
  fillSaveContent(database);
  test::ScriptedRandom random;
  const auto clock = [] { return std::int64_t{1700000000}; };
  test::HeldGame first(database, random, nullptr, nullptr, clock, test::fakeSave10Services("Europe/Berlin"));
  first.newGame();
  first.debugMode = true;
  first.featureContext().core.dispatch(Action::TimeMenu);
  first.action(Action::KeyDown);
  first.action(Action::KeyDown);
  first.action(Action::Confirm);
  EXPECT_EQ(first.state.clockMode, 2);
  Zevuduz partner = test::sampleZevuduz(0);
  partner.instanceId = first.featureContext().core.reserveZevuduzInstanceId();
  first.state.party.push_back(partner);

  const std::string text = writeSave10Document(database, first.state, "orvane", 31);
  const State loaded = readSave10Document(database, text);
  test::HeldGame second(database, random, nullptr, nullptr, clock, test::fakeSave10Services("Europe/Berlin"));
  second.restoreState(loaded);

  EXPECT_EQ(second.state.map, "home");
  EXPECT_EQ(second.state.clockMode, 2);
  EXPECT_EQ(second.state.party, first.state.party);
  EXPECT_EQ(second.state.flags, first.state.flags);
  EXPECT_EQ(second.state.inventory, first.state.inventory);
  EXPECT_EQ(second.state.trainerId, first.state.trainerId);
  EXPECT_EQ(writeSave10Document(database, second.state, "orvane", 31), text);
}

}  // namespace
}  // namespace yorl
