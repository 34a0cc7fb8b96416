// Walks the window's own parts by ear, as a player without sight meets them, with real key events (so the toolkit's
// own cursor and its menus are in the loop), in English and German, and fails on every key met with silence.
//
// Keys: every key of the window's own key table (game/base/key_table.h, which the window's key handler reads), those
// the controls card lists first; of a run of keys handled by one rule (the letters without an action, the Ctrl
// letters, Alt with a digit) the first stands for the run.
// Parts: the open menu bar in each of its states (a menu opened with nothing highlighted, an item, a submenu entered
// and left, a one-item submenu, the ends of each menu run past twice, the bar closed); every dialog and form the
// window opens (the eSpeak NG rate and volume dialogs, About, the update box, the import's file chooser, the sign-in
// and account creation forms, the name dialog, the feedback form): Tab round all stops and Shift+Tab back, every other
// key on every stop, Home, End and the arrows run past both ends twice; each key that closes a dialog (Enter, Space,
// Escape and their Ctrl forms) in an opening of its own, answered by the window once the dialog is gone.
// The German walk presses every key on each part's first stop and goes round and past the ends on all of them, and in
// the bar's first two states and past every menu's ends: the words differ by language, the keys' handling does not,
// and the whole walk twice would hold the display's keyboard for minutes.
// End state: no silent key; each one is named with its part, its stop and the key.
// Walking one part: WINDOW_WALK_PART=<words of its name> (as in "the sign-in form"); WINDOW_WALK_TRACE=1 prints each
// key with its first words.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/screen_list.h"
#include "app/spoken_form.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/menu_stack.h"
#include "support/scoped_env.h"
#include "window_walk_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;

class WindowWalk : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    german_ = GetParam() == "de";
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {GetParam()};
    keys_ = test::walkKeys();
  }

  static void command(WindowFace& frame, int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&frame.window());
    frame.window().ProcessWindowEvent(event);
  }

  // The main window takes the keyboard focus, as the player's own window has it.
  ::testing::AssertionResult focusGame(WindowFace& frame) {
    frame.window().Show();
    frame.window().Raise();
    frame.panel()->SetFocus();
    if (test::KeyWalker::pumpUntil([&] { return test::focusInside(frame.window()) != nullptr; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the main window never took the keyboard focus";
  }

  // Walks the dialog `open` opens, then opens it once more for each key that closes it and presses that key alone:
  // the window answers it once the dialog is gone.
  void walkPart(WindowFace& frame, test::KeyWalker& walker, const std::string& part,
                const std::function<void()>& open) {
    if (const char* only = std::getenv("WINDOW_WALK_PART"); only != nullptr && part.find(only) == std::string::npos)
      return;
    SCOPED_TRACE(part);
    {
      test::ModalWatch watch([&](wxDialog& dialog) { test::walkDialog(dialog, walker, keys_, part, !german_); });
      open();
      ASSERT_TRUE(test::KeyWalker::pumpUntil([&] {
        frame.tick();
        return watch.walked() && !frame.busy();
      })) << "the dialog never opened; the window said:"
          << test::listedLines(walker.listen());
    }
    for (const test::WalkKey& key : keys_) {
      if (!key.closes) continue;
      ASSERT_TRUE(focusGame(frame));
      walker.listen();
      {
        test::ModalWatch watch([&](wxDialog& dialog) {
          wxUIActionSimulator keys;
          keys.Char(key.code, key.modifiers);
          test::KeyWalker::pumpUntil([&] { return !dialog.IsModal(); }, 1500ms);
        });
        open();
        ASSERT_TRUE(test::KeyWalker::pumpUntil([&] {
          frame.tick();
          return watch.walked() && !frame.busy();
        })) << "the dialog never opened for "
            << key.name;
        const std::vector<std::string> after = walker.listen();
        // The dialog's own words and the window's after it are one answer.
        if (after.empty()) walker.silences.push_back(part + ", closed by: " + key.name);
      }
    }
  }

  test::WindowFixture fixture_;
  std::vector<test::WalkKey> keys_;
  bool german_ = false;
};

// Each part of the walk is a suite of its own in each language, so that each runs under a display of its own beside
// the others: the walk waits on the window far more than it computes.
class WindowWalkDialogs : public WindowWalk {};
class WindowWalkFeedback : public WindowWalk {};
class WindowWalkMenuBar : public WindowWalk {};

TEST_P(WindowWalkDialogs, EveryDialogAndFormAnswersEveryKey) {
  WindowFace& frame = fixture_.open();
  const test::DisplayKeyboardLock typing;
  ASSERT_TRUE(focusGame(frame));
  test::KeyWalker walker(fixture_);
  test::WindowEar ear(fixture_);
  walker.listen();

  walkPart(frame, walker, "the speech rate dialog", [&] { command(frame, 1062); });
  walkPart(frame, walker, "the speech volume dialog", [&] { command(frame, 1063); });
  walkPart(frame, walker, "About", [&] { command(frame, 1075); });
  walkPart(frame, walker, "the update box", [&] { command(frame, 1068); });
  // The import's chooser as the window opens it once the player chose the slot, in a documents folder of several rows
  // (two folders, three saves, a file of another kind the chooser leaves out), where each key of the list must move.
  {
    const std::filesystem::path home = fixture_.temp.path("home");
    for (const char* folder : {"Backups", "Saves"}) std::filesystem::create_directories(home / folder);
    for (const char* file : {"first.yorl", "second.orvane", "third.yorl", "notes.txt"}) {
      std::ofstream(home / file) << "not a save";
    }
    const test::ScopedEnv documents("HOME", home.string());
    const test::ScopedEnv config("XDG_CONFIG_HOME", fixture_.temp.path("config").string());
    walkPart(frame, walker, "the import's file chooser", [&] { frame.transferFileChooser_(true, 0); });
  }

  // The online account's forms, from its menu.
  const auto accountRow = [&](const std::string& english, const std::string& deutsch) {
    return [&, english, deutsch] {
      if (frame.onlineAccount() == nullptr || !frame.onlineAccount()->isOpen()) {
        frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
      }
      ASSERT_TRUE(ear.chooseRow(german_ ? deutsch : english)) << frame.parts().menus().current();
      frame.tick();
    };
  };
  walkPart(frame, walker, "the sign-in form", accountRow("Sign in", "Anmelden"));
  walkPart(frame, walker, "the account creation form", accountRow("Create account", "Konto erstellen"));
  for (int back = 0; back < 4 && frame.parts().menus().current() != "start"; ++back) ear.press(key::kEscape);

  // The name of a new game, typed: New game, on this device, the first slot, "Enter with the keyboard" (again from the
  // start menu whenever a way out of the dialog led there).
  const std::string keyboardRow = german_ ? "Mit Tastatur eingeben" : "Enter with the keyboard";
  walkPart(frame, walker, "the name dialog", [&] {
    const std::vector<std::string> rows = frame.parts().menus().rows();
    if (std::none_of(rows.begin(), rows.end(), [&](const std::string& row) { return row.starts_with(keyboardRow); })) {
      for (int back = 0; back < 4 && frame.parts().menus().current() != "start"; ++back) ear.press(key::kEscape);
      ASSERT_TRUE(ear.chooseRow(german_ ? "Neues Spiel" : "New game"));
      ASSERT_TRUE(ear.answerWithThisDevice());
      ear.press(key::kReturn);
    }
    // Enter on the row goes past the ear, which would take the window's words after the dialog for itself.
    const std::vector<std::string> now = frame.parts().menus().rows();
    const auto row =
        std::find_if(now.begin(), now.end(), [&](const std::string& text) { return text.starts_with(keyboardRow); });
    ASSERT_NE(row, now.end());
    ASSERT_TRUE(ear.focusRow(static_cast<std::int32_t>(row - now.begin())));
    fixture_.press(key::kReturn);
  });

  EXPECT_TRUE(walker.silences.empty()) << walker.silences.size()
                                       << " keys met with silence:" << test::listedLines(walker.silences)
                                       << "\nThe window said:" << test::listedLines(walker.heard);
  EXPECT_TRUE(walker.unmoved.empty()) << "keys of a list that did not move it or say its row:"
                                      << test::listedLines(walker.unmoved);
}

// The feedback form, signed in to the game server's stand-in: its category choice, subject and comments.
TEST_P(WindowWalkFeedback, TheFeedbackFormAnswersEveryKey) {
  test::GameServerStandIn server;
  fixture_.adjustEnvironment = [&server](WindowEnvironment& environment) {
    environment.gameServerEndpoint = server.endpoint();
  };
  WindowFace& frame = fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame.onlineAccount());
  account.session().restoreSignIn(nlohmann::json{{"token", server.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  const test::DisplayKeyboardLock typing;
  ASSERT_TRUE(focusGame(frame));
  test::KeyWalker walker(fixture_);
  walker.listen();
  walkPart(frame, walker, "the feedback form", [&] { ASSERT_TRUE(frame.screens().account().openFeedbackForm()); });
  EXPECT_TRUE(walker.silences.empty()) << walker.silences.size()
                                       << " keys met with silence:" << test::listedLines(walker.silences)
                                       << "\nThe window said:" << test::listedLines(walker.heard);
}

// The open menu bar by its real keys: F10 opens it, the toolkit's menus move their own cursor, and every key in each
// state of the bar answers.
TEST_P(WindowWalkMenuBar, TheMenuBarAnswersEveryKeyInEveryState) {
  WindowFace& frame = fixture_.open();
  const test::DisplayKeyboardLock typing;
  ASSERT_TRUE(focusGame(frame));
  test::KeyWalker walker(fixture_);
  walker.listen();
  // A command chosen by a key that opens a dialog is cancelled: the dialogs have their own walk.
  test::ModalWatch dialogs([](wxDialog&) {});
  const test::WalkKey f10{"F10", WXK_F10, 0};
  const test::WalkKey escape{"Escape", WXK_ESCAPE, 0};
  const test::WalkKey down{"Down", WXK_DOWN, 0};
  const test::WalkKey up{"Up", WXK_UP, 0};
  const test::WalkKey right{"Right", WXK_RIGHT, 0};
  const test::WalkKey left{"Left", WXK_LEFT, 0};
  wxMenuBar& bar = *frame.window().GetMenuBar();
  const auto closeBar = [&](const std::string& where) {
    for (int tries = 0; tries < 4 && frame.busy(); ++tries) walker.press(where + ", closing the bar", escape);
    ASSERT_FALSE(frame.busy()) << where;
    ASSERT_TRUE(focusGame(frame));
  };
  // Each state as a path of keys from the closed bar.
  struct State {
    const char* name;
    std::vector<test::WalkKey> path;
  };
  const State states[] = {
      {"the Game menu just opened", {f10}},
      {"the Game menu's first item", {f10, down}},
      {"the Game menu's last item", {f10, up}},
      {"the Settings menu's Audio submenu", {f10, right, down}},
      {"inside the Audio submenu", {f10, right, down, right}},
      {"back out of the Audio submenu", {f10, right, down, right, left}},
      {"inside the one-item Game hints submenu", {f10, right, down, down, down, down, right}},
      {"the Help menu's last item", {f10, left, up}},
  };
  // In German the bar's states past the first two are walked by the runs below: the words differ by language, the
  // keys' handling does not.
  for (const State& state : std::span(states).first(german_ ? 2 : std::size(states))) {
    // The path's last words are where the focus stands; a key that moved it is followed by the path again.
    std::string standing;
    bool onPath = false;
    for (const test::WalkKey& key : keys_) {
      // Enter on the Game menu's last item quits the game.
      if (key.closes && key.code != WXK_ESCAPE && std::string(state.name) == "the Game menu's last item") continue;
      if (!onPath) {
        for (const test::WalkKey& step : state.path) {
          const std::vector<std::string> said = walker.press(std::string(state.name) + ", on the way", step);
          if (!said.empty()) standing = said.back();
        }
        onPath = true;
      }
      const std::vector<std::string> said = walker.press(state.name, key);
      if (said.empty() || said.back() != standing || !frame.menuBar().open()) {
        if (frame.busy() || frame.menuBar().open()) closeBar(std::string(state.name) + " after " + key.name);
        onPath = false;
      }
    }
    if (onPath) closeBar(state.name);
  }
  // Every menu's ends, run past twice each way, and each submenu entered and left.
  for (std::size_t menu = 0; menu < bar.GetMenuCount(); ++menu) {
    const std::string where = "menu " + std::to_string(menu + 1);
    walker.press(where, f10);
    for (std::size_t step = 0; step < menu; ++step) walker.press(where, right);
    const std::size_t items = bar.GetMenu(menu)->GetMenuItemCount();
    for (std::size_t press = 0; press < 2 * items + 2; ++press) walker.press(where + ", Down past the end", down);
    for (std::size_t press = 0; press < 2 * items + 2; ++press) walker.press(where + ", Up past the start", up);
    for (std::size_t item = 0; item < items; ++item) {
      walker.press(where + ", item " + std::to_string(item + 1), down);
      if (bar.GetMenu(menu)->FindItemByPosition(item)->IsSubMenu()) {
        walker.press(where + ", into the submenu", right);
        const std::size_t inner = bar.GetMenu(menu)->FindItemByPosition(item)->GetSubMenu()->GetMenuItemCount();
        for (std::size_t press = 0; press < 2 * inner + 2; ++press) walker.press(where + ", submenu Down", down);
        walker.press(where + ", out of the submenu", left);
      }
    }
    closeBar(where);
  }
  EXPECT_TRUE(walker.silences.empty()) << walker.silences.size()
                                       << " keys met with silence:" << test::listedLines(walker.silences)
                                       << "\nThe window said:" << test::listedLines(walker.heard);
}

// A key that a form's controls answer with no words says the focused control again, once the toolkit and the form's
// queued calls are done with it; a key that said something, a modifier alone and a key after the form closed add
// nothing. The keys that would open a choice's list (which takes every key without a word) say the choice instead.
// A voice that does not count its lines gets no such answer.
TEST(SpokenFormKeys, AKeyThatSaysNothingSaysTheFocusedControl) {
  if (!test::haveDisplay()) GTEST_SKIP() << "no display";
  ASSERT_TRUE(test::toolkitReady());
  test::WindowFixture fixture;
  WindowFace& frame = fixture.open();
  wxDialog dialog(&frame.window(), wxID_ANY, "Sign in");
  auto* name =
      new wxTextCtrl(&dialog, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "Username");
  const wxString categories[] = {"Bug", "Other"};
  auto* category = new wxChoice(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, categories, 0,
                                wxDefaultValidator, "Category");
  category->SetSelection(0);
  new wxButton(&dialog, wxID_OK, "Sign in");
  std::vector<std::string> said;
  std::uint64_t count = 0;
  FormVoice voice;
  voice.text = test::englishText;
  voice.say = [&](const std::string& line) {
    ++count;
    said.push_back(line);
  };
  voice.heard = [&] { return count; };
  SpokenForm spoken(dialog, voice);
  dialog.Show();
  const auto focus = [&](wxWindow& control) {
    spoken.introducedOn(control);
    control.SetFocus();
    test::KeyWalker::pumpUntil([&] { return test::focusInside(dialog) == &control; }, 2000ms);
    for (int round = 0; round < 6; ++round) test::processPending();
  };
  focus(*name);
  // The key as the toolkit's hook hands it to the window; whether a handler kept it from the controls.
  bool taken = false;
  const auto hook = [&](int code, int modifiers, const std::function<void()>& alsoSay = {}) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    key.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
    key.m_altDown = (modifiers & wxMOD_ALT) != 0;
    key.SetEventObject(wxWindow::FindFocus());
    said.clear();
    taken = dialog.GetEventHandler()->ProcessEvent(key);
    if (alsoSay) alsoSay();
    for (int round = 0; round < 6; ++round) test::processPending();
    return said;
  };
  const std::vector<std::string> focusLine{"Username: Empty text field."};
  struct Case {
    const char* name;
    int code;
    int modifiers;
  };
  const Case silent[] = {
      {"F1", WXK_F1, 0},
      {"F5", WXK_F5, 0},
      {"F8", WXK_F8, 0},
      {"Shift+F1", WXK_F1, wxMOD_SHIFT},
      {"Alt+Up", WXK_UP, wxMOD_ALT},
      {"Up", WXK_UP, 0},
  };
  for (const Case& c : silent) {
    EXPECT_EQ(hook(c.code, c.modifiers), focusLine) << c.name;
    EXPECT_FALSE(taken) << c.name << " still reaches the field";
  }
  EXPECT_EQ(hook('r', 0, [&] { voice.say("r"); }), std::vector<std::string>{"r"}) << "a key that said something";
  EXPECT_TRUE(hook(WXK_SHIFT, 0).empty()) << "a modifier alone";

  // The keys that would open the toolkit's list of a choice stay with the choice, which says itself.
  focus(*category);
  for (const Case& c : {Case{"Alt+Down", WXK_DOWN, wxMOD_ALT}, Case{"Alt+Up", WXK_UP, wxMOD_ALT}, Case{"F4", WXK_F4, 0},
                        Case{"Space", WXK_SPACE, 0}}) {
    EXPECT_EQ(hook(c.code, c.modifiers), std::vector<std::string>{"Category: Choice: Bug."}) << c.name;
    EXPECT_TRUE(taken) << c.name << " opened the list";
  }
  // Ctrl with a letter whose control character is a key of the field (Ctrl+M is Enter) stops at the form: the field
  // would confirm the dialog a moment later.
  focus(*name);
  for (const Case& c : {Case{"Ctrl+M", 'M', wxMOD_CONTROL}, Case{"Ctrl+H", 'H', wxMOD_CONTROL},
                        Case{"Ctrl+I", 'I', wxMOD_CONTROL}, Case{"Ctrl+J", 'J', wxMOD_CONTROL}}) {
    EXPECT_EQ(hook(c.code, c.modifiers), focusLine) << c.name;
    EXPECT_TRUE(taken) << c.name << " reached the field";
  }
  dialog.Hide();
  EXPECT_TRUE(hook(WXK_F5, 0).empty()) << "a key that closed the form";
  dialog.Show();
  voice.heard = nullptr;
  spoken.hush();
  SpokenForm uncounted(dialog, voice);
  focus(*name);
  EXPECT_TRUE(hook(WXK_F5, 0).empty()) << "a voice that does not count its lines";
}

INSTANTIATE_TEST_SUITE_P(English, WindowWalkDialogs, ::testing::Values("en"));
INSTANTIATE_TEST_SUITE_P(German, WindowWalkDialogs, ::testing::Values("de"));
INSTANTIATE_TEST_SUITE_P(English, WindowWalkFeedback, ::testing::Values("en"));
INSTANTIATE_TEST_SUITE_P(German, WindowWalkFeedback, ::testing::Values("de"));
INSTANTIATE_TEST_SUITE_P(English, WindowWalkMenuBar, ::testing::Values("en"));
INSTANTIATE_TEST_SUITE_P(German, WindowWalkMenuBar, ::testing::Values("de"));

}  // namespace
}  // namespace yorl
