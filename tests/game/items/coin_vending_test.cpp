// Coins in the shipped world: Echoford's vending machine sells its Soda Pop for Coins, and the coin's own description
// says where a coin is spent.
// Actions: Enter on the room list, the machine, Buy and the Soda Pop row; E on the coin in the Bag.
// End state: one Soda Pop more, twenty Coins fewer, the money untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl::test {
namespace {

struct Words {
  const char* english;
  const char* german;
};

class CoinVending : public ::testing::TestWithParam<const char*> {
 protected:
  std::string words(const Words& text) const { return std::string(GetParam()) == "de" ? text.german : text.english; }
  static bool heard(const std::vector<std::string>& said, const std::string& text) {
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }

  ShippedPlayer player{GetParam()};
  PlayedGame& game = player.played;
};

TEST_P(CoinVending, TheVendingMachineSellsSodaPopForCoins) {
  game.setCurrentRoom("klang_center_upper");
  game.state.money = 500;
  game.state.inventory["game_coin"] = 50;
  (void)game.takeOutputs();
  (void)player.talkTo(words({"Vending Machine", "Getränkeautomat"}));
  (void)confirmWaiting(game);
  (void)player.choose(words({"Buy", "Kaufen"}));
  const std::vector<std::string>& rows = game.menus().rows();
  const auto soda = std::find_if(rows.begin(), rows.end(), [&](const std::string& row) {
    return row.starts_with(words({"Soda Pop", "Sprudel"}));
  });
  ASSERT_NE(soda, rows.end()) << ::testing::PrintToString(rows);
  EXPECT_NE(soda->find(words({"20 Coins", "20 Münzen"})), std::string::npos) << *soda;
  std::vector<std::string> said = spokenTexts(player.chooseAt(static_cast<std::int32_t>(soda - rows.begin())));
  for (int guard = 0; guard < 4 && player.count("soda_pop") == 0; ++guard) {
    const std::vector<std::string> more = spokenTexts(player.press(Action::Confirm));
    said.insert(said.end(), more.begin(), more.end());
  }
  EXPECT_EQ(player.count("soda_pop"), 1) << ::testing::PrintToString(said);
  EXPECT_EQ(player.count("game_coin"), 30);
  EXPECT_EQ(game.state.money, 500);
  EXPECT_TRUE(heard(said, words({"Balance: 30 Coins.", "Guthaben: 30 Münzen."}))) << ::testing::PrintToString(said);
}

TEST_P(CoinVending, TheCoinSaysWhereItIsSpent) {
  const std::string description = game.localization.text("descriptions.item.game_coin", "");
  EXPECT_EQ(
      description,
      words({"A coin that some vending machines take, such as the one upstairs in the Echoford Dizirud Center.",
             "Eine Münze, die manche Automaten nehmen, etwa der im Obergeschoss des Dizirud-Centers Klangfurt."}));
}

INSTANTIATE_TEST_SUITE_P(Languages, CoinVending, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
