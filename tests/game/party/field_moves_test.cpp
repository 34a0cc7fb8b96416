// The field-move menu of a party member: the moves it lists, passing HP with Softboiled, Dig out of a cave and
// the refusals of each move.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/items/bag_fixture.h"

namespace yorl {
namespace {

using test::PartyHarness;

// Builds party members with chosen HP, moves and nickname, and runs the field-move menu with them.
// A test opens the menu for a party index, picks a row and then checks the spoken text, the open
// menu and the game state. Softboiled leads on to a list of targets, Dig changes the room, and a
// refused move only speaks. Choosing acts on the focused row, so a test that wants another row
// selects it first.
Zevuduz fieldMoveMember(std::int32_t hp, std::vector<std::string> moves, const std::string& name) {
  Zevuduz zevuduz = PartyHarness::member(test::kPartyForty, hp);
  zevuduz.nickname = name;
  // Drops the moves the fixture's member comes with, so that the menu can list nothing but the
  // moves passed in.
  zevuduz.moves.clear();
  for (const std::string& move : moves) zevuduz.moves.push_back({move, 10, 0, {}});
  return zevuduz;
}

TEST(FieldMoves, TheMenuListsTheKnownFieldMovesInMoveOrder) {
  struct Case {
    std::vector<std::string> moves;
    std::vector<std::string> rows;
    std::string said;
  };
  // Tackle is no field move, so Fly moves up to row 0. A member with no field move at all gets a
  // sentence instead of an empty menu.
  const Case cases[] = {
      {{"tackle", "fly", "surf"}, {"Fly", "Surf"}, ""},
      {{"tackle", "growl"}, {}, "This Dizirud does not know a field move."},
  };
  for (const Case& c : cases) {
    PartyHarness harness;
    harness.game->state.party = {fieldMoveMember(40, c.moves, "Ada")};
    // Marks the member's actions as open, so that the refused case can show that the menu
    // underneath stays as it was.
    harness.game->menus().markOpen("teamchoice:0");
    harness.game->takeOutputs();
    harness.party().fieldMenu(0);
    if (c.said.empty()) {
      EXPECT_EQ(harness.game->menus().current(), "fieldmove");
      EXPECT_EQ(harness.game->menus().rows(), c.rows);
    } else {
      EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.said});
      EXPECT_EQ(harness.game->menus().current(), "teamchoice:0");
    }
  }
  PartyHarness egg;
  // The egg knows Fly, so the refusal comes from being an egg and not from an empty move list.
  egg.game->state.party = {fieldMoveMember(40, {"fly"}, "Ada")};
  egg.game->state.party[0].eggSteps = 10;
  egg.game->takeOutputs();
  egg.party().fieldMenu(0);
  EXPECT_EQ(egg.takeTexts(), std::vector<std::string>{"An Egg cannot use field moves."});
  // Index 3 lies outside a party of one and throws instead of being ignored.
  EXPECT_THROW(egg.party().fieldMenu(3), std::out_of_range);
}

TEST(FieldMoves, SoftboiledNeedsMoreThanAFifthOfTheUsersHp) {
  struct Case {
    std::int32_t userHp;
    std::string menu;
  };
  // A fifth of 40 is 8.
  const Case cases[] = {{8, "fieldmove"}, {9, "fieldheal:softboiled"}};
  for (const Case& c : cases) {
    PartyHarness harness;
    harness.game->state.party = {fieldMoveMember(c.userHp, {"softboiled"}, "Ada"), fieldMoveMember(20, {}, "Bo")};
    harness.party().fieldMenu(0);
    harness.game->takeOutputs();
    // No row is selected first: Softboiled is the only row and has the focus when the menu opens.
    harness.game->choose();
    EXPECT_EQ(harness.game->menus().current(), c.menu) << c.userHp;
    if (c.menu == "fieldmove") {
      EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"The user does not have enough HP."});
    } else {
      // The user heads the list, so the first member it can heal is focused and spoken.
      EXPECT_EQ(harness.game->menus().selection(), 1);
      EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Bo: 20 out of 40 HP. 2 of 2"});
    }
  }
}

TEST(FieldMoves, SoftboiledPassesHpToATeammate) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  game.state.party = {fieldMoveMember(40, {"softboiled"}, "Ada"), fieldMoveMember(35, {}, "Bo"),
                      fieldMoveMember(10, {}, "Cy"), fieldMoveMember(0, {}, "Di")};
  harness.party().fieldMenu(0);
  game.choose();
  ASSERT_EQ(game.menus().current(), "fieldheal:softboiled");

  struct Case {
    int row;
    std::string said;
    std::int32_t userHp;
  };
  // The cases share one party, so their order matters. The refusals come first and leave Ada at
  // 40: row 0 is Ada herself and row 3 has 0 HP. Bo lacks only 5 HP and takes just that, 40 to 35.
  // Cy lacks 30 but gets a fifth of Ada's 40, which is 8, so she drops from 35 to 27.
  const Case cases[] = {
      {0, "This target cannot be healed with that move.", 40},
      {3, "This target cannot be healed with that move.", 40},
      {1, "Bo receives 5 HP from Ada. Ada: Lost 5 HP. HP: 35 out of 40. Soft-Boiled. 1 of 1", 35},
      {2, "Cy receives 8 HP from Ada. Ada: Lost 8 HP. HP: 27 out of 40. Soft-Boiled. 1 of 1", 27},
  };
  for (const Case& c : cases) {
    // Each round starts again from the move menu, whichever menu the last case left open.
    harness.party().fieldMenu(0);
    game.menus().select(0);
    game.choose();
    ASSERT_EQ(game.menus().current(), "fieldheal:softboiled");
    game.menus().select(c.row);
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.said}) << c.row;
    EXPECT_EQ(game.state.party[0].hp, c.userHp) << c.row;
  }
  // Bo is full at 35 + 5 = 40, and Cy has 10 + 8 = 18.
  EXPECT_EQ(game.state.party[1].hp, 40);
  EXPECT_EQ(game.state.party[2].hp, 18);
  EXPECT_EQ(game.menus().current(), "fieldmove");
}

TEST(FieldMoves, DigLeadsOutOfACaveOnly) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  game.state.party = {fieldMoveMember(40, {"dig", "cut", "headbutt"}, "Ada")};
  // The party stands outside a cave here, so Dig, on row 0, only speaks and the test can go on to
  // the other two moves.
  harness.party().fieldMenu(0);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"There is no tunnel leading outside here."});

  struct Case {
    int row;
    std::string said;
  };
  const Case refusals[] = {{1, "There is no suitable spot to use Cut here."}, {2, "Nothing stirs here."}};
  for (const Case& c : refusals) {
    harness.party().fieldMenu(0);
    game.menus().select(c.row);
    game.takeOutputs();
    game.choose();
    EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{c.said}) << c.row;
  }

  test::enterCave(harness);
  // Moves the player off the landing column, so that x = 3 below proves that Dig set the position.
  game.state.x = 7;
  harness.party().fieldMenu(0);
  game.takeOutputs();
  game.choose();
  EXPECT_EQ(game.state.map, "home");
  EXPECT_EQ(game.state.x, 3);
  EXPECT_EQ(game.state.y, 2);
  EXPECT_TRUE(game.menus().current().empty());
}

TEST(FieldMoves, DigNamesTheRouteItComesOutOnAndNotesItsHealer) {
  struct Case {
    std::set<std::string> flags;
    std::string room;
    std::string caption;
  };
  // The last rest point in sorted order wins; without one the tunnel leads home.
  const Case cases[] = {{{}, "home", ""}, {{"rest:home", "rest:route1"}, "route1", "Route 1: Dawn Path. "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    PartyHarness harness;
    test::PlayedGame& game = *harness.game;
    Map& route = harness.database.maps["route1"];
    route.id = "route1";
    Actor nurse;
    nurse.id = "nurse";
    nurse.role = "healer";
    // The healer is added in both cases, so the case that leads home shows that the flag depends
    // on the room reached.
    route.actors.push_back(nurse);
    harness.database.routeRooms["route1"] = "route_1";
    harness.database.routes["route_1"].number = 1;
    test::enterCave(harness);
    // Replaces all flags after the cave is entered, so that the rest points of the case are the
    // only ones that count.
    game.state.flags = c.flags;
    game.state.party = {fieldMoveMember(40, {"dig"}, "Ada")};
    harness.party().fieldMenu(0);
    game.takeOutputs();
    game.choose();
    ASSERT_EQ(game.state.map, c.room);
    EXPECT_EQ(game.state.x, 3);
    EXPECT_EQ(game.state.y, 2);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    // Route caption, arrival sentence and footstep cue come as a single output. The caption is
    // empty when the tunnel leads home.
    ASSERT_EQ(outputs.size(), 1U);
    EXPECT_EQ(outputs[0].text, c.caption + "Back through the tunnel to " + game.currentRoomName() + ".");
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::FootstepStone});
    // Coming out on the healer's route is enough to note her by id; nobody talks to her.
    EXPECT_EQ(game.state.flags.contains("healer:found:nurse"), c.room == "route1");
  }
}

TEST(FieldMoves, BackReturnsToTheMembersActionsAndTheMoveMenu) {
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;
  game.state.party = {fieldMoveMember(40, {"softboiled"}, "Ada"), fieldMoveMember(30, {}, "Bo")};
  harness.party().fieldMenu(0);
  game.choose();
  ASSERT_EQ(game.menus().current(), "fieldheal:softboiled");
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "fieldmove");
  // The member's actions were never opened in this test, since fieldMenu was called directly. Back
  // therefore leads there by the member's index and not by a history of open menus.
  game.action(Action::Back);
  EXPECT_EQ(game.menus().current(), "teamchoice:0");
}

}  // namespace
}  // namespace yorl
