// Walks the window's online parts by ear with real key events, in English and German, and fails on every key met
// with silence: the chat window signed out and signed in, the shared room's text prompt and the form a room asks a
// text with, the name of an online save and the update check's question and its download's progress box (suites
// WindowWalkChat and WindowWalkOnline).
//
// Keys: those of the window walk (every key of the window's key table, see window_walk_support.h). Each part: Tab
// round all its stops and Shift+Tab back, every other key (as below), the ends run past twice; each key that closes
// the part (for the chat window also the key table's keys that hand the focus back to the game, F6 and F8) in an
// opening of its own, where the window answers it with where the player now stands. The rows of the key table that
// the walk's keys stand for (each of Alt's digits, the numeric keypad's keys) are pressed once each in the chat
// window and in the room prompt.
// Signed in means signed in to the loopback game server's stand-in (free port), with the room server's stand-in
// behind it for the shared world.
// The dialogs get every key on their first stop (their forms and boxes are those the dialogs' walk walks on every
// stop). The chat window signed out gets every key on each kind of its controls (in German on its first stop only);
// signed in, every key on its message field, where what the session answers differs.
// End state: no silent key; each one is named with its part, its stop and the key.
// Walking one part: WINDOW_WALK_PART=<words of its name>; WINDOW_WALK_TRACE=1 prints each key with its first words.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/multiplayer/chat_window.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/update/update_screen.h"
#include "app/spoken_progress_dialog.h"
#include "cloud/digests.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "doubles/room_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "saves/save_validation.h"
#include "window_walk_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

bool walksOnlinePart(const std::string& part) {
  const char* only = std::getenv("WINDOW_WALK_PART");
  return only == nullptr || part.find(only) != std::string::npos;
}

class OnlineWalk : public ::testing::TestWithParam<std::string> {
 protected:
  OnlineWalk() : updateHost_(test::trustedAuthority().issueServer(), nullptr) {}

  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    german_ = GetParam() == "de";
    server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
    server_.setRoomEndpoint(rooms_.url());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {GetParam()};
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
      environment.sharedWorld = true;
    };
    keys_ = test::walkKeys();
  }

  void TearDown() override { installerHeld_ = false; }

  void signIn() {
    auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
    account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  }

  // Runs the toolkit and the window's tick (its network polls) until the condition holds.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
    if (test::KeyWalker::pumpUntil(
            [&] {
              frame_->tick();
              return done();
            },
            limit))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still waiting; the window said:" << test::listedLines(walker_->listen());
  }

  // The main window takes the keyboard focus, as the player's own window has it.
  ::testing::AssertionResult focusGame() {
    frame_->window().Show();
    frame_->window().Raise();
    frame_->panel()->SetFocus();
    if (test::KeyWalker::pumpUntil([&] { return test::focusInside(frame_->window()) != nullptr; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window never took the keyboard focus";
  }

  void command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame_->window());
    frame_->window().ProcessWindowEvent(event);
  }

  // Opens the window and starts listening; `prepare` runs on the open window before the walk's first key.
  void openWindow(const std::function<void()>& prepare = {}) {
    frame_ = &fixture_.open();
    if (prepare) prepare();
    walker_.emplace(fixture_);
    ASSERT_TRUE(focusGame());
    walker_->listen();
  }

  // A new game joins the shared world; the player stands in a room of the room server.
  void joinTheSharedWorld() {
    frame_->parts().newGame();
    // The command opens the multiplayer screen on "Join multiplayer"; confirming it joins.
    frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
    frame_->fire(Action::Confirm, WindowFace::InputSource::Keyboard);
    ASSERT_TRUE(tickUntil([&] {
      for (const auto& [name, room] : rooms_.connected())
        if (name == "Rowan" && !room.empty()) return true;
      return false;
    }));
    walker_->listen();
  }

  WindowsChatWindow* chatWindow() const {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* chat = dynamic_cast<WindowsChatWindow*>(window)) return chat;
    return nullptr;
  }

  bool chatFocused() const {
    WindowsChatWindow* chat = chatWindow();
    return chat != nullptr && chat->IsShown() && test::focusInside(*chat) != nullptr;
  }

  // F8 from the game, as the player opens the chat window.
  void presentChat() {
    ASSERT_TRUE(focusGame());
    walker_->press("opening the chat window", {"F8", WXK_F8, 0});
    ASSERT_TRUE(tickUntil([&] { return chatFocused(); })) << "the chat window never took the focus";
  }

  // The chat window's walk (with `round`; without it, every key on the message field alone), then each of its ways
  // back to the game in an opening of its own.
  void walkChat(const std::string& part, bool round, bool everyKind) {
    SCOPED_TRACE(part);
    ASSERT_NO_FATAL_FAILURE(presentChat());
    if (round) {
      test::walkOpenPart(
          *chatWindow(), *walker_, keys_, part, everyKind, [&] { return chatFocused(); }, [&] { presentChat(); });
    } else {
      for (const test::WalkKey& key : keys_) {
        if (!chatFocused() || wxWindow::FindFocus() != chatWindow()->messageField()) {
          ASSERT_NO_FATAL_FAILURE(presentChat());
          walker_->listen();
        }
        walker_->press(part + ", the message field", key);
      }
    }
    // The window's own keys of the table that the walk's keys stand for (each of Alt's digits, the keypad's), each
    // on the message field.
    for (const test::WalkKey& key : test::tableKeys([](const KeyBinding& row) {
           return row.likeBefore && (row.chat == ChatKey::Action || row.chat == ChatKey::Enter);
         })) {
      if (!chatFocused() || wxWindow::FindFocus() != chatWindow()->messageField()) {
        ASSERT_NO_FATAL_FAILURE(presentChat());
        walker_->listen();
      }
      walker_->press(part + ", its own keys", key);
    }
    // Each way back to the game (the table's keys that hide the window or hand the focus back) and each key that
    // presses a button or closes, in an opening of its own.
    std::vector<test::WalkKey> closing = test::tableKeys(
        [](const KeyBinding& row) { return row.chat == ChatKey::Hide || row.chat == ChatKey::BackToGame; });
    for (const test::WalkKey& key : keys_) {
      if (key.closes && std::none_of(closing.begin(), closing.end(),
                                     [&](const test::WalkKey& known) { return known.name == key.name; }))
        closing.push_back(key);
    }
    for (const test::WalkKey& key : closing) {
      ASSERT_NO_FATAL_FAILURE(presentChat());
      walker_->listen();
      walker_->press(part + ", closed by", key);
    }
    if (chatFocused()) walker_->press(part + ", closing it", {"Escape", WXK_ESCAPE, 0});
  }

  // Walks the modal dialog `open` opens, then (with `closing`) opens it once more for each key that closes it and
  // presses that key alone: the window answers it once the dialog is gone.
  void walkDialogPart(const std::string& part, const std::function<void()>& open, bool closing = true) {
    SCOPED_TRACE(part);
    {
      // Every key on the first stop: the forms and boxes are those the dialogs' walk walks on every stop.
      test::ModalWatch watch([&](wxDialog& dialog) { test::walkDialog(dialog, *walker_, keys_, part, false); });
      open();
      ASSERT_TRUE(tickUntil([&] { return watch.walked() && !frame_->busy(); }, 60s)) << "the dialog never opened";
    }
    for (const test::WalkKey& key : keys_) {
      if (!key.closes || !closing) continue;
      ASSERT_TRUE(focusGame());
      walker_->listen();
      test::ModalWatch watch([&](wxDialog& dialog) {
        // The dialog's opening words are not the answer to the key that closes it.
        walker_->listen();
        wxUIActionSimulator keys;
        keys.Char(key.code, key.modifiers);
        test::KeyWalker::pumpUntil([&] { return !dialog.IsModal(); }, 1500ms);
      });
      open();
      ASSERT_TRUE(tickUntil([&] { return watch.walked() && !frame_->busy(); }))
          << "the dialog never opened for " << key.name;
      const std::vector<std::string> after = walker_->listen();
      if (after.empty()) walker_->silences.push_back(part + ", closed by: " + key.name);
      if (std::getenv("WINDOW_WALK_TRACE") != nullptr)
        std::cerr << part << ", closed by: " << key.name << " ->" << test::listedLines(after) << std::endl;
    }
  }

  void expectNoSilence() {
    // A label that ends in its own colon is said with one colon, not with a second one added after it.
    std::vector<std::string> doubled;
    for (const std::string& line : walker_->heard)
      if (line.find("::") != std::string::npos && std::find(doubled.begin(), doubled.end(), line) == doubled.end())
        doubled.push_back(line);
    EXPECT_TRUE(doubled.empty()) << "lines with a doubled colon:" << test::listedLines(doubled);
    EXPECT_TRUE(walker_->silences.empty())
        << walker_->silences.size() << " keys met with silence:" << test::listedLines(walker_->silences)
        << "\nThe window said:" << test::listedLines(walker_->heard);
  }

  // The update host answers the release document, which offers a newer release, and then sends its installer so
  // slowly that the download's progress box stays open for the whole walk (until the test ends or the download is
  // cancelled).
  void serveAnUpdate() {
    const std::string installer(50000, 'i');
    const std::string document =
        R"({"schema":1,"release":")" + std::string(64, 'b') + R"(","publishedAt":1800000000,"installer":{"size":)" +
        std::to_string(installer.size()) + R"(,"sha256":")" + onedrive::sha256(installer) + R"("}})";
    updateHost_.setScript([this, document](const test::RecordedRequest& request, test::ReplyChannel& channel) {
      if (request.target == "/windows-release.json") {
        channel.write(test::httpAnswer(200, document));
        return;
      }
      if (!channel.write("HTTP/1.1 200 OK\r\nContent-Length: 50000\r\n\r\n")) return;
      for (int sent = 0; sent < 1200 && installerHeld_; ++sent) {
        if (!channel.write("i") || !channel.pause(100ms)) return;
      }
    });
    addresses_.document = updateHost_.url("/windows-release.json");
    addresses_.transport.installer = updateHost_.url("/downloads/Orvane-Windows-x64-Setup.exe");
    std::ofstream(fixture_.temp.path("release.json"))
        << R"({"schema":1,"release":")" << std::string(64, 'a') << R"(","publishedAt":1700000000})";
  }

  // A check the player asked for, shown once its result is in.
  void runCheck(UpdateFlow& flow) {
    flow.start(fixture_.temp.path("release.json"));
    ASSERT_TRUE(test::KeyWalker::pumpUntil([&] { return flow.resultReady(); }, 10s)) << "the check never ended";
    flow.showResult(true);
  }

  bool german_ = false;
  std::vector<test::WalkKey> keys_;
  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  std::atomic<bool> installerHeld_ = true;
  test::HttpsStandIn updateHost_;
  UpdateAddresses addresses_;
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  std::optional<test::KeyWalker> walker_;
};

// The chat window and the other online parts are suites of their own in each language, so that each runs under a
// display of its own beside the other: the walk waits on the window far more than it computes.
class WindowWalkChat : public OnlineWalk {};
class WindowWalkOnline : public OnlineWalk {};

// The chat window signed out (its status says why nothing can be sent), every key on each kind of its controls (in
// German on its first), and signed in, in a room of the shared world, every key on its message field.
TEST_P(WindowWalkChat, TheChatWindowAnswersEveryKeySignedOutAndSignedIn) {
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(openWindow());
  if (walksOnlinePart("the chat window signed out")) {
    ASSERT_NO_FATAL_FAILURE(walkChat("the chat window signed out", true, !german_));
  }
  if (walksOnlinePart("the chat window signed in")) {
    signIn();
    ASSERT_NO_FATAL_FAILURE(joinTheSharedWorld());
    // The controls answer as signed out; what the session answers (sending, the history keys, the channel, the
    // mute) differs, and the message field, where the walk starts, hears all of those keys.
    ASSERT_NO_FATAL_FAILURE(walkChat("the chat window signed in", false, false));
  }
  expectNoSilence();
}

// The shared room's text prompt on the game's own window (Ctrl+Enter in a room): its typing, caret and reading keys,
// and every other key while it is open; Escape and Enter close or send it.
TEST_P(WindowWalkOnline, TheRoomPromptAnswersEveryKey) {
  const std::string part = "the room prompt";
  if (!walksOnlinePart(part)) GTEST_SKIP();
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(openWindow([&] { signIn(); }));
  ASSERT_NO_FATAL_FAILURE(joinTheSharedWorld());
  MultiplayerScreen& rooms = frame_->screens().multiplayer();
  // A key that opens a dialog of its own (Shift+F1's feedback form) finds it cancelled: the dialogs have their walks.
  test::ModalWatch dialogs([](wxDialog&) {});
  const test::WalkKey open{"Ctrl+Enter", WXK_RETURN, wxMOD_CONTROL};
  const auto openPrompt = [&] {
    if (!focusGame()) return;
    if (!rooms.promptOpen()) walker_->press(part + ", opening it", open);
  };
  openPrompt();
  ASSERT_TRUE(rooms.promptOpen()) << "Ctrl+Enter opened no prompt";
  test::walkOpenPart(
      frame_->window(), *walker_, keys_, part, !german_, [&] { return rooms.promptOpen(); }, openPrompt);
  // The prompt's keys of the table that the walk's keys stand for (the keypad's, Ctrl with the keypad's Enter, each of
  // Alt's digits), each in the open prompt.
  for (const test::WalkKey& key :
       test::tableKeys([](const KeyBinding& row) { return row.likeBefore && (row.promptEdit || row.passesPrompt); })) {
    openPrompt();
    walker_->press(part + ", its keys", key);
  }
  for (const test::WalkKey& key : keys_) {
    if (!key.closes) continue;
    openPrompt();
    walker_->press(part + ", closed by", key);
  }
  expectNoSilence();
}

// The dialog that names a save kept on the game server (F2 on an online slot).
TEST_P(WindowWalkOnline, TheOnlineSaveNameDialogAnswersEveryKey) {
  const std::string part = "an online save's name";
  if (!walksOnlinePart(part)) GTEST_SKIP();
  {
    test::ShippedPlayer other(GetParam());
    const std::filesystem::path kept = fixture_.temp.path("other.yorl");
    saveGameToFile(kept, other.game);
    server_.putSave("Rowan", 1, test::readFile(kept), 3);
  }
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(openWindow([&] { signIn(); }));
  GameParts& game = frame_->parts();
  walkDialogPart(part, [&] {
    if (game.menus().current() != "database" || game.menus().rows().size() != 5) {
      frame_->fire(Action::OnlineSavesMenu, WindowFace::InputSource::Keyboard);
      ASSERT_EQ(game.menus().current(), "database");
      frame_->fire(Action::Confirm, WindowFace::InputSource::Keyboard);  // "Load save"
      ASSERT_TRUE(tickUntil([&] { return game.menus().rows().size() == 5; }));
    }
    ASSERT_TRUE(tickUntil([&] { return !frame_->busy(); }));
    while (game.menus().selection() != 1) {
      frame_->fire(game.menus().selection() < 1 ? Action::KeyDown : Action::KeyUp, WindowFace::InputSource::Keyboard);
    }
    walker_->listen();
    frame_->fire(Action::RenameSlot, WindowFace::InputSource::Keyboard);
  });
  expectNoSilence();
}

// The text a shared room asks for in a form of its own (a room's password). What follows its closing is the online
// session's answer to the room (joined, refused, given up), which the session's own tests hear.
TEST_P(WindowWalkOnline, TheRoomsTextFormAnswersEveryKey) {
  const std::string part = "the room's text form";
  if (!walksOnlinePart(part)) GTEST_SKIP();
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(openWindow());
  walkDialogPart(
      part,
      [&] {
        walker_->listen();
        (void)frame_->screens().account().forms().askRoomPrompt(german_ ? "Passwort des Raums:" : "Room password:", "",
                                                                true);
      },
      false);
  expectNoSilence();
}

// The update check's question whether to download the newer release, and the download's progress box.
TEST_P(WindowWalkOnline, TheUpdateQuestionAndProgressBoxesAnswerEveryKey) {
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(openWindow());
  serveAnUpdate();
  UpdateFlow flow(frame_->screens().update().windowPresenter(), addresses_);
  if (walksOnlinePart("the update question")) walkDialogPart("the update question", [&] { runCheck(flow); });
  if (walksOnlinePart("the update progress box")) {
    // The question is answered "Download and install update"; the progress box is walked; a question after it
    // (none comes while the installer is held back) would be answered Later.
    bool progressShown = false;
    frame_->spokenDialogRunner_ = [&](wxDialog& dialog) -> int {
      if (dynamic_cast<SpokenProgressDialog*>(&dialog) != nullptr) {
        progressShown = true;
        return dialog.ShowModal();
      }
      return progressShown ? wxID_NO : wxID_YES;
    };
    walkDialogPart("the update progress box", [&] {
      progressShown = false;
      runCheck(flow);
    });
    frame_->spokenDialogRunner_ = nullptr;
  }
  expectNoSilence();
}

INSTANTIATE_TEST_SUITE_P(English, WindowWalkChat, ::testing::Values("en"));
INSTANTIATE_TEST_SUITE_P(German, WindowWalkChat, ::testing::Values("de"));
INSTANTIATE_TEST_SUITE_P(English, WindowWalkOnline, ::testing::Values("en"));
INSTANTIATE_TEST_SUITE_P(German, WindowWalkOnline, ::testing::Values("de"));

}  // namespace
}  // namespace yorl
