// Personal destination flags: the stored form, the strict reading with its refusals, the name rule, and the
// repairs for rooms the content no longer holds.
#include <gtest/gtest.h>

#include "game/world/played_world_fixture.h"
#include "game/world/waypoints.h"

namespace yorl::test {
namespace {

// Checks personal destinations at two levels: the flag text they are stored as, and the menus that
// write those flags. The fixture starts in town with route1 and lab visited, and tests replace or
// extend the flag set before parsing, validating or repairing it. The menu tests reuse that start,
// drive rows through the menu stack and then look for the resulting key in the same flags, so
// stored form and menu behaviour are held to one format.
class Waypoints : public PlayedSmallWorld {
 protected:
  Waypoints() {
    game->state.flags = {"visited:route1", "visited:lab"};
    game->state.map = "town";
  }

  // The parse's refusal, or "" when the flags are accepted.
  std::string refusal() {
    // Just std::runtime_error becomes text here. Another exception type, such as the
    // std::logic_error expected from a bad relocation target, would escape and fail the test.
    try {
      validateWaypoints(game->state, database);
      return "";
    } catch (const std::runtime_error& error) {
      return error.what();
    }
  }
};

TEST_F(Waypoints, TheStoredFormOfADestination) {
  EXPECT_EQ(waypointKey({1, 0, "route1", "Home"}), "waypoint:1:0:726f75746531:486f6d65");
  EXPECT_EQ(waypointKey({1, 0, "route1", ""}), "waypoint:1:0:726f75746531:");
  // Number 2 goes in before number 1, yet the reading below returns number 1 first, so the result
  // order does not follow insertion.
  game->state.flags.insert("waypoint:2:6:6c6162:");
  game->state.flags.insert("waypoint:1:0:726f75746531:486f6d65");
  const std::vector<Waypoint> read = parseWaypoints(game->state, database, false);
  ASSERT_EQ(read.size(), 2U);
  EXPECT_EQ(read[0].number, 1);
  EXPECT_EQ(read[0].room, "route1");
  EXPECT_EQ(read[0].name, "Home");
  EXPECT_EQ(read[1].color, 6);
  EXPECT_EQ(read[1].room, "lab");
  EXPECT_TRUE(read[1].name.empty());
}

TEST_F(Waypoints, BadFlagsAreRefused) {
  const std::string invalid = "Ungültige Zielmarkierung.";
  struct Case {
    const char* flag;
    std::string refusal;
  };
  // A destination has one accepted spelling: no leading zero, lowercase hex, and a final colon
  // even when the name is empty. The bounds show in the neighbours: numbers 0 and 101 are refused,
  // as is colour 7. A missing name field counts as incomplete, while an empty room field is
  // invalid. An odd count of hex digits gets the name message, even in the room field.
  const Case cases[] = {
      {"waypoint:1:0:726f75746531:486f6d65", ""},
      {"waypoint:01:0:726f75746531:486f6d65", invalid},
      {"waypoint:1:0:726F75746531:486f6d65", invalid},
      {"waypoint:1:0:726f75746531", "Unvollständige Zielmarkierung."},
      {"waypoint:1:0:", "Unvollständige Zielmarkierung."},
      {"waypoint:0:0:726f75746531:", invalid},
      {"waypoint:101:0:726f75746531:", invalid},
      {"waypoint:1:7:726f75746531:", invalid},
      {"waypoint:-1:0:726f75746531:", invalid},
      {"waypoint:99999999999:0:726f75746531:", invalid},
      {"waypoint:1:0::", invalid},
      {"waypoint:1:0:726f7574653:", "Ungültiger Zielname."},
      {"waypoint:1:0:6e6f7768657265:", invalid},
      {"waypoint:1:0:63617665:", "Ein eigenes Ziel liegt an einem unbekannten Ort."},
      // The current room needs no visit.
      {"waypoint:1:0:746f776e:", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // Replacing the whole set drops the lab visit and the previous case's flag, so a refusal comes
    // from this case alone.
    game->state.flags = {"visited:route1", c.flag};
    EXPECT_EQ(refusal(), c.refusal);
  }
  // The two flags differ in colour, so the set keeps both. Sharing number 1 is what refuses the
  // pair.
  game->state.flags = {"visited:route1", "waypoint:1:0:726f75746531:", "waypoint:1:2:726f75746531:"};
  EXPECT_EQ(refusal(), invalid);
}

TEST_F(Waypoints, NamesUpTo48CharactersWithoutControls) {
  const auto refused = [](const std::string& name) {
    try {
      checkWaypointName(name);
      return std::string();
    } catch (const std::runtime_error& error) {
      return std::string(error.what());
    }
  };
  std::string umlauts;
  // Each round adds one character of two UTF-8 bytes. The result is 96 bytes but 48 characters, so
  // it passes only if the limit counts characters.
  for (int i = 0; i < 48; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(refused(std::string(48, 'a')), "");
  EXPECT_EQ(refused(umlauts), "");
  EXPECT_EQ(refused(std::string(49, 'a')), "Der Zielname muss höchstens 48 Zeichen haben.");
  // U+202E, which reverses text direction, and the byte order mark below lie outside the ASCII
  // control range but are refused like the tab.
  EXPECT_EQ(refused("Home\xE2\x80\xAE"), "Der Zielname enthält Steuerzeichen.");
  EXPECT_EQ(refused("\xEF\xBB\xBFHome"), "Der Zielname enthält Steuerzeichen.");
  EXPECT_EQ(refused("Tab\there"), "Der Zielname enthält Steuerzeichen.");
  // An overlong encoding is malformed UTF-8, so it gets the message for an invalid name instead of
  // the one for control characters.
  EXPECT_EQ(refused("\xC0\xAF"), "Ungültiger Zielname.");
  // A bad name inside a flag is refused when the flags are read.
  game->state.flags = {"visited:route1", waypointKey({1, 0, "route1", std::string(49, 'a')})};
  // Building the key with 49 characters did not throw; the length is checked when the flag is
  // read.
  EXPECT_EQ(refusal(), "Der Zielname muss höchstens 48 Zeichen haben.");
}

TEST_F(Waypoints, RelocatingAndRemovingKeepTheRest) {
  // The visit to "gone" does not help its destination: the room is absent from the content, so
  // validation refuses the flags until they are repaired.
  game->state.flags = {"visited:route1", "visited:gone", waypointKey({1, 3, "gone", "Old camp"}),
                       waypointKey({2, 4, "route1", ""})};
  EXPECT_EQ(refusal(), "Ungültige Zielmarkierung.");
  EXPECT_THROW(relocateWaypoints(game->state, database, "nowhere"), std::logic_error);
  // Moves the destination in the missing room and keeps its number, colour and name. These flags
  // held no visit to lab, so the relocation has to add one as well.
  relocateWaypoints(game->state, database, "lab");
  EXPECT_EQ(refusal(), "");
  EXPECT_TRUE(game->state.flags.contains(waypointKey({1, 3, "lab", "Old camp"})));
  EXPECT_TRUE(game->state.flags.contains("visited:lab"));
  // The predicate picks rooms to drop. Number 2 on route1 goes, and number 1 stays as it was.
  removeWaypointsIf(game->state, database, [](const std::string& room) { return room == "route1"; });
  const std::vector<Waypoint> left = parseWaypoints(game->state, database, false);
  ASSERT_EQ(left.size(), 1U);
  EXPECT_EQ(left[0].number, 1);
}

}  // namespace
}  // namespace yorl::test

namespace yorl::test {
namespace {

class WaypointMenus : public Waypoints {
 protected:
  void choose(int row) {
    game->menus().select(row);
    game->choose();
  }
};

// Follows one destination through creation, renaming, recolouring and deletion, checking the
// stored key along the way because a change of name or colour changes the key itself.
TEST_F(WaypointMenus, CreateNameRecolorAndDelete) {
  world().openWaypointList();
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Save current location as a personal destination"});
  choose(0);
  ASSERT_EQ(game->menus().current(), "waypointcolor");
  EXPECT_EQ(game->menus().rows().size(), 7U);
  choose(3);
  ASSERT_EQ(game->menus().current(), "waypointname");
  // When creating, row 1 asks for typed text and leaves a request pending, which
  // submitWaypointName answers. Row 0 takes the location name.
  choose(1);
  EXPECT_EQ(game->keptRequests().pending(), static_cast<Action>(42));
  // A refused name does not end the creation: the next submission still saves with the colour
  // chosen before.
  world().submitWaypointName(std::string(49, 'x'));
  EXPECT_EQ(texts().back(), "The destination name must contain at most 48 characters and no control characters.");
  world().submitWaypointName("Camp");
  EXPECT_EQ(game->menus().current(), "waypointdetail");
  EXPECT_EQ(texts().back(), "Destination saved: Camp, Green.");
  EXPECT_TRUE(game->state.flags.contains(waypointKey({1, 3, "town", "Camp"})));

  // Renaming to the location name, then a new colour.
  choose(2);
  ASSERT_EQ(game->menus().current(), "waypointname");
  // When renaming, row 1 takes the location name, unlike row 1 during creation. It is stored as an
  // empty name.
  choose(1);
  EXPECT_EQ(texts().back(), "Destination saved: town name, Green.");
  choose(3);
  choose(4);
  EXPECT_EQ(game->state.flags.count(waypointKey({1, 4, "town", ""})), 1U);

  // Numbers fill the first gap; the list stays in number order.
  game->state.flags.insert(waypointKey({3, 0, "lab", "Desk"}));
  game->state.map = "route1";
  world().openWaypointList();
  choose(0);
  choose(0);
  choose(0);
  EXPECT_TRUE(game->state.flags.contains(waypointKey({2, 0, "route1", ""})));
  world().openWaypointList();
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Save current location as a personal destination",
                                                            "town name, Blue", "route1 name, Red", "Desk, Red"}));
  // Row 0 is the save command, so row 1 is destination number 1. Its row 4 asks for confirmation,
  // and row 0 there deletes.
  choose(1);
  choose(4);
  ASSERT_EQ(game->menus().current(), "waypointdelete");
  choose(0);
  EXPECT_EQ(texts().back(), "Personal destination deleted.");
  EXPECT_EQ(game->menus().current(), "waypoints");
  EXPECT_EQ(game->menus().rows().size(), 3U);
}

TEST_F(WaypointMenus, AFullListOnlySaysSoAndBackReturnsUp) {
  // All hundred share a room and colour; distinct numbers are enough to make them separate
  // destinations.
  for (std::int32_t number = 1; number <= 100; ++number) {
    game->state.flags.insert(waypointKey({number, 0, "town", ""}));
  }
  world().openWaypointList();
  choose(0);
  EXPECT_EQ(texts().back(), "You already have 100 personal destinations.");
  EXPECT_EQ(game->menus().current(), "waypoints");
  // As text, "waypoint:100:" sorts before "waypoint:1:". Row 2 opening number 2 shows that the
  // list orders by numeric value.
  choose(2);
  EXPECT_EQ(game->menus().current(), "waypointdetail");
  EXPECT_EQ(world().selectedWaypoint, 2);
  game->action(Action::Back);
  EXPECT_EQ(game->menus().current(), "waypoints");
}

}  // namespace
}  // namespace yorl::test
