// The Trade Center in the real window against the game-server stand-in on 127.0.0.1: at the trade counter the
// player talks to the clerk by keys, hears the open rooms, goes back and creates a password room through the
// window's prompt dialog; an agreed trade against a partner game is saved into the active slot before it goes on.
#include <gtest/gtest.h>

#include <wx/textdlg.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/screen_list.h"
#include "app/screens/trade/trade_screen.h"
#include "content/zevuduz_creation.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/state.h"
#include "game/game.h"
#include "game/game_parts.h"
#include "game/game_test_support.h"
#include "game/shipped_player.h"
#include "online/online_session.h"
#include "online/trade_documents.h"
#include "online/trade_progress.h"
#include "online/trade_session.h"
#include "saves/save10_document.h"
#include "saves/slot_files.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The window does not exist after SetUp. A test first prepares the server, then assigns frame_
// from fixture_.open(), and may use game(), press() and tickUntil() only after that.
class TradeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine without a
    // display reports a skip and not a failure.
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
    };
  }

  GameParts& game() { return frame_->parts(); }

  void listen() {
    // Lines are moved out of the fixture and pile up in heard_ for the whole test. heard()
    // therefore also matches old speech: waiting for a text that was already spoken returns at
    // once, so wait for words that are new at that step.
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
  // Moves the focus down to the row that begins with the text.
  void focusRow(const std::string& row) {
    // The limit of 60 presses ends the search when the row is missing. The failure reported after
    // the loop is not fatal, so the test goes on with whatever row has the focus.
    for (int guard = 0; guard < 60; ++guard) {
      const std::vector<std::string>& rows = game().menus().rows();
      const std::int32_t at = game().menus().selection();
      // The selection is signed and is checked for a negative value before the cast, which would
      // otherwise turn -1 into a huge index.
      if (at >= 0 && static_cast<std::size_t>(at) < rows.size() && rows[static_cast<std::size_t>(at)].starts_with(row))
        return;
      press(key::kDown);
    }
    ADD_FAILURE() << "no row " << row << " in " << ::testing::PrintToString(game().menus().rows());
  }

  ::testing::AssertionResult tickUntil(const std::function<bool()>& done) {
    // The condition is tested before the deadline, so something that comes true in the last tick
    // still counts. It may also hold on the first pass, before any tick has run.
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (true) {
      listen();
      if (done()) return ::testing::AssertionSuccess();
      if (std::chrono::steady_clock::now() >= deadline) {
        ::testing::AssertionResult late = ::testing::AssertionFailure();
        late << "still waiting after fifteen seconds; the window said:";
        for (const std::string& line : heard_) late << "\n  " << line;
        return late;
      }
      frame_->tick();
      // Window and partner share this thread and take turns. Waiting on either side keeps both
      // moving, which a trade needs because one side's step depends on the other's.
      if (partnerPoll_) partnerPoll_();
      std::this_thread::sleep_for(10ms);
    }
  }

  // Polls a partner game between the window's ticks; may be empty.
  std::function<void()> partnerPoll_;
  // Declared before fixture_, so it is destroyed after it and the endpoint outlives the window
  // that talks to it.
  test::GameServerStandIn server_;
  test::WindowFixture fixture_;
  // Points to the window that fixture_ opened and does not own it. It stays null until the test
  // assigns it.
  WindowFace* frame_ = nullptr;
  std::vector<std::string> heard_;
};

TEST_F(TradeWindow, AtTheCounterKeysReachTheRoomListAndACreatedRoom) {
  server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
  server_.addAccount({"tom", "secret5", "tom@example.org", true});
  server_.addTradeRoom("tom", "Harbour", "abcd");
  frame_ = &fixture_.open();
  // The Trade Center reads and writes trades with the window's one set of payload formats, as its saves do.
  const auto* center = dynamic_cast<TradeSession*>(frame_->screens().trade().center());
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(&center->payloads(), &frame_->tradePayloads());
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  // A journey standing at the counter upstairs.
  game().newGame();
  // newGame() comes first, and the start screen flag and the room are then set on the fresh
  // journey. Closing the menus lets the next Return open the room menu, as the check below
  // expects.
  game().screen().atStartScreen = false;
  game().setCurrentRoom("klang_center_upper");
  game().menus().close();
  listen();

  press(key::kReturn);
  ASSERT_EQ(game().menus().current(), "room");
  focusRow("Trade Counter");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Welcome to the Trade Center"); }));
  ASSERT_EQ(game().menus().current(), "trade");

  focusRow("Open trade rooms");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Harbour – tom"); }));
  // The whole list is compared, so an extra or a missing row fails as well.
  EXPECT_EQ(game().menus().rows(), (std::vector<std::string>{"Harbour – tom", "Refresh list"}));

  press(key::kEscape);
  // The size tells the menus apart: the room list just left has two rows, the Trade Center's own
  // menu four.
  ASSERT_TRUE(tickUntil([&] { return game().menus().rows().size() == 4; }));
  // The window asks the room name, then its password.
  int asked = 0;
  // The runner stands in for showing the dialog: it fills in the text and answers OK, so no modal
  // loop blocks the test. The first call gives the room name, later calls the password, and the
  // count must end at exactly two.
  frame_->screens().account().forms().promptRunner = [&](wxTextEntryDialog& dialog) {
    dialog.SetValue(++asked == 1 ? "Swap" : "abcd");
    return wxID_OK;
  };
  focusRow("Create trade room");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Waiting for a trade partner"); }));
  EXPECT_EQ(asked, 2);
  const std::vector<std::string> actions = server_.actions();
  EXPECT_NE(std::find(actions.begin(), actions.end(), "trade.create"), actions.end());
  EXPECT_TRUE(game().screen().onlineScreenActive);
}

// A Zevuduz instance identifier of the given number.
std::string tradeInstanceId(int number) {
  // Pads the number with zeros to 64 digits: 7 becomes "p1:", 63 zeros and "7". An int never
  // prints more than 11 characters, so the subtraction cannot wrap around.
  const std::string digits = std::to_string(number);
  return "p1:" + std::string(64 - digits.size(), '0') + digits;
}

// The partner: a game of its own at the counter upstairs, driven without a window through its trade session.
struct TradePartner {
  // Members are built in the order of their declaration, not of this list: online needs the
  // player's game, and trade needs all three before it. Several lambdas keep this object's
  // address, so a partner must stay where it was built and not be copied or moved.
  TradePartner(test::GameServerStandIn& server, const std::string& name)
      : player("en"),
        online(player.game),
        payloads(test::shippedWorld(), [this] { return player.game.clock().hour(); }),
        trade(player.game, test::shippedWorld(), online, payloads) {
    Game& game = player.game;
    // The current save format, as a window writes it.
    game.services = test::fakeSave10Services();
    game.newGame();
    (void)game.takeOutputs();
    game.setCurrentRoom("klang_center_upper");
    Zevuduz member = createZevuduz(test::shippedWorld(), 25, 20, &player.random, 99);
    // Number 7 here and number 1 for the window's own Zevuduz let the saved party show which of
    // the two it holds.
    member.instanceId = tradeInstanceId(7);
    member.originalTrainer = name;
    member.caughtPlace = "home";
    member.metDate = "20240517";
    game.state.party = {member};
    online.restoreSignIn(Json{{"token", server.signIn(name)}, {"username", name}}.dump());
    TradeSessionHooks hooks;
    hooks.poll.endpoint = server.endpoint();
    // The endpoint is captured by value, so later calls do not depend on the constructor's server
    // parameter.
    hooks.poll.makeTransport = [endpoint = server.endpoint()] {
      net::TransportEndpoints endpoints;
      endpoints.gameApi = endpoint;
      return std::make_unique<net::HttpsTransport>(net::kGameServerMode, endpoints);
    };
    hooks.poll.token = [this] { return online.token(); };
    hooks.poll.currentSave = [this] {
      std::ostringstream out;
      player.game.writeSave(out);
      return std::move(out).str();
    };
    // The partner has no slot on disk, so its saves are dropped. The test examines the window's
    // slot alone.
    hooks.poll.writeSave = [](const std::string&) {};
    // Time is simulated: the first question answers 100, the second 200. The partner's timing
    // follows how often it asks, not the real clock.
    hooks.now = [this] { return clock += 100; };
    trade.attachDriver(std::move(hooks));
  }

  const std::vector<std::string>& rows() const { return player.game.menus().rows(); }
  bool shows(const std::string& row) const {
    return std::any_of(rows().begin(), rows().end(),
                       [&row](const std::string& shown) { return shown.starts_with(row); });
  }
  // Takes the first row that begins with the text and confirms it directly in the session, without
  // keys. A missing row is a non-fatal failure.
  void choose(const std::string& row) {
    for (std::size_t i = 0; i < rows().size(); ++i) {
      if (rows()[i].starts_with(row)) {
        player.game.menus().select(static_cast<std::int32_t>(i));
        // The action may replace the rows, and row may refer to one of them, as when a caller
        // passes rows().front(). Returning right after it means neither is read again.
        trade.action(Action::Confirm);
        return;
      }
    }
    ADD_FAILURE() << "no row " << row << " among " << ::testing::PrintToString(rows());
  }

  test::ShippedPlayer player;
  OnlineSession online;
  TradeDocuments payloads;
  TradeSession trade;
  std::uint64_t clock = 0;
};

TEST_F(TradeWindow, AnAgreedTradeIsSavedIntoTheActiveSlotBeforeItGoesOn) {
  server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
  server_.addAccount({"tom", "secret5", "tom@example.org", true});
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  game().newGame();
  game().screen().atStartScreen = false;
  game().setCurrentRoom("klang_center_upper");
  MersenneRandom random(5);
  Zevuduz own = createZevuduz(*game().database, 4, 20, &random, 77);
  own.instanceId = tradeInstanceId(1);
  own.originalTrainer = "Rowan";
  own.caughtPlace = "home";
  own.metDate = "20240517";
  game().state.party = {own};
  game().menus().close();
  TradePartner partner(server_, "tom");
  // Holds a reference to the local partner, so tickUntil() must not run once the test body has
  // ended.
  partnerPoll_ = [&partner] { partner.trade.poll(); };
  listen();

  // The counter lives inside the lambda, hence mutable. The first prompt gets "Swap" and the next
  // "abcd", the name and password the partner uses below to find and enter the room.
  frame_->screens().account().forms().promptRunner = [asked = 0](wxTextEntryDialog& dialog) mutable {
    dialog.SetValue(++asked == 1 ? "Swap" : "abcd");
    return wxID_OK;
  };
  press(key::kReturn);
  focusRow("Trade Counter");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Welcome to the Trade Center"); }));
  focusRow("Create trade room");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Waiting for a trade partner"); }));

  partner.player.talkTo("Trade Counter");
  // The partner has no window to act on the request kept by the talk at the counter, so the test
  // withdraws it and opens the trade session itself.
  partner.player.game.keptRequests().withdraw();
  partner.trade.open();
  ASSERT_TRUE(tickUntil([&] { return partner.shows("Open trade rooms"); }));
  // A row can be on show while the session is still busy. The steps below therefore wait for the
  // row and for an idle session before choosing.
  ASSERT_TRUE(tickUntil([&] { return !partner.trade.isBusy(); }));
  partner.choose("Open trade rooms");
  ASSERT_TRUE(tickUntil([&] { return partner.shows("Swap – Rowan"); }));
  ASSERT_TRUE(tickUntil([&] { return !partner.trade.isBusy(); }));
  partner.choose("Swap – Rowan");
  partner.trade.submitPrompt(std::string("abcd"));
  ASSERT_TRUE(tickUntil([&] { return heard("Trade offers"); }));

  focusRow("Offer a Dizirud");
  // The first Return opens the list of what can be offered, the second takes the focused entry.
  // The partner does the same below with two choices.
  press(key::kReturn);
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return partner.shows("Rowan offers: "); }));
  ASSERT_TRUE(tickUntil([&] { return !partner.trade.isBusy(); }));
  partner.choose("Offer a Dizirud");
  partner.choose(partner.rows().front());
  ASSERT_TRUE(tickUntil([&] {
    const std::vector<std::string>& rows = game().menus().rows();
    return std::any_of(rows.begin(), rows.end(),
                       [](const std::string& row) { return row.starts_with("tom offers: "); });
  }));

  const std::filesystem::path slot = saveSlotPath(SaveSlots{fixture_.userFolder}, 0);
  focusRow("Trade these Dizirud");
  press(key::kReturn);
  // Checked without a tick, because the question must come straight from the key press. Agreeing
  // to the trade waits for the answer to it.
  ASSERT_TRUE(heard("Trading will save your current game progress. Continue?"));
  focusRow("Save and trade");
  press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return heard("Waiting for your partner"); }));
  // The agreement stands in the active slot: the stored trade and the offered Zevuduz, exactly the running game.
  const State agreed = readSave10Document(*game().database, test::readFile(slot));
  ASSERT_TRUE(agreed.trade.has_value());
  // The partner has not agreed yet, so the slot must still hold the window's own number 1 together
  // with the stored trade.
  EXPECT_EQ(agreed.party.at(0).instanceId, tradeInstanceId(1));

  ASSERT_TRUE(tickUntil([&] { return partner.shows("Trade these Dizirud") && !partner.trade.isBusy(); }));
  partner.choose("Trade these Dizirud");
  ASSERT_TRUE(partner.shows("Save and trade")) << ::testing::PrintToString(partner.rows());
  partner.choose("Save and trade");
  // The streamed lambda runs only if the assertion fails. It collects the partner's screen, its
  // outputs cut to 120 characters and the server's phase, since the window's speech alone would
  // not show where the partner stopped.
  ASSERT_TRUE(tickUntil([&] { return heard("The trade is complete. You received "); })) << [&] {
    std::string seen = "partner: " + partner.trade.screen();
    for (const GameOutput& output : partner.player.game.outputQueue().outputs())
      seen += "\n  " + output.text.substr(0, 120);
    seen += "\nphase " + server_.trade(partner.trade.progress().tradeId())->phase;
    return seen;
  }();
  // Reads the slot from disk again on each pass until the stored trade is gone. The spoken message
  // alone does not prove that the final save was written.
  ASSERT_TRUE(tickUntil([&] { return !readSave10Document(*game().database, test::readFile(slot)).trade.has_value(); }));
  const State received = readSave10Document(*game().database, test::readFile(slot));
  EXPECT_EQ(received.party.at(0).instanceId, tradeInstanceId(7)) << "the slot holds what arrived";
}

}  // namespace
}  // namespace yorl
