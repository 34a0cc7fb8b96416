// The Enter that closes a result message says where the keys act now, on the shipped world in English and German: an
// Egg hatching on a walk and the end of Davu's mirror battle in the Trainer House are followed by the place's name,
// not by a silence until the next key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::Heard;

struct Said {
  std::string hatched;
  std::string route;
  std::string davu;
  std::string mirror;
  std::string restored;
  std::string house;
};

Said saidIn(const std::string& language) {
  if (language == "de") {
    return {"Keimling ist geschlüpft",
            "Wiesentor.",
            "Trainer Davu",
            "Spiegelkampf beginnen",
            "Dein Team und dein Beutel sind wieder so wie vor dem Übungskampf.",
            "Trainerhaus."};
  }
  return {"Seedlet hatched!",
          "Meadow Gate.",
          "Trainer Davu",
          "Start mirror battle",
          "Your party and Bag are back to how they were before the practice battle.",
          "Trainer House."};
}

class ClosedMessageTrip : public ::testing::TestWithParam<const char*> {
 protected:
  test::ShippedPlayer player{GetParam()};
  test::PlayedGame& game = player.played;
  const Said said = saidIn(GetParam());

  void standIn(const std::string& room, std::vector<Zevuduz> party) {
    State state = game.state;
    state.party = std::move(party);
    state.map = room;
    state.flags.insert("intro_rival:done");
    state.defeated = {"rival_voduz_0", "wegwache_finn"};
    state.repel = 200;
    game.restoreState(state);
    (void)game.takeOutputs();
  }

  // A partner whose one move ends a battle in a blow or two.
  static Zevuduz partner() {
    Zevuduz strong = createZevuduz(test::shippedWorld(), 1, 100, nullptr, 65535);
    strong.moves = {ZevuduzMove{"earthquake", test::shippedWorld().moves.at("earthquake").pp, 0, std::nullopt}};
    return strong;
  }

  // Every press until nothing waits, no battle runs and no step is left; the texts heard, in order.
  std::vector<std::string> settle(std::vector<Heard> heard) {
    for (int guard = 0; guard < 400 && (game.battle.running || game.outputQueue().waiting() ||
                                        !game.outputQueue().deferredSteps().empty());
         ++guard) {
      const std::string& menu = game.menus().current();
      if (!game.outputQueue().waiting() && (menu == "battle" || menu.starts_with("moves"))) game.menus().select(0);
      const std::vector<Heard> more = player.press(Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
    std::vector<std::string> texts;
    for (const Heard& one : heard) {
      if (!one.text.empty()) texts.push_back(one.text);
    }
    return texts;
  }

  // The text heard right after the first one that begins with the result; empty when there is none.
  static std::string heardAfter(const std::vector<std::string>& texts, const std::string& result) {
    const auto found = std::find_if(texts.begin(), texts.end(),
                                    [&result](const std::string& text) { return text.starts_with(result); });
    if (found == texts.end() || found + 1 == texts.end()) return {};
    return *(found + 1);
  }
};

TEST_P(ClosedMessageTrip, AnEggHatchedOnAWalkIsFollowedByThePlace) {
  Zevuduz egg = createZevuduz(test::shippedWorld(), 1, 1, nullptr, 65535);
  egg.eggSteps = 1;
  standIn("morgenau", {partner(), egg});
  game.state.hatchSteps = 1000;
  const std::vector<std::string> texts = settle(player.press(Action::Down));
  ASSERT_EQ(game.state.map, "route1");
  EXPECT_EQ(heardAfter(texts, said.hatched), said.route) << ::testing::PrintToString(texts);
}

TEST_P(ClosedMessageTrip, TheEndOfAMirrorBattleIsFollowedByThePlace) {
  standIn("zavuziz_trainerhaus", {partner()});
  (void)player.talkTo(said.davu);
  (void)test::confirmWaiting(game);
  std::vector<Heard> heard = player.choose(said.mirror);
  const std::vector<std::string> texts = settle(std::move(heard));
  ASSERT_FALSE(game.battle.running);
  EXPECT_EQ(heardAfter(texts, said.restored), said.house) << ::testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ClosedMessageTrip, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl
