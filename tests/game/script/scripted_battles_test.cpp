// Battles asked for by package scripts, over the shipped world with the fixture's arena guild in the kitchen: the
// warden's menu asks for a supervised sparring round with her squire, an ordinary bout against herself and the garden
// beast lured out with a Berry. Covered: the trainer and wild outcomes in their order, the services' refusals and a
// start whose target has gone, the special wild battle's limits, a capture's flag and bait, the continuation's
// validity, what the end of each kind of battle leaves, a load and a second battle while a conversation waits, and a
// headless scenario played by keys in which a bout is won and a sparring round lost, the conversation going on after
// each.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/base/feature_groups.h"
#include "game/base/mersenne_random.h"
#include "game/battle/battle_feature.h"
#include "game/events/events_feature.h"
#include "game/events/partner_contest.h"
#include "game/links/battle_links.h"
#include "game/links/script_links.h"
#include "game/script/fixture_packages.h"
#include "game/script/hearth_player.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

constexpr const char* kArenaWarden = "arena_warden";
constexpr const char* kArenaSquire = "arena_squire";
constexpr const char* kArenaKitchen = "home_kitchen";
constexpr const char* kArenaSparFlag = "arena_spar_done";
constexpr const char* kArenaBeastFlag = "arena_beast_caught";

const std::string kArenaGreeting = "Runa: Welcome to the arena guild! What shall it be?";
const std::string kArenaAfterWin = "Runa: Well fought! The guild notes your win.";
const std::string kArenaAfterLoss = "Runa: No harm done, your team is rested again. Once more?";
const std::string kArenaBoutLost = "Runa: The bout is mine. Come back when your team is ready.";
const std::string kArenaAlreadyDefeated = "Runa: That one is already settled.";
const std::string kArenaUnavailable = "Runa: That cannot happen right now.";
const std::string kArenaNoZevuduz = "Runa: You need a Dizirud that can battle.";
const std::string kArenaAlreadyCaught = "Runa: The garden beast already travels with you.";

// The rows of the warden's menu, in order.
enum class ArenaOffer : int { spar = 0, bout = 1, beast = 2, leave = 3 };

const char* arenaOfferId(ArenaOffer offer) {
  switch (offer) {
    case ArenaOffer::spar:
      return "spar";
    case ArenaOffer::bout:
      return "bout";
    case ArenaOffer::beast:
      return "beast";
    case ArenaOffer::leave:
      break;
  }
  return "leave";
}

RequestTrainer arenaSparRequest() { return {"spar", kArenaWarden, std::nullopt, "arena_spar"}; }
RequestTrainer arenaBoutRequest() {
  return {"bout", kArenaWarden, ScriptMessage{"arena.warden.bout_lost", {}, std::nullopt}, "arena_bout"};
}
RequestWild arenaBeastRequest() { return {"beast", kArenaWarden, "arena_beast"}; }

bool arenaHeard(const std::vector<std::string>& said, const std::string& text) {
  return std::find(said.begin(), said.end(), text) != said.end();
}

// A new journey standing in the kitchen with one partner of the level given.
class ArenaGame {
 public:
  explicit ArenaGame(std::int32_t level = 20, const Database& database = sharedFixtureDatabase()) : fixture(database) {
    game.newGame();
    State partnered = game.state;
    partnered.party.push_back(createZevuduz(fixture.database, 1, level, nullptr, kContentTrainerId));
    partnered.party.back().instanceId = game.featureContext().core.reserveZevuduzInstanceId();
    partnered.map = kArenaKitchen;
    game.restoreState(partnered);
    (void)game.takeOutputs();
  }

  WorldFeature& world() { return *game.findFeature<WorldFeature>(); }
  ScriptFeature& scripts() { return *game.findFeature<ScriptFeature>(); }

  const Actor& standing(const std::string& id) {
    const Actor* found = world().actorHere(id, true);
    if (found == nullptr) throw std::logic_error(id + " is not here");
    return *found;
  }

  // Takes the character out of every room.
  void sendAway(const std::string& id) {
    world().installActorLocationSource([id] { return ActorLocationMap{{id, std::nullopt}}; });
  }

  // Runs the deferred steps as the player's confirmations would, and returns the texts said meanwhile.
  std::vector<std::string> settle() {
    std::vector<GameOutput> outputs = game.takeOutputs();
    OutputQueue& queue = game.outputQueue();
    for (int round = 0; round < 32 && (!queue.deferredSteps().empty() || !queue.pendingOutputs().empty()); ++round) {
      queue.setWaiting(false);
      queue.releasePending();
      for (GameOutput& output : game.takeOutputs()) outputs.push_back(std::move(output));
    }
    queue.setWaiting(false);
    std::vector<std::string> said;
    for (const GameOutput& output : outputs) {
      if (!output.text.empty() && !output.positionAnnouncement) said.push_back(output.text);
    }
    return said;
  }

  std::vector<std::string> talkToWarden() {
    game.featureContext().core.interact(standing(kArenaWarden));
    return settle();
  }

  // The warden's offer chosen as her menu's choice does.
  std::vector<std::string> choose(ArenaOffer offer) {
    const ScriptPresentationContextPtr context = scripts().currentContext();
    if (!context || game.menus().current() != "script:arena") throw std::logic_error("The warden's menu is not open");
    context->choose(context->token(), "arena", arenaOfferId(offer));
    return settle();
  }

  // The battle flow's end of the running battle.
  std::vector<std::string> endBattle(bool won) {
    game.feature<BattleHandOver>().endBattle(won);
    return settle();
  }

  FixtureGame fixture;
  PlayedGame& game = fixture.played;
};

// Covers: each trainer request from the warden's menu in a situation that decides it; the outcome is said before the
// menu again, or the battle starts against the profile's opponent with its authored team.
TEST(ScriptedTrainerBattle, RequestsAnswerInTheirOrder) {
  struct Case {
    const char* label;
    ArenaOffer offer;
    std::function<void(ArenaGame&)> setUp;
    std::string said;  // empty: the battle starts
    const char* opponent;
    std::int32_t species;
    std::int32_t level;
  };
  const auto none = [](ArenaGame&) {};
  const std::vector<Case> cases = {
      {"the bout starts", ArenaOffer::bout, none, "", kArenaWarden, 19, 3},
      {"the sparring round starts", ArenaOffer::spar, none, "", kArenaSquire, 16, 30},
      {"the squire is not in the room", ArenaOffer::spar, [](ArenaGame& a) { a.sendAway(kArenaSquire); },
       kArenaUnavailable, nullptr, 0, 0},
      {"the sparring round's flag is set, the squire never beaten", ArenaOffer::spar,
       [](ArenaGame& a) { a.game.state.flags.insert(kArenaSparFlag); }, kArenaAlreadyDefeated, nullptr, 0, 0},
      {"the squire was beaten", ArenaOffer::spar, [](ArenaGame& a) { a.game.state.defeated.insert(kArenaSquire); },
       kArenaAlreadyDefeated, nullptr, 0, 0},
      {"the warden was beaten", ArenaOffer::bout, [](ArenaGame& a) { a.game.state.defeated.insert(kArenaWarden); },
       kArenaAlreadyDefeated, nullptr, 0, 0},
      {"a trade is unfinished", ArenaOffer::bout, [](ArenaGame& a) { a.game.state.trade = TradeCheckpoint{}; },
       kArenaUnavailable, nullptr, 0, 0},
      {"a partner contest runs", ArenaOffer::bout,
       [](ArenaGame& a) { a.game.feature<EventsFeature>().partnerContest().round = 0; }, kArenaUnavailable, nullptr, 0,
       0},
      {"an online screen is open", ArenaOffer::bout, [](ArenaGame& a) { a.game.screen().onlineScreenActive = true; },
       kArenaUnavailable, nullptr, 0, 0},
      // Only the League's own opponents battle during a League challenge, each in its hall.
      {"a League challenge runs", ArenaOffer::bout, [](ArenaGame& a) { a.game.state.flags.insert("league:active"); },
       kArenaUnavailable, nullptr, 0, 0},
      {"no partner can fight", ArenaOffer::bout, [](ArenaGame& a) { a.game.state.party[0].hp = 0; }, kArenaNoZevuduz,
       nullptr, 0, 0},
      {"beaten, and no partner can fight", ArenaOffer::bout,
       [](ArenaGame& a) {
         a.game.state.defeated.insert(kArenaWarden);
         a.game.state.party[0].hp = 0;
       },
       kArenaAlreadyDefeated, nullptr, 0, 0},
      {"flag set, but the squire is away", ArenaOffer::spar,
       [](ArenaGame& a) {
         a.game.state.flags.insert(kArenaSparFlag);
         a.sendAway(kArenaSquire);
       },
       kArenaUnavailable, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    ArenaGame arena;
    ASSERT_TRUE(arenaHeard(arena.talkToWarden(), kArenaGreeting)) << c.label;
    c.setUp(arena);
    const std::vector<std::string> said = arena.choose(c.offer);
    if (!c.said.empty()) {
      EXPECT_TRUE(arenaHeard(said, c.said)) << c.label << ": " << ::testing::PrintToString(said);
      EXPECT_FALSE(arena.game.battleRunning()) << c.label;
      EXPECT_EQ(arena.game.menus().current(), "script:arena") << c.label;
      EXPECT_EQ(arena.scripts().trainerContinuation(), nullptr) << c.label;
      continue;
    }
    ASSERT_TRUE(arena.game.battleRunning()) << c.label;
    EXPECT_FALSE(arena.game.battle.wild) << c.label;
    EXPECT_EQ(arena.game.battle.trainerId, c.opponent) << c.label;
    ASSERT_EQ(arena.game.battle.opponents.size(), 1u) << c.label;
    EXPECT_EQ(arena.game.battle.opponents[0].species, c.species) << c.label;
    EXPECT_EQ(arena.game.battle.opponents[0].level, c.level) << c.label;
    EXPECT_FALSE(arena.scripts().scriptInteractionActive()) << c.label;
    const auto& continuation = arena.scripts().trainerContinuation();
    ASSERT_NE(continuation, nullptr) << c.label;
    EXPECT_EQ(continuation->source, kArenaWarden) << c.label;
    EXPECT_EQ(continuation->opponent, c.opponent) << c.label;
    EXPECT_EQ(continuation->supervised, c.offer == ArenaOffer::spar) << c.label;
    EXPECT_EQ(continuation->stage, ScriptTrainerContinuation::Stage::waitingForBattle) << c.label;
    ASSERT_TRUE(arena.scripts().trainerCompletion().has_value()) << c.label;
    EXPECT_EQ(arena.scripts().trainerCompletion()->completionFlag, c.offer == ArenaOffer::spar ? kArenaSparFlag : "")
        << c.label;
  }
}

// Covers: the refusals of the trainer and wild services and of a trainer start, called with the warden's menu open;
// each throws its message and changes nothing.
TEST(ScriptedTrainerBattle, RefusalsChangeNothing) {
  enum class Call { trainer, wild, startTrainer, startWild };
  struct Case {
    const char* label;
    Call call;
    std::function<void(ArenaGame&, RequestTrainer&, RequestWild&, ScriptInteractionToken&)> change;
    const char* refusal;
  };
  using Change = std::function<void(ArenaGame&, RequestTrainer&, RequestWild&, ScriptInteractionToken&)>;
  const Change otherSource = [](ArenaGame&, RequestTrainer& t, RequestWild& w, ScriptInteractionToken&) {
    t.sourceId = kArenaSquire;
    w.sourceId = kArenaSquire;
  };
  const Change staleToken = [](ArenaGame&, RequestTrainer&, RequestWild&, ScriptInteractionToken& token) {
    ++token.generation;
  };
  const Change requestRunning = [](ArenaGame& a, RequestTrainer&, RequestWild&, ScriptInteractionToken&) {
    test::roomQuestions(a.game).waiting = [] { return true; };
  };
  const Change ended = [](ArenaGame& a, RequestTrainer&, RequestWild&, ScriptInteractionToken&) {
    a.scripts().endScriptInteraction();
  };
  const Change unknownProfile = [](ArenaGame&, RequestTrainer& t, RequestWild& w, ScriptInteractionToken&) {
    t.profile = "arena_feast";
    w.encounter = "arena_feast";
  };
  const Change foreignProfile = [](ArenaGame&, RequestTrainer& t, RequestWild&, ScriptInteractionToken&) {
    t.profile = "meadow_duel";
  };
  const Change noProfile = [](ArenaGame&, RequestTrainer& t, RequestWild&, ScriptInteractionToken&) {
    t.profile.clear();
  };
  const Change squireAway = [](ArenaGame& a, RequestTrainer& t, RequestWild&, ScriptInteractionToken&) {
    t = arenaSparRequest();
    a.sendAway(kArenaSquire);
  };
  const Change wardenAway = [](ArenaGame& a, RequestTrainer&, RequestWild&, ScriptInteractionToken&) {
    a.sendAway(kArenaWarden);
  };
  const char* trainerAuthority = "Invalid trainer service authority";
  const char* wildAuthority = "Invalid wild encounter authority";
  const char* gone = "Trainer battle target disappeared";
  const std::vector<Case> cases = {
      {"trainer: another source", Call::trainer, otherSource, trainerAuthority},
      {"trainer: a stale token", Call::trainer, staleToken, trainerAuthority},
      {"trainer: a game-server request runs", Call::trainer, requestRunning, trainerAuthority},
      {"trainer: no conversation", Call::trainer, ended, trainerAuthority},
      {"trainer: an undeclared profile", Call::trainer, unknownProfile, "Undeclared trainer profile"},
      {"trainer: another package's profile", Call::trainer, foreignProfile, "Undeclared trainer profile"},
      {"trainer: no profile from a character without the trainer service", Call::trainer, noProfile,
       "Undeclared trainer profile"},
      {"wild: another source", Call::wild, otherSource, wildAuthority},
      {"wild: a stale token", Call::wild, staleToken, wildAuthority},
      {"wild: a game-server request runs", Call::wild, requestRunning, wildAuthority},
      {"wild: an undeclared encounter", Call::wild, unknownProfile, "Undeclared wild encounter"},
      {"start: the squire has gone", Call::startTrainer, squireAway, gone},
      {"start: the warden has gone", Call::startTrainer, wardenAway, gone},
      {"start: an undeclared profile", Call::startTrainer, unknownProfile, gone},
      {"start: no profile from a character without the trainer service", Call::startTrainer, noProfile, gone},
      {"start: the beast's source has gone", Call::startWild, wardenAway, "Wild encounter source disappeared"},
      {"start: an undeclared encounter", Call::startWild, unknownProfile, "Wild encounter source disappeared"},
  };
  for (const Case& c : cases) {
    ArenaGame arena;
    arena.game.state.inventory["berry"] = 1;
    (void)arena.talkToWarden();
    RequestTrainer trainer = arenaBoutRequest();
    RequestWild wild = arenaBeastRequest();
    ScriptInteractionToken token = arena.scripts().localSession()->token();
    c.change(arena, trainer, wild, token);
    const State before = arena.game.state;
    try {
      switch (c.call) {
        case Call::trainer:
          (void)arena.scripts().requestScriptTrainerBattle(trainer, token);
          break;
        case Call::wild:
          (void)arena.scripts().requestScriptWildEncounter(wild, token);
          break;
        case Call::startTrainer:
          arena.scripts().startScriptTrainerBattle(trainer, {}, {});
          break;
        case Call::startWild:
          arena.scripts().startScriptWildEncounter(wild);
          break;
      }
      ADD_FAILURE() << c.label << ": no refusal";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.refusal) << c.label;
    }
    EXPECT_FALSE(arena.game.battleRunning()) << c.label;
    EXPECT_EQ(arena.game.state.flags, before.flags) << c.label;
    EXPECT_EQ(arena.game.state.inventory, before.inventory) << c.label;
    EXPECT_EQ(arena.scripts().trainerContinuation(), nullptr) << c.label;
    EXPECT_FALSE(arena.scripts().trainerCompletion().has_value()) << c.label;
  }
}

// Covers: a refusal inside the conversation fails it, and the player hears only the interaction error.
TEST(ScriptedTrainerBattle, ARefusedRequestFailsTheConversation) {
  ArenaGame arena;
  (void)arena.talkToWarden();
  test::roomQuestions(arena.game).waiting = [] { return true; };
  const std::vector<std::string> said = arena.choose(ArenaOffer::bout);
  EXPECT_EQ(said, std::vector<std::string>{"This conversation cannot continue right now. Please visit again."});
  EXPECT_FALSE(arena.game.battleRunning());
  EXPECT_FALSE(arena.scripts().scriptInteractionActive());
  EXPECT_EQ(arena.scripts().localSession()->lastFailure, "Invalid trainer service authority");
}

// Covers: each wild request from the warden's menu; the capture flag is looked at before the bait condition.
TEST(ScriptedWildEncounter, RequestsAnswerInTheirOrder) {
  struct Case {
    const char* label;
    std::function<void(ArenaGame&)> setUp;
    std::string said;  // empty: the battle starts
  };
  const auto bait = [](ArenaGame& a) { a.game.state.inventory["berry"] = 2; };
  const auto caught = [](ArenaGame& a) { a.game.state.flags.insert(kArenaBeastFlag); };
  const std::vector<Case> cases = {
      {"with bait", bait, ""},
      {"without bait", [](ArenaGame&) {}, kArenaUnavailable},
      {"caught already, without bait", caught, kArenaAlreadyCaught},
      {"caught already, with bait",
       [&](ArenaGame& a) {
         bait(a);
         caught(a);
       },
       kArenaAlreadyCaught},
      {"with bait, no partner can fight",
       [&](ArenaGame& a) {
         bait(a);
         a.game.state.party[0].hp = 0;
       },
       kArenaNoZevuduz},
      {"caught already, no partner can fight",
       [&](ArenaGame& a) {
         caught(a);
         a.game.state.party[0].hp = 0;
       },
       kArenaAlreadyCaught},
      {"with bait, an online screen is open",
       [&](ArenaGame& a) {
         bait(a);
         a.game.screen().onlineScreenActive = true;
       },
       kArenaUnavailable},
  };
  for (const Case& c : cases) {
    ArenaGame arena;
    (void)arena.talkToWarden();
    c.setUp(arena);
    const std::vector<std::string> said = arena.choose(ArenaOffer::beast);
    if (!c.said.empty()) {
      EXPECT_TRUE(arenaHeard(said, c.said)) << c.label << ": " << ::testing::PrintToString(said);
      EXPECT_FALSE(arena.game.battleRunning()) << c.label;
      EXPECT_EQ(arena.game.menus().current(), "script:arena") << c.label;
      continue;
    }
    ASSERT_TRUE(arena.game.battleRunning()) << c.label;
    const BattleState& battle = arena.game.battle;
    EXPECT_TRUE(battle.wild) << c.label;
    EXPECT_TRUE(battle.trainerId.empty()) << c.label;
    ASSERT_EQ(battle.opponents.size(), 1u) << c.label;
    EXPECT_EQ(battle.opponents[0].species, 19) << c.label;
    EXPECT_EQ(battle.opponents[0].level, 4) << c.label;
    EXPECT_EQ(battle.catchFlag, kArenaBeastFlag) << c.label;
    EXPECT_EQ(battle.consumeItem, "berry") << c.label;
    // Noon is the day period 1.
    EXPECT_TRUE(arena.game.state.flags.contains("dexplace:19:special:1:home_kitchen")) << c.label;
    EXPECT_FALSE(arena.scripts().scriptInteractionActive()) << c.label;
    EXPECT_EQ(arena.scripts().trainerContinuation(), nullptr) << c.label;
  }
}

// Covers: a required condition that the encounter's package no longer declares makes the encounter unavailable.
TEST(ScriptedWildEncounter, AMissingConditionIsUnavailableNotRefused) {
  Database database = loadFixtureDatabase();
  // A registry that passed its checks cannot lose a condition; this one is changed after reading, as a replaced
  // package set could leave an encounter behind.
  scriptPackages::PackageRegistryWriter(const_cast<scriptPackages::PackageRegistry&>(*database.packageRegistry))
      .removeCondition("arena_guild", "has_bait");
  ArenaGame arena(20, database);
  arena.game.state.inventory["berry"] = 2;
  (void)arena.talkToWarden();
  EXPECT_TRUE(arenaHeard(arena.choose(ArenaOffer::beast), kArenaUnavailable));
  EXPECT_FALSE(arena.game.battleRunning());
}

// Covers: the special wild battle's species and level limits, with the set-up and with the released start.
TEST(ScriptedWildEncounter, TheSpecialWildBattleTakesLevelsOneToAHundredOfKnownSpecies) {
  struct Case {
    std::int32_t species;
    std::int32_t level;
    bool starts;
  };
  const Case cases[] = {{19, 0, false}, {19, 101, false}, {0, 5, false},
                        {-3, 5, false}, {19, 1, true},    {19, 100, true}};
  for (const Case& c : cases) {
    for (const bool released : {false, true}) {
      ArenaGame arena;
      const std::string label =
          std::to_string(c.species) + "/" + std::to_string(c.level) + (released ? " released" : "");
      const auto start = [&] {
        if (released) {
          arena.scripts().startSpecialWildBattle(c.species, c.level, kArenaBeastFlag, "berry");
        } else {
          arena.scripts().setUpSpecialWildBattle(c.species, c.level, kArenaBeastFlag, "berry");
        }
      };
      if (!c.starts) {
        try {
          start();
          ADD_FAILURE() << label << ": no refusal";
        } catch (const std::invalid_argument& error) {
          EXPECT_STREQ(error.what(), "Invalid special wild battle") << label;
        }
        EXPECT_FALSE(arena.game.battleRunning()) << label;
        EXPECT_TRUE(arena.game.takeOutputs().empty()) << label;
        continue;
      }
      start();
      ASSERT_TRUE(arena.game.battleRunning()) << label;
      EXPECT_EQ(arena.game.battle.opponents.at(0).level, c.level) << label;
      EXPECT_EQ(arena.game.battle.catchFlag, kArenaBeastFlag) << label;
    }
  }
}

// Covers: catching the beast sets its flag and uses up one Berry, also when none is left to take.
TEST(ScriptedWildEncounter, ACaptureSetsTheFlagAndUsesUpTheBait) {
  struct Case {
    const char* label;
    std::int32_t berriesAtTheThrow;
    std::int32_t berriesAfter;
  };
  const Case cases[] = {{"two berries", 2, 1}, {"the last berry", 1, 0}, {"the berry eaten meanwhile", 0, 0}};
  for (const Case& c : cases) {
    ArenaGame arena;
    arena.game.state.inventory["berry"] = 2;
    (void)arena.talkToWarden();
    (void)arena.choose(ArenaOffer::beast);
    ASSERT_TRUE(arena.game.battleRunning()) << c.label;
    if (c.berriesAtTheThrow == 0) {
      arena.game.state.inventory.erase("berry");
    } else {
      arena.game.state.inventory["berry"] = c.berriesAtTheThrow;
    }
    arena.game.state.inventory["masterball"] = 1;
    dynamic_cast<BattleFeature&>(arena.game.feature<BattleOperations>()).throwBallFromBag("masterball", false);
    EXPECT_FALSE(arena.game.battleRunning()) << c.label;
    EXPECT_TRUE(arena.game.state.flags.contains(kArenaBeastFlag)) << c.label;
    ASSERT_EQ(arena.game.state.party.size(), 2u) << c.label;
    EXPECT_EQ(arena.game.state.party[1].species, 19) << c.label;
    const auto berries = arena.game.state.inventory.find("berry");
    EXPECT_EQ(berries == arena.game.state.inventory.end() ? 0 : berries->second, c.berriesAfter) << c.label;
  }
}

// Covers: whether a continuation is valid; each case breaks one of its conditions while the bout runs.
TEST(ScriptedTrainerBattle, AContinuationIsValidOnlyForItsStateRoomViewAndSource) {
  struct Case {
    const char* label;
    std::function<void(ArenaGame&, bool& predicate)> change;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"as started", [](ArenaGame&, bool&) {}, true},
      {"another room", [](ArenaGame& a, bool&) { a.game.state.map = "home"; }, false},
      {"another state", [](ArenaGame& a, bool&) { ++a.game.flow().stateGeneration; }, false},
      {"another package view",
       [](ArenaGame& a, bool&) {
         a.game.findFeature<ScriptFeature>()->offlinePackageView =
             a.game.feature<PackageViewInstallation>().buildScriptPackageView(a.game.database->packageRegistry);
       },
       false},
      {"the room's predicate refuses", [](ArenaGame&, bool& predicate) { predicate = false; }, false},
      {"the warden has gone", [](ArenaGame& a, bool&) { a.sendAway(kArenaWarden); }, false},
  };
  for (const Case& c : cases) {
    ArenaGame arena;
    bool predicate = true;
    EXPECT_FALSE(arena.scripts().scriptTrainerContinuationValid()) << c.label << ": before any battle";
    arena.scripts().startScriptTrainerBattle(arenaBoutRequest(), [&predicate] { return predicate; }, {});
    ASSERT_TRUE(arena.game.battleRunning()) << c.label;
    c.change(arena, predicate);
    EXPECT_EQ(arena.scripts().scriptTrainerContinuationValid(), c.valid) << c.label;
  }
}

// Covers: the end of each kind of profile battle: progress, healing, the loss message or the resumed conversation
// with the battle's outcome, and whether the ordinary return after a loss happens.
TEST(ScriptedTrainerBattle, TheBattlesEndDecidesProgressAndWhetherTheConversationGoesOn) {
  struct Case {
    const char* label;
    ArenaOffer offer;
    bool won;
    std::string resumedWith;  // empty: the conversation does not go on
    bool flagSet;
    const char* beaten;  // the opponent counted as beaten, or null
    bool returnedToRest;
  };
  const std::vector<Case> cases = {
      {"the bout won", ArenaOffer::bout, true, kArenaAfterWin, false, kArenaWarden, false},
      {"the bout lost", ArenaOffer::bout, false, "", false, nullptr, true},
      {"the sparring round won", ArenaOffer::spar, true, kArenaAfterWin, true, kArenaSquire, false},
      {"the sparring round lost", ArenaOffer::spar, false, kArenaAfterLoss, true, nullptr, false},
  };
  for (const Case& c : cases) {
    ArenaGame arena;
    (void)arena.talkToWarden();
    (void)arena.choose(c.offer);
    ASSERT_TRUE(arena.game.battleRunning()) << c.label;
    arena.game.state.party[0].hp = 1;
    const std::int32_t money = arena.game.state.money;
    const std::vector<std::string> said = arena.endBattle(c.won);

    EXPECT_EQ(arena.game.state.flags.contains(kArenaSparFlag), c.flagSet) << c.label;
    for (const char* opponent : {kArenaWarden, kArenaSquire}) {
      EXPECT_EQ(arena.game.state.defeated.contains(opponent), c.beaten != nullptr && opponent == std::string(c.beaten))
          << c.label << " " << opponent;
    }
    EXPECT_EQ(arena.game.state.map != kArenaKitchen, c.returnedToRest) << c.label;
    const Zevuduz& partner = arena.game.state.party[0];
    const std::int32_t full = zevuduzStat(arena.game.database->species.at(partner.species), partner, 0);
    if (c.offer == ArenaOffer::spar) {
      EXPECT_EQ(partner.hp, full) << c.label << ": a supervised round heals";
      EXPECT_EQ(arena.game.state.money, money) << c.label;
    }
    EXPECT_EQ(arena.scripts().trainerContinuation(), nullptr) << c.label;
    EXPECT_FALSE(arena.scripts().pendingTrainerOutcome().has_value()) << c.label;
    EXPECT_FALSE(arena.scripts().trainerCompletion().has_value()) << c.label;
    if (c.resumedWith.empty()) {
      EXPECT_FALSE(arena.scripts().scriptInteractionActive()) << c.label;
      EXPECT_FALSE(arenaHeard(said, kArenaAfterWin) || arenaHeard(said, kArenaAfterLoss)) << c.label;
      // The warden's words come before the way back to the rest stop.
      const auto loss = std::find(said.begin(), said.end(), kArenaBoutLost);
      ASSERT_NE(loss, said.end()) << c.label << ": " << ::testing::PrintToString(said);
      EXPECT_TRUE(std::any_of(loss + 1, said.end(), [](const std::string& text) {
        return text.find("rest stop") != std::string::npos;
      })) << c.label;
      continue;
    }
    EXPECT_TRUE(arenaHeard(said, c.resumedWith)) << c.label << ": " << ::testing::PrintToString(said);
    EXPECT_FALSE(arenaHeard(said, kArenaBoutLost)) << c.label;
    EXPECT_TRUE(arena.scripts().scriptInteractionActive()) << c.label;
    EXPECT_EQ(arena.game.menus().current(), "script:arena") << c.label;
  }
}

// Covers: a load while the conversation waits for its battle's end, or for its resumption, makes the continuation
// invalid: nothing resumes, and the next battle's end drops it.
TEST(ScriptedTrainerBattle, ALoadWhileAConversationWaitsDropsIt) {
  for (const bool battleEnded : {false, true}) {
    const char* label = battleEnded ? "after the battle" : "during the battle";
    ArenaGame arena;
    const State saved = arena.game.state;
    (void)arena.talkToWarden();
    (void)arena.choose(ArenaOffer::bout);
    ASSERT_TRUE(arena.game.battleRunning()) << label;
    if (battleEnded) {
      arena.game.feature<BattleHandOver>().endBattle(true);
      ASSERT_NE(arena.scripts().trainerContinuation(), nullptr) << label;
      ASSERT_EQ(arena.scripts().trainerContinuation()->stage, ScriptTrainerContinuation::Stage::scheduled) << label;
    }
    arena.game.restoreState(saved);
    std::vector<std::string> said = arena.settle();
    EXPECT_FALSE(arenaHeard(said, kArenaAfterWin)) << label;
    EXPECT_FALSE(arena.scripts().scriptInteractionActive()) << label;
    EXPECT_FALSE(arena.scripts().scriptTrainerContinuationValid()) << label;

    arena.scripts().setUpSpecialWildBattle(19, 3, "", "");
    ASSERT_TRUE(arena.game.battleRunning()) << label;
    said = arena.endBattle(true);
    EXPECT_EQ(arena.scripts().trainerContinuation(), nullptr) << label;
    EXPECT_FALSE(arenaHeard(said, kArenaAfterWin)) << label;
    EXPECT_FALSE(arena.scripts().scriptInteractionActive()) << label;
  }
}

// Covers: a second scripted battle started before the first conversation resumed replaces it; the first one's queued
// step does nothing and the conversation goes on once, after the second battle, with its outcome.
TEST(ScriptedTrainerBattle, ASecondBattleReplacesTheWaitingConversation) {
  ArenaGame arena;
  (void)arena.talkToWarden();
  (void)arena.choose(ArenaOffer::bout);
  ASSERT_TRUE(arena.game.battleRunning());
  arena.game.feature<BattleHandOver>().endBattle(true);
  const std::shared_ptr<ScriptTrainerContinuation> first = arena.scripts().trainerContinuation();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->stage, ScriptTrainerContinuation::Stage::scheduled);

  arena.scripts().startScriptTrainerBattle(arenaSparRequest(), {}, {});
  ASSERT_TRUE(arena.game.battleRunning());
  ASSERT_NE(arena.scripts().trainerContinuation(), first);
  EXPECT_EQ(arena.scripts().trainerContinuation()->opponent, kArenaSquire);
  std::vector<std::string> said = arena.settle();
  EXPECT_FALSE(arenaHeard(said, kArenaAfterWin));
  EXPECT_TRUE(arena.game.battleRunning()) << "the first conversation's step leaves the second battle alone";

  said = arena.endBattle(false);
  EXPECT_EQ(std::count(said.begin(), said.end(), kArenaAfterLoss), 1) << ::testing::PrintToString(said);
  EXPECT_FALSE(arenaHeard(said, kArenaAfterWin));
  EXPECT_TRUE(arena.game.state.flags.contains(kArenaSparFlag));
  EXPECT_EQ(arena.game.menus().current(), "script:arena");
}

// Scenario: a new game with one partner (level 15), played by keys on the shipped world with a seeded random source.
// Actions: Right into the kitchen, talk to the warden, choose the bout and fight it (won), then the sparring round
// against the squire's level 30 team (lost), then leave. End state: the warden beaten, the sparring round's flag set,
// the partner healed, still in the kitchen with the money the bout left, and the conversation closed.
TEST(ScriptedBattleScenario, ABoutWonAndASparringRoundLostEachGoOnWithTheConversation) {
  HearthPlayer player("en");
  MersenneRandom random(20240517);
  PlayedGame& game = player.played;
  game.random = &random;
  State partnered = game.state;
  partnered.party = {createZevuduz(player.fixture.database, 1, 15, nullptr, kContentTrainerId)};
  partnered.party.back().instanceId = game.featureContext().core.reserveZevuduzInstanceId();
  // The battles always take the first move: the strongest one ends them.
  auto& moves = partnered.party.back().moves;
  const auto power = [&](const ZevuduzMove& move) { return game.database->moves.at(move.id).power; };
  std::stable_sort(moves.begin(), moves.end(),
                   [&](const ZevuduzMove& a, const ZevuduzMove& b) { return power(a) > power(b); });
  ASSERT_GT(power(moves.at(0)), 0);
  game.restoreState(partnered);
  (void)game.takeOutputs();

  std::vector<std::string> transcript;
  const auto press = [&](Action action) {
    for (std::string& text : player.say(action)) transcript.push_back(std::move(text));
  };
  // Every text is listened to; a battle menu always takes its first row (Fight, then the first move).
  const auto fightToTheEnd = [&] {
    for (int guard = 0; guard < 3000 && (game.battleRunning() || game.outputQueue().waiting()); ++guard) {
      if (!game.outputQueue().waiting() && !game.menus().current().empty()) game.menus().select(0);
      press(!game.outputQueue().waiting() && game.menus().current().empty() ? Action::Down : Action::Confirm);
    }
  };
  const auto listenUntilTheMenu = [&] {
    for (int guard = 0; guard < 20 && game.menus().current() != "script:arena"; ++guard) press(Action::Confirm);
  };

  press(Action::Right);
  ASSERT_EQ(game.state.map, kArenaKitchen);
  while (game.outputQueue().waiting()) press(Action::Confirm);
  player.walkUpTo("Warden Runa");
  press(Action::Confirm);
  listenUntilTheMenu();
  ASSERT_TRUE(arenaHeard(transcript, kArenaGreeting)) << ::testing::PrintToString(transcript);

  press(Action::Down);
  press(Action::Confirm);
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(game.battle.trainerId, kArenaWarden);
  fightToTheEnd();
  ASSERT_FALSE(game.battleRunning()) << ::testing::PrintToString(transcript);
  listenUntilTheMenu();
  EXPECT_TRUE(game.state.defeated.contains(kArenaWarden));
  ASSERT_TRUE(arenaHeard(transcript, kArenaAfterWin)) << ::testing::PrintToString(transcript);
  const std::int32_t money = game.state.money;

  transcript.clear();
  ASSERT_EQ(game.menus().selection(), 0);
  press(Action::Confirm);
  ASSERT_TRUE(game.battleRunning());
  EXPECT_EQ(game.battle.trainerId, kArenaSquire);
  fightToTheEnd();
  ASSERT_FALSE(game.battleRunning());
  listenUntilTheMenu();
  ASSERT_TRUE(arenaHeard(transcript, kArenaAfterLoss)) << ::testing::PrintToString(transcript);
  EXPECT_TRUE(game.state.flags.contains(kArenaSparFlag));
  EXPECT_FALSE(game.state.defeated.contains(kArenaSquire));
  EXPECT_EQ(game.state.map, kArenaKitchen);
  EXPECT_EQ(game.state.money, money);
  const Zevuduz& partner = game.state.party.at(0);
  EXPECT_EQ(partner.hp, zevuduzStat(game.database->species.at(partner.species), partner, 0));

  press(Action::Up);
  press(Action::Confirm);
  EXPECT_TRUE(arenaHeard(transcript, "Runa: Come back any time.")) << ::testing::PrintToString(transcript);
  EXPECT_FALSE(player.scripts().scriptInteractionActive());
}

}  // namespace
}  // namespace yorl::test
