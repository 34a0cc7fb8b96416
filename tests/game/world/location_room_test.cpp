// The location sentence, the area weather, the room screen with its choices and using world objects.
#include <gtest/gtest.h>

#include "game/world/played_world_fixture.h"

namespace yorl::test {
namespace {

using LocationText = PlayedSmallWorld;

// Every row compares the whole sentence, blanks included, so a change to any part of it shows up
// here. Where a route label is present it comes first, then room name, description, weather and
// paths; on the lake the water notice stands between name and description.
TEST_F(LocationText, SentencesByRoom) {
  struct Case {
    const char* room;
    int hour;
    const char* text;
  };
  const std::vector<Case> cases{
      // Exits are listed north, south, west, east whatever the content order; each exit and stairs text closes with
      // a blank, and so does the text; a room without exits ends in the blank after the colon.
      {"town", 12,
       "town name. town description. Paths: Up: port name. Down: lab name. Left: forest name. Right: route1 name. "},
      {"route1", 12,
       "Route 1: Dawn Path. route1 name. route1 description. Paths: Down: cave name. Left: town name. Right: meadow "
       "name. "},
      {"far", 12, "far name. far description. Paths: "},
      {"house", 12, "house name. house description. Paths: Stairs up: attic name. "},
      {"cave", 6, "cave name. cave description. Rain is falling. Paths: Up: route1 name. Right: shore name. "},
      {"cave", 7, "cave name. cave description. Rain is falling. Paths: Up: route1 name. Right: shore name. "},
      {"cave", 8, "cave name. cave description. Paths: Up: route1 name. Right: shore name. "},
      {"lake", 12,
       "lake name. You are on the water with Surf. lake description. Paths: Left: shore name. Go ashore. Right: "
       "island name. Go ashore. "},
  };
  // All rows share one game, so room and hour are both set afresh each time; the streamed room and
  // hour tell which row failed.
  for (const Case& c : cases) {
    game->state.map = c.room;
    hour = c.hour;
    EXPECT_EQ(world().describeLocation(), c.text) << c.room << " at " << c.hour;
  }
  // With hours 7 and 8 in the table above, this pins both edges of the cave's rain: none at 5,
  // rain at 6 and 7, none at 8. No weather is the empty string.
  game->state.map = "cave";
  hour = 6;
  EXPECT_EQ(world().currentAreaWeather(), "rain");
  hour = 5;
  EXPECT_EQ(world().currentAreaWeather(), "");
}

// A room whose name is its route's name, or the route's whole label, is named once, by the label in the room's
// place; a name that only begins like the route's follows the label as any other.
TEST_F(LocationText, RoomBearingItsRouteNameIsNamedOnce) {
  struct Case {
    const char* name;
    const char* text;
  };
  const std::vector<Case> cases{
      {"Dawn Path", "Route 1: Dawn Path. meadow description. Paths: Left: route1 name. "},
      {"Route 1: Dawn Path", "Route 1: Dawn Path. meadow description. Paths: Left: route1 name. "},
      {"Dawn Path Gate", "Route 1: Dawn Path. Dawn Path Gate. meadow description. Paths: Left: route1 name. "},
  };
  game->state.map = "meadow";
  for (const Case& c : cases) {
    // Each round starts from a fresh copy of the messages and changes only the meadow's name, so
    // the names don't pile up. The expected texts hold only if the catalog added last wins over
    // those added before.
    Messages messages = worldMessages();
    messages["world.room.meadow.name"] = c.name;
    game->localization.addCatalog({{"game", {catalogDocument("en", messages, messages)}}});
    EXPECT_EQ(world().describeLocation(), c.text) << c.name;
  }
}

TEST_F(LocationText, DescribeActionPresentsWithoutCue) {
  game->state.map = "far";
  game->action(Action::DescribeLocation);
  // The outputs are taken whole rather than as texts because the cues must be checked too.
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs.front().text, "far name. far description. Paths: ");
  EXPECT_TRUE(outputs.front().cues.empty());
}

// The id reaches further than the lookup: the tests below expect it in the menu name
// "object:potion_spot" and in flags such as "harvest:berry_tree:2024-05-13", so renaming an object
// means changing those as well.
WorldObject worldObject(const std::string& id, const std::string& kind, const std::string& item,
                        const std::string& name, const std::string& description) {
  WorldObject object;
  object.id = id;
  object.kind = kind;
  object.item = item;
  object.name = LocalizedText(name);
  object.text = LocalizedText(description);
  return object;
}

// Two numberings are in use. In the content the clerk is actor 0 and the nurse 1, and the objects
// run potion 0, tree 1, sign 2. On the screen the rows are nurse 0, clerk 1, potion 2, tree 3,
// sign 4, stairs 5. Calls to choose take screen rows; calls to useWorldObject take content
// objects.
class RoomScreen : public PlayedSmallWorld {
 protected:
  RoomScreen() {
    Map& town = database.maps["town"];
    // The clerk stands first in the content, so a nurse in the first row shows that healers are
    // really moved ahead.
    town.actors = {character("clerk", "", "Clerk"), character("nurse", "healer", "Nurse")};
    town.objects = {worldObject("potion_spot", "item", "potion", "Potion on the ground", "A small bottle."),
                    worldObject("berry_tree", "tree", "berry", "Berry tree", "A tree full of berries."),
                    worldObject("sign", "sign", "potion", "Sign", "Welcome to town.")};
    town.stairsDown = "house";
    // The index is built only after the town's final actors are in place.
    world().indexActors();
  }
};

TEST_F(RoomScreen, EntriesHealersFirstThenObjectsThenStairs) {
  world().showRoom();
  EXPECT_EQ(game->menus().current(), "room");
  EXPECT_EQ(game->menus().rows(),
            (std::vector<std::string>{"Nurse", "Clerk", "Potion on the ground", "Berry tree", "Sign", "Stairs down"}));
  // The index is 1 although no stairs up are listed before this entry.
  EXPECT_EQ(world().roomEntries().back().index, 1);
  // Showing the room is enough to record the healer and the room she was met in; nobody has to
  // speak to her.
  EXPECT_TRUE(game->state.flags.contains("healer:found:nurse"));
  EXPECT_TRUE(game->state.flags.contains("healer:place:nurse:town"));
}

TEST_F(RoomScreen, EmptyRoomGivesOnlyItsSound) {
  game->state.map = "far";
  // A menu is open beforehand so that the empty current menu proves showRoom closed it. Draining
  // the texts then leaves only showRoom's own output to count.
  game->menus().open("main", {"a"});
  texts();
  world().showRoom();
  EXPECT_TRUE(game->menus().current().empty());
  const std::vector<GameOutput> outputs = game->takeOutputs();
  ASSERT_EQ(outputs.size(), 1U);
  EXPECT_TRUE(outputs[0].text.empty());
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::EmptyRoom});
}

TEST_F(RoomScreen, ItemIsTakenOnceAndStaleRowsRefresh) {
  world().showRoom();
  game->menus().select(2);
  game->choose();
  EXPECT_EQ(game->menus().current(), "object:potion_spot");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Take", "Describe"}));
  texts();
  // Indexing creates a zero count if the Bag has no potion yet, so the comparison with one more
  // works either way.
  const std::int32_t before = game->state.inventory["potion"];
  game->choose();
  EXPECT_EQ(texts(), std::vector<std::string>{"You receive Potion."});
  EXPECT_EQ(game->state.inventory["potion"], before + 1);
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_TRUE(game->state.flags.contains("object:potion_spot"));
  // Using it again, as another service may, finds nothing left.
  world().useWorldObject(database.maps["town"].objects[0]);
  EXPECT_EQ(texts(), std::vector<std::string>{"There is nothing left here."});
  // The room screen built before the item was taken refreshes instead of opening the object menu.
  game->menus().open("room", {"Nurse", "Clerk", "Potion on the ground", "Berry tree", "Sign", "Stairs down"});
  // Row 2 was the potion, but in the fresh list row 2 is the berry tree. Going by the row number
  // alone would open the wrong object.
  game->menus().select(2);
  world().choose("room", 2);
  EXPECT_EQ(game->menus().current(), "room");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Nurse", "Clerk", "Berry tree", "Sign", "Stairs down"}));
}

// The row for the clerk was built before the content changes beneath it. Afterwards no actor in
// the town has the id "clerk", yet the message must still name the person the player chose.
TEST_F(RoomScreen, CharacterThatLeftIsNamed) {
  world().showRoom();
  database.maps["town"].actors[0].role = "story";
  database.maps["town"].actors[0].id = "clerk_report";
  // The indexing is done for its effect: it adds an empty story entry under this key.
  database.story["clerk_brief"];
  world().choose("room", 1);
  EXPECT_EQ(texts().back(), "Clerk is no longer here.");
}

TEST_F(RoomScreen, StaleRoomAndOrdinaryObjectMenus) {
  world().showRoom();
  game->state.map = "lab";
  world().choose("room", 0);
  EXPECT_EQ(game->menus().current(), "");  // the lab has no entries: the plain room screen
  game->state.map = "town";
  // The screen is built again because the visit to the lab closed it; row 4 is the sign only in
  // the town's list.
  world().showRoom();
  world().choose("room", 4);
  EXPECT_EQ(game->menus().rows(), std::vector<std::string>{"Describe"});
  texts();
  world().choose("object:sign", 0);
  EXPECT_EQ(texts(), std::vector<std::string>{"Welcome to town."});
  // An object id that the room doesn't have leads back to the room screen instead of failing.
  world().choose("object:gone", 0);
  EXPECT_EQ(game->menus().current(), "room");
}

TEST_F(RoomScreen, TreeOncePerDayAndBagLimits) {
  const WorldObject& tree = database.maps["town"].objects[1];
  world().useWorldObject(tree);
  EXPECT_EQ(texts(), std::vector<std::string>{"Picked Berry."});
  EXPECT_TRUE(game->state.flags.contains("harvest:berry_tree:2024-05-13"));
  world().useWorldObject(tree);
  EXPECT_EQ(texts(), std::vector<std::string>{"You have picked this tree's fruit for today."});
  day = CalendarDay{2024, 5, 14, 1};
  // One kind of item stops at 9999: at 9999 the pick is refused, at 9998 it brings the count to
  // exactly 9999.
  game->state.inventory["berry"] = 9999;
  world().useWorldObject(tree);
  EXPECT_EQ(texts(), std::vector<std::string>{"There is no room for this item in the Bag. You can collect it later."});
  // A refused pick writes no flag for the new day, so the tree can still be picked once there is
  // room.
  EXPECT_TRUE(game->state.flags.contains("harvest:berry_tree:2024-05-13"));
  game->state.inventory["berry"] = 9998;
  world().useWorldObject(tree);
  EXPECT_EQ(game->state.inventory["berry"], 9999);
  // A successful pick replaces the older date, leaving one harvest flag for the tree instead of
  // one for each day.
  EXPECT_FALSE(game->state.flags.contains("harvest:berry_tree:2024-05-13"));
  EXPECT_TRUE(game->state.flags.contains("harvest:berry_tree:2024-05-14"));
  // A new kind of item does not fit once the Bag holds 10000 kinds.
  game->state.inventory.clear();
  // Each filler has a count of only 1, so the refusal comes from the number of kinds and not from
  // the limit on one item.
  for (int i = 0; i < 10000; ++i) game->state.inventory["filler" + std::to_string(i)] = 1;
  texts();
  world().useWorldObject(database.maps["town"].objects[0]);
  EXPECT_EQ(texts(), std::vector<std::string>{"There is no room for this item in the Bag. You can collect it later."});
  // The potion stays on the ground after the refusal, because its flag is what marks it as taken.
  EXPECT_FALSE(game->state.flags.contains("object:potion_spot"));
}

// The condition's flag is not set in this test. The locked notice is put in front of the sign's
// own text in the same output and does not replace it.
TEST_F(RoomScreen, LockedTeachingCompartment) {
  database.learningObjectConditions["sign"] = "flag:lesson_done";
  world().useWorldObject(database.maps["town"].objects[2]);
  EXPECT_EQ(texts(), std::vector<std::string>{"The teaching compartment is locked. Welcome to town."});
}

}  // namespace
}  // namespace yorl::test
