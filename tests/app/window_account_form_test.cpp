// The account form dialog in the real window: typed into by key events, answered by the game-server stand-in.
#include <gtest/gtest.h>

#include <wx/app.h>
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
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/screen_list.h"
#include "app/smoke/smoke_drivers.h"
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
  fixture_.adjustEnvironment = [&server](WindowEnvironment& environment) {
    environment.gameServerEndpoint = server.endpoint();
  };
  WindowFace& frame = fixture_.open();
  std::vector<std::string> descriptions;
  bool shown = false;
  frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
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
  frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  frame.fire(Action::Confirm, WindowFace::InputSource::Keyboard);  // "Sign in"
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

// Joining multiplayer while signed out says why the account screen comes; the sign-in dialog then says its title and
// focused field as it opens, and after a failed sign-in the reason with the field it belongs to, before the player
// types again. The shipped service address is a placeholder: nothing is sent to it, the player hears that the online
// service is not available in this version, and the address is never said. The password is never said.
TEST_F(WindowAccountForm, TheSignInDialogSaysItselfAndWhyASignInFailed) {
  struct Case {
    const char* name;
    bool standIn;
    const char* password;
    std::string reopened;
  };
  const std::string keys = " Tab moves between the fields, Enter confirms, Escape cancels.";
  const Case cases[] = {
      {"the shipped placeholder address", false, "secret5",
       "Sign in. The online service is not available in this version. Username: Text field: Rowan." + keys},
      {"a refusal of the game server", true, "wrong99",
       "Sign in. The username or password is incorrect. Please check both fields. Password: Password field, filled "
       "in." +
           keys},
  };
  for (const Case& tried : cases) {
    SCOPED_TRACE(tried.name);
    const test::DisplayKeyboardLock typing;
    test::GameServerStandIn server;
    server.addAccount({"Rowan", "secret5", "r@example.org", true});
    fixture_.adjustEnvironment = [&server, &tried](WindowEnvironment& environment) {
      environment.sharedWorld = true;
      if (tried.standIn) environment.gameServerEndpoint = server.endpoint();
    };
    WindowFace& frame = fixture_.open();
    test::WindowEar ear(fixture_);
    ear.listen();
    bool launched = false;
    frame.helpBrowserLauncher_ = [&launched](const wxString&) { return launched = true; };
    std::vector<std::string> heardAtOpening;
    frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
      const std::vector<std::string> spoken = fixture_.takeSpoken();
      heardAtOpening.push_back(spoken.empty() ? std::string() : spoken.back());
      wxTimer guard;
      guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
      });
      guard.StartOnce(15000);
      const bool first = heardAtOpening.size() == 1;
      dialog.CallAfter([&dialog, first, &tried] {
        dialog.Raise();
        wxUIActionSimulator keys;
        if (first) {
          keys.Text("Rowan");
          keys.Char(WXK_TAB);
          keys.Text(tried.password);
          keys.Char(WXK_RETURN);
        } else {
          keys.Char(WXK_ESCAPE);
        }
      });
      return dialog.ShowModal();
    };

    ASSERT_TRUE(ear.chooseRow("Multiplayer"));
    ASSERT_TRUE(ear.chooseRow("Join multiplayer"));
    EXPECT_TRUE(
        ear.heard("To join multiplayer, sign in to your online account first. Once you are signed in, the "
                  "game goes on with multiplayer."))
        << ::testing::PrintToString(ear.lines());
    ASSERT_EQ(frame.parts().menus().current(), "online");
    ASSERT_TRUE(ear.chooseRow("Sign in"));
    ASSERT_TRUE(ear.tickUntil([&] { return heardAtOpening.size() == 2 && !frame.busy(); }));
    EXPECT_EQ(heardAtOpening[0], "Sign in. Username: Empty text field." + keys);
    EXPECT_EQ(heardAtOpening[1], tried.reopened);
    EXPECT_EQ(server.requests().size(), tried.standIn ? 1u : 0u) << "nothing goes to a placeholder address";

    // The account's web page has only the placeholder address: it is not offered to the browser.
    ASSERT_TRUE(ear.chooseRow("Manage account on the website"));
    frame.tick();
    ear.listen();
    EXPECT_TRUE(ear.heard("The online service is not available in this version."))
        << ::testing::PrintToString(ear.lines());
    EXPECT_FALSE(launched);
    std::vector<std::string> everything = ear.lines();
    everything.insert(everything.end(), heardAtOpening.begin(), heardAtOpening.end());
    for (const std::string& line : everything) {
      EXPECT_EQ(line.find("orvane.invalid"), std::string::npos) << line;
      EXPECT_EQ(line.find(tried.password), std::string::npos) << line;
    }
    fixture_.close();
  }
}

// Runs the keys of a form's steps with real key events while the form is shown, and keeps what each step said once
// the form has been quiet for a moment; the form is cancelled after the last step.
class KeySteps {
 public:
  struct Step {
    std::function<void(wxUIActionSimulator&)> press;
    std::string english;
    std::string german;
  };

  KeySteps(test::WindowFixture& fixture, std::vector<Step> steps) : fixture_(fixture), steps_(std::move(steps)) {}

  int run(wxDialog& dialog) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
      if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(30000);
    dialog.CallAfter([this, &dialog] {
      dialog.Raise();
      wxUIActionSimulator keys;
      opening = quietLines();
      for (const Step& step : steps_) {
        step.press(keys);
        heard.push_back(quietLines());
      }
      dialog.EndModal(wxID_CANCEL);
    });
    return dialog.ShowModal();
  }

  // The lines each step was expected to say, in the language given.
  std::vector<std::vector<std::string>> expected(bool german) const {
    std::vector<std::vector<std::string>> lines;
    for (const Step& step : steps_) lines.push_back({german ? step.german : step.english});
    return lines;
  }

  // What was said before the first key, the form's opening last; then what each step said.
  std::vector<std::string> opening;
  std::vector<std::vector<std::string>> heard;

 private:
  // Waits for the first line (ten seconds are only a hang guard), then until nothing more came for a moment.
  std::vector<std::string> quietLines() {
    std::vector<std::string> lines;
    auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
      wxTheApp->Yield(true);
      std::this_thread::sleep_for(5ms);
      for (std::string& line : fixture_.takeSpoken()) {
        lines.push_back(std::move(line));
        until = std::chrono::steady_clock::now() + 300ms;
      }
    }
    return lines;
  }

  test::WindowFixture& fixture_;
  std::vector<Step> steps_;
};

class FeedbackFormLanguages : public WindowAccountForm, public ::testing::WithParamInterface<std::string> {};

// The feedback form by ear: it opens on the category and says it, and nothing else; Up and Down on the category say
// the category chosen; Tab says each stop around the form, the category's too.
TEST_P(FeedbackFormLanguages, TheCategoryIsSaidWhereverTheFocusReachesItAndAsItChanges) {
  const bool german = GetParam() == "de";
  test::GameServerStandIn server;
  fixture_.shippedData = true;
  fixture_.preferredLanguages = {GetParam()};
  fixture_.adjustEnvironment = [&server](WindowEnvironment& environment) {
    environment.gameServerEndpoint = server.endpoint();
  };
  WindowFace& frame = fixture_.open();
  frame.activeCheck_ = [] { return true; };
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame.onlineAccount());
  account.session().restoreSignIn(nlohmann::json{{"token", server.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  const auto key = [](int code) { return [code](wxUIActionSimulator& keys) { keys.Char(code); }; };
  KeySteps steps(fixture_,
                 {{key(WXK_DOWN), "Feature request", "Funktionswunsch"},
                  {key(WXK_DOWN), "Other", "Sonstiges"},
                  {key(WXK_UP), "Feature request", "Funktionswunsch"},
                  {key(WXK_TAB), "Subject: Empty text field.", "Betreff: Leeres Textfeld."},
                  {key(WXK_TAB), "Comments: Empty text area.", "Kommentare: Leerer Textbereich."},
                  {key(WXK_TAB), "Cancel. Button.", "Abbrechen. Schaltfl\u00e4che."},
                  {key(WXK_TAB), "Send feedback. Button.", "R\u00fcckmeldung senden. Schaltfl\u00e4che."},
                  {key(WXK_TAB), "Category: Choice: Feature request.", "Kategorie: Auswahl: Funktionswunsch."}});
  bool shown = false;
  frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
    shown = true;
    return steps.run(dialog);
  };
  fixture_.takeSpoken();
  {
    const test::DisplayKeyboardLock typing;
    ASSERT_TRUE(frame.screens().account().openFeedbackForm());
  }
  ASSERT_TRUE(shown);
  // The online account's menu the form opened over comes before it; the opening is the form's last word.
  ASSERT_FALSE(steps.opening.empty());
  EXPECT_EQ(steps.opening.back(),
            german ? "R\u00fcckmeldung an die Entwickler. Kategorie: Auswahl: Fehler. Tab wechselt zwischen den "
                     "Feldern, Eingabe best\u00e4tigt, Escape bricht ab."
                   : "Feedback to developers. Category: Choice: Bug. Tab moves between the fields, Enter confirms, "
                     "Escape cancels.");
  EXPECT_EQ(steps.heard, steps.expected(german));
}

INSTANTIATE_TEST_SUITE_P(Languages, FeedbackFormLanguages, ::testing::Values("en", "de"));

// A form that opens while the window lacks the focus (right after the dialog it follows closed, before the focus has
// returned) is said once the dialog itself holds the focus, not into the window that had none.
TEST_F(WindowAccountForm, AFormOpenedWhileTheWindowLacksTheFocusIsSaidOnceTheDialogHoldsIt) {
  const test::DisplayKeyboardLock typing;
  WindowFace& frame = fixture_.open();
  const std::string opened =
      "Sign in. Username: Empty text field. Tab moves between the fields, Enter confirms, Escape cancels.";
  std::vector<std::string> heardBeforeShown;
  std::vector<std::string> heardWhileShown;
  frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
    heardBeforeShown = fixture_.takeSpoken();
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
      if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(15000);
    wxTimer listen;
    listen.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      for (std::string& line : fixture_.takeSpoken()) heardWhileShown.push_back(std::move(line));
      if (!heardWhileShown.empty() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    listen.Start(20);
    dialog.CallAfter([&dialog] { dialog.Raise(); });
    return dialog.ShowModal();
  };
  frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  frame.tick();
  fixture_.takeSpoken();
  frame.activeCheck_ = [] { return false; };
  frame.fire(Action::Confirm, WindowFace::InputSource::Keyboard);  // "Sign in"
  frame.tick();
  EXPECT_TRUE(heardBeforeShown.empty()) << ::testing::PrintToString(heardBeforeShown);
  EXPECT_EQ(heardWhileShown, std::vector<std::string>{opened});
}

TEST_F(WindowAccountForm, TheRoomViewShowsOnlyWithRoomFeedback) {
  WindowFace& frame = fixture_.open();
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
  frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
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
  const std::optional<std::string> result = frame.screens().account().forms().showForm(description);
  EXPECT_EQ(roomShown, (std::vector<bool>{false, true, false}));
  ASSERT_TRUE(result);
  EXPECT_EQ(nlohmann::json::parse(*result),
            (nlohmann::json{{"category", "room"}, {"subject", "Door"}, {"description", "It sticks."}}));
  EXPECT_FALSE(frame.busy());
}

// Ctrl+C in a room list copies its selected name once per press, whatever the toolkit's own repeat flag holds (one
// toolkit version leaves it uninitialised, so an optimised build read it as set); a key held down without its key-up
// copies once. Made-up events carry the flag set; real keys from the display go through the toolkit as a player's do.
TEST_F(WindowAccountForm, TheRoomListCopiesOncePerPressWhateverTheToolkitsRepeatFlag) {
  WindowFace& frame = fixture_.open();
  const nlohmann::json description = {
      {"mode", "report"},
      {"title", "Feedback to developers"},
      {"submit", "&Send feedback"},
      {"cancel", "Ca&ncel"},
      {"fields",
       {{{"name", "category"},
         {"label", "&Category"},
         {"type", "select"},
         {"value", "room"},
         {"options", {{{"value", "bug"}, {"label", "Bug"}}, {{"value", "room"}, {"label", "Room feedback"}}}}},
        {{"name", "subject"}, {"label", "S&ubject"}, {"type", "text"}, {"value", ""}},
        {{"name", "description"}, {"label", "Co&mments"}, {"type", "textarea"}, {"value", ""}}}},
      {"roomView",
       {{"title", "Room"},
        {"name", "Harbour"},
        {"description", "Boats."},
        {"descriptionLabel", "&Room description (read only)"},
        {"people", {"Mira", "Nurse"}},
        {"peopleLabel", "&People"},
        {"objects", nlohmann::json::array()},
        {"objectsLabel", "&Objects"},
        {"privacy", "Stays here."}}}};
  std::vector<std::u16string> copied;
  frame.clipboardWriter_ = [&copied](const std::u16string& text) {
    copied.push_back(text);
    return true;
  };
  const auto send = [](wxWindow& list, wxEventType type) {
    smoke::KeyOptions control;
    control.control = true;
    wxKeyEvent event = smoke::toolkitKeyEvent(type, 'C', control);
    event.m_isRepeat = true;
    event.SetEventObject(&list);
    list.GetEventHandler()->ProcessEvent(event);
  };
  std::vector<std::size_t> copiesAfter;
  std::size_t typedCopies = 0;
  frame.screens().account().forms().formRunner = [&](wxDialog& dialog) {
    wxWindow* people = wxWindow::FindWindowByName("People", &dialog);
    if (people == nullptr) return static_cast<int>(wxID_CANCEL);
    send(*people, wxEVT_CHAR_HOOK);
    copiesAfter.push_back(copied.size());
    send(*people, wxEVT_CHAR_HOOK);
    copiesAfter.push_back(copied.size());
    send(*people, wxEVT_KEY_UP);
    send(*people, wxEVT_CHAR_HOOK);
    send(*people, wxEVT_KEY_UP);
    copiesAfter.push_back(copied.size());
    // Two presses of real keys on the focused list, then Escape closes the form.
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
      if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(15000);
    dialog.CallAfter([&dialog, people, &copied, &typedCopies] {
      dialog.Raise();
      people->SetFocus();
      const std::size_t before = copied.size();
      wxUIActionSimulator keys;
      for (int press = 0; press < 2; ++press) {
        keys.Char('c', wxMOD_CONTROL);
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (copied.size() < before + press + 1 && std::chrono::steady_clock::now() < until) {
          wxTheApp->Yield(true);
          std::this_thread::sleep_for(5ms);
        }
      }
      typedCopies = copied.size() - before;
      keys.Char(WXK_ESCAPE);
    });
    return dialog.ShowModal();
  };
  std::optional<std::string> result;
  {
    const test::DisplayKeyboardLock typing;
    result = frame.screens().account().forms().showForm(description);
  }
  EXPECT_FALSE(result);
  EXPECT_EQ(copiesAfter, (std::vector<std::size_t>{1, 1, 2}))
      << "a press copies, a held key once, the next press again";
  EXPECT_EQ(typedCopies, 2u) << "each real Ctrl+C copies";
  EXPECT_EQ(copied, std::vector<std::u16string>(copied.size(), u"Mira"));
}

// The room prompt: one line titled like the account, masked for a password, busy while it runs.
TEST_F(WindowAccountForm, TheRoomPromptIsOneLineMaskedForAPassword) {
  WindowFace& frame = fixture_.open();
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
  frame.screens().account().forms().promptRunner = [&](wxTextEntryDialog& dialog) {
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
  EXPECT_EQ(frame.screens().account().forms().askRoomPrompt("Name of your battle room", "Old den", false), typed);
  typed.reset();
  EXPECT_EQ(frame.screens().account().forms().askRoomPrompt("Password for Harbour den", "abc", true), std::nullopt);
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
