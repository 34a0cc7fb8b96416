// The replacement of a known move by a fifth one, with its confirmation. (Giving up by Back, the new move's preview
// and the move list's detail table, which the game shows, are in the party scenario tests.)
#include <gtest/gtest.h>

#include "game/party/party_menu_bench.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::kPartyForty;
using test::PartyMenuBench;

// Gives a single member five known moves and a waiting Ember, then walks the two menus of a
// replacement. "replace:0" lists the moves of party member 0, and choosing a slot there leads to
// "replace:0:1", whose row 1 carries the replacement out. The tests compare menu, moves and
// pendingMove after the choices.
class MoveReplacement : public ::testing::Test {
 protected:
  PartyMenuBench harness;
  BenchGame& game = harness.game;

  void SetUp() override {
    Zevuduz learner = PartyMenuBench::member(kPartyForty, 30);
    // The HM move Cut sits in slot 2, where the refusal test picks it.
    learner.moves = {
        {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"cut", 30, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}};
    learner.pendingMove = "ember";
    game.state.party = {learner};
  }

  // Slot numbers equal row numbers for the known moves, with the new move and the way out after
  // them.
  std::vector<std::string> listRows() {
    return {"Tackle", "Growl", "Cut", "Scratch", "Leer", "New: Ember", "Do not learn"};
  }
};

TEST_F(MoveReplacement, ConfirmingASlotForgetsItsMoveWithTheLevelUpSound) {
  harness.chooseRow("replace:0", listRows(), 1);
  EXPECT_EQ(game.menus().current(), "replace:0:1");
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Keep Growl", "Replace Growl with Ember"}));
  game.takeOutputs();
  harness.chooseRow("replace:0:1", game.menus().rows(), 1);
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_FALSE(outputs.empty());
  EXPECT_EQ(outputs[0].text, "Seedlet forgets Growl and learns Ember.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::LevelUp});
  EXPECT_EQ(game.state.party[0].moves[1].id, "ember");
  // The new move starts with Ember's own 25 PP, not with the 40 Growl had.
  EXPECT_EQ(game.state.party[0].moves[1].pp, 25);
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
  EXPECT_TRUE(game.menus().current().empty());
}

TEST_F(MoveReplacement, HmMovesAreRefusedInTheListAndTheConfirmation) {
  // Both steps have to refuse on their own, since the confirmation can also be opened directly.
  // The first refusal changes nothing, so the second pass can use the same game.
  for (const std::string id : {"replace:0", "replace:0:2"}) {
    harness.chooseRow(id, id == "replace:0" ? listRows() : std::vector<std::string>{"Keep", "Forget"},
                      id == "replace:0" ? 2 : 1);
    EXPECT_EQ(harness.takeTexts(),
              std::vector<std::string>{"Only the Move Deleter can help your Dizirud forget this HM move."})
        << id;
    EXPECT_EQ(game.menus().current(), id);
    EXPECT_EQ(game.state.party[0].moves[2].id, "cut");
    EXPECT_EQ(game.state.party[0].pendingMove, "ember");
  }
}

}  // namespace
}  // namespace yorl
