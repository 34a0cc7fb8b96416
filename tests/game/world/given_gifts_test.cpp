// A gift is handed over once, in English and in German. Zezu's won battle hands over the Surf Badge, the Fly machine
// and her TM, and every later talk to her says her words without offering a machine again or giving one. Across the
// shipped world, no character whose battle, quest or story step is over hands something over again on a later talk,
// and none promises in those words a gift that it does not hand over.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "game/heard.h"
#include "game/links/world_links.h"
#include "game/shipped_world.h"

namespace yorl::test {
namespace {

// Every draw gives its upper bound: every attack hits and no step meets a wild Zevuduz.
class BattleDrawsHigh final : public Random {
 public:
  std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi; }
};

struct GiftWords {
  std::string english;
  std::string german;
};

class GivenGifts : public ::testing::TestWithParam<const char*> {
 protected:
  GivenGifts() : kept(shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    (void)game.takeOutputs();
  }

  bool german() const { return std::string(GetParam()) == "de"; }
  const std::string& in(const GiftWords& said) const { return german() ? said.german : said.english; }

  // Words that hand a thing over: "Take this/these/a …", "Take the …" opening a sentence, "Nimm diese/den/einen …".
  bool promisesGift(const std::string& text) const {
    static const std::regex english(R"(\b[Tt]ake (this|these|it|them|a|an|one|some)\b|\bTake the\b)");
    static const std::regex germanWords(
        R"(\b[Nn]imm (diese[nrs]?|dies|die|den|das|ihn|sie|es|auch|eine[nrs]?|ein|etwas)\b)");
    return std::regex_search(text, german() ? germanWords : english);
  }

  // What a talk handed over: every item the Bag holds more of, and the Dizirud the party gained.
  static std::vector<std::string> handedOver(const State& before, const State& after) {
    std::vector<std::string> given;
    for (const auto& [item, count] : after.inventory) {
      if (count > before.bagCount(item)) given.push_back(item);
    }
    if (after.party.size() > before.party.size()) given.push_back("a Dizirud");
    return given;
  }

  std::vector<std::string> press(Action action) {
    std::vector<std::string> heard;
    for (const Heard& one : pressAndHear(game, action)) {
      if (!one.text.empty()) heard.push_back(one.text);
    }
    return heard;
  }

  // Opens the room list and talks to the character of the name; everything said until nothing waits.
  std::vector<std::string> talkTo(const std::string& name) {
    game.menus().clear();
    (void)press(Action::Confirm);
    const std::vector<std::string>& rows = game.menus().rows();
    const auto row = std::find(rows.begin(), rows.end(), name);
    if (row == rows.end()) {
      ADD_FAILURE() << "no row " << name << " in " << ::testing::PrintToString(rows);
      return {};
    }
    game.menus().select(static_cast<std::int32_t>(row - rows.begin()));
    std::vector<std::string> heard = press(Action::Confirm);
    for (int guard = 0; guard < 20 && game.outputQueue().waiting() && !game.battle.running; ++guard) {
      const std::vector<std::string> more = press(Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
    return heard;
  }

  // Fights with the first move and takes every waiting text until the battle is over and nothing waits.
  std::vector<std::string> settle() {
    std::vector<std::string> heard;
    for (int guard = 0; guard < 400 && (game.battle.running || game.outputQueue().waiting() ||
                                        !game.outputQueue().deferredSteps().empty());
         ++guard) {
      if (!game.outputQueue().waiting() && game.menus().current() == "battle") game.menus().select(0);
      if (!game.outputQueue().waiting() && game.menus().current().starts_with("moves")) game.menus().select(0);
      const std::vector<std::string> more = press(Action::Confirm);
      heard.insert(heard.end(), more.begin(), more.end());
    }
    return heard;
  }

  static std::string joined(const std::vector<std::string>& heard) {
    std::string all;
    for (const std::string& text : heard) all += text + "\n";
    return all;
  }

  BattleDrawsHigh random;
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
};

TEST_P(GivenGifts, ZezuHandsOverHerMachinesOnceAndThenOnlySpeaks) {
  State state = game.state;
  // Psychic at its most PP ends each of the Surf Gym leader's battles in a blow or two.
  Zevuduz partner = createZevuduz(shippedWorld(), 65, 100, nullptr, static_cast<std::int32_t>(state.trainerId));
  partner.moves = {ZevuduzMove{"psychic_m", shippedWorld().moves.at("psychic_m").pp * 8 / 5, 3, std::nullopt}};
  state.party = {partner};
  state.defeated = {"rival_voduz_0", "wegwache_finn"};
  for (const auto& [leader, trainers] : shippedWorld().arenas) {
    if (leader == "leader_brisalia") {
      state.defeated.insert(trainers.begin(), trainers.end());
    } else {
      state.defeated.insert(leader);
    }
  }
  state.flags.insert("intro_rival:done");
  state.map = "brisalia_arena";
  game.restoreState(state);
  (void)game.takeOutputs();
  const std::string zezu = in({"Gym Leader Zezu", "Arenaleiterin Zezu"});

  std::vector<std::string> heard = talkTo(zezu);
  ASSERT_TRUE(game.battle.running) << joined(heard);
  heard = settle();
  ASSERT_TRUE(game.state.defeated.contains("leader_brisalia")) << joined(heard);
  const std::string handOver = joined(heard);
  EXPECT_NE(handOver.find(in({"Zezu gives you HM02 Fly.", "Zezu überreicht dir VM02 Fliegen."})), std::string::npos)
      << handOver;
  EXPECT_NE(handOver.find(in({"Gym Leader Zezu gives you TM03 Water Pulse for your victory!",
                              "Arenaleiterin Zezu gibt dir TM03 Wasserpuls für deinen Sieg!"})),
            std::string::npos)
      << handOver;
  EXPECT_EQ(game.state.bagCount("pt_hm02"), 1);
  EXPECT_EQ(game.state.bagCount("pt_tm03"), 1);

  // Each later talk says her words alone: no machine is offered or given again.
  const std::string words =
      in({"Gym Leader Zezu: The Surf Badge is yours. With Fly you can return to every town you "
          "have seen.",
          "Arenaleiterin Zezu: Der Brandungs-Orden gehört dir. Mit Fliegen kehrst du in jede "
          "Stadt zurück, die du gesehen hast."});
  for (int talk = 0; talk < 2; ++talk) {
    SCOPED_TRACE(talk);
    heard = talkTo(zezu);
    // Her words closed the room's list: the place follows them.
    EXPECT_EQ(heard, (std::vector<std::string>{words, in({"Brisalia Surf Gym.", "Brandungsarena Brisalia."})}));
    EXPECT_FALSE(promisesGift(joined(heard))) << joined(heard);
    EXPECT_EQ(game.state.bagCount("pt_hm02"), 1);
    EXPECT_EQ(game.state.bagCount("pt_tm03"), 1);
  }
}

// Every character of the shipped world whose words after its task are said again on each later talk: with the
// battle won, the quest or story step done and a leader's gift delivered, talking to it hands nothing over again, and
// its words promise nothing it does not hand over.
TEST_P(GivenGifts, NoCharacterHandsOverAgainOrPromisesAGiftOnceItsTaskIsDone) {
  std::vector<std::string> givenAgain;
  std::vector<std::string> promisedOnly;
  for (const auto& [roomId, room] : shippedWorld().maps) {
    for (const Actor& actor : room.actors) {
      const std::string after = actor.afterDialogue.render(game.localization);
      if (after.empty()) continue;
      State state = game.state;
      state.party = {createZevuduz(shippedWorld(), 1, 60, nullptr, static_cast<std::int32_t>(state.trainerId))};
      state.defeated = {"rival_voduz_0", "wegwache_finn", actor.id};
      state.flags = {"intro_rival:done", "quest:" + actor.id, "story:" + actor.id, "leader-gift:" + actor.id};
      state.map = roomId;
      game.restoreState(state);
      (void)game.takeOutputs();
      game.menus().clear();
      (void)game.takeOutputs();
      const State before = game.state;
      game.featureContext().core.interact(actor);
      std::vector<std::string> heard;
      for (const Heard& one : confirmWaiting(game)) heard.push_back(one.text);
      for (const GameOutput& output : game.takeOutputs()) heard.push_back(output.text);
      const std::vector<std::string> given = handedOver(before, game.state);
      if (!given.empty()) {
        givenAgain.push_back(actor.id + ": " + ::testing::PrintToString(given));
      } else if (promisesGift(joined(heard))) {
        promisedOnly.push_back(actor.id + ": " + joined(heard));
      }
    }
  }
  EXPECT_TRUE(givenAgain.empty()) << ::testing::PrintToString(givenAgain);
  EXPECT_TRUE(promisedOnly.empty()) << ::testing::PrintToString(promisedOnly);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GivenGifts, ::testing::Values("en", "de"));

}  // namespace
}  // namespace yorl::test
