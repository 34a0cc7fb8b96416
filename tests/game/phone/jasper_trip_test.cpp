// Hiker Jasper's road on the shipped world, by keys: beaten in the Echo Grotto, his number saved, a call after a
// week of waiting and some active play elsewhere, and the rematch he invited to, won, in English and in German.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/phone/phone_feature.h"
#include "game/shipped_player.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

using test::Heard;

class JasperTrip : public ::testing::TestWithParam<const char*> {
 protected:
  JasperTrip() {
    game.setSecondsClock([this] { return now; });
    State state = game.state;
    // Six water partners that know Surf: the grotto's rock and ground teams fall to it.
    for (int i = 0; i < 6; ++i) {
      Zevuduz partner = createZevuduz(test::shippedWorld(), 8, 40, nullptr, 65535);
      partner.moves = {ZevuduzMove{"surf", test::shippedWorld().moves.at("surf").pp, 0, std::nullopt}};
      state.party.push_back(partner);
    }
    state.party.erase(state.party.begin(), state.party.end() - 6);
    state.map = "echo_grotto";
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // Confirms the texts that wait until none does.
  std::vector<Heard> acknowledge() {
    std::vector<Heard> heard;
    for (int guard = 0; guard < 50 && game.outputQueue().waiting(); ++guard) {
      const std::vector<Heard> said = player.press(Action::Confirm);
      heard.insert(heard.end(), said.begin(), said.end());
    }
    return heard;
  }

  // Talks to Jasper and takes the row of his menu.
  void chooseInJaspersMenu(int row) {
    (void)player.talkTo(jasperName());
    (void)acknowledge();
    ASSERT_EQ(game.menus().current(), "contact:hiker_jasper");
    (void)player.chooseAt(row);
  }

  // Takes the first row of every battle menu until the battle ends.
  void winTheBattle() {
    ASSERT_TRUE(game.battle.running);
    for (int guard = 0; guard < 3000 && game.battle.running; ++guard) {
      if (!game.outputQueue().waiting() && game.menus().current().empty()) {
        (void)player.press(Action::Down);
      } else {
        if (!game.outputQueue().waiting()) game.menus().select(firstAbleRow());
        (void)player.press(Action::Confirm);
      }
    }
    EXPECT_FALSE(game.battle.running);
    (void)acknowledge();
  }

  // In a list of the party the first member that can still battle, else the first row.
  int firstAbleRow() const {
    const auto& party = game.state.party;
    if (game.menus().rows().size() != party.size()) return 0;
    for (std::size_t i = 0; i < party.size(); ++i) {
      if (party[i].hp > 0) return static_cast<int>(i);
    }
    return 0;
  }

  std::string jasperName() const { return nameOf("hiker_jasper"); }
  std::string nameOf(const std::string& id) const {
    for (const Actor& actor : test::shippedWorld().maps.at("echo_grotto").actors) {
      if (actor.id == id) return actor.name.render(game.localization);
    }
    return id;
  }
  std::int64_t value(const std::string& key) const { return phoneValue(game.state, key); }

  test::ShippedPlayer player{GetParam()};
  test::PlayedGame& game = player.played;
  std::int64_t now = 1700000000;
};

TEST_P(JasperTrip, BeatenSavedCalledAndBeatenAgain) {
  chooseInJaspersMenu(0);
  winTheBattle();
  EXPECT_TRUE(game.state.defeated.contains("hiker_jasper"));
  EXPECT_EQ(value("wins:hiker_jasper"), 1);
  EXPECT_EQ(value("walk:hiker_jasper"), 100);

  chooseInJaspersMenu(2);
  EXPECT_TRUE(game.state.flags.contains("phone_number:hiker_jasper"));
  EXPECT_EQ(value("due:hiker_jasper"), now + 604800);
  player.leaveMenus();

  // A week later, in the village, the arrow keys bring the call after five minutes of play.
  now += 604800;
  game.setCurrentRoom("morgenau");
  (void)game.takeOutputs();
  (void)acknowledge();
  std::vector<Heard> heard;
  for (int press = 0; press < 100 && !game.state.flags.contains("phone_pending:hiker_jasper"); ++press) {
    now += 5;
    heard = player.press(Action::KeyUp);
  }
  ASSERT_TRUE(game.state.flags.contains("phone_pending:hiker_jasper"));
  EXPECT_EQ(game.findFeature<PhoneFeature>()->activePlaySeconds(), 300);
  // The call is heard with the press that brought it, ringing, and is the message that waits.
  EXPECT_TRUE(game.outputQueue().waiting());
  const auto call = std::find_if(heard.begin(), heard.end(),
                                 [](const Heard& one) { return one.sounds == std::vector<std::string>{"phone.ring"}; });
  ASSERT_NE(call, heard.end());
  EXPECT_TRUE(call->text.find(nameOf("hiker_jasper")) != std::string::npos) << call->text;
  (void)acknowledge();

  // The invitation lifts the rest: the rematch starts with a grown team and is won.
  game.setCurrentRoom("echo_grotto");
  (void)game.takeOutputs();
  chooseInJaspersMenu(0);
  ASSERT_TRUE(game.battle.running);
  EXPECT_EQ(game.battle.trainerId, "hiker_jasper");
  // Party strength 42 over a base of 11: the level-9 lead rises by 31.
  EXPECT_EQ(game.battle.opponents.front().level, 40);
  winTheBattle();
  EXPECT_EQ(value("wins:hiker_jasper"), 2);
  EXPECT_FALSE(game.state.flags.contains("phone_pending:hiker_jasper"));
  EXPECT_EQ(value("due:hiker_jasper"), now + 604800);
}

INSTANTIATE_TEST_SUITE_P(Languages, JasperTrip, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
