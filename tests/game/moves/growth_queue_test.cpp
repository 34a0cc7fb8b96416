// Level growth: the move queue, the replacement menu's rows and openings, the confirmation, and the detail texts
// of a move (type and category with Hidden Power's own type, priority, the rows of the replacement menu).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/content_records.h"
#include "game/base/feature_groups.h"
#include "game/battle/battle_feature.h"
#include "game/battle/flow/experience_awards.h"
#include "game/links/move_rules.h"
#include "game/links/move_texts.h"
#include "game/links/pending_learning.h"
#include "game/moves/growth_text.h"
#include "game/party/party_menu_bench.h"

namespace yorl {
namespace {

using test::BenchGame;
using test::kPartyForty;
using test::PartyMenuBench;

// Every move gets 10 PP, which is where the "10 out of 35" in the detail tests comes from.
std::vector<ZevuduzMove> knownMoves(const std::vector<std::string>& ids) {
  std::vector<ZevuduzMove> moves;
  for (const std::string& id : ids) moves.push_back(ZevuduzMove{id, 10, 0, {}});
  return moves;
}

class GrowthQueue : public ::testing::Test {
 protected:
  PartyMenuBench harness;
  // Refers into harness, which therefore has to stay declared above it.
  BenchGame& game = harness.game;

  // An empty pending id means that nothing waits, which the experience test uses so that the
  // level-up itself fills the queue. Each call replaces the whole party, so take the returned
  // reference anew after a second call.
  Zevuduz& learner(const std::vector<std::string>& moves, const std::string& pending = "ember") {
    Zevuduz member = PartyMenuBench::member(kPartyForty, 30, 30);
    member.nickname = "Seedlet";
    member.moves = knownMoves(moves);
    member.pendingMove = pending;
    game.state.party = {member};
    return game.state.party[0];
  }
};

// advancePendingMove gives up the current move without learning it, then takes the first queued
// move the Zevuduz does not know. If all queued moves are known, as with Tackle and Growl in the
// last case, both the pending move and the queue end up empty.
TEST_F(GrowthQueue, TheQueueMovesOnToTheNextMoveNotYetKnown) {
  struct Case {
    std::string pending;
    std::vector<std::string> queue;
    std::string next;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"ember", {}, "", {}},
      {"ember", {"watergun", "thundershock"}, "watergun", {"thundershock"}},
      // A queued move the Zevuduz learned in the meantime is dropped without an offer.
      {"ember", {"tackle", "watergun"}, "watergun", {}},
      {"ember", {"tackle", "growl"}, "", {}},
  };
  for (const Case& c : cases) {
    Zevuduz member = PartyMenuBench::member(kPartyForty, 30, 30);
    member.moves = knownMoves({"tackle", "growl"});
    member.pendingMove = c.pending;
    member.pendingMoves = c.queue;
    advancePendingMove(member);
    EXPECT_EQ(member.pendingMove, c.next) << c.queue.size();
    EXPECT_EQ(member.pendingMoves, c.left) << c.queue.size();
  }
}

// Follows two moves from the experience award to the last decision. Surf, an HM move, occupies the
// third slot so that one refused choice is covered on the way.
TEST_F(GrowthQueue, TwoMovesAtOneLevelAreOfferedOneAfterTheOther) {
  harness.database.species[kPartyForty].levelUpMoves = {{31, "ember"}, {31, "watergun"}};
  Zevuduz& member = learner({"tackle", "growl", "surf", "scratch", "leer"}, "");
  member.experience = 27000;  // level 30 of the medium curve; 29791 is level 31
  // 27000 plus 2791 is 29791, the exact threshold of level 31. Reaching the threshold is enough
  // for the level, and with nothing to spare no second level can blur the list of events.
  const std::vector<GrowthEvent> events =
      awardExperience(harness.database, member, 2791, "home", 12, false, game.state.party);
  std::vector<std::string> texts;
  for (const GrowthEvent& event : events) texts.push_back(growthEventText(harness.bench.tools(), event));
  EXPECT_EQ(texts, (std::vector<std::string>{"Seedlet grew to level 31.", "Seedlet can learn Ember.",
                                             "Seedlet can learn Water Gun."}));
  // With five moves known, neither new move can be learned at once: the first one becomes the
  // pending move and the second waits behind it, in the order of the species' list.
  EXPECT_EQ(member.pendingMove, "ember");
  EXPECT_EQ(member.pendingMoves, std::vector<std::string>{"watergun"});

  game.takeOutputs();
  ASSERT_TRUE(game.feature<BattleOperations>().processPendingLearning());
  ASSERT_EQ(game.menus().current(), "replace:0");
  // Five known moves, the preview of the new move and the skip row make seven; the row numbers
  // chosen below rely on this layout.
  ASSERT_EQ(game.menus().rows().size(), 7u);
  game.takeOutputs();
  // The slot holding Surf is refused and the menu stays.
  harness.chooseRow("replace:0", game.menus().rows(), 2);
  EXPECT_EQ(harness.takeTexts(),
            std::vector<std::string>{"Only the Move Deleter can help your Dizirud forget this HM move."});
  EXPECT_EQ(game.menus().current(), "replace:0");
  // Skipping the first offer brings the queued one.
  harness.chooseRow("replace:0", game.menus().rows(), 6);
  const std::vector<std::string> afterSkip = harness.takeTexts();
  ASSERT_FALSE(afterSkip.empty());
  EXPECT_EQ(afterSkip.front(), "Seedlet keeps its moves.");
  // Skipping advances the queue straight away, and the menu keeps its id but now shows Water Gun
  // in row 5.
  EXPECT_EQ(member.pendingMove, "watergun");
  EXPECT_EQ(game.menus().current(), "replace:0");
  EXPECT_EQ(game.menus().rows().at(5), "New: Water Gun – description");
  // Replacing settles the last offer; outside battle nothing else is due, so no menu stays open.
  harness.chooseRow("replace:0", game.menus().rows(), 0);
  ASSERT_EQ(game.menus().current(), "replace:0:0");
  game.takeOutputs();
  harness.chooseRow("replace:0:0", game.menus().rows(), 1);
  EXPECT_EQ(harness.takeTexts().front(), "Seedlet forgets Tackle and learns Water Gun.");
  EXPECT_EQ(member.moves[0].id, "watergun");
  EXPECT_TRUE(member.pendingMove.empty());
  EXPECT_TRUE(game.menus().current().empty());
}

// Below five moves no decision is needed: the move is appended, the pending id is cleared and the
// call returns false because no menu was opened. The text comes with the level-up cue.
TEST_F(GrowthQueue, FourKnownMovesLearnAtOnceAndFiveOpenTheMenu) {
  learner({"tackle", "growl", "scratch", "leer"});
  game.takeOutputs();
  EXPECT_FALSE(game.feature<BattleOperations>().processPendingLearning());
  const std::vector<GameOutput> outputs = game.takeOutputs();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_EQ(outputs[0].text, "Seedlet learns Ember.");
  EXPECT_EQ(outputs[0].cues, std::vector<AudioEvent>{AudioEvent::LevelUp});
  EXPECT_EQ(game.state.party[0].moves.back().id, "ember");
  EXPECT_TRUE(game.state.party[0].pendingMove.empty());
}

// The row count is the known moves plus one for the preview, plus one more when skipping is
// allowed: 5 + 1 + 1 = 7, 5 + 1 = 6 and 4 + 1 = 5. The four-move case shows that the menu builds
// its rows from the actual list and not from a fixed size.
TEST_F(GrowthQueue, TheReplacementMenuOpensOnThePreviewWithOrWithoutSkip) {
  struct Case {
    std::vector<std::string> moves;
    bool skip;
    std::size_t rows;
    std::string position;
  };
  const Case cases[] = {
      {{"tackle", "growl", "cut", "scratch", "leer"}, true, 7, "6 of 7"},
      {{"tackle", "growl", "cut", "scratch", "leer"}, false, 6, "6 of 6"},
      {{"tackle", "growl", "cut", "scratch"}, false, 5, "5 of 5"},
  };
  for (const Case& c : cases) {
    const Zevuduz& member = learner(c.moves);
    game.takeOutputs();
    harness.party().openMoveReplacementMenu("replace:0", member, "ember", c.skip);
    ASSERT_EQ(game.menus().rows().size(), c.rows) << c.skip;
    // The selection counts from zero and the spoken position from one, so with five moves
    // selection 5 is read as "6 of 7".
    EXPECT_EQ(game.menus().selection(), static_cast<std::int32_t>(c.moves.size()));
    EXPECT_EQ(game.menus().rows()[0], "Replace Tackle with Ember");
    EXPECT_EQ(game.menus().rows()[c.moves.size()], "New: Ember – description");
    if (c.skip) {
      EXPECT_EQ(game.menus().rows().back(), "Do not learn the new move");
    }
    const std::vector<GameOutput> opening = game.takeOutputs();
    ASSERT_EQ(opening.size(), 1u);
    const std::string expectedStart = "Seedlet wants to learn Ember, but already knows " +
                                      std::to_string(c.moves.size()) + " moves. New move: Ember.";
    // The beginning and the end are checked separately, because the details of the new move stand
    // between them.
    EXPECT_TRUE(opening[0].text.starts_with(expectedStart)) << opening[0].text;
    EXPECT_TRUE(opening[0].text.ends_with(" New: Ember – description. " + c.position)) << opening[0].text;
    EXPECT_EQ(game.outputQueue().lastText(), opening[0].text);
  }
}

TEST_F(GrowthQueue, EachRowOfTheMenuHasItsDetail) {
  const Zevuduz& member = learner({"tackle", "growl", "cut", "scratch", "leer"});
  // The expected texts below are built from these results, so that loop checks what the menu adds
  // around the detail. Tackle's own wording is pinned down by the two lines after this one.
  const std::string tackle = harness.party().moveFullDetail(member, 0);
  const std::string cut = harness.party().moveFullDetail(member, 2);
  EXPECT_TRUE(tackle.starts_with("Tackle. Type Normal. Category: physical. ")) << tackle;
  EXPECT_TRUE(tackle.ends_with(" Power 35, accuracy 95, PP 10 out of 35.")) << tackle;
  struct Case {
    int row;
    std::string expected;
  };
  const Case cases[] = {
      {0, "Current move: " + tackle + " This move will only be replaced after you confirm."},
      {2, "Current move: " + cut + " Only the Move Deleter can help your Dizirud forget this HM move."},
      {6, "All known moves are kept."},
      {-1, "All known moves are kept."},
      {9, "All known moves are kept."},
  };
  // Slot 2 holds the HM move Cut and so gets the refusal in place of the promise to ask first. The
  // skip row 6, a negative row and a row past the end all give the same harmless text and do not
  // index the move list.
  for (const Case& c : cases) {
    EXPECT_EQ(harness.party().moveReplacementDetails(member, "ember", c.row), c.expected) << c.row;
  }
  EXPECT_EQ(harness.party().moveFullDetail(member, 5), "Do not learn the new move.");
  EXPECT_EQ(harness.party().moveFullDetail(member, -1), "Do not learn the new move.");
  // Index 5 is the first one past five known moves. The table comes back completely empty, with no
  // headings, so a caller can tell that there is nothing to show.
  const TableData beyond = harness.party().moveDetailTable(member, 5);
  EXPECT_TRUE(beyond.columnHeaders.empty());
  EXPECT_TRUE(beyond.rowHeaders.empty());
  EXPECT_TRUE(beyond.rows.empty());
}

// The sign of the priority alone selects the wording: 1 and 2 read the same, 0 is normal and -1 is
// late. All of it is repeated in both languages.
TEST_F(GrowthQueue, TheDetailTableNamesTypeDescriptionNumbersAndPriority) {
  struct Case {
    std::int32_t priority;
    std::string english;
    std::string german;
  };
  const Case cases[] = {
      {1, "Acts before ordinary moves.", "Handelt vor gewöhnlichen Attacken."},
      {2, "Acts before ordinary moves.", "Handelt vor gewöhnlichen Attacken."},
      {0, "Normal move priority.", "Normale Attackenpriorität."},
      {-1, "Acts after ordinary moves.", "Handelt nach gewöhnlichen Attacken."},
  };
  const Zevuduz& member = learner({"tackle"});
  for (const std::string language : {"en", "de"}) {
    game.localization.setLanguagePreference(language);
    for (const Case& c : cases) {
      // The move record is edited in place between calls, so the table has to be built from the
      // current record and the current language each time.
      harness.database.moves.at("tackle").priority = c.priority;
      const TableData table = harness.party().moveDetailTable(member, 0);
      // Six rows with one cell each; the sizes are asserted first because the priority is read
      // from the last row by index.
      ASSERT_EQ(table.rows.size(), 6u);
      ASSERT_EQ(table.columnHeaders.size(), 1u);
      EXPECT_EQ(table.rows[5][0], language == "en" ? c.english : c.german) << c.priority;
      if (language == "en") {
        EXPECT_EQ(table.columnHeaders[0], "Tackle");
        EXPECT_EQ(table.rowHeaders, (std::vector<std::string>{"Type and category", "Description", "Power", "Accuracy",
                                                              "PP", "Priority"}));
        // The cell does not repeat the words of its heading.
        EXPECT_EQ(table.rows[0][0], "Normal, physical");
        EXPECT_EQ(table.rows[2][0], "35");
        EXPECT_EQ(table.rows[3][0], "95");
        EXPECT_EQ(table.rows[4][0], "10 out of 35");
      } else {
        EXPECT_EQ(table.rows[0][0], "Normal, Physisch");
      }
    }
  }
}

// A move that never misses (an accuracy of 0, like Swift) says so in its table and its details, in both languages.
TEST_F(GrowthQueue, AMoveThatNeverMissesSaysSo) {
  // An accuracy of 0 is a marker and not a percentage, so it must not be printed as a number: the
  // cell and the sentence switch to words, while 95 stays a figure in both.
  const struct {
    const char* language;
    std::int32_t accuracy;
    const char* cell;
    const char* detail;
  } cases[] = {
      {"en", 0, "never misses", "Power 35, never misses, PP 10 out of 35."},
      {"en", 95, "95", "Power 35, accuracy 95, PP 10 out of 35."},
      {"de", 0, "trifft immer", "Stärke 35, trifft immer, AP 10 von 35."},
      {"de", 95, "95", "Stärke 35, Genauigkeit 95, AP 10 von 35."},
  };
  const Zevuduz& member = learner({"tackle"});
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.accuracy));
    game.localization.setLanguagePreference(c.language);
    // Both values are set explicitly in every case, so no case depends on what the one before it
    // left in the record.
    harness.database.moves.at("tackle").accuracy = c.accuracy;
    const TableData table = harness.party().moveDetailTable(member, 0);
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.rows[3][0], c.cell);
    EXPECT_TRUE(harness.party().moveFullDetail(member, 0).ends_with(c.detail))
        << harness.party().moveFullDetail(member, 0);
  }
}

// The record lists type 0, but for this effect the type comes from the user's individual values.
// Without a user no type can be named, so the text says that it depends on the Dizirud; the
// category still comes from the record.
TEST_F(GrowthQueue, HiddenPowerTakesItsTypeFromTheUser) {
  Move hiddenPower;
  hiddenPower.effect = "hidden_power";
  hiddenPower.type = 0;
  hiddenPower.damageClass = 1;
  EXPECT_EQ(moveTypeCategoryText(game.localization, hiddenPower, nullptr),
            "Hidden Power's type depends on the Dizirud. Category: special. ");
  struct Case {
    std::array<std::int32_t, 6> iv;
    std::string text;
  };
  // The two ends of the range: all values at 0 give the first type, Fighting, and all at 31 the
  // last one, Dark. An index that is off by one would show at one of them.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, "Type Fighting. Category: special. "},    // index 0
      {{31, 31, 31, 31, 31, 31}, "Type Dark. Category: special. "},  // index 15
  };
  for (const Case& c : cases) {
    Zevuduz user = PartyMenuBench::member(kPartyForty, 30, 30);
    user.iv = c.iv;
    EXPECT_EQ(moveTypeCategoryText(game.localization, hiddenPower, &user), c.text);
  }
  // The counterpart without the special effect: type 3 is read from the record as Electric, so the
  // missing user makes no difference here.
  Move status;
  status.type = 3;
  status.damageClass = 2;
  EXPECT_EQ(moveTypeCategoryText(game.localization, status, nullptr), "Type Electric. Category: status. ");
}

}  // namespace
}  // namespace yorl
