// The multiplayer rooms in the real window against the game-server and room-server stand-ins on 127.0.0.1: a
// signed-in player with a loaded game joins the shared world from the multiplayer command's screen, and hears another
// game enter the room. By keys, a player in a room with another game hears that player named when turning back to the
// room, finds them on the room list (O), and the list left open follows them out of the room and back in. Invitations
// between the two are heard by keys: each answer at once and the room's word on it once, and the inviter's screen
// follows the invitation it sent until it is finished; one that ends over the world says where the player stands. An
// invitation to a player who really is busy (his game menu open before his game told the room) is answered busy by
// his own game, and the window says so, in English and German; his entry then holds his status alone, and Enter or
// Space on it says why he cannot be invited now.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/multiplayer/multiplayer_rooms.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_screen/invitations.h"
#include "online/multiplayer_screen/menus.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/stand_in_transports.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// Whether the line names the player among the people here, as a room is told (in English or German).
bool namesHere(const std::string& line, const std::string& player) {
  std::size_t here = line.find("Here: ");
  if (here == std::string::npos) here = line.find("Hier: ");
  return here != std::string::npos && line.find(player, here) != std::string::npos;
}

// Whether the session's room lists the player as available.
bool listsAvailable(const MultiplayerSession& session, const std::string& account) {
  const auto found = session.room().players.find(account);
  return found != session.room().players.end() && found->second.availability == RoomAvailability::available;
}

// How many of the lines hold the text.
std::size_t linesWith(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Another game beside the window, in the same room server's world, driven without a window.
struct OtherGame {
  OtherGame(test::GameServerStandIn& server, const std::string& account) : player("en"), online(player.game) {
    online.restoreSignIn(Json{{"token", server.signIn(account)}, {"username", account}}.dump());
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(session, std::make_unique<TransportRoomLink>(), std::move(hooks));
  }

  test::ShippedPlayer player;
  OnlineSession online;
  MultiplayerSession session{player.game, online, [] { return std::chrono::steady_clock::time_point(); }};
  std::unique_ptr<MultiplayerDriver> driver;
};

class MultiplayerWindow : public ::testing::Test {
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

  void listen() {
    for (std::string& line : fixture_.takeSpoken()) heard_.push_back(std::move(line));
  }
  bool heard(const std::string& wanted) const {
    return std::any_of(heard_.begin(), heard_.end(),
                       [&wanted](const std::string& line) { return line.find(wanted) != std::string::npos; });
  }

  // Ticks the window (and the other game, when there is one) until the condition holds; the round count is only a
  // hang guard.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done, const std::function<void()>& other = {}) {
    for (int round = 0; round < 1500; ++round) {
      listen();
      if (done()) return ::testing::AssertionSuccess();
      frame_->tick();
      if (other) other();
      std::this_thread::sleep_for(10ms);
    }
    ::testing::AssertionResult late = ::testing::AssertionFailure();
    late << "still waiting; the window said:";
    for (const std::string& line : heard_) late << "\n  " << line;
    return late;
  }

  // The window's own multiplayer session.
  MultiplayerSession& windowSession() {
    return dynamic_cast<shell::SessionMultiplayerRooms&>(*frame_->screens().multiplayer().rooms()).session();
  }

  // Enter on the row that starts with the text; what the window said to that key alone.
  std::vector<std::string> chooseAndHear(const std::string& row) {
    const std::vector<std::string>& rows = frame_->parts().menus().rows();
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&row](const std::string& text) { return text.starts_with(row); });
    if (found == rows.end()) {
      ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(rows);
      return {};
    }
    EXPECT_TRUE(ear_.focusRow(static_cast<std::int32_t>(found - rows.begin())));
    const std::size_t before = ear_.lines().size();
    ear_.press(key::kReturn);
    return {ear_.lines().begin() + static_cast<std::ptrdiff_t>(before), ear_.lines().end()};
  }

  // What the window says of the room the player stands in, as on arriving: its name, its description, who is here.
  std::string roomWords() {
    GameParts& game = frame_->parts();
    WorldOperations& world = game.feature<WorldOperations>();
    return game.currentRoomName() + ". " + world.roomDescription(game.state.map, false) + world.presenceText();
  }

  bool roomHas(const std::string& account) const {
    const auto list = rooms_.connected();
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.first == account; });
  }

  // Rowan's new journey in the window and Bo's game stand in one room, whose server keeps invitations (and so tells
  // each player's availability); the journey joins it of its own accord. Which of the two joins first is open: the
  // window's player hears Bo among the people here on arriving, or Bo entering after. Either is heard only once the
  // window's own join has settled and its room holds Bo (the room server's list runs ahead of both).
  ::testing::AssertionResult meetBo() {
    rooms_.keepInvitations();
    frame_ = &fixture_.open();
    bo_ = std::make_unique<OtherGame>(server_, "Bo");
    auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
    account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
    frame_->parts().newGame();
    if (bo_->player.played.state.map != frame_->parts().state.map)
      return ::testing::AssertionFailure() << "Bo starts in " << bo_->player.played.state.map;
    bo_->session.connect();
    return ear_.tickUntil(
        [this] {
          return bo_->session.connectionState() == 4 &&
                 std::any_of(ear_.lines().begin(), ear_.lines().end(), [](const std::string& line) {
                   return namesHere(line, "Bo") || line.find("Bo enters the room.") != std::string::npos ||
                          line.find("Bo betritt den Raum.") != std::string::npos;
                 });
        },
        [this] { pollBo(); });
  }
  void pollBo() { bo_->driver->poll(); }

  // The language the window's player prefers.
  std::string language_ = "en";
  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  test::WindowFixture fixture_;
  test::WindowEar ear_{fixture_};
  WindowFace* frame_ = nullptr;
  std::vector<std::string> heard_;
  // Bo's game, once met; it goes before the window and the servers.
  std::unique_ptr<OtherGame> bo_;
};

TEST_F(MultiplayerWindow, TheMultiplayerCommandJoinsTheRoomAndAnArrivalIsHeard) {
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  frame_->parts().newGame();
  listen();

  // The command opens the multiplayer screen on "Join multiplayer"; confirming it joins.
  frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
  frame_->fire(Action::Confirm, WindowFace::InputSource::Keyboard);
  // The screen gives way to the room, which is told by its name.
  ASSERT_TRUE(tickUntil([&] {
    return roomHas("Rowan") && frame_->parts().menus().current() != "multiplayer" &&
           heard(frame_->parts().currentRoomName() + ". ");
  }));

  // Another game joins the same room and the window's player hears it enter.
  test::ShippedPlayer other("en");
  OnlineSession otherAccount(other.game);
  otherAccount.restoreSignIn(Json{{"token", server_.signIn("Bo")}, {"username", "Bo"}}.dump());
  MultiplayerSession otherSession(other.game, otherAccount, [] { return std::chrono::steady_clock::time_point(); });
  MultiplayerDriverHooks hooks;
  hooks.endpoint = server_.endpoint();
  hooks.makeTransport = test::standInTransports(server_.endpoint());
  MultiplayerDriver otherDriver(otherSession, std::make_unique<TransportRoomLink>(), std::move(hooks));
  otherSession.connect();
  // The room server tells the window's game of Bo and answers Bo's own join at once: either may be read first.
  EXPECT_TRUE(tickUntil([&] { return heard("Bo enters the room.") && otherSession.connectionState() == 4; },
                        [&] { otherDriver.poll(); }));
}

TEST_F(MultiplayerWindow, ByKeysTheRoomListHoldsTheOtherPlayerAndFollowsThemWhileOpen) {
  ASSERT_TRUE(meetBo());
  test::WindowEar& ear = ear_;
  OtherGame& bo = *bo_;
  const std::string start = frame_->parts().state.map;
  const auto pollBo = [this] { this->pollBo(); };

  // The main menu's multiplayer entry opens the screen on "Continue in the room"; Enter returns to the room, which is
  // told with Bo among the people here.
  const MenuStack& menus = frame_->parts().menus();
  ear.press('M');
  ASSERT_EQ(menus.current(), "main");
  ASSERT_TRUE(ear.chooseRow("Multiplayer"));
  const std::size_t told = ear.lines().size();
  ASSERT_TRUE(ear.chooseRow("Continue in the room"));
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        return std::any_of(ear.lines().begin() + static_cast<std::ptrdiff_t>(told), ear.lines().end(),
                           [](const std::string& line) { return namesHere(line, "Bo"); });
      },
      pollBo));

  // O opens the room list, which holds Bo with his status once his game reports him idle.
  const auto lists = [&menus] {
    return std::find(menus.rows().begin(), menus.rows().end(), "Bo: Available") != menus.rows().end();
  };
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        if (menus.current() == "room") {
          if (lists()) return true;
          ear.press(key::kEscape);
        }
        ear.press('O');
        return menus.current() == "room" && lists();
      },
      pollBo));
  // The list stays open on its last row while Bo walks out of the room and back in.
  ear.press(key::kUp);
  const std::string focused = menus.rows().back();
  const std::size_t withBo = menus.rows().size();
  const Map& here = bo.player.played.database->maps.at(start);
  const auto exit =
      std::find_if(here.exits.begin(), here.exits.end(), [](const std::string& to) { return !to.empty(); });
  ASSERT_NE(exit, here.exits.end()) << start << " has no exit";
  const auto direction = static_cast<std::size_t>(exit - here.exits.begin());
  const Action out[] = {Action::Up, Action::Down, Action::Left, Action::Right};
  const Action back[] = {Action::Down, Action::Up, Action::Right, Action::Left};
  bo.player.played.action(out[direction]);
  ASSERT_NE(bo.player.played.state.map, start);
  // The window hears Bo leave as soon as the room server has Bo's new join; Bo's own game walks on only once that
  // join has settled, until then it asks Bo to wait.
  ASSERT_TRUE(ear.tickUntil(
      [&] { return ear.heard("Bo leaves the room.") && !lists() && bo.session.connectionState() == 4; }, pollBo));
  EXPECT_EQ(menus.current(), "room");
  EXPECT_EQ(menus.rows().size(), withBo - 1);
  EXPECT_EQ(menus.rows().at(static_cast<std::size_t>(menus.selection())), focused);
  const std::size_t left = ear.lines().size();
  bo.player.played.action(back[direction]);
  ASSERT_EQ(bo.player.played.state.map, start);
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        return lists() && std::find(ear.lines().begin() + static_cast<std::ptrdiff_t>(left), ear.lines().end(),
                                    "Bo enters the room.") != ear.lines().end();
      },
      pollBo));
  EXPECT_EQ(menus.current(), "room");
  EXPECT_EQ(menus.rows().at(static_cast<std::size_t>(menus.selection())), focused);
}

// Bo asks the window's player in the room, twice, and the player answers by keys: the first time she is reading the
// room's list (O), which tells the room she is there to be asked, and the offer reaches her over it. Each answer is
// said by its own key, before the room server has it: the decline with what follows, and the player is back in the
// world, where the room server's word on it adds nothing; the acceptance with what it waits for, and the room
// server's confirmation brings "Ready to start" spoken by itself, with no key pressed.
TEST_F(MultiplayerWindow, ByKeysEachAnswerToAnInvitationIsSaidAtOnceAndTheNextStepWhenItComes) {
  ASSERT_TRUE(meetBo());
  test::WindowEar& ear = ear_;
  OtherGame& bo = *bo_;
  const auto pollBo = [this] { this->pollBo(); };
  const MenuStack& menus = frame_->parts().menus();
  const RoomProtocol& held = windowSession().room();

  struct Case {
    const char* row;
    // She reads the room's list when Bo asks.
    bool readingList;
    // The words said at once; for the decline they go on with where the player stands now, back in the world.
    const char* atOnce;
    bool room;
    RoomInvitationStatus answered;
    // Said when the room server's answer arrived; nothing when empty.
    const char* next;
  };
  const Case cases[] = {
      {"Decline invitation", true, "Invitation declined. Bo will be told.", true, RoomInvitationStatus::declined, ""},
      {"Accept invitation", false, "Invitation accepted. Waiting for confirmation. 1 of 1", false,
       RoomInvitationStatus::accepted, "Battle invitation: Bo to Rowan. Accepted. Ready to start. 1 of 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Bo invites from the world, as soon as the two see each other free.
    ASSERT_TRUE(ear.tickUntil(
        [&] { return listsAvailable(bo.session, "Rowan") && listsAvailable(windowSession(), "Bo"); }, pollBo));
    if (c.readingList) {
      ear.press('O');
      ASSERT_EQ(menus.current(), "room");
      // The room still has her available, as Bo's game sees.
      for (int round = 0; round < 5; ++round) {
        frame_->tick();
        pollBo();
      }
      ASSERT_TRUE(listsAvailable(bo.session, "Rowan"));
    }
    const std::size_t asked = ear.lines().size();
    bo.session.menus().screenOpen = true;
    bo.session.invitations().invitePlayer("Rowan", bo.session.room().players.at("Rowan").accountId, false);
    bo.session.menus().screenOpen = false;
    bo.player.played.menus().clear();
    ASSERT_TRUE(ear.tickUntil(
        [&] {
          return linesWith({ear.lines().begin() + static_cast<std::ptrdiff_t>(asked), ear.lines().end()},
                           "Bo challenges you to a battle. Accept invitation. 1 of 2") == 1;
        },
        pollBo));

    const std::vector<std::string> said = chooseAndHear(c.row);
    const std::string expected = c.room ? std::string(c.atOnce) + " " + roomWords() : std::string(c.atOnce);
    EXPECT_EQ(said, std::vector<std::string>{expected});
    const std::size_t answered = ear.lines().size();
    ASSERT_TRUE(ear.tickUntil([&] { return held.invitation && held.invitation->status == c.answered; }, pollBo));
    if (*c.next != '\0') {
      ASSERT_TRUE(ear.tickUntil([&] { return ear.heard(c.next); }, pollBo));
    }
    const std::vector<std::string> after(ear.lines().begin() + static_cast<std::ptrdiff_t>(answered),
                                         ear.lines().end());
    EXPECT_EQ(linesWith(after, "Battle invitation: Bo to Rowan."), *c.next != '\0' ? 1U : 0U)
        << ::testing::PrintToString(after);
    EXPECT_EQ(menus.current().empty(), c.answered == RoomInvitationStatus::declined) << menus.current();
  }
}

// The window's player invites Bo by keys. The screen says at once what was sent, then the invitation with its state as
// the room server tells it, each change once and with no key pressed. Bo's decline is told, and the finished
// invitation gives the screen back to the multiplayer menu; the next invitation starts afresh, without the old one, and
// Bo's acceptance brings "Ready to start".
TEST_F(MultiplayerWindow, ByKeysTheInvitersScreenFollowsItsInvitationAndLetsAFinishedOneGo) {
  ASSERT_TRUE(meetBo());
  test::WindowEar& ear = ear_;
  OtherGame& bo = *bo_;
  const auto pollBo = [this] { this->pollBo(); };
  const MenuStack& menus = frame_->parts().menus();
  const auto since = [&ear](std::size_t mark) {
    return std::vector<std::string>(ear.lines().begin() + static_cast<std::ptrdiff_t>(mark), ear.lines().end());
  };
  // Bo answers the offer his game shows him.
  const auto boAnswers = [&](bool accept) {
    ASSERT_TRUE(ear.tickUntil(
        [&] {
          const auto& offer = bo.session.room().invitation;
          return offer && offer->status == RoomInvitationStatus::offered && bo.session.menus().screen == "invitation";
        },
        pollBo));
    bo.session.invitations().respondToInvitation(bo.session.room().invitation->id, accept);
  };

  ear.press('M');
  ASSERT_TRUE(ear.chooseRow("Multiplayer"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "declined" : "accepted");
    // Bo's entry, once Bo is free again.
    ASSERT_TRUE(ear.chooseRow("Players in this room"));
    ASSERT_TRUE(ear.chooseRow("Bo: "));
    ASSERT_TRUE(ear.tickUntil(
        [&] { return std::find(menus.rows().begin(), menus.rows().end(), "Invite to battle") != menus.rows().end(); },
        pollBo));
    const std::size_t invited = ear.lines().size();
    EXPECT_EQ(chooseAndHear("Invite to battle"),
              std::vector<std::string>{"Battle invitation to Bo sent. Waiting for confirmation. 1 of 1"});
    ASSERT_TRUE(ear.tickUntil(
        [&] {
          return linesWith(since(invited), "Battle invitation: Rowan to Bo. Offered. Withdraw invitation. 1 of 1");
        },
        pollBo));
    boAnswers(round == 1);
    const std::string told = round == 0 ? "Battle invitation: Rowan to Bo. Declined. "
                                        : "Battle invitation: Rowan to Bo. Accepted. Ready to start. 1 of 2";
    ASSERT_TRUE(ear.tickUntil([&] { return linesWith(since(invited), told) > 0; }, pollBo));
    EXPECT_EQ(linesWith(since(invited), told), 1U) << ::testing::PrintToString(since(invited));
    EXPECT_EQ(linesWith(since(invited), ".."), 0U) << ::testing::PrintToString(since(invited));
    EXPECT_EQ(menus.current(), "multiplayer");
    if (round == 0) {
      // The finished invitation is gone from the screen: it is the multiplayer menu again, without an invitation.
      EXPECT_EQ(menus.rows().front(), "Continue in the room");
      EXPECT_EQ(std::count(menus.rows().begin(), menus.rows().end(), "Invitation"), 0);
    }
  }
}

// An invitation screen that opened over the world gives the player back to the world when the invitation ends, and
// the player hears where she stands now, after the words of the end: a decline or withdrawal of the invitation she
// sent from the room's list (O, Enter on Bo, Enter on the invite row), Bo taking back an offer he sent her, and
// Escape on that offer, which declines it: Bo is told and is back in the room too. Nothing is left unsaid for Down
// to walk away from.
TEST_F(MultiplayerWindow, ByKeysAnInvitationThatEndsOverTheWorldSaysWhereThePlayerStands) {
  ASSERT_TRUE(meetBo());
  test::WindowEar& ear = ear_;
  OtherGame& bo = *bo_;
  const auto pollBo = [this] { this->pollBo(); };
  const MenuStack& menus = frame_->parts().menus();
  const RoomProtocol& held = windowSession().room();
  const auto free = [&] { return listsAvailable(bo.session, "Rowan") && listsAvailable(windowSession(), "Bo"); };
  // The window's player invites Bo from the room's list in the world.
  const auto inviteBo = [&] {
    ASSERT_TRUE(ear.tickUntil(free, pollBo));
    ear.press('O');
    ASSERT_EQ(menus.current(), "room");
    ASSERT_TRUE(ear.chooseRow("Bo: "));
    ASSERT_TRUE(ear.chooseRow("Invite to battle"));
    ASSERT_TRUE(ear.tickUntil(
        [&] {
          const auto& offer = bo.session.room().invitation;
          return offer && offer->status == RoomInvitationStatus::offered && held.invitation &&
                 held.invitation->status == RoomInvitationStatus::offered;
        },
        pollBo));
  };
  // Bo invites the window's player, who is asked in the world.
  const auto boInvites = [&] {
    ASSERT_TRUE(ear.tickUntil(free, pollBo));
    bo.session.menus().screenOpen = true;
    bo.session.invitations().invitePlayer("Rowan", bo.session.room().players.at("Rowan").accountId, false);
    bo.session.menus().screenOpen = false;
    bo.player.played.menus().clear();
    ASSERT_TRUE(
        ear.tickUntil([&] { return menus.current() == "multiplayer" && ear.heard("Bo challenges you"); }, pollBo));
  };
  struct Case {
    const char* name;
    std::function<void()> start;
    std::function<void()> end;
    // The words before the room's; none when empty.
    const char* words;
  };
  const Case cases[] = {
      {"Bo declines the invitation she sent", inviteBo,
       [&] { bo.session.invitations().respondToInvitation(bo.session.room().invitation->id, false); },
       "Battle invitation: Rowan to Bo. Declined."},
      {"she withdraws the invitation she sent", inviteBo, [&] { ear.chooseRow("Withdraw invitation"); },
       "Battle invitation: Rowan to Bo. Withdrawn."},
      {"Bo withdraws his offer", boInvites,
       [&] { bo.session.invitations().withdrawInvitation(bo.session.room().invitation->id); },
       "Battle invitation: Bo to Rowan. Withdrawn."},
      {"she leaves the offer with Escape", boInvites, [&] { ear.press(key::kEscape); },
       "Invitation declined. Bo will be told."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.start();
    if (HasFatalFailure()) return;
    const std::size_t before = ear.lines().size();
    c.end();
    const std::string told = *c.words == '\0' ? roomWords() : std::string(c.words) + " " + roomWords();
    ASSERT_TRUE(ear.tickUntil(
        [&] {
          return std::find(ear.lines().begin() + static_cast<std::ptrdiff_t>(before), ear.lines().end(), told) !=
                 ear.lines().end();
        },
        pollBo));
    EXPECT_TRUE(menus.current().empty()) << menus.current();
    EXPECT_NE(told.find("Here: Bo."), std::string::npos) << told;
    // Whatever ended it, the invitation is over for both, and Bo's screen gave way to the room.
    ASSERT_TRUE(ear.tickUntil(
        [&] {
          const auto& his = bo.session.room().invitation;
          return held.invitation && held.invitation->status != RoomInvitationStatus::offered && his &&
                 his->status == held.invitation->status && !bo.session.menus().screenOpen;
        },
        pollBo));
  }
}

class MultiplayerWindowLanguages : public MultiplayerWindow, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    language_ = GetParam();
    MultiplayerWindow::SetUp();
  }
};

// The window's player invites Bo by keys from his entry on the room's list while Bo, whose game has not yet told the
// room, has opened his game menu: he really is busy. Bo's own game answers the offer busy, which is awaited on Bo's
// side, and the window says so in the player's language, then where she stands; nothing else of the invitation.
TEST_P(MultiplayerWindowLanguages, ByKeysAnInvitationToAPlayerWhoIsReallyBusyIsAnsweredBusyAndSaidSo) {
  const bool german = GetParam() == "de";
  ASSERT_TRUE(meetBo());
  test::WindowEar& ear = ear_;
  OtherGame& bo = *bo_;
  const auto pollBo = [this] { this->pollBo(); };
  const MenuStack& menus = frame_->parts().menus();
  const RoomProtocol& held = windowSession().room();
  ASSERT_TRUE(ear.tickUntil(
      [&] { return listsAvailable(bo.session, "Rowan") && listsAvailable(windowSession(), "Bo"); }, pollBo));

  ear.press('O');
  ASSERT_EQ(menus.current(), "room");
  ASSERT_TRUE(ear.chooseRow(german ? "Bo: Verf\u00fcgbar" : "Bo: Available"));
  const char* invite = german ? "Zum Kampf einladen" : "Invite to battle";
  ASSERT_TRUE(ear.tickUntil(
      [&] { return std::find(menus.rows().begin(), menus.rows().end(), invite) != menus.rows().end(); }, pollBo));

  // Bo opens his game menu; his game has not told the room yet when the invitation goes out.
  bo.player.played.action(Action::MainMenu);
  ASSERT_EQ(bo.player.played.menus().current(), "main");
  ASSERT_EQ(bo.session.availability(false), 2);
  const std::size_t invited = ear.lines().size();
  EXPECT_EQ(chooseAndHear(invite),
            std::vector<std::string>{german ? "Kampfeinladung an Bo gesendet. Warten auf Best\u00e4tigung. 1 von 1"
                                            : "Battle invitation to Bo sent. Waiting for confirmation. 1 of 1"});

  // Bo's own game answers it busy, as Bo's side of the room holds it.
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        const auto& his = bo.session.room().invitation;
        return his && his->status == RoomInvitationStatus::declined_busy;
      },
      pollBo));
  EXPECT_EQ(bo.player.played.menus().current(), "main") << "Bo was never taken out of his menu";
  const std::string busy = german ? "Bo ist gerade besch\u00e4ftigt." : "Bo is busy right now.";
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        return held.invitation && held.invitation->status == RoomInvitationStatus::declined_busy &&
               linesWith({ear.lines().begin() + static_cast<std::ptrdiff_t>(invited), ear.lines().end()}, busy) > 0;
      },
      pollBo));
  const std::vector<std::string> after(ear.lines().begin() + static_cast<std::ptrdiff_t>(invited), ear.lines().end());
  EXPECT_EQ(linesWith(after, busy), 1U) << ::testing::PrintToString(after);
  // The reason, then where she stands: back in the room, whose list now says Bo is busy.
  EXPECT_EQ(after.back(), busy + " " + roomWords());
  EXPECT_TRUE(menus.current().empty()) << menus.current();
  ASSERT_TRUE(ear.tickUntil(
      [&] {
        const auto found = held.players.find("Bo");
        return found != held.players.end() && found->second.availability == RoomAvailability::busy;
      },
      pollBo));

  // Busy Bo's entry holds his status alone; Enter and Space on it say why he cannot be invited now.
  const std::string status = german ? "Bo: Besch\u00e4ftigt" : "Bo: Busy";
  ear.press('O');
  ASSERT_EQ(menus.current(), "room");
  ASSERT_TRUE(ear.chooseRow(status));
  ASSERT_EQ(menus.rows(), std::vector<std::string>{status});
  const std::string why = german ? "Bo ist besch\u00e4ftigt und kann gerade nicht eingeladen werden."
                                 : "Bo is busy and cannot be invited now.";
  for (const int key : {key::kReturn, key::kSpace}) {
    const std::size_t before = ear.lines().size();
    ear.press(key);
    ear.listen();
    EXPECT_EQ(std::vector<std::string>(ear.lines().begin() + static_cast<std::ptrdiff_t>(before), ear.lines().end()),
              std::vector<std::string>{why})
        << key;
  }
  EXPECT_EQ(menus.rows(), std::vector<std::string>{status});
}

INSTANTIATE_TEST_SUITE_P(Languages, MultiplayerWindowLanguages, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
