// The context maps scripts receive, over the fixture packages with a few more declarations: "meadow_folk" also
// declares the condition "has_starter" (flag:starter), the trainer observation of "meadow_drover", the wild encounter
// "meadow_hare" (capture flag "meadow_bell_rung") and the legacy record prefix "meadow:old:"; "fork_tales" declares the
// condition "fork_open" (flag:fork_open) and its caller also offers "party" and "calendar". A game on a new journey
// builds package snapshots, character contexts and personal view values; the checks of the finishing step are fed
// altered maps.
#include "game/script/script_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/zevuduz_creation.h"
#include "game/base/save_metadata.h"
#include "game/script/fixture_packages.h"
#include "game/script/personal_state.h"
#include "game/script/script_calendar.h"
#include "game/script/script_feature.h"
#include "game/script/service_corner.h"
#include "game/shipped_world.h"
#include "script/packages/package_registry.h"

namespace yorl::test {
namespace {

// These tests compare the name-to-value maps given to scripts with hand-written expectations. Each
// test prepares a game's saved state and then asks for a map, either for a whole package through
// personalScriptSnapshot or for one character through scriptActorContext. Two tests alter a
// finished character map and pass it through finishScriptActorContext again, to show what that
// step refuses, drops or restores. The fixture databases are built once and shared as constants,
// while the games are created anew, so a test may change its game's state freely but must not
// count on state from another test.
const Database& contextFixtureDatabase() {
  static const Database database = loadEditedFixtureDatabase([](nlohmann::json& set) {
    // Packages are reached by position, so the fixture must keep meadow_folk at 0 and fork_tales
    // at 1. The reference matters: with a copy the declarations below would never reach the set.
    nlohmann::json& meadow = set["packages"][0]["runtime"]["declarations"];
    // A braced list of string-led pairs becomes a JSON object, here with the key has_starter. The
    // plain string list assigned next stays a JSON array.
    meadow["conditions"] = {{"has_starter", "flag:starter"}};
    meadow["trainer_observations"] = {"meadow_drover"};
    // The capture flag is the one that also backs the declared state bell_rung, so a later test
    // can change two values by setting a single flag.
    meadow["wild_encounters"] = {
        {"meadow_hare",
         {{"source", "meadow_shepherd"}, {"species", 16}, {"level", 3}, {"capture_flag", "meadow_bell_rung"}}}};
    meadow["personal_state"]["legacy_record_prefixes"] = {"meadow:old:"};
    nlohmann::json& fork = set["packages"][1]["runtime"]["declarations"];
    fork["conditions"] = {{"fork_open", "flag:fork_open"}};
    // The assignment replaces the whole list, so "contact" has to be repeated for the caller to
    // keep that service.
    fork["actors"][0]["services"] = {"contact", "party", "calendar"};
  });
  return database;
}

// A context game on a new journey in the fork, with no Zevuduz yet.
struct ContextGame {
  // The reference below is bound to a part of this member, so the fixture has to be declared
  // first; members are initialised in declaration order.
  FixtureGame fixture{contextFixtureDatabase()};
  PlayedGame& game = fixture.played;

  // newGame comes first because the following lines replace parts of the state it sets up. With
  // party and storage emptied, the counts in a test come solely from what that test adds.
  ContextGame() {
    game.newGame();
    game.state.map = "fork";
    game.state.party.clear();
    game.state.storage.clear();
    (void)game.takeOutputs();
  }

  const scriptPackages::PackageRegistry& registry() const {
    return game.findFeature<ScriptFeature>()->packageRegistry();
  }
  // The lookup result is dereferenced unchecked, so the name must belong to a declared actor.
  // Unknown names are tested through scriptActorContext instead.
  const scriptPackages::ActorDeclaration& declared(const std::string& actor) const {
    return *registry().findActor(actor);
  }
  Zevuduz zevuduz(std::int32_t species, std::int32_t level) const {
    return createZevuduz(*game.database, species, level, nullptr, kContentTrainerId);
  }
};

// Error cannot be deduced and must be named at the call. Just that type and types derived from it
// are caught, so an exception of another kind escapes and fails the test: std::runtime_error and
// std::invalid_argument do not stand in for each other. A call that throws nothing yields "no
// error", which then shows up as a plain text mismatch.
template <class Error>
std::string contextErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// Keeps the names alone, so a test can check which entries exist apart from what they hold.
std::set<std::string> namesOf(const ScriptContext& context) {
  std::set<std::string> names;
  for (const auto& [name, value] : context) names.insert(name);
  return names;
}

TEST(ScriptContext, APackageWithoutPersonalStateHasExactlyItsObservationsAndCalendar) {
  ContextGame context;
  PlayedGame& game = context.game;
  game.state.flags.insert("fork_open");
  // The whole map is compared, so an extra entry fails as surely as a missing one. Values are
  // written with their exact types because a stored integer, text and truth value differ even when
  // they look alike. The revision is expected as 0 although this package has no personal state.
  ScriptContext expected = {
      {"playerName", std::string("Yorl")}, {"stateRevision", std::int64_t{0}}, {"condition_fork_open", true}};
  // The expected calendar entries come from the same function the game offers, so this test shows
  // that the snapshot includes them, not that their contents are right.
  scriptCalendarValues(context.registry(), expected, "fork_tales", game.clock().today(), game.clock().today().weekday,
                       game.state.dailyZone);
  // Guards the comparison below: if the call had added nothing, two maps both lacking a calendar
  // would match and prove nothing.
  ASSERT_TRUE(expected.contains("calendarAvailable"));
  EXPECT_EQ(personalScriptSnapshot(game.featureContext().tools, game.featureContext().links, game.featureContext().core,
                                   "fork_tales"),
            expected);

  // The weekday test override decides the weekday the calendar values see.
  game.featureContext().coreSettings.setWeekdayOverride(1);
  // The override counts one higher than the script value: override 1 is seen as weekday 0, and a
  // later test sets 2 and reads 1.
  EXPECT_EQ(std::get<std::int64_t>(personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                                          game.featureContext().core, "fork_tales")
                                       .at("calendarWeekday")),
            0);
}

TEST(ScriptContext, APackageWithPersonalStateSeesItsDeclaredProgress) {
  ContextGame context;
  PlayedGame& game = context.game;
  game.state.money = 1234;
  // The two items end up under different names. The coins are reported as currency_game_coin with
  // 7 and have no inventory_ entry, while the potions are reported as inventory_potion with 2.
  game.state.inventory = {{"potion", 2}, {"game_coin", 7}};
  game.state.defeated.insert("meadow_drover");
  // Species 25 and 16 are recorded here and the two stored Zevuduz add species 19, so
  // caughtSpeciesCount is 3: the owned species count too, and a repeated one counts once.
  game.state.caught = {25, 16};
  game.state.party = {context.zevuduz(16, 5)};
  game.state.storage = {context.zevuduz(19, 3), context.zevuduz(19, 4)};

  const ScriptContext values = personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                                      game.featureContext().core, "meadow_folk");
  // This is the full list, so a newly added snapshot value has to be entered here as well. Names
  // follow the package's declarations, not the player's possessions: inventory_oran_berry is
  // listed although none is held, and legacyRecordCount is there without any records.
  const std::set<std::string> expectedNames = {"playerName",
                                               "stateRevision",
                                               "condition_has_starter",
                                               "trainerWon_meadow_drover",
                                               "wildCaught_meadow_hare",
                                               "caughtSpeciesCount",
                                               "partyCount",
                                               "storageCount",
                                               "arrivalFrom",
                                               "arrivalTo",
                                               "state_bell_rung",
                                               "state_gift_claimed",
                                               "state_motto",
                                               "state_visits",
                                               "legacyRecordCount",
                                               "currency_cash",
                                               "currencyLimit_cash",
                                               "currency_game_coin",
                                               "currencyLimit_game_coin",
                                               "inventory_potion",
                                               "inventory_oran_berry"};
  std::set<std::string> names;
  for (const std::string& name : namesOf(values)) {
    // The shepherd's package uses the calendar; its calendar values are tested with the calendar.
    if (!name.starts_with("calendar") && !name.starts_with("schedule")) names.insert(name);
  }
  EXPECT_EQ(names, expectedNames);

  // The hare is still uncaught although species 16 is among the caught ones, because that value
  // follows the declared capture flag and not the species. Likewise inventory_oran_berry must be 0
  // rather than missing.
  const struct {
    const char* name;
    ScriptContextValue value;
  } cases[] = {
      {"condition_has_starter", false},
      {"trainerWon_meadow_drover", true},
      {"wildCaught_meadow_hare", false},
      {"caughtSpeciesCount", std::int64_t{3}},
      {"partyCount", std::int64_t{1}},
      {"storageCount", std::int64_t{2}},
      {"arrivalFrom", std::string()},
      {"arrivalTo", std::string()},
      {"state_visits", std::int64_t{0}},
      {"state_motto", std::string()},
      {"legacyRecordCount", std::int64_t{0}},
      {"currency_cash", std::int64_t{1234}},
      {"currencyLimit_cash", std::int64_t{2147483647}},
      {"currency_game_coin", std::int64_t{7}},
      {"currencyLimit_game_coin", std::int64_t{50000}},
      {"inventory_potion", std::int64_t{2}},
      {"inventory_oran_berry", std::int64_t{0}},
  };
  // at throws for a missing name, which ends the test at that point; the name comparison above has
  // by then already reported the difference.
  for (const auto& test : cases) EXPECT_EQ(values.at(test.name), test.value) << test.name;

  // One flag drives two values: the wild encounter now counts as caught, and the declared state
  // bell_rung reads true without any transaction.
  game.state.flags.insert("meadow_bell_rung");
  const ScriptContext rung = personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                                    game.featureContext().core, "meadow_folk");
  EXPECT_EQ(rung.at("wildCaught_meadow_hare"), ScriptContextValue(true));
  EXPECT_EQ(rung.at("state_bell_rung"), ScriptContextValue(true));

  // The state must not change between the last snapshot and this call, since the two maps are
  // compared in full below.
  ScriptContext view = personalViewValues(game.featureContext().tools, game.featureContext().links,
                                          game.featureContext().core, "meadow_folk");
  EXPECT_EQ(view.at("currentRoom"), ScriptContextValue(std::string("fork")));
  // Once the room is taken out the maps must be equal, which proves that the room is the sole
  // difference between the view values and the snapshot.
  view.erase("currentRoom");
  EXPECT_EQ(view, rung);
}

TEST(ScriptContext, ThePlayerNameFallsBackToTheMultiplayerNameThenYorl) {
  // The rows follow the order of precedence: a stored name wins even with a multiplayer name
  // present, an empty stored name gives way to "Kite", and "Yorl" is left when both are empty.
  const struct {
    const char* stored;
    const char* multiplayer;
    const char* seen;
  } cases[] = {{"Mara", "Kite", "Mara"}, {"", "Kite", "Kite"}, {"", "", "Yorl"}};
  for (const auto& test : cases) {
    ContextGame context;
    context.game.state.playerName = test.stored;
    context.game.state.multiplayerName = test.multiplayer;
    EXPECT_EQ(personalScriptSnapshot(context.game.featureContext().tools, context.game.featureContext().links,
                                     context.game.featureContext().core, "fork_tales")
                  .at("playerName"),
              ScriptContextValue(std::string(test.seen)))
        << test.seen;
    // The character context is built by another call than the package snapshot, so the same name
    // is checked there too; otherwise the two could come to disagree.
    EXPECT_EQ(context.game.findFeature<ScriptFeature>()->scriptActorContext("fork_caller").at("playerName"),
              ScriptContextValue(std::string(test.seen)))
        << test.seen;
  }
}

TEST(ScriptContext, LegacyRecordsVanishOnceTheFirstTransactionIsApplied) {
  ContextGame context;
  PlayedGame& game = context.game;
  // The flags are given out of order and with one that lacks the declared prefix. The expected
  // result is a count of 2, with a before b and numbering from 0, so "other" is neither counted
  // nor listed.
  game.state.flags.insert({"meadow:old:b", "meadow:old:a", "other"});
  const ScriptContext before = personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                                      game.featureContext().core, "meadow_folk");
  EXPECT_EQ(before.at("stateRevision"), ScriptContextValue(std::int64_t{0}));
  EXPECT_EQ(before.at("legacyRecordCount"), ScriptContextValue(std::int64_t{2}));
  EXPECT_EQ(before.at("legacyRecord0"), ScriptContextValue(std::string("meadow:old:a")));
  EXPECT_EQ(before.at("legacyRecord1"), ScriptContextValue(std::string("meadow:old:b")));

  PersonalTransaction transaction;
  transaction.writes = {{"visits", std::int64_t{1}}};
  // The declaration is looked up by hand and the transaction is applied directly to the state. The
  // reward callback can stay empty because this transaction holds nothing but one write.
  const auto outcome =
      applyPersonalScriptTransaction(game.state, *game.database, *context.registry().findPersonalState("meadow_folk"),
                                     transaction, [](State&, const scriptPackages::ZevuduzRewardDeclaration&) {});
  // A fatal check, because the values below have no meaning unless the transaction went through.
  ASSERT_EQ(outcome.kind, PersonalTransactionOutcome::Kind::applied);

  // The transaction raises the revision from 0 to 1. From then on the count stays in the map as 0,
  // whereas the numbered records disappear entirely, so a script must go by the count before it
  // reads a record.
  const ScriptContext after = personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                                     game.featureContext().core, "meadow_folk");
  EXPECT_EQ(after.at("stateRevision"), ScriptContextValue(std::int64_t{1}));
  EXPECT_EQ(after.at("state_visits"), ScriptContextValue(std::int64_t{1}));
  EXPECT_EQ(after.at("legacyRecordCount"), ScriptContextValue(std::int64_t{0}));
  EXPECT_FALSE(after.contains("legacyRecord0"));
  EXPECT_FALSE(after.contains("legacyRecord1"));
}

TEST(ScriptContext, AnUnreadablePersonalStateFailsTheSnapshot) {
  ContextGame context;
  PlayedGame& game = context.game;
  // The metadata is changed in a copy of its own and then put into the state by replacing the
  // pointer.
  auto metadata = std::make_shared<SaveDocumentMetadata>(saveDocumentMetadata(game.state));
  // Just the revision is wrong, being text where a number belongs. The values are a proper empty
  // object, so the failure can be traced to the revision.
  metadata->personalScripts["meadow_folk"].data =
      nlohmann::json{{"revision", "one"}, {"values", nlohmann::json::object()}};
  game.state.documentMetadata = std::move(metadata);
  EXPECT_EQ(contextErrorOf<std::invalid_argument>([&] {
              (void)personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                           game.featureContext().core, "meadow_folk");
            }),
            "Invalid personal script state");
  // The error passes through the character context with the same type and text, so a caller
  // handles both ways of asking alike.
  EXPECT_EQ(contextErrorOf<std::invalid_argument>(
                [&] { (void)game.findFeature<ScriptFeature>()->scriptActorContext("meadow_pedlar"); }),
            "Invalid personal script state");
  // A package without personal state does not read it.
  EXPECT_NO_THROW((void)personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                               game.featureContext().core, "fork_tales"));
}

TEST(ScriptContext, ArrivalComesFromTheOneApproachFlag) {
  // A single flag is split at the ">" after its prefix: "approach:route1>fork" gives from "route1"
  // and to "fork". No flag gives two empty texts. Two flags are an error even though each is well
  // formed, and so is one without the separator.
  const struct {
    std::vector<std::string> flags;
    const char* from;
    const char* to;
    // A null pointer marks a row that must succeed; the from and to texts are compared in such
    // rows alone.
    const char* error;
  } cases[] = {
      {{}, "", "", nullptr},
      {{"approach:route1>fork"}, "route1", "fork", nullptr},
      {{"approach:route1>fork", "approach:fork>route1"}, "", "", "Ungültiger gespeicherter Annäherungsweg."},
      {{"approach:route1fork"}, "", "", "Ungültiger gespeicherter Annäherungsweg."},
  };
  for (const auto& test : cases) {
    ContextGame context;
    PlayedGame& game = context.game;
    for (const std::string& flag : test.flags) game.state.flags.insert(flag);
    // This failure is a std::runtime_error, unlike the std::invalid_argument raised for unreadable
    // personal state, so the type has to be named accordingly.
    if (test.error != nullptr) {
      EXPECT_EQ(contextErrorOf<std::runtime_error>([&] {
                  (void)personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                               game.featureContext().core, "meadow_folk");
                }),
                test.error)
          << test.flags.size();
      continue;
    }
    const ScriptContext values = personalScriptSnapshot(game.featureContext().tools, game.featureContext().links,
                                                        game.featureContext().core, "meadow_folk");
    EXPECT_EQ(values.at("arrivalFrom"), ScriptContextValue(std::string(test.from)));
    EXPECT_EQ(values.at("arrivalTo"), ScriptContextValue(std::string(test.to)));
  }
}

TEST(ScriptContext, APartyCharacterSeesTheTeamByNicknameEggOrSpeciesTerm) {
  ContextGame context;
  PlayedGame& game = context.game;
  Zevuduz named = context.zevuduz(16, 5);
  named.nickname = "Fluffy";
  // The first value must come out as Hp and the last as Speed. They differ, so a mix-up of the
  // order shows, and 31 is the highest value allowed, as 32 is refused in the next test.
  named.iv = {1, 2, 3, 4, 5, 31};
  // The highest friendship allowed; 256 is refused in the next test.
  named.friendship = 255;
  Zevuduz egg = context.zevuduz(19, 1);
  // Remaining steps above zero are what makes this an egg, which is then named by the egg term and
  // not by its species.
  egg.eggSteps = 1200;
  // Scripts count the team from 1, so party[0] becomes team1. The three members cover the three
  // ways of naming: nickname, egg term and species term.
  game.state.party = {named, egg, context.zevuduz(19, 4)};

  const ScriptContext values = game.findFeature<ScriptFeature>()->scriptActorContext("fork_caller");
  EXPECT_EQ(values.at("teamKnown"), ScriptContextValue(true));
  EXPECT_EQ(values.at("teamCount"), ScriptContextValue(std::int64_t{3}));
  // A nickname is the player's own text and arrives as a string, while the two names below are
  // references to terms and must not be compared as strings.
  EXPECT_EQ(values.at("team1Name"), ScriptContextValue(std::string("Fluffy")));
  EXPECT_EQ(values.at("team2Name"), ScriptContextValue(ScriptTextRef{"terms.zevuduz.egg"}));
  EXPECT_EQ(values.at("team3Name"), ScriptContextValue(ScriptTextRef{"terms.species.19"}));
  EXPECT_EQ(values.at("team2Egg"), ScriptContextValue(true));
  EXPECT_EQ(values.at("team3Level"), ScriptContextValue(std::int64_t{4}));
  EXPECT_EQ(values.at("team1IVHp"), ScriptContextValue(std::int64_t{1}));
  EXPECT_EQ(values.at("team1IVSpeed"), ScriptContextValue(std::int64_t{31}));
  EXPECT_EQ(values.at("team1Friendship"), ScriptContextValue(std::int64_t{255}));
  EXPECT_FALSE(values.contains("team4IVHp"));

  // A character without the service never sees the team.
  for (const std::string actor : {"meadow_shepherd", "meadow_pedlar", "meadow_drover"}) {
    // The prefix also covers teamKnown and teamCount, so these characters get no team entry at all
    // rather than an unknown or empty team.
    for (const auto& [name, value] : game.findFeature<ScriptFeature>()->scriptActorContext(actor)) {
      EXPECT_FALSE(name.starts_with("team")) << actor << ": " << name;
    }
  }
}

TEST(ScriptContext, APartyOutsideTheLimitsFailsTheContext) {
  // Each change starts from a valid party of one, so party[0] exists and exactly one limit is
  // broken. The values lie just past the limits: 32 where 31 is allowed, 256 where 255 is allowed.
  const struct {
    const char* label;
    std::function<void(ContextGame&)> change;
    const char* error;
  } cases[] = {
      {"seven members", [](ContextGame& c) { c.game.state.party.assign(7, c.zevuduz(16, 5)); },
       "Party snapshot exceeds limit"},
      {"individual value 32", [](ContextGame& c) { c.game.state.party[0].iv[3] = 32; },
       "Invalid personal individual value"},
      {"friendship 256", [](ContextGame& c) { c.game.state.party[0].friendship = 256; },
       "Invalid personal friendship value"},
  };
  for (const auto& test : cases) {
    ContextGame context;
    context.game.state.party = {context.zevuduz(16, 5)};
    test.change(context);
    EXPECT_EQ(contextErrorOf<std::invalid_argument>(
                  [&] { (void)context.game.findFeature<ScriptFeature>()->scriptActorContext("fork_caller"); }),
              test.error)
        << test.label;
    // The character without the party service does not look at the team.
    EXPECT_NO_THROW((void)context.game.findFeature<ScriptFeature>()->scriptActorContext("meadow_shepherd"))
        << test.label;
  }
}

TEST(ScriptContext, TheFinishingStepRefusesWhatACharacterMayNotBeGiven) {
  ContextGame context;
  PlayedGame& game = context.game;
  // With one member the count is 1, so the entries for team1 are required and an entry for team2
  // is already beyond the count.
  game.state.party = {context.zevuduz(16, 5)};
  // Every row spoils a single entry of a context that was valid before. The byte 0xff cannot occur
  // in UTF-8, which makes "Ma\xff" a broken name. "team01IVHp" is refused although its number
  // equals 1, so a slot has one spelling. The last two rows differ in the name: a character needs
  // trainerWon_ for each observation its package declares, and a trainer also needs the bare
  // trainerWon for itself.
  const struct {
    const char* label;
    const char* actor;
    std::function<void(ScriptContext&)> change;
    const char* error;
  } cases[] = {
      {"no player name", "meadow_shepherd", [](ScriptContext& c) { c.erase("playerName"); },
       "Invalid personal player name"},
      {"empty player name", "meadow_shepherd", [](ScriptContext& c) { c["playerName"] = std::string(); },
       "Invalid personal player name"},
      {"broken UTF-8", "meadow_shepherd", [](ScriptContext& c) { c["playerName"] = std::string("Ma\xff"); },
       "Invalid personal player name"},
      {"player name as a reference", "meadow_shepherd",
       [](ScriptContext& c) { c["playerName"] = ScriptTextRef{"terms.zevuduz.egg"}; }, "Invalid personal player name"},
      {"party value without the service", "meadow_shepherd", [](ScriptContext& c) { c["team1IVHp"] = std::int64_t{1}; },
       "Unexpected personal party slot"},
      {"no team count", "fork_caller", [](ScriptContext& c) { c.erase("teamCount"); }, "Invalid personal party count"},
      {"team count 7", "fork_caller", [](ScriptContext& c) { c["teamCount"] = std::int64_t{7}; },
       "Invalid personal party count"},
      {"member beyond the count", "fork_caller", [](ScriptContext& c) { c["team2Friendship"] = std::int64_t{1}; },
       "Unexpected personal party slot"},
      {"member with a leading zero", "fork_caller", [](ScriptContext& c) { c["team01IVHp"] = std::int64_t{1}; },
       "Unexpected personal party slot"},
      {"individual value 32", "fork_caller", [](ScriptContext& c) { c["team1IVDefense"] = std::int64_t{32}; },
       "Invalid personal party value"},
      {"friendship as text", "fork_caller", [](ScriptContext& c) { c["team1Friendship"] = std::string("9"); },
       "Invalid personal party value"},
      {"missing individual value", "fork_caller", [](ScriptContext& c) { c.erase("team1IVSpAttack"); },
       "Invalid personal party value"},
      {"draw", "meadow_drover", [](ScriptContext& c) { c["trainerBattleOutcome"] = std::string("draw"); },
       "Invalid personal trainer battle outcome"},
      {"missing condition", "meadow_pedlar", [](ScriptContext& c) { c.erase("condition_has_starter"); },
       "Missing or invalid condition observation"},
      {"condition as integer", "meadow_pedlar", [](ScriptContext& c) { c["condition_has_starter"] = std::int64_t{1}; },
       "Missing or invalid condition observation"},
      {"missing wild encounter", "meadow_pedlar", [](ScriptContext& c) { c.erase("wildCaught_meadow_hare"); },
       "Missing or invalid wild encounter observation"},
      {"missing observation", "meadow_pedlar", [](ScriptContext& c) { c.erase("trainerWon_meadow_drover"); },
       "Missing or invalid trainer observation"},
      {"trainer without its own result", "meadow_drover", [](ScriptContext& c) { c.erase("trainerWon"); },
       "Missing or invalid trainer observation"},
  };
  for (const auto& test : cases) {
    const ScriptContext built = game.findFeature<ScriptFeature>()->scriptActorContext(test.actor);
    // The change is made to a copy because the untouched context is needed again below: that it
    // passes shows the refusal came from the change.
    ScriptContext changed = built;
    test.change(changed);
    EXPECT_EQ(contextErrorOf<std::invalid_argument>(
                  [&] { (void)finishScriptActorContext(context.registry(), context.declared(test.actor), changed); }),
              test.error)
        << test.label;
    // What the game built itself passes unchanged.
    EXPECT_EQ(finishScriptActorContext(context.registry(), context.declared(test.actor), built), built) << test.label;
  }
}

TEST(ScriptContext, TheFinishingStepDropsForeignObservationsAndSetsTheHost) {
  ContextGame context;
  PlayedGame& game = context.game;
  ScriptContext changed = game.findFeature<ScriptFeature>()->scriptActorContext("meadow_drover");
  // Copied before the edits, as it serves both as the basis of the expected map and for the checks
  // on single values at the end.
  const ScriptContext built = changed;
  // This entry and the next two carry the known observation prefixes but names the package does
  // not declare. They are removed quietly, whereas a declared observation that is missing makes
  // the step fail.
  changed["condition_elsewhere"] = true;
  changed["wildCaught_elsewhere"] = false;
  changed["trainerWon_elsewhere"] = true;
  // Starts with the letters of trainerWon but has no underscore after them. It has to survive,
  // which shows that entries are not dropped for a mere similarity of name.
  changed["trainerWonder"] = std::int64_t{3};
  changed["trainerBattleOutcome"] = std::string("won");
  // The step does not rely on the host entries it is handed: the wrong id is replaced by the
  // declared actor's, and the description key erased below is put back.
  changed["hostId"] = std::string("someone");
  changed.erase("descriptionKey");

  // Just two of the edits may remain. An outcome of "won" is kept, while the previous test shows
  // "draw" being refused.
  ScriptContext expected = built;
  expected["trainerWonder"] = std::int64_t{3};
  expected["trainerBattleOutcome"] = std::string("won");
  EXPECT_EQ(finishScriptActorContext(context.registry(), context.declared("meadow_drover"), changed), expected);

  // The item, entry and purchase values are present even when nothing is in use or bought, as
  // empty text or false. The description key is a plain string, whereas hostDialogue holds the
  // same key as a text reference.
  const struct {
    const char* name;
    ScriptContextValue value;
  } cases[] = {
      {"hostId", std::string("meadow_drover")},
      {"host", ScriptTextRef{"meadow.trainer.name"}},
      {"hostDialogue", ScriptTextRef{"meadow.trainer.about"}},
      {"descriptionKey", std::string("meadow.trainer.about")},
      {"trainerWon", false},
      {"trainerWon_meadow_drover", false},
      {"itemId", std::string()},
      {"entryId", std::string()},
      {"purchaseCommitted", false},
  };
  for (const auto& test : cases) EXPECT_EQ(built.at(test.name), test.value) << test.name;
  // Unlike those defaults, the battle outcome is left out when there has been no battle, so a
  // script has to allow for its absence.
  EXPECT_FALSE(built.contains("trainerBattleOutcome"));
}

TEST(ScriptContext, CharacterServicesAddTheirValues) {
  ContextGame context;
  PlayedGame& game = context.game;
  // The number of wins is read from the end of the flag: "phone:wins:fork_caller:4" gives 4.
  // Registration comes from the other flag, and contactWon from the defeated set filled below.
  game.state.flags.insert({"phone_number:fork_caller", "phone:wins:fork_caller:4"});
  game.state.defeated.insert("fork_caller");
  const ScriptContext caller = game.findFeature<ScriptFeature>()->scriptActorContext("fork_caller");
  EXPECT_EQ(caller.at("contactRegistered"), ScriptContextValue(true));
  EXPECT_EQ(caller.at("contactWon"), ScriptContextValue(true));
  EXPECT_EQ(caller.at("contactWins"), ScriptContextValue(std::int64_t{4}));
  // Friday: the caller answers on days 1, 3 and 5 (Tuesday, Thursday, Saturday).
  EXPECT_EQ(caller.at("contactAvailable"), ScriptContextValue(false));
  // The caller's map was built before this override and is not affected by it, so the context has
  // to be requested again to see the new weekday.
  game.featureContext().coreSettings.setWeekdayOverride(2);
  EXPECT_EQ(std::get<std::int64_t>(
                game.findFeature<ScriptFeature>()->scriptActorContext("fork_caller").at("calendarWeekday")),
            1);

  // The stock entries name the declared goods, and one that is not for sale now reads false
  // instead of being left out. The checks below show that each character gets the values of its
  // own services alone.
  const ScriptContext pedlar = game.findFeature<ScriptFeature>()->scriptActorContext("meadow_pedlar");
  EXPECT_EQ(pedlar.at("stock_potion"), ScriptContextValue(true));
  EXPECT_EQ(pedlar.at("stock_oran_berry"), ScriptContextValue(false));
  EXPECT_FALSE(pedlar.contains("contactRegistered"));
  EXPECT_FALSE(caller.contains("stock_potion"));

  // An undeclared character is an error and does not yield an empty context.
  EXPECT_EQ(contextErrorOf<std::invalid_argument>(
                [&] { (void)game.findFeature<ScriptFeature>()->scriptActorContext("nobody_here"); }),
            "Missing authored interaction binding");
}

TEST(ScriptContext, AnItemInUseNamesItsEntryOnlyForItsOwnPackage) {
  ContextGame context;
  PlayedGame& game = context.game;
  game.state.inventory["fresh_water"] = 1;
  // Nobody of the item's package stands in the fork, but the item stays the one being used.
  game.findFeature<ScriptFeature>()->useItemOnScriptTarget("fresh_water");
  // A fatal check, since the entries below depend on an item still being in use after no target
  // was found.
  ASSERT_EQ(game.findFeature<ScriptFeature>()->itemInUse(), "fresh_water");

  // Both characters are told which item is in use. The entry belongs to meadow_folk, so the caller
  // of fork_tales gets an empty text under entryId, not a missing name.
  const ScriptContext caller = game.findFeature<ScriptFeature>()->scriptActorContext("fork_caller");
  EXPECT_EQ(caller.at("itemId"), ScriptContextValue(std::string("fresh_water")));
  EXPECT_EQ(caller.at("entryId"), ScriptContextValue(std::string()));
  const ScriptContext shepherd = game.findFeature<ScriptFeature>()->scriptActorContext("meadow_shepherd");
  EXPECT_EQ(shepherd.at("itemId"), ScriptContextValue(std::string("fresh_water")));
  EXPECT_EQ(shepherd.at("entryId"), ScriptContextValue(std::string("pour_water")));
}

// The fixture with the service corner and a League member: "meadow_folk" places the drover's twin "trainer_league1"
// (trainer service, team "16:7,19:6") on route 1 and observes it beside the drover.
const Database& serviceValuesDatabase() {
  // The lambda is called on the spot, so the steps run once on first use and later calls return
  // the same constant database.
  static const Database database = [] {
    nlohmann::json packages = nlohmann::json::parse(fixturePackagesText());
    packages["packages"].push_back(serviceCornerPackage());
    // Taken after the service corner was appended, because appending to a JSON array may move its
    // elements and leave an earlier reference dangling.
    nlohmann::json& meadow = packages["packages"][0]["runtime"]["declarations"];
    // A copy and not a reference, so the drover at position 2 keeps its own id and place. The twin
    // differs from it in id and x alone.
    nlohmann::json member = meadow["actors"][2];
    member["actor"]["id"] = "trainer_league1";
    member["actor"]["x"] = 4;
    meadow["actors"].push_back(member);
    meadow["trainer_observations"] = {"meadow_drover", "trainer_league1"};
    // The edits below go into a copy, which leaves the shipped world as it was for other users.
    Database loaded = test::shippedWorld().copy();
    // The shipped League member of the first hall makes way for the twin.
    std::vector<Actor>& hall = loaded.maps.at("league1").actors;
    // The twin takes over this id, so the former holder has to go from the map here and from both
    // actor lists of the contract below. All three places must agree.
    std::erase_if(hall, [](const Actor& actor) { return actor.id == "trainer_league1"; });
    // The contract is copied into a new object before it is changed, because the fixture's own is
    // reached through a pointer and is not to be altered.
    auto contract = std::make_shared<scriptPackages::PackageHostContract>(*fixtureHostContract(*loaded.hostContract));
    contract->baseActors.erase("trainer_league1");
    std::erase_if(contract->basePhysicalActors,
                  [](const scriptPackages::BasePhysicalActor& actor) { return actor.actor == "trainer_league1"; });
    // Has to come before the package set is read, since the reading is given the contract held by
    // the database and must see the freed id.
    loaded.hostContract = contract;
    // The text is written out here, after the last edit to the JSON; a later change to it would
    // not reach the registry.
    loaded.packageRegistry = scriptPackages::readPackageSet(packages.dump(), *loaded.hostContract,
                                                            scriptPackages::PackageRepresentation::executable);
    // Gives the digger a site under its own id, as a copy of an existing one.
    loaded.excavations["corner_digger"] = loaded.excavations.at("grotto_dig_site");
    return loaded;
  }();
  return database;
}

// The values a character's script reads from the services of other groups: whether a contact's rematch can start
// now (the phone's rematch state), whether a trainer counts as beaten now (the League's rule: a League member beaten
// in an earlier attempt counts during a challenge only once won in it) and the digging site's values.
TEST(ScriptContext, ServiceValuesComeFromTheGroupsThatAnswerThem) {
  const auto absent = std::nullopt;
  const struct {
    const char* label;
    std::function<void(PlayedGame&)> setUp;
    const char* actor;
    const char* name;
    // No value means that the name must be missing altogether, which is not the same as false. A
    // contact in another room reads false for contactCanBattle, while a character without the
    // contact service has no such entry.
    std::optional<ScriptContextValue> value;
  } cases[] = {
      {"a fresh contact with an able partner", [](PlayedGame&) {}, "corner_caller", "contactCanBattle", true},
      {"a contact without an able partner", [](PlayedGame& g) { g.state.party.clear(); }, "corner_caller",
       "contactCanBattle", false},
      {"a resting contact",
       [](PlayedGame& g) {
         // The party from the common setup is able to fight, so the expected false comes from
         // these two records and not from the team.
         g.state.defeated.insert("corner_caller");
         g.state.flags.insert("phone:walk:corner_caller:100");
       },
       "corner_caller", "contactCanBattle", false},
      {"a contact in another room", [](PlayedGame& g) { g.state.map = "fork"; }, "corner_caller", "contactCanBattle",
       false},
      {"a character without the contact service", [](PlayedGame&) {}, "corner_giver", "contactCanBattle", absent},
      {"an unbeaten trainer", [](PlayedGame&) {}, "trainer_league1", "trainerWon", false},
      {"a trainer beaten", [](PlayedGame& g) { g.state.defeated.insert("trainer_league1"); }, "trainer_league1",
       "trainerWon", true},
      {"a League member beaten in an earlier attempt",
       [](PlayedGame& g) {
         // The same defeat without the challenge flag reads true in the row above. With the
         // challenge active it no longer counts, so the flag alone turns the answer around.
         g.state.defeated.insert("trainer_league1");
         g.state.flags.insert("league:active");
       },
       "trainer_league1", "trainerWon", false},
      {"a League member won in this attempt",
       [](PlayedGame& g) {
         // The defeated set is left untouched, which shows that the win recorded for this attempt
         // is enough by itself.
         g.state.flags.insert({"league:active", "league:won:trainer_league1"});
       },
       "trainer_league1", "trainerWon", true},
      {"an observed League member beaten in an earlier attempt",
       [](PlayedGame& g) {
         // Repeats the League rows through another character that merely observes the trainer.
         // Both names must follow the same rule, or the pedlar and the League member would
         // disagree about one battle.
         g.state.defeated.insert("trainer_league1");
         g.state.flags.insert("league:active");
       },
       "meadow_pedlar", "trainerWon_trainer_league1", false},
      {"an observed League member won in this attempt",
       [](PlayedGame& g) {
         g.state.flags.insert({"league:active", "league:won:trainer_league1"});
       },
       "meadow_pedlar", "trainerWon_trainer_league1", true},
      {"an observed trainer beaten", [](PlayedGame& g) { g.state.defeated.insert("meadow_drover"); }, "meadow_pedlar",
       "trainerWon_meadow_drover", true},
      {"a digging site here", [](PlayedGame&) {}, "corner_digger", "status", std::string("working")},
      {"a digging site here, never shown", [](PlayedGame&) {}, "corner_digger", "viewStep", std::int64_t{0}},
      {"a digging site partly dug",
       [](PlayedGame& g) { g.state.flags.insert("excavation:corner_digger:progress:9:120312"); }, "corner_digger",
       "exposedParts", std::int64_t{1}},
      {"a digging site elsewhere", [](PlayedGame& g) { g.state.map = "fork"; }, "corner_digger", "available", false},
      {"a digging site elsewhere tells no progress", [](PlayedGame& g) { g.state.map = "fork"; }, "corner_digger",
       "status", absent},
      {"a character without the excavation service", [](PlayedGame&) {}, "corner_giver", "status", absent},
  };
  for (const auto& c : cases) {
    // Created anew for each row, because the setup functions change flags, party and room.
    FixtureGame fixture(serviceValuesDatabase());
    PlayedGame& game = fixture.played;
    game.newGame();
    game.state.map = "lab";
    game.state.party = {createZevuduz(*game.database, 16, 20, nullptr, kContentTrainerId)};
    // Runs after the common setup so that a row can override it, for example by emptying the party
    // or moving to the fork.
    c.setUp(game);
    const ScriptContext values = game.findFeature<ScriptFeature>()->scriptActorContext(c.actor);
    const auto found = values.find(c.name);
    // Asks whether a value is expected at all, not whether it is false: a row expecting false
    // holds a value and takes the other branch.
    if (!c.value) {
      EXPECT_EQ(found, values.end()) << c.label;
    } else {
      // Must be fatal, because the iterator is dereferenced next and the end iterator may not be.
      // A failure here also skips the remaining rows.
      ASSERT_NE(found, values.end()) << c.label;
      EXPECT_EQ(found->second, *c.value) << c.label;
    }
  }
}

}  // namespace
}  // namespace yorl::test
