// Chat on the game screen of the real window against the game-server and room-server stand-ins: after joining from the
// multiplayer screen, C opens the room channel's prompt, typed characters and Backspace edit it, Enter sends the
// message to the room server, and the prompt is spoken and echoed on the way.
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
#include "doubles/game_server_stand_in.h"
#include "doubles/room_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

class MultiplayerChatKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
    server_.setRoomEndpoint(rooms_.url());
    fixture_.shippedData = true;
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
      environment.sharedWorld = true;
    };
  }

  // Ticks the window until the condition holds; the round count is only a hang guard.
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 1500; ++round) {
      ear_.listen();
      if (done()) return ::testing::AssertionSuccess();
      frame_->tick();
      std::this_thread::sleep_for(10ms);
    }
    ::testing::AssertionResult late = ::testing::AssertionFailure();
    late << "still waiting; the window said:";
    for (const std::string& line : ear_.lines()) late << "\n  " << line;
    return late;
  }

  int chatsReceived() {
    const std::vector<std::string> types = rooms_.receivedTypes("Rowan");
    return static_cast<int>(std::count(types.begin(), types.end(), "chat"));
  }

  test::GameServerStandIn server_;
  test::RoomStandIn rooms_{[this](const std::string& ticket) { return server_.redeemTicket(ticket); }};
  test::WindowFixture fixture_;
  test::WindowEar ear_{fixture_};
  WindowFace* frame_ = nullptr;
};

TEST_F(MultiplayerChatKeys, TypedChatIsEchoedAndEnterSendsIt) {
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  frame_->parts().newGame();
  ear_.listen();
  frame_->fire(Action::Multiplayer, WindowFace::InputSource::Keyboard);
  frame_->fire(Action::Confirm, WindowFace::InputSource::Keyboard);
  // The screen gives way to the room, which is told by its name.
  ASSERT_TRUE(tickUntil([&] {
    return frame_->parts().menus().current() != "multiplayer" && ear_.heard(frame_->parts().currentRoomName() + ". ");
  }));
  // C opens the prompt once the new connection's quiet block list has its answer; until then it asks to wait.
  ASSERT_TRUE(tickUntil([&] {
    fixture_.press('C', 0, false, U'c');
    ear_.listen();
    return ear_.heard("Write to the current room:");
  }));
  for (const char32_t typed : std::u32string(U"helloo")) frame_->handleChar(typed);
  fixture_.press(key::kBack);
  ear_.listen();
  ASSERT_FALSE(ear_.lines().empty());
  EXPECT_EQ(ear_.lines().back(), "o");
  fixture_.press(key::kReturn);
  ASSERT_TRUE(tickUntil([&] { return chatsReceived() == 1; }));
  // The room server hands the message back to the room, the writer included.
  EXPECT_TRUE(tickUntil([&] { return ear_.heard("Current room. Rowan: hello"); }));
  // The prompt stays for the next message; Escape leaves it, and typed characters are no chat any more.
  EXPECT_TRUE(frame_->handleChar(U'x'));
  fixture_.press(key::kEscape);
  EXPECT_FALSE(frame_->handleChar(U'y'));
}

}  // namespace
}  // namespace yorl
