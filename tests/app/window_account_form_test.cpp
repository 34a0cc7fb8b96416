// The account form dialog in the real window: typed into by key events, answered by the game-server stand-in.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;

class WindowAccountForm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
  }
  test::WindowFixture fixture_;
};

TEST_F(WindowAccountForm, KeysFillTheSignInFormAndTheServerReceivesTheLogin) {
  const test::DisplayKeyboardLock typing;
  test::GameServerStandIn server;
  server.addAccount({"Rowan", "secret5", "r@example.org", true});
  fixture_.adjustEnvironment = [&server](GameFrame::Environment& environment) {
    environment.gameServerEndpoint = server.endpoint();
  };
  GameFrame& frame = fixture_.open();
  std::vector<std::string> descriptions;
  bool shown = false;
  frame.accountFormRunner_ = [&](wxDialog& dialog) {
    shown = true;
    // A dialog the keys never reach must not hold the test forever.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
      if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(15000);
    dialog.CallAfter([&dialog] {
      dialog.Raise();
      wxUIActionSimulator keys;
      keys.Text("Rowan");
      keys.Char(WXK_TAB);
      keys.Text("secret5");
      keys.Char(WXK_RETURN);
    });
    return dialog.ShowModal();
  };
  fixture_.takeSpoken();
  frame.fire(Action::AccountMenu, GameFrame::InputSource::Keyboard);
  frame.fire(Action::Confirm, GameFrame::InputSource::Keyboard);  // "Sign in"
  frame.tick();
  ASSERT_TRUE(shown);

  const auto deadline = std::chrono::steady_clock::now() + 10s;
  bool signedIn = false;
  std::vector<std::string> spoken;
  while (!signedIn && std::chrono::steady_clock::now() < deadline) {
    frame.tick();
    for (const std::string& line : fixture_.takeSpoken()) {
      spoken.push_back(line);
      if (line.find("Signed in as Rowan.") != std::string::npos) signedIn = true;
    }
    std::this_thread::sleep_for(10ms);
  }
  const std::vector<test::RecordedRequest> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(requests[0].body),
            (nlohmann::json{{"action", "login"}, {"username", "Rowan"}, {"password", "secret5"}, {"language", "en"}}));
  EXPECT_TRUE(signedIn);
  // The password is never spoken.
  for (const std::string& line : spoken) EXPECT_EQ(line.find("secret5"), std::string::npos) << line;
}

TEST_F(WindowAccountForm, TheRoomViewShowsOnlyWithRoomFeedback) {
  GameFrame& frame = fixture_.open();
  const nlohmann::json description = {
      {"mode", "report"},
      {"title", "Feedback to developers"},
      {"submit", "&Send feedback"},
      {"cancel", "Ca&ncel"},
      {"error", "Enter a subject of 1 to 120 characters."},
      {"field", "subject"},
      {"fields",
       {{{"name", "category"},
         {"label", "&Category"},
         {"type", "select"},
         {"value", "bug"},
         {"options", {{{"value", "bug"}, {"label", "Bug"}}, {{"value", "room"}, {"label", "Room feedback"}}}}},
        {{"name", "subject"}, {"label", "S&ubject"}, {"type", "text"}, {"value", "Door"}},
        {{"name", "description"}, {"label", "Co&mments"}, {"type", "textarea"}, {"value", "It sticks."}}}},
      {"roomView",
       {{"title", "Room"},
        {"name", "Harbour"},
        {"description", "Boats."},
        {"descriptionLabel", "&Room description (read only)"},
        {"people", {"Mira"}},
        {"peopleLabel", "&People"},
        {"objects", nlohmann::json::array()},
        {"objectsLabel", "&Objects"},
        {"privacy", "Stays here."}}}};
  std::vector<bool> roomShown;
  frame.accountFormRunner_ = [&](wxDialog& dialog) {
    auto* choice = dynamic_cast<wxChoice*>(wxWindow::FindWindowByName("Category", &dialog));
    auto* subject = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName("Subject", &dialog));
    wxWindow* people = wxWindow::FindWindowByName("People", &dialog);
    if (choice == nullptr || subject == nullptr || people == nullptr) return wxID_CANCEL;
    roomShown.push_back(people->IsShown() && people->GetParent()->IsShown());
    choice->SetSelection(1);
    wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
    chosen.SetEventObject(choice);
    choice->ProcessWindowEvent(chosen);
    roomShown.push_back(people->GetParent()->IsShown());
    choice->SetSelection(0);
    choice->ProcessWindowEvent(chosen);
    roomShown.push_back(people->GetParent()->IsShown());
    choice->SetSelection(1);
    choice->ProcessWindowEvent(chosen);
    return wxID_OK;
  };
  const std::optional<std::string> result = frame.showAccountForm(description);
  EXPECT_EQ(roomShown, (std::vector<bool>{false, true, false}));
  ASSERT_TRUE(result);
  EXPECT_EQ(nlohmann::json::parse(*result),
            (nlohmann::json{{"category", "room"}, {"subject", "Door"}, {"description", "It sticks."}}));
  EXPECT_FALSE(frame.busy());
}

// The room prompt: one line titled like the account, masked for a password, busy while it runs.
TEST_F(WindowAccountForm, TheRoomPromptIsOneLineMaskedForAPassword) {
  GameFrame& frame = fixture_.open();
  struct Seen {
    std::string title;
    std::string message;
    std::string value;
    bool masked = false;
    bool busy = false;
    std::string ok;
    std::string cancel;
  };
  std::vector<Seen> seen;
  std::optional<std::string> typed;
  frame.roomPromptRunner_ = [&](wxTextEntryDialog& dialog) {
    Seen shown;
    shown.title = dialog.GetTitle().utf8_string();
    shown.value = dialog.GetValue().utf8_string();
    shown.busy = frame.busy();
    for (wxWindow* child : dialog.GetChildren()) {
      if (auto* text = dynamic_cast<wxTextCtrl*>(child)) shown.masked = text->HasFlag(wxTE_PASSWORD);
      if (auto* label = dynamic_cast<wxStaticText*>(child)) shown.message += label->GetLabel().utf8_string();
    }
    if (auto* ok = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))) shown.ok = ok->GetLabel().utf8_string();
    if (auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))) {
      shown.cancel = cancel->GetLabel().utf8_string();
    }
    seen.push_back(shown);
    if (!typed) return static_cast<int>(wxID_CANCEL);
    dialog.SetValue(wxString::FromUTF8(*typed));
    return static_cast<int>(wxID_OK);
  };
  typed = "Harbour d\u00e9n";
  EXPECT_EQ(frame.askRoomPrompt("Name of your battle room", "Old den", false), typed);
  typed.reset();
  EXPECT_EQ(frame.askRoomPrompt("Password for Harbour den", "abc", true), std::nullopt);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].title, "Online account");
  EXPECT_EQ(seen[0].message, "Name of your battle room");
  EXPECT_EQ(seen[0].value, "Old den");
  EXPECT_FALSE(seen[0].masked);
  EXPECT_TRUE(seen[1].masked);
  EXPECT_EQ(seen[1].value, "abc");
  for (const Seen& shown : seen) {
    EXPECT_TRUE(shown.busy);
    EXPECT_EQ(shown.ok, "OK");
    EXPECT_EQ(shown.cancel, "Cancel");
  }
  EXPECT_FALSE(frame.busy());
}

}  // namespace
}  // namespace yorl
