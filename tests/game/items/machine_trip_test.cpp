// Teaching machines from the Zevuduz's side on the shipped world, pressed as keys in English and German: the Bag's
// row for machines, the partner, a TM that needs a move replaced (declined once, then taught into the first slot) and
// an HM after it, which stays in the Bag. Every step is heard in the player's language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/gen4/tables.h"
#include "content/zevuduz_creation.h"
#include "game/base/terms.h"
#include "game/shipped_player.h"

namespace yorl {
namespace {

using test::anyHeard;
using test::Heard;
using test::shippedWorld;

// What the lesson must hear, per language.
struct LessonTexts {
  std::string language;
  std::string machinesRow;
  std::string tmRow;
  std::string hmRow;
  std::string keptMoves;
  std::string learnedToxic;
  std::string learnedCut;
  std::string nothingLeft;
};

void PrintTo(const LessonTexts& texts, std::ostream* out) { *out << texts.language; }

// Five known moves without Toxic or Cut, so that both machines ask which move to replace.
std::vector<ZevuduzMove> fiveMoves(const Database& world) {
  std::vector<ZevuduzMove> moves;
  for (const char* id : {"tackle", "growl", "scratch", "ember", "leer"}) {
    moves.push_back(ZevuduzMove{id, world.moves.at(id).pp, 0, std::nullopt});
  }
  return moves;
}

class MachineLesson : public ::testing::TestWithParam<LessonTexts> {};

TEST_P(MachineLesson, ATmWithAReplacementAndAnHmFromThePartnersListByKeys) {
  const LessonTexts& expected = GetParam();
  test::ShippedPlayer player(expected.language);
  test::PlayedGame& game = player.played;
  const Database& world = shippedWorld();
  Zevuduz partner = createZevuduz(world, 4, 20, nullptr, kContentTrainerId);
  partner.moves = fiveMoves(world);
  ASSERT_TRUE(gen4::machineCompatible(partner.species, "pt_tm06"));
  ASSERT_TRUE(gen4::machineCompatible(partner.species, "pt_hm01"));
  game.state.party = {partner};
  game.state.inventory = {{"potion", 1}, {"pt_tm06", 1}, {"pt_hm01", 1}};

  (void)player.press(Action::Bag);
  ASSERT_EQ(game.menus().current(), "inventory");
  (void)player.choose(expected.machinesRow);
  ASSERT_EQ(game.menus().current(), "machinetargets");
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "machineitems");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{expected.hmRow, expected.tmRow}))
      << "machines follow their item ids";

  // Declining keeps the moves and the TM.
  (void)player.choose(expected.tmRow);
  ASSERT_EQ(game.menus().current(), "itemmove:pt_tm06:0");
  ASSERT_EQ(game.menus().rows().size(), 7u);
  EXPECT_TRUE(anyHeard(player.chooseAt(6), expected.keptMoves));
  EXPECT_EQ(player.count("pt_tm06"), 1);
  EXPECT_EQ(game.state.party[0].moves, fiveMoves(world));

  // Taught into the first slot: the TM is used up and the list opens again without it, quietly.
  ASSERT_EQ(game.menus().current(), "machineitems") << "declining returns to the partner's machines";
  (void)player.choose(expected.tmRow);
  (void)player.chooseAt(0);
  ASSERT_EQ(game.menus().current(), "itemmove:pt_tm06:0:0");
  std::vector<Heard> heard = player.chooseAt(1);
  EXPECT_TRUE(anyHeard(heard, expected.learnedToxic)) << (heard.empty() ? "" : heard.front().text);
  EXPECT_EQ(game.state.party[0].moves[0].id, "toxic");
  EXPECT_EQ(player.count("pt_tm06"), 0);
  ASSERT_EQ(game.menus().current(), "machineitems");
  EXPECT_EQ(game.menus().rows(), std::vector<std::string>{expected.hmRow});

  // The HM replaces the second move and stays; nothing is left to learn.
  (void)player.chooseAt(0);
  (void)player.chooseAt(1);
  ASSERT_EQ(game.menus().current(), "itemmove:pt_hm01:0:1");
  heard = player.chooseAt(1);
  EXPECT_TRUE(anyHeard(heard, expected.learnedCut));
  EXPECT_TRUE(anyHeard(heard, expected.nothingLeft)) << (heard.empty() ? "" : heard.back().text);
  EXPECT_EQ(game.state.party[0].moves[1].id, "cut");
  EXPECT_EQ(player.count("pt_hm01"), 1);
  EXPECT_EQ(game.menus().current(), "machinetargets");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, MachineLesson,
    ::testing::Values(LessonTexts{"en", "TMs and HMs for a Dizirud", "TM06 Toxic, Toxic, in your Bag: 1",
                                  "HM01 Cut, Cut, in your Bag: 1", "Emberkit keeps its moves.",
                                  "Emberkit learns Toxic.", "Emberkit learns Cut.",
                                  "There are no new TMs or HMs in your Bag that Emberkit can learn."},
                      LessonTexts{"de", "TMs und VMs für ein Dizirud", "TM06 Toxin, Toxin, im Beutel: 1",
                                  "VM01 Zerschneider, Zerschneider, im Beutel: 1",
                                  "Glutechse behält die bisherigen Attacken.", "Glutechse erlernt Toxin.",
                                  "Glutechse erlernt Zerschneider.",
                                  "In deinem Beutel gibt es keine neuen TMs oder VMs, die Glutechse erlernen kann."}),
    [](const ::testing::TestParamInfo<LessonTexts>& info) { return info.param.language; });

}  // namespace
}  // namespace yorl
