// A keys-driven visit to the move service on the shipped world: Greta brings a move back in place of a known one,
// Otto makes a Zevuduz forget one, and three old machines are handed in for money; each confirmation says its question
// before its first row, and the state survives a reload after each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/moves/move_service.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

// Reloads a copy of the running state, as a load would.
void reload(PlayedGame& game) {
  const State copy = game.state;
  game.restoreState(copy);
  (void)game.takeOutputs();
}

// What opening a confirmation said last: its question, then its first row, Cancel.
std::string questionAndFirstRow(const std::vector<Heard>& opened) { return opened.empty() ? "" : opened.back().text; }

std::string confirmRow(PlayedGame& game) {
  const std::vector<std::string>& rows = game.menus().rows();
  return rows.size() == 2 ? rows[1] : "";
}

TEST(MoveServiceTrip, GretaOttoAndTheExchange) {
  ShippedPlayer player("en");
  test::PlayedGame& game = player.played;
  game.setCurrentRoom("klang_center_upper");
  Zevuduz partner = createZevuduz(*game.database, 1, 40, nullptr, 0);
  partner.moves = {
      {"surf", 15, 0, {}}, {"tackle", 35, 0, {}}, {"cut", 30, 0, {}}, {"fly", 15, 0, {}}, {"growl", 40, 0, {}}};
  game.state.party = {partner};
  game.state.inventory["tm04"] = 3;
  const std::int32_t money = game.state.money;
  (void)game.takeOutputs();

  // Greta: the first rememberable move replaces Tackle.
  const std::string remembered = rememberableMoves(*game.database, game.state.party.front()).front();
  (void)player.talkTo("Move Reminder Greta");
  // The menu opens once the greeting has been heard.
  (void)player.press(Action::Confirm);
  ASSERT_EQ(game.menus().current(), "move_service:remind:root:-1::");
  (void)player.choose("Remember a move");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "move_service:remind:moves:0::");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "move_service:remind:replace:0:" + remembered + ":");
  const std::vector<Heard> asked = player.chooseAt(1);
  ASSERT_EQ(game.menus().current(), "move_service:remind:confirm:0:" + remembered + ":tackle");
  EXPECT_EQ(questionAndFirstRow(asked), "Are you sure? " + confirmRow(game) + ". Cancel. 1 of 2");
  const std::vector<Heard> learned = player.chooseAt(1);
  ASSERT_FALSE(learned.empty());
  EXPECT_NE(learned.back().text.find(" remembers "), std::string::npos) << learned.back().text;
  player.leaveMenus();
  reload(game);
  EXPECT_EQ(game.state.party.front().moves.at(1).id, remembered);

  // Otto: Surf is forgotten even though it is an HM move.
  (void)player.talkTo("Move Deleter Otto");
  // The menu opens once the greeting has been heard.
  (void)player.press(Action::Confirm);
  (void)player.choose("Forget a move");
  (void)player.chooseAt(0);
  const std::vector<Heard> forgetAsked = player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "move_service:delete:confirm:0:surf:");
  EXPECT_EQ(questionAndFirstRow(forgetAsked), "Are you sure? Seedlet: forget Surf, free. Cancel. 1 of 2");
  (void)player.chooseAt(1);
  player.leaveMenus();
  reload(game);
  ASSERT_EQ(game.state.party.front().moves.size(), 4u);
  EXPECT_EQ(game.state.party.front().moves.front().id, remembered);

  // The exchange: all three old machines for money.
  (void)player.talkTo("Move Deleter Otto");
  // The menu opens once the greeting has been heard.
  (void)player.press(Action::Confirm);
  (void)player.choose("Exchange old TMs and HMs");
  ASSERT_EQ(game.menus().current(), "move_service:delete:exchange:-1::");
  (void)player.chooseAt(0);
  const std::vector<Heard> exchangeAsked = player.choose("Hand in all 3 copies");
  ASSERT_EQ(game.menus().current(), "move_service:delete:exchangeconfirm:3:tm04:");
  EXPECT_TRUE(confirmRow(game).starts_with("Hand in 3 ")) << confirmRow(game);
  EXPECT_EQ(questionAndFirstRow(exchangeAsked), "Are you sure? " + confirmRow(game) + ". Cancel. 1 of 2");
  const std::vector<Heard> done = player.chooseAt(1);
  EXPECT_TRUE(game.menus().current().empty());
  ASSERT_FALSE(done.empty());
  EXPECT_TRUE(done.back().text.starts_with("Exchange complete: Hand in 3 ")) << done.back().text;
  reload(game);
  EXPECT_EQ(game.state.money, money + 6000);
  EXPECT_EQ(player.count("tm04"), 0);
}

}  // namespace
}  // namespace yorl::test
