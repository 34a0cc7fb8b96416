// The shipped grotto dig site dug to its find by the site's rules, with its progress kept by a save in between and
// the collected reward kept after.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "content/database.h"
#include "game/base/mersenne_random.h"
#include "game/exploration/excavation.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"
#include "shipped_save_game.h"

namespace yorl {
namespace {

// Digs one cell of a shipped site, saves, digs the second cell in the loaded game, collects the
// reward, then saves and loads once more. Each stroke changes the progress in the game's state,
// and each load goes into a newly built game, so what is found there can only come from the save
// or the shipped content.
constexpr const char* kSite = "grotto_dig_site";

std::unique_ptr<test::HeldGame> grottoGame(MersenneRandom& random) {
  std::unique_ptr<test::HeldGame> game = test::shippedSavableGame(random);
  State state = game->state;
  // The strokes name this same room in their request and in their context, so the game has to
  // stand here.
  state.map = "echo_grotto";
  game->restoreState(state);
  (void)game->takeOutputs();
  return game;
}

// Builds the request with the signature of the progress as it is now, so consecutive strokes each
// refer to the result of the one before. Collecting and restarting concern no single cell and pass
// -1.
ExcavationStepResult stroke(test::PlayedGame& game, std::int32_t action, std::int32_t cell) {
  const ExcavationSite& site = game.database->excavations.at(kSite);
  const ExcavationStepRequest request{
      action, kExcavationBrush, cell, kSite, "echo_grotto", 1, excavationProgress(game.state, kSite, site).signature};
  return applyExcavationStep(game.state, site, {kSite, "echo_grotto", 1, false}, request);
}

std::unique_ptr<test::HeldGame> savedAndLoaded(test::PlayedGame& game, MersenneRandom& random) {
  std::ostringstream out;
  test::writeSave(game.whole(), out);
  std::unique_ptr<test::HeldGame> loaded = grottoGame(random);
  std::istringstream in(out.str());
  test::readSave(loaded->whole(), in);
  return loaded;
}

TEST(ExcavationSave, TheGrottoSiteIsDugToItsFindAcrossASave) {
  MersenneRandom random(5);
  std::unique_ptr<test::HeldGame> game = grottoGame(random);
  // The first game lives to the end of the test, so this reference stays valid while the progress
  // of the later games is read with it.
  const ExcavationSite& site = game->database->excavations.at(kSite);
  ASSERT_TRUE(excavationSiteValid(site));
  EXPECT_EQ(excavationProgress(game->state, kSite, site).status, "working");
  // The find lies in cells 2 and 4 under one layer each.
  EXPECT_EQ(stroke(*game, kExcavationDig, 2).outcome, ExcavationOutcome::applied);

  MersenneRandom otherRandom(6);
  std::unique_ptr<test::HeldGame> loaded = savedAndLoaded(*game, otherRandom);
  const ExcavationSummary kept = excavationProgress(loaded->state, kSite, site);
  EXPECT_EQ(kept.signature, excavationProgress(game->state, kSite, site).signature);
  EXPECT_EQ(kept.stability, 9);
  EXPECT_EQ(kept.exposedParts, 1);
  // Progress is kept as a flag of the state, which is how it travels with the save; its 9 agrees
  // with the stability read above.
  EXPECT_TRUE(loaded->state.flags.contains("excavation:grotto_dig_site:progress:9:120312"));

  const ExcavationStepResult exposed = stroke(*loaded, kExcavationDig, 4);
  EXPECT_EQ(exposed.outcome, ExcavationOutcome::exposed);
  EXPECT_EQ(exposed.summary.status, "ready");
  // Counted before collecting, so the test does not depend on how many stones a new game starts
  // with.
  const std::int32_t stones = loaded->state.bagCount("hard_stone");
  EXPECT_EQ(stroke(*loaded, kExcavationCollect, -1).outcome, ExcavationOutcome::collected);
  EXPECT_EQ(loaded->state.bagCount("hard_stone"), stones + 1);

  MersenneRandom thirdRandom(7);
  std::unique_ptr<test::HeldGame> again = savedAndLoaded(*loaded, thirdRandom);
  EXPECT_EQ(excavationProgress(again->state, kSite, site).status, "completed");
  // Still one more than before collecting: the second load neither loses the reward nor grants it
  // again.
  EXPECT_EQ(again->state.bagCount("hard_stone"), stones + 1);
  // Not repeatable: it stays completed.
  EXPECT_EQ(stroke(*again, kExcavationRestart, -1).outcome, ExcavationOutcome::invalid);
}

}  // namespace
}  // namespace yorl
