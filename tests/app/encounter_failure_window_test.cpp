// An encounter that ends before anything is exchanged, in the real window against the game-server and room-server
// stand-ins: the window's player and a partner game agree on a battle or a trade by keys, whoever invites, and the
// room server confirms it. Either the game server knows no battle or trade under its id, or it holds the trade and
// the player (by keys) or the partner cancels it. The window's player hears why, whole and in the game's language,
// with nothing said over it, and so does the partner. After the battle, Enter brings the multiplayer screen back in
// the room, and only its focused row is said; Enter there stays in the room. A trade was arranged over the world:
// Enter, or Escape, leads back into the room, which is said as on arriving, with no menu open. Neither way ever
// reaches the online account's rows that sign the player out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/multiplayer/multiplayer_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/trade/trade_screen.h"
#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/feature_groups.h"
#include "game/base/menu_stack.h"
#include "game/base/mersenne_random.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "online/encounter_trade_desk.h"
#include "online/online_session.h"
#include "online/trade_progress.h"
#include "online/trade_session.h"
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
  const std::vector<std::string>& heard() const { return ear_.lines(); }
  bool shows(const std::string& row) {
    const std::vector<std::string>& rows = game().menus().rows();
    return std::any_of(rows.begin(), rows.end(), [&row](const std::string& shown) { return shown.starts_with(row); });
  }
  // The hang guard is generous; every wait ends as soon as what it waits for is there. The partner plays on while the
  // window waits, and a wait that fails tells what the partner heard as well.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done) {
    return ear_.tickUntil(
        done,
        [this] {
          if (partner_) partner_->poll();
        },
        [this] {
          std::string where;
          if (!partner_) return where;
          where = "(the partner heard:";
          for (const std::string& line : partner_->heard) where += "\n  " + line.substr(0, 120);
          return where + ")";
        },
        30s);
  }

  std::string says(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) {
    return game().localize(key, english, std::move(arguments));
  }
  shell::MultiplayerRooms& multiplayer() { return *frame_->screens().multiplayer().rooms(); }
  shell::SessionOnlineAccount& account() {
    return dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  }

  // The window opens signed in with a team, and the player enters the room by keys.
  void enterTheRoom() {
    frame_ = &fixture_.open();
    account().session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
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
    frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
    ear_.press(key::kReturn);
    ASSERT_TRUE(tickUntil([&] {
      const std::string& menu = game().menus().current();
      return !multiplayer().isOpen() && (menu.empty() || menu == "room");
    }));
  }

  // What is offered: the invite row's key and English text, and the offer the invited player hears.
  struct Invitation {
    const char* key;
    const char* row;
    const char* offerKey;
    const char* offer;
  };
  static constexpr Invitation kBattle{"multiplayer.invitation.offer.battle", "Invite to battle",
                                      "multiplayer.invitation.challenge", "{player} challenges you to a battle."};
  static constexpr Invitation kTrade{"multiplayer.invitation.offer.trade", "Invite to trade",
                                     "multiplayer.invitation.exchange",
                                     "{player} would like to trade Dizirud with you."};

  // The partner (an English game) joins the room; one invites the other, the other accepts and both declare ready.
  // The window's player finds every row by keys, in the window's language.
  void agree(test::EncounterDesk& partner, const Invitation& invitation, bool windowInvites) {
    partner_ = &partner;
    // More than three arrivals within a second are told as a count a moment later, which would come after the
    // reason this test listens for: each partner arrives at least a second after the one before.
    ASSERT_TRUE(tickUntil([&] { return std::chrono::steady_clock::now() - lastArrival_ > 1100ms; }));
    lastArrival_ = std::chrono::steady_clock::now();
    partner.session.connect();
    ASSERT_TRUE(tickUntil([&] { return partner.roomListHolds("Rowan: Available"); }));
    // Back in the world, with no menu, as a player who walks up to the other.
    game().menus().clear();
    const std::string invite = says(invitation.key, invitation.row);
    const std::string accept = says("multiplayer.invitation.accept", "Accept invitation");
    const std::string ready = says("multiplayer.encounter.ready", "Ready to start");
    if (windowInvites) {
      const std::string partnerRow =
          says("multiplayer.player.status", "{account}: {status}",
               {{"account", "tom"}, {"status", says("multiplayer.availability.available", "Available")}});
      // O lists the room; Enter on the partner opens the entry, Enter on the invite row sends it.
      ASSERT_TRUE(tickUntil([&] {
        if (game().menus().current() != "room") ear_.press('O');
        return game().menus().current() == "room" && shows(partnerRow);
      }));
      ASSERT_TRUE(ear_.chooseRow(partnerRow));
      ASSERT_TRUE(tickUntil([&] { return shows(invite); }));
      ASSERT_TRUE(ear_.chooseRow(invite));
      ASSERT_TRUE(tickUntil([&] { return partner.offersInRoom("Accept invitation"); }));
      partner.chooseInRoom("Accept invitation");
    } else {
      partner.openEntryOf("Rowan: Available");
      partner.chooseInRoom(invitation.row);
      const std::string offer = says(invitation.offerKey, invitation.offer, {{"player", "tom"}});
      ASSERT_TRUE(tickUntil([&] { return ear_.heard(offer) && shows(accept); }));
      ASSERT_TRUE(ear_.chooseRow(accept));
    }
    ASSERT_TRUE(tickUntil([&] { return shows(ready); }));
    ASSERT_TRUE(ear_.chooseRow(ready));
    ASSERT_TRUE(tickUntil([&] {
      if (!partner.offersInRoom("Ready to start") && !partner.offersInRoom("Waiting for the encounter to start"))
        partner.openInvitation();
      return partner.offersInRoom("Ready to start");
    }));
    partner.chooseInRoom("Ready to start");
  }

  // What the window says of the room the player stands in, as on arriving: its name, its description, who is here.
  std::string roomWords() {
    WorldOperations& world = game().feature<WorldOperations>();
    return game().currentRoomName() + ". " + world.roomDescription(game().state.map, false) + world.presenceText();
  }

  // Both players have heard why the encounter ended (the window's player `reason`, the partner `partnerReason`), the
  // encounter's screens are gone on both sides, and nothing is said over the reason while the window ticks on. After
  // a battle, Enter brings the multiplayer screen back with only `backInTheRoom` said, and Enter there stays in the
  // room. After a trade (`trade`), the key leads into the room, which is said, and nothing more.
  void heardWhyThenBackInTheRoom(std::size_t since, const std::string& reason, const std::string& partnerReason,
                                 const std::string& backInTheRoom, bool trade = false, int key = key::kReturn) {
    ASSERT_TRUE(tickUntil([&] {
      return std::any_of(heard().begin() + static_cast<std::ptrdiff_t>(since), heard().end(),
                         [&](const std::string& line) { return line.find(reason) != std::string::npos; }) &&
             partner_->hasHeard(partnerReason) && !partner_->online.isOpen() && !partner_->trade.isOpen();
    }));
    for (int round = 0; round < 20; ++round) {
      frame_->tick();
      partner_->poll();
      ear_.listen();
    }
    EXPECT_NE(heard().back().find(reason), std::string::npos) << heard().back();
    EXPECT_FALSE(frame_->onlineAccount()->isOpen());
    EXPECT_FALSE(frame_->screens().trade().center()->isOpen());
    EXPECT_FALSE(multiplayer().isOpen());
    const std::size_t acknowledged = heard().size();
    ear_.press(key);
    if (trade) {
      const std::string room = roomWords();
      ASSERT_TRUE(tickUntil([&] {
        return std::find(heard().begin() + static_cast<std::ptrdiff_t>(acknowledged), heard().end(), room) !=
               heard().end();
      }));
      for (int round = 0; round < 20; ++round) {
        frame_->tick();
        partner_->poll();
        ear_.listen();
      }
      EXPECT_EQ(std::vector<std::string>(heard().begin() + static_cast<std::ptrdiff_t>(acknowledged), heard().end()),
                std::vector<std::string>{room});
      EXPECT_FALSE(multiplayer().isOpen());
      EXPECT_TRUE(game().menus().current().empty()) << game().menus().current();
      EXPECT_FALSE(account().session().token().empty());
      EXPECT_FALSE(frame_->onlineAccount()->isOpen());
      partner_ = nullptr;
      return;
    }
    ASSERT_TRUE(tickUntil([&] { return multiplayer().isOpen(); }));
    EXPECT_EQ(std::vector<std::string>(heard().begin() + static_cast<std::ptrdiff_t>(acknowledged), heard().end()),
              std::vector<std::string>{backInTheRoom});
    EXPECT_FALSE(shows(says("account.sign_out", "Sign out"))) << ::testing::PrintToString(game().menus().rows());
    // Enter on the focused row leaves the screen for the room, still connected and signed in.
    ear_.press(key::kReturn);
    ASSERT_TRUE(tickUntil([&] { return !multiplayer().isOpen(); }));
    EXPECT_FALSE(account().session().token().empty());
    EXPECT_FALSE(frame_->onlineAccount()->isOpen());
    partner_ = nullptr;
  }

  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  test::WindowEar ear_{fixture_};
  test::EncounterDesk* partner_ = nullptr;
  std::chrono::steady_clock::time_point lastArrival_{};
};

TEST_F(EncounterFailureWindow, WhoeverInvitedBothPlayersHearWhyAndStayInTheRoom) {
  const struct {
    const Invitation& invitation;
    bool windowInvites;
    const char* reason;
  } cases[] = {
      {kBattle, true, "The online service reported: This battle does not exist."},
      {kBattle, false, "The online service reported: This battle does not exist."},
      {kTrade, true, "The selected room is no longer available."},
      {kTrade, false, "The selected room is no longer available."},
  };
  enterTheRoom();
  if (HasFatalFailure()) return;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.invitation.row) + (c.windowInvites ? ", the window invites" : ", the partner invites"));
    test::EncounterDesk partner(server_, "tom", 25, 7, std::chrono::steady_clock::time_point(5000s));
    agree(partner, c.invitation, c.windowInvites);
    if (HasFatalFailure()) return;
    heardWhyThenBackInTheRoom(heard().size(), c.reason, c.reason, "Continue in the room. 1 of 9",
                              &c.invitation == &kTrade);
    if (HasFatalFailure()) return;
  }
}

// The words of a cancelled trade in one language.
struct CancelWords {
  const char* language;
  const char* cancelled;
};

void PrintTo(const CancelWords& words, std::ostream* out) { *out << words.language; }

class CancelledTradeWindow : public EncounterFailureWindow, public ::testing::WithParamInterface<CancelWords> {
 protected:
  void SetUp() override {
    fixture_.preferredLanguages = {GetParam().language};
    EncounterFailureWindow::SetUp();
    // Here the game server holds every trade the room server confirms.
    rooms_.keepInvitations(
        [this](const std::string& id, const std::string& kind, const std::string& from, const std::string& to) {
          if (kind == "trade") server_.addEncounterTrade(id, from, to);
        });
  }
};

// The trade the room arranged opens in both Trade Centers, and then the player cancels it by keys, or the partner
// cancels it: the window's player hears that the trade was cancelled, whole, before she is back in the room, by
// Escape after her own cancel, by Enter after the partner's.
TEST_P(CancelledTradeWindow, TheCancelledTradeIsToldWholeBeforeTheRoom) {
  const CancelWords& words = GetParam();
  const struct {
    const char* who;
    bool playerCancels;
    bool windowInvites;
  } cases[] = {
      {"the player cancels by keys", true, false},
      {"the partner cancels", false, true},
  };
  enterTheRoom();
  if (HasFatalFailure()) return;
  auto* center = dynamic_cast<TradeSession*>(frame_->screens().trade().center());
  ASSERT_NE(center, nullptr);
  const std::string offer = says("trade.offer", "Offer a Dizirud");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    test::EncounterDesk partner(server_, "tom", 25, 7, std::chrono::steady_clock::time_point(5000s));
    agree(partner, kTrade, c.windowInvites);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(tickUntil([&] { return center->isOpen() && shows(offer) && partner.shows("Offer a Dizirud"); }));
    EXPECT_FALSE(multiplayer().isOpen());
    const std::string id = center->progress().tradeId();
    const std::size_t before = heard().size();
    if (c.playerCancels) {
      ear_.press(key::kEscape);
      ASSERT_TRUE(ear_.heard(says("trade.cancel.question", "Cancel the trade?")));
      ASSERT_TRUE(ear_.chooseRow(says("trade.cancel", "Cancel trade")));
    } else {
      partner.trade.action(Action::Back);
      ASSERT_EQ(partner.trade.screen(), "cancel");
      partner.chooseInTrade("Cancel trade");
    }
    heardWhyThenBackInTheRoom(before, words.cancelled, "The trade was cancelled.", std::string(), true,
                              c.playerCancels ? key::kEscape : key::kReturn);
    if (HasFatalFailure()) return;
    EXPECT_EQ(server_.trade(id)->phase, "cancelled");
    EXPECT_FALSE(game().state.trade.has_value());
    EXPECT_EQ(game().state.party.at(0).instanceId, test::instanceId(1)) << "the player keeps her own";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CancelledTradeWindow,
                         ::testing::Values(CancelWords{"en", "The trade was cancelled."},
                                           CancelWords{"de", "Der Tausch wurde abgebrochen."}),
                         [](const ::testing::TestParamInfo<CancelWords>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
