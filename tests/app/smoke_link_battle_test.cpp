// The smoke run's link battle without the window: the game and its online session against the game API's smoke
// documents over real HTTPS. The player talks to the reception, opens the room "Smoke", reads the opening to the
// battle root, finds the team's first move with its full PP, and hears the named victory once the documents end the
// battle by the opponent's cancellation. A failure here points at the battle, not at the smoke run around it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/build_info.h"
#include "app/smoke/debug_link_battle.h"
#include "doubles/game_server_stand_in.h"
#include "game/game.h"
#include "online/link_desk.h"
#include "saves/save_names.h"

namespace yorl {
namespace {

const std::string kBattleToken(64, 'd');

TEST(SmokeLinkBattle, TheDocumentsBattleRunsUntilTheOpponentCancels) {
  test::GameServerStandIn server("/api-test/index.php");
  test::LinkDesk desk("de", server, "SmokeAlice");
  server.useSmokeDocuments({"SmokeAlice", kBattleToken, clientCapabilities().dump(),
                            [](const std::string& bytes) { return readSaveName(bytes); }});
  Game& game = desk.player.game;
  game.state.party = {smoke::linkBattleZevuduz(*game.database)};
  desk.session.restoreSignIn(nlohmann::json{{"username", "SmokeAlice"}, {"token", kBattleToken}}.dump());

  desk.openAtCounter();
  desk.answerRoomPrompt(std::string("Smoke"));
  desk.answerRoomPrompt(std::string("rauf"));
  desk.chooseRow(game.localize("account.create_room", "Create battle room"));
  ASSERT_TRUE(desk.pollUntil([&] { return desk.session.screen() == "team"; })) << desk.session.screen();
  desk.chooseRow(game.localize("online_flow.team_confirm", "Battle with this team"));
  ASSERT_TRUE(desk.pollUntil([&] { return desk.session.linkBattleActive(); }))
      << desk.session.screen() << ::testing::PrintToString(desk.transcript)
      << ::testing::PrintToString(server.actions());
  EXPECT_EQ(desk.prompts.size(), 2u);
  EXPECT_TRUE(desk.transcriptHas("SmokeBob"));

  // The opening is read to the battle root; its first entry opens the moves, led by the full "Tackle".
  ASSERT_TRUE(desk.pollUntil([&] {
    if (desk.session.screen() == "narration") desk.press(Action::Confirm);
    return desk.session.screen() == "combat";
  }));
  desk.press(Action::Confirm);
  ASSERT_EQ(desk.session.screen(), "attack");
  ASSERT_FALSE(game.menus().rows().empty());
  EXPECT_TRUE(game.menus().rows().front().starts_with("Tackle, AP 35 von 35")) << game.menus().rows().front();
  desk.press(Action::Back);
  EXPECT_EQ(desk.session.screen(), "combat");

  server.finishSmokeBattle();
  EXPECT_TRUE(desk.pollUntil([&] { return desk.transcriptHas("Sieg! Du hast SmokeBob besiegt!"); }));
  EXPECT_FALSE(server.unexpectedSmokeAction()) << *server.unexpectedSmokeAction();
  EXPECT_GE(server.smokeRequests(), 2u);
}

}  // namespace
}  // namespace yorl
