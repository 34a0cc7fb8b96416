// The portrait album: the studio's way from root to confirmation, the slot rows, replacement, the checks of the
// confirmation, the album list from the studio and the journal, and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/links/battle_links.h"
#include "game/records/album_snapshot.h"
#include "game/records/memory_feature.h"
#include "game/town/town_bench.h"

namespace yorl {
namespace {

using Texts = std::vector<std::string>;

// Walks through the portrait studio's menus as a player would: root, team member, scene, slot,
// confirmation. Nothing is stored before the confirmation, which compares the selection with the
// game state once more and then writes a flag starting with "memory:" for the slot.
// readAlbumSnapshots turns those flags back into portraits, and the album lists them, opened from
// the studio or the journal and returning there. Slots count from 0 in the data and from 1 in the
// spoken rows.
class MemoryAlbum : public test::PastimeTownBench {
 protected:
  // Talks to the studio and walks to the slot menu with the team member and the scene given.
  void toSlots(int member, int scene = 0) {
    // Each pick acts on the menu that the step before it opened: row 0 of the root for the team,
    // then the member, then the scene.
    talk("selma");
    pick(0);
    pick(member);
    pick(scene);
  }

  std::set<std::string> albumTags() const {
    std::set<std::string> tags;
    for (const std::string& flag : game->state.flags) {
      if (flag.starts_with("memory:")) tags.insert(flag);
    }
    return tags;
  }
};

TEST_F(MemoryAlbum, APortraitIsStoredInItsSlotAndReadBack) {
  EXPECT_EQ(talk("selma"), (Texts{"Selma: Selma says hello.", "Take a team Dizirud’s portrait. 1 of 3"}));
  pick(0);
  EXPECT_EQ(game->menus().rows(), (Texts{"Zap, team slot 1", "Seedling, team slot 2", "Sparkmouse, team slot 3"}));
  pick(0);
  EXPECT_EQ(game->menus().rows(), (Texts{"Lake view", "Long story"}));
  pick(0);
  ASSERT_EQ(game->menus().rows().size(), 12U);
  EXPECT_EQ(game->menus().rows()[0], "Album slot 1, empty");
  EXPECT_EQ(game->menus().rows()[11], "Album slot 12, empty");
  pick(0);
  // Cancel comes first, so pressing on at row 0 captures nothing; the tests confirm with row 1.
  EXPECT_EQ(game->menus().rows(), (Texts{"Cancel", "Capture the memory, album slot 1"}));
  EXPECT_TRUE(albumTags().empty());
  const std::string portrait =
      "Album slot 1: Zap, Sparkmouse, level 5 at the time. Taken at: town name. Reeds sway by the water.";
  EXPECT_EQ(pick(1), (Texts{"Take a team Dizirud’s portrait. 1 of 3", "Portrait saved. " + portrait}));
  const std::vector<AlbumSnapshot> stored = readAlbumSnapshots(game->state);
  ASSERT_EQ(stored.size(), 1U);
  EXPECT_EQ(stored[0].sceneId, "lake");
  EXPECT_EQ(stored[0].roomId, "town");
  // The album from the studio: one row, its entry, the cry and back to the studio's root.
  pick(2);
  EXPECT_EQ(game->menus().rows(), (Texts{"Album slot 1: Zap – town name"}));
  pick(0);
  EXPECT_EQ(game->menus().current(), "memory_entry");
  EXPECT_EQ(pick(0), Texts{portrait});
  game->takeOutputs();
  // The entry is chosen directly here because the sounds of the output matter, and pick hands back
  // texts only.
  game->menus().select(1);
  game->choose();
  const std::vector<GameOutput> cry = game->takeOutputs();
  ASSERT_EQ(cry.size(), 1U);
  EXPECT_EQ(cry[0].text, "Species cry: Sparkmouse.");
  EXPECT_EQ(cry[0].sounds, Texts{"cry.25"});
  pressBack();
  EXPECT_EQ(game->menus().current(), "memories");
  pressBack();
  EXPECT_EQ(game->menus().current(), "memory_root");
}

TEST_F(MemoryAlbum, AReplacementKeepsOnePortraitPerSlot) {
  toSlots(0);
  pick(3);
  pick(1);
  // The second member goes into the slot that the first one holds. The old flag has to go, or two
  // portraits would claim index 3.
  toSlots(1);
  EXPECT_EQ(game->menus().rows()[3], "Album slot 4, replace Zap");
  pick(3);
  EXPECT_EQ(game->menus().rows(), (Texts{"Cancel", "Replace the existing memory, album slot 4"}));
  pick(1);
  const std::vector<AlbumSnapshot> stored = readAlbumSnapshots(game->state);
  ASSERT_EQ(stored.size(), 1U);
  EXPECT_EQ(stored[0].slot, 3);
  EXPECT_EQ(stored[0].name, "Seedling");
  EXPECT_EQ(albumTags().size(), 1U);
}

TEST_F(MemoryAlbum, TheConfirmationChecksTheZevuduzTheSlotAndTheStudio) {
  struct Case {
    const char* change;
    std::function<void()> apply;
    std::string said;
    std::string menu;
  };
  // Each change falls between choosing the slot and confirming. One more point of friendship
  // already counts as another selection, and after the release index 0 holds the Seedling, so the
  // position in the team alone is not enough. The refusal opens the menu where the choice has to
  // be made again, or none when the player has left the room or is in a battle.
  const std::vector<Case> cases = {
      {"friendship", [this] { ++game->state.party[0].friendship; }, "The selection has changed. Please choose again.",
       "memory_party"},
      {"released", [this] { game->state.party.erase(game->state.party.begin()); },
       "The selection has changed. Please choose again.", "memory_party"},
      {"slot filled meanwhile",
       [this] {
         // Slot 0 is the one that was empty when the player chose it and is about to be confirmed.
         AlbumSnapshot other;
         other.slot = 0;
         other.name = "Other";
         other.speciesName = "Seedling";
         other.roomId = "town";
         other.place = "town name";
         other.sceneId = "lake";
         other.text = "Elsewhere.";
         game->state.flags.insert(encodeAlbumSnapshot(other));
       },
       "This album slot has changed. Please select it again.", "memory_slots"},
      {"another room", [this] { game->state.map = "route1"; }, "Please visit the portrait spot again.", ""},
      {"battle", [this] { game->battle.running = true; }, "Please visit the portrait spot again.", ""},
  };
  for (const Case& c : cases) {
    game->state.map = "town";
    game->battle = BattleState{};
    game->state.party = {test::townMember(25, "Zap"), test::townMember(1)};
    // The cases share one game, so portraits of earlier cases must go. erase returns the iterator
    // after the removed flag, which keeps the walk through the set valid.
    for (auto flag = game->state.flags.begin(); flag != game->state.flags.end();) {
      flag = flag->starts_with("memory:") ? game->state.flags.erase(flag) : std::next(flag);
    }
    toSlots(0);
    pick(0);
    c.apply();
    // Taken after the change, because the slot case adds a portrait itself.
    const std::set<std::string> before = albumTags();
    EXPECT_EQ(pick(1).back(), c.said) << c.change;
    EXPECT_EQ(game->menus().current(), c.menu) << c.change;
    EXPECT_EQ(albumTags(), before) << c.change;
  }
}

TEST_F(MemoryAlbum, RefusalsChangeNothing) {
  // A scene too long for a portrait keeps the slot menu open.
  toSlots(0, 1);
  EXPECT_EQ(pick(0), (Texts{"This portrait is too long or contains unreadable characters. Please choose another "
                            "scene."}));
  EXPECT_EQ(game->menus().current(), "memory_slots");
  EXPECT_TRUE(albumTags().empty());
  // An Egg, an empty Box.
  game->state.party[1].eggSteps = 100;
  talk("selma");
  pick(0);
  EXPECT_EQ(pick(1), (Texts{"An Egg must hatch before it can have its portrait taken."}));
  EXPECT_EQ(game->menus().current(), "memory_party");
  pressBack();
  EXPECT_EQ(pick(1), (Texts{"Take a team Dizirud’s portrait. 1 of 3", "Your Box is empty."}));
  // A battle: no greeting, no menu.
  game->menus().clear();
  game->battle.running = true;
  EXPECT_EQ(talk("selma"), (Texts{"Come back for a portrait after your battle."}));
  EXPECT_TRUE(game->menus().current().empty());
  EXPECT_THROW(album().openMemoryMenu("memory_other", {LocalizedText("x")}), std::invalid_argument);
}

TEST_F(MemoryAlbum, AnEmptyAlbumHasOneRowThatSendsThePlayerToAStudio) {
  // The argument is the menu to return to, and it still reads journal after the reset below.
  album().openMemoryAlbum("journal");
  game->takeOutputs();
  EXPECT_EQ(game->menus().rows(), Texts{"No memories captured yet"});
  EXPECT_EQ(pick(0), Texts{"Visit a portrait spot to capture a memory."});
  EXPECT_TRUE(album().help("memories", 0));
  EXPECT_EQ(texts(), Texts{"No memories captured yet. The album keeps the memories you capture."});
  EXPECT_EQ(album().memoryReturnMenu(), "journal");
  album().reset();
  EXPECT_EQ(album().memoryReturnMenu(), "journal");
}

}  // namespace
}  // namespace yorl
