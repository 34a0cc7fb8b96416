// Scenario: the window over the shipped data folder carrying the fixture's package set, played with real key events:
// a new game, the host of the hearth talked to, an option chosen, the reply heard and the conversation ended.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/menu_stack.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/script/fixture_package_set.h"
#include "game/script/script_feature.h"
#include "window_test_support.h"

namespace yorl {
namespace {

// The shipped package bootstrap with the fixture's packages and the sounds they declare.
std::string fixtureBootstrap() {
  std::ifstream in(std::filesystem::path(ORVANE_DATA_DIR) / "script_packages.json", std::ios::binary);
  nlohmann::json bootstrap = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  for (const char* sound : {"event.Healing", "hearth.chime", "wander.drum"})
    bootstrap["host"]["audio"].push_back(sound);
  bootstrap["registry"] = nlohmann::json::parse(test::fixturePackagesText());
  return bootstrap.dump();
}

class ScriptConversationWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::haveDisplay()) GTEST_SKIP() << "no display";
    ASSERT_TRUE(test::toolkitReady());
    fixture_.shippedData = true;
    fixture_.scriptPackages = fixtureBootstrap();
  }
  test::WindowFixture fixture_;
};

TEST_F(ScriptConversationWindow, TalkToTheHostChooseATaleAndHearTheReply) {
  WindowFace& frame = fixture_.open();
  (void)fixture_.takeSpoken();
  fixture_.press(key::kDown);
  fixture_.press(key::kReturn);
  ASSERT_TRUE(test::answerWithThisDevice(fixture_));
  fixture_.press(key::kReturn);
  fixture_.press(key::kReturn);
  ASSERT_EQ(frame.parts().state.map, "home");
  (void)fixture_.takeSpoken();

  // Enter opens the room list, the letter H finds the host, Enter talks to her.
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Bell ringer Emil. 1 of 7"});
  fixture_.press('H', 0, false, U'h');
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Host Wilma. 6 of 7"});
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(),
            std::vector<std::string>{"Welcome to the hearth, I am Host Wilma. What shall we do?"});
  EXPECT_TRUE(frame.parts().feature<ScriptOperations>().scriptInteractionActive());

  // Enter takes the greeting in and her menu opens; Enter chooses the tale, whose reply waits to be taken in.
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Hear a tale. 1 of 4"});
  EXPECT_EQ(frame.parts().menus().current(), "script:topics");
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Long ago a lantern kept the whole village warm."});
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"That was the tale. Anything else?"});
  fixture_.press(key::kReturn);
  EXPECT_EQ(fixture_.takeSpoken(), std::vector<std::string>{"Hear a tale. 1 of 4"});

  // Escape in her menu says goodbye, ends the conversation and names the room the player stands in.
  fixture_.press(key::kEscape);
  const std::vector<std::string> goodbye = fixture_.takeSpoken();
  ASSERT_FALSE(goodbye.empty());
  EXPECT_EQ(goodbye[0], "Come back to the hearth soon. Your Home.");
  EXPECT_FALSE(frame.parts().feature<ScriptOperations>().scriptInteractionActive());
}

}  // namespace
}  // namespace yorl
