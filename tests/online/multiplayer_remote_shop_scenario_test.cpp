// One game talks to a shop character that the room server runs, through the game-server and room-server stand-ins
// over the real WebSocket transport: the room greets with the counter, the player chooses to buy, the game's own shop
// sells a Potion at the local price against the player's money and Bag, the room hears the shop's outcome and shows
// the counter again, and the player leaves. A character of the room's environment calls out in the room's chat first.
// The room's personal views are answered too, so the arrival is complete before the player talks. Over the fixture
// package set (the market clerk "market_clerk" in "klang_center").
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/action.h"
#include "game/items/items_feature.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "online/link_desk.h"
#include "online/multiplayer_driver.h"
#include "online/multiplayer_personal_views.h"
#include "online/multiplayer_remote_scene.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

const std::string kShopConversation(48, 'e');

ScriptMenu counter() {
  ScriptMenu menu;
  menu.id = "counter";
  menu.back = ScriptMenu::Back::event;
  for (const char* option : {"buy", "sell", "leave"}) {
    const std::string key = std::string(option) == "leave" ? "market.leave" : std::string("market.counter.") + option;
    menu.options.push_back(ScriptMenuOption{option, key, key + ".help", {}, {}, {}, {}});
  }
  return menu;
}

// The market clerk as the room runs it: greets with the counter, opens the shop to buy, tells the shop's outcome with
// the counter again, and says farewell when the player leaves the counter. Every input it saw is kept by its kind.
class RoomClerk {
 public:
  std::vector<scriptProtocol::ScriptEvent> answer(const scriptProtocol::ScriptInputMessage& message) {
    const std::lock_guard lock(mutex_);
    kinds_.push_back(message.input.index());
    scriptProtocol::ScriptOutput output;
    output.interactionId = kShopConversation;
    output.interactionGeneration = 1;
    output.token = {1, ++step_};
    std::visit([&](const auto& input) { output.inputSequence = input.sequence; }, message.input);
    if (std::holds_alternative<scriptProtocol::ScriptBeginInput>(message.input)) {
      output.effects = {ScriptMessage{"market.clerk.greeting", {}, std::nullopt}, counter()};
    } else if (const auto* choose = std::get_if<scriptProtocol::ScriptChooseInput>(&message.input);
               choose != nullptr && choose->option == "buy") {
      output.effects = {RequestShop{"shop", "market_clerk", RequestShop::Action::buy, std::nullopt}};
    } else if (const auto* result = std::get_if<scriptProtocol::ScriptServiceResultInput>(&message.input)) {
      shopOutcome_ = result->outcome;
      output.effects = {
          ScriptMessage{
              "market.clerk.after", {{"action", std::string("buy")}, {"outcome", std::string("closed")}}, std::nullopt},
          counter()};
    } else {
      output.effects = {ScriptMessage{"market.farewell", {}, std::nullopt}, ScriptClose{}};
    }
    return {output};
  }

  // The kinds of the inputs seen (the index of the input's alternative), in order.
  std::vector<std::size_t> kinds() const {
    const std::lock_guard lock(mutex_);
    return kinds_;
  }
  std::optional<scriptProtocol::ScriptServiceOutcome> shopOutcome() const {
    const std::lock_guard lock(mutex_);
    return shopOutcome_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::size_t> kinds_;
  std::uint64_t step_ = 0;
  std::optional<scriptProtocol::ScriptServiceOutcome> shopOutcome_;
};

// The room's personal views: the lantern keeper and guard seen, the journal entry waiting.
std::optional<scriptProtocol::PersonalViewResult> roomView(const scriptProtocol::PersonalViewRequest& request) {
  scriptProtocol::PersonalViewResult result = scriptProtocol::answerFor(request);
  scriptProtocol::PersonalView view;
  view.actors = {{"lantern_keeper", true}, {"lantern_guard", true}};
  view.journal["lantern_log"].recorded = true;
  view.journal["lantern_log"].message = ScriptMessage{"lantern.journal.waiting", {}, std::nullopt};
  result.view = view;
  return result;
}

class MultiplayerRemoteShopScenarioTest : public ::testing::Test {
 protected:
  MultiplayerRemoteShopScenarioTest() {
    server.addAccount({"Ada", "secret", "ada@example.org", true});
    server.setRoomEndpoint(rooms.url());
    rooms.giveIdentities([](const std::string&) { return std::string("101"); },
                         test::sharedFixtureDatabase().packageRegistry);
    rooms.runScripts(
        [this](const std::string&, const scriptProtocol::ScriptInputMessage& input) { return clerk.answer(input); });
    rooms.answerPersonalViews(
        [](const std::string&, const scriptProtocol::PersonalViewRequest& request) { return roomView(request); });

    game.newGame();
    game.state.map = "klang_center";
    game.state.money = 1000;
    game.state.inventory = {{"potion", 3}};
    online.restoreSignIn(nlohmann::json{{"token", server.signIn("Ada")}, {"username", "Ada"}}.dump());
    session = std::make_unique<MultiplayerSession>(game, online, [this] { return now; });
    MultiplayerDriverHooks hooks;
    hooks.endpoint = server.endpoint();
    hooks.makeTransport = test::standInTransports(server.endpoint());
    driver = std::make_unique<MultiplayerDriver>(*session, std::make_unique<TransportRoomLink>(), std::move(hooks));
    (void)game.takeOutputs();
  }

  ~MultiplayerRemoteShopScenarioTest() override {
    driver.reset();
    session.reset();
  }

  MultiplayerRemoteConversation& conversation() { return session->remoteConversation(); }

  // One tick of the window: the driver, then what the game said and the steps waiting for the speech. Steps behind a
  // line that waits for the player stay until the player confirms it, as in the window.
  void poll() {
    driver->poll();
    for (std::string& text : test::takeSpokenTexts(game)) heard.push_back(std::move(text));
    if (!game.outputQueue().waiting()) test::runDeferredSteps(game);
    for (std::string& text : test::takeSpokenTexts(game)) heard.push_back(std::move(text));
  }

  // Polls with short real pauses until the condition holds; the round count is only a hang guard.
  bool settle(const std::function<bool()>& done) {
    for (int round = 0; round < 3000; ++round) {
      poll();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }

  // The conversation shows its menu and waits for the player.
  bool menuShown() {
    return conversation().scene && !conversation().scene->awaiting && !game.menus().current().empty();
  }

  // The room's line arrives and waits for the player, who confirms it; the steps behind it follow.
  ::testing::AssertionResult confirmLine(const std::string& line) {
    if (!settle([&] { return game.outputQueue().waiting(); })) {
      return ::testing::AssertionFailure() << "no line waits; heard " << ::testing::PrintToString(heard);
    }
    if (game.outputQueue().waitingText() != line) {
      return ::testing::AssertionFailure() << "waiting on \"" << game.outputQueue().waitingText() << "\"";
    }
    game.action(Action::Confirm);
    poll();
    return ::testing::AssertionSuccess();
  }

  test::GameServerStandIn server;
  test::RoomStandIn rooms{[this](const std::string& ticket) { return server.redeemTicket(ticket); }};
  RoomClerk clerk;
  test::FixtureGame fixture;
  Game& game = *fixture.game;
  OnlineSession online{game};
  SteadyTime now{std::chrono::seconds(5000)};
  std::unique_ptr<MultiplayerSession> session;
  std::unique_ptr<MultiplayerDriver> driver;
  std::vector<std::string> heard;
};

TEST_F(MultiplayerRemoteShopScenarioTest, ChoiceShopPurchaseAndCloseThroughTheRoom) {
  session->connect();
  ASSERT_TRUE(settle([&] {
    // Ready, with the room's package set handed to the game and every personal view current.
    const RoomProtocol& room = session->room();
    return session->connectionState() == 4 && !room.packageTransfer.transfer.has_value() &&
           (room.accountId.empty() || room.environmentReady()) && session->personalViews().roomAnswersPersonalViews() &&
           session->personalViews().personalViewsCurrent();
  }));
  // A character of the room's environment calls out in the room's chat.
  rooms.sayInRoom("klang_center",
                  NpcChatLine{"wander_crier", "Crier", "News from the forest!", "en", "", "wander_crier"});
  ASSERT_TRUE(settle([&] {
    const auto& history = session->room().roomHistory;
    return !history.empty() && history.back().npcLine && history.back().npcLine->text == "News from the forest!";
  }));

  const Actor* shopkeeper = game.feature<WorldFeature>().actorHere("market_clerk", false);
  ASSERT_NE(shopkeeper, nullptr);

  // Talking to the clerk goes to the room, which greets with the counter.
  game.interact(*shopkeeper);
  ASSERT_TRUE(conversation().scene);
  ASSERT_TRUE(confirmLine("Fresh supplies at the stall today."));
  ASSERT_TRUE(settle([&] { return menuShown(); }))
      << ::testing::PrintToString(heard) << " inputs " << clerk.kinds().size() << " menu " << game.menus().current()
      << " scene " << conversation().scene.has_value() << " types "
      << ::testing::PrintToString(rooms.receivedTypes("Ada"));
  EXPECT_EQ(conversation().scene->interactionId, kShopConversation);

  // The player chooses to buy: the room asks for the shop, which the game opens itself.
  game.menus().select(0);
  game.choose();
  ASSERT_TRUE(settle([&] { return game.menus().current() == "shop"; }));

  // One Potion at the local price, paid from the player's money into the Bag.
  ItemsFeature& items = game.feature<ItemsFeature>();
  const auto potion = std::find(items.inventoryList.begin(), items.inventoryList.end(), "potion");
  ASSERT_NE(potion, items.inventoryList.end());
  game.menus().select(static_cast<std::int32_t>(potion - items.inventoryList.begin()));
  game.choose();
  game.action(Action::Confirm);
  game.menus().select(0);
  game.choose();
  poll();
  EXPECT_NE(std::find(heard.begin(), heard.end(),
                      "Bought 1 × Potion. Total price: 300 Riredorided. Balance: 700 Riredorided."),
            heard.end());

  // Leaving the shop tells the room its outcome; the room shows the counter again.
  game.action(Action::Back);
  ASSERT_TRUE(confirmLine("Shop buy: closed. Anything else?"));
  ASSERT_TRUE(settle([&] { return clerk.kinds().size() == 3 && menuShown(); }));
  ASSERT_TRUE(clerk.shopOutcome());
  EXPECT_EQ(std::get<ScriptShopOutcome>(*clerk.shopOutcome()), ScriptShopOutcome::closed);

  // Leaving the counter: the room says farewell and closes the conversation.
  game.action(Action::Back);
  ASSERT_TRUE(settle([&] { return !conversation().scene && !conversation().pendingClose; }));
  poll();
  EXPECT_EQ(clerk.kinds(), (std::vector<std::size_t>{0, 1, 4, 2}));
  EXPECT_EQ(game.state.money, 700);
  EXPECT_EQ(game.state.inventory.at("potion"), 4);
  EXPECT_FALSE(game.feature<ScriptFeature>().scriptInteractionActive());
  EXPECT_EQ(session->connectionState(), 4);
}

}  // namespace
}  // namespace yorl
