// A Link Battle in the real window against a second player without one, both at the game-server stand-in on
// 127.0.0.1. The window's player stands at the Link Battle Counter with a team and does the rest with the keys:
// talks to the counter, signs in through the account form, opens a battle room through the room prompts (a password
// of three characters is asked again), reads the opening, fights one turn and gives up. The other player refreshes
// the room list, joins and plays the turn. Both hear their ending, only "battle.cancel" ends the battle, and the
// travelling teams come back unchanged. In English and German.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/screen_list.h"
#include "content/database.h"
#include "content/zevuduz.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/base/terms.h"
#include "game/game_parts.h"
#include "online/link_desk.h"
#include "online/online_session.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr const char* kCounterRoom = "klang_center_upper";
constexpr const char* kCounterId = "klang_link_clerk";

// Runs the dialog modally and types the keys into it. Keys go wherever the display's keyboard focus is, and other
// test programs may open windows on the same display: the keys wait until the dialog holds the focus, and with
// `again` they are typed once more when two seconds later the dialog is still open. A dialog the keys never reach is
// ended after fifteen seconds, so that it cannot hold the test forever.
int runTyping(wxDialog& dialog, bool again, const std::function<void(wxUIActionSimulator&)>& type) {
  const auto shown = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::time_point> typed;
  wxTimer step;
  step.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!dialog.IsModal()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - shown > 15s) {
      dialog.EndModal(wxID_CANCEL);
      return;
    }
    if (typed && (!again || now - *typed < 2s)) return;
    if (!dialog.IsActive()) {
      dialog.Raise();
      return;
    }
    typed = now;
    wxUIActionSimulator keys;
    type(keys);
  });
  step.Start(50);
  dialog.CallAfter([&dialog] { dialog.Raise(); });
  return dialog.ShowModal();
}

// One room prompt as the window showed it.
struct ShownPrompt {
  std::string message;
  std::string value;
  bool masked = false;
};

class LinkBattleWindow : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {GetParam()};
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
    };
  }

  GameParts& game() { return frame_->parts(); }
  OnlineSession& session() { return dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount()).session(); }
  std::string said(const LocalizedText& text) { return text.render(game().localization); }
  static std::string said(test::LinkDesk& desk, const LocalizedText& text) {
    return text.render(desk.player.played.localization);
  }

  void listen() { ear_.listen(); }
  bool heard(const std::string& wanted) const { return ear_.heard(wanted); }
  void press(int code) { ear_.press(code); }
  void focusRow(std::int32_t wanted) { ASSERT_TRUE(ear_.focusRow(wanted)); }
  void chooseRow(const std::string& row) { ASSERT_TRUE(ear_.chooseRow(row)); }

  // Ticks the window, and polls the other player when there is one, until the condition holds.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done, test::LinkDesk* other = nullptr) {
    return ear_.tickUntil(
        done,
        [other] {
          if (other != nullptr) other->pollOnce();
        },
        [this] { return "on the screen \"" + session().screen() + "\""; });
  }

  // Both players read the messages on display, one per Enter, until both stand on the screen.
  ::testing::AssertionResult readUntilBoth(test::LinkDesk& other, const std::string& screen) {
    return tickUntil(
        [&] {
          if (session().screen() == "narration") press(key::kReturn);
          if (other.session.screen() == "narration") other.press(Action::Confirm);
          return session().screen() == screen && other.session.screen() == screen && !session().isBusy();
        },
        &other);
  }

  // The window's room prompts type the queued answers; with none left they are cancelled by Escape.
  void typeRoomPrompts() {
    frame_->screens().account().forms().promptRunner = [this](wxTextEntryDialog& dialog) {
      ShownPrompt shown;
      shown.value = dialog.GetValue().utf8_string();
      for (wxWindow* child : dialog.GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child)) shown.masked = text->HasFlag(wxTE_PASSWORD);
        if (auto* label = dynamic_cast<wxStaticText*>(child)) shown.message += label->GetLabel().utf8_string();
      }
      prompts_.push_back(shown);
      std::optional<std::string> answer;
      if (!roomAnswers_.empty()) {
        answer = std::move(roomAnswers_.front());
        roomAnswers_.pop_front();
      }
      return runTyping(dialog, true, [answer](wxUIActionSimulator& keys) {
        if (!answer) {
          keys.Char(WXK_ESCAPE);
          return;
        }
        // Whatever the prompt holds is replaced by what is typed.
        keys.Char('a', wxMOD_CONTROL);
        keys.Text(answer->c_str());
        keys.Char(WXK_RETURN);
      });
    };
  }

  // Every request of that action, as sent.
  std::vector<test::RecordedRequest> requestsOf(const std::string& action) const {
    std::vector<test::RecordedRequest> found;
    for (const test::RecordedRequest& request : server_.requests()) {
      if (Json::parse(request.body).value("action", std::string()) == action) found.push_back(request);
    }
    return found;
  }

  test::GameServerStandIn server_;
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  test::WindowEar ear_{fixture_};
  std::deque<std::string> roomAnswers_;
  std::vector<ShownPrompt> prompts_;
};

TEST_P(LinkBattleWindow, OneTurnAtTheCounterByKeysThenGivingUp) {
  // The window reaches the server on the loopback address only.
  ASSERT_TRUE(server_.endpoint().starts_with("https://127.0.0.1:")) << server_.endpoint();
  server_.setNextSeed(20261215);
  server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
  test::LinkDesk guest(GetParam(), server_, "Ivo");
  const std::vector<Zevuduz> guestTeam = guest.player.played.state.party;

  // A new journey by keys, then the player stands at the counter with a team.
  frame_ = &fixture_.open();
  press(key::kDown);
  press(key::kReturn);
  ASSERT_TRUE(ear_.answerWithThisDevice());
  press(key::kReturn);
  press(key::kReturn);
  ASSERT_EQ(game().state.map, "home");
  const auto& actors = frame_->database().maps.at(kCounterRoom).actors;
  const auto clerk =
      std::find_if(actors.begin(), actors.end(), [](const Actor& actor) { return actor.id == kCounterId; });
  ASSERT_NE(clerk, actors.end());
  ASSERT_EQ(clerk->role, "link_battle");
  const std::string counterName = clerk->name.render(game().localization);
  game().state.party = test::defaultLinkTeam(frame_->database());
  const std::vector<Zevuduz> team = game().state.party;
  game().setCurrentRoom(kCounterRoom);

  // Talking to the counter opens the online screen in Link Battle mode; signed out it offers the sign-in.
  press(key::kReturn);
  ASSERT_EQ(game().menus().current(), "room");
  chooseRow(counterName);
  ASSERT_TRUE(session().isOpen());
  ASSERT_EQ(game().menus().current(), "online");
  EXPECT_TRUE(heard(said(onlineText("account.title.battle", "Link Battle"))));

  // Signed in through the account form; the counter's root offers the battle rooms then.
  std::optional<test::DisplayKeyboardLock> typing;
  typing.emplace();
  bool formShown = false;
  frame_->screens().account().forms().formRunner = [&formShown](wxDialog& dialog) {
    formShown = true;
    return runTyping(dialog, false, [](wxUIActionSimulator& keys) {
      keys.Text("Rowan");
      keys.Char(WXK_TAB);
      keys.Text("secret5");
      keys.Char(WXK_RETURN);
    });
  };
  chooseRow(said(onlineText("account.sign_in", "Sign in")));
  ASSERT_TRUE(tickUntil([&] {
    return heard(said(onlineText("account.signed_in", "Signed in as {name}.", {textArgument("name", "Rowan")})));
  }));
  EXPECT_TRUE(formShown);

  // A room with a password of three characters: the prompt comes again holding them; the next one opens the room.
  typeRoomPrompts();
  roomAnswers_ = {"Dune", "abc", "sand1"};
  chooseRow(said(onlineText("account.create_room", "Create battle room")));
  chooseRow(said(onlineText("online_flow.team_confirm", "Battle with this team")));
  ASSERT_TRUE(tickUntil([&] { return session().screen() == "waiting" && !session().isBusy(); }));
  typing.reset();
  EXPECT_TRUE(
      heard(said(onlineText("account.room.password_short", "A room password needs at least four characters."))));
  ASSERT_EQ(prompts_.size(), 3u);
  const std::string namePrompt = said(onlineText("account.prompt.room", "Name of your battle room"));
  const std::string passwordPrompt = said(onlineText("account.prompt.room_password", "Password for your battle room"));
  EXPECT_EQ(prompts_[0].message, namePrompt);
  EXPECT_FALSE(prompts_[0].masked);
  EXPECT_EQ(prompts_[1].message, passwordPrompt);
  EXPECT_TRUE(prompts_[1].masked);
  EXPECT_EQ(prompts_[2].message, passwordPrompt);
  EXPECT_EQ(prompts_[2].value, "abc");
  EXPECT_TRUE(prompts_[2].masked);
  const std::vector<test::StandInBattle> rooms = server_.battles();
  ASSERT_EQ(rooms.size(), 1u);
  const std::string id = rooms[0].id;
  EXPECT_EQ(rooms[0].room, "Dune");
  EXPECT_EQ(rooms[0].password, "sand1");
  EXPECT_EQ(rooms[0].nameA, "Rowan");
  EXPECT_EQ(requestsOf("battle.create").size(), 1u);

  // The other player refreshes the room list and joins with the password.
  guest.openAtCounter();
  guest.chooseRow(said(guest, onlineText("account.rooms", "Open battle rooms")));
  guest.settle();
  guest.chooseRow(said(guest, onlineText("online_flow.refresh", "Refresh list")));
  guest.settle();
  guest.chooseRow(said(guest, onlineText("online_flow.room_host", "{room} – hosted by {host}",
                                         {textArgument("room", "Dune"), textArgument("host", "Rowan")})));
  guest.answerRoomPrompt(std::string("sand1"));
  guest.chooseRow(said(guest, onlineText("online_flow.team_confirm", "Battle with this team")));
  guest.settle();
  // The guest asked for that room, and the server seats the guest in it.
  const std::vector<test::RecordedRequest> joins = requestsOf("battle.join");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(Json::parse(joins[0].body).value("roomId", std::string()), id);
  ASSERT_EQ(server_.battles().size(), 1u);
  ASSERT_EQ(server_.battles()[0].nameB, "Ivo");

  // The window's player hears the opening; Escape does not skip a message, Enter reads on to the command menu.
  ASSERT_TRUE(tickUntil([&] { return session().screen() == "narration"; }, &guest)) << session().screen();
  press(key::kEscape);
  EXPECT_EQ(session().screen(), "narration");
  EXPECT_TRUE(heard(said(onlineText("online_flow.confirm_narration", "Confirm the battle message to continue."))));
  ASSERT_TRUE(readUntilBoth(guest, "combat")) << session().screen() << " / " << guest.session.screen();
  EXPECT_TRUE(heard(said(
      onlineText("online_flow.opening", "{opponent} wants to battle! You have {own} Dizirud; {opponent} has {other}.",
                 {textArgument("opponent", "Ivo"), textArgument("own", "2"), textArgument("other", "2")}))));

  // G and O read the opponent in the command menu, as the controls card says; they search no row.
  for (const char32_t letter : {U'g', U'o'}) {
    const std::size_t before = ear_.lines().size();
    fixture_.press(std::toupper(static_cast<int>(letter)), 0, false, letter);
    listen();
    ASSERT_GT(ear_.lines().size(), before) << static_cast<char>(letter);
    const std::string capital(1, static_cast<char>(std::toupper(static_cast<int>(letter))));
    EXPECT_EQ(ear_.lines().back().find(
                  game().localize("menu.letter.none", "No entry starts with {letter}.", {{"letter", capital}})),
              std::string::npos)
        << ear_.lines().back();
    // The opponent's active Dizirud, first of its team: its name, level and health.
    EXPECT_TRUE(
        ear_.lines().back().starts_with(localizedZevuduzName(game().localization, guestTeam.front(), false) + ", "))
        << ear_.lines().back();
    EXPECT_EQ(session().screen(), "combat");
    EXPECT_EQ(game().menus().selection(), 0);
  }

  // Fight and the first move; the decision waits for the opponent.
  focusRow(0);
  press(key::kReturn);
  ASSERT_EQ(session().screen(), "attack");
  focusRow(0);
  press(key::kReturn);
  EXPECT_EQ(session().screen(), "turnwait");
  EXPECT_TRUE(heard(said(onlineText("online_flow.submitted_wait", "Decision submitted. Waiting for your opponent."))));
  const std::string guestFight = guest.player.played.menus().rows().front();
  guest.chooseRow(guestFight);
  ASSERT_EQ(guest.session.screen(), "attack");
  const std::string guestMove = guest.player.played.menus().rows().front();
  guest.chooseRow(guestMove);
  EXPECT_EQ(guest.session.screen(), "turnwait");

  // Both play the turn, acknowledge the same state and read its messages back to the command menu.
  const std::size_t beforeTurn = ear_.lines().size();
  ASSERT_TRUE(readUntilBoth(guest, "combat")) << session().screen() << " / " << guest.session.screen();
  EXPECT_GT(ear_.lines().size(), beforeTurn);
  ASSERT_TRUE(tickUntil([&] { return server_.battle(id)->ackHistory.size() == 1; }, &guest));
  const test::StandInBattle played = *server_.battle(id);
  EXPECT_EQ(played.ackHistory[0][0].digest, played.ackHistory[0][1].digest);
  EXPECT_EQ(played.turn, 1u);
  const std::vector<test::RecordedRequest> commands = requestsOf("battle.command");
  ASSERT_EQ(commands.size(), 2u);
  const auto windowCommand = std::find_if(commands.begin(), commands.end(), [&](const test::RecordedRequest& r) {
    return r.header("Authorization") == "Bearer " + server_.tokenOf("Rowan");
  });
  ASSERT_NE(windowCommand, commands.end());
  const Json sent = Json::parse(windowCommand->body);
  EXPECT_EQ(sent.at("kind"), "attack");
  EXPECT_EQ(sent.at("index"), 0);
  EXPECT_EQ(sent.at("turn"), 0);

  // Escape on the command menu asks whether to end the battle; Escape again keeps battling.
  press(key::kEscape);
  ASSERT_EQ(session().screen(), "quit");
  press(key::kEscape);
  ASSERT_EQ(session().screen(), "combat");
  EXPECT_TRUE(server_.battle(id)->reason.empty());

  // The last row of the command menu asks too; "Give up" ends the battle through the server.
  focusRow(static_cast<std::int32_t>(game().menus().rows().size()) - 1);
  press(key::kReturn);
  ASSERT_EQ(session().screen(), "quit");
  EXPECT_TRUE(heard(said(onlineText("online_flow.quit_title", "End the Link Battle?"))));
  chooseRow(said(onlineText("online_flow.forfeit", "Give up")));
  const std::string gaveUp = said(onlineText("online_flow.you_forfeit", "You gave up."));
  const std::string opponentGaveUp = said(guest, onlineText("online_flow.opponent_forfeit", "Your opponent gave up."));
  ASSERT_TRUE(tickUntil([&] { return heard(gaveUp) && guest.transcriptHas(opponentGaveUp); }, &guest));
  EXPECT_FALSE(heard(opponentGaveUp)) << "the window's player gave up, not the opponent";
  EXPECT_FALSE(guest.transcriptHas(said(guest, onlineText("online_flow.you_forfeit", "You gave up."))));

  const test::StandInBattle ended = *server_.battle(id);
  EXPECT_EQ(ended.phase, "finished");
  EXPECT_EQ(ended.reason, "cancelled_a");
  const std::vector<test::RecordedRequest> cancels = requestsOf("battle.cancel");
  ASSERT_EQ(cancels.size(), 1u);
  EXPECT_EQ(cancels[0].header("Authorization"), "Bearer " + server_.tokenOf("Rowan"));
  // No forfeit command: the commands are still the two of the turn played.
  EXPECT_EQ(requestsOf("battle.command").size(), 2u);
  for (const test::RecordedRequest& request : requestsOf("battle.command")) {
    EXPECT_NE(Json::parse(request.body).value("kind", std::string()), "forfeit");
  }
  // The travelling teams came back as they went.
  EXPECT_EQ(game().state.party, team);
  EXPECT_EQ(guest.player.played.state.party, guestTeam);

  // Enter on the result leads back to the counter's menu, Escape out of it back into the room; nothing more is
  // asked of the server then.
  ASSERT_EQ(session().screen(), "result");
  press(key::kReturn);
  EXPECT_EQ(session().screen(), "root");
  ASSERT_FALSE(game().menus().rows().empty());
  EXPECT_EQ(game().menus().rows().front(), said(onlineText("account.create_room", "Create battle room")));
  press(key::kEscape);
  EXPECT_FALSE(session().isOpen());
  EXPECT_EQ(game().state.map, kCounterRoom);
  // Only the window's requests count: the guest, no longer polled, may still have its last poll on the way.
  const std::size_t asked = server_.requestsBy("Rowan");
  const auto quiet = std::chrono::steady_clock::now() + 1500ms;
  while (std::chrono::steady_clock::now() < quiet) {
    frame_->tick();
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(server_.requestsBy("Rowan"), asked);
  EXPECT_EQ(game().state.party, team);
}

INSTANTIATE_TEST_SUITE_P(Languages, LinkBattleWindow, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
