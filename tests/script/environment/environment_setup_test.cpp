// Creating an environment, its identifier and team member rules, and the one generation counter across clear.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "environment_test_support.h"
#include "script/environment/environment_rules.h"

namespace yorl {
namespace {

using test::EnvironmentFixture;
using test::FakeHost;
using test::kGameBudgets;
using test::refusal;

// Builds environments from altered services, limits and budgets, then calls the identifier, team
// member and party snapshot rules directly, and last drives installs, arrivals and clears through
// the shared fixture. A refused step shows as the text of its std::invalid_argument, which
// refusal() catches, and an empty text means the step was accepted. The table tests run their rows
// independently of one another. The generation test is a single ordered sequence in which each
// install or arrival moves the counter that later checks read.
TEST(EnvironmentCreation, RefusesMissingRequiredServicesBeforeLimits) {
  using Strip = void (*)(EnvironmentServices&);
  // The lambdas capture nothing, so they convert to plain function pointers. Each one nulls a
  // single service in a fresh set, so every required service is tested with the others present.
  const Strip strips[] = {
      [](EnvironmentServices& s) { s.now = nullptr; },           [](EnvironmentServices& s) { s.randomInt = nullptr; },
      [](EnvironmentServices& s) { s.route = nullptr; },         [](EnvironmentServices& s) { s.canMove = nullptr; },
      [](EnvironmentServices& s) { s.acceptMessage = nullptr; },
  };
  FakeHost host;
  EnvironmentLimits wrong;
  // Zero actors is refused on its own in the limit table below, so getting the service message
  // here proves that the services are checked first.
  wrong.maxActors = 0;
  for (const Strip strip : strips) {
    EnvironmentServices services = host.services();
    strip(services);
    EXPECT_EQ(refusal([&] { ScriptEnvironment env(services, wrong, kGameBudgets); }), "Missing environment service");
  }
  // These three may be null: with default limits the constructor accepts the environment without
  // them.
  EnvironmentServices optionalOnly = host.services();
  optionalOnly.sceneDefinition = nullptr;
  optionalOnly.worldListeners = nullptr;
  optionalOnly.encounterAllowed = nullptr;
  EXPECT_EQ(refusal([&] { ScriptEnvironment env(optionalOnly, {}, kGameBudgets); }), "");
}

// Each row changes the default limits and builds an environment, so a refusal comes from the
// fields that the row sets.
TEST(EnvironmentCreation, AcceptsEveryLimitAtItsBoundsAndRefusesOnePast) {
  struct LimitCase {
    const char* name;
    void (*set)(EnvironmentLimits&);
    bool accepted;
  };
  // Each count is tried at both ends of its range and one step outside, such as 1 and 1024
  // accepted but 0 and 1025 refused. The largest unsigned value must fail too, since read as a
  // signed number it would be -1 and slip under an upper bound. The delays are compared with each
  // other: 500 and 500 pass, 501 over 500 does not.
  const LimitCase cases[] = {
      {"actors 1", [](EnvironmentLimits& l) { l.maxActors = 1; }, true},
      {"actors 1024", [](EnvironmentLimits& l) { l.maxActors = 1024; }, true},
      {"actors 0", [](EnvironmentLimits& l) { l.maxActors = 0; }, false},
      {"actors 1025", [](EnvironmentLimits& l) { l.maxActors = 1025; }, false},
      {"participants 1", [](EnvironmentLimits& l) { l.maxParticipants = 1; }, true},
      {"participants 16384", [](EnvironmentLimits& l) { l.maxParticipants = 16384; }, true},
      {"participants 0", [](EnvironmentLimits& l) { l.maxParticipants = 0; }, false},
      {"participants 16385", [](EnvironmentLimits& l) { l.maxParticipants = 16385; }, false},
      {"capacity 1", [](EnvironmentLimits& l) { l.roomCapacity = 1; }, true},
      {"capacity 1024", [](EnvironmentLimits& l) { l.roomCapacity = 1024; }, true},
      {"capacity 0", [](EnvironmentLimits& l) { l.roomCapacity = 0; }, false},
      {"capacity 1025", [](EnvironmentLimits& l) { l.roomCapacity = 1025; }, false},
      {"path 1", [](EnvironmentLimits& l) { l.maxPathRooms = 1; }, true},
      {"path 1024", [](EnvironmentLimits& l) { l.maxPathRooms = 1024; }, true},
      {"path 0", [](EnvironmentLimits& l) { l.maxPathRooms = 0; }, false},
      {"path 1025", [](EnvironmentLimits& l) { l.maxPathRooms = 1025; }, false},
      {"activations 1", [](EnvironmentLimits& l) { l.maxActivationsPerTick = 1; }, true},
      {"activations 128", [](EnvironmentLimits& l) { l.maxActivationsPerTick = 128; }, true},
      {"activations 0", [](EnvironmentLimits& l) { l.maxActivationsPerTick = 0; }, false},
      {"activations 129", [](EnvironmentLimits& l) { l.maxActivationsPerTick = 129; }, false},
      {"huge unsigned", [](EnvironmentLimits& l) { l.maxActors = std::numeric_limits<std::uint64_t>::max(); }, false},
      {"equal delays", [](EnvironmentLimits& l) { l.minDelayMs = l.maxDelayMs = 500; }, true},
      {"min delay 1", [](EnvironmentLimits& l) { l.minDelayMs = 1; }, true},
      {"min delay 0", [](EnvironmentLimits& l) { l.minDelayMs = 0; }, false},
      {"min delay negative", [](EnvironmentLimits& l) { l.minDelayMs = -1; }, false},
      {"min above max", [](EnvironmentLimits& l) { l.minDelayMs = 501, l.maxDelayMs = 500; }, false},
  };
  FakeHost host;
  for (const LimitCase& c : cases) {
    EnvironmentLimits limits;
    c.set(limits);
    const std::string text = refusal([&] { ScriptEnvironment env(host.services(), limits, kGameBudgets); });
    EXPECT_EQ(text, c.accepted ? "" : "Invalid environment limits") << c.name;
  }
  // The limits are the defaults here, so the refusal can only come from the budgets.
  EXPECT_EQ(refusal([&] { ScriptEnvironment env(host.services(), {}, {1, 1, 1}); }), "Invalid script budgets");
}

TEST(EnvironmentRules, IdentifiersAreOneTo160BytesOfSingleLineText) {
  struct IdCase {
    std::string text;
    bool valid;
  };
  // Length counts bytes, not characters: 158 letters plus a two-byte character make 160 and pass,
  // while 159 plus the same character make 161 and fail. The last row gives its length of 3
  // because a plain literal would end at the zero byte and test only the letter before it.
  const IdCase cases[] = {
      {std::string(160, 'a'), true},
      {std::string(161, 'a'), false},
      {"", false},
      {"north gate", true},
      {"caf\xC3\xA9", true},
      {std::string(158, 'a') + "\xC3\xA9", true},
      {std::string(159, 'a') + "\xC3\xA9", false},
      {"a\tb", false},
      {"a\nb", false},
      {"a\x7F", false},
      {"a\xC2\x85", false},      // U+0085
      {"a\xE2\x80\xA8", false},  // U+2028
      {"a\xE2\x81\xA6", false},  // U+2066
      {"a\xEF\xBB\xBF", false},  // U+FEFF
      {"a\xEF\xBF\xBE", false},  // U+FFFE
      {"a\xC1\xA9", false},      // overlong
      {"a\xED\xA0\x80", false},  // surrogate
      {"a\xC3", false},          // cut short
      {std::string("a\0b", 3), false},
  };
  // The failure text gives the byte length, as the bytes themselves may not be printable or valid
  // UTF-8.
  for (const IdCase& c : cases) EXPECT_EQ(isEnvironmentIdentifier(c.text), c.valid) << c.text.size();
}

TEST(EnvironmentRules, TeamMembersNeedAKnownSpeciesOrdinaryLevelAndShortNickname) {
  struct MemberCase {
    EnvironmentTeamMember member;
    bool valid;
  };
  // Fields run species, level, egg flag, nickname. The species rows sit on both sides of gaps, so
  // the known numbers are not one unbroken range. A nickname may be empty, unlike an identifier,
  // and may take 192 bytes, but it follows the same single-line UTF-8 rules.
  const MemberCase cases[] = {
      {{264, 5, 0, ""}, true},
      {{265, 5, 0, ""}, false},
      {{269, 5, 0, ""}, false},
      {{270, 5, 0, ""}, true},
      {{377, 5, 0, ""}, false},
      {{378, 5, 0, ""}, true},
      {{379, 5, 0, ""}, false},
      {{478, 5, 0, ""}, true},
      {{479, 5, 0, ""}, false},
      {{0, 5, 0, ""}, false},
      {{-1, 5, 0, ""}, false},
      {{1, 0, 0, ""}, false},
      {{1, 1, 0, ""}, true},
      {{1, 100, 1, ""}, true},
      {{1, 101, 0, ""}, false},
      {{1, 5, 0, std::string(192, 'n')}, true},
      {{1, 5, 0, std::string(193, 'n')}, false},
      {{1, 5, 0, "Ren\xC3\xA9"}, true},
      {{1, 5, 0, "Ren\xC1\xA9"}, false},
      {{1, 5, 0, "a\tb"}, false},
      {{1, 5, 0, "a\xC2\x85"}, false},
      {{1, 5, 0, "a\xE2\x80\xA8"}, false},
      {{1, 5, 0, "a\xEF\xBB\xBF"}, false},
      {{1, 5, 0, "abc\xC3"}, false},
      {{1, 5, 7, "egg flag unchecked"}, true},
  };
  for (const MemberCase& c : cases) {
    EXPECT_EQ(isEnvironmentTeamMember(c.member), c.valid)
        << c.member.species << " " << c.member.level << " " << c.member.nickname.size();
  }
  int species = 0;
  // Of the 606 numbers from -5 to 600, exactly 435 are known. The total catches a gap opened or
  // closed at a number that no row above names, so it must change with the species set.
  for (int n = -5; n <= 600; ++n) species += isEnvironmentSpecies(n) ? 1 : 0;
  EXPECT_EQ(species, 435);
}

TEST(EnvironmentRules, PartySnapshotNamesEggsNicknamesAndSpecies) {
  // The old name must be overwritten and the unrelated key must survive.
  ScriptContext context = {{"team1Name", std::string("old")}, {"other", true}};
  // The three members take the three ways to a name: a nickname is used as text, an egg gets the
  // egg term even though it has a nickname, and an empty nickname falls back to the term for
  // species 44. Keys count from 1.
  putScriptPartySnapshot(context, {{25, 7, 0, "Sparky"}, {30, 1, 1, "ignored"}, {44, 9, 0, ""}});
  EXPECT_EQ(context.at("teamCount"), ScriptContextValue(std::int64_t{3}));
  EXPECT_EQ(context.at("team1Name"), ScriptContextValue(std::string("Sparky")));
  EXPECT_EQ(context.at("team1Species"), ScriptContextValue(std::int64_t{25}));
  EXPECT_EQ(context.at("team1Level"), ScriptContextValue(std::int64_t{7}));
  EXPECT_EQ(context.at("team2Egg"), ScriptContextValue(true));
  EXPECT_EQ(context.at("team2Name"), ScriptContextValue(ScriptTextRef{"terms.zevuduz.egg"}));
  EXPECT_EQ(context.at("team3Name"), ScriptContextValue(ScriptTextRef{"terms.species.44"}));
  EXPECT_EQ(context.at("other"), ScriptContextValue(true));

  // Seven members are refused with the context untouched, so the size has to be checked before the
  // first key is written.
  const ScriptContext before = context;
  EXPECT_EQ(refusal([&] {
              putScriptPartySnapshot(context, std::vector<EnvironmentTeamMember>(7, {1, 1, 0, ""}));
            }),
            "Party snapshot exceeds limit");
  EXPECT_EQ(context, before);
}

// Adds nothing to the fixture but a suite name; GoogleTest builds a new object for each test, so
// host, environment and counter start fresh.
class EnvironmentGenerations : public EnvironmentFixture {};

TEST_F(EnvironmentGenerations, EveryStampComesFromOneCounterThatClearKeeps) {
  const std::string module = addModule("idle", test::actorModule({{"start", test::kWaitForever}}));
  // Installed but not started, so the stamp of 1 comes from the install alone.
  env().installActor(definition("keeper", module, "square"));
  env().updateParticipant(person("ada", "square"), EnvironmentUpdateKind::arrive);
  EXPECT_EQ(state("keeper").generation, 1);

  env().clear();
  EXPECT_TRUE(env().actorStates().empty());
  EXPECT_FALSE(env().participantState("ada").has_value());
  // Clear drops actors and participants but keeps registered modules, which lets the installs
  // below reuse the module without registering it again.
  EXPECT_TRUE(env().runtime().hasModule(module));

  // The participant took two stamps (visit and generation), so the actor installed again gets 4.
  env().installActor(definition("keeper", module, "square"));
  // The count runs 1 for the first install, 2 and 3 for the arrival, then 4; a counter reset by
  // clear would give 1 again.
  EXPECT_EQ(state("keeper").generation, 4);

  // A clock from before the clear is accepted again: clear forgot the clock.
  host.clock = 50;
  EXPECT_TRUE(env().startActor("keeper").ok());
  env().clear();
  // The clock falls from 50 to 10, so this start relies on the clear just before it.
  host.clock = 10;
  env().installActor(definition("keeper", module, "square"));
  EXPECT_TRUE(env().startActor("keeper").ok());
}

TEST_F(EnvironmentGenerations, TextKeyNamesNeedTheTextKnownService) {
  const std::string module = addModule("idle", test::actorModule({{"start", test::kWaitForever}}));
  EnvironmentActorDefinition named = definition("herald", module, "square");
  named.displayName = ScriptTextRef{"names.herald"};
  EXPECT_EQ(refusal([&] { env().installActor(named); }), "Invalid environment actor");
  // The services read the host's fields at each call, so a key added after the environment was
  // built counts at once, and the same definition is now accepted.
  host.knownKeys.insert("names.herald");
  EXPECT_EQ(refusal([&] { env().installActor(named); }), "");

  // Declared before the environment that uses it, because the service lambdas hold a pointer to
  // this host and it must outlive them.
  FakeHost bare;
  EnvironmentServices services = bare.services();
  services.textKnown = nullptr;
  ScriptEnvironment noKeys(services, {}, kGameBudgets);
  // This environment has its own runtime, so the module is registered here too; the refusal below
  // is then about the name and not the module.
  ASSERT_TRUE(noKeys.runtime().registerModule(module, test::actorModule({}), test::kApi).ok());
  EXPECT_EQ(refusal([&] { noKeys.installActor(named); }), "Invalid environment actor");
}

}  // namespace
}  // namespace yorl
