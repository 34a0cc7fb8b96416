// The multiplayer chat window beside the real window, driven by real key events (XTest) against the game-server and
// room-server stand-ins on 127.0.0.1: a signed-in player in the shared world opens it with F8, writes to the room,
// goes back to the game and hides it again, while a second game in the same room receives what was sent.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/screens/account/online_account_service.h"
#include "app/screens/multiplayer/chat_window.h"
#include "core/localization.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/stand_in_transports.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// What the toolkit's accessibility objects (the tree a screen reader reads) say about one control: its role and
// whether it holds the keyboard focus. Looked up at run time in the toolkit the program already uses.
struct AccessibleFacts {
  bool available = false;
  bool focused = false;
  bool textRole = false;
};

AccessibleFacts accessibleFacts(wxWindow* control) {
  using GetAccessible = void* (*)(void*);
  using GetRole = int (*)(void*);
  using ForName = int (*)(const char*);
  using RefStates = void* (*)(void*);
  using Contains = int (*)(void*, int);
  using Unref = void (*)(void*);
  const auto find = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  const auto getAccessible = reinterpret_cast<GetAccessible>(find("gtk_widget_get_accessible"));
  const auto getRole = reinterpret_cast<GetRole>(find("atk_object_get_role"));
  const auto roleForName = reinterpret_cast<ForName>(find("atk_role_for_name"));
  const auto stateForName = reinterpret_cast<ForName>(find("atk_state_type_for_name"));
  const auto refStates = reinterpret_cast<RefStates>(find("atk_object_ref_state_set"));
  const auto contains = reinterpret_cast<Contains>(find("atk_state_set_contains_state"));
  const auto unref = reinterpret_cast<Unref>(find("g_object_unref"));
  AccessibleFacts facts;
  if (!getAccessible || !getRole || !roleForName || !stateForName || !refStates || !contains || !unref) return facts;
  void* accessible = getAccessible(control->GetHandle());
  if (accessible == nullptr) return facts;
  facts.available = true;
  facts.textRole = getRole(accessible) == roleForName("text");
  void* states = refStates(accessible);
  facts.focused = states != nullptr && contains(states, stateForName("focused")) != 0;
  if (states != nullptr) unref(states);
  return facts;
}

class ChatWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    for (const char* name : {"Rowan", "Bo"})
      server_.addAccount({name, "secret5", std::string(name) + "@example.org", true});
    server_.setRoomEndpoint(rooms_.url());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {language_};
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
      environment.sharedWorld = true;
    };
  }

  void TearDown() override {
    // The second game leaves before the stand-ins stop.
    otherDriver_.reset();
    otherSession_.reset();
  }

  // The window's player and a second game join the shared world; both stand in the same room.
  void joinBoth() {
    frame_ = &fixture_.open();
    auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
    account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
    frame_->parts().newGame();
    // The command opens the multiplayer screen on "Join multiplayer"; confirming it joins.
    frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
    frame_->fire(Action::Confirm, WindowFace::InputSource::Keyboard);
    ASSERT_TRUE(pumpUntil([&] { return roomOf("Rowan").has_value() && !roomOf("Rowan")->empty(); }));

    otherAccount_.restoreSignIn(Json{{"token", server_.signIn("Bo")}, {"username", "Bo"}}.dump());
    otherSession_ = std::make_unique<MultiplayerSession>(other_.game, otherAccount_,
                                                         [] { return std::chrono::steady_clock::time_point(); });
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server_.endpoint();
    hooks.makeTransport = test::standInTransports(server_.endpoint());
    otherDriver_ =
        std::make_unique<MultiplayerDriver>(*otherSession_, std::make_unique<TransportRoomLink>(), std::move(hooks));
    otherSession_->connect();
    ASSERT_TRUE(pumpUntil([&] { return roomOf("Bo") == roomOf("Rowan") && otherSession_->connectionState() == 4; }));
    ASSERT_TRUE(
        pumpUntil([&] { return ear_.heard(language_ == "de" ? "Bo betritt den Raum." : "Bo enters the room."); }));
  }

  std::optional<std::string> roomOf(const std::string& account) const {
    for (const auto& [name, room] : rooms_.connected())
      if (name == account) return room;
    return std::nullopt;
  }

  // Runs the toolkit's events (the keys among them), the window's tick and the second game's driver until the
  // condition holds; fifteen seconds are only a hang guard.
  ::testing::AssertionResult pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (true) {
      wxYield();
      test::processPending();
      ear_.listen();
      if (done()) return ::testing::AssertionSuccess();
      if (std::chrono::steady_clock::now() >= deadline) {
        ::testing::AssertionResult late = ::testing::AssertionFailure();
        late << "still waiting after fifteen seconds; the window said:";
        for (const std::string& line : ear_.lines()) late << "\n  " << line;
        return late;
      }
      frame_->tick();
      if (otherDriver_) otherDriver_->poll();
      std::this_thread::sleep_for(10ms);
    }
  }

  // Lets the toolkit deliver what was typed and settle, for checks that something did not happen. A key held down
  // meanwhile repeats as the display's own auto-repeat makes it.
  void settle(std::chrono::milliseconds time = 300ms) {
    const auto until = std::chrono::steady_clock::now() + time;
    (void)pumpUntil([&] { return std::chrono::steady_clock::now() >= until; });
  }

  WindowsChatWindow* chatWindow() const {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* chat = dynamic_cast<WindowsChatWindow*>(window)) return chat;
    return nullptr;
  }

  bool focusInside(wxWindow* top) const {
    const wxWindow* focused = wxWindow::FindFocus();
    return focused != nullptr && wxGetTopLevelParent(const_cast<wxWindow*>(focused)) == top;
  }

  // The main window takes the keyboard focus, as the player's own window does.
  ::testing::AssertionResult focusGame() {
    frame_->window().Show();
    frame_->window().Raise();
    frame_->panel()->SetFocus();
    return pumpUntil([&] { return focusInside(&frame_->window()); });
  }

  // The second game writes to its current room, as its player would in its own chat window; the room has passed the
  // message on before this returns.
  void otherSays(const std::string& text) {
    otherSession_->setChatWindowState(ChatWindowState::focused);
    ASSERT_TRUE(otherSession_->setChatDraft(text));
    otherSession_->sendChatDraft();
    ASSERT_TRUE(pumpUntil([&] { return otherHeardLast(text); }));
  }

  // Whether the newest chat message the second game received, as its player reads it, carries this text.
  bool otherHeardLast(const std::string& text) const {
    const std::optional<std::string> last = otherSession_->recentChatMessage(1);
    return last && last->ends_with(": " + text);
  }

  // The language the window's player prefers.
  std::string language_ = "en";
  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  test::WindowFixture fixture_;
  test::WindowEar ear_{fixture_};
  WindowFace* frame_ = nullptr;
  test::ShippedPlayer other_{"en"};
  OnlineSession otherAccount_{other_.game};
  std::unique_ptr<MultiplayerSession> otherSession_;
  std::unique_ptr<MultiplayerDriver> otherDriver_;
};

class ChatWindowLanguages : public ChatWindowTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    language_ = GetParam();
    ChatWindowTest::SetUp();
  }
};

TEST_P(ChatWindowLanguages, F8OpensTheWindowOnTheMessageFieldAndEnterSendsToTheRoom) {
  const bool german = GetParam() == "de";
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(joinBoth());
  ASSERT_TRUE(focusGame());
  wxUIActionSimulator keys;

  keys.Char(WXK_F8);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() != nullptr && focusInside(chatWindow()); }));
  WindowsChatWindow& chat = *chatWindow();
  EXPECT_EQ(chat.GetTitle(), wxString::FromUTF8(german ? "Chatfenster — Orvane" : "Chat — Orvane"));
  EXPECT_EQ(chat.GetSize(), wxSize(620, 500));
  EXPECT_EQ(wxWindow::FindFocus(), chat.messageField());
  EXPECT_EQ(chat.messageField()->GetName(), german ? "Nachricht" : "Message");
  EXPECT_EQ(chat.focusState(), ChatWindowState::focused);
  // The accessibility tree shows the message field as a focused text field.
  const AccessibleFacts facts = accessibleFacts(chat.messageField());
  ASSERT_TRUE(facts.available);
  EXPECT_TRUE(facts.textRole);
  EXPECT_TRUE(facts.focused);

  keys.Text("hello");
  ASSERT_TRUE(pumpUntil([&] { return chat.messageField()->GetValue() == "hello"; })) << chat.messageField()->GetValue();
  keys.Char(WXK_RETURN);
  ASSERT_TRUE(pumpUntil([&] { return otherHeardLast("hello"); }));
  // The sent message left the draft, and the room's answer shows in the history.
  EXPECT_TRUE(pumpUntil(
      [&] { return chat.messageField()->GetValue().empty() && chat.historyField()->GetValue().Contains("hello"); }));

  // F6: back to the game, the chat window stays open.
  keys.Char(WXK_F6);
  ASSERT_TRUE(pumpUntil([&] { return focusInside(&frame_->window()); }));
  EXPECT_TRUE(chat.IsShown());
  EXPECT_EQ(chat.focusState(), ChatWindowState::shown);

  // F8 in the game presents the same window again; Escape hides it and the game has the focus.
  keys.Char(WXK_F8);
  ASSERT_TRUE(pumpUntil([&] { return focusInside(&chat); }));
  EXPECT_EQ(chatWindow(), &chat);
  EXPECT_EQ(wxWindow::FindFocus(), chat.messageField());
  keys.Char(WXK_ESCAPE);
  ASSERT_TRUE(pumpUntil([&] { return !chat.IsShown() && focusInside(&frame_->window()); }));
  EXPECT_EQ(chat.focusState(), ChatWindowState::hidden);
}

// The chat window speaks as the game's dialogs do, though the game's window, which speaks only while it holds the
// focus, lacks it: F8 names the window and its focused field, each typed character is said and a deleted one as
// deleted, Tab and Shift+Tab say the control they reach (a filled field that selects its text on the way in says so);
// F6 says the game's window and where the player stands in it, and F6 from there names the chat window and its field
// again. Each key is answered by its line alone.
TEST_P(ChatWindowLanguages, TheWindowSaysItselfItsFocusAndTheTypingAndF6WhereTheFocusWent) {
  const bool german = GetParam() == "de";
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(joinBoth());
  frame_->activeCheck_ = [this] { return frame_->window().IsActive(); };
  ASSERT_TRUE(focusGame());
  settle();
  wxUIActionSimulator keys;
  struct Step {
    std::function<void()> press;
    const char* english;
    const char* german;
  };
  const Step steps[] = {
      {[&] { keys.Char(WXK_F8); }, "Chat \u2014 Orvane. Message: Empty text field.",
       "Chatfenster \u2014 Orvane. Nachricht: Leeres Textfeld."},
      {[&] { keys.Char('h'); }, "h", "h"},
      {[&] { keys.Char('i'); }, "i", "i"},
      {[&] { keys.Char(' '); }, "Space", "Leerzeichen"},
      {[&] { keys.Char(WXK_BACK); }, "Deleted Space", "Leerzeichen gel\u00f6scht"},
      {[&] { keys.Char(WXK_TAB); }, "Read new messages automatically. Check box, checked.",
       "Neue Nachrichten automatisch vorlesen. Kontrollk\u00e4stchen, aktiviert."},
      {[&] { keys.Char(WXK_TAB, wxMOD_SHIFT); }, "Message: Text field: hi. All selected",
       "Nachricht: Textfeld: hi. Alles markiert"},
      {[&] { keys.Char(WXK_F6); }, "Orvane \u2013 Brindlewake. Your Home", "Orvane \u2013 Brindlewake. Dein Zuhause"},
      {[&] { keys.Char(WXK_F6); }, "Chat \u2014 Orvane. Message: Text field: hi.",
       "Chatfenster \u2014 Orvane. Nachricht: Textfeld: hi."},
      {[&] { keys.Char(WXK_ESCAPE); }, "Orvane \u2013 Brindlewake. Your Home",
       "Orvane \u2013 Brindlewake. Dein Zuhause"},
  };
  for (const Step& step : steps) {
    const std::string line = german ? step.german : step.english;
    SCOPED_TRACE(line);
    ear_.listen();
    const std::size_t before = ear_.lines().size();
    step.press();
    EXPECT_TRUE(pumpUntil([&] { return ear_.lines().size() > before; }));
    settle();
    const std::vector<std::string> heard(ear_.lines().begin() + static_cast<std::ptrdiff_t>(before),
                                         ear_.lines().end());
    EXPECT_EQ(heard, std::vector<std::string>{line});
  }
  EXPECT_EQ(chatWindow()->messageField()->GetValue(), "hi");
}

INSTANTIATE_TEST_SUITE_P(Languages, ChatWindowLanguages, ::testing::Values("en", "de"));

// The button of the window with this label (the buttons the window does not keep).
wxButton* buttonLabelled(wxWindow& window, const wxString& label) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* button = dynamic_cast<wxButton*>(child); button != nullptr && button->GetLabel() == label) return button;
    if (wxButton* inner = buttonLabelled(*child, label)) return inner;
  }
  return nullptr;
}

void click(wxButton& button) {
  wxCommandEvent event(wxEVT_BUTTON, button.GetId());
  event.SetEventObject(&button);
  button.ProcessWindowEvent(event);
}

void choose(wxChoice& choice, int item) {
  choice.SetSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(item);
  choice.ProcessWindowEvent(event);
}

TEST_F(ChatWindowTest, HeldKeysActOnceAndAltDigitsReadTheNewestMessagesInTheGame) {
  const test::DisplayKeyboardLock typing;
  ASSERT_NO_FATAL_FAILURE(joinBoth());
  for (const char* text : {"one", "two", "three"}) ASSERT_NO_FATAL_FAILURE(otherSays(text));
  ASSERT_TRUE(pumpUntil([&] { return ear_.heard("Bo: three"); }));
  ASSERT_TRUE(focusGame());
  std::vector<std::string> copied;
  frame_->clipboardWriter_ = [&](const std::u16string& text) {
    copied.push_back(test::utf8(text));
    return true;
  };
  wxUIActionSimulator keys;

  // F8 held down: the press that opened the window is not taken for a second press that hides it.
  keys.KeyDown(WXK_F8);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() != nullptr && focusInside(chatWindow()); }));
  WindowsChatWindow& chat = *chatWindow();
  settle(1500ms);
  keys.KeyUp(WXK_F8);
  settle();
  EXPECT_TRUE(chat.IsShown());
  EXPECT_TRUE(focusInside(&chat));
  ASSERT_TRUE(pumpUntil([&] { return chat.historyField()->GetValue().Contains("three"); }));
  // The display repeats a held key (a held letter types several), so the holds below are real repeats.
  keys.KeyDown('x');
  settle(1500ms);
  keys.KeyUp('x');
  ASSERT_TRUE(pumpUntil([&] { return chat.messageField()->GetValue().StartsWith("xx"); }))
      << chat.messageField()->GetValue();
  chat.messageField()->SetValue("");
  // The focused field says the deletion once the change has settled; it is not what the keys below are to say.
  settle();

  // Alt+3 hands action 54 to the game, which reads the third newest message once, however long the key is held.
  ear_.listen();
  const std::size_t before = ear_.lines().size();
  keys.KeyDown('3', wxMOD_ALT);
  settle(1500ms);
  keys.KeyUp('3', wxMOD_ALT);
  ASSERT_TRUE(pumpUntil([&] { return ear_.lines().size() > before; }));
  settle();
  const std::vector<std::string> heard(ear_.lines().begin() + static_cast<std::ptrdiff_t>(before), ear_.lines().end());
  ASSERT_EQ(heard.size(), 1u) << ::testing::PrintToString(heard);
  EXPECT_NE(heard[0].find("one"), std::string::npos) << heard[0];
  EXPECT_TRUE(copied.empty()) << ::testing::PrintToString(copied);
  EXPECT_TRUE(focusInside(&chat));

  // Alt+Right and Alt+Left switch the channel through the game, which names it; the window shows it at once.
  keys.Char(WXK_RIGHT, wxMOD_ALT);
  ASSERT_TRUE(pumpUntil([&] { return chat.channelChoice()->GetSelection() == 1 && ear_.heard("General"); }));
  keys.Char(WXK_LEFT, wxMOD_ALT);
  ASSERT_TRUE(pumpUntil([&] { return chat.channelChoice()->GetSelection() == 0; }));
  EXPECT_TRUE(chat.historyField()->GetValue().Contains("three"));

  // F4 mutes the general channel through the game; the window's status line says so.
  keys.Char(WXK_F4);
  ASSERT_TRUE(pumpUntil([&] { return chat.statusText()->GetLabel() == "General chat: muted"; }));
  keys.Char(WXK_F4);
  ASSERT_TRUE(pumpUntil([&] { return chat.statusText()->GetLabel() == "General chat: audible"; }));

  // With Shift as well the key is the focused field's, not the game's; typed letters never reach the game either:
  // all that is heard is the window's own echo of each letter.
  const std::size_t heardBeforeTyping = ear_.lines().size();
  keys.Char('3', wxMOD_ALT | wxMOD_SHIFT);
  keys.Text("ok");
  ASSERT_TRUE(pumpUntil([&] { return chat.messageField()->GetValue().EndsWith("ok"); }));
  settle();
  const std::vector<std::string> typedEcho(ear_.lines().begin() + static_cast<std::ptrdiff_t>(heardBeforeTyping),
                                           ear_.lines().end());
  EXPECT_EQ(typedEcho, (std::vector<std::string>{"o", "k"}));
  EXPECT_TRUE(copied.empty());

  // Enter held on "Back to game": the game takes the focus, and the repeats do not act in it.
  const std::string room = frame_->parts().menus().current();
  wxButton* back = buttonLabelled(chat, "Back to &game (F6)");
  ASSERT_NE(back, nullptr);
  back->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == back; }));
  const std::size_t heardBeforeBack = ear_.lines().size();
  keys.KeyDown(WXK_RETURN);
  settle(1500ms);
  keys.KeyUp(WXK_RETURN);
  ASSERT_TRUE(pumpUntil([&] { return focusInside(&frame_->window()); }));
  settle();
  EXPECT_TRUE(chat.IsShown());
  EXPECT_EQ(frame_->parts().menus().current(), room);
  for (std::size_t i = heardBeforeBack; i < ear_.lines().size(); ++i)
    EXPECT_EQ(ear_.lines()[i], frame_->lastSpokenText());
  keys.Char(WXK_F8);
  ASSERT_TRUE(pumpUntil([&] { return focusInside(&chat); }));

  // Escape held: the window hides once and the repeats do not act in the game it returns to.
  const std::string menu = frame_->parts().menus().current();
  const std::size_t heardBeforeEscape = ear_.lines().size();
  keys.KeyDown(WXK_ESCAPE);
  settle(1500ms);
  keys.KeyUp(WXK_ESCAPE);
  ASSERT_TRUE(pumpUntil([&] { return !chat.IsShown() && focusInside(&frame_->window()); }));
  settle();
  EXPECT_EQ(frame_->parts().menus().current(), menu);
  // The game only says its last text again, as on every return to its window.
  for (std::size_t i = heardBeforeEscape; i < ear_.lines().size(); ++i)
    EXPECT_EQ(ear_.lines()[i], frame_->lastSpokenText());
}

TEST_F(ChatWindowTest, TheHistoryKeepsStillWhileReadAndTheChannelChoiceSwapsDraftAndHistory) {
  ASSERT_NO_FATAL_FAILURE(joinBoth());
  ASSERT_NO_FATAL_FAILURE(otherSays("first"));
  ASSERT_TRUE(focusGame());
  wxCommandEvent command(wxEVT_MENU, 1076);
  frame_->window().ProcessWindowEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() != nullptr && focusInside(chatWindow()); }));
  WindowsChatWindow& chat = *chatWindow();
  ASSERT_TRUE(pumpUntil([&] { return chat.historyField()->GetValue().Contains("first"); }));

  // While the player reads the history, an arriving message does not rewrite it.
  chat.historyField()->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return chat.focusState() == ChatWindowState::historyFocused; }));
  const wxString reading = chat.historyField()->GetValue();
  ASSERT_NO_FATAL_FAILURE(otherSays("second"));
  ASSERT_TRUE(pumpUntil([&] {
    return chat.session().chatView().lines.size() == 2 &&
           chat.session().recentChatMessage(1)->find("second") != std::string::npos;
  }));
  settle();
  EXPECT_EQ(chat.historyField()->GetValue(), reading);
  // "Latest messages" shows them, with the caret after the newest and the focus back on the history.
  wxButton* latest = buttonLabelled(chat, "&Latest messages");
  ASSERT_NE(latest, nullptr);
  latest->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return chat.focusState() == ChatWindowState::focused; }));
  click(*latest);
  ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == chat.historyField(); }));
  EXPECT_TRUE(chat.historyField()->GetValue().Contains("second"));
  EXPECT_EQ(chat.historyField()->GetInsertionPoint(), chat.historyField()->GetLastPosition());

  // A draft in the room, then the general channel: its (empty) draft and history show at once, and back again.
  chat.messageField()->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return chat.focusState() == ChatWindowState::focused; }));
  chat.messageField()->SetValue("for the room");
  EXPECT_EQ(chat.session().chatView().draft, "for the room");
  EXPECT_TRUE(chat.sendButton()->IsEnabled());
  choose(*chat.channelChoice(), 1);
  EXPECT_EQ(chat.messageField()->GetValue(), "");
  EXPECT_FALSE(chat.historyField()->GetValue().Contains("first"));
  EXPECT_FALSE(chat.sendButton()->IsEnabled());
  choose(*chat.channelChoice(), 0);
  EXPECT_EQ(chat.messageField()->GetValue(), "for the room");
  EXPECT_TRUE(chat.historyField()->GetValue().Contains("second"));

  // A text the session refuses (longer than a message may be) leaves the field at the last accepted text.
  const wxString longest(wxUniChar('a'), 2000);
  chat.messageField()->SetValue(longest);
  chat.messageField()->AppendText("b");
  EXPECT_EQ(chat.messageField()->GetValue(), longest);
  EXPECT_EQ(chat.session().chatView().draft, std::string(2000, 'a'));

  // A room draft written in another room: the field is locked until the player takes the draft over here.
  chat.messageField()->SetValue("from the kitchen");
  const std::string written = frame_->parts().state.map;
  const Map& here = frame_->parts().database->maps.at(written);
  const auto exit =
      std::find_if(here.exits.begin(), here.exits.end(), [](const std::string& to) { return !to.empty(); });
  ASSERT_NE(exit, here.exits.end()) << written << " has no exit";
  frame_->parts().setCurrentRoom(*exit);
  // Once the new room is joined, the status offers the draft over.
  ASSERT_TRUE(pumpUntil([&] {
    chat.refresh();
    return chat.statusText()->GetLabel() == "Edit the previous room's draft for this room";
  })) << chat.statusText()->GetLabel();
  EXPECT_FALSE(chat.messageField()->IsEnabled());
  EXPECT_TRUE(chat.draftButton()->IsShown());
  EXPECT_FALSE(chat.sendButton()->IsEnabled());
  // The locked field gave the focus away; the player turns to the button that takes the draft over.
  chat.draftButton()->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return chat.focusState() == ChatWindowState::focused; }));
  click(*chat.draftButton());
  EXPECT_TRUE(chat.messageField()->IsEnabled());
  EXPECT_FALSE(chat.draftButton()->IsShown());
  EXPECT_EQ(chat.messageField()->GetValue(), "from the kitchen");
  EXPECT_TRUE(chat.sendButton()->IsEnabled());

  // The labels keep the language the window was made in; the close box hides the window and keeps it.
  frame_->parts().localization.setLanguagePreference("de");
  frame_->refresh();
  EXPECT_EQ(chat.sendButton()->GetLabel(), "&Send");
  chat.Close();
  ASSERT_TRUE(pumpUntil([&] { return !chat.IsShown() && focusInside(&frame_->window()); }));
  EXPECT_EQ(chat.focusState(), ChatWindowState::hidden);
  EXPECT_EQ(chatWindow(), &chat);

  // A close that cannot be refused (the session ending) destroys the window; the chat command builds a new one.
  chat.Close(true);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() == nullptr; }));
  frame_->window().ProcessWindowEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() != nullptr && focusInside(chatWindow()); }));
  EXPECT_EQ(wxWindow::FindFocus(), chatWindow()->messageField());
}

TEST_F(ChatWindowTest, ArrivingChatIsSpokenInTheFocusedWindowExceptWhileTheHistoryIsRead) {
  ASSERT_NO_FATAL_FAILURE(joinBoth());
  // The game's window speaks only while it holds the focus, as on the player's desktop.
  frame_->activeCheck_ = [this] { return frame_->window().IsActive(); };
  ASSERT_TRUE(focusGame());
  wxCommandEvent command(wxEVT_MENU, 1076);
  frame_->window().ProcessWindowEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() != nullptr && focusInside(chatWindow()); }));
  WindowsChatWindow& chat = *chatWindow();
  ASSERT_FALSE(frame_->window().IsActive());

  ASSERT_NO_FATAL_FAILURE(otherSays("over here"));
  EXPECT_TRUE(pumpUntil([&] { return ear_.heard("Bo: over here"); }));

  // While the player reads the history, arriving lines stay silent.
  chat.historyField()->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return chat.focusState() == ChatWindowState::historyFocused; }));
  ASSERT_NO_FATAL_FAILURE(otherSays("quiet please"));
  ASSERT_TRUE(
      pumpUntil([&] { return chat.session().chatView().lines.back().find("quiet please") != std::string::npos; }));
  settle();
  EXPECT_FALSE(ear_.heard("quiet please"));

  // Back on the message field with automatic reading turned off, arriving lines stay silent too.
  chat.messageField()->SetFocus();
  ASSERT_TRUE(pumpUntil([&] { return chat.focusState() == ChatWindowState::focused; }));
  chat.readAutomaticallyBox()->SetValue(false);
  wxCommandEvent toggled(wxEVT_CHECKBOX, chat.readAutomaticallyBox()->GetId());
  toggled.SetEventObject(chat.readAutomaticallyBox());
  toggled.SetInt(0);
  chat.readAutomaticallyBox()->ProcessWindowEvent(toggled);
  ASSERT_NO_FATAL_FAILURE(otherSays("unread"));
  ASSERT_TRUE(pumpUntil([&] { return chat.session().chatView().lines.back().find("unread") != std::string::npos; }));
  settle();
  EXPECT_FALSE(ear_.heard("unread"));
}

TEST_F(ChatWindowTest, OnlyChatIsSpokenInTheFocusedWindowAndTheGameKeepsTheRestForTheReturn) {
  ASSERT_NO_FATAL_FAILURE(joinBoth());
  frame_->activeCheck_ = [this] { return frame_->window().IsActive(); };
  ASSERT_TRUE(focusGame());
  wxCommandEvent command(wxEVT_MENU, 1076);
  frame_->window().ProcessWindowEvent(command);
  ASSERT_TRUE(pumpUntil([&] { return chatWindow() != nullptr && focusInside(chatWindow()); }));
  ASSERT_FALSE(frame_->window().IsActive());

  // The game says something of its own while the player chats: the chat window speaks the chat, not that.
  frame_->parts().outputQueue().present("The tide turns.", AudioEvent::MenuMove, false);
  frame_->refresh();
  ASSERT_NO_FATAL_FAILURE(otherSays("over here"));
  ASSERT_TRUE(pumpUntil([&] { return ear_.heard("Bo: over here"); }));
  EXPECT_FALSE(ear_.heard("The tide turns."));

  // Back in the game, what the game said meanwhile is heard there.
  ASSERT_TRUE(focusGame());
  EXPECT_TRUE(pumpUntil([&] { return ear_.heard("The tide turns."); }));
}

}  // namespace
}  // namespace yorl
