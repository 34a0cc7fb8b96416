// The online saves in the real window against the game-server stand-in on 127.0.0.1: from the start menu the player
// loads a game, picks the online source, hears the five online slots and loads slot 1 by keys.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/key_input.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/account/online_account_service.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "core/sha256.h"
#include "doubles/game_server_stand_in.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/shipped_player.h"
#include "online/online_session.h"
#include "saves/save_validation.h"
#include "saves/slot_files.h"
#include "window_test_support.h"

namespace yorl {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

// The OneDrive front of a player who always picks the online saves as the source.
class OnlineSourceCloud final : public shell::InertCloudSaves {
 public:
  explicit OnlineSourceCloud(std::shared_ptr<std::vector<std::string>> log) : log_(std::move(log)) {}
  void chooseSource(bool newGame, const std::function<void()>&, const std::function<void()>& online, bool) override {
    log_->push_back(newGame ? "new" : "load");
    online();
  }

 private:
  std::shared_ptr<std::vector<std::string>> log_;
};

class OnlineSavesWindow : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.preferredLanguages = {GetParam()};
    fixture_.adjustEnvironment = [this](WindowEnvironment& environment) {
      environment.gameServerEndpoint = server_.endpoint();
      environment.cloudSaves = [this] { return std::make_unique<OnlineSourceCloud>(sources_); };
    };
  }

  GameParts& game() { return frame_->parts(); }

  void listen() { ear_.listen(); }
  bool heard(const std::string& wanted) const { return ear_.heard(wanted); }
  void press(int code) { ear_.press(code); }
  void focusRow(std::int32_t wanted) { ASSERT_TRUE(ear_.focusRow(wanted)); }
  ::testing::AssertionResult tickUntil(const std::function<bool()>& done) { return ear_.tickUntil(done); }

  test::GameServerStandIn server_;
  test::WindowFixture fixture_;
  WindowFace* frame_ = nullptr;
  test::WindowEar ear_{fixture_};
  std::shared_ptr<std::vector<std::string>> sources_ = std::make_shared<std::vector<std::string>>();
};

TEST_P(OnlineSavesWindow, TheOnlineSourceListsTheSlotsAndLoadsSlotOneByKeys) {
  server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
  {
    // The save kept online: a fresh journey that stands in another room than a new game's first.
    test::ShippedPlayer other(GetParam());
    const std::filesystem::path kept = fixture_.temp.path("other.yorl");
    saveGameToFile(kept, other.game);
    server_.putSave("Rowan", 1, test::readFile(kept), 3);
  }
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  ASSERT_EQ(game().menus().current(), "start");
  listen();

  // The start menu's load entry, by keys.
  const std::vector<std::string>& ids = game().menus().menuEntryIds();
  const auto load = std::find(ids.begin(), ids.end(), "load");
  ASSERT_NE(load, ids.end());
  focusRow(static_cast<std::int32_t>(load - ids.begin()));
  press(key::kReturn);
  EXPECT_EQ(*sources_, std::vector<std::string>{"load"});
  ASSERT_TRUE(tickUntil([&] { return game().menus().current() == "database" && game().menus().rows().size() == 5; }));
  const std::string slotOne = game().menus().rows()[1];
  EXPECT_FALSE(slotOne.empty());

  // Slot 1 by the arrow key and Enter; the focused slot is spoken as the arrow reaches it.
  focusRow(1);
  EXPECT_TRUE(heard(slotOne)) << slotOne;
  press(key::kReturn);
  const std::string ready = GetParam() == std::string("de") ? "Online-Spielstand bereit." : "Online save ready.";
  ASSERT_TRUE(tickUntil([&] { return heard(ready); }));
  EXPECT_FALSE(game().screen().atStartScreen);
  EXPECT_NE(game().menus().current(), "database");
  const std::vector<std::string> actions = server_.actions();
  EXPECT_EQ(actions, (std::vector<std::string>{"saves.list", "saves.get"}));
  // The download lies in the account's working copy of slot 1, which the window now keeps as the running game's file.
  const std::filesystem::path workingCopy =
      frame_->userFolder() / "online-saves" / sha256Hex("Rowan") / "slot-1" / "save.yorl";
  // The older text save kept online is converted on its way in, as every save this game writes is a current one.
  EXPECT_TRUE(server_.save("Rowan", 1).bytes.starts_with("YORL_SAVE 9"));
  EXPECT_TRUE(readSaveBytes(workingCopy).starts_with(R"({"format":"yorl-save")"));
  EXPECT_EQ(frame_->screens().slots().active().slot, 1);
}

TEST_P(OnlineSavesWindow, RenamingAnOnlineSlotAsksTheNameInADialogAndStoresIt) {
  server_.addAccount({"Rowan", "secret5", "rowan@example.org", true});
  {
    test::ShippedPlayer other(GetParam());
    const std::filesystem::path kept = fixture_.temp.path("other.yorl");
    saveGameToFile(kept, other.game);
    server_.putSave("Rowan", 1, test::readFile(kept), 3);
  }
  frame_ = &fixture_.open();
  auto& account = dynamic_cast<shell::SessionOnlineAccount&>(*frame_->onlineAccount());
  account.session().restoreSignIn(Json{{"token", server_.signIn("Rowan")}, {"username", "Rowan"}}.dump());
  bool shown = false;
  frame_->screens().account().forms().formRunner = [&](wxDialog& dialog) {
    shown = true;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
      if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    guard.StartOnce(15000);
    dialog.CallAfter([&dialog] {
      dialog.Raise();
      wxUIActionSimulator keys;
      keys.Char('a', wxMOD_CONTROL);
      keys.Text("Harbour");
      keys.Char(WXK_RETURN);
    });
    return dialog.ShowModal();
  };
  frame_->fire(Action::OnlineSavesMenu, WindowFace::InputSource::Keyboard);
  ASSERT_EQ(game().menus().current(), "database");
  press(key::kReturn);  // "Load save"
  ASSERT_TRUE(tickUntil([&] { return game().menus().rows().size() == 5; }));
  focusRow(1);
  frame_->fire(Action::RenameSlot, WindowFace::InputSource::Keyboard);
  ASSERT_TRUE(
      tickUntil([&] { return shown && !frame_->parts().menus().rows().empty() && server_.uploads().size() == 1; }));
  ASSERT_TRUE(tickUntil([&] { return game().menus().rows().size() == 5 && !game().menus().rows()[1].empty(); }));
  EXPECT_NE(server_.save("Rowan", 1).bytes.find("Harbour"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineSavesWindow, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
