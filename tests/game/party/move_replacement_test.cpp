// The move list's detail table and the replacement of a known move by a fifth one, with its confirmation.
#include <gtest/gtest.h>

#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using test::kPartyForty;
using test::PartyHarness;

class MoveReplacement : public ::testing::Test {
 protected:
  PartyHarness harness;
  Game& game = *harness.game;

  void SetUp() override {
    Zevuduz learner = PartyHarness::member(kPartyForty, 30);
    learner.moves = {
        {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"cut", 30, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}};
    learner.pendingMove = "ember";
    game.state.party = {learner};
  }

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
  EXPECT_EQ(game.state.party[0].moves[1].pp, 25);
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
  EXPECT_TRUE(game.menus().current().empty());
}

TEST_F(MoveReplacement, HmMovesAreRefusedInTheListAndTheConfirmation) {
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

TEST_F(MoveReplacement, GivingUpKeepsTheMovesAndBackChoosesTheLastRow) {
  harness.chooseRow("replace:0", listRows(), 5);
  const std::vector<GameOutput> preview = game.takeOutputs();
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_TRUE(preview[0].positionAnnouncement);
  EXPECT_TRUE(preview[0].text.starts_with("New move: Ember. Type Fire. Category: special. "));
  EXPECT_TRUE(preview[0].text.ends_with(
      " Power 40, accuracy 100, PP 25 out of 25. This entry only describes the new move. To learn it, choose a known "
      "move to replace."));
  EXPECT_EQ(game.menus().current(), "replace:0");
  harness.chooseRow("replace:0:3", {"Keep", "Forget"}, 0);
  EXPECT_EQ(game.state.party[0].pendingMove, "ember");
  // Keeping the move asks again for the same move.
  EXPECT_EQ(game.menus().current(), "replace:0");
  game.menus().markOpen("replace:0");
  game.menus().replaceRows(listRows());
  game.menus().select(0);
  game.takeOutputs();
  game.action(Action::Back);
  EXPECT_EQ(harness.takeTexts().front(), "Seedlet keeps its moves.");
  EXPECT_EQ(game.state.party[0].moves[3].id, "scratch");
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
}

TEST_F(MoveReplacement, TheDetailTableKeepsTheMovesOfWhenItWasChosen) {
  harness.chooseRow("moves:0", {"Tackle", "Growl", "Cut", "Scratch"}, 1);
  ASSERT_TRUE(game.table().tableViewOpen());
  game.state.party[0].moves[1] = {"ember", 25, 0, {}};
  EXPECT_EQ(game.screen().tableView->provider().title, "Growl");
  EXPECT_THROW(harness.chooseRow("moves:3", {"Tackle"}, 0), std::out_of_range);
}

}  // namespace
}  // namespace yorl
