// The game's questions to the multiplayer session and the binding of a conversation with a room character: the
// seat the session takes and leaves, what the room answers while idle, joining and in the room, when a binding goes
// stale, the apology, the still-running notice and the 120 s deadline. The test plays the driver and the room.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/database.h"
#include "content/tables/world_records.h"
#include "content/zevuduz_creation.h"
#include "doubles/room_stand_in.h"
#include "game/base/action.h"
#include "game/base/terms.h"
#include "game/links/multiplayer_links.h"
#include "game/links/world_links.h"
#include "game/played_harness.h"
#include "game/script/script_feature.h"
#include "game/shipped_player.h"
#include "online/multiplayer_personal_views.h"
#include "online/multiplayer_remote_scene.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/room_protocol_fixture.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_transfer.h"
#include "script/protocol/chat_and_views.h"
#include "script/protocol/environment_messages.h"
#include "script/protocol/protocol_json.h"
#include "script/protocol/script_event.h"
#include "script/protocol/script_input.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

const std::string kSceneToken(64, 'a');
const std::string kSceneApology = "This conversation cannot continue right now. Please visit again.";
// The room server's name of the conversation: 48 lower-case hexadecimal digits.
const std::string kSceneInteraction(48, 'd');
const std::string kSceneStillRunning = "The request is still running. Please wait a moment.";

class MultiplayerRemoteSceneTest : public ::testing::Test {
 public:
  MultiplayerRemoteSceneTest() {
    online.restoreSignIn(Json{{"token", kSceneToken}, {"username", "ana"}}.dump());
    player.played.state.dailyZone = "Europe/Berlin";
    // The player stands in the first room where someone is to be met.
    for (const auto& [id, map] : player.played.database->maps) {
      player.played.state.map = id;
      if (!player.played.featureContext().links.get<WorldActors>().actorsHere().empty()) break;
    }
    (void)heard();
  }

  // What was said, once the player has confirmed each line that waits and the steps waiting for the speech have run
  // as the window runs them.
  std::vector<std::string> heard() {
    std::vector<std::string> texts = test::takeSpokenTexts(player.played);
    // Bounded: a line that keeps waiting after its confirmation is the test's failure, not a hang.
    for (int confirms = 0; confirms < 4 && player.played.outputQueue().waiting(); ++confirms) {
      player.played.action(Action::Confirm);
      for (std::string& more : test::takeSpokenTexts(player.played)) texts.push_back(std::move(more));
    }
    test::runDeferredSteps(player.played);
    for (std::string& more : test::takeSpokenTexts(player.played)) texts.push_back(std::move(more));
    return texts;
  }
  MultiplayerRemoteConversation& remote() { return session->remoteConversation(); }
  const RoomProtocol& protocol() { return session->room(); }
  MultiplayerQuestions* questions() { return player.played.feature<MultiplayerSeat>().multiplayerQuestions(); }

  // What the room server sends on the connection.
  void send(const std::string& text) { session->onRoomMessage(session->connectionHandle(), text); }

  // The room's environment for the player's room, made for that package revision in that world phase; no roaming
  // character of the environment stands anywhere, and a stationary one stands where it always does, far from the
  // player.
  void sendEnvironment(std::uint64_t packageRevision, std::uint64_t worldPhase = 0) {
    scriptProtocol::EnvironmentSnapshot snapshot;
    snapshot.header = {protocol().room, protocol().accountId, protocol().generation};
    snapshot.revision = ++environmentRevision;
    snapshot.packageRevision = packageRevision;
    snapshot.worldPhase = worldPhase;
    for (const scriptPackages::EnvironmentActorDeclaration& actor : roomPackages().environmentActors())
      snapshot.actors[std::string(actor.actor)] =
          actor.stationary == static_cast<std::int32_t>(EnvironmentBehavior::roaming)
              ? std::nullopt
              : std::optional<std::string>(std::string(actor.spawn));
    send(scriptProtocol::encodeEnvironmentSnapshot(roomPackages(), snapshot, {}));
  }

  // The set the room serves: the game's own packages, whole, as the room server holds them.
  const scriptPackages::PackageRegistry& roomPackages() { return *player.played.database->packageRegistry; }

  // Connects through to the player's room: the room serves the game's own package set and the room's environment,
  // and answers the player's personal view requests.
  void joinRoom() {
    session->connect();
    std::uint64_t handle = 0;
    ASSERT_NO_FATAL_FAILURE(test::openRoomConnection(*session, handle));
    send(test::welcomeJson().dump());
    send(test::roomJson(protocol().generation, 1, {{"bo", "202"}}, player.played.state.map).dump());
    ASSERT_EQ(session->connectionState(), 4);
    for (const std::string& chunk : test::roomPackageTexts(roomPackages(), protocol().session)) send(chunk);
    ASSERT_EQ(protocol().packageRevision, 1u);
    sendEnvironment(1);
    ASSERT_TRUE(protocol().environmentReady());
    answerPersonalViews();
    (void)heard();
  }

  // A character standing in the player's room.
  const Actor& someoneHere() {
    const std::vector<const Actor*> here = player.played.featureContext().links.get<WorldActors>().actorsHere();
    if (here.empty()) throw std::logic_error("nobody to meet anywhere");
    return *here.front();
  }

  // A binding made as a conversation with the character would make it now.
  RemoteScene sceneNow(const std::string& actorId) {
    RemoteScene scene;
    scene.connection = protocol().connection;
    scene.generation = protocol().generation;
    scene.room = protocol().room;
    scene.accountId = protocol().accountId;
    scene.gameGeneration = player.played.flow().stateGeneration;
    scene.dailyZone = player.played.state.dailyZone;
    scene.actorId = actorId;
    scene.inputSequence = 1;
    return scene;
  }

  // The character of that id in the player's room as the game's package view knows it now: the view is built anew as
  // the room's package set comes and goes, so no reference into an earlier one is kept.
  const Actor& characterHere(const std::string& id) {
    const Actor* here = player.played.featureContext().links.get<WorldActors>().actorHere(id, true);
    if (here == nullptr) throw std::logic_error("the character is not here: " + id);
    return *here;
  }

  // A character of the game's own packages standing in a room where the player sees it: the player goes there first.
  const Actor& packageCharacterHere() {
    auto& packages = player.played.featureContext().links.get<ScriptPackages>();
    for (const auto& [id, map] : player.played.database->maps) {
      player.played.state.map = id;
      for (const auto& [order, actor] : packages.packagePresencesInRoom(id)) {
        if (actor != nullptr &&
            player.played.featureContext().links.get<WorldActors>().actorHere(actor->id, false) != nullptr)
          return *actor;
      }
    }
    throw std::logic_error("no package character stands anywhere");
  }

  // The place said when a message closes in the room packageCharacterHere went to.
  std::string placeHere() const { return localizedRoomName(player.played.localization, player.played.state.map) + "."; }

  // The room answers the player's personal view requests, one at a time as the session asks them, with the views
  // the game's packages compute.
  void answerPersonalViews() {
    // Bounded: a room asked without end is the test's failure, not a hang. A round without a request waits out the
    // request rate's window once, in case the rate held the next one back.
    for (int round = 0, quiet = 0; round < 256 && quiet < 2; ++round) {
      session->tick();
      bool answered = false;
      for (const std::string& text : session->takeOutgoing()) {
        if (text.find("personal.view.request") == std::string::npos) continue;
        send(scriptProtocol::encodePersonalViewResult(
            test::roomPersonalView(roomPackages(), scriptProtocol::decodePersonalViewRequest(text)),
            scriptProtocol::anyTextReference()));
        answered = true;
      }
      quiet = answered ? 0 : quiet + 1;
      if (!answered) now += kPersonalRequestWindow;
    }
  }

  // The script inputs queued since the last call: their kind (the variant's index) and sequence.
  std::vector<std::pair<std::size_t, std::uint64_t>> inputsSent() {
    std::vector<std::pair<std::size_t, std::uint64_t>> inputs;
    for (const std::string& text : session->takeOutgoing()) {
      if (text.find("script.input") == std::string::npos) continue;
      const scriptProtocol::ScriptInputMessage message = scriptProtocol::decodeScriptInput(text);
      std::visit([&](const auto& input) { inputs.emplace_back(message.input.index(), input.sequence); }, message.input);
    }
    return inputs;
  }

  // The room's answer to input `sequence`: one spoken line (and a menu when asked), under the token's step.
  void answer(std::uint64_t sequence, std::uint64_t step, bool withMenu = false) {
    scriptProtocol::ScriptOutput output;
    output.interactionId = kSceneInteraction;
    output.interactionGeneration = 1;
    output.inputSequence = sequence;
    output.token = {1, step};
    output.effects.push_back(ScriptMessage{"multiplayer.ready", {}, std::nullopt});
    if (withMenu) {
      ScriptMenu menu;
      menu.id = "offer";
      menu.options.push_back(ScriptMenuOption{"take", "multiplayer.joining", "multiplayer.ready", {}, {}, {}, {}});
      menu.options.push_back(ScriptMenuOption{"leave", "multiplayer.off", "multiplayer.ready", {}, {}, {}, {}});
      output.effects.push_back(menu);
    }
    push(output);
  }

  void push(scriptProtocol::ScriptEvent event) {
    send(scriptProtocol::encodeScriptEvent(
        {{protocol().room, protocol().accountId, protocol().generation}, std::move(event)},
        scriptProtocol::anyTextReference()));
  }

  const ScriptPresentationContextPtr& context() { return player.played.feature<ScriptFeature>().currentContext(); }

  test::ShippedPlayer player{"en"};
  OnlineSession online{player.game};
  std::uint64_t environmentRevision = 0;
  std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
  std::unique_ptr<MultiplayerSession> session =
      std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
};

TEST_F(MultiplayerRemoteSceneTest, TheSessionHoldsTheSeatOnlyWhileItLives) {
  ASSERT_NE(questions(), nullptr);
  const std::vector<std::uint64_t> renderers = test::languageRenderersOf(player.played, "multiplayer");
  const std::weak_ptr<std::int32_t> alive = remote().alive;
  ASSERT_FALSE(renderers.empty());
  ASSERT_FALSE(alive.expired());

  session.reset();
  EXPECT_EQ(questions(), nullptr);
  for (const std::uint64_t renderer : renderers)
    EXPECT_EQ(player.played.menus().findLanguageRenderer(renderer), nullptr);
  EXPECT_TRUE(alive.expired());
  // The game answers for itself again: saving is allowed and local play goes on.
  EXPECT_TRUE(player.played.isSafePoint());

  // A session that replaced another in the seat is not unseated by the old one's end.
  auto first = std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
  auto second = std::make_unique<MultiplayerSession>(player.game, online, [this] { return now; });
  MultiplayerQuestions* seated = questions();
  first.reset();
  EXPECT_EQ(questions(), seated);
  second.reset();
  EXPECT_EQ(questions(), nullptr);
}

TEST_F(MultiplayerRemoteSceneTest, AnswersWhileIdleJoiningAndInTheRoom) {
  const Actor& actor = someoneHere();
  // Idle: nothing is held and a conversation stays the game's.
  EXPECT_FALSE(questions()->multiplayerActive());
  EXPECT_TRUE(questions()->multiplayerSettled());
  EXPECT_FALSE(questions()->remoteInteraction(actor));
  EXPECT_FALSE(remote().scene);
  EXPECT_TRUE(heard().empty());
  EXPECT_EQ(questions()->worldPhase(), std::nullopt);

  // Asking for a ticket and connecting hold the game.
  session->connect();
  EXPECT_TRUE(questions()->multiplayerActive());
  (void)session->takeRequest();
  session->response(session->connectionHandle(), 200, test::roomTicketReply());
  ASSERT_TRUE(session->takeConnectRequest());
  EXPECT_FALSE(questions()->multiplayerSettled());
  EXPECT_FALSE(player.played.isSafePoint());
  session->disconnect();

  joinRoom();
  EXPECT_TRUE(questions()->multiplayerSettled());
  sendEnvironment(1, 5);
  EXPECT_EQ(questions()->worldPhase(), 5);
  // An environment made for another package revision holds the game and gives no phase: the room's packages move on
  // to revision 2 before its environment follows.
  for (const std::string& chunk :
       test::roomPackageTexts(roomPackages(), protocol().session, 2, PackageTransition{1, {}}))
    send(chunk);
  ASSERT_EQ(protocol().packageRevision, 2u);
  EXPECT_FALSE(questions()->multiplayerSettled());
  EXPECT_EQ(questions()->worldPhase(), std::nullopt);
  sendEnvironment(2, 5);
  EXPECT_EQ(questions()->worldPhase(), 5);
  // The player stands somewhere the room is not yet.
  const std::string home = player.played.state.map;
  player.played.state.map = "elsewhere";
  EXPECT_FALSE(questions()->multiplayerSettled());
  EXPECT_EQ(questions()->worldPhase(), std::nullopt);
  player.played.state.map = home;
  EXPECT_TRUE(questions()->multiplayerSettled());
}

TEST_F(MultiplayerRemoteSceneTest, AConversationThatCannotStartEndsWithTheApology) {
  joinRoom();
  const Actor& actor = someoneHere();
  struct Case {
    const char* name;
    std::function<void(MultiplayerRemoteSceneTest&)> arrange;
  };
  const std::vector<Case> cases = {
      // The start room's characters belong to the content, not to the room's packages.
      {"not a package character", [](MultiplayerRemoteSceneTest&) {}},
      {"a close still waits",
       [](MultiplayerRemoteSceneTest& t) {
         t.remote().pendingClose = RemotePendingClose{"i1", 3};
       }},
      {"a conversation already runs",
       [&actor](MultiplayerRemoteSceneTest& t) { t.remote().scene = t.sceneNow(actor.id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange(*this);
    (void)session->takeOutgoing();
    EXPECT_TRUE(questions()->remoteInteraction(actor));
    EXPECT_EQ(heard(), std::vector<std::string>{kSceneApology});
    EXPECT_FALSE(remote().scene);
    EXPECT_TRUE(session->takeOutgoing().empty());
    remote().pendingClose.reset();
  }
}

TEST_F(MultiplayerRemoteSceneTest, TheFailureWithNothingRunningStillApologises) {
  remote().failScriptInteraction();
  EXPECT_EQ(heard(), std::vector<std::string>{kSceneApology});
  EXPECT_FALSE(remote().scene);
}

TEST_F(MultiplayerRemoteSceneTest, StaleBindings) {
  joinRoom();
  const std::string actor = someoneHere().id;
  struct Case {
    const char* name;
    std::function<void(MultiplayerRemoteSceneTest&)> change;
  };
  // A binding made under another connection, join or account stands for the room's side having moved on since.
  const std::vector<Case> cases = {
      {"the player walked away", [](MultiplayerRemoteSceneTest& t) { t.player.played.state.map = "elsewhere"; }},
      {"a reconnection", [](MultiplayerRemoteSceneTest& t) { --t.remote().scene->connection; }},
      {"a new join", [](MultiplayerRemoteSceneTest& t) { --t.remote().scene->generation; }},
      {"another account", [](MultiplayerRemoteSceneTest& t) { t.remote().scene->accountId = "303"; }},
      {"another calendar zone", [](MultiplayerRemoteSceneTest& t) { t.player.played.state.dailyZone = "Asia/Tokyo"; }},
      {"the room closed",
       [](MultiplayerRemoteSceneTest& t) { t.session->onConnectionClosed(t.session->connectionHandle()); }},
      {"the character is not here", [](MultiplayerRemoteSceneTest& t) { t.remote().scene->actorId = "nobody_at_all"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (session->connectionState() != 4) {
      session->disconnect();
      joinRoom();
    }
    const State saved = player.played.state;
    remote().scene = sceneNow(actor);
    EXPECT_TRUE(remote().remoteSceneCurrent());
    c.change(*this);
    EXPECT_FALSE(remote().remoteSceneCurrent());
    // The tick ends a stale binding without a word.
    remote().tickRemoteScene();
    EXPECT_FALSE(remote().scene);
    EXPECT_TRUE(heard().empty());
    player.played.state = saved;
  }
  // Another game loaded ends the binding as well.
  remote().scene = sceneNow(actor);
  ++player.played.flow().stateGeneration;
  EXPECT_FALSE(remote().remoteSceneCurrent());
}

TEST_F(MultiplayerRemoteSceneTest, TheStillRunningNoticeIsSaidOncePerWaitingInput) {
  joinRoom();
  remote().scene = sceneNow(someoneHere().id);
  remote().scene->awaiting = true;
  remote().scene->awaitingDeadline = now + 120s;
  EXPECT_TRUE(questions()->remoteWaiting());
  EXPECT_FALSE(player.played.isSafePoint());
  (void)player.played.takeOutputs();
  const auto press = [this](Action action) {
    player.played.action(action);
    return heard();
  };
  EXPECT_EQ(press(Action::Down), std::vector<std::string>{kSceneStillRunning});
  EXPECT_TRUE(press(Action::Down).empty());
  EXPECT_TRUE(press(Action::Confirm).empty());
  // The next waiting input is announced again.
  remote().scene->inputSequence = 2;
  EXPECT_EQ(press(Action::Down), std::vector<std::string>{kSceneStillRunning});
}

TEST_F(MultiplayerRemoteSceneTest, AnUnansweredInputClosesTheConnectionAfter120Seconds) {
  joinRoom();
  remote().scene = sceneNow(someoneHere().id);
  remote().scene->awaiting = true;
  remote().scene->awaitingDeadline = now + 120s;
  now += 119s;
  session->tick();
  EXPECT_TRUE(remote().scene);
  EXPECT_EQ(session->connectionState(), 4);
  now += 1s;
  session->tick();
  EXPECT_FALSE(remote().scene);
  EXPECT_EQ(session->connectionState(), 5);
  EXPECT_EQ(heard(), std::vector<std::string>{kSceneApology});

  // A close that the server leaves unanswered ends the same way.
  session->disconnect();
  joinRoom();
  remote().pendingClose = RemotePendingClose{"i1", 2};
  remote().closeDeadline = now + 120s;
  now += 120s;
  session->tick();
  EXPECT_FALSE(remote().pendingClose);
  EXPECT_EQ(session->connectionState(), 5);
  EXPECT_EQ(heard(), std::vector<std::string>{kSceneApology});
}

constexpr std::size_t kBegin = 0;
constexpr std::size_t kChoose = 1;
constexpr std::size_t kBack = 2;

TEST_F(MultiplayerRemoteSceneTest, AConversationAnswersOneInputAtATimeAndClosesWithABackInput) {
  const std::string actor = packageCharacterHere().id;
  joinRoom();
  ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
  EXPECT_EQ(inputsSent(), (std::vector<std::pair<std::size_t, std::uint64_t>>{{kBegin, 1}}));
  ASSERT_TRUE(remote().scene);
  EXPECT_TRUE(questions()->remoteWaiting());
  EXPECT_TRUE(questions()->remoteInteractionActive());

  answer(1, 1, true);
  session->tick();
  // The character's line, then the menu's focused row.
  EXPECT_EQ(heard(), (std::vector<std::string>{"Connected", "Joining the room. 1 of 2"}));
  ASSERT_TRUE(context());
  EXPECT_EQ(context()->kind, ScriptPresentationContext::Kind::remote);
  EXPECT_FALSE(questions()->remoteWaiting());

  // Choosing twice before the answer sends one input; a choice with an older token sends none.
  const ScriptInteractionToken token = context()->token();
  context()->choose(token, "offer", "take");
  context()->choose(token, "offer", "take");
  EXPECT_EQ(inputsSent(), (std::vector<std::pair<std::size_t, std::uint64_t>>{{kChoose, 2}}));
  answer(2, 2);
  session->tick();
  EXPECT_FALSE(heard().empty());
  context()->choose(token, "offer", "leave");
  EXPECT_TRUE(inputsSent().empty());
  // The same batch again changes nothing and says nothing.
  answer(2, 2);
  session->tick();
  EXPECT_TRUE(heard().empty());

  // The game closes the conversation: a back input one above the last answered sequence, awaited.
  player.played.feature<ScriptFeature>().endScriptInteraction();
  EXPECT_EQ(inputsSent(), (std::vector<std::pair<std::size_t, std::uint64_t>>{{kBack, 3}}));
  EXPECT_FALSE(remote().scene);
  ASSERT_TRUE(remote().pendingClose);
  EXPECT_EQ(remote().pendingClose->sequence, 3u);
  // Another conversation waits for that answer.
  EXPECT_TRUE(questions()->remoteInteraction(characterHere(actor)));
  EXPECT_EQ(heard(), std::vector<std::string>{kSceneApology});
  EXPECT_TRUE(inputsSent().empty());
  // The answer to the close frees the next conversation, which goes on counting.
  answer(3, 3);
  session->tick();
  EXPECT_FALSE(remote().pendingClose);
  ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
  EXPECT_EQ(inputsSent(), (std::vector<std::pair<std::size_t, std::uint64_t>>{{kBegin, 4}}));

  // A reconnection starts the numbering again at 1.
  session->disconnect();
  joinRoom();
  ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
  EXPECT_EQ(inputsSent(), (std::vector<std::pair<std::size_t, std::uint64_t>>{{kBegin, 1}}));
}

// The room's answer arrives between two actions: nothing the player does releases it, so the session itself must.
TEST_F(MultiplayerRemoteSceneTest, TheRoomsAnswerOpensItsMenuWithoutWaitingForAKey) {
  const std::string actor = packageCharacterHere().id;
  struct Case {
    const char* name;
    bool withLine;
    // Heard as the answer arrives; the menu is open at once only without a line to acknowledge first.
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"a menu alone", false, {"Joining the room. 1 of 2"}},
      {"a line before the menu", true, {"Connected"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    joinRoom();
    ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
    (void)test::takeSpokenTexts(player.played);
    if (c.withLine) {
      answer(1, 1, true);
    } else {
      scriptProtocol::ScriptOutput output;
      output.interactionId = kSceneInteraction;
      output.interactionGeneration = 1;
      output.inputSequence = 1;
      output.token = {1, 1};
      ScriptMenu menu;
      menu.id = "offer";
      menu.options.push_back(ScriptMenuOption{"take", "multiplayer.joining", "multiplayer.ready", {}, {}, {}, {}});
      menu.options.push_back(ScriptMenuOption{"leave", "multiplayer.off", "multiplayer.ready", {}, {}, {}, {}});
      output.effects.push_back(menu);
      push(output);
    }
    session->tick();
    EXPECT_EQ(test::takeSpokenTexts(player.played), c.said);
    EXPECT_EQ(player.played.outputQueue().waiting(), c.withLine);
    if (c.withLine) {
      EXPECT_TRUE(player.played.menus().current().empty());
      // The player acknowledges the line as after any other; the menu follows it.
      player.played.action(Action::Confirm);
      EXPECT_EQ(test::takeSpokenTexts(player.played), std::vector<std::string>{"Joining the room. 1 of 2"});
    }
    EXPECT_EQ(player.played.menus().current(), "script:offer");
    EXPECT_FALSE(player.played.outputQueue().waiting());
    EXPECT_TRUE(player.played.outputQueue().deferredSteps().empty());
    // The server ends the conversation, so that the next case starts from an idle game.
    push(scriptProtocol::ScriptEnded{kSceneInteraction, 1, scriptProtocol::ScriptEndReason::cancelled});
    session->tick();
    (void)heard();
  }
}

TEST_F(MultiplayerRemoteSceneTest, AnUnansweredCloseEndsTheConnectionAfter120Seconds) {
  const std::string actor = packageCharacterHere().id;
  joinRoom();
  ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
  answer(1, 1);
  session->tick();
  (void)heard();
  (void)inputsSent();
  player.played.feature<ScriptFeature>().endScriptInteraction();
  ASSERT_EQ(inputsSent().size(), 1u);
  now += 119s;
  session->tick();
  EXPECT_EQ(session->connectionState(), 4);
  now += 1s;
  session->tick();
  EXPECT_EQ(session->connectionState(), 5);
  EXPECT_EQ(heard(), std::vector<std::string>{kSceneApology});
}

TEST_F(MultiplayerRemoteSceneTest, ScriptEventsThatEndOrContradictTheConversation) {
  const std::string actor = packageCharacterHere().id;
  // The room's "Connected" still waits when the conversation ends; the Enter that closes it says the place.
  const std::string place = placeHere();
  struct Case {
    const char* name;
    std::function<void(MultiplayerRemoteSceneTest&)> events;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"the area was updated",
       [](MultiplayerRemoteSceneTest& t) {
         t.push(scriptProtocol::ScriptEnded{kSceneInteraction, 1, scriptProtocol::ScriptEndReason::package_changed});
       },
       {"This conversation has ended because the area was updated. You can speak to the character again shortly.",
        place}},
      {"the server gave up",
       [](MultiplayerRemoteSceneTest& t) {
         t.push(scriptProtocol::ScriptEnded{kSceneInteraction, 1, scriptProtocol::ScriptEndReason::cancelled});
       },
       {place}},
      {"an error for the waiting input",
       [](MultiplayerRemoteSceneTest& t) {
         t.push(scriptProtocol::ScriptError{2, scriptProtocol::ScriptErrorCode::invalid});
       },
       {kSceneApology, place}},
      {"a daily prize whose sequence skips",
       [&actor](MultiplayerRemoteSceneTest& t) {
         scriptProtocol::ScriptOutput output;
         output.interactionId = kSceneInteraction;
         output.interactionGeneration = 1;
         output.inputSequence = 2;
         output.token = {1, 2};
         // A prize comes as the output's one effect, with the prize's record beside it.
         const RequestDailyPrize request{"prize-1", actor, true};
         output.effects = {request};
         output.prize = scriptProtocol::ScriptPrize{2, request, "Europe/Berlin", "20240513"};
         t.push(output);
       },
       {kSceneApology, place}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    joinRoom();
    ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
    answer(1, 1, true);
    session->tick();
    context()->choose(context()->token(), "offer", "take");
    (void)heard();
    (void)inputsSent();
    c.events(*this);
    session->tick();
    EXPECT_FALSE(remote().scene);
    EXPECT_EQ(heard(), c.said);
    EXPECT_TRUE(inputsSent().empty());
  }
}

TEST_F(MultiplayerRemoteSceneTest, AServiceTheGameRefusesEndsTheConversationAndChangesNothing) {
  // The room's word is checked by the game: a character that keeps no shop and gives no rest gets neither, whatever
  // the server says.
  const std::string actor = packageCharacterHere().id;
  const std::vector<std::pair<const char*, ScriptEffect>> cases = {
      {"a shop", RequestShop{"shop-1", actor, RequestShop::Action::buy, std::nullopt}},
      {"a rest", RequestRest{"rest-1", actor}},
  };
  for (const auto& [name, effect] : cases) {
    SCOPED_TRACE(name);
    session->disconnect();
    joinRoom();
    ASSERT_TRUE(questions()->remoteInteraction(characterHere(actor)));
    answer(1, 1, true);
    session->tick();
    context()->choose(context()->token(), "offer", "take");
    (void)heard();
    (void)inputsSent();
    const State before = player.played.state;
    scriptProtocol::ScriptOutput output;
    output.interactionId = kSceneInteraction;
    output.interactionGeneration = 1;
    output.inputSequence = 2;
    output.token = {1, 2};
    output.effects = {effect};
    push(output);
    session->tick();
    EXPECT_FALSE(remote().scene);
    // The Enter that closes the room's waiting "Connected" says the place after the apology.
    EXPECT_EQ(heard(), (std::vector<std::string>{kSceneApology, placeHere()}));
    EXPECT_TRUE(inputsSent().empty());
    EXPECT_EQ(player.played.state.money, before.money);
    EXPECT_EQ(player.played.state.party.size(), before.party.size());
  }
}

TEST_F(MultiplayerRemoteSceneTest, TheEnvironmentsCharacterChatGoesIntoTheRoomsHistory) {
  joinRoom();
  // A character of the base world the host contract names as a speaker.
  EnvironmentEvent event;
  event.kind = EnvironmentEventKind::chat;
  event.actorId = "home_mama";
  event.room = player.played.state.map;
  event.message = ScriptMessage{"multiplayer.ready", {}, std::nullopt};
  const std::size_t roomBefore = protocol().roomHistory.size();
  const std::size_t generalBefore = protocol().generalHistory.size();
  ASSERT_TRUE(questions()->environmentEventSink(event));
  ASSERT_EQ(protocol().roomHistory.size(), roomBefore + 1);
  ASSERT_TRUE(protocol().roomHistory.back().npcLine);
  EXPECT_EQ(protocol().roomHistory.back().npcLine->text, "Connected");
  EXPECT_EQ(protocol().roomHistory.back().npcLine->actor, "home_mama");
  event.scope = 1;
  ASSERT_TRUE(questions()->environmentEventSink(event));
  EXPECT_EQ(protocol().generalHistory.size(), generalBefore + 1);
  // A line that cannot be rendered reaches nothing; the game's ambient step hears the error.
  event.kind = EnvironmentEventKind::movement;
  EXPECT_THROW(questions()->environmentEventSink(event), std::invalid_argument);
  EXPECT_EQ(protocol().roomHistory.size(), roomBefore + 1);
  // Another game loaded: the session resets and takes the line without passing it on.
  event.kind = EnvironmentEventKind::chat;
  ++player.played.flow().stateGeneration;
  EXPECT_TRUE(questions()->environmentEventSink(event));
  EXPECT_EQ(session->connectionState(), 0);
  EXPECT_TRUE(protocol().roomHistory.empty());
}

TEST_F(MultiplayerRemoteSceneTest, DescriptionsAskedOfTheRoom) {
  const scriptProtocol::DescriptionTarget target{scriptProtocol::DescriptionTarget::Kind::actor, "prof_ziva"};
  // Outside a room the answer is the apology, as a finished description.
  EXPECT_EQ(questions()->remoteDescription(target),
            (ScriptDescriptionResult{ScriptDescriptionState::ready, kSceneApology}));
  // In the room, on the room's package set, the request is kept for the room and the text follows.
  (void)packageCharacterHere();
  joinRoom();
  EXPECT_EQ(questions()->remoteDescription(target), (ScriptDescriptionResult{ScriptDescriptionState::pending, ""}));
  ASSERT_TRUE(remote().descriptionRequest);
  EXPECT_EQ(remote().descriptionRequest->targetId, "prof_ziva");
  EXPECT_EQ(remote().descriptionRequest->room, player.played.state.map);
  EXPECT_EQ(remote().descriptionRequest->connection, protocol().connection);
  // The room's answer for that target is the description from then on.
  remote().descriptionResult = RemoteDescriptionResult{0, "prof_ziva", "A scholar of the region."};
  EXPECT_EQ(questions()->remoteDescription(target),
            (ScriptDescriptionResult{ScriptDescriptionState::ready, "A scholar of the region."}));
}

TEST_F(MultiplayerRemoteSceneTest, ATrainerBattleStartedByTheRoomWaitsForItsCloseBeforeTheConversationResumes) {
  player.played.state.party.push_back(createZevuduz(*player.played.database, 1, 5, nullptr, 65535));
  player.played.state.map = "lab";
  const Actor* trainer = player.played.featureContext().links.get<WorldActors>().actorHere("rival_voduz_0", true);
  ASSERT_NE(trainer, nullptr);
  joinRoom();
  ASSERT_TRUE(questions()->remoteInteraction(*trainer));
  answer(1, 1, true);
  session->tick();
  context()->choose(context()->token(), "offer", "take");
  (void)heard();
  (void)inputsSent();

  // A batch of exactly one trainer request starts the battle.
  scriptProtocol::ScriptOutput output;
  output.interactionId = kSceneInteraction;
  output.interactionGeneration = 1;
  output.inputSequence = 2;
  output.token = {1, 2};
  output.effects = {RequestTrainer{"fight-1", trainer->id, std::nullopt, ""}};
  push(output);
  session->tick();
  EXPECT_TRUE(player.played.battleRunning());
  // The service result carries sequence 3; the conversation closes without a back input and waits for 3.
  constexpr std::size_t kServiceResult = 4;
  EXPECT_EQ(inputsSent(), (std::vector<std::pair<std::size_t, std::uint64_t>>{{kServiceResult, 3}}));
  EXPECT_FALSE(remote().scene);
  ASSERT_TRUE(remote().pendingClose);
  EXPECT_EQ(remote().pendingClose->sequence, 3u);
  const auto& continuation = player.played.feature<ScriptFeature>().trainerContinuation();
  ASSERT_TRUE(continuation);
  ASSERT_TRUE(continuation->validity);
  ASSERT_TRUE(continuation->resume);
  EXPECT_TRUE(continuation->validity());
  EXPECT_FALSE(continuation->resume());
  // The server answers 3: the close guard opens.
  answer(3, 3);
  session->tick();
  EXPECT_FALSE(remote().pendingClose);
  EXPECT_TRUE(continuation->resume());
  // A lost connection ends the room guard.
  session->onConnectionClosed(session->connectionHandle());
  EXPECT_FALSE(continuation->validity());
}

}  // namespace
}  // namespace yorl
