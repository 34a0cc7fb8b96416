// The order of the action road with online layers present: chat shortcuts and prompts, table view, online saves, cloud
// installs, guidance.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/session_log.h"
#include "game/base/key_table.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

class WindowInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.fakeServices = true;
    diagnostics_ = fixture_.temp.path() / "diagnostics";
    SessionLog::open(diagnostics_);
    frame_ = &fixture_.open();
    frame_->clipboardWriter_ = [this](const std::u16string& text) {
      clipboard_.push_back(test::utf8(text));
      return true;
    };
    fixture_.takeSpoken();
    calls().clear();
  }
  std::string log() const { return test::readFile(diagnostics_ / SessionLog::fileName()); }
  std::vector<std::string>& calls() { return fixture_.services->calls; }
  KeyPress key(int code, int modifiers = 0, bool repeat = false, char32_t character = 0) {
    KeyPress press;
    press.code = code;
    press.modifiers = modifiers;
    press.repeat = repeat;
    press.character = character;
    return press;
  }

  test::WindowFixture fixture_;
  std::filesystem::path diagnostics_;
  WindowFace* frame_ = nullptr;
  std::vector<std::string> clipboard_;
};

TEST_F(WindowInput, ChatKeysReachTheMultiplayerSession) {
  struct Case {
    int code;
    int modifiers;
    bool repeat;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {'C', 0, false, {"multiplayer 61"}},
      {'C', kModifierShift, false, {"multiplayer 62"}},
      {key::kReturn, kModifierCtrl, false, {"multiplayer 61"}},
      {key::kReturn, kModifierCtrl | kModifierShift, false, {"multiplayer 62"}},
      {key::kLeft, kModifierAlt, false, {"multiplayer 51"}},
      {'3', kModifierAlt, false, {"multiplayer 54"}},
      // Held, the recall and the chat keys act once.
      {'3', kModifierAlt, true, {}},
      {'C', 0, true, {}},
      {key::f(4), 0, false, {"multiplayer 64"}},
  };
  for (const auto& c : cases) {
    calls().clear();
    EXPECT_TRUE(frame_->handleKey(key(c.code, c.modifiers, c.repeat)));
    EXPECT_EQ(calls(), c.calls) << c.code << " " << c.modifiers;
  }
  // Multiplayer actions never write an input line of the game.
  EXPECT_EQ(log().find(" INPUT 6"), std::string::npos);
}

TEST_F(WindowInput, ASecondRecallOfTheSameChatMessageCopiesIt) {
  fixture_.services->chatMessages = {"newest", "older", "hello there"};
  fixture_.press('3', kModifierAlt);
  EXPECT_EQ(calls(), std::vector<std::string>{"multiplayer 54"});
  fixture_.press('3', kModifierAlt);
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_EQ(clipboard_, std::vector<std::string>{"hello there"});
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Copied to clipboard."});
  // Without a message there is nothing to copy: every press goes to the session.
  fixture_.press('9', kModifierAlt);
  fixture_.press('9', kModifierAlt);
  EXPECT_EQ(calls().size(), 3u);
}

TEST_F(WindowInput, AnOpenChatPromptTakesEditingKeysAndTypedCharacters) {
  fixture_.services->promptOpen = true;
  struct Case {
    KeyPress press;
    bool consumed;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {key(key::kLeft), true, {"edit 0"}},
      {key(key::kRight), true, {"edit 1"}},
      {key(key::kHome), true, {"edit 2"}},
      {key(key::kEnd), true, {"edit 3"}},
      // The page keys and Ctrl+Home / Ctrl+End go to the ends of the line too.
      {key(key::kPageUp), true, {"edit 2"}},
      {key(key::kPageDown), true, {"edit 3"}},
      {key(key::kHome, kModifierCtrl), true, {"edit 2"}},
      {key(key::kEnd, kModifierCtrl), true, {"edit 3"}},
      {key(key::kBack), true, {"edit 4"}},
      {key(key::kDelete), true, {"edit 5"}},
      {key(key::kReturn), true, {"edit 6"}},
      {key(key::kEscape), true, {"edit 7"}},
      {key(key::kDown), true, {"edit 8"}},
      {key(key::kEscape, 0, true), true, {}},
      {key(key::kNumpadEnter, 0, true), true, {}},
      // Letters and Space pass on and come back as characters.
      {key('A', 0, false, U'a'), false, {}},
      {key(key::kSpace, 0, false, U' '), false, {}},
      // Ctrl+Enter is no editing key: the chat action goes to the open prompt.
      {key(key::kReturn, kModifierCtrl), true, {"multiplayer 61"}},
  };
  for (const auto& c : cases) {
    calls().clear();
    EXPECT_EQ(frame_->handleKey(c.press), c.consumed) << c.press.code;
    EXPECT_EQ(calls(), c.calls) << c.press.code;
  }
  calls().clear();
  EXPECT_TRUE(frame_->handleChar(U'a'));
  EXPECT_TRUE(frame_->handleChar(U' '));
  EXPECT_TRUE(frame_->handleChar(U'\u00E4'));
  EXPECT_TRUE(frame_->handleChar(U'\t'));
  EXPECT_EQ(calls(), (std::vector<std::string>{"insert a", "insert  ", "insert \xC3\xA4"}));
  // Without an open prompt characters are not the window's.
  fixture_.services->promptOpen = false;
  EXPECT_FALSE(frame_->handleChar(U'a'));
}

TEST_F(WindowInput, TheTableViewTakesEveryActionUnchanged) {
  frame_->parts().featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Line"}; }, {});
  fixture_.press(key::f(5));
  const auto spoken = fixture_.takeSpoken();
  for (const auto& text : spoken) EXPECT_EQ(text.find("Save slots"), std::string::npos) << text;
  EXPECT_EQ(log().find(" INPUT 12 "), std::string::npos);
  // The Trade Center's command too: the window without a Trade Center would refuse it.
  frame_->parts().featureContext().coreMenus.openDetailList([] { return std::vector<std::string>{"Line"}; }, {});
  frame_->fire(Action::InteractionCommand, WindowFace::InputSource::Keyboard);
  for (const auto& text : fixture_.takeSpoken()) EXPECT_EQ(text.find("Trading"), std::string::npos) << text;
  EXPECT_EQ(log().find("ACTION ERROR: Trading"), std::string::npos);
}

// In a table Ctrl+Home and Ctrl+End go where Home and End go and say the edge they reach, from anywhere.
TEST_F(WindowInput, CtrlHomeAndHomeInATableSayTheFirstCell) {
  fixture_.press(key::f(1));
  ASSERT_TRUE(frame_->parts().table().tableViewOpen());
  struct Press {
    int code;
    int modifiers;
    const char* edge;
  };
  for (const Press& press : {Press{key::kHome, kModifierCtrl, "First cell. "}, Press{key::kHome, 0, "First cell. "},
                             Press{key::kEnd, kModifierCtrl, "Last cell. "}, Press{key::kEnd, 0, "Last cell. "}}) {
    SCOPED_TRACE(chordName(press.code, press.modifiers));
    fixture_.press(key::kDown);
    fixture_.press(key::kRight);
    fixture_.press(key::kUp);
    fixture_.takeSpoken();
    fixture_.press(press.code, press.modifiers);
    const std::vector<std::string> heard = fixture_.takeSpoken();
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_TRUE(heard.front().starts_with(press.edge)) << heard.front();
  }
}

TEST_F(WindowInput, OpenOnlineSaveMenusTakeOnlyTheirActions) {
  fixture_.services->savesOpen = true;
  fixture_.press('T');
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(fixture_.takeSpoken().empty());
  EXPECT_EQ(log().find(" INPUT 8 "), std::string::npos);
  fixture_.press(key::kEscape);
  frame_->fire(Action::OnlineSavesChoice, WindowFace::InputSource::Keyboard);
  EXPECT_EQ(calls(), (std::vector<std::string>{"saves back", "saves choose 0"}));
  // Navigation goes on to the game's menu engine.
  fixture_.press(key::kDown);
  EXPECT_NE(log().find(" INPUT 16 "), std::string::npos);
  EXPECT_EQ(frame_->parts().menus().selection(), 1);
}

TEST_F(WindowInput, ARowChosenInTheOnlineSavesMenuGoesBackToThemOnce) {
  fixture_.services->savesOpen = true;
  frame_->parts().startScreen().openSelectionMenu("database", {"Slot 1", "Slot 2", "Slot 3"}, 2, "Online saves");
  fixture_.takeSpoken();
  calls().clear();
  fixture_.press(key::kReturn);
  EXPECT_EQ(calls(), std::vector<std::string>{"saves choose 2"});
  EXPECT_TRUE(frame_->requestsWaiting().empty());
  // A refresh without a new choice asks nothing more.
  frame_->refresh();
  EXPECT_EQ(calls(), std::vector<std::string>{"saves choose 2"});
}

TEST_F(WindowInput, ARowChosenInTheAccountMenuGoesBackToTheOpenAccountOnce) {
  frame_->parts().startScreen().openSelectionMenu("online", {"Sign in", "Register"}, 1, "Online account");
  fixture_.takeSpoken();
  // While the account is open every key goes to it: a row reaches the menu only through the game's own action.
  fixture_.services->accountOpen = true;
  fixture_.press(key::kReturn);
  EXPECT_EQ(calls(), std::vector<std::string>{"account " + std::to_string(actionValue(Action::Confirm))});
  calls().clear();
  frame_->parts().action(Action::Confirm);
  frame_->refresh();
  EXPECT_EQ(calls(), std::vector<std::string>{"account " + std::to_string(actionValue(Action::AccountChoice))});
  EXPECT_TRUE(frame_->requestsWaiting().empty());
  frame_->refresh();
  EXPECT_EQ(calls().size(), 1u);
}

// A start menu entry asks the game for a screen's command: the screen that owns it answers once, and the request
// passes none of the stops only a key passes (no input line of its own), while the window's guards still hold.
TEST_F(WindowInput, AStartMenuRequestReachesItsScreenOnceAndNeverAsAKey) {
  struct Case {
    const char* entry;
    Action request;
    bool installing;
    std::vector<std::string> calls;
    std::vector<std::string> spoken;
  };
  const Case cases[] = {
      {"account", Action::AccountMenu, false, {"account open 0"}, {}},
      {"database", Action::OnlineSavesMenu, false, {"saves open manage"}, {}},
      {"account",
       Action::AccountMenu,
       true,
       {},
       {"Action unavailable: A confirmed cloud save is being installed. Please wait a moment."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    GameParts& game = frame_->parts();
    game.startScreen().startMenu();
    const std::vector<std::string>& entries = game.menus().menuEntryIds();
    const auto found = std::find(entries.begin(), entries.end(), c.entry);
    ASSERT_NE(found, entries.end());
    game.menus().select(static_cast<std::int32_t>(found - entries.begin()));
    frame_->refresh();
    fixture_.services->installing = c.installing;
    fixture_.takeSpoken();
    calls().clear();
    const std::size_t logged = log().size();
    fixture_.press(key::kReturn);
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(fixture_.takeSpoken(), c.spoken);
    EXPECT_TRUE(frame_->requestsWaiting().empty());
    const std::string written = log().substr(logged);
    EXPECT_NE(written.find(" INPUT " + std::to_string(actionValue(Action::Confirm)) + " "), std::string::npos);
    EXPECT_EQ(written.find(" INPUT " + std::to_string(actionValue(c.request)) + " "), std::string::npos);
    // A refresh without a new choice answers nothing more.
    frame_->refresh();
    EXPECT_EQ(calls(), c.calls);
  }
}

// The same command reaches the same owner whether the player pressed its key or the game asked for it: the online
// saves ahead of the window's steps, the account among the online screens, the vibration test among the window's own
// commands, the slots just before the game, and the game itself; the guard of a cloud install refuses both alike.
TEST_F(WindowInput, ARequestReachesTheOwnerItsKeyReaches) {
  struct Case {
    Action command;
    bool installing;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {Action::OnlineSavesMenu, false, {"saves open manage"}},
      {Action::AccountMenu, false, {"account open 0"}},
      {Action::SettingsCommand, false, {}},
      {Action::Load, false, {}},
      {Action::Help, false, {}},
      {Action::AccountMenu, true, {}},
  };
  GameParts& game = frame_->parts();
  for (const Case& c : cases) {
    SCOPED_TRACE(actionValue(c.command));
    const auto answer = [&](bool asKey) {
      game.startScreen().startMenu();
      frame_->refresh();
      fixture_.services->installing = c.installing;
      fixture_.takeSpoken();
      calls().clear();
      if (asKey) {
        frame_->fire(c.command, WindowFace::InputSource::Keyboard);
      } else {
        game.requests().receive(c.command);
        frame_->refresh();
      }
      return std::pair(calls(), fixture_.takeSpoken());
    };
    const auto [keyCalls, keySpoken] = answer(true);
    const auto [requestCalls, requestSpoken] = answer(false);
    EXPECT_EQ(keyCalls, c.calls);
    EXPECT_EQ(requestCalls, c.calls);
    EXPECT_FALSE(keyCalls.empty() && keySpoken.empty()) << "the key reached no owner";
    EXPECT_EQ(requestSpoken, keySpoken);
    EXPECT_TRUE(frame_->requestsWaiting().empty());
  }
}

// Requests handed over together wait their turn: the window answers each once, in the order the game handed them
// over, and a later one never takes an earlier one's place.
TEST_F(WindowInput, RequestsHandedOverTogetherAreEachAnsweredInTheirOrder) {
  GameParts& game = frame_->parts();
  game.startScreen().startMenu();
  frame_->refresh();
  fixture_.takeSpoken();
  calls().clear();
  game.requests().receive(Action::OnlineSavesMenu);
  game.requests().receive(Action::AccountMenu);
  EXPECT_EQ(frame_->requestsWaiting(), (std::vector<Action>{Action::OnlineSavesMenu, Action::AccountMenu}));
  frame_->refresh();
  EXPECT_EQ(calls(), (std::vector<std::string>{"saves open manage", "account open 0"}));
  EXPECT_TRUE(frame_->requestsWaiting().empty());
  frame_->refresh();
  EXPECT_EQ(calls().size(), 2u) << "each is answered once";
}

TEST_F(WindowInput, SlotAndAccountActionsWaitForACloudInstall) {
  fixture_.services->installing = true;
  const std::string confirmed = "Action unavailable: A confirmed cloud save is being installed. Please wait a moment.";
  for (const Action action : {Action::Save, Action::Load, Action::NewGame, Action::Backups, Action::RestoreBackup,
                              Action::RenameSlot, Action::ChooseSlot, Action::ConfirmSlot, Action::ImportSlot,
                              Action::ExportSlot, Action::QuickSave, Action::AccountMenu}) {
    frame_->fire(action, WindowFace::InputSource::Keyboard);
    EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{confirmed}) << actionValue(action);
  }
  frame_->fire(Action::InteractionCommand, WindowFace::InputSource::Keyboard);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Action unavailable: A cloud save is being installed. Please wait a moment."});
  EXPECT_NE(log().find(" ACTION ERROR: A confirmed cloud save is being installed. Please wait a moment.\r\n"),
            std::string::npos);
  fixture_.press(key::kDown);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"New game. 2 of 11"});
}

TEST_F(WindowInput, ASecondGuidancePressSoonAfterOpensTheMap) {
  fixture_.press('V');
  fixture_.press('V');
  fixture_.press('V');
  const std::string text = log();
  const auto first = text.find(" INPUT 29 ");
  const auto second = text.find(" INPUT 28 ");
  const auto third = text.find(" INPUT 29 ", first + 1);
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  EXPECT_TRUE(clipboard_.empty());
}

TEST_F(WindowInput, WhileAMessageWaitsASecondGuidancePressCopiesInstead) {
  frame_->parts().outputQueue().setWaiting(true);
  frame_->parts().outputQueue().setWaitingText("The wild Dizirud fled.");
  fixture_.press('V');
  const std::string spoken = frame_->lastSpokenText();
  fixture_.press('V');
  EXPECT_EQ(test::countOf(log(), " INPUT 29 "), 1u);
  EXPECT_EQ(log().find(" INPUT 28 "), std::string::npos);
  EXPECT_EQ(clipboard_, std::vector<std::string>{spoken});
}

}  // namespace
}  // namespace yorl
