// What a script sees of the shipped grotto dig site, in English and German, in its room and elsewhere; the changed
// cells of a stroke and the cue that follows a request.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "core/audio_event.h"
#include "game/base/mersenne_random.h"
#include "game/exploration/excavation.h"
#include "game/exploration/excavation_context.h"
#include "game/played_harness.h"
#include "game/shipped_world.h"

namespace yorl {
namespace {

// Runs the script view of a dig site and the requests made on it against the shipped game data,
// once for each language. The fixture starts a new game, puts the player into the grotto and
// copies the site's actor. The tests then read through excavationContext and change the site
// through carryOutExcavationRequest. A request is only accepted together with a recorded view,
// whose signature has to be taken from the state before the stroke. The last test needs no game
// and checks the cell marks and the cue on values built by hand.
class GrottoContext : public ::testing::TestWithParam<std::string> {
 protected:
  GrottoContext() : kept(test::shippedWorld(), random) {
    game.localization.setLanguagePreference(GetParam());
    game.newGame();
    // The room is changed in a copy of the state that goes back through restoreState, and the
    // outputs this causes are dropped before a test begins.
    State state = game.state;
    state.map = "echo_grotto";
    game.restoreState(state);
    (void)game.takeOutputs();
    // If no actor matches, host keeps its default values and the hostId check of the first test
    // fails.
    for (const Actor& actor : game.database->maps.at("echo_grotto").actors) {
      if (actor.id == "grotto_dig_site") host = actor;
    }
  }

  // Members are initialised in the order of declaration: kept needs random, and game refers into
  // kept, so these three lines must not be reordered.
  MersenneRandom random{3};
  test::KeptGame kept;
  test::PlayedGame& game = kept.played;
  Actor host;
};

// The same host is read twice, first with the player in its room and then elsewhere; only the
// player's room differs between the halves.
TEST_P(GrottoContext, ShowsTheSiteOnlyInItsRoom) {
  const bool german = GetParam() == "de";
  // The last argument is the step of the view and comes back unchanged as viewStep.
  ScriptContext context = excavationContext(game.featureContext().tools, game.featureContext().links, host, 4);
  EXPECT_EQ(context.at("hostId"), ScriptContextValue(std::string("grotto_dig_site")));
  EXPECT_EQ(context.at("host"), ScriptContextValue(host.name.render(game.localization)));
  EXPECT_EQ(context.at("available"), ScriptContextValue(true));
  EXPECT_EQ(context.at("viewStep"), ScriptContextValue(std::int64_t{4}));
  EXPECT_EQ(context.at("status"), ScriptContextValue(std::string("working")));
  EXPECT_EQ(context.at("width"), ScriptContextValue(std::int64_t{3}));
  EXPECT_EQ(context.at("height"), ScriptContextValue(std::int64_t{2}));
  // Nothing has been dug yet, so the stability still equals the maximum.
  EXPECT_EQ(context.at("stability"), ScriptContextValue(std::int64_t{10}));
  EXPECT_EQ(context.at("maximum"), ScriptContextValue(std::int64_t{10}));
  EXPECT_EQ(context.at("practice"), ScriptContextValue(false));
  EXPECT_EQ(context.at("repeatable"), ScriptContextValue(false));
  EXPECT_EQ(context.at("totalParts"), ScriptContextValue(std::int64_t{2}));
  EXPECT_EQ(context.at("remainingParts"), ScriptContextValue(std::int64_t{2}));
  EXPECT_EQ(context.at("cellCount"), ScriptContextValue(std::int64_t{6}));
  EXPECT_EQ(context.at("find"), ScriptContextValue(std::string(german ? "Harter Stein aus der Grottenwand"
                                                                      : "Hard stone from the grotto wall")));
  EXPECT_EQ(context.at("item"), ScriptContextValue(std::string(german ? "Hartstein" : "Hard Stone")));
  // The keys count cells from 1, row by row: in a grid three cells wide, key 4 is index 3, the
  // first cell of the second row. With six cells, key 7 must not exist.
  EXPECT_EQ(context.at("layers4"), ScriptContextValue(std::int64_t{3}));
  EXPECT_EQ(context.at("detail3"), ScriptContextValue(std::string("outline")));
  EXPECT_EQ(context.at("detail1"), ScriptContextValue(std::string("clay")));
  EXPECT_FALSE(context.contains("layers7"));

  game.setCurrentRoom("klang_reise14");
  context = excavationContext(game.featureContext().tools, game.featureContext().links, host, 0);
  EXPECT_EQ(context.at("available"), ScriptContextValue(false));
  // Away from the site the context shrinks to five entries, so the values of the grid are gone and
  // not merely zero.
  EXPECT_EQ(context.size(), 5u);
}

TEST_P(GrottoContext, ARequestMustBelongToTheRecordedView) {
  const ExcavationSite& site = game.database->excavations.at("grotto_dig_site");
  // The view holds interaction 7 and step 3. The token that fits it has the same first number and
  // a step exactly one higher, {7, 4}; {7, 5} and {8, 4} are refused below.
  const ExcavationView view{7, 3, excavationProgress(game.state, "grotto_dig_site", site).signature};
  RequestExcavation chisel{"r1", "grotto_dig_site", RequestExcavation::Action::tool, RequestExcavation::Tool::chisel, 2,
                           3};
  // Turns a refusal into its message, so that a request accepted by mistake shows up as "accepted"
  // in the comparison. Other kinds of exception are not caught and fail the test.
  const auto refusal = [&](const RequestExcavation& request, const ScriptInteractionToken& token,
                           const std::optional<ExcavationView>& recorded) {
    try {
      (void)carryOutExcavationRequest(game.featureContext().tools, game.featureContext().links, host, request, token,
                                      recorded, AudioEvent::NPCInteract);
    } catch (const std::invalid_argument& error) {
      return std::string(error.what());
    }
    return std::string("accepted");
  };
  // Compared after all refusals: a request must be turned down before it writes any progress.
  const std::set<std::string> flags = game.state.flags;
  RequestExcavation otherStep = chisel;
  otherStep.viewStep = 2;
  RequestExcavation otherSource = chisel;
  otherSource.sourceId = "somebody";
  EXPECT_EQ(refusal(otherStep, {7, 4}, view), "Invalid excavation view");
  EXPECT_EQ(refusal(chisel, {7, 5}, view), "Invalid excavation view");
  EXPECT_EQ(refusal(chisel, {8, 4}, view), "Invalid excavation view");
  EXPECT_EQ(refusal(chisel, {7, 4}, std::nullopt), "Invalid excavation view");
  EXPECT_EQ(refusal(otherSource, {7, 4}, view), "Invalid excavation view");
  // Host and request agree with each other here, but on another id than the one the view was taken
  // from. Only the type of the exception is checked, not its text.
  Actor stranger = host;
  stranger.id = "somebody";
  EXPECT_THROW((void)carryOutExcavationRequest(game.featureContext().tools, game.featureContext().links, stranger,
                                               otherSource, {7, 4}, view, AudioEvent::NPCInteract),
               std::invalid_argument);
  EXPECT_EQ(game.state.flags, flags);

  // The unchanged request with the fitting token still goes through after all the refusals.
  const ExcavationRequestResult dug = carryOutExcavationRequest(
      game.featureContext().tools, game.featureContext().links, host, chisel, {7, 4}, view, AudioEvent::NPCInteract);
  EXPECT_EQ(dug.outcome, ExcavationOutcome::applied);
  EXPECT_EQ(dug.cue, AudioEvent::RockAttack);
  // The chisel costs four points of stability, 10 - 4 = 6, and frees one of the two parts.
  EXPECT_EQ(dug.context.at("stability"), ScriptContextValue(std::int64_t{6}));
  EXPECT_EQ(dug.context.at("exposedParts"), ScriptContextValue(std::int64_t{1}));
  EXPECT_EQ(dug.context.at("viewStep"), ScriptContextValue(std::int64_t{3}));
  // The chisel hits index 2, the right end of the upper row, and reaches index 1 to its left and
  // index 5 below. As keys these are 2, 3 and 6.
  for (const char* cell : {"changed2", "changed3", "changed6"}) EXPECT_TRUE(dug.context.contains(cell)) << cell;
  EXPECT_FALSE(dug.context.contains("changed1"));

  // The flags changed since the view was shown: the picture is outdated.
  const ExcavationView shownAgain{7, 4, view.signature};
  // The steps fit again, 4 in view and request and 5 in the token, so nothing is thrown. An old
  // signature is reported as an outcome and leaves the caller's cue in place.
  RequestExcavation brush{"r2", "grotto_dig_site", RequestExcavation::Action::tool, RequestExcavation::Tool::brush, 4,
                          4};
  const ExcavationRequestResult stale =
      carryOutExcavationRequest(game.featureContext().tools, game.featureContext().links, host, brush, {7, 5},
                                shownAgain, AudioEvent::NPCInteract);
  EXPECT_EQ(stale.outcome, ExcavationOutcome::stale);
  EXPECT_EQ(stale.cue, AudioEvent::NPCInteract);
}

INSTANTIATE_TEST_SUITE_P(Languages, GrottoContext, ::testing::Values("en", "de"));

TEST(ExcavationResults, ChangedCellsAndTheCueAfterARequest) {
  ScriptContext context;
  // Only the index counts for the key: index 0 becomes changed1 and index 4 becomes changed5.
  markChangedCells(context, {{0, 1, 1, 0, "empty"}, {4, 2, 2, 0, "part"}});
  EXPECT_EQ(context, (ScriptContext{{"changed1", true}, {"changed5", true}}));

  struct Case {
    std::int32_t action;
    std::int32_t tool;
    ExcavationOutcome outcome;
    AudioEvent cue;
  };
  const AudioEvent caller = AudioEvent::NPCInteract;
  // A chisel stroke that took effect sounds like rock, even if it ruined the site. A stroke
  // refused for lack of stability, a brush and a restart keep the cue the caller passed in.
  for (const Case& c : {Case{kExcavationCollect, 0, ExcavationOutcome::collected, AudioEvent::ItemPickup},
                        Case{kExcavationDig, kExcavationChisel, ExcavationOutcome::exposed, AudioEvent::RockAttack},
                        Case{kExcavationDig, kExcavationChisel, ExcavationOutcome::applied, AudioEvent::RockAttack},
                        Case{kExcavationDig, kExcavationChisel, ExcavationOutcome::damaged, AudioEvent::RockAttack},
                        Case{kExcavationDig, kExcavationChisel, ExcavationOutcome::collapsed, AudioEvent::RockAttack},
                        Case{kExcavationDig, kExcavationChisel, ExcavationOutcome::insufficient, caller},
                        Case{kExcavationDig, kExcavationBrush, ExcavationOutcome::exposed, caller},
                        Case{kExcavationRestart, 0, ExcavationOutcome::restarted, caller}}) {
    ExcavationStepRequest request;
    request.action = c.action;
    request.tool = c.tool;
    EXPECT_EQ(excavationCue(request, c.outcome, caller), c.cue) << excavationOutcomeName(c.outcome);
  }
  // Pins the numbers of the two cues, so inserting an entry before them in the enumeration fails
  // here.
  EXPECT_EQ(static_cast<int>(AudioEvent::ItemPickup), 21);
  EXPECT_EQ(static_cast<int>(AudioEvent::RockAttack), 34);
}

}  // namespace
}  // namespace yorl
