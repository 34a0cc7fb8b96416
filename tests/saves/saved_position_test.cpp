// Restoring a read save's position: renamed keys, moved and dropped rest stops, the fallback room, water trips
// and the approach key.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "saves/field_fixture.h"
#include "saves/save_fixture.h"
#include "saves/state_checks.h"
#include "script/packages/package_test_support.h"

namespace yorl {
namespace {

using test::errorOf;

// Takes the state by value, so a caller's State stays as it was and can be changed and restored
// again, as the water trip test does. A throw from restoreSavedPosition passes through to errorOf.
State restored(State state) {
  restoreSavedPosition(test::fieldDatabase(), state);
  return state;
}

// Each row breaks one condition and keeps the rest valid: an empty room name with 3, 2, then x =
// -1, then y = -1. These are refused with an exception, unlike a named room the content lacks,
// which only moves the player to a fallback.
TEST(SavedPosition, RefusesAnEmptyRoomOrNegativeCoordinates) {
  for (const auto& [room, x, y] : {std::tuple{"", 3, 2}, std::tuple{"town", -1, 2}, std::tuple{"town", 3, -1}}) {
    State state = test::fieldState();
    state.map = room;
    state.x = x;
    state.y = y;
    EXPECT_EQ(errorOf([&] { restored(state); }), "Invalid saved position") << room << ' ' << x << ' ' << y;
  }
}

// Eight flags go in and seven come out. The sealed: prefix becomes travel:, so sealed:rest:clinic
// falls together with the travel:rest:clinic already there. rest:old_clinic turns into
// rest:clinic, rest:lake_shore is dropped because that room has no healer, and visited:clinic is
// added.
TEST(SavedPosition, RenamesOlderTravelKeysAndMovesRestStops) {
  State state = test::fieldState();
  state.flags = {
      "sealed:rest:town", "sealed:return:harbor_town", "sealed:rest:clinic", "travel:rest:clinic", "rest:old_clinic",
      "rest:town",        "rest:lake_shore",           "visited:town"};
  const State back = restored(state);
  const std::set<std::string> expected = {
      "rest:clinic",    "rest:town",   "travel:rest:clinic", "travel:rest:town", "travel:return:harbor_town",
      "visited:clinic", "visited:town"};
  // Comparing the whole set also catches an old key left beside its renamed one, which single
  // contains checks would miss.
  EXPECT_EQ(back.flags, expected);
  EXPECT_EQ(back.map, "town");
  EXPECT_EQ(back.x, 3);
  EXPECT_EQ(back.y, 2);
}

TEST(SavedPosition, DestinationsInRoomsThatAreGoneMoveToTheFallbackRoom) {
  State state = test::fieldState();
  // "gone" is no room of the content; "town" is, and holds the rest stop the fallback comes from.
  const std::string lost = "waypoint:1:0:676f6e65:4f6c64";
  // This key already names a room the content has, so it must come back unchanged.
  const std::string kept = "waypoint:2:3:746f776e:54";
  state.flags = {"rest:town", "visited:town", "visited:gone", lost, kept};
  const State back = restored(state);
  EXPECT_FALSE(back.flags.contains(lost));
  // Only the room field is replaced, 676f6e65 by 746f776e; the leading 1 and 0 and the last field
  // 4f6c64 carry over from the lost key.
  EXPECT_TRUE(back.flags.contains("waypoint:1:0:746f776e:4f6c64"));
  EXPECT_TRUE(back.flags.contains(kept));
}

// One saved position and where it must end up. The rows below fill the fields by position, so
// their order matters. There is no y field: each case starts at y = 1 and the loop derives the
// expected y.
struct PositionCase {
  const char* label;
  std::string room;
  std::int32_t x;
  std::set<std::string> flags;
  std::string room_after;
  std::int32_t x_after;
};

// The rows tell staying, falling back and going ashore apart. With a width of 8, x = 7 is the last
// usable column and x = 8 is already outside. rest:kiosk sorts before rest:town in the set, so
// ending in town shows the kiosk was passed over. Without a usable rest stop the player lands in
// home, while old_lake leads to lake_shore even though rest:town is held.
TEST(SavedPosition, UnusablePositionsMoveToTheFallbackRoom) {
  const std::string surf = "watertrip:v1:surf";
  const std::string shore = "watertrip:v1:shore:lake_shore";
  const PositionCase cases[] = {
      {"standing position", "town", 7, {"rest:harbor_town"}, "town", 7},
      {"column equal to the width", "town", 8, {"rest:harbor_town"}, "harbor_town", 3},
      {"room the content lacks", "gone", 1, {"rest:harbor_town"}, "harbor_town", 3},
      {"water without a trip", "lake", 1, {"rest:harbor_town"}, "harbor_town", 3},
      {"water with a running trip", "lake", 1, {"rest:harbor_town", surf, shore}, "lake", 1},
      {"narrow rest stop skipped", "lake", 1, {"rest:kiosk", "rest:town"}, "town", 3},
      {"only rest stop lost its healer", "lake", 1, {"rest:lake_shore"}, "home", 3},
      {"no rest stop at all", "gone", 1, {}, "home", 3},
      {"older water room moves ashore", "old_lake", 5, {"rest:town"}, "lake_shore", 3},
  };
  for (const PositionCase& c : cases) {
    State state = test::fieldState();
    state.map = c.room;
    state.x = c.x;
    state.y = 1;
    state.flags = c.flags;
    // Every case holds this flag, so the two lake rows that share rest:harbor_town differ only in
    // their trip flags.
    state.flags.insert("fieldtool:earned:surf");
    const State back = restored(state);
    EXPECT_EQ(back.map, c.room_after) << c.label;
    EXPECT_EQ(back.x, c.x_after) << c.label;
    // A player who stays keeps y = 1, and one who is moved arrives at y = 2. This works because no
    // row moves the player within the same room.
    EXPECT_EQ(back.y, c.room_after == c.room ? 1 : 2) << c.label;
    // The trip flag may remain only in the row that stays on the lake; the other rows also prove
    // that the repair starts no trip of its own.
    EXPECT_EQ(back.flags.contains(surf), back.map == "lake") << c.label;
  }
}

// With both trip flags present the fallback clears them together. With the shore flag alone the
// same unusable room is refused, so the trip must be checked before the move removes its flags.
TEST(SavedPosition, AnUnusablePositionChecksTheTripBeforeEndingIt) {
  State state = test::fieldState();
  state.map = "gone";
  state.flags.insert({"watertrip:v1:surf", "watertrip:v1:shore:lake"});
  const State back = restored(state);
  EXPECT_EQ(back.map, "town");
  EXPECT_FALSE(back.flags.contains("watertrip:v1:surf"));
  EXPECT_FALSE(back.flags.contains("watertrip:v1:shore:lake"));
  // The first restore worked on a copy, so state still has the room gone and both trip flags here;
  // erasing one leaves the incomplete pair.
  state.flags.erase("watertrip:v1:surf");
  EXPECT_EQ(errorOf([&] { restored(state); }), "Unvollständiger Wasserreise-Stand.");
}

// Well-formed keys between two different rooms are kept or silently dropped, depending on whether
// the rooms are linked. A key without exactly one separator gets the historical error, and an
// empty side or the same room twice gets the saved one.
TEST(SavedPosition, ApproachKeyIsKeptDroppedOrRefused) {
  const struct {
    const char* key;
    const char* error;
    bool kept;
  } cases[] = {
      {"approach:town>lake_shore", "no error", true},
      {"approach:town>sea", "no error", false},
      {"approach:gone>town", "no error", false},
      {"approach:town", "Invalid historical arrival evidence", false},
      {"approach:town>lake_shore>town", "Invalid historical arrival evidence", false},
      {"approach:town>town", "Invalid saved arrival evidence", false},
      {"approach:>town", "Invalid saved arrival evidence", false},
      {"approach:town>", "Invalid saved arrival evidence", false},
  };
  for (const auto& c : cases) {
    State state = test::fieldState();
    state.flags.insert(c.key);
    EXPECT_EQ(errorOf([&] { state = restored(state); }), c.error) << c.key;
    // After a refusal the assignment in the lambda never happened and state still holds the key,
    // so kept means something only for rows without an error.
    if (std::string(c.error) == "no error") {
      EXPECT_EQ(state.flags.contains(c.key), c.kept) << c.key;
    }
  }
  // A stairs step leaves a key as well: the repair keeps it both ways and the strict check accepts it.
  Database stairs = test::makeFieldDatabase();
  stairs.maps["clinic"].stairsUp = "harbor_town";
  stairs.maps["harbor_town"].stairsDown = "clinic";
  for (const char* key : {"approach:clinic>harbor_town", "approach:harbor_town>clinic", "approach:town>clinic"}) {
    State state = test::fieldState();
    state.flags.insert(key);
    // Called directly because restored always uses the shared field database, which lacks these
    // stairs.
    restoreSavedPosition(stairs, state);
    // town>clinic is the counterexample: the added stairs do not join these rooms, so the key
    // disappears without an exception.
    const bool linked = std::string(key) != "approach:town>clinic";
    EXPECT_EQ(state.flags.contains(key), linked) << key;
    if (linked) {
      EXPECT_NO_THROW(validateApproachPaths(stairs, state)) << key;
    }
  }
  // Two approach keys at once are refused, although the first of them is accepted alone in the
  // table above.
  State two = test::fieldState();
  two.flags.insert({"approach:town>lake_shore", "approach:lake_shore>town"});
  EXPECT_EQ(errorOf([&] { restored(two); }), "Invalid historical arrival evidence");
}

// A package actor counts as a healer only with the healer role: the medic makes lake_shore
// qualify, while the npc in sea_shore does not. An unknown room yields false instead of an error.
TEST(SavedPosition, ScriptPackageHealersKeepTheirRestStops) {
  Database database = test::makeFieldDatabase();
  EXPECT_FALSE(roomHasHealer(database, "lake_shore"));
  EXPECT_TRUE(roomHasHealer(database, "town"));
  EXPECT_FALSE(roomHasHealer(database, "gone"));
  scriptPackages::testing::RegistryUnderConstruction registry;
  registry.addActor("camp", "camp_medic", "lake_shore", "healer");
  registry.addActor("camp", "camp_cook", "sea_shore", "npc");
  database.packageRegistry = std::move(registry.registry);
  EXPECT_TRUE(roomHasHealer(database, "lake_shore"));
  EXPECT_FALSE(roomHasHealer(database, "sea_shore"));

  State state = test::fieldState();
  // The lake without a trip forces a fallback. lake_shore now serves as one, whereas in the table
  // above the same rest stop without a healer sent the player home.
  state.map = "lake";
  state.flags = {"rest:lake_shore", "rest:sea_shore"};
  restoreSavedPosition(database, state);
  EXPECT_EQ(state.flags, (std::set<std::string>{"rest:lake_shore"}));
  EXPECT_EQ(state.map, "lake_shore");
}

}  // namespace
}  // namespace yorl
