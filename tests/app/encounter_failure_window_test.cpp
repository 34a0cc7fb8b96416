// An encounter the game server does not hold, in the real window against the game-server and room-server stand-ins:
// the window's player and a partner game agree on a battle or a trade by keys, whoever invites, the room server
// confirms it, and the game server knows no battle or trade under its id. The window's player hears why, with nothing
// said over it, and so does the partner; Enter then brings the multiplayer screen back in the room, and Enter there
// stays in the room: it never reaches the online account's rows that sign the player out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/base/mersenne_random.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "online/encounter_trade_desk.h"
#include "online/online_session.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class EncounterFailureWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    for (const char* name : {"Rowan", "tom"})
      server_.addAccount({name, "secret5", std::string(name) + "@example.org", true});
    server_.setRoomEndpoint(rooms_.url());
    // The room server confirms encounters, and the game server is never told of them.
    rooms_.keepInvitations();
    fixture_.shippedData = true;
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
      environment.sharedWorld = true;
    };
  }

  GameParts& game() { return frame_->parts(); }
  void listen() {
    for (std::string& line : fixture_.takeSpoken()) heard_.push_back(std::move(line));
  }
  bool heard(const std::string& wanted) const {
    return std::any_of(heard_.begin(), heard_.end(),
                       [&wanted](const std::string& line) { return line.find(wanted) != std::string::npos; });
  }
  void press(int code) {
    fixture_.press(code);
    listen();
  }
  void focusRow(const std::string& row) {
    for (int guard = 0; guard < 40; ++guard) {
      const std::vector<std::string>& rows = game().menus().rows();
      const std::int32_t at = game().menus().selection();
      if (at >= 0 && static_cast<std::size_t>(at) < rows.size() && rows[static_cast<std::size_t>(at)].starts_with(row))
        return;
      press(key::kDown);
    }
    ADD_FAILURE() << "no row " << row << " in " << ::testing::PrintToString(game().menus().rows());
  }
  bool shows(const std::string& row) {
    const std::vector<std::string>& rows = game().menus().rows();
    return std::any_of(rows.begin(), rows.end(), [&row](const std::string& shown) { return shown.starts_with(row); });
  }
  // The hang guard is generous; every wait ends as soon as what it waits for is there.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (true) {
      listen();
      if (done()) return ::testing::AssertionSuccess();
      if (std::chrono::steady_clock::now() >= deadline) {
        ::testing::AssertionResult late = ::testing::AssertionFailure();
        late << "still waiting; the window said:";
        for (const std::string& line : heard_) late << "\n  " << line;
        if (partner_) {
          late << "\nthe partner heard:";
          for (const std::string& line : partner_->heard) late << "\n  " << line.substr(0, 120);
        }
        return late;
      }
      frame_->tick();
      if (partner_) partner_->poll();
      std::this_thread::sleep_for(10ms);
    }
  }

  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  std::vector<std::string> heard_;
  test::EncounterDesk* partner_ = nullptr;
};

TEST_F(EncounterFailureWindow, WhoeverInvitedBothPlayersHearWhyAndStayInTheRoom) {
  const struct {
    const char* kind;
    bool windowInvites;
    const char* offer;
    const char* reason;
  } cases[] = {
      {"Invite to battle", true, "", "The online service reported: This battle does not exist."},
      {"Invite to battle", false, "tom challenges you to a battle.",
       "The online service reported: This battle does not exist."},
      {"Invite to trade", true, "", "The selected room is no longer available."},
      {"Invite to trade", false, "tom would like to trade Dizirud with you.",
       "The selected room is no longer available."},
  };
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  game().newGame();
  game().screen().atStartScreen = false;
  // A team to declare ready with, as every saved journey that meets others has.
  MersenneRandom random(5);
  Zevuduz own = createZevuduz(*game().database, 25, 20, &random, 77);
  own.instanceId = test::instanceId(1);
  own.originalTrainer = "Rowan";
  own.caughtPlace = "home";
  own.metDate = "20240517";
  game().state.party = {own};
  shell::MultiplayerRooms& multiplayer = *frame_->screens().multiplayer().rooms();
  frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] {
    const std::string& menu = game().menus().current();
    return !multiplayer.isOpen() && (menu.empty() || menu == "room");
  }));

  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.windowInvites ? ", the window invites" : ", the partner invites"));
    test::EncounterDesk partner(server_, "tom", 25, 7, std::chrono::steady_clock::time_point(5000s));
    partner_ = &partner;
    partner.session.connect();
    ASSERT_TRUE(tickUntil([&] { return partner.roomListHolds("Rowan: Available"); }));
    // Back in the world, with no menu, as a player who walks up to the other.
    game().menus().clear();
    if (c.windowInvites) {
      // O lists the room; Enter on the partner opens the entry, Enter on the invite row sends it.
      ASSERT_TRUE(tickUntil([&] {
        if (game().menus().current() != "room") press('O');
        return game().menus().current() == "room" && shows("tom: Available");
      }));
      focusRow("tom: Available");
      press(key::kReturn);
      ASSERT_TRUE(tickUntil([&] { return shows(c.kind); }));
      focusRow(c.kind);
      press(key::kReturn);
      ASSERT_TRUE(tickUntil([&] { return partner.offersInRoom("Accept invitation"); }));
      partner.chooseInRoom("Accept invitation");
    } else {
      partner.openEntryOf("Rowan: Available");
      partner.chooseInRoom(c.kind);
      ASSERT_TRUE(tickUntil([&] { return heard(c.offer) && shows("Accept invitation"); }));
      focusRow("Accept invitation");
      press(key::kReturn);
    }
    ASSERT_TRUE(tickUntil([&] { return shows("Ready to start"); }));
    focusRow("Ready to start");
    press(key::kReturn);
    ASSERT_TRUE(tickUntil([&] {
      if (!partner.offersInRoom("Ready to start") && !partner.offersInRoom("Waiting for the encounter to start"))
        partner.openInvitation();
      return partner.offersInRoom("Ready to start");
    }));
    partner.chooseInRoom("Ready to start");

    const std::size_t before = heard_.size();
    ASSERT_TRUE(tickUntil([&] {
      return std::any_of(heard_.begin() + static_cast<std::ptrdiff_t>(before), heard_.end(),
                         [&](const std::string& line) { return line.find(c.reason) != std::string::npos; }) &&
             partner.hasHeard(c.reason) && !partner.online.isOpen() && !partner.trade.isOpen();
    }));
    // Nothing is said over the reason: it stays the last word while the window ticks on, until the player goes on.
    for (int round = 0; round < 20; ++round) {
      frame_->tick();
      partner.poll();
      listen();
    }
    EXPECT_NE(heard_.back().find(c.reason), std::string::npos) << heard_.back();
    EXPECT_FALSE(frame_->onlineAccount()->isOpen());
    EXPECT_FALSE(multiplayer.isOpen());
    const std::size_t acknowledged = heard_.size();
    press(key::kReturn);
    ASSERT_TRUE(tickUntil([&] { return multiplayer.isOpen(); }));
    // Enter brings the multiplayer screen back, and only its words are said.
    EXPECT_EQ(std::vector<std::string>(heard_.begin() + static_cast<std::ptrdiff_t>(acknowledged), heard_.end()),
              std::vector<std::string>{"Continue in the room. 1 of 9"});
    EXPECT_EQ(game().menus().rows().front(), "Continue in the room");
    EXPECT_FALSE(shows("Sign out")) << ::testing::PrintToString(game().menus().rows());
    // Enter on the focused row leaves the screen for the room, still connected and signed in.
    press(key::kReturn);
    ASSERT_TRUE(tickUntil([&] { return !multiplayer.isOpen(); }));
    EXPECT_FALSE(account.session().token().empty());
    EXPECT_FALSE(frame_->onlineAccount()->isOpen());
    partner_ = nullptr;
  }
}

}  // namespace
}  // namespace yorl
