// The feedback form (Shift+F1) in the real window against the game-server stand-in: the signed-in player opens it
// from wherever she is, in the world or in a menu, sends it or leaves it with Escape, and then hears the receipt and
// exactly the screen that has the focus again: the one she left, on the row she left it on, in English and German.
// The online account's screen is never said, and the focus never lands on another menu. The window lacks the focus
// while the form holds it, and gets it back as the toolkit hands it back after a dialog (a return, a leave and a
// return at once) before the answer to the form comes: that return says nothing before the receipt.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/screen_list.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class FeedbackFormWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    server_.addAccount({"Linden", "secret5", "linden@example.org", true});
    fixture_.shippedData = true;
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
    };
  }

  GameParts& game() { return frame_->parts(); }

  test::GameServerStandIn server_;
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  test::WindowEar ear_{fixture_};
};

TEST_F(FeedbackFormWindow, AfterTheFormExactlyTheScreenThatHasTheFocusIsSaid) {
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Linden")}, {"username", "Linden"}}.dump());
  game().newGame();
  game().screen().atStartScreen = false;
  // The dialog is filled in and sent, or left with Escape, as the player would.
  bool send = true;
  // A field of the dialog by its label in the language shown.
  const auto field = [this](wxDialog& dialog, const char* key, const char* english) {
    std::string label = localizedText(key, english, {}).render(game().localization);
    std::erase(label, '&');
    return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(wxString::FromUTF8(label), &dialog));
  };
  // The window has the focus unless the form holds it.
  bool active = true;
  frame_->activeCheck_ = [&active] { return active; };
  const auto focus = [this, &active](bool on) {
    active = on;
    wxActivateEvent event(wxEVT_ACTIVATE, on);
    frame_->window().GetEventHandler()->ProcessEvent(event);
  };
  frame_->screens().account().forms().formRunner = [&send, &field, &focus](wxDialog& dialog) {
    focus(false);
    if (!send) return static_cast<int>(wxID_CANCEL);
    wxTextCtrl* subject = field(dialog, "account.report.subject", "S&ubject");
    wxTextCtrl* description = field(dialog, "account.report.description", "Co&mments");
    if (subject == nullptr || description == nullptr) {
      ADD_FAILURE() << "the form lacks its text fields";
      return static_cast<int>(wxID_CANCEL);
    }
    subject->SetValue("Door");
    description->SetValue("It sticks.");
    return static_cast<int>(wxID_OK);
  };

  const MenuStack& menus = game().menus();
  // What the game says of the room the player stands in, as on arriving.
  const auto roomWords = [this] {
    WorldOperations& world = game().feature<WorldOperations>();
    return game().currentRoomName() + ". " + world.roomDescription(game().state.map, false) + world.presenceText();
  };
  const auto inTheWorld = [&] {
    game().menus().clear();
    // What the journey's start said is heard before the key.
    frame_->refresh();
    ear_.listen();
  };
  const auto onTheMainMenusThirdRow = [&] {
    game().menus().clear();
    ear_.press('M');
    ASSERT_EQ(menus.current(), "main");
    ear_.press(key::kDown);
    ear_.press(key::kDown);
  };
  struct Case {
    const char* name;
    // Brings the player where she presses Shift+F1: in the world, or on a menu row.
    std::function<void()> place;
    bool send;
  };
  const Case cases[] = {
      {"sent from the world", inTheWorld, true},
      {"left from the world", inTheWorld, false},
      {"sent from the main menu", onTheMainMenusThirdRow, true},
      {"left from the main menu", onTheMainMenusThirdRow, false},
  };
  int receipts = 0;
  for (const char* language : {"en", "de"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(language) + ", " + c.name);
      game().language().setLanguage(language);
      const Localization& words = game().localization;
      c.place();
      if (HasFatalFailure()) return;
      const std::string menu = menus.current();
      const std::int32_t row = menus.selection();
      const std::vector<std::string> rows = menus.rows();
      send = c.send;
      const std::size_t opened = ear_.lines().size();
      ear_.press(key::f(1), kModifierShift);
      // The closed form hands the focus back; what the toolkit has pending runs before the next tick.
      focus(true);
      focus(false);
      focus(true);
      test::processPending();
      ASSERT_TRUE(ear_.tickUntil([&] {
        return !frame_->onlineAccount()->isOpen() && !account.session().isBusy() && ear_.lines().size() > opened;
      }));
      // Nothing more comes by itself.
      for (int round = 0; round < 20; ++round) {
        frame_->tick();
        ear_.listen();
      }
      const std::vector<std::string> after(ear_.lines().begin() + static_cast<std::ptrdiff_t>(opened),
                                           ear_.lines().end());
      const std::string accountScreen = localizedText("account.title", "Online account", {}).render(words);
      for (const std::string& line : after) EXPECT_EQ(line.find(accountScreen), std::string::npos) << line;
      // The player is where she was: the same menu on the same row, or the world.
      EXPECT_EQ(menus.current(), menu);
      if (!menu.empty()) {
        EXPECT_EQ(menus.selection(), row);
        EXPECT_EQ(menus.rows(), rows);
      }
      // The dialog said itself; after it, the receipt when sent, then the screen that has the focus, once.
      const std::string screen = menu.empty()
                                     ? roomWords()
                                     : localizedText("menu.position", "{entry}. {position} of {total}",
                                                     {{"entry", LocalizedText(rows.at(static_cast<std::size_t>(row)))},
                                                      {"position", LocalizedText(std::to_string(row + 1))},
                                                      {"total", LocalizedText(std::to_string(rows.size()))}})
                                           .render(words);
      const std::string receipt =
          c.send ? localizedText("account.report.sent", "Your feedback has been sent. Reference: {id}.",
                                 {{"id", LocalizedText(std::to_string(++receipts))}})
                           .render(words) +
                       " "
                 : std::string();
      ASSERT_EQ(after.size(), 2U) << ::testing::PrintToString(after);
      const std::string title = localizedText("account.report.title", "Feedback to developers", {}).render(words);
      EXPECT_TRUE(after.front().starts_with(title + ". ")) << after.front();
      EXPECT_EQ(after.back(), receipt + screen);
    }
}

}  // namespace
}  // namespace yorl
