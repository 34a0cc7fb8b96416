// The interaction host over the fixture packages with the shepherd's module under test (script_host_fixture.h): a
// new journey in the shepherd's room, the player talks to the shepherd (or uses an item on him) and the test reads
// what is said, the local session and the interaction state. Covered: who starts a conversation, stale and too deep
// batches, the random and personal transaction services, the services the shepherd cannot give, a service for every
// request kind of the host's table, the local context's answers, the menus that keep a conversation, failing, the
// reset of the script state and healing the party.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "content/database.h"
#include "content/zevuduz_creation.h"
#include "content/zevuduz_rules.h"
#include "game/links/battle_links.h"
#include "game/links/script_links.h"
#include "game/script/environment_services.h"
#include "game/script/script_host_fixture.h"
#include "game/script/script_service_requests.h"
#include "game/tower/tower_feature.h"
#include "game/tower/tower_run.h"
#include "tests/game/room_questions_stub.h"

namespace yorl::test {
namespace {

// Members start as the content tables make them for that species and level, under the content
// trainer's id. The result comes back by value, so a test can set hp, status or eggSteps on its
// own copy before it goes into a party.
Zevuduz hostTestMember(const Database& database, std::int32_t species, std::int32_t level) {
  return createZevuduz(database, species, level, nullptr, kContentTrainerId);
}

// Checks the shortest conversation, which speaks one text and closes without any input. After a
// single settle the text is out, it does not wait for the player, and no menu or context is left.
TEST(ScriptHost, TalkingToTheShepherdRunsHisModuleAndTheClosingTextDoesNotHoldThePlayer) {
  HostGame host;
  host.talk();

  const std::vector<GameOutput> said = host.settle();
  // This has to be an ASSERT: the next checks read said.front(), and a matching text proves there
  // is a first output. The sound of the approach travels on the same output as the text.
  ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{"Good day! The meadow is quiet today."});
  EXPECT_EQ(said.front().cues, std::vector<AudioEvent>{AudioEvent::NPCInteract});
  EXPECT_FALSE(said.front().waits);
  EXPECT_FALSE(host.scripts.scriptInteractionActive());
  // The session object outlives the conversation and stays readable with active false, while the
  // context is gone. A reset of the script state behaves differently, since it drops the session
  // as well.
  EXPECT_FALSE(host.session().active);
  EXPECT_EQ(host.scripts.currentContext(), nullptr);
  EXPECT_TRUE(host.game.menus().current().empty());
}

// A false result means the host did not take the talk, so the caller may offer it elsewhere. The
// registry decides who is skipped here, which keeps the test valid when the packages declare more
// characters.
TEST(ScriptHost, ACharacterNoPackageDeclaresIsLeftToTheOtherFeatures) {
  HostGame host;
  for (const Actor& actor : host.game.database->maps.at("morgenau").actors) {
    if (host.game.findFeature<ScriptFeature>()->packageRegistry().findActor(actor.id) != nullptr) continue;
    EXPECT_FALSE(host.scripts.scriptActorInteraction(actor, "")) << actor.id;
  }
  EXPECT_EQ(host.scripts.localSession(), nullptr);
}

// An unbeaten package trainer is the script's, like any package character: the module under test only greets, so no
// battle starts, beaten or not.
TEST(ScriptHost, AnUnbeatenPackageTrainerTalksThroughItsScript) {
  HostGame host;
  host.game.state.map = "route1";
  // The drover is looked up on the map the player is on, so the map has to be set first. The
  // ASSERT below guards the dereference in the loop.
  const Actor* drover = host.game.findFeature<WorldFeature>()->actorHere("meadow_drover", false);
  ASSERT_NE(drover, nullptr);
  // Both rounds share one host: the first greeting has closed by itself before the second talk
  // starts. The only difference between the rounds is the entry in the defeated set.
  for (const bool beaten : {false, true}) {
    if (beaten) host.game.state.defeated.insert("meadow_drover");
    EXPECT_TRUE(host.scripts.scriptActorInteraction(*drover, "")) << beaten;
    EXPECT_EQ(HostGame::texts(host.settle()), std::vector<std::string>{"Good day! The meadow is quiet today."})
        << beaten;
    EXPECT_FALSE(host.game.battleRunning()) << beaten;
  }
}

// The talk returns true although nothing starts, so it counts as handled during a battle or a
// challenge. The conversation that was already open must come through untouched: same token, still
// active, same menu.
TEST(ScriptHost, DuringABattleOrAChallengeTheTalkIsTakenAndNothingChanges) {
  const struct {
    const char* name;
    // Lambdas without captures convert to plain function pointers, so each row of the table can
    // carry its own change to the game.
    void (*begin)(PlayedGame&);
  } cases[] = {
      {"battle", [](PlayedGame& game) { game.battle.running = true; }},
      {"tower challenge", [](PlayedGame& game) { game.findFeature<TowerFeature>()->run().active = true; }},
  };
  for (const auto& test : cases) {
    HostGame host("Menu");
    host.talk();
    (void)host.settle();
    // The token is taken before the battle or challenge begins, so the comparison below covers
    // both that change and the refused talk. It holds the interaction id and the generation, and
    // neither may move.
    const ScriptInteractionToken before = host.session().token();
    test.begin(host.game);

    EXPECT_TRUE(host.scripts.scriptActorInteraction(host.shepherd(), "")) << test.name;
    EXPECT_TRUE(host.game.takeOutputs().empty()) << test.name;
    EXPECT_EQ(host.session().token(), before) << test.name;
    EXPECT_TRUE(host.session().active) << test.name;
    EXPECT_EQ(host.game.menus().current(), "script:pick") << test.name;
  }
}

// Using an item is a new approach to the character, so a refused item still ends the open
// conversation. The call returns true, nothing is said, and no item is left in use.
TEST(ScriptHost, AnItemTheShepherdCannotTakeEndsTheRunningConversationAndStartsNone) {
  const struct {
    const char* item;
    std::int32_t held;
  } cases[] = {
      {"potion", 3},       // held, but no package takes it
      {"fresh_water", 0},  // the shepherd's package takes it, but the Bag holds none
  };
  for (const auto& test : cases) {
    HostGame host("Menu");
    // The count is written even when it is zero, so the second case has a Bag entry holding 0 and
    // not a missing key.
    host.game.state.inventory[test.item] = test.held;
    host.talk();
    (void)host.settle();
    const std::uint64_t interaction = host.session().interactionId;

    EXPECT_TRUE(host.scripts.scriptActorInteraction(host.shepherd(), test.item)) << test.item;
    EXPECT_TRUE(HostGame::texts(host.game.takeOutputs()).empty()) << test.item;
    EXPECT_FALSE(host.session().active) << test.item;
    // The id moves on by exactly one when the conversation ends. An answer that still carries the
    // old id therefore no longer matches the session's token.
    EXPECT_EQ(host.session().interactionId, interaction + 1) << test.item;
    EXPECT_FALSE(host.scripts.scriptInteractionActive()) << test.item;
    EXPECT_TRUE(host.scripts.itemInUse().empty()) << test.item;
  }

  // The counterpart to the table: with one fresh_water held, the same call on the same shepherd
  // starts a conversation and keeps the item as the one in use. The refusals above thus come from
  // the item and its count.
  HostGame host("Menu");
  host.game.state.inventory["fresh_water"] = 1;
  EXPECT_TRUE(host.scripts.scriptActorInteraction(host.shepherd(), "fresh_water"));
  EXPECT_TRUE(host.session().active);
  EXPECT_EQ(host.scripts.itemInUse(), "fresh_water");
}

// A batch is applied only if its token matches the session's. A mismatch is no failure: there is
// no error text, and the open conversation goes on with the same context and menu.
TEST(ScriptHost, ABatchOfAnEarlierStepIsDroppedWithoutAWord) {
  HostGame host("Menu");
  host.talk();
  (void)host.settle();
  const ScriptInteractionToken current = host.session().token();
  const ScriptPresentationContextPtr context = host.scripts.currentContext();
  // One of the stale tokens uses generation - 1. At generation 0 an unsigned value would wrap to a
  // huge number and would no longer stand for an earlier step.
  ASSERT_GE(current.generation, 1u);

  // Each token is wrong in one half only. With a current token of {5, 2}, the loop tries {5, 1},
  // an earlier step of this conversation, and {4, 2}, an earlier conversation, so both halves have
  // to be compared.
  for (const ScriptInteractionToken stale : {ScriptInteractionToken{current.interactionId, current.generation - 1},
                                             ScriptInteractionToken{current.interactionId - 1, current.generation}}) {
    // The batch would both speak and close if it were accepted. The missing text and the still
    // active session therefore each show that it was dropped whole.
    ScriptInteractionBatch batch{stale, {ScriptMessage{"meadow.host.thanks", {}, {}}, ScriptClose{}}};
    host.scripts.applyScriptInteraction(ScriptStepResult::success(batch), AudioEvent::NPCInteract, 8);
    EXPECT_TRUE(host.settle().empty());
    EXPECT_EQ(host.session().token(), current);
    EXPECT_TRUE(host.session().active);
    EXPECT_EQ(host.scripts.currentContext(), context);
    EXPECT_EQ(host.game.menus().current(), "script:pick");
  }
}

// The module under test answers each service result with another request. The limit on chained
// batches ends that loop, so a module cannot keep the host busy without end.
TEST(ScriptHost, EightChainedServiceRequestsAreAnsweredAndTheNinthBatchFailsSilently) {
  HostGame host("Chain");
  host.talk();

  const std::vector<GameOutput> said = host.settle();
  ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{kInteractionErrorText});
  EXPECT_TRUE(said.back().cues.empty());
  // The fixture's source notes one pair of bounds for each draw, so the size counts the requests
  // that reached it. Eight were served, and the conversation failed before a ninth draw.
  EXPECT_EQ(host.fixture.random.ranges.size(), 8u);
  // The player hears the same general text for different failures. The exact reason is kept in
  // lastFailure, which is what the tests use to tell one failure from another.
  EXPECT_EQ(host.session().lastFailure, "effect-limit");
  EXPECT_FALSE(host.session().active);
  EXPECT_FALSE(host.scripts.scriptInteractionActive());
  EXPECT_EQ(host.scripts.currentContext(), nullptr);
}

TEST(ScriptHost, ARandomRequestIsDrawnFromTheGamesSourceWithinItsBounds) {
  HostGame host("Same");
  host.talk();
  EXPECT_EQ(HostGame::texts(host.settle()), std::vector<std::string>{"You drew 4."});
  EXPECT_EQ(host.session().lastFailure, "");
  // With the bounds 4 and 4 the one valid answer is 4, which fixes the spoken text. The recorded
  // pair shows that the module's bounds reached the source unchanged.
  EXPECT_EQ(host.fixture.random.ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 4}}));

  // A source that answers outside the bounds fails the conversation instead of handing the module a wrong value.
  struct StrayRandom final : Random {
    // For the request 4 to 4 this returns 5, one above the upper bound, so the host has to check
    // the answer before the module sees it.
    std::int32_t nextInRange(std::int32_t, std::int32_t hi) override { return hi + 1; }
  } stray;
  HostGame strayed("Same");
  // The game keeps only a pointer to the source. It is declared before this host, so it is
  // destroyed after it, and it must be set before the talk that draws from it.
  strayed.game.random = &stray;
  strayed.talk();
  EXPECT_EQ(HostGame::texts(strayed.settle()), std::vector<std::string>{kInteractionErrorText});
  EXPECT_EQ(strayed.session().lastFailure, "Invalid random service response");
}

// The transaction is carried out first and its outcome is then handed to the module, which puts it
// into words. That order shows in the outputs: the pickup sound without text, then the sentence
// with the outcome.
TEST(ScriptHost, APersonalTransactionChangesTheStateAndTellsTheModuleTheOutcome) {
  HostGame host("Gift");
  // Reading through operator[] makes a missing potion count as 0, so the check for one more holds
  // whether or not the new journey starts with potions.
  const std::int32_t potions = host.game.state.inventory["potion"];
  host.talk();

  const std::vector<GameOutput> said = host.settle();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_TRUE(said[0].text.empty());
  EXPECT_EQ(said[0].cues, std::vector<AudioEvent>{AudioEvent::ItemPickup});
  EXPECT_EQ(said[1].text, "Outcome applied, reward none.");
  EXPECT_EQ(host.game.state.inventory["potion"], potions + 1);
}

// The party takes the reward while it has room. From 5 members it grows to 6, and from 6 it stays
// at 6 while the emptied storage grows from 0 to 1.
TEST(ScriptHost, ARewardZevuduzJoinsThePartyOrWithSixMembersTheStorageRestored) {
  const struct {
    std::size_t partyBefore;
    const char* destination;
  } cases[] = {{5, "party"}, {6, "storage"}};
  for (const auto& test : cases) {
    HostGame host("Reward");
    const Database& database = *host.game.database;
    // The fillers are species 16 and the reward is species 133, so the new member cannot be
    // confused with one that was there before.
    host.game.state.party.assign(test.partyBefore, hostTestMember(database, 16, 5));
    host.game.state.storage.clear();
    host.talk();

    EXPECT_EQ(HostGame::texts(host.settle()),
              std::vector<std::string>{"Outcome applied, reward " + std::string(test.destination) + "."})
        << test.destination;
    const bool toStorage = std::string(test.destination) == "storage";
    ASSERT_EQ(host.game.state.party.size(), toStorage ? 6u : test.partyBefore + 1) << test.destination;
    ASSERT_EQ(host.game.state.storage.size(), toStorage ? 1u : 0u) << test.destination;
    // The reward is appended, so the last element of its destination is the new one. The size
    // checks above are ASSERTs because back() on an empty storage would be undefined.
    const Zevuduz& granted = toStorage ? host.game.state.storage.back() : host.game.state.party.back();
    EXPECT_EQ(granted.species, 133) << test.destination;
    EXPECT_EQ(granted.level, 5) << test.destination;
    EXPECT_EQ(granted.caughtBall, "ball") << test.destination;
    EXPECT_FALSE(granted.instanceId.empty()) << test.destination;
    // The reward arrives at full health: its hp equals stat 0 computed for this very member, not a
    // fixed number from the species.
    EXPECT_EQ(granted.hp, zevuduzStat(database.species.at(133), granted, 0)) << test.destination;
    EXPECT_TRUE(host.game.state.caught.contains(133)) << test.destination;
  }
}

// The Box holds at most 10000: with six members and a full Box the reward has nowhere to go, and nothing is claimed.
TEST(ScriptHost, ARewardZevuduzWithSixMembersAndAFullBoxIsRefusedForCapacity) {
  HostGame host("Reward");
  const Database& database = *host.game.database;
  host.game.state.party.assign(6, hostTestMember(database, 16, 5));
  // The Box is filled with species 19, different from the party's 16 and the reward's 133. The
  // check on the last entry below would therefore notice an overwritten slot as well as a changed
  // count.
  host.game.state.storage.assign(10000, hostTestMember(database, 19, 5));
  // This is a copy taken before the talk. Comparing it afterwards shows that a refused reward
  // leaves no trace in the document's metadata, just as it leaves none in the party, the Box or
  // the caught set.
  const auto metadata = host.game.state.documentMetadata;
  host.talk();

  // A full Box is an ordinary outcome that the module gets to report, not a failure: the player
  // hears the module's own sentence and not the error text.
  EXPECT_EQ(HostGame::texts(host.settle()), std::vector<std::string>{"Outcome capacity, reward none."});
  EXPECT_EQ(host.game.state.party.size(), 6u);
  EXPECT_EQ(host.game.state.storage.size(), 10000u);
  EXPECT_EQ(host.game.state.storage.back().species, 19);
  EXPECT_FALSE(host.game.state.caught.contains(133));
  EXPECT_EQ(host.game.state.documentMetadata, metadata);
}

// The shepherd is no healer and gives no daily prize: either request ends the conversation.
TEST(ScriptHost, ServicesTheShepherdCannotGiveFailTheConversation) {
  // Each module mode sends one request the shepherd has no right to. The player's text is the same
  // for both, so the second value of each pair checks which rule refused it.
  const std::pair<const char*, const char*> cases[] = {{"Rest", "Invalid rest authority"}, {"Prize", "target"}};
  for (const auto& [mode, reason] : cases) {
    HostGame host(mode);
    host.talk();
    const std::vector<GameOutput> said = host.settle();
    EXPECT_EQ(HostGame::texts(said), std::vector<std::string>{kInteractionErrorText}) << mode;
    EXPECT_EQ(host.session().lastFailure, reason) << mode;
    EXPECT_FALSE(host.scripts.scriptInteractionActive()) << mode;
  }
}

// Every request kind of the host's own table has a service of its own: handed to a running conversation, none ends it
// as a service the game does not offer, whatever else its service makes of a request the module never sent.
TEST(ScriptHost, EveryRequestKindOfTheHostsTableHasItsOwnService) {
  // The parameter is auto, so the compiler makes one copy of this lambda for each request type. A
  // fresh host each time keeps a failed conversation from affecting the next kind.
  const auto handOver = [](auto request) {
    SCOPED_TRACE(typeid(request).name());
    HostGame host("Menu");
    host.talk();
    (void)host.settle();
    // A failed ASSERT returns from the lambda only, so the kinds after it are still tried.
    ASSERT_TRUE(host.scripts.scriptInteractionActive());
    request.requestId = "ratchet";
    // Some request kinds have no sourceId. The test for the member happens at compile time, so the
    // assignment is compiled only for the types that have it.
    if constexpr (requires { request.sourceId; }) request.sourceId = "meadow_shepherd";
    ScriptInteractionBatch batch;
    // The batch needs the current token. With a stale one it would be dropped silently,
    // lastFailure would stay free of the unwanted reason, and the check would pass without any
    // service having been asked.
    batch.token = host.session().token();
    batch.effects.emplace_back(std::move(request));
    host.scripts.applyScriptInteraction(ScriptStepResult::success(std::move(batch)), AudioEvent::NPCInteract, 8);
    (void)host.settle();
    // Other failure reasons are allowed, because these requests are mostly empty and a service may
    // well refuse them. Just the reason for a missing service is ruled out.
    EXPECT_NE(host.session().lastFailure, "service-unavailable");
  };
  // The tuple is the list of kinds, and the comma fold runs them in its order. A kind added to
  // ScriptServiceRequests is covered here without a change to this test.
  std::apply([&](auto... requests) { (handOver(std::move(requests)), ...); }, ScriptServiceRequests{});
}

TEST(ScriptHost, TheLocalContextAnswersChoicesBackAndAcknowledgements) {
  {
    HostGame host("Menu");
    host.talk();
    EXPECT_EQ(HostGame::texts(host.settle()), std::vector<std::string>{"Pick a side."});
    ASSERT_EQ(host.game.menus().current(), "script:pick");
    EXPECT_EQ(host.game.menus().rows(), (std::vector<std::string>{"Left", "Right"}));
    const ScriptPresentationContextPtr context = host.scripts.currentContext();
    ASSERT_NE(context, nullptr);
    // The answer names the menu and the option by id, not by the row's label: the row reads
    // "Right", the id is "right", and the module's reply repeats the id.
    context->choose(context->token(), "pick", "right");
    const std::vector<GameOutput> said = host.settle();
    ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{"You chose right."});
    EXPECT_EQ(said.front().cues, std::vector<AudioEvent>{AudioEvent::MenuConfirm});
    EXPECT_FALSE(host.scripts.scriptInteractionActive());
  }
  {
    HostGame host("Menu");
    host.talk();
    (void)host.settle();
    const ScriptPresentationContextPtr context = host.scripts.currentContext();
    // Going back ends this conversation without a reply from the module. The menu must disappear
    // with it, or the player would be left in front of rows that nobody answers.
    context->back(context->token());
    EXPECT_TRUE(HostGame::texts(host.settle()).empty());
    EXPECT_FALSE(host.scripts.scriptInteractionActive());
    EXPECT_TRUE(host.game.menus().current().empty());
  }
  {
    HostGame host("Ack");
    host.talk();
    // The acknowledgement goes back once the text before it has been taken in.
    EXPECT_EQ(HostGame::texts(host.settle()), (std::vector<std::string>{"Pick a side.", "Thank you."}));
    EXPECT_FALSE(host.scripts.scriptInteractionActive());
  }
}

// The environment neither moves nor re-routes a character while the player's conversation with it is open: its
// "busy" service names exactly that character, and only until the conversation closes.
TEST(ScriptHost, TheEnvironmentSeesACharacterBusyOnlyWhileThePlayerTalksToIt) {
  // The services are made once, before the talk, and asked three times. They answer false, true
  // and false, so the busy state is looked up on each call and not fixed when they are made.
  HostGame host("Menu");
  const EnvironmentServices services = makeEnvironmentServices(host.game.featureContext());
  EXPECT_FALSE(services.actorBusy("meadow_shepherd"));
  host.talk();
  (void)host.settle();
  ASSERT_EQ(host.game.menus().current(), "script:pick");
  EXPECT_TRUE(services.actorBusy("meadow_shepherd"));
  EXPECT_FALSE(services.actorBusy("meadow_drover"));
  const ScriptPresentationContextPtr context = host.scripts.currentContext();
  context->back(context->token());
  (void)host.settle();
  EXPECT_FALSE(services.actorBusy("meadow_shepherd"));

  // A greeting that closes at once leaves the character free.
  HostGame greeted;
  greeted.talk();
  (void)greeted.settle();
  // This needs services made from the second game, since those above were made from the first
  // host's context and answer for its conversation.
  EXPECT_FALSE(makeEnvironmentServices(greeted.game.featureContext()).actorBusy("meadow_shepherd"));
}

// The character has to be around when the answer arrives, not just when the talk began. Moving the
// player to another map leaves the conversation open until that answer, which then fails it.
TEST(ScriptHost, AnAnswerWithoutTheCharacterAroundFailsWithTarget) {
  HostGame host("Menu");
  host.talk();
  (void)host.settle();
  const ScriptPresentationContextPtr context = host.scripts.currentContext();
  host.game.state.map = "route1";
  EXPECT_FALSE(context->hasActor());

  // The token is still the current one, so the answer is not dropped as stale. It gets as far as
  // the check for the character and fails there with a reason.
  context->choose(context->token(), "pick", "left");
  const std::vector<GameOutput> said = host.settle();
  EXPECT_EQ(HostGame::texts(said), std::vector<std::string>{kInteractionErrorText});
  EXPECT_EQ(host.session().lastFailure, "target");
  EXPECT_EQ(host.scripts.currentContext(), nullptr);
  EXPECT_TRUE(host.game.menus().current().empty());
}

// The first part opens other menus over a running conversation, the second asks which menus a save
// started from a conversation may open.
TEST(ScriptHost, OnlyTheConversationsOwnMenusAndTheSaveMenusKeepItRunning) {
  const struct {
    const char* menu;
    bool keeps;
  } cases[] = {{"details", true}, {"script:pick", true}, {"script:other", false}, {"team", false}};
  // "script:other" has the same prefix as the conversation's own menu and still ends it, so the
  // whole name counts and not the prefix.
  for (const auto& test : cases) {
    HostGame host("Menu");
    host.talk();
    (void)host.settle();
    // Opening the menu is enough to end the conversation. The checks follow at once, with no
    // settle in between.
    host.game.menus().open(test.menu, {"One row"});
    EXPECT_EQ(host.scripts.scriptInteractionActive(), test.keeps) << test.menu;
    EXPECT_EQ(host.session().active, test.keeps) << test.menu;
  }

  HostGame host("Menu");
  host.talk();
  (void)host.settle();
  ScriptFeature& scripts = host.scripts;
  // The slot menu is refused three ways apart from one: without a continuation and with one still
  // at stage 0 it is not allowed, and from stage 1 it is.
  EXPECT_FALSE(scripts.menuAllowedDuringScriptSave("slots"));
  scripts.saveContinuation() = ScriptSaveContinuation{scripts.currentContext(),
                                                      host.session().token(),
                                                      host.game.flow().stateGeneration,
                                                      "morgenau",
                                                      Action::Save,
                                                      0,
                                                      0};
  EXPECT_FALSE(scripts.menuAllowedDuringScriptSave("slots"));
  scripts.saveContinuation()->stage = 1;
  for (const char* menu : {"slotconfirm", "database", "slots", "cloud"}) {
    EXPECT_TRUE(scripts.menuAllowedDuringScriptSave(menu)) << menu;
  }
  EXPECT_FALSE(scripts.menuAllowedDuringScriptSave("script-save-retry"));
  bool requestRunning = false;
  // The hook captures the flag by reference, so changing the local variable below changes its
  // answer without installing it again. The retry menu is allowed only while a request is waiting.
  test::roomQuestions(host.game).waiting = [&requestRunning] { return requestRunning; };
  EXPECT_FALSE(scripts.menuAllowedDuringScriptSave("script-save-retry"));
  requestRunning = true;
  EXPECT_TRUE(scripts.menuAllowedDuringScriptSave("script-save-retry"));
}

TEST(ScriptHost, FailingWithoutAContextResetsTheServicesAndTellsThePlayerInTheirLanguage) {
  const struct {
    const char* language;
    const char* notice;
  } cases[] = {
      {"en", "This conversation cannot continue right now. Please visit again."},
      {"de", "Dieses Gespräch kann gerade nicht fortgesetzt werden. Bitte komm später wieder."},
  };
  for (const auto& test : cases) {
    HostGame host("Menu");
    host.game.localization.setLanguagePreference(test.language);
    host.talk();
    (void)host.settle();
    ScriptFeature& scripts = host.scripts;
    const ScriptPresentationContextPtr context = scripts.currentContext();
    // A pending save is set up on purpose, so that the failure has something to clear besides the
    // session and the menu.
    scripts.saveContinuation() = ScriptSaveContinuation{
        context, host.session().token(), host.game.flow().stateGeneration, "morgenau", Action::Save, 0, 1};
    host.game.requests().receive(Action::Save);
    // With the context taken away, the failure has to do its cleaning up from the session and the
    // host's own state.
    scripts.setCurrentContext(nullptr);

    scripts.failScriptInteraction("odd");
    const std::vector<GameOutput> said = host.game.takeOutputs();
    ASSERT_EQ(HostGame::texts(said), std::vector<std::string>{test.notice}) << test.language;
    EXPECT_TRUE(said.back().cues.empty()) << test.language;
    EXPECT_EQ(host.session().lastFailure, "odd") << test.language;
    EXPECT_FALSE(host.session().active) << test.language;
    EXPECT_FALSE(scripts.saveContinuation().has_value()) << test.language;
    // The save handed to the window stays the window's: it saves as the game then allows, without the conversation.
    EXPECT_EQ(host.game.keptRequests().all(), std::deque<Action>{Action::Save}) << test.language;
    EXPECT_TRUE(host.game.menus().current().empty()) << test.language;
  }

  // With no session at all there is nothing to reset, and the player still hears why nothing goes on.
  HostGame fresh;
  fresh.scripts.failScriptInteraction("odd");
  EXPECT_EQ(HostGame::texts(fresh.game.takeOutputs()), std::vector<std::string>{kInteractionErrorText});
  // The failure creates no session merely to keep its reason in.
  EXPECT_EQ(fresh.scripts.localSession(), nullptr);
}

TEST(ScriptHost, ResettingTheScriptStateEndsTheConversationAndDropsTheSession) {
  HostGame host("Menu");
  host.talk();
  (void)host.settle();
  // The reset is called through the interface that the environment uses, in the middle of an open
  // menu, so it has to end a running conversation as well as forget a finished one.
  host.game.feature<ScriptEnvironmentSteps>().resetScriptState();
  EXPECT_EQ(host.scripts.localSession(), nullptr);
  EXPECT_EQ(host.scripts.currentContext(), nullptr);
  EXPECT_FALSE(host.scripts.scriptInteractionActive());

  // The next talk makes a new session.
  host.talk();
  EXPECT_EQ(HostGame::texts(host.settle()), std::vector<std::string>{"Pick a side."});
  EXPECT_TRUE(host.session().active);
}

// Healing works on a plain State and needs no running game. The returned number counts the members
// healed, which is 0 for two eggs and 3 for three fainted members.
TEST(ScriptHost, HealingThePartyLeavesEggsAloneAndRestoresEveryoneElse) {
  const Database& database = hostTestDatabase();
  State state;
  for (int i = 0; i < 2; ++i) {
    Zevuduz egg = hostTestMember(database, 25, 5);
    // Steps left to hatch mark the member as an egg. Its hp is set to 0 as well, so that a heal
    // applied by mistake would change it and show in the comparison.
    egg.eggSteps = 1200;
    egg.hp = 0;
    state.party.push_back(egg);
  }
  const std::vector<Zevuduz> eggs = state.party;
  EXPECT_EQ(ScriptFeature::healParty(state, database), 0);
  EXPECT_EQ(state.party, eggs);

  state.party.clear();
  for (const std::int32_t species : {16, 19, 25}) {
    // Every value that healing restores is first set to something wrong, so a field it forgot
    // would fail its own check below.
    Zevuduz fainted = hostTestMember(database, species, 12);
    fainted.hp = 0;
    fainted.status = 1;
    fainted.statusTurns = 3;
    fainted.toxicCounter = 4;
    for (ZevuduzMove& move : fainted.moves) move.pp = 0;
    state.party.push_back(fainted);
  }
  EXPECT_EQ(ScriptFeature::healParty(state, database), 3);
  for (const Zevuduz& member : state.party) {
    EXPECT_EQ(member.hp, zevuduzStat(database.species.at(member.species), member, 0)) << member.species;
    EXPECT_EQ(member.status, 0) << member.species;
    EXPECT_EQ(member.statusTurns, 0) << member.species;
    EXPECT_EQ(member.toxicCounter, 0) << member.species;
    // Without moves the loop below would check nothing and pass. The maximum is asked for each
    // move itself and not taken from a shared number.
    ASSERT_FALSE(member.moves.empty()) << member.species;
    for (const ZevuduzMove& move : member.moves) EXPECT_EQ(move.pp, database.maxPp(move)) << member.species;
  }
}

}  // namespace
}  // namespace yorl::test
