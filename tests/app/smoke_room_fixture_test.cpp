// The smoke run's room fixture against the game's real multiplayer session and room connection: the package transfer
// passes when every chunk is acknowledged in full and ends the run on an acknowledgement short of its chunk; personal
// view requests are answered from the package's own inspect entry and refused for a module without a declaration or
// an answer that breaks the declaration; the settle loop returns at once when the client has nothing to say and never
// counts presence or player updates as a result. The fixture package set (its "lantern_watch" view) stands in for the
// shipped one; the game API stand-in issues the ticket that names the fixture's address.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/room_fixture_client.h"
#include "app/smoke/room_fixture.h"
#include "app/smoke/smoke_drivers.h"
#include "doubles/room_stand_in.h"
#include "game/game.h"
#include "game/script/fixture_packages.h"
#include "script/packages/package_transfer.h"
#include "script/protocol/chat_and_views.h"
#include "script/script_runtime.h"
#include "support/wait_until.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

constexpr const char* kViewModule = "lantern_watch";

// An acknowledgement that confirms one byte fewer than the client received.
std::string shortAck(std::string text) {
  Json message = Json::parse(text, nullptr, false);
  if (message.is_object() && message.value("type", std::string()) == "packages.ack")
    message["offset"] = message.at("offset").get<std::uint64_t>() - 1;
  return message.is_discarded() ? text : message.dump();
}

std::string errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

// The lantern package set with its inspect entry's characters replaced.
Database editedLanternSet(const std::string& from, const std::string& to) {
  return test::loadEditedFixtureDatabase([&](Json& packages) {
    std::string text = packages.dump();
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("The lantern inspect entry changed");
    text.replace(at, from.size(), to);
    packages = Json::parse(text);
  });
}

class SmokeRoomFixture : public ::testing::Test {
 protected:
  test::RoomFixtureClient client{test::sharedFixtureDatabase()};
  smoke::RoomFixture& room = client.room;
  Game& game = client.game;
  std::unique_ptr<ScriptRuntime> runtime = smoke::makeFixtureScriptRuntime();
};

TEST_F(SmokeRoomFixture, EveryChunkNeedsOneAcknowledgementOfAllItsBytes) {
  struct Case {
    const char* label;
    std::function<std::string(std::string)> rewrite;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"the client's own acknowledgements", nullptr, ""},
      {"an acknowledgement short of its chunk", shortAck, "Native fixture package ACK offset"},
  };
  const Database& database = test::sharedFixtureDatabase();
  // More than one chunk, so the check runs between chunks too.
  ASSERT_GT(test::roomPackageChunks(*database.packageRegistry, 77).size(), 1U);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    client.rewrite = c.rewrite;
    client.joinRoom();
    EXPECT_EQ(errorOf([&] { smoke::acknowledgePackageFixture(room, *database.packageRegistry); }), c.error);
    client.leave();
  }
}

TEST_F(SmokeRoomFixture, PersonalViewsComeFromTheModulesInspectEntry) {
  const Database keeperAndPorter = editedLanternSet("lantern_guard = true}", "lantern_porter = true}");
  const Database keeperAlone = editedLanternSet(", lantern_guard = true}", "}");
  struct Case {
    const char* label;
    const Database& database;
    const char* module;
    const char* error;
  };
  // The refusals first: an answer the session did not ask for may end its connection.
  const std::vector<Case> cases = {
      {"a package without a view declaration", test::sharedFixtureDatabase(), "meadow_folk",
       "Native fixture query failed: Unknown personal view module"},
      {"an extra character for a declared one", keeperAndPorter, kViewModule,
       "Native fixture query failed: Unexpected personal actor"},
      {"one declared character missing", keeperAlone, kViewModule,
       "Native fixture query failed: Incomplete personal view"},
      {"the declared view", test::sharedFixtureDatabase(), kViewModule, ""},
  };
  client.connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A runtime per case: the edited sets share the module's name.
    runtime = smoke::makeFixtureScriptRuntime();
    const smoke::RoomFixtureScripts scripts{*c.database.packageRegistry, *runtime, game.localization};
    ASSERT_TRUE(client.link->inject(client.viewRequest(c.module)));
    std::vector<scriptProtocol::ScriptInputMessage> inputs;
    EXPECT_EQ(errorOf([&] { inputs = smoke::settleRoomFixture(room, scripts); }), c.error);
    EXPECT_TRUE(inputs.empty());
  }
}

TEST_F(SmokeRoomFixture, TheAnswerCarriesTheInspectedViewUnderTheRequestsEnvelope) {
  const smoke::RoomFixtureScripts scripts{*test::sharedFixtureDatabase().packageRegistry, *runtime, game.localization};
  scriptProtocol::PersonalViewRequest request =
      scriptProtocol::decodePersonalViewRequest(client.viewRequest(kViewModule));
  request.sequence = 5;
  request.stateRevision = 3;
  request.context["keeperHidden"] = true;
  const scriptProtocol::PersonalViewResult result = scriptProtocol::decodePersonalViewResult(
      smoke::fixturePersonalView(scripts, scriptProtocol::encodePersonalViewRequest(request)),
      [this](std::string_view key) { return game.localization.hasMessage(key); });
  EXPECT_EQ(result.header, request.header);
  EXPECT_EQ(result.sequence, 5U);
  EXPECT_EQ(result.stateRevision, 3);
  EXPECT_EQ(result.module, kViewModule);
  ASSERT_TRUE(result.view.has_value());
  EXPECT_EQ(result.view->actors, (std::map<std::string, bool>{{"lantern_guard", true}, {"lantern_keeper", false}}));
  ASSERT_TRUE(result.view->journal.contains("lantern_log"));
  EXPECT_EQ(result.view->journal.at("lantern_log").message.key, "lantern.journal.waiting");
  // A second request finds the module registered already.
  EXPECT_TRUE(runtime->hasModule(kViewModule));
  EXPECT_NO_THROW(smoke::fixturePersonalView(scripts, client.viewRequest(kViewModule)));
}

// The texts handed over are written to the client's connection when the wait ends, and reach the client in order;
// when its connection thread reads them is that thread's business, so they are collected until both came.
TEST_F(SmokeRoomFixture, AwaitedDeliveryIsWrittenAndArrivesInOrder) {
  client.connect();
  const std::vector<std::string> texts = {R"({"type":"first"})", R"({"type":"second"})"};
  for (const std::string& text : texts) room.send(text);
  ASSERT_TRUE(room.awaitDelivery());
  std::vector<std::string> arrived;
  test::waitUntil(
      [&] {
        for (const RoomTransportEvent& event : client.link->takeEvents())
          if (event.kind == kRoomMessage) arrived.push_back(event.text);
        return arrived.size() >= texts.size();
      },
      smoke::settleLimit());
  EXPECT_EQ(arrived, texts);
  // Nothing handed over: nothing to wait for.
  EXPECT_TRUE(room.awaitDelivery());
}

TEST_F(SmokeRoomFixture, SettlingFindsNothingWhenTheClientIsQuiet) {
  client.connect();
  const smoke::RoomFixtureScripts scripts{*test::sharedFixtureDatabase().packageRegistry, *runtime, game.localization};
  EXPECT_TRUE(smoke::settleRoomFixture(room, scripts).empty());
  // Presence and the player's position are passed over, and an input is what the loop returns.
  ASSERT_TRUE(client.link->inject(R"({"type":"presence","availability":"available"})"));
  ASSERT_TRUE(client.link->inject(R"({"type":"environment.player","room":"rest"})"));
  EXPECT_TRUE(smoke::settleRoomFixture(room, scripts).empty());
  ASSERT_TRUE(client.link->inject(R"({"type":"trade.offer"})"));
  EXPECT_EQ(errorOf([&] { smoke::settleRoomFixture(room, scripts); }),
            "Unexpected native fixture message: trade.offer");
}

}  // namespace
}  // namespace yorl
