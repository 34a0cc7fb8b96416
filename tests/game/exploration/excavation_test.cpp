// The rules of an excavation site: the summary of a fresh or dug site, the cells a tool reaches, every outcome of a
// stroke, a collection and a restart, and unreadable progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/tables/service_records.h"
#include "game/base/state.h"
#include "game/exploration/excavation.h"

namespace yorl {
namespace {

// Checks the rules of digging on a small site built by hand, with a bare State instead of a
// running game. Progress lives in one flag of the state, the stability and one digit per cell
// behind a prefix, while a separate flag marks the site as done. The helpers build such a state
// and a request carrying the signature of exactly that state; applyExcavationStep then compares
// the two, changes the flags and returns an outcome with a summary. A request therefore has to be
// built anew after each change of the progress, or it is stale.
constexpr const char* kDigger = "digger";

// 3 × 2 cells with the layers 1 2 2 / 3 1 1, parts in cells 1 and 4, stability 10 and one stone as reward.
ExcavationSite threeByTwo() {
  ExcavationSite site;
  site.width = 3;
  site.height = 2;
  site.strikes = 10;
  site.rewardCount = 1;
  site.layers = "122311";
  site.name = "Wall";
  site.rewardItem = "stone";
  // Parts are given as indices from 0, row by row: 1 is the middle of the upper row and 4 the
  // middle of the lower one.
  site.cells = {1, 4};
  return site;
}

// Without progress the state holds no flag for the site, which then counts as fresh and takes its
// stability and layers from the definition.
State inCave(std::optional<std::string> progress = std::nullopt) {
  State state;
  state.map = "cave";
  // For "9:022311" the stability is 9, the first cell is cleared and the others have 2, 2, 3, 1
  // and 1 layers left.
  if (progress) state.flags.insert(excavationProgressPrefix(kDigger) + *progress);
  return state;
}

// The request below repeats the digger, the room and the interaction 7. The number itself is free,
// but it must not be zero, which is refused as stale.
ExcavationStepContext context() { return {kDigger, "cave", 7, false}; }

// A request that matches what the player was shown.
ExcavationStepRequest request(const State& state, const ExcavationSite& site, std::int32_t action,
                              std::int32_t tool = kExcavationBrush, std::int32_t cell = -1) {
  // The signature is computed from the state passed in, so the request fits that state only.
  // Collecting and restarting need no cell and leave it at -1.
  return {action, tool, cell, kDigger, "cave", 7, excavationProgress(state, kDigger, site).signature};
}

// Joins the text of every progress flag of the digger with spaces. A step that wrote new progress
// without removing the old flag would give two entries and fail the comparison with a single one.
// The done flag does not begin with this prefix and is left out.
std::string progressFlags(const State& state) {
  std::string flags;
  for (const std::string& flag : state.flags) {
    if (flag.starts_with(excavationProgressPrefix(kDigger))) {
      flags += (flags.empty() ? "" : " ") + flag.substr(excavationProgressPrefix(kDigger).size());
    }
  }
  return flags;
}

// Each piece of the signature is preceded by its length, so neighbouring values cannot run into
// each other: width 3 is written 1:3, height 2 is 1:2 and the ten after them is 2:10.
TEST(ExcavationSummary, AFreshSiteIsWorkingWithEveryCellCovered) {
  const ExcavationSite site = threeByTwo();
  const ExcavationSummary summary = excavationProgress(State(), kDigger, site);
  EXPECT_EQ(summary.status, "working");
  EXPECT_EQ(summary.width, 3);
  EXPECT_EQ(summary.height, 2);
  EXPECT_EQ(summary.stability, 10);
  EXPECT_EQ(summary.maximum, 10);
  EXPECT_FALSE(summary.practice);
  EXPECT_EQ(summary.totalParts, 2);
  EXPECT_EQ(summary.exposedParts, 0);
  EXPECT_EQ(summary.remainingParts, 2);
  // A cell holds its index from 0, its row and column from 1, its layers and its look. Index 5 in
  // a grid three wide is row 5 / 3 + 1 = 2 and column 5 % 3 + 1 = 3. The two covered parts show as
  // an outline.
  const std::vector<ExcavationCell> cells = {{0, 1, 1, 1, "clay"}, {1, 1, 2, 2, "outline"}, {2, 1, 3, 2, "clay"},
                                             {3, 2, 1, 3, "clay"}, {4, 2, 2, 1, "outline"}, {5, 2, 3, 1, "clay"}};
  EXPECT_EQ(summary.cells, cells);
  // The signature begins with the character identifier, written as its length and itself.
  EXPECT_TRUE(summary.signature.starts_with("6:digger1:31:22:10"));
}

TEST(ExcavationSummary, TheSignatureFollowsTheSiteFlagsAndTheDefinition) {
  const ExcavationSite site = threeByTwo();
  State state;
  const std::string fresh = excavationProgress(state, kDigger, site).signature;
  // Flags of another site must leave the signature alone, or progress elsewhere would make a shown
  // picture stale.
  state.flags.insert("excavation:other:done");
  EXPECT_EQ(excavationProgress(state, kDigger, site).signature, fresh);
  // This writes the very values a fresh site has. The signature changes all the same, because it
  // follows the flag itself and not just the numbers read from it.
  writeExcavationProgress(state, kDigger, 10, "122311");
  const std::string started = excavationProgress(state, kDigger, site).signature;
  EXPECT_NE(started, fresh);
  // Same flags, other definition: a picture shown under old rules must not be accepted under new
  // ones.
  ExcavationSite deeper = site;
  deeper.strikes = 11;
  EXPECT_NE(excavationProgress(state, kDigger, deeper).signature, started);
}

struct ToolCase {
  std::int32_t width;
  std::int32_t height;
  std::int32_t cell;
  std::int32_t tool;
  std::vector<std::int32_t> cells;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ToolCase; a failing case is then printed readably.
void PrintTo(const ToolCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height << " cell " << c.cell << " tool " << c.tool;
}

class ExcavationTools : public ::testing::TestWithParam<ToolCase> {};

// The order is part of the result: the cell itself, then left, right, above and below. In a 3 × 3
// grid the centre 4 gives 4, 3, 5, 1, 7.
TEST_P(ExcavationTools, ReachTheCellAndItsNeighboursInOrder) {
  const ToolCase& c = GetParam();
  ExcavationSite site;
  site.width = c.width;
  site.height = c.height;
  // Below 100, which the test of broken sites expects to be refused.
  site.strikes = 99;
  // One digit per cell; a string of another length than width times height makes the site invalid.
  site.layers = std::string(static_cast<std::size_t>(c.width * c.height), '1');
  site.name = "Grid";
  site.cells = {0};
  EXPECT_EQ(excavationToolCells(site, c.cell, c.tool), c.cells);
}

// Neighbours stop at the edge and do not wrap into the next row: cell 2 of a 3 × 2 grid reaches 1
// and 5, but not 3, although 3 is the next index. The first index outside a 4 × 4 grid is 16.
INSTANTIATE_TEST_SUITE_P(
    Grids, ExcavationTools,
    ::testing::Values(ToolCase{1, 1, 0, kExcavationChisel, {0}}, ToolCase{2, 1, 0, kExcavationChisel, {0, 1}},
                      ToolCase{2, 1, 1, kExcavationChisel, {1, 0}}, ToolCase{1, 3, 1, kExcavationChisel, {1, 0, 2}},
                      ToolCase{2, 2, 3, kExcavationChisel, {3, 2, 1}},
                      ToolCase{3, 3, 4, kExcavationChisel, {4, 3, 5, 1, 7}},
                      ToolCase{3, 2, 2, kExcavationChisel, {2, 1, 5}},
                      ToolCase{4, 4, 5, kExcavationChisel, {5, 4, 6, 1, 9}},
                      ToolCase{4, 4, 0, kExcavationChisel, {0, 1, 4}},
                      ToolCase{4, 4, 15, kExcavationChisel, {15, 14, 11}}, ToolCase{4, 4, 7, kExcavationBrush, {7}},
                      // Outside the grid, a negative cell and an unknown tool reach nothing.
                      ToolCase{4, 4, 16, kExcavationChisel, {}}, ToolCase{3, 2, 6, kExcavationBrush, {}},
                      ToolCase{4, 4, -1, kExcavationBrush, {}}, ToolCase{4, 4, 5, 2, {}}));

struct StepCase {
  const char* name;
  // The progress flag's text behind the prefix, or none for a fresh site.
  std::optional<std::string> progress;
  // Whether the done flag is set beforehand, independently of the progress text.
  bool done;
  std::int32_t action;
  std::int32_t tool;
  std::int32_t cell;
  ExcavationOutcome outcome;
  // The progress flags afterwards and the status.
  std::string progressAfter;
  std::string status;
  // The indices of the cells that lost layers, ascending and not in the order the tool reaches
  // them: a chisel on cell 2 reaches 2, 1, 5 but reports 1, 2, 5.
  std::vector<std::int32_t> changed;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class ExcavationSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ExcavationSteps, GiveTheirOutcomeAndProgress) {
  const StepCase& c = GetParam();
  const ExcavationSite site = threeByTwo();
  State state = inCave(c.progress);
  // The identifier in this flag has to match kDigger.
  if (c.done) state.flags.insert("excavation:digger:done");
  // Kept to prove below that a refused step left the flags as they were.
  const State before = state;
  // The request is built before the step runs, so its signature fits the state and no row of the
  // table can end as stale.
  const ExcavationStepResult result =
      applyExcavationStep(state, site, context(), request(state, site, c.action, c.tool, c.cell));
  // Names are compared instead of the enumeration values, so a failure prints words.
  EXPECT_EQ(excavationOutcomeName(result.outcome), excavationOutcomeName(c.outcome));
  EXPECT_EQ(progressFlags(state), c.progressAfter);
  EXPECT_EQ(result.summary.status, c.status);
  std::vector<std::int32_t> changed;
  for (const ExcavationCell& cell : result.changed) changed.push_back(cell.index);
  EXPECT_EQ(changed, c.changed);
  // Collecting changes the flags too, but no row of the table ends that way; it has tests of its
  // own.
  const bool changes = c.outcome == ExcavationOutcome::applied || c.outcome == ExcavationOutcome::damaged ||
                       c.outcome == ExcavationOutcome::collapsed || c.outcome == ExcavationOutcome::exposed ||
                       c.outcome == ExcavationOutcome::restarted;
  if (!changes) {
    // Compares all flags and not only the progress, so a done flag added or lost by a refused step
    // is noticed as well.
    EXPECT_EQ(state.flags, before.flags);
  }
}

// A brush costs one stability and takes one layer. A chisel costs four, takes two layers from its
// cell and one from each neighbour: on cell 2, "10:122311" becomes "6:110310". If it reaches an
// exposed part, the stability drops to 0 and no layer changes. Freeing the last part wins over
// running out of stability, so "1:110301" brushed on cell 1 ends ready at "0:100301". A restart is
// allowed after a collapse or when the progress is unreadable, as 11 is above the maximum of 10,
// but not on a working or ready site.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExcavationSteps,
    ::testing::Values(
        StepCase{"BrushTakesOneLayer",
                 std::nullopt,
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 0,
                 ExcavationOutcome::applied,
                 "9:022311",
                 "working",
                 {0}},
        StepCase{"ChiselTakesTwoFromItsCellAndOneAroundNeverBelowZero",
                 "10:122311",
                 false,
                 kExcavationDig,
                 kExcavationChisel,
                 2,
                 ExcavationOutcome::applied,
                 "6:110310",
                 "working",
                 {1, 2, 5}},
        StepCase{"BrushOnAClearedCell",
                 "9:022311",
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 0,
                 ExcavationOutcome::clear,
                 "9:022311",
                 "working",
                 {}},
        StepCase{"ChiselWithTooLittleStability",
                 "3:122311",
                 false,
                 kExcavationDig,
                 kExcavationChisel,
                 0,
                 ExcavationOutcome::insufficient,
                 "3:122311",
                 "working",
                 {}},
        StepCase{"BrushWithTheSameStability",
                 "3:122311",
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 0,
                 ExcavationOutcome::applied,
                 "2:022311",
                 "working",
                 {0}},
        StepCase{"ChiselNextToAnExposedPart",
                 "10:102311",
                 false,
                 kExcavationDig,
                 kExcavationChisel,
                 0,
                 ExcavationOutcome::damaged,
                 "0:102311",
                 "collapsed",
                 {}},
        StepCase{"LastStabilityWithPartsCovered",
                 "1:122311",
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 0,
                 ExcavationOutcome::collapsed,
                 "0:022311",
                 "collapsed",
                 {0}},
        StepCase{"LastPartWithTheLastStability",
                 "1:110301",
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 1,
                 ExcavationOutcome::exposed,
                 "0:100301",
                 "ready",
                 {1}},
        StepCase{"ChiselExposesBothParts",
                 std::nullopt,
                 false,
                 kExcavationDig,
                 kExcavationChisel,
                 1,
                 ExcavationOutcome::exposed,
                 "6:001301",
                 "ready",
                 {0, 1, 2, 4}},
        StepCase{"DigOnAReadySite",
                 "5:100301",
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 2,
                 ExcavationOutcome::invalid,
                 "5:100301",
                 "ready",
                 {}},
        StepCase{"DigOnACollapsedSite",
                 "0:122311",
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 2,
                 ExcavationOutcome::invalid,
                 "0:122311",
                 "collapsed",
                 {}},
        StepCase{"DigOutsideTheGrid",
                 std::nullopt,
                 false,
                 kExcavationDig,
                 kExcavationBrush,
                 63,
                 ExcavationOutcome::invalid,
                 "",
                 "working",
                 {}},
        StepCase{"CollectWhileWorking",
                 std::nullopt,
                 false,
                 kExcavationCollect,
                 0,
                 -1,
                 ExcavationOutcome::invalid,
                 "",
                 "working",
                 {}},
        StepCase{"RestartOnReady",
                 "5:100301",
                 false,
                 kExcavationRestart,
                 0,
                 -1,
                 ExcavationOutcome::invalid,
                 "5:100301",
                 "ready",
                 {}},
        StepCase{"RestartWhileWorking",
                 "5:122311",
                 false,
                 kExcavationRestart,
                 0,
                 -1,
                 ExcavationOutcome::invalid,
                 "5:122311",
                 "working",
                 {}},
        StepCase{"RestartAfterACollapse",
                 "0:022311",
                 false,
                 kExcavationRestart,
                 0,
                 -1,
                 ExcavationOutcome::restarted,
                 "10:122311",
                 "working",
                 {}},
        StepCase{"RestartOfAnUnreadableSite",
                 "11:122311",
                 false,
                 kExcavationRestart,
                 0,
                 -1,
                 ExcavationOutcome::restarted,
                 "10:122311",
                 "working",
                 {}},
        StepCase{"RestartOfACompletedSiteThatIsNotRepeatable",
                 std::nullopt,
                 true,
                 kExcavationRestart,
                 0,
                 -1,
                 ExcavationOutcome::invalid,
                 "",
                 "completed",
                 {}},
        StepCase{"AnotherAction", std::nullopt, false, 3, 0, -1, ExcavationOutcome::invalid, "", "working", {}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// A reward is given whole or not at all. With ten stones, 9990 would become 10000 and is refused
// unchanged, while 9989 becomes exactly 9999.
TEST(ExcavationSteps, CollectFillsTheBagUpTo9999AndMarksTheSiteDone) {
  ExcavationSite site = threeByTwo();
  site.rewardCount = 10;
  for (const auto& [held, outcome, after] :
       {std::tuple{9990, ExcavationOutcome::bagFull, 9990}, std::tuple{9989, ExcavationOutcome::collected, 9999}}) {
    // Cells 1 and 4, which hold the parts, have the digit 0, so the site is ready to collect.
    State state = inCave("4:100301");
    state.inventory["stone"] = held;
    const ExcavationStepResult result =
        applyExcavationStep(state, site, context(), request(state, site, kExcavationCollect));
    EXPECT_EQ(excavationOutcomeName(result.outcome), excavationOutcomeName(outcome)) << held;
    EXPECT_EQ(state.inventory["stone"], after);
    const bool collected = outcome == ExcavationOutcome::collected;
    EXPECT_EQ(state.flags.contains("excavation:digger:done"), collected);
    // Collecting removes the progress flag and leaves the done flag in its place; a full bag keeps
    // the progress, so the player can come back for the reward.
    EXPECT_EQ(progressFlags(state), collected ? "" : "4:100301");
    EXPECT_EQ(result.summary.status, collected ? "completed" : "ready");
  }
}

TEST(ExcavationSteps, CollectNeedsRoomForANewKindAndRefusesAPracticeSite) {
  const ExcavationSite site = threeByTwo();
  State full = inCave("4:100301");
  full.inventory.clear();
  // None of these 10000 kinds is the stone, so the reward would need an entry of its own. Once one
  // kind is removed, the stone becomes the 10000th and fits.
  for (int kind = 0; kind < 10000; ++kind) full.inventory["item" + std::to_string(kind)] = 1;
  EXPECT_EQ(applyExcavationStep(full, site, context(), request(full, site, kExcavationCollect)).outcome,
            ExcavationOutcome::bagFull);
  full.inventory.erase("item0");
  EXPECT_EQ(applyExcavationStep(full, site, context(), request(full, site, kExcavationCollect)).outcome,
            ExcavationOutcome::collected);

  // A practice site has neither a count nor an item. Clearing the item alone would make the site
  // broken, as the last test shows.
  ExcavationSite practice = site;
  practice.rewardCount = 0;
  practice.rewardItem.clear();
  State state = inCave("4:100301");
  // With all parts free the status is "practice" instead of "ready". There is nothing to collect,
  // so restarting is what leads on from here.
  EXPECT_EQ(excavationProgress(state, kDigger, practice).status, "practice");
  EXPECT_EQ(applyExcavationStep(state, practice, context(), request(state, practice, kExcavationCollect)).outcome,
            ExcavationOutcome::invalid);
  EXPECT_EQ(applyExcavationStep(state, practice, context(), request(state, practice, kExcavationRestart)).outcome,
            ExcavationOutcome::restarted);
}

TEST(ExcavationSteps, ARepeatableSiteStartsAgainAfterItsRewardWhileTheDoneFlagStays) {
  ExcavationSite site = threeByTwo();
  site.repeatable = true;
  State state = inCave();
  // The done flag without any progress means completed, on a repeatable site too.
  state.flags.insert("excavation:digger:done");
  EXPECT_EQ(excavationProgress(state, kDigger, site).status, "completed");
  EXPECT_EQ(applyExcavationStep(state, site, context(), request(state, site, kExcavationRestart)).outcome,
            ExcavationOutcome::restarted);
  EXPECT_TRUE(state.flags.contains("excavation:digger:done"));
  // The restart wrote a progress flag. On a repeatable site that flag outweighs the done flag,
  // which stays as the record of the reward already given.
  EXPECT_FALSE(excavationCompleted(state, kDigger, site));
  EXPECT_EQ(excavationProgress(state, kDigger, site).status, "working");
  // The same flags on a site that is not repeatable stay completed.
  site.repeatable = false;
  EXPECT_EQ(excavationProgress(state, kDigger, site).status, "completed");
}

TEST(ExcavationProgress, UnreadableFlagsMakeTheSiteInvalid) {
  const ExcavationSite site = threeByTwo();
  // Each text breaks one rule: 11 is above the maximum of 10, "132311" has three layers on cell 1
  // where the definition has two, and two texts are one digit too short or too long. The others
  // have a sign, no number, a letter or no colon.
  for (const char* flag : {"11:122311", "10:132311", "10:12231", "10:1223111", "-1:122311", "+1:122311", ":122311",
                           "1x:122311", "10", "10:12231a"}) {
    const State state = inCave(std::string(flag));
    const ExcavationReading reading = readExcavationProgress(state, kDigger, site);
    EXPECT_FALSE(reading.usable) << flag;
    const ExcavationSummary summary = excavationProgress(state, kDigger, site);
    EXPECT_EQ(summary.status, "invalid") << flag;
    // An invalid summary carries no cells at all, so code reading it must not count on width times
    // height entries.
    EXPECT_TRUE(summary.cells.empty()) << flag;
    EXPECT_EQ(summary.exposedParts, 0) << flag;
  }
  // Either flag could be read alone, but together they contradict each other, and neither is
  // preferred.
  State twice = inCave("10:122311");
  twice.flags.insert(excavationProgressPrefix(kDigger) + "9:022311");
  EXPECT_FALSE(readExcavationProgress(twice, kDigger, site).usable);
  EXPECT_EQ(excavationProgress(twice, kDigger, site).status, "invalid");
  // The request is current and the definition is sound, so the outcome is invalid, not stale or
  // unavailable.
  EXPECT_EQ(
      applyExcavationStep(twice, site, context(), request(twice, site, kExcavationDig, kExcavationBrush, 0)).outcome,
      ExcavationOutcome::invalid);
  // A collected site whose progress cannot be read still counts as completed.
  twice.flags.insert("excavation:digger:done");
  EXPECT_EQ(excavationProgress(twice, kDigger, site).status, "completed");

  // The lowest readable progress: zero is a valid value for the stability and for every cell.
  const ExcavationReading fine = readExcavationProgress(inCave("0:000000"), kDigger, site);
  EXPECT_TRUE(fine.usable);
  EXPECT_EQ(fine.stability, 0);
  EXPECT_EQ(fine.layers, "000000");
}

TEST(ExcavationSteps, ARequestThatDoesNotMatchTheShownSiteIsStale) {
  const ExcavationSite site = threeByTwo();
  State state = inCave();
  // Each case below changes this fitting request, or the context around it, in one respect.
  const ExcavationStepRequest shown = request(state, site, kExcavationDig, kExcavationBrush, 0);
  std::vector<std::pair<ExcavationStepContext, ExcavationStepRequest>> cases;
  ExcavationStepRequest changed = shown;
  changed.signature += "x";
  cases.emplace_back(context(), changed);
  // Context and request agree here, but an interaction of 0 never matches, not even another 0.
  ExcavationStepContext noInteraction = context();
  noInteraction.interaction = 0;
  ExcavationStepRequest zero = shown;
  zero.interaction = 0;
  cases.emplace_back(noInteraction, zero);
  ExcavationStepRequest otherInteraction = shown;
  otherInteraction.interaction = 8;
  cases.emplace_back(context(), otherInteraction);
  ExcavationStepRequest otherActor = shown;
  otherActor.actor = "someone";
  cases.emplace_back(context(), otherActor);
  // Context and request agree on the lake while the state still has the player in the cave, so
  // agreement between the two is not enough.
  ExcavationStepContext elsewhere = context();
  elsewhere.room = "lake";
  ExcavationStepRequest elsewhereRequest = shown;
  elsewhereRequest.room = "lake";
  cases.emplace_back(elsewhere, elsewhereRequest);
  // All cases share one state. That works because a stale request changes nothing, and the check
  // for empty progress afterwards confirms it.
  for (const auto& [stepContext, stepRequest] : cases) {
    EXPECT_EQ(applyExcavationStep(state, site, stepContext, stepRequest).outcome, ExcavationOutcome::stale);
  }
  EXPECT_EQ(progressFlags(state), "");
  // A stroke changes the flags, so the picture shown before it is outdated.
  EXPECT_EQ(applyExcavationStep(state, site, context(), shown).outcome, ExcavationOutcome::applied);
  // The same request sent twice digs only once: the first stroke left "9:022311", whose signature
  // differs from the one shown.
  EXPECT_EQ(applyExcavationStep(state, site, context(), shown).outcome, ExcavationOutcome::stale);
}

TEST(ExcavationSteps, AnUnavailableOrBrokenSiteIsUnavailable) {
  ExcavationSite site = threeByTwo();
  State state = inCave();
  // The request itself fits, so the outcome comes from the closed context alone.
  ExcavationStepContext closed = context();
  closed.unavailable = true;
  EXPECT_EQ(applyExcavationStep(state, site, closed, request(state, site, kExcavationDig, kExcavationBrush, 0)).outcome,
            ExcavationOutcome::unavailable);
  // Each function breaks one rule: 5 × 2 cells with six digits, five digits for six cells, a layer
  // digit of 4, a part listed twice, a part at index 6 behind the last cell 5, no parts, a reward
  // count without an item and a stability of 100.
  for (const auto& breakSite : std::vector<void (*)(ExcavationSite&)>{
           [](ExcavationSite& s) { s.width = 5; }, [](ExcavationSite& s) { s.layers = "12231"; },
           [](ExcavationSite& s) { s.layers = "122314"; },
           [](ExcavationSite& s) {
             s.cells = {1, 1};
           },
           [](ExcavationSite& s) { s.cells = {6}; }, [](ExcavationSite& s) { s.cells.clear(); },
           [](ExcavationSite& s) { s.rewardItem.clear(); }, [](ExcavationSite& s) { s.strikes = 100; }}) {
    // A new copy each time, so that one defect cannot hide behind an earlier one.
    ExcavationSite broken = site;
    breakSite(broken);
    EXPECT_FALSE(excavationSiteValid(broken));
    EXPECT_EQ(excavationProgress(state, kDigger, broken).status, "invalid");
    // A restart repairs unreadable progress but not a broken definition, which stays unavailable.
    EXPECT_EQ(applyExcavationStep(state, broken, context(), request(state, broken, kExcavationRestart)).outcome,
              ExcavationOutcome::unavailable);
  }
  EXPECT_TRUE(state.flags.empty());
}

}  // namespace
}  // namespace yorl
