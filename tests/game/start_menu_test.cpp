// The start menu's rows, the slot, cloud and backup menus and the frame actions they leave pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "game/links/session_links.h"
#include "game/naming/name_entry.h"
#include "game/played_harness.h"
#include "game/session/session_feature.h"

namespace yorl {
namespace {

// Opens the menus of the start screen and checks what they show, say and request. Rows are chosen
// either by key actions, which go through the focus, or by sessionChoice, which takes a menu id
// and a row directly. Many choices do no work themselves: they leave an Action in keptRequests for
// the window to carry out. The tests stand in for that window, so they withdraw a request before
// checking the next one, and drain the outputs before checking what a step says.
const std::string kGameName = "Orvane \xE2\x80\x93 Brindlewake";

// harness must stay declared before game, because the reference is bound to the harness's game
// while the members are initialised in order.
class StartMenu : public ::testing::Test {
 protected:
  test::PlayedHarness harness;
  test::PlayedGame& game = *harness.game;

  void SetUp() override { game.takeOutputs(); }
};

TEST_F(StartMenu, RowSetsFollowTheMultiplayerAndOneDriveSwitches) {
  struct Case {
    const char* name;
    bool multiplayer;
    std::optional<bool> oneDrive;
    std::vector<std::string> rows;
  };
  // Multiplayer adds a third row and OneDrive a row after "Online saves". An unset OneDrive switch
  // and one set to false give the same rows.
  const std::vector<Case> cases = {
      {"plain",
       false,
       std::nullopt,
       {"Load game", "New game", "Restore backups", "Import save slot", "Export save slot", "Online saves",
        "Online account", "Settings", "Help", "Quit"}},
      {"multiplayer",
       true,
       std::nullopt,
       {"Load game", "New game", "Multiplayer", "Restore backups", "Import save slot", "Export save slot",
        "Online saves", "Online account", "Settings", "Help", "Quit"}},
      {"onedrive hidden",
       true,
       false,
       {"Load game", "New game", "Multiplayer", "Restore backups", "Import save slot", "Export save slot",
        "Online saves", "Online account", "Settings", "Help", "Quit"}},
      {"onedrive shown",
       false,
       true,
       {"Load game", "New game", "Restore backups", "Import save slot", "Export save slot", "Online saves",
        "OneDrive saves", "Online account", "Settings", "Help", "Quit"}},
  };
  for (const Case& c : cases) {
    // The switches are set before startMenu, which builds the rows anew on each call; one game
    // therefore serves all the cases.
    game.feature<SessionMenuRecord>().menus().multiplayerEntry = c.multiplayer;
    game.screen().oneDriveVisible = c.oneDrive;
    game.startScreen().startMenu();
    EXPECT_EQ(game.menus().rows(), c.rows) << c.name;
    // Ids and rows run in parallel, as a choice arrives as a row index and is resolved by its id.
    EXPECT_EQ(game.menus().menuEntryIds().size(), c.rows.size()) << c.name;
    EXPECT_TRUE(game.screen().atStartScreen) << c.name;
  }
}

TEST_F(StartMenu, FirstAnnouncementNamesTheGameAndBecomesTheRepeatText) {
  game.feature<SessionMenuRecord>().menus().multiplayerEntry = true;
  // This text is still queued when the menu opens, yet a single output is expected afterwards:
  // opening the start menu discards it. The Save request below is treated differently and
  // survives.
  game.outputQueue().present("Earlier text", AudioEvent::MenuMove, false);
  game.requests().receive(Action::Save);
  game.startScreen().startMenu();
  EXPECT_EQ(game.keptRequests().all(), std::deque<Action>{Action::Save}) << "the start menu takes nothing back";
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  // Eleven rows are the ten plain ones plus "Multiplayer".
  const std::string expected = kGameName + ". Start menu. Load game. 1 of 11";
  EXPECT_EQ(outputs[0].text, expected);
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuMove});
  EXPECT_EQ(game.outputQueue().lastText(), expected);
}

// Nothing lies behind the start menu: Escape keeps the menu and its focus and only says where the player is.
TEST_F(StartMenu, EscapeOnlySaysWhereThePlayerIs) {
  game.startScreen().startMenu();
  game.takeOutputs();
  game.featureContext().core.dispatch(Action::Down);
  game.featureContext().core.dispatch(Action::Down);
  game.takeOutputs();
  // A second Back must give the same answer as the first, so the focus stays at index 2, spoken as
  // "3 of 10", and no request builds up.
  for (int press = 0; press < 2; ++press) {
    game.featureContext().core.dispatch(Action::Back);
    EXPECT_EQ(game.menus().current(), "start");
    EXPECT_EQ(game.menus().selection(), 2);
    EXPECT_TRUE(game.screen().atStartScreen);
    EXPECT_FALSE(game.keptRequests().pending().has_value());
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0].text, kGameName + ". Start menu. Restore backups. 3 of 10");
    EXPECT_EQ(game.outputQueue().lastText(), outputs[0].text);
  }
  // A menu opened from the start menu still goes back to it.
  game.featureContext().core.dispatch(Action::Down);
  game.featureContext().core.dispatch(Action::Down);
  game.featureContext().core.dispatch(Action::Down);
  game.featureContext().core.dispatch(Action::Down);
  game.featureContext().core.dispatch(Action::Down);
  // Five steps down from index 2 lead to index 7. Asserting the label first makes a changed row
  // order fail here and not in the settings checks below.
  ASSERT_EQ(game.menus().rows().at(static_cast<std::size_t>(game.menus().selection())), "Settings");
  game.featureContext().core.dispatch(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "settings");
  game.featureContext().core.dispatch(Action::Back);
  EXPECT_EQ(game.menus().current(), "start");
}

// Before a game runs, the card's keys that have no use in the start menu and its slot lists answer there, as the
// window hands them on (V to the menu's letters first, then to the key map), and keep the menu and its focus.
TEST_F(StartMenu, TheCardsKeysWithoutUseAnswerInTheStartMenuAndItsSlotLists) {
  struct Key {
    const char* name;
    char letter;
    Action action;
  };
  const std::vector<Key> keys = {{"v", 'v', Action::Guidance},
                                 {"Alt+Up", 0, Action::MoveEarlier},
                                 {"Alt+Down", 0, Action::MoveLater},
                                 {"Left", 0, Action::KeyLeft},
                                 {"Right", 0, Action::KeyRight}};
  for (const std::string menu : {"start", "slots"}) {
    game.startScreen().startMenu();
    // Both menus get their focus on row 1, away from the first row, so a key that reset the focus
    // to the top would be noticed.
    game.menus().select(1);
    if (menu == "slots") game.startScreen().openSlotsMenu({"Slot 1", "Slot 2", "Slot 3"}, 1, "New game");
    ASSERT_EQ(game.menus().current(), menu);
    for (const Key& key : keys) {
      SCOPED_TRACE(menu + " " + key.name);
      game.takeOutputs();
      // Clears any request left by an earlier key, so the pending check below speaks for this key
      // alone.
      game.keptRequests().withdraw();
      // A key without a letter goes straight to its action. A letter is offered to the menu first,
      // and the action runs only if the menu does not take it, so the key is not handled twice.
      if (key.letter == 0 || !game.keys().menuLetterShortcut(std::string(1, key.letter), false, false)) {
        game.action(key.action);
      }
      const std::vector<GameOutput> outputs = game.takeOutputs();
      // Either some text or an output whose only cue is EmptyRoom counts as an answer. Other cues
      // without text do not.
      const bool answered = std::any_of(outputs.begin(), outputs.end(), [](const GameOutput& output) {
        return !output.text.empty() || output.cues == std::vector<AudioEvent>{AudioEvent::EmptyRoom};
      });
      EXPECT_TRUE(answered) << "silence";
      EXPECT_EQ(game.menus().current(), menu);
      EXPECT_EQ(game.menus().selection(), 1);
      EXPECT_FALSE(game.keptRequests().pending().has_value());
    }
  }
}

// Escape from the slot list that the start menu's Load game or New game row opened, through the window's choice of
// local or cloud saves, goes back to the start menu, on that row, and says it; the next key acts on the start menu.
TEST_F(StartMenu, EscapeFromItsSlotListReturnsToTheRowThatOpenedIt) {
  for (const int row : {0, 1}) {
    SCOPED_TRACE(row);
    game.startScreen().startMenu();
    game.menus().select(row);
    game.takeOutputs();
    game.action(Action::Confirm);
    // Confirm only leaves the request; the start menu does not open the slot list by itself.
    ASSERT_EQ(game.keptRequests().pending(), row == 0 ? Action::Load : Action::NewGame);
    game.keptRequests().withdraw();
    // The window answers the request with the choice of local or cloud saves, then the slot list.
    game.startScreen().openCloudMenu({"This computer", "OneDrive"}, 0, "");
    // The focus is 2, which matches neither start row tested, so the row expected after Back
    // cannot be the slot list's own index carried over.
    game.startScreen().openSlotsMenu({"Slot 1", "Slot 2", "Slot 3"}, 2, row == 0 ? "Load" : "New game");
    game.takeOutputs();
    game.action(Action::Back);
    EXPECT_EQ(game.menus().current(), "start");
    EXPECT_EQ(game.menus().selection(), row);
    const std::vector<std::string> heard = harness.takeTexts();
    ASSERT_FALSE(heard.empty());
    // Only the last text is compared, which leaves room for others spoken before it.
    EXPECT_EQ(heard.back(), kGameName + ". Start menu. " + (row == 0 ? "Load game. 1 of 10" : "New game. 2 of 10"));
    // Proves that the start menu really takes keys again, and is not merely named as the current
    // menu.
    game.action(Action::Down);
    EXPECT_EQ(game.menus().selection(), row + 1);
    game.takeOutputs();
  }
}

TEST_F(StartMenu, RowsLeaveTheirFrameActionsAndSettingsOpensDirectly) {
  // Both switches on give the longest menu, twelve rows, so each possible row is covered by the
  // table below.
  game.feature<SessionMenuRecord>().menus().multiplayerEntry = true;
  game.screen().oneDriveVisible = true;
  game.startScreen().startMenu();
  const std::vector<std::pair<std::string, std::optional<Action>>> expected = {
      {"load", Action::Load},
      {"new", Action::NewGame},
      {"multiplayer", Action::Multiplayer},
      {"backups", Action::Backups},
      {"import", Action::ImportSlot},
      {"export", Action::ExportSlot},
      {"database", Action::OnlineSavesMenu},
      {"onedrive", Action::OneDriveMenu},
      {"account", Action::AccountMenu},
      {"settings", std::nullopt},
      {"help", Action::Help},
      {"quit", Action::Quit},
  };
  // Stops on a different size before the loop indexes both lists by the same row.
  ASSERT_EQ(game.menus().menuEntryIds().size(), expected.size());
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(game.menus().menuEntryIds()[row], expected[row].first);
    // Without this, the request of the row before would still be pending, and "settings", which
    // must leave none, would fail.
    game.keptRequests().withdraw();
    // The menu id is passed explicitly, so "help" and "quit" still resolve as start rows after
    // "settings" has opened a menu of its own.
    EXPECT_TRUE(game.featureContext().coreMenus.sessionChoice("start", static_cast<int>(row)));
    EXPECT_EQ(game.keptRequests().pending(), expected[row].second) << expected[row].first;
  }
  // The rows run from 0 to 11, so 12 is the first index past the end.
  EXPECT_THROW(game.featureContext().coreMenus.sessionChoice("start", 12), std::out_of_range);
}

TEST_F(StartMenu, ADeferredFrameActionIsPromotedInsteadOfShowingTheMenu) {
  // A deferred action takes precedence over the menu: startMenu turns it into the pending request
  // and returns with no menu open and atStartScreen still false.
  game.flow().deferredFrameAction = Action::Multiplayer;
  game.startScreen().startMenu();
  EXPECT_EQ(game.keptRequests().pending(), Action::Multiplayer);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_FALSE(game.screen().atStartScreen);

  game.keptRequests().withdraw();
  game.flow().deferredFrameAction = Action::Multiplayer;
  // A trade checkpoint in the state holds the promotion back. The menu opens as usual and the
  // deferred action stays where it is for later.
  game.state.trade = TradeCheckpoint{};
  game.startScreen().startMenu();
  EXPECT_EQ(game.menus().current(), "start");
  EXPECT_EQ(game.flow().deferredFrameAction, Action::Multiplayer);
}

TEST_F(StartMenu, SelectionMenusClampTheFocusAndNeedRows) {
  // Focus 9 in five rows is clamped to index 4 and returned. The speech joins title, label and
  // position, which gives "Save. 5. 5 of 5"; an empty title is left out, as the next call shows.
  EXPECT_EQ(game.startScreen().openSlotsMenu({"1", "2", "3", "4", "5"}, 9, "Save"), 4);
  EXPECT_EQ(game.outputQueue().last().text, "Save. 5. 5 of 5");
  EXPECT_EQ(game.startScreen().openSlotsMenu({"1", "2", "3", "4", "5"}, -3, ""), 0);
  EXPECT_EQ(game.outputQueue().last().text, "1. 1 of 5");
  EXPECT_EQ(game.feature<SessionMenuRecord>().menus().slotLabels.size(), 5u);
  try {
    game.startScreen().openSelectionMenu("slots", {}, 0, "");
    // Reached only if the empty list was accepted without an exception.
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Selection menu requires entries");
  }
}

TEST_F(StartMenu, CloudMenusTakeOneToAThousandEntries) {
  // The largest list allowed, with the focus on its last row; one entry more is refused below.
  EXPECT_EQ(game.startScreen().openCloudMenu(std::vector<std::string>(1000, "slot"), 999, ""), 999);
  EXPECT_EQ(game.feature<SessionMenuRecord>().menus().cloudRow, 999);
  try {
    game.startScreen().openCloudMenu(std::vector<std::string>(1001, "slot"), 0, "");
    ADD_FAILURE();
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Invalid OneDrive menu.");
  }
  EXPECT_THROW(game.startScreen().openCloudMenu({}, 0, ""), std::invalid_argument);
  // The two refused calls left the remembered row alone, so the checks on the entry count come
  // before anything is stored.
  EXPECT_EQ(game.feature<SessionMenuRecord>().menus().cloudRow, 999);
  // Choosing stores the row as well as leaving the request, so whoever answers OneDriveChoice can
  // read cloudRow to learn which entry was meant.
  EXPECT_TRUE(game.featureContext().coreMenus.sessionChoice("cloud", 3));
  EXPECT_EQ(game.feature<SessionMenuRecord>().menus().cloudRow, 3);
  EXPECT_EQ(game.keptRequests().pending(), Action::OneDriveChoice);
}

TEST_F(StartMenu, OnlyRowOneOfAConfirmationConfirms) {
  // The focus starts on the third slot so that cancelling the question later has a distinct row to
  // return to.
  game.startScreen().openSlotsMenu({"Slot 1", "Slot 2", "Slot 3"}, 2, "");
  EXPECT_TRUE(game.featureContext().coreMenus.sessionChoice("slots", 2));
  EXPECT_EQ(game.keptRequests().pending(), Action::ChooseSlot);
  game.takeOutputs();
  game.startScreen().openSlotConfirm("Slot 3: overwrite");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Cancel", "Slot 3: overwrite"}));
  // The question is heard before the first row.
  EXPECT_EQ(game.outputQueue().last().text, "Are you sure? Slot 3: overwrite. Cancel. 1 of 2");
  game.keptRequests().withdraw();
  // Row 0 is "Cancel": it leaves no request and reopens the slot list on the remembered slot,
  // index 2, spoken as "3 of 3".
  EXPECT_TRUE(game.featureContext().coreMenus.sessionChoice("slotconfirm", 0));
  EXPECT_FALSE(game.keptRequests().pending().has_value());
  EXPECT_EQ(game.menus().current(), "slots");
  EXPECT_EQ(game.menus().selection(), 2);
  EXPECT_EQ(game.outputQueue().last().text, "Choose save slot. Slot 3. 3 of 3");
  // The slot list is open again by now, but the id in the call decides, so this still answers the
  // confirmation.
  game.featureContext().coreMenus.sessionChoice("slotconfirm", 1);
  EXPECT_EQ(game.keptRequests().pending(), Action::ConfirmSlot);
  game.keptRequests().withdraw();

  game.startScreen().openBackupsMenu({"Monday"});
  // Unlike a slot, which first leaves ChooseSlot for the window, a chosen backup opens its
  // question at once.
  game.featureContext().coreMenus.sessionChoice("backups", 0);
  EXPECT_EQ(game.outputQueue().last().text, "Are you sure? Restore backup: Monday. Cancel. 1 of 2");
  game.featureContext().coreMenus.sessionChoice("restoreconfirm", 0);
  EXPECT_EQ(game.menus().current(), "backups");
  // Cancelling went back to the list, so the backup is chosen again before row 1 confirms it.
  game.featureContext().coreMenus.sessionChoice("backups", 0);
  game.featureContext().coreMenus.sessionChoice("restoreconfirm", 1);
  EXPECT_EQ(game.keptRequests().pending(), Action::RestoreBackup);
}

TEST_F(StartMenu, UnknownAndDebugIdsAndTwoFrameActionsInTheirOrder) {
  // The result tells whether the id was recognised, not whether anything happened: the debug ids
  // return true and say nothing, while the shortened "debu" is turned down.
  EXPECT_FALSE(game.featureContext().coreMenus.sessionChoice("elsewhere", 0));
  EXPECT_TRUE(game.featureContext().coreMenus.sessionChoice("debug", 0));
  EXPECT_TRUE(game.featureContext().coreMenus.sessionChoice("debug_origin", 0));
  EXPECT_TRUE(game.outputQueue().outputs().empty());
  EXPECT_FALSE(game.featureContext().coreMenus.sessionChoice("debu", 0));
  game.featureContext().coreMenus.sessionChoice("database", 0);
  game.featureContext().coreMenus.sessionChoice("online", 0);
  // Requests queue up in order of arrival, so the list is compared as a whole; a check of pending
  // alone would not show the second one.
  EXPECT_EQ(game.keptRequests().all(), (std::deque<Action>{Action::OnlineSavesChoice, Action::AccountChoice}))
      << "a later request never takes an earlier one's place";
}

TEST_F(StartMenu, BackupsWithoutLabelsSayNoneAndKeepTheMenu) {
  game.startScreen().openSlotsMenu({"Slot 1"}, 0, "");
  game.takeOutputs();
  // An empty list is no error here, unlike in openSelectionMenu: the player hears a message, and
  // the slot list stays open.
  game.startScreen().openBackupsMenu({});
  EXPECT_EQ(game.menus().current(), "slots");
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"No backups are available yet."});
}

TEST_F(StartMenu, ShowMessageLeavesTheMenuUnlessANameIsBeingChosen) {
  game.startScreen().openSlotsMenu({"Slot 1"}, 0, "");
  // A kind other than 0 marks a name entry in progress, and showMessage then keeps the open menu.
  game.feature<NameEntryFeature>().kind = 1;
  game.startScreen().showMessage("Saved.");
  EXPECT_EQ(game.menus().current(), "slots");
  game.feature<NameEntryFeature>().kind = 0;
  // Drops the first "Saved.", which would otherwise be counted among the two outputs expected
  // below.
  game.takeOutputs();
  game.startScreen().showMessage("Saved.");
  EXPECT_TRUE(game.menus().current().empty());
  const std::vector<GameOutput> outputs = game.takeOutputs();
  // A save made in the world: the message, then where the player stands now that the slot list is closed.
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].text, "Saved.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
  EXPECT_EQ(outputs[1].text, game.currentRoomName() + ".");
  // The place is an addition to the message, so it must not hold the player up for a key press.
  EXPECT_FALSE(outputs[1].waits);
  // At the start screen there is no place to name.
  game.startScreen().startMenu();
  // startMenu has set atStartScreen, and opening the slot list from there keeps it, so only the
  // message itself is expected.
  game.startScreen().openSlotsMenu({"Slot 1"}, 0, "");
  game.takeOutputs();
  game.startScreen().showMessage("Saved.");
  EXPECT_EQ(harness.takeTexts(), std::vector<std::string>{"Saved."});
}

}  // namespace
}  // namespace yorl
