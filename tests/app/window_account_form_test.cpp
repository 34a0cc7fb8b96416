// The account form dialog in the real window: typed into by key events, answered by the game-server stand-in.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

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
  test::GameServerStandIn server;
  server.addAccount({"Rowan", "secret5", "r@example.org", true});
  fixture_.adjustEnvironment = [&server](GameFrame::Environment& environment) {
    environment.gameServerEndpoint = server.endpoint();
  };
  GameFrame& frame = fixture_.open();
  std::vector<std::string> descriptions;
  bool shown = false;
  frame.accountFormRunner_ = [&](wxDialog& dialog) {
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
  frame.fire(Action::AccountMenu, GameFrame::InputSource::Keyboard);
  frame.fire(Action::Confirm, GameFrame::InputSource::Keyboard);  // "Sign in"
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

}  // namespace
}  // namespace yorl
