// The evolution sequence: the level evolution the player confirms or stops, the evolutions that cannot be stopped
// (item, trade partner), the moves learned after growth and the decision that must not touch another Zevuduz; and a
// waiting move's preview, which the game shows as a detail list.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "game/base/terms.h"
#include "game/heard.h"
#include "game/links/battle_links.h"
#include "game/links/pending_learning.h"
#include "game/moves/evolution.h"
#include "game/party/party_fixture.h"

namespace yorl {
namespace {

using test::Heard;
using test::kPartyEvolved;
using test::kPartyEvolving;
using test::kPartyForty;
using test::kPartyFortyOne;
using test::PartyHarness;

// Seedlet (kPartyForty) evolves by level 10 into Emberkit (kPartyFortyOne), whose maximum HP is one higher.
class EvolutionSequence : public ::testing::Test {
 protected:
  PartyHarness harness;
  // The reference is bound by dereferencing harness.game, so harness has to be declared before it:
  // members are initialised in declaration order, and swapping the two lines would read a harness
  // that does not exist yet.
  test::PlayedGame& game = *harness.game;

  // Assigning the list, not appending to it, leaves Seedlet with a single evolution, whatever the
  // harness loaded. The changed base HP makes the maximum of kPartyEvolved differ from that of
  // kPartyEvolving, which the item evolution test needs to show that a fainted member gains
  // nothing from the higher maximum.
  void SetUp() override {
    harness.database.evolutions[kPartyForty] = {Evolution{"level", "", kPartyFortyOne, 10}};
    harness.database.species[kPartyEvolved].baseStats[0] = 98;
  }

  // Sets the evolution mark by hand, so a test can start at the offer without awarding experience
  // first. The instance id is a parameter because an open decision belongs to one particular
  // Zevuduz, and tests with two of them need ids that differ.
  static Zevuduz marked(const std::string& instanceId, std::int32_t hp = 30) {
    Zevuduz member = PartyHarness::member(kPartyForty, hp);
    member.instanceId = instanceId;
    member.pendingEvolution = true;
    return member;
  }

  std::vector<Heard> press(Action action) { return test::pressAndHear(game, action); }

  // Entries without text, such as pure sounds, are left out, so expected lists hold spoken words
  // alone. Tests that care about sounds or cues look at the Heard entries directly.
  static std::vector<std::string> texts(const std::vector<Heard>& heard) {
    std::vector<std::string> said;
    for (const Heard& one : heard) {
      if (!one.text.empty()) said.push_back(one.text);
    }
    return said;
  }

  // Confirms the waiting texts one by one until nothing waits; everything said on the way.
  std::vector<std::string> confirmThrough() {
    std::vector<std::string> said;
    // The guard ends the loop after 30 presses even if each confirmation queues another text. A
    // sequence that never finishes then fails at the expectation below and does not hang the test
    // run.
    for (int guard = 0; guard < 30 && game.outputQueue().waiting(); ++guard) {
      for (std::string& text : texts(press(Action::Confirm))) said.push_back(std::move(text));
    }
    EXPECT_FALSE(game.outputQueue().waiting());
    return said;
  }
};

TEST_F(EvolutionSequence, BackStopsTheEvolutionUntilTheNextLevel) {
  game.state.party = {marked("a")};
  // Outside battle the party key first runs the pass that was left open.
  const std::vector<Heard> offer = press(Action::Party);
  // An assertion and not an expectation, since the following lines index offer[0] and must not run
  // on an empty list.
  ASSERT_EQ(offer.size(), 1U);
  // The question names the keys that answer it.
  EXPECT_EQ(offer[0].text, "What? Seedlet is evolving! Press Enter to let it evolve or Escape to stop it.");
  EXPECT_TRUE(test::hasCue(offer[0], AudioEvent::Evolution));
  EXPECT_TRUE(game.outputQueue().waiting());
  // The mark is cleared when the question is asked, not when it is answered. That is why stopping
  // needs no cleanup of its own and the later party key finds nothing left to offer.
  EXPECT_FALSE(game.state.party[0].pendingEvolution);

  const std::vector<Heard> stopped = press(Action::Back);
  ASSERT_EQ(stopped.size(), 1U);
  EXPECT_EQ(stopped[0].text, "Huh? Seedlet stopped evolving!");
  EXPECT_TRUE(test::hasCue(stopped[0], AudioEvent::MenuCancel));
  // Stopping leaves both the species and the caught list as they were; the new species is
  // registered by a completed evolution, not by the offer.
  EXPECT_EQ(game.state.party[0].species, kPartyForty);
  EXPECT_FALSE(game.state.caught.contains(kPartyFortyOne));
  (void)confirmThrough();

  // Not offered again: the party menu opens.
  (void)press(Action::Party);
  EXPECT_EQ(game.menus().current(), "team");
  game.menus().clear();
  // The next level marks it again.
  game.state.party[0].pendingEvolution = true;
  // Setting the mark again is enough to get the identical question, so an earlier refusal is not
  // remembered anywhere that would suppress a later offer.
  EXPECT_EQ(texts(press(Action::Party)),
            std::vector<std::string>{"What? Seedlet is evolving! Press Enter to let it evolve or Escape to stop it."});
}

// Each case walks the same three steps: the party key asks, the first confirmation congratulates,
// the second plays the cry. The trainer number is what separates the shiny case from the plain
// one: 0 gives the shiny name and the shiny cry, 65535 the ordinary ones.
TEST_F(EvolutionSequence, ConfirmSpeaksOneTextPerConfirmWithTheNewCry) {
  struct Case {
    const char* name;
    std::string nickname;
    std::uint32_t trainerId;
    std::string congratulation;
    std::string cry;
    std::string nameAfter;
  };
  const std::vector<Case> cases = {
      {"plain", "", 65535, "Congratulations! Seedlet evolved into Emberkit!", "cry.4", "Emberkit"},
      {"nicknamed", "Pip", 65535, "Congratulations! Pip evolved into Emberkit!", "cry.4", "Pip"},
      {"shiny", "", 0, "Congratulations! Seedlet (shiny) evolved into Emberkit!", "shiny.4", "Emberkit (shiny)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zevuduz member = marked("a", 30);
    member.nickname = c.nickname;
    member.trainerId = c.trainerId;
    // Measured before the evolution, because the maximum depends on the species and the old value
    // can no longer be read from the party member afterwards.
    const std::int32_t maxBefore = harness.maxHp(member);
    game.state.party = {member};
    // Without this, the species caught in the previous case would still be listed and the check at
    // the end of the loop would pass even if this evolution registered nothing.
    game.state.caught.clear();
    (void)press(Action::Party);
    ASSERT_TRUE(game.outputQueue().waiting());

    const std::vector<Heard> first = press(Action::Confirm);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_EQ(first[0].text, c.congratulation);
    // The success music travels as a named sound, not as a cue, so a confirmed evolution does not
    // repeat the Evolution cue that came with the question.
    EXPECT_TRUE(first[0].cues.empty());
    EXPECT_EQ(first[0].sounds, std::vector<std::string>{"music.evolution_success"});
    const std::vector<Heard> second = press(Action::Confirm);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].text, "Emberkit lets out its new cry.");
    EXPECT_EQ(second[0].sounds, std::vector<std::string>{c.cry});
    (void)confirmThrough();

    const Zevuduz& evolved = game.state.party[0];
    EXPECT_EQ(evolved.species, kPartyFortyOne);
    EXPECT_EQ(evolved.nickname, c.nickname);
    // Current HP grows by the difference between the two maxima, which keeps the damage taken the
    // same. With a maximum one point higher, a member at 30 HP ends at 31 and is not healed to
    // full.
    EXPECT_EQ(evolved.hp, 30 + harness.maxHp(evolved) - maxBefore);
    EXPECT_EQ(localizedZevuduzName(game.localization, evolved, true), c.nameAfter);
    EXPECT_TRUE(game.state.caught.contains(kPartyFortyOne));
  }
}

// The pass finishes one member completely before it turns to the next: moves first, then the
// question, then the evolution. Bud waits until Seedlet's cry has been confirmed, although both
// were marked from the start.
TEST_F(EvolutionSequence, TwoMarkedMembersAreOfferedInPartyOrderEachAfterItsMoves) {
  Zevuduz first = marked("a");
  first.pendingMove = "ember";
  Zevuduz second = marked("b");
  second.nickname = "Bud";
  second.pendingMove = "scratch";
  // Tackle is already known, so the queue yields Scratch and then Leer. The two moves the member
  // starts with plus these two give the four counted below.
  second.pendingMoves = {"tackle", "leer"};
  game.state.party = {first, second};
  std::vector<std::string> said = texts(press(Action::Party));
  // The party key delivers just the first text; the rest comes out one confirmation at a time, so
  // both parts are joined before the whole order is compared. The cry names the species even for
  // Bud, while the other texts use the nickname.
  for (std::string& text : confirmThrough()) said.push_back(std::move(text));
  EXPECT_EQ(
      said,
      (std::vector<std::string>{
          "Seedlet learns Ember.", "What? Seedlet is evolving! Press Enter to let it evolve or Escape to stop it.",
          "Congratulations! Seedlet evolved into Emberkit!", "Emberkit lets out its new cry.", "Bud learns Scratch.",
          "Bud learns Leer.", "What? Bud is evolving! Press Enter to let it evolve or Escape to stop it.",
          "Congratulations! Bud evolved into Emberkit!", "Emberkit lets out its new cry.", "Your Home."}));
  EXPECT_EQ(game.state.party[0].species, kPartyFortyOne);
  EXPECT_EQ(game.state.party[1].species, kPartyFortyOne);
  // The known Tackle was dropped from the queue.
  EXPECT_EQ(game.state.party[1].moves.size(), 4U);
  EXPECT_TRUE(game.state.party[1].pendingMove.empty());
  EXPECT_TRUE(game.state.party[1].pendingMoves.empty());
}

// The new species' own level-up moves are considered after the cry, through the same pending move
// that ordinary growth uses. With free room the move is learned at once; with five known moves the
// player has to choose.
TEST_F(EvolutionSequence, AMoveOfTheNewSpeciesIsLearnedOrOpensTheReplacementMenu) {
  harness.database.species[kPartyFortyOne].levelUpMoves = {LevelUpMove{10, "ember"}};
  for (const bool fiveKnown : {false, true}) {
    SCOPED_TRACE(fiveKnown);
    Zevuduz member = marked("a");
    if (fiveKnown) {
      member.moves = {
          {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}, {"cut", 30, 0, {}}};
    }
    game.state.party = {member};
    (void)press(Action::Party);
    const std::vector<std::string> said = confirmThrough();
    // The question was spoken by the discarded party key press, so index 0 is the congratulation,
    // 1 the cry and 2 the text about the move. At least three entries must exist before they are
    // read.
    ASSERT_GE(said.size(), 3U);
    EXPECT_EQ(said[1], "Emberkit lets out its new cry.");
    if (fiveKnown) {
      EXPECT_EQ(game.menus().current(), "replace:0");
      // The move stays pending while the menu is open, so closing the menu in the test loses no
      // decision; it is settled by choosing a row.
      EXPECT_EQ(game.state.party[0].pendingMove, "ember");
      EXPECT_TRUE(said[2].starts_with("Emberkit wants to learn Ember, but already knows 5 moves.")) << said[2];
      game.menus().clear();
    } else {
      EXPECT_EQ(said[2], "Emberkit learns Ember.");
      EXPECT_EQ(game.state.party[0].moves.back().id, "ember");
      EXPECT_TRUE(game.state.party[0].pendingMove.empty());
    }
  }
}

// Ember waits with Growl and Bite behind it. Skipping Ember drops the known Growl and offers Bite
// under the same menu id; skipping Bite empties the queue and closes the menu. The five known
// moves are untouched throughout.
TEST_F(EvolutionSequence, SkippingAMoveOffersTheNextQueuedOne) {
  Zevuduz member = PartyHarness::member(kPartyForty, 30);
  member.moves = {
      {"tackle", 35, 0, {}}, {"growl", 40, 0, {}}, {"scratch", 35, 0, {}}, {"leer", 30, 0, {}}, {"cut", 30, 0, {}}};
  member.pendingMove = "ember";
  member.pendingMoves = {"growl", "bite"};
  game.state.party = {member};
  // The result is true while something is left for the player, here an open menu. In battle, where
  // the move is simply learned and the evolution waits, the same call returns false.
  EXPECT_TRUE(runPendingLearning(game.whole()));
  EXPECT_EQ(game.menus().current(), "replace:0");
  // The skip row.
  harness.chooseRow("replace:0", game.menus().rows(), 6);
  EXPECT_EQ(game.menus().current(), "replace:0");
  EXPECT_EQ(game.state.party[0].pendingMove, "bite");
  EXPECT_TRUE(game.state.party[0].pendingMoves.empty());
  harness.chooseRow("replace:0", game.menus().rows(), 6);
  EXPECT_TRUE(game.menus().current().empty());
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
  EXPECT_EQ(game.state.party[0].moves.size(), 5U);
}

// The open question remembers whom it was asked about. The replacement sits in the same slot and
// has the same species, so neither of these can tell the two apart; the instance id differs, and
// the confirmation has to leave the newcomer alone.
TEST_F(EvolutionSequence, TheDecisionNeverOverwritesAnotherZevuduz) {
  game.state.party = {marked("a")};
  (void)press(Action::Party);
  ASSERT_TRUE(game.outputQueue().waiting());
  Zevuduz other = PartyHarness::member(kPartyForty, 25);
  other.instanceId = "b";
  other.nickname = "Other";
  game.state.party[0] = other;
  (void)press(Action::Confirm);
  (void)confirmThrough();
  // Compares the whole Zevuduz, so a change to its HP, moves or marks would be noticed as well as
  // a change of species.
  EXPECT_EQ(game.state.party[0], other);
  EXPECT_FALSE(game.state.caught.contains(kPartyFortyOne));

  // A slot that is gone is an error of the action; nothing changes.
  game.state.party = {marked("a")};
  (void)press(Action::Party);
  ASSERT_TRUE(game.outputQueue().waiting());
  game.state.party.clear();
  // The exception passes through the key press to the caller. The party and the caught list are
  // checked afterwards because the throw has to come before anything is written.
  EXPECT_THROW(press(Action::Confirm), std::out_of_range);
  EXPECT_TRUE(game.state.party.empty());
  EXPECT_FALSE(game.state.caught.contains(kPartyFortyOne));
}

TEST_F(EvolutionSequence, AnOfferWhoseCheckNoLongerPassesIsDroppedWithoutAWord) {
  game.state.party = {marked("a")};
  EXPECT_TRUE(runPendingLearning(game.whole()));
  // The offer is already queued as a step, but its text has not been spoken. Level 9 is below the
  // required 10, so the check made when the step runs fails, though the one made when it was
  // queued passed.
  game.state.party[0].level = 9;
  (void)game.takeOutputs();
  // The step runs once the texts before it are through.
  std::vector<std::string> said = texts(press(Action::Repeat));
  for (std::string& text : confirmThrough()) said.push_back(std::move(text));
  for (const std::string& text : said) EXPECT_EQ(text.find("evolving"), std::string::npos) << text;
  EXPECT_FALSE(game.outputQueue().waitingContinuation());
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  EXPECT_EQ(game.state.party[0].species, kPartyForty);
  // The dropped offer also uses up the mark; otherwise the next pass would look at the same member
  // again.
  EXPECT_FALSE(game.state.party[0].pendingEvolution);
}

// Three ways to abandon a sequence while its question is open. Each has to remove the waiting
// continuation, or a later confirmation would evolve a Zevuduz in a state the question was not
// asked in.
TEST_F(EvolutionSequence, ANewGameARestoreAndDroppedMessagesForgetTheDecision) {
  const std::vector<std::pair<const char*, std::function<void()>>> clearers = {
      {"new game", [this] { game.newGame(); }},
      {"restore", [this] { game.restoreState(game.state); }},
      {"stale messages",
       [this] {
         // As after a conversation's choice, outside battle.
         game.outputQueue().startConversation();
         EXPECT_TRUE(game.dropStaleBattleMessages());
       }},
  };
  for (const auto& [name, clear] : clearers) {
    SCOPED_TRACE(name);
    game.state.party = {marked("a")};
    (void)press(Action::Party);
    ASSERT_TRUE(game.outputQueue().waitingContinuation());
    clear();
    EXPECT_FALSE(game.outputQueue().waitingContinuation());
    // A new game may leave the party empty, so the species is checked when there is a member to
    // look at.
    if (!game.state.party.empty()) {
      EXPECT_EQ(game.state.party[0].species, kPartyForty);
    }
  }
}

TEST_F(EvolutionSequence, InBattleTheMarksWaitAndMovesAreStillLearned) {
  Zevuduz member = marked("a");
  member.pendingMove = "ember";
  // The battle keeps the own list aside while it may change the list in force.
  member.savedMoves = member.moves;
  member.temporarySlots = {false, false};
  game.state.party = {member};
  game.battle.running = true;
  EXPECT_FALSE(runPendingLearning(game.whole()));
  // The mark survives the pass and no step is queued, so the evolution can still be offered once
  // the battle is over.
  EXPECT_TRUE(game.state.party[0].pendingEvolution);
  EXPECT_EQ(game.state.party[0].moves.back().id, "ember");
  EXPECT_TRUE(game.outputQueue().deferredSteps().empty());
  game.battle.running = false;
  // The learned move outlasts the battle.
  game.state.party[0].clearBattleState();
  ASSERT_EQ(game.state.party[0].moves.size(), 3U);
  EXPECT_EQ(game.state.party[0].moves.back().id, "ember");
}

// Using the item queues all three texts at once, with no continuation waiting, so there is no
// point at which Back could stop it. The first text accordingly lacks the keys that the level
// evolution names.
TEST_F(EvolutionSequence, ItemEvolutionsCannotBeStoppedAndKeepAFaintedMemberAtZero) {
  struct Case {
    const char* name;
    std::int32_t hp;
  };
  for (const Case c : {Case{"fainted", 0}, Case{"hurt", 12}}) {
    SCOPED_TRACE(c.name);
    Zevuduz member = PartyHarness::member(kPartyEvolving, c.hp);
    const std::int32_t maxBefore = harness.maxHp(member);
    game.state.party = {member};
    game.state.inventory = {{"firestone", 1}};
    game.state.caught.clear();
    harness.items().useItem("firestone", 0);
    const std::vector<GameOutput> outputs = game.takeOutputs();
    ASSERT_EQ(outputs.size(), 3U);
    EXPECT_EQ(outputs[0].text, "What? Cinderclaw is evolving!");
    EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::Evolution});
    EXPECT_EQ(outputs[1].text, "Congratulations! Cinderclaw evolved into Pyrowing!");
    EXPECT_EQ(outputs[2].sounds, std::vector<std::string>{"cry.6"});
    EXPECT_FALSE(game.outputQueue().waitingContinuation());
    const Zevuduz& evolved = game.state.party[0];
    EXPECT_EQ(evolved.species, kPartyEvolved);
    // The usual rule adds the difference of the maxima, but zero stays zero: adding it to a
    // fainted member would revive it.
    EXPECT_EQ(evolved.hp, c.hp == 0 ? 0 : c.hp + harness.maxHp(evolved) - maxBefore);
    // Guards the line above. If both maxima were equal, the fainted case would pass even without
    // its special rule.
    EXPECT_NE(harness.maxHp(evolved), maxBefore);
    EXPECT_TRUE(game.state.caught.contains(kPartyEvolved));
    // Drops what this case left queued, so that the next one starts with exactly its own three
    // outputs.
    game.outputQueue().clearSteps();
  }
}

TEST_F(EvolutionSequence, TheTradePartnerHandsEveryMemberBack) {
  for (const std::int32_t number : {64, 65}) harness.database.species[number].number = number;
  harness.database.evolutions[64] = {Evolution{"trade", "", 65, 0}};
  // Appended, so the trade evolution stands beside the evolutions the species already has.
  harness.database.evolutions[kPartyEvolving].push_back(Evolution{"trade", "", kPartyEvolved, 0});
  struct Case {
    const char* name;
    std::int32_t species;
    std::string held;
    std::int32_t eggSteps;
    std::int32_t speciesAfter;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"trade evolution",
       kPartyEvolving,
       "",
       0,
       kPartyEvolved,
       {"What? Cinderclaw is evolving!", "Congratulations! Cinderclaw evolved into Pyrowing!",
        "Pyrowing lets out its new cry."}},
      {"species 64 ignores its Everstone",
       64,
       "everstone",
       0,
       65,
       {"What? Spoonseer is evolving!", "Congratulations! Spoonseer evolved into Mentavix!",
        "Mentavix lets out its new cry."}},
      {"an Everstone stops the trade evolution",
       kPartyEvolving,
       "everstone",
       0,
       kPartyEvolving,
       {"Vezad: Cinderclaw is back with you. It did not evolve."}},
      {"no trade evolution", kPartyForty, "", 0, kPartyForty, {"Vezad: Seedlet is back with you. It did not evolve."}},
      {"an Egg", kPartyEvolving, "", 100, kPartyEvolving, {"Vezad: Keep that Egg nice and warm with you."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Zevuduz member = PartyHarness::member(c.species, 20);
    member.heldItem = c.held;
    member.eggSteps = c.eggSteps;
    // The traded member sits in the second slot behind another one, so code that always took the
    // first member would fail. The rows are labelled "Other" although the texts name the real
    // species: the row index decides, not its label.
    game.state.party = {PartyHarness::member(kPartyForty, 20), member};
    game.state.caught.clear();
    harness.chooseRow("tradepartner", {"Seedlet", "Other"}, 1);
    EXPECT_EQ(harness.takeTexts(), c.said);
    EXPECT_EQ(game.state.party[1].species, c.speciesAfter);
    // The caught list was cleared above, so the species afterwards may be in it exactly when it
    // changed; a member handed back unevolved registers nothing.
    EXPECT_EQ(game.state.caught.contains(c.speciesAfter), c.speciesAfter != c.species);
    EXPECT_FALSE(game.outputQueue().waitingContinuation());
    // An Egg keeps the menu open; every trade closes it.
    EXPECT_EQ(game.menus().current(), c.eggSteps > 0 ? "tradepartner" : "");
    game.outputQueue().clearSteps();
  }
  // The Egg case comes last and leaves the menu open, so it is closed before the next choice. Row
  // 2 then points past a party of two and has to throw without altering the Egg in slot 1.
  game.menus().clear();
  // A row the party no longer has.
  EXPECT_THROW(harness.chooseRow("tradepartner", {"Seedlet", "Other", "Gone"}, 2), std::out_of_range);
  EXPECT_EQ(game.state.party[1].species, kPartyEvolving);
}

TEST_F(EvolutionSequence, TheTradePartnerTeachesTheMovesOfTheEvolution) {
  harness.database.evolutions[kPartyEvolving].push_back(Evolution{"trade", "", kPartyEvolved, 0});
  harness.database.species[kPartyEvolved].levelUpMoves = {LevelUpMove{10, "ember"}};
  game.state.party = {PartyHarness::member(kPartyEvolving, 20)};
  harness.chooseRow("tradepartner", {"Cinderclaw"}, 0);
  const std::vector<std::string> said = harness.takeTexts();
  // Three texts belong to the evolution and the fourth to the move. The partner's evolution
  // therefore ends in the same learning pass as one by level.
  ASSERT_EQ(said.size(), 4U);
  EXPECT_EQ(said[3], "Pyrowing learns Ember.");
  EXPECT_EQ(game.state.party[0].moves.back().id, "ember");
}

TEST_F(EvolutionSequence, TheTradePartnerDescribesTheRow) {
  game.state.party = {PartyHarness::member(kPartyForty, 20)};
  // The menu is set up directly with one row, so the help can be asked for without choosing the
  // row, which would start the trade.
  game.menus().markOpen("tradepartner");
  game.menus().replaceRows({"Seedlet"});
  const std::vector<std::string> help = harness.helpOf(0);
  ASSERT_FALSE(help.empty());
  EXPECT_NE(help[0].find("Seedlet"), std::string::npos) << help[0];
}

// A member waiting to learn Ember, whose move preview the game shows as a detail list.
class GrowthQueuePreview : public ::testing::Test {
 protected:
  PartyHarness harness;
  test::PlayedGame& game = *harness.game;

  // Builds a one-member party whose known moves are exactly the given ids. The returned reference
  // points into that party, so it must not be used after the party is assigned again.
  Zevuduz& learner(const std::vector<std::string>& moves) {
    Zevuduz member = PartyHarness::member(kPartyForty, 30, 30);
    member.nickname = "Seedlet";
    member.moves.clear();
    for (const std::string& id : moves) member.moves.push_back(ZevuduzMove{id, 10, 0, {}});
    member.pendingMove = "ember";
    game.state.party = {member};
    return game.state.party[0];
  }
};

TEST_F(GrowthQueuePreview, ThePreviewSpeaksAndStaysAndKeepReturnsWithTheMoveStillOffered) {
  learner({"tackle", "growl", "cut", "scratch", "leer"});
  ASSERT_TRUE(game.feature<BattleOperations>().processPendingLearning());
  // Discards the texts of the opening, so that the single text taken below is the preview alone.
  game.takeOutputs();
  // Rows 0 to 4 are the known moves and row 5 the new one. Choosing it reads the details and
  // changes neither the menu nor the pending move.
  harness.chooseRow("replace:0", game.menus().rows(), 5);
  const std::vector<std::string> preview = harness.takeTexts();
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_TRUE(preview[0].starts_with("New move: Ember. Type Fire. Category: special. ")) << preview[0];
  EXPECT_EQ(game.menus().current(), "replace:0");

  harness.chooseRow("replace:0", game.menus().rows(), 1);
  ASSERT_EQ(game.menus().current(), "replace:0:1");
  // Keeping the move comes first and is where the menu opens, so a hasty second confirmation loses
  // nothing; replacing takes a deliberate step to row 1.
  EXPECT_EQ(game.menus().rows(), (std::vector<std::string>{"Keep Growl", "Replace Growl with Ember"}));
  EXPECT_EQ(harness.takeTexts(),
            std::vector<std::string>{"Should Seedlet forget Growl and learn Ember? Keep Growl. 1 of 2"});
  // The prompt is also stored as the last text, including the selected row and its position.
  EXPECT_EQ(game.outputQueue().lastText(), "Should Seedlet forget Growl and learn Ember? Keep Growl. 1 of 2");
  harness.chooseRow("replace:0:1", game.menus().rows(), 0);
  EXPECT_EQ(game.menus().current(), "replace:0");
  EXPECT_EQ(game.state.party[0].pendingMove, "ember");
  EXPECT_EQ(game.state.party[0].moves[1].id, "growl");
}

}  // namespace
}  // namespace yorl
