// The room lists: players from the multiplayer session among the entries, re-rendering the room and object menus,
// the room snapshot of a report and the actor-list menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/world/atlas_fixture.h"

namespace yorl::test {
namespace {

// Sets up a plaza with two characters, four objects and one player supplied by a callback, then
// checks the rows and menus built from them. Two tests follow a language change through an open
// menu, where the rows are drawn again and the chosen row is kept. The others close and reopen the
// list, mark menus open by hand to see which can be drawn again, and open the actor lists by id.
// The constructor prepares database and state, so a test can go straight to world() and
// game->menus().
class RoomLists : public AtlasWorld {
 protected:
  RoomLists() {
    Map& plaza = database.maps["plaza"];
    plaza.actors = {atlasActor("baker", "npc", "Baker Ivo"), atlasActor("smith", "npc", "Smith Ola")};
    plaza.objects = {object("tree", "tree", "Apple tree"), object("coin", "item", "Coin"),
                     object("note", "hidden", "Loose stone"), object("statue", "hm_cut", "Statue")};
    plaza.stairsDown = "center";
    // The coin counts as taken through this flag, so four objects give three object rows. With a
    // coin row, "Loose stone" would no longer be row 4, which the language test selects.
    game->state.flags = {"object:coin"};
    world().roomEntryProvider = [] {
      return std::optional<std::vector<RoomMenuEntry>>(
          std::vector<RoomMenuEntry>{{1, "player-7", -1, LocalizedText("Rika"), "online"}});
    };
  }

  static WorldObject object(const std::string& id, const std::string& kind, const std::string& name) {
    WorldObject made;
    made.id = id;
    made.kind = kind;
    // The name is computed from the language of the localization passed in, so a row drawn again
    // after a change gets the new form. The lambda holds its own copy of the name, because the
    // parameter is gone when the text is read.
    made.name = LocalizedText(
        [name](const Localization& localization) { return localization.language() == "de" ? name + " (de)" : name; });
    return made;
  }
};

TEST_F(RoomLists, EntriesSnapshotAndLanguageChange) {
  world().refreshRoomEntries();
  EXPECT_EQ(world().roomEntryLabels(), (std::vector<std::string>{"Baker Ivo", "Smith Ola", "Rika", "Apple tree",
                                                                 "Loose stone", "Statue", "Stairs up", "Stairs down"}));
  const std::optional<RoomReportSnapshot> snapshot = world().roomEntriesOf();
  ASSERT_TRUE(snapshot.has_value());
  EXPECT_EQ(snapshot->room, "plaza");
  EXPECT_EQ(snapshot->roomName, "Plaza");
  EXPECT_EQ(snapshot->people, (std::vector<std::string>{"Baker Ivo", "Smith Ola", "Rika"}));
  EXPECT_EQ(snapshot->objects, (std::vector<std::string>{"Apple tree", "Loose stone", "Statue"}));

  // The room screen follows a language change, through its bound rows and through the relabelling.
  world().showRoom();
  game->menus().select(4);
  texts();
  game->language().setLanguage("de");
  EXPECT_EQ(game->menus().rows()[4], "Loose stone (de)");
  EXPECT_EQ(game->menus().selection(), 4);
  // Rows count from 0 and the spoken position from 1, so selection 4 is read as 5 of 8.
  EXPECT_EQ(texts(), std::vector<std::string>{"Loose stone (de). 5 von 8"});
  // The change above went through game->language() and the open menu followed it without a further
  // call. Here the preference is set on the localization itself, and relabelRoomMenus() is called
  // to draw the rows again.
  game->localization.setLanguagePreference("en");
  EXPECT_TRUE(world().relabelRoomMenus());
  EXPECT_EQ(game->menus().rows()[4], "Loose stone");
  EXPECT_EQ(texts(), std::vector<std::string>{"Loose stone. 5 of 8"});

  game->state.map = "nowhere";
  EXPECT_FALSE(world().roomEntriesOf().has_value());
}

// Coming back from what a row opened, the room's list stands on that row; once the player closed the list itself,
// Enter in the world opens it afresh on its first row.
TEST_F(RoomLists, TheListForgetsItsChosenRowOnceThePlayerClosedIt) {
  game->state.map = "plaza";
  world().roomEntryProvider = nullptr;
  game->action(Action::Confirm);
  ASSERT_EQ(game->menus().current(), "room");
  // Without the provider the list has no player row, so the tree is looked up by its label and not
  // by a fixed index.
  const auto tree = std::find(game->menus().rows().begin(), game->menus().rows().end(), "Apple tree");
  ASSERT_NE(tree, game->menus().rows().end());
  const auto treeRow = static_cast<std::int32_t>(tree - game->menus().rows().begin());
  // A reopened list starts on row 0, so a tree on that row would let the last check pass without
  // showing that the choice was forgotten.
  ASSERT_GT(treeRow, 0);
  game->menus().select(treeRow);
  game->action(Action::Confirm);
  ASSERT_EQ(game->menus().current(), "object:tree");
  game->action(Action::Back);
  ASSERT_EQ(game->menus().current(), "room");
  EXPECT_EQ(game->menus().selection(), treeRow);
  game->action(Action::Back);
  ASSERT_TRUE(game->menus().current().empty());
  game->takeOutputs();
  game->action(Action::Confirm);
  ASSERT_EQ(game->menus().current(), "room");
  EXPECT_EQ(game->menus().selection(), 0);
}

TEST_F(RoomLists, ObjectMenusAreRenderedAgainOnlyWhileTheirObjectIsHere) {
  struct ObjectCase {
    std::string menu;
    std::vector<std::string> rowIds;
    bool relabelled;
    std::vector<std::string> rows;
  };
  // Each case starts from the single row "old", which a refused menu must keep. A tool's list
  // needs the object of each of its rows: with "statue" and "gone" the whole list is refused,
  // although the statue is here.
  const std::vector<ObjectCase> cases = {
      {"object:tree", {}, true, {"Harvest", "Describe"}},
      {"object:note", {}, true, {"Examine", "Describe"}},
      {"object:statue", {}, true, {"Describe"}},
      {"object:gone", {}, false, {"old"}},
      {"fieldtool:objects:cut", {"statue", "tree"}, true, {"Statue", "Apple tree"}},
      {"fieldtool:objects:cut", {"statue", "gone"}, false, {"old"}},
      {"team", {}, false, {"old"}},
  };
  for (const ObjectCase& c : cases) {
    game->menus().markOpen(c.menu);
    game->menus().replaceRows({"old"});
    // Row 3 lies beyond the rows of every case, so a redrawn menu has to bring the selection back
    // to its last row: 1 for the tree's two rows, 0 for the statue's one.
    game->menus().select(3);
    world().listRowIds = c.rowIds;
    EXPECT_EQ(world().relabelRoomMenus(), c.relabelled) << c.menu;
    EXPECT_EQ(game->menus().rows(), c.rows) << c.menu;
    if (c.relabelled) {
      EXPECT_EQ(game->menus().selection(), static_cast<int>(c.rows.size()) - 1);
    }
  }
}

// An object menu opened from the room follows a language change while it is open, as the room menu does.
TEST_F(RoomLists, AnOpenObjectMenuFollowsALanguageChange) {
  std::vector<std::string> catalogs;
  for (const auto& [language, harvest, describe] :
       {std::tuple{"en", "Harvest", "Describe"}, std::tuple{"de", "Ernten", "Beschreiben"}}) {
    nlohmann::json root = {{"schema", 1}, {"pluralRule", "one-other"}, {"domain", "objects"}, {"language", language}};
    root["messages"]["objects.harvest"] = {{"source", "Harvest"}, {"forms", {harvest}}};
    root["messages"]["objects.describe"] = {{"source", "Describe"}, {"forms", {describe}}};
    catalogs.push_back(root.dump());
  }
  game->localization.addCatalog({{"objects", {catalogs[0], catalogs[1]}}});
  world().showRoom();
  ASSERT_EQ(game->menus().rows()[3], "Apple tree");
  game->menus().select(3);
  game->choose();
  ASSERT_EQ(game->menus().current(), "object:tree");
  ASSERT_EQ(game->menus().rows(), (std::vector<std::string>{"Harvest", "Describe"}));
  game->menus().select(1);
  texts();
  game->language().setLanguage("de");
  EXPECT_EQ(game->menus().current(), "object:tree");
  EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Ernten", "Beschreiben"}));
  EXPECT_EQ(game->menus().selection(), 1);
  EXPECT_EQ(texts(), std::vector<std::string>{"Beschreiben. 2 von 2"});
}

TEST_F(RoomLists, ActorListMenus) {
  for (const char* id : {"phone", "seeker", "journal_list"}) {
    world().openActorListMenu(id, {LocalizedText("Contact A"), LocalizedText("Contact B")});
    EXPECT_EQ(game->menus().current(), id);
    EXPECT_EQ(game->menus().rows(), (std::vector<std::string>{"Contact A", "Contact B"}));
  }
  // The room's own menu is not an actor list, so its id is refused with an exception and not
  // opened with these rows.
  EXPECT_THROW(world().openActorListMenu("room", {LocalizedText("x")}), std::invalid_argument);
}

}  // namespace
}  // namespace yorl::test
