// The player's personal views while a shared room answers for them, over the fixture's "lantern_watch" package (the
// keeper at the rest is seen only in the personal view): the rate of requests, answers that no longer belong to
// their request, the arrival held until the views are current, and the connection given up when they cannot be kept
// current. The test plays the driver and the room; the package's values come from a test provider, so a test can
// move the player's script state on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doubles/room_stand_in.h"
#include "game/links/multiplayer_links.h"
#include "game/links/script_messages.h"
#include "game/links/world_links.h"
#include "game/played_harness.h"
#include "game/script/fixture_packages.h"
#include "game/script/script_feature.h"
#include "game/world/world_feature.h"
#include "online/multiplayer_personal_views.h"
#include "online/multiplayer_screen/narration.h"
#include "online/multiplayer_session.h"
#include "online/online_session.h"
#include "online/room_protocol.h"
#include "online/room_protocol_fixture.h"
#include "script/packages/package_registry.h"
#include "script/protocol/chat_and_views.h"

namespace yorl {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;
using TimePoint = std::chrono::steady_clock::time_point;

constexpr const char* kViewModule = "lantern_watch";
constexpr const char* kViewKeeper = "lantern_keeper";
const std::string kViewApology = "This conversation cannot continue right now. Please visit again.";
// The room server's number of the connection's session, as its welcome says.
constexpr std::uint64_t kViewSession = 7;

TEST(PersonalRequestRate, AtMostSixteenRequestsInAnyOneSecond) {
  const TimePoint start{std::chrono::seconds(50)};
  // A request sent at that offset (ms), or the latest request answered then.
  struct Step {
    bool answer;
    int at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int askedAt;
    bool allowed;
  };
  const auto sends = [](int count, int at, int spacing = 0) {
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) steps.push_back({false, at + i * spacing});
    return steps;
  };
  const auto joined = [](std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
  };
  const std::vector<Case> cases = {
      {"none yet", {}, 0, true},
      {"fifteen leave room for one more", sends(15, 0), 10, true},
      {"a seventeenth within the second waits", sends(16, 0), 999, false},
      {"a second later the window is free again", sends(16, 0), 1000, true},
      {"spread over the second: the first has aged out", sends(16, 0, 60), 1000, true},
      {"spread over the second: still sixteen inside", sends(16, 0, 60), 999, false},
      {"an answer counts from when it arrived", joined({{false, 0}, {true, 600}}, sends(15, 600)), 1000, false},
      {"and ages out a second after it", joined({{false, 0}, {true, 600}}, sends(15, 600)), 1600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonalRequestRate rate;
    for (const Step& step : c.steps) {
      const TimePoint at = start + std::chrono::milliseconds(step.at);
      if (step.answer) {
        rate.answered(at);
      } else {
        ASSERT_TRUE(rate.allows(at));
        rate.sent(at);
      }
    }
    EXPECT_EQ(rate.allows(start + std::chrono::milliseconds(c.askedAt)), c.allowed);
  }
}

class MultiplayerPersonalViewsTest : public ::testing::Test {
 public:
  MultiplayerPersonalViewsTest() : game(*fixture.game), scripts(game.feature<ScriptFeature>()) {
    game.newGame();
    game.state.map = "rest";
    game.takeOutputs();
    scripts.personalViewValuesProvider = [this](const std::string& package) {
      EXPECT_EQ(package, kViewModule);
      ScriptContext values;
      values["currentRoom"] = game.state.map;
      values["stateRevision"] = stateRevision;
      if (keeperHidden) values["keeperHidden"] = true;
      return values;
    };
    online.restoreSignIn(Json{{"token", std::string(64, 'a')}, {"username", "ana"}}.dump());
    session = std::make_unique<MultiplayerSession>(game.whole(), online, [this] { return now; });
  }

  const RoomProtocol& room() const { return session->room(); }
  MultiplayerPersonalViews& personalViews() { return session->personalViews(); }
  MultiplayerQuestions& questions() { return *game.feature<MultiplayerSeat>().multiplayerQuestions(); }

  std::vector<std::string> heard() {
    std::vector<std::string> texts = test::takeSpokenTexts(game);
    test::runDeferredSteps(game);
    for (std::string& more : test::takeSpokenTexts(game)) texts.push_back(std::move(more));
    return texts;
  }

  // Connects to the player's room, whose server serves the game's own package set.
  void joinRoom() {
    session->connect();
    enterRoom();
  }

  // From the session's ticket request on: the ticket, the connection, the welcome, the room, the package set and the
  // room's environment. Nothing is announced, no view answered.
  void enterRoom() {
    ASSERT_NO_FATAL_FAILURE(test::openRoomConnection(*session, handle));
    session->onRoomMessage(handle, test::welcomeJson().dump());
    // The quiet block list that follows the sign-in.
    if (const std::string request = session->takeRequest(); !request.empty()) {
      ASSERT_EQ(request, R"({"action":"realtime.blocks"})");
      session->response(handle, 200, Json{{"ok", true}, {"data", {{"blocked", Json::array()}}}}.dump());
    }
    session->onRoomMessage(handle,
                           test::roomJson(room().generation, ++roomRevision, {{"bo", "202"}}, game.state.map).dump());
    ASSERT_EQ(session->connectionState(), 4);
    packageRevision = 1;
    deliverPackages();
    (void)heard();
  }

  // The room's package set of the current revision and the environment of the player's room made for it.
  void deliverPackages() {
    // The game's own package set: the one the game holds now may be the room's, which a new set replaces.
    const scriptPackages::PackageRegistry& registry = *fixture.database.packageRegistry;
    // A later revision replaces the one before it.
    const PackageTransition transition{packageRevision > 1 ? packageRevision - 1 : 0, {}};
    for (const std::string& chunk : test::roomPackageTexts(registry, kViewSession, packageRevision, transition))
      session->onRoomMessage(handle, chunk);
    session->onRoomMessage(handle, test::roomEnvironmentText(registry, game.state.map, test::WelcomeShape{}.accountId,
                                                             room().generation, packageRevision));
    ASSERT_NE(room().packageSnapshot, nullptr);
    ASSERT_TRUE(room().environment.has_value());
  }

  // The room's views answered and its arrival told, so that the room is settled.
  void settle() {
    session->announceEvents();
    session->tick();
    for (const scriptProtocol::PersonalViewRequest& request : requestsSent()) receive(answerTo(request));
    ASSERT_TRUE(personalViews().personalViewsCurrent());
    session->announceEvents();
    (void)heard();
  }

  // The network drops the connection; a loss that lasts is told. The session then asks for a ticket again.
  void loseConnection(bool told) {
    test::loseRoomConnection(*session, now, told);
    const std::vector<std::string> said = heard();
    EXPECT_EQ(std::find(said.begin(), said.end(), "Connection lost. Retrying shortly") != said.end(), told);
  }

  // The personal view requests queued since the last call.
  std::vector<scriptProtocol::PersonalViewRequest> requestsSent() {
    std::vector<scriptProtocol::PersonalViewRequest> sent;
    for (const std::string& text : session->takeOutgoing()) {
      if (text.find("personal.view.request") != std::string::npos)
        sent.push_back(scriptProtocol::decodePersonalViewRequest(text));
    }
    return sent;
  }

  // The room's answer to a request: the keeper seen, the journal entry waiting.
  scriptProtocol::PersonalViewResult answerTo(const scriptProtocol::PersonalViewRequest& request) {
    scriptProtocol::PersonalViewResult result = scriptProtocol::answerFor(request);
    result.header = {room().room, room().accountId, room().generation};
    scriptProtocol::PersonalView view;
    view.actors = {{kViewKeeper, true}, {"lantern_guard", true}};
    view.journal["lantern_log"].recorded = true;
    view.journal["lantern_log"].message = ScriptMessage{"lantern.journal.waiting", {}, std::nullopt};
    result.view = view;
    return result;
  }

  void receive(const scriptProtocol::PersonalViewResult& result) {
    session->onRoomMessage(handle,
                           scriptProtocol::encodePersonalViewResult(result, scriptProtocol::anyTextReference()));
  }

  bool keeperSeen() { return game.featureContext().links.get<WorldActors>().actorHere(kViewKeeper, false) != nullptr; }
  bool viewStored() {
    const auto found = scripts.personalViews().find(kViewModule);
    return found != scripts.personalViews().end() && found->second.remote;
  }

  test::FixtureGame fixture;
  test::PlayedGame game;
  ScriptFeature& scripts;
  OnlineSession online{game.whole()};
  TimePoint now{std::chrono::seconds(1000)};
  std::unique_ptr<MultiplayerSession> session;
  std::uint64_t handle = 0;
  std::uint64_t roomRevision = 0;
  std::uint64_t packageRevision = 1;
  std::int64_t stateRevision = 3;
  bool keeperHidden = false;
};

TEST_F(MultiplayerPersonalViewsTest, TheRoomsViewIsAskedForOnceAndHoldsTheArrivalUntilItCame) {
  joinRoom();
  // Before the room's answer the keeper stays out of sight and the arrival waits.
  session->tick();
  const std::vector<scriptProtocol::PersonalViewRequest> sent = requestsSent();
  ASSERT_EQ(sent.size(), 1U);
  EXPECT_EQ(sent[0].module, kViewModule);
  EXPECT_EQ(sent[0].saveGeneration, game.flow().stateGeneration + 1);
  EXPECT_EQ(sent[0].stateRevision, 3);
  EXPECT_EQ(sent[0].context.at("currentRoom"), ScriptContextValue(std::string("rest")));
  EXPECT_FALSE(keeperSeen());
  EXPECT_FALSE(questions().arrivalReady());
  EXPECT_FALSE(personalViews().personalViewsCurrent());
  // Only one request is out at a time.
  session->tick();
  EXPECT_TRUE(requestsSent().empty());

  receive(answerTo(sent[0]));
  EXPECT_TRUE(viewStored());
  EXPECT_TRUE(keeperSeen());
  EXPECT_TRUE(questions().arrivalReady());
  EXPECT_EQ(personalViews().personalViewCounter, 1U);
  // A current view is not asked again.
  session->tick();
  EXPECT_TRUE(requestsSent().empty());
  // The player's script state moves on: the view is stale and asked again under the new revision.
  stateRevision = 4;
  EXPECT_FALSE(personalViews().personalViewsCurrent());
  session->tick();
  const std::vector<scriptProtocol::PersonalViewRequest> again = requestsSent();
  ASSERT_EQ(again.size(), 1U);
  EXPECT_EQ(again[0].stateRevision, 4);
  EXPECT_EQ(again[0].sequence, sent[0].sequence + 1);
}

TEST_F(MultiplayerPersonalViewsTest, AnswersThatNoLongerBelongToTheirRequestAreDroppedAndAskedAgain) {
  struct Case {
    const char* name;
    // Changes the answer, or the game and room after the request left.
    std::function<void(MultiplayerPersonalViewsTest&, scriptProtocol::PersonalViewResult&)> arrange;
    // The request is still waiting afterwards (else a new one has been sent).
    bool stillWaiting;
  };
  const std::vector<Case> cases = {
      {"another sequence", [](MultiplayerPersonalViewsTest&, scriptProtocol::PersonalViewResult& r) { ++r.sequence; },
       true},
      {"another load of the game",
       [](MultiplayerPersonalViewsTest&, scriptProtocol::PersonalViewResult& r) { ++r.saveGeneration; }, true},
      {"another state revision in the answer",
       [](MultiplayerPersonalViewsTest&, scriptProtocol::PersonalViewResult& r) { ++r.stateRevision; }, true},
      {"a description instead of a view",
       [](MultiplayerPersonalViewsTest&, scriptProtocol::PersonalViewResult& r) {
         r.view.reset();
         r.description = scriptProtocol::DescriptionTarget{scriptProtocol::DescriptionTarget::Kind::actor, kViewKeeper};
         r.shortDescription = ScriptMessage{"lantern.keeper.about", {}, std::nullopt};
       },
       true},
      {"the player's state moved on while it was out",
       [](MultiplayerPersonalViewsTest& t, scriptProtocol::PersonalViewResult&) { t.stateRevision = 9; }, false},
      {"the room's membership changed while it was out",
       [](MultiplayerPersonalViewsTest& t, scriptProtocol::PersonalViewResult&) {
         test::RoomJson again =
             test::roomJson(t.room().generation, ++t.roomRevision, {{"bo", "202"}}, t.game.state.map);
         again["membership"] = t.room().membership + 1;
         t.session->onRoomMessage(t.handle, again.dump());
       },
       false},
      {"the room's packages changed while it was out",
       [](MultiplayerPersonalViewsTest& t, scriptProtocol::PersonalViewResult&) {
         ++t.packageRevision;
         t.deliverPackages();
       },
       false},
  };
  joinRoom();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MultiplayerPersonalViewsTest& t = *this;
    scripts.discardPersonalViews();
    personalViews().personalRequest.reset();
    personalViews().personalRate.forgetAll();
    (void)requestsSent();
    stateRevision = 3;
    session->tick();
    const std::vector<scriptProtocol::PersonalViewRequest> sent = requestsSent();
    ASSERT_EQ(sent.size(), 1U);
    scriptProtocol::PersonalViewResult result = answerTo(sent[0]);
    c.arrange(t, result);
    receive(result);
    EXPECT_FALSE(viewStored());
    EXPECT_FALSE(keeperSeen());
    EXPECT_EQ(personalViews().personalViewCounter, 0U);
    EXPECT_EQ(session->connectionState(), 4);
    EXPECT_TRUE(heard().empty());
    if (c.stillWaiting) {
      EXPECT_TRUE(personalViews().personalRequest);
      EXPECT_TRUE(requestsSent().empty());
    } else {
      // Asked again right away, for the state as it is now.
      const std::vector<scriptProtocol::PersonalViewRequest> again = requestsSent();
      session->tick();
      std::vector<scriptProtocol::PersonalViewRequest> all = again;
      for (auto& more : requestsSent()) all.push_back(std::move(more));
      ASSERT_EQ(all.size(), 1U);
      EXPECT_GT(all[0].sequence, sent[0].sequence);
      EXPECT_EQ(all[0].stateRevision, stateRevision);
    }
  }
}

TEST_F(MultiplayerPersonalViewsTest, ANewConnectionDropsTheOutstandingRequestAndAsksAgain) {
  joinRoom();
  session->tick();
  const std::vector<scriptProtocol::PersonalViewRequest> first = requestsSent();
  ASSERT_EQ(first.size(), 1U);
  receive(answerTo(first[0]));
  ASSERT_TRUE(viewStored());
  // The room connection is made again: every view is asked again, and a late answer of the old one is not taken.
  session->disconnect();
  joinRoom();
  EXPECT_FALSE(keeperSeen());
  EXPECT_FALSE(personalViews().personalViewsCurrent());
  session->tick();
  const std::vector<scriptProtocol::PersonalViewRequest> second = requestsSent();
  ASSERT_EQ(second.size(), 1U);
  receive(answerTo(first[0]));
  EXPECT_FALSE(keeperSeen());
  receive(answerTo(second[0]));
  EXPECT_TRUE(keeperSeen());
  // Without the room the game computes the view itself again.
  session->disconnect();
  EXPECT_FALSE(keeperSeen());
  scripts.refreshPersonalView();
  EXPECT_TRUE(keeperSeen());
  EXPECT_FALSE(scripts.personalViews().at(kViewModule).remote);
}

TEST_F(MultiplayerPersonalViewsTest, TheGamesOwnViewCountsAgainOnceTheRoomIsLeft) {
  scripts.refreshPersonalView();
  ASSERT_TRUE(keeperSeen());
  // While the room answers, the game's own view does not count.
  joinRoom();
  EXPECT_FALSE(keeperSeen());
  EXPECT_FALSE(personalViews().personalViewsCurrent());
  session->disconnect();
  scripts.refreshPersonalView();
  EXPECT_TRUE(keeperSeen());
  EXPECT_FALSE(scripts.personalViews().at(kViewModule).remote);
}

TEST_F(MultiplayerPersonalViewsTest, ASeventeenthRequestWithinASecondWaits) {
  joinRoom();
  session->tick();
  const std::vector<scriptProtocol::PersonalViewRequest> first = requestsSent();
  ASSERT_EQ(first.size(), 1U);
  receive(answerTo(first[0]));
  // The player's state moves on, and fifteen more requests left in the same moment as the answered one.
  stateRevision = 4;
  for (int i = 0; i < 15; ++i) personalViews().personalRate.sent(now);
  session->tick();
  EXPECT_TRUE(requestsSent().empty());
  now += 999ms;
  session->tick();
  EXPECT_TRUE(requestsSent().empty());
  now += 1ms;
  session->tick();
  EXPECT_EQ(requestsSent().size(), 1U);
}

TEST_F(MultiplayerPersonalViewsTest, TheArrivalIsSpokenOnlyOnceTheViewsAreCurrent) {
  struct Case {
    const char* name;
    // How the player comes into the room: joining it, or connecting again after a loss told or not.
    std::function<void(MultiplayerPersonalViewsTest&)> arrive;
    std::vector<std::string> said;
  };
  const auto afterLoss = [](bool told) {
    return [told](MultiplayerPersonalViewsTest& t) {
      t.joinRoom();
      t.settle();
      t.loseConnection(told);
      t.enterRoom();
    };
  };
  const std::vector<Case> cases = {
      {"an ordinary arrival says who is present", [](MultiplayerPersonalViewsTest& t) { t.joinRoom(); }, {"Here:"}},
      {"after a reported loss: Connected", afterLoss(true), {"Connected"}},
      {"after a loss never reported: nothing", afterLoss(false), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    scripts.discardPersonalViews();
    c.arrive(*this);
    // The room's joined event finds the views not current: nothing is said yet.
    session->announceEvents();
    EXPECT_TRUE(session->narration().arrivalHeld);
    session->tick();
    const std::vector<scriptProtocol::PersonalViewRequest> sent = requestsSent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_TRUE(heard().empty());
    receive(answerTo(sent[0]));
    EXPECT_FALSE(session->narration().arrivalHeld);
    const std::vector<std::string> said = heard();
    if (c.said.empty()) {
      EXPECT_TRUE(said.empty());
    } else {
      ASSERT_EQ(said.size(), 1U);
      EXPECT_NE(said[0].find(c.said[0]), std::string::npos) << said[0];
    }
    // Said once only.
    session->tick();
    EXPECT_TRUE(heard().empty());
  }
}

// A room that does not answer for the views leaves them to the game. A game whose state changed without an action of
// its own since (a new journey, another room) computes them when it joins the room, or joins it again, and hears its
// arrival at once.
TEST_F(MultiplayerPersonalViewsTest, AGameThatJoinsWithoutAnActionComputesItsViewsAndHearsTheArrival) {
  for (const char* room : {"rest", "fork"}) {
    SCOPED_TRACE(room);
    session->disconnect();
    game.state.map = room;
    (void)heard();
    ASSERT_FALSE(scripts.personalViewCurrent(kViewModule));
    session->connect();
    ASSERT_NO_FATAL_FAILURE(test::openRoomConnection(*session, handle));
    // A room without the identity capability sends no package set: it answers no view.
    test::WelcomeShape shape;
    shape.identity = false;
    session->onRoomMessage(handle, test::welcomeJson(shape).dump());
    session->onRoomMessage(handle, test::roomJson(session->room().generation, 1, {{"bo", "202"}}, room).dump());
    ASSERT_EQ(session->connectionState(), 4);
    (void)heard();
    session->announceEvents();
    const std::vector<std::string> said = heard();
    ASSERT_EQ(said.size(), 1U) << ::testing::PrintToString(said);
    EXPECT_EQ(said[0].rfind("Here:", 0), 0U) << said[0];
    // The keeper of the rest is seen in the game's own view, and named with the others.
    const std::string keeper = game.localization.text("lantern.keeper.name", "");
    EXPECT_EQ(keeperSeen(), std::string(room) == "rest");
    EXPECT_EQ(said[0].find(keeper) != std::string::npos, std::string(room) == "rest") << said[0];
    EXPECT_FALSE(session->narration().arrivalHeld);
    EXPECT_TRUE(requestsSent().empty());
    ASSERT_TRUE(scripts.personalViewCurrent(kViewModule));
    EXPECT_FALSE(scripts.personalViews().at(kViewModule).remote);
    EXPECT_TRUE(questions().arrivalReady());
  }
}

TEST_F(MultiplayerPersonalViewsTest, ViewsThatCannotBeKeptCurrentGiveTheConnectionUp) {
  struct Case {
    const char* name;
    // Answers (or leaves unanswered) the request.
    std::function<void(MultiplayerPersonalViewsTest&, const scriptProtocol::PersonalViewRequest&)> act;
    bool apology;
    bool reconnects;
  };
  const std::vector<Case> cases = {
      {"the room reports an error",
       [](MultiplayerPersonalViewsTest& t, const scriptProtocol::PersonalViewRequest& request) {
         scriptProtocol::PersonalViewResult result = t.answerTo(request);
         result.view.reset();
         result.error = 1;
         t.receive(result);
       },
       true, false},
      {"the room's view does not match the package's declaration",
       [](MultiplayerPersonalViewsTest& t, const scriptProtocol::PersonalViewRequest& request) {
         scriptProtocol::PersonalViewResult result = t.answerTo(request);
         result.view->actors["lantern_porter"] = true;
         t.receive(result);
       },
       true, false},
      {"no answer within 15 s",
       [](MultiplayerPersonalViewsTest& t, const scriptProtocol::PersonalViewRequest&) {
         t.now += 14s;
         t.session->tick();
         ASSERT_EQ(t.session->connectionState(), 4);
         t.now += 1s;
         t.session->tick();
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    scripts.discardPersonalViews();
    joinRoom();
    session->tick();
    const std::vector<scriptProtocol::PersonalViewRequest> sent = requestsSent();
    ASSERT_EQ(sent.size(), 1U);
    c.act(*this, sent[0]);
    EXPECT_EQ(session->connectionState(), 5);
    EXPECT_FALSE(personalViews().personalRequest);
    EXPECT_FALSE(viewStored());
    const std::vector<std::string> said = heard();
    EXPECT_EQ(std::count(said.begin(), said.end(), kViewApology), c.apology ? 1 : 0);
    // Whether the session connects again on its own once the back-off has passed.
    session->tick();
    now += 40s;
    session->tick();
    EXPECT_EQ(session->takeRequest() == R"({"action":"realtime.ticket"})", c.reconnects);
  }
}

}  // namespace
}  // namespace yorl

namespace yorl {
namespace {

class MultiplayerRemoteDescriptionTest : public MultiplayerPersonalViewsTest {
 public:
  // In the room with its views current, the room list shown and the porter focused; the help asked.
  void askAboutThePorter() {
    joinRoom();
    session->tick();
    const std::vector<scriptProtocol::PersonalViewRequest> views = requestsSent();
    ASSERT_EQ(views.size(), 1U);
    receive(answerTo(views[0]));
    ASSERT_TRUE(personalViews().personalViewsCurrent());
    (void)heard();
    WorldFeature& world = game.feature<WorldFeature>();
    world.showRoom();
    const std::vector<std::string> rows = game.menus().rows();
    const auto porter = std::find(rows.begin(), rows.end(), game.localization.text("lantern.porter.name", ""));
    ASSERT_NE(porter, rows.end()) << ::testing::PrintToString(rows);
    game.menus().select(static_cast<std::int32_t>(porter - rows.begin()));
    (void)heard();
    game.menuEntryHelp();
  }

  scriptProtocol::PersonalViewResult describedAs(const scriptProtocol::PersonalViewRequest& request,
                                                 std::optional<ScriptMessage> words) {
    scriptProtocol::PersonalViewResult result = answerTo(request);
    result.view.reset();
    result.description = request.description;
    result.shortDescription = std::move(words);
    result.error = result.shortDescription ? 0 : 1;
    return result;
  }
};

TEST_F(MultiplayerRemoteDescriptionTest, TheRoomDescribesItsCharactersWhenTheHelpAsks) {
  askAboutThePorter();
  // Nothing is said until the room's words arrive.
  EXPECT_TRUE(heard().empty());
  session->tick();
  const std::vector<scriptProtocol::PersonalViewRequest> sent = requestsSent();
  ASSERT_EQ(sent.size(), 1U);
  ASSERT_TRUE(sent[0].description);
  EXPECT_EQ(sent[0].description->id, "lantern_porter");
  EXPECT_EQ(sent[0].module, kViewModule);
  const ScriptMessage words{"lantern.keeper.about", {}, std::nullopt};
  receive(describedAs(sent[0], words));
  EXPECT_EQ(heard(), std::vector<std::string>{game.localization.format(localizedScriptMessage(words))});
  // The words were for that one question: asking again asks the room again.
  game.menuEntryHelp();
  EXPECT_TRUE(heard().empty());
  session->tick();
  EXPECT_EQ(requestsSent().size(), 1U);
}

TEST_F(MultiplayerRemoteDescriptionTest, ADescriptionThatFailsOrNeverComesEndsInTheApology) {
  struct Case {
    const char* name;
    std::function<void(MultiplayerRemoteDescriptionTest&, const scriptProtocol::PersonalViewRequest&)> act;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {"the room has no words",
       [](MultiplayerRemoteDescriptionTest& t, const scriptProtocol::PersonalViewRequest& request) {
         t.receive(t.describedAs(request, std::nullopt));
       },
       {kViewApology}},
      {"no answer within 15 s",
       [](MultiplayerRemoteDescriptionTest& t, const scriptProtocol::PersonalViewRequest&) {
         t.now += 14s;
         t.session->tick();
         ASSERT_TRUE(t.heard().empty());
         t.now += 1s;
         t.session->tick();
       },
       {kViewApology}},
      {"the player moved on to another row",
       [](MultiplayerRemoteDescriptionTest& t, const scriptProtocol::PersonalViewRequest& request) {
         t.game.menus().select(t.game.menus().selection() == 0 ? 1 : 0);
         t.receive(t.describedAs(request, ScriptMessage{"lantern.keeper.about", {}, std::nullopt}));
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session->disconnect();
    scripts.discardPersonalViews();
    askAboutThePorter();
    session->tick();
    const std::vector<scriptProtocol::PersonalViewRequest> sent = requestsSent();
    ASSERT_EQ(sent.size(), 1U);
    c.act(*this, sent[0]);
    EXPECT_EQ(heard(), c.said);
    // A description is no view: the room connection stays.
    EXPECT_EQ(session->connectionState(), 4);
    EXPECT_FALSE(personalViews().personalRequest);
  }
}

}  // namespace
}  // namespace yorl
