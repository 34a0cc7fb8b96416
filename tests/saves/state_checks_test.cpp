// The whole-state checks at load: each rule with its message, boundaries, and the order of the rules.
#include <gtest/gtest.h>

#include <functional>

#include "saves/save_fixture.h"
#include "saves/state_checks.h"

namespace yorl {
namespace {

using test::errorOf;
using test::saveDatabase;

// Checks validateState by damaging a state that is known to pass. validState fills the party,
// storage, day care, nursery, caught set and flags, so that the cases have something to break in
// each of them. The first test applies one table entry to a fresh state and compares the exact
// message, while the second sets values right at their limits and expects no error. Nothing is
// carried from one table entry to the next, so their order in the table does not affect the
// result.
State validState() {
  State state = test::newGameState();
  state.party = {test::sampleZevuduz(1)};
  state.storage = {test::sampleZevuduz(2)};
  Zevuduz boarder = test::sampleZevuduz(3);
  // The day-care level may not exceed the level: 7 against 9 passes here, while a case below
  // raises it to 10 and is refused.
  boarder.level = 9;
  boarder.daycareLevel = 7;
  boarder.hp = 20;
  state.daycare = {boarder};
  Zevuduz egg = test::sampleZevuduz(4);
  // Non-zero eggSteps make this an egg. Cases below put it into the day care and put a hatched
  // Zevuduz into the nursery, and both are refused.
  egg.eggSteps = 30;
  egg.hp = 0;
  state.nursery = {egg};
  state.caught = {1, 25};
  // One approach flag is allowed. The case that inserts a second one relies on this one being
  // present.
  state.flags = {"approach:road>home"};
  return state;
}

// The label appears only when an expectation fails. The change edits a valid state in place, and
// the error is the complete expected message, not a part of it.
struct StateCase {
  const char* label;
  std::function<void(State&)> change;
  std::string error;
};

TEST(StateChecks, EachRuleInItsOrder) {
  // Entries with two faults pin down which rule runs first. With steps 256 and an unknown map, the
  // counter message must win, so moving the map check forward would fail that entry.
  const StateCase cases[] = {
      {"steps 256", [](State& s) { s.steps = 256; }, "Invalid walking counters"},
      {"repel 251", [](State& s) { s.repel = 251; }, "Invalid walking counters"},
      {"negative repel", [](State& s) { s.repel = -1; }, "Invalid walking counters"},
      {"counters before the map", [](State& s) { s.steps = 256, s.map = "nowhere"; }, "Invalid walking counters"},
      {"unknown map before position", [](State& s) { s.map = "nowhere", s.x = 500; }, "Unknown saved map"},
      {"x equal to width", [](State& s) { s.x = 8; }, "Invalid position"},
      {"negative y", [](State& s) { s.y = -1; }, "Invalid position"},
      {"volume 101", [](State& s) { s.volume = 101; }, "Invalid audio level"},
      {"negative ducking", [](State& s) { s.mix.ducking = -1; }, "Invalid audio level"},
      {"hatch steps 255", [](State& s) { s.hatchSteps = 255; }, "Invalid hatch phase"},
      {"clock mode 4", [](State& s) { s.clockMode = 4; }, "Invalid clock mode"},
      {"vibration 101", [](State& s) { s.vibrationStrength = 101; }, "Invalid vibration strength"},
      {"save name with a tab", [](State& s) { s.saveName = "a\tb"; }, "The save name contains control characters."},
      {"save name before player name", [](State& s) { s.saveName = std::string(193, 'n'), s.playerName = " "; },
       "The save name is longer than 192 UTF-8 bytes."},
      {"player name of 25", [](State& s) { s.playerName = std::string(25, 'a'); }, "Invalid player name"},
      {"player name of blanks", [](State& s) { s.playerName = "  "; }, "Invalid player name"},
      {"multiplayer name C0 80", [](State& s) { s.multiplayerName = "\xC0\x80"; }, "Invalid multiplayer name"},
      {"200001 flags",
       [](State& s) {
         // The valid state already holds the approach flag, so 200000 more distinct flags make
         // 200001, one above the limit.
         for (int i = 0; i < 200000; ++i) s.flags.insert("seen:" + std::to_string(i));
       },
       "Invalid save count"},
      {"party of 7", [](State& s) { s.party.resize(7, s.party[0]); }, "Invalid save count"},
      {"unknown caught species", [](State& s) { s.caught.insert(999); }, "Invalid caught species"},
      {"unknown item", [](State& s) { s.inventory["gem"] = 1; }, "Invalid inventory item"},
      {"negative count", [](State& s) { s.inventory["ball"] = -1; }, "Invalid inventory item"},
      {"bad Zevuduz in storage", [](State& s) { s.storage[0].friendship = 300; }, "Invalid friendship"},
      {"original trainer of blanks", [](State& s) { s.party[0].originalTrainer = " "; }, "Invalid original trainer"},
      {"preferred move of 65 bytes", [](State& s) { s.party[0].preferredMove = std::string(65, 'm'); },
       "Invalid preferred move"},
      {"breedingSteps 0", [](State& s) { s.breedingSteps = 0; }, "Invalid daycare"},
      {"breedingSteps 257", [](State& s) { s.breedingSteps = 257; }, "Invalid daycare"},
      {"three in the day care", [](State& s) { s.daycare.resize(3, s.daycare[0]); }, "Invalid daycare"},
      {"egg in the day care", [](State& s) { s.daycare[0] = s.nursery[0]; }, "Invalid daycare Zevuduz"},
      {"day-care level above level", [](State& s) { s.daycare[0].daycareLevel = 10; }, "Invalid daycare Zevuduz"},
      {"hatched in the nursery", [](State& s) { s.nursery[0] = s.storage[0]; }, "Invalid nursery egg"},
      {"two approach paths", [](State& s) { s.flags.insert("approach:home>road"); },
       "Ungültiger gespeicherter Annäherungsweg."},
      {"approach to itself", [](State& s) { s.flags = {"approach:home>home"}; },
       "Ungültiger gespeicherter Annäherungsweg."},
      {"approach with two arrows", [](State& s) { s.flags = {"approach:home>road>home"}; },
       "Ungültiger gespeicherter Annäherungsweg."},
      {"approach from an unknown room", [](State& s) { s.flags = {"approach:cave>home"}; },
       "Unbekannter gespeicherter Annäherungsweg."},
      {"trade checkpoint of an unknown version", [](State& s) { s.trade = TradeCheckpoint{}; },
       "The stored trade does not match this team. Please load its matching save."},
  };
  // The unchanged state must pass first. Otherwise an entry below could fail because of a fault in
  // the base state and not because of its own change.
  ASSERT_NO_THROW(validateState(saveDatabase(), validState()));
  for (const StateCase& c : cases) {
    // Built anew for each entry, because a leftover fault from an earlier one could be reported
    // first and hide the rule under test.
    State state = validState();
    c.change(state);
    EXPECT_EQ(errorOf([&] { validateState(saveDatabase(), state); }), c.error) << c.label;
  }
}

TEST(StateChecks, BoundariesThatPass) {
  State state = validState();
  state.steps = 255;
  state.repel = 250;
  // Column 7 is the last valid one: x equal to the width, 8, is refused in the table above.
  state.x = 7;
  state.y = 5;
  state.hatchSteps = 254;
  state.clockMode = 3;
  state.saveName = std::string(192, 'n');
  // An empty player or multiplayer name is accepted, although a player name made only of blanks is
  // refused.
  state.playerName.clear();
  state.multiplayerName.clear();
  state.breedingSteps = 1;
  EXPECT_NO_THROW(validateState(saveDatabase(), state));
  // The other end of the range: 1 passed above, and 0 and 257 are refused in the table.
  state.breedingSteps = 256;
  // The loop watches the size of the set and not the counter. The approach flag counts too, so
  // 199999 flags are added to reach exactly 200000.
  for (int i = 0; state.flags.size() < 200000; ++i) state.flags.insert("seen:" + std::to_string(i));
  EXPECT_NO_THROW(validateState(saveDatabase(), state));
}

}  // namespace
}  // namespace yorl
