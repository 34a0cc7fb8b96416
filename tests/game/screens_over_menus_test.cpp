// A screen opened over a menu gives the menu back: the window's slot list (F5, F9, F2), the atlas (K), the rename (F3)
// and the controls card opened over Settings' Sound and music, the Box's list or a party member's actions return to
// that menu on the row the player left; F3 from the room goes back to the room; the controls card over a waiting
// message goes back to the message; a package character's conversation, which cannot be resumed, is told ended.
// Actions: the menu below is opened by its rows and focused on a row that is not its first, the screen is opened over
// it as its key (or the window, for the slot list) opens it, and Escape leaves it.
// End state: the menu below is open on the same rows and row, said with its position; nothing of the screen is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/feature_groups.h"
#include "game/base/state.h"
#include "game/core_screens.h"
#include "game/heard.h"
#include "game/links/naming_links.h"
#include "game/links/settings_links.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

std::string spoken(const std::vector<test::Heard>& heard) {
  std::string all;
  for (const test::Heard& one : heard) {
    if (!one.text.empty()) all += (all.empty() ? "" : " / ") + one.text;
  }
  return all;
}

// A player in the Willowgrove Center with two partners and one in the Box.
void standInCenter(test::ShippedPlayer& trip) {
  test::PlayedGame& game = trip.played;
  State state = game.state;
  state.party = {createZevuduz(*game.database, 7, 30, nullptr, kContentTrainerId),
                 createZevuduz(*game.database, 1, 20, nullptr, kContentTrainerId)};
  state.storage = {createZevuduz(*game.database, 4, 12, nullptr, kContentTrainerId)};
  state.map = "weiden_center";
  game.restoreState(state);
  (void)game.takeOutputs();
}

struct Below {
  const char* name;
  // Opens the menu and focuses a row of it.
  std::function<void(test::ShippedPlayer&)> open;
};

struct Over {
  const char* name;
  std::function<void(test::ShippedPlayer&)> open;
};

const std::vector<Below>& belowMenus() {
  static const std::vector<Below> all = {
      {"Sound and music",
       [](test::ShippedPlayer& trip) {
         (void)trip.press(Action::MainMenu);
         (void)trip.choose("Settings");
         (void)trip.choose("Sound and music");
         (void)trip.press(Action::Down);
       }},
      {"the Box's list",
       [](test::ShippedPlayer& trip) {
         (void)trip.talkTo("Storage System");
         (void)trip.choose("Deposit");
         (void)trip.press(Action::Down);
       }},
      {"a party member's actions",
       [](test::ShippedPlayer& trip) {
         (void)trip.press(Action::Party);
         (void)trip.chooseAt(1);
         (void)trip.press(Action::Down);
       }},
  };
  return all;
}

const std::vector<Over>& overScreens() {
  static const std::vector<Over> all = {
      // F5, F9 and F2 reach the window first, which opens its slot list in the game's menus.
      {"the slot list to save",
       [](test::ShippedPlayer& trip) {
         trip.played.startScreen().openSlotsMenu({"Slot 1", "Slot 2", "Slot 3"}, 0, "Save");
       }},
      {"the slot list to load",
       [](test::ShippedPlayer& trip) {
         trip.played.startScreen().openSlotsMenu({"Slot 1", "Slot 2", "Slot 3"}, 1, "Load");
       }},
      {"the atlas", [](test::ShippedPlayer& trip) { (void)trip.press(Action::Atlas); }},
      {"the rename",
       [](test::ShippedPlayer& trip) {
         (void)trip.press(Action::RenamePlayer);
         trip.played.keptRequests().withdraw();
       }},
      {"the controls card", [](test::ShippedPlayer& trip) { (void)trip.press(Action::Help); }},
  };
  return all;
}

TEST(ScreensOverMenus, EscapeOnAScreenOpenedOverAMenuGivesTheMenuBackOnItsRow) {
  for (const Below& below : belowMenus()) {
    for (const Over& over : overScreens()) {
      SCOPED_TRACE(std::string(over.name) + " over " + below.name);
      test::ShippedPlayer trip("en");
      test::PlayedGame& game = trip.played;
      standInCenter(trip);
      below.open(trip);
      const std::string menu = game.menus().current();
      const std::vector<std::string> rows = game.menus().rows();
      const std::int32_t row = game.menus().selection();
      ASSERT_FALSE(menu.empty());
      ASSERT_GT(row, 0);
      over.open(trip);
      ASSERT_TRUE(game.tableViewOpen() || game.menus().current() != menu);
      const std::vector<test::Heard> heard = trip.press(Action::Back);
      EXPECT_FALSE(game.tableViewOpen());
      EXPECT_EQ(game.menus().current(), menu) << spoken(heard);
      EXPECT_EQ(game.menus().rows(), rows);
      EXPECT_EQ(game.menus().selection(), row);
      const std::string focused =
          rows[static_cast<std::size_t>(row)] + ". " + std::to_string(row + 1) + " of " + std::to_string(rows.size());
      // The row comes back with its position and the sound of a way back (the rename's words may follow it).
      const auto said =
          std::find_if(heard.begin(), heard.end(), [&focused](const test::Heard& one) { return one.text == focused; });
      ASSERT_NE(said, heard.end()) << spoken(heard);
      EXPECT_NE(std::find(said->cues.begin(), said->cues.end(), AudioEvent::MenuCancel), said->cues.end());
      // Nothing of the screen is left open behind the menu.
      EXPECT_EQ(game.leftOpen(), std::vector<std::string>{});
    }
  }
}

// F3 in the room renames over the room: the entry is heard first, and Escape (or the window's dialog cancelled) goes
// back to the room and names it, never to the game settings the player was not on.
TEST(ScreensOverMenus, TheRenameFromTheRoomGoesBackToTheRoom) {
  for (const bool dialog : {false, true}) {
    SCOPED_TRACE(dialog ? "the dialog cancelled" : "Escape");
    test::ShippedPlayer trip("en");
    test::PlayedGame& game = trip.played;
    standInCenter(trip);
    const std::vector<test::Heard> opened = trip.press(Action::RenamePlayer);
    ASSERT_EQ(game.menus().current(), "nickname");
    ASSERT_FALSE(opened.empty());
    EXPECT_TRUE(opened.front().text.starts_with("Save name: ")) << spoken(opened);
    game.keptRequests().withdraw();
    std::vector<test::Heard> heard;
    if (dialog) {
      game.feature<NameEntries>().finishRename(std::nullopt);
      for (const GameOutput& output : game.takeOutputs()) heard.push_back({output.text, output.cues, {}, false});
    } else {
      heard = trip.press(Action::Back);
    }
    EXPECT_EQ(game.menus().current(), "");
    EXPECT_EQ(spoken(heard), "Renaming cancelled. / Willowgrove Dizirud Center.");
    EXPECT_EQ(game.leftOpen(), std::vector<std::string>{});
  }
}

// The controls card over a message that waits (the empty phone's) goes back to the message, which is read again;
// Escape on the message then closes it and says the game menu's row, once.
TEST(ScreensOverMenus, TheControlsCardOverAWaitingMessageGoesBackToTheMessage) {
  test::ShippedPlayer trip("en");
  test::PlayedGame& game = trip.played;
  standInCenter(trip);
  (void)trip.press(Action::MainMenu);
  (void)trip.choose("Phone");
  ASSERT_TRUE(game.outputQueue().waiting());
  const std::vector<std::string> rows = game.menus().rows();
  const std::int32_t row = game.menus().selection();
  const std::string message = game.outputQueue().waitingText();
  (void)trip.press(Action::Help);
  ASSERT_TRUE(game.tableViewOpen());
  const std::vector<test::Heard> card = trip.press(Action::Back);
  EXPECT_FALSE(game.tableViewOpen());
  EXPECT_TRUE(game.outputQueue().waiting());
  EXPECT_EQ(spoken(card), message);
  const std::vector<test::Heard> closed = trip.press(Action::Back);
  EXPECT_FALSE(game.outputQueue().waiting());
  EXPECT_EQ(spoken(closed), "Phone. " + std::to_string(row + 1) + " of " + std::to_string(rows.size()));
}

// A package character's conversation cannot be resumed: the game menu's key, or the slot list the window opens for
// F5, over it ends it, and the game says so before the screen, in the player's language, with the character's name as
// the game says it.
TEST(ScreensOverMenus, AScreenOverAPackageConversationSaysTheConversationEnded) {
  struct Case {
    const char* language;
    const char* ended;
  };
  struct Opener {
    const char* name;
    const char* menu;
    std::function<std::vector<test::Heard>(test::ShippedPlayer&)> open;
  };
  const std::vector<Opener> openers = {
      {"the game menu's key", "main", [](test::ShippedPlayer& trip) { return trip.press(Action::MainMenu); }},
      {"the window's slot list", "slots",
       [](test::ShippedPlayer& trip) {
         trip.played.startScreen().openSlotsMenu({"Slot 1", "Slot 2"}, 0, "Save");
         std::vector<test::Heard> heard;
         for (const GameOutput& output : trip.played.takeOutputs())
           heard.push_back({output.text, output.cues, {}, false});
         return heard;
       }},
  };
  for (const Case& c : {Case{"en", "The conversation with Market Trader Arnulf ended."},
                        Case{"de", "Das Gespräch mit Markthändler Arnulf ist beendet."}}) {
    for (const Opener& opener : openers) {
      SCOPED_TRACE(std::string(c.language) + ", " + opener.name);
      test::ShippedPlayer trip(c.language);
      test::PlayedGame& game = trip.played;
      State state = game.state;
      state.map = "weiden_market";
      game.restoreState(state);
      (void)game.takeOutputs();
      (void)trip.press(Action::Confirm);
      const std::vector<std::string> rows = game.menus().rows();
      const auto arnulf = std::find_if(rows.begin(), rows.end(),
                                       [](const std::string& row) { return row.find("Arnulf") != std::string::npos; });
      ASSERT_NE(arnulf, rows.end());
      (void)trip.chooseAt(static_cast<std::int32_t>(arnulf - rows.begin()));
      (void)test::confirmWaiting(game);
      ASSERT_TRUE(game.feature<ScriptOperations>().scriptInteractionActive());
      const std::vector<test::Heard> heard = opener.open(trip);
      ASSERT_EQ(game.menus().current(), opener.menu);
      ASSERT_GE(heard.size(), 2U) << spoken(heard);
      EXPECT_EQ(heard.front().text, c.ended);
      EXPECT_FALSE(game.feature<ScriptOperations>().scriptInteractionActive());
      // Moving in the screen over it says nothing of the conversation again.
      EXPECT_EQ(spoken(trip.press(Action::Down)).find(c.ended), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace yorl
