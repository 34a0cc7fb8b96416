// The environment messages against a small registry, and the movement test they share with the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/environment/environment_rules.h"
#include "script/protocol/environment_messages.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using test::kInvalid;
using test::refusalOf;

// GoogleTest builds a new object of this class for each test, so actors that one test adds to the
// registry are not seen by the next.
class ScriptProtocolEnvironment : public ::testing::Test {
 protected:
  // Must stay above the reference below: members are initialised in the order of their
  // declaration, and the reference is bound to what this one owns.
  test::ProtocolRegistry fixture;
  const scriptPackages::PackageRegistry& registry = fixture.packages();

  // Without "transitionRevision" this is a snapshot outside a transition. Tests that need a
  // transition add the member and compare it with the packageRevision of 4 set here.
  static json snapshot(json actors) {
    return {{"revision", 1}, {"packageRevision", 4}, {"worldPhase", 0}, {"actors", std::move(actors)}};
  }
  // Matches the three actors of the fixture's registry. Null is a legal place for the roaming
  // pedlar, while the stationary guard has to be at its spawn.
  static json allActors() { return {{"pedlar", nullptr}, {"guard", "market"}, {"boatman", "harbor"}}; }

  // The affected set names the packages that a transition replaces. The envelope text is built
  // outside the lambda, so an error in building it fails the test instead of passing for a
  // refusal.
  std::string refusalOfSnapshot(const json& payload, const scriptPackages::PackageIdentitySet& affected = {}) {
    const std::string text = test::envelopeText("environment.snapshot", payload);
    return refusalOf([&] { decodeEnvironmentSnapshot(registry, text, affected); });
  }
};

TEST_F(ScriptProtocolEnvironment, MovementTestFollowsOneWayExits) {
  const auto& contract = fixture.contract;
  EXPECT_TRUE(environmentMovementAllowed(registry, contract, "pedlar", "square", "market"));
  // The pedlar's area holds both rooms, so what is missing is an exit from market to square.
  EXPECT_FALSE(environmentMovementAllowed(registry, contract, "pedlar", "market", "square"));
  EXPECT_TRUE(environmentMovementAllowed(registry, contract, "pedlar", "harbor", "market"));
  // No exit leads from a room to itself, so staying put is not a movement. An unregistered actor
  // gives false as well, not an exception.
  EXPECT_FALSE(environmentMovementAllowed(registry, contract, "pedlar", "market", "market"));
  EXPECT_FALSE(environmentMovementAllowed(registry, contract, "ghost", "square", "market"));
  // The guard stands still; the boatman's area holds the harbor only.
  EXPECT_FALSE(environmentMovementAllowed(registry, contract, "guard", "square", "market"));
  EXPECT_FALSE(environmentMovementAllowed(registry, contract, "boatman", "harbor", "market"));
}

// The actors named must be exactly those of the registry, less those whose package is affected
// during a transition. Either difference, one missing or one too many, leads to refusal.
TEST_F(ScriptProtocolEnvironment, SnapshotNamesEveryUnaffectedActorOnce) {
  EXPECT_EQ(refusalOfSnapshot(snapshot(allActors())), "");
  json missing = allActors();
  missing.erase("boatman");
  EXPECT_EQ(refusalOfSnapshot(snapshot(missing)), kInvalid);

  // During a transition that replaces the harbor package, its actor must be absent.
  json transition = snapshot(missing);
  // The transition revision has to lie above the package revision: 5 against 4 is accepted here,
  // and 4 against 4 is refused further down.
  transition["transitionRevision"] = 5;
  EXPECT_EQ(refusalOfSnapshot(transition, {"harbor_tales"}), "");
  json named = snapshot(allActors());
  named["transitionRevision"] = 5;
  EXPECT_EQ(refusalOfSnapshot(named, {"harbor_tales"}), kInvalid);
  // The affected set alone excuses nobody. Without "transitionRevision" in the payload the boatman
  // is still required.
  EXPECT_EQ(refusalOfSnapshot(snapshot(missing), {"harbor_tales"}), kInvalid);
  transition["transitionRevision"] = 4;
  EXPECT_EQ(refusalOfSnapshot(transition, {"harbor_tales"}), kInvalid);
  // The caller's set is checked too, with a refusal text of its own. The same snapshot is accepted
  // when the set is empty.
  EXPECT_EQ(refusalOfSnapshot(snapshot(allActors()), {"Bad"}), "Invalid affected package identity");
}

TEST_F(ScriptProtocolEnvironment, SnapshotRoomsAndNumbers) {
  struct Case {
    const char* name;
    json payload;
    bool accepted;
  };
  // Works on a fresh copy, so rows do not influence one another. Indexing with a name that is not
  // there adds it, which is how the row with "ghost" gets a fourth actor.
  const auto withActor = [](const char* actor, json room) {
    json actors = allActors();
    actors[actor] = std::move(room);
    return snapshot(actors);
  };
  // The two numbers have different lower bounds: a world phase may be 0, as in the accepted
  // snapshots, but a revision starts at 1.
  json phaseNegative = snapshot(allActors());
  phaseNegative["worldPhase"] = -1;
  json revisionZero = snapshot(allActors());
  revisionZero["revision"] = 0;
  json extra = snapshot(allActors());
  extra["extra"] = 1;
  const std::vector<Case> cases = {
      {"roaming in its area", withActor("pedlar", "harbor"), true},
      {"roaming outside its area", withActor("boatman", "square"), false},
      {"stationary without room", withActor("guard", nullptr), false},
      {"stationary away from spawn", withActor("guard", "square"), false},
      {"unknown actor", withActor("ghost", nullptr), false},
      {"negative phase", phaseNegative, false},
      {"revision 0", revisionZero, false},
      {"extra member", extra, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(refusalOfSnapshot(c.payload), c.accepted ? "" : std::string(kInvalid)) << c.name;
}

TEST_F(ScriptProtocolEnvironment, SnapshotOfMoreThanSixtyFourActorsIsRefused) {
  scriptPackages::PackageRegistryWriter write(*fixture.registry);
  json actors = allActors();
  // A copy, so adding actors to the registry cannot disturb it. It has to be a roaming actor,
  // because the walkers are sent with a null room and a stationary actor may not be.
  const auto base = fixture.registry->environmentActors().front();
  // Three actors and 62 walkers make 65. Registry and snapshot grow together, so the names agree
  // and the count is what gets refused.
  for (int i = 0; i < 62; ++i) {
    auto extra = base;
    extra.actor = write.text("walker" + std::to_string(i));
    write.add(extra);
    actors["walker" + std::to_string(i)] = nullptr;
  }
  EXPECT_EQ(refusalOfSnapshot(snapshot(actors)), kInvalid);
  json sixtyFour = actors;
  sixtyFour.erase("walker0");
  // The walker leaves the registry as well as the snapshot. If it stayed registered, the 64
  // remaining names would be refused as incomplete.
  write.removeEnvironmentActor("walker0");
  EXPECT_EQ(refusalOfSnapshot(snapshot(sixtyFour)), "");
}

TEST_F(ScriptProtocolEnvironment, SnapshotWritesInByteOrderAndReadsBack) {
  // The revision and the world phase are left at their defaults, which the expected text shows to
  // be 1 and 0.
  EnvironmentSnapshot record;
  record.header = test::header();
  record.actors = {{"boatman", std::string("harbor")}, {"guard", std::string("market")}, {"pedlar", std::nullopt}};
  record.packageRevision = 2;
  const std::string text = encodeEnvironmentSnapshot(registry, record, {});
  // The absent transition revision is left out altogether, not written as null; it would stand
  // between "revision" and "worldPhase". A roaming actor without a room, in contrast, is written
  // as null.
  EXPECT_NE(text.find("\"payload\":{\"actors\":{\"boatman\":\"harbor\",\"guard\":\"market\",\"pedlar\":null},"
                      "\"packageRevision\":2,\"revision\":1,\"worldPhase\":0}"),
            std::string::npos)
      << text;
  EXPECT_EQ(decodeEnvironmentSnapshot(registry, text, {}), record);
  // The writer applies the same completeness rule as the reader.
  record.actors.erase("boatman");
  EXPECT_EQ(refusalOf([&] { encodeEnvironmentSnapshot(registry, record, {}); }), kInvalid);
}

TEST_F(ScriptProtocolEnvironment, PlayerTeams) {
  const json member{{"species", 25}, {"level", 5}, {"egg", false}, {"nickname", ""}};
  struct Case {
    const char* name;
    json team;
    bool accepted;
  };
  // Replaces one member of an otherwise valid entry. The array is made explicitly because
  // nlohmann::json may read a bare brace list in other ways.
  const auto changed = [&](const char* key, json value) {
    json m = member;
    m[key] = std::move(value);
    return json::array({m});
  };
  // Seven members are one more than a team may have by these rules, levels outside 1 to 100 fall
  // out, and "egg" must be a JSON boolean, so 1 does not stand in for true.
  const std::vector<Case> cases = {
      {"empty team", json::array(), true},
      {"one member", json::array({member}), true},
      {"seven members", json(std::vector<json>(7, member)), false},
      {"nickname with tab", changed("nickname", "a\tb"), false},
      {"level 0", changed("level", 0), false},
      {"level 101", changed("level", 101), false},
      {"unknown species", changed("species", 479), false},
      {"egg as number", changed("egg", 1), false},
  };
  for (const Case& c : cases) {
    const std::string text = test::envelopeText("environment.player", {{"sequence", 1}, {"team", c.team}});
    EXPECT_EQ(refusalOf([&] { decodeEnvironmentPlayer(text); }), c.accepted ? "" : std::string(kInvalid)) << c.name;
  }
  EnvironmentPlayer player{test::header(), 3, {{25, 7, 1, "Sparky"}}};
  EXPECT_EQ(decodeEnvironmentPlayer(encodeEnvironmentPlayer(player)), player);
  std::string written = "untouched";
  player.team[0].species = 0;
  // The throw comes before the assignment, so the earlier text survives.
  EXPECT_EQ(refusalOf([&] { written = encodeEnvironmentPlayer(player); }), kInvalid);
  EXPECT_EQ(written, "untouched");
}

TEST_F(ScriptProtocolEnvironment, Movements) {
  struct Case {
    const char* name;
    const char* room;
    const char* from;
    const char* to;
    bool accepted;
  };
  // The envelope's room must be one end of the movement. The last row is a legal walk from square
  // to market, refused because it is reported to harbor.
  const std::vector<Case> cases = {
      {"leaves the room", "square", "square", "market", true},
      {"enters the room", "market", "square", "market", true},
      {"against the one-way exit", "market", "market", "square", false},
      {"standing still", "market", "market", "market", false},
      {"elsewhere", "harbor", "square", "market", false},
  };
  for (const Case& c : cases) {
    const json payload{{"sequence", 1}, {"revision", 1}, {"actor", "pedlar"}, {"from", c.from}, {"to", c.to}};
    const std::string text = test::envelopeText("environment.movement", payload, c.room);
    EXPECT_EQ(refusalOf([&] { decodeEnvironmentMovement(registry, fixture.contract, text); }),
              c.accepted ? "" : std::string(kInvalid))
        << c.name;
  }
  // Sequence and revision differ on purpose of the check: if reader or writer mixed them up, the
  // record would not come back equal.
  const EnvironmentMovement movement{test::header("market"), 2, 3, "pedlar", "harbor", "market"};
  EXPECT_EQ(decodeEnvironmentMovement(registry, fixture.contract,
                                      encodeEnvironmentMovement(registry, fixture.contract, movement)),
            movement);
}

TEST_F(ScriptProtocolEnvironment, Encounters) {
  // The defaults describe an encounter the registry declares for the pedlar: species 25 at levels
  // 5 to 10, both ends included. An actor revision of 0 is fine, but -1 is not.
  const auto payload = [](json level, json revision = 0) {
    return json{{"sequence", 1},
                {"revision", 1},
                {"packageRevision", 1},
                {"availabilityRevision", 1},
                {"actor", "pedlar"},
                {"actorGeneration", 1},
                {"actorRevision", std::move(revision)},
                {"species", 25},
                {"level", std::move(level)}};
  };
  const auto refusal = [&](const json& p, const char* room) {
    const std::string text = test::envelopeText("environment.encounter", p, room);
    return refusalOf([&] { decodeEnvironmentEncounter(registry, text); });
  };
  EXPECT_EQ(refusal(payload(5), "square"), "");
  EXPECT_EQ(refusal(payload(10), "harbor"), "");
  EXPECT_EQ(refusal(payload(11), "square"), kInvalid);
  EXPECT_EQ(refusal(payload(4), "square"), kInvalid);
  EXPECT_EQ(refusal(payload(5, -1), "square"), kInvalid);
  json otherSpecies = payload(5);
  otherSpecies["species"] = 26;
  EXPECT_EQ(refusal(otherSpecies, "square"), kInvalid);
  // Harbor is the boatman's own room and the other numbers stay valid, so the refusal comes from
  // the actor having no encounter declared.
  json noEncounter = payload(5);
  noEncounter["actor"] = "boatman";
  EXPECT_EQ(refusal(noEncounter, "harbor"), kInvalid);
  const EnvironmentEncounter encounter{test::header("market"), 1, 2, 3, 4, "pedlar", 5, 0, 25, 7};
  EXPECT_EQ(decodeEnvironmentEncounter(registry, encodeEnvironmentEncounter(registry, encounter)), encounter);
  EnvironmentEncounter outside = encounter;
  // The room of an encounter stands in the envelope, and the pedlar's area does not include
  // "tower".
  outside.header.room = "tower";
  EXPECT_EQ(refusalOf([&] { encodeEnvironmentEncounter(registry, outside); }), kInvalid);
}

}  // namespace
}  // namespace yorl::scriptProtocol
