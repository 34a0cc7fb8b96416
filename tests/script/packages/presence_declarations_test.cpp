// Presences of package actors: owners, identities and observations, against planted actors and the fixture host.
#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"
#include "script/packages/presence_declarations.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// Package "harbor_tales" declares the sailor and the pilot; "rival" belongs to another package.
struct PresenceFixture {
  // Both members live as long as the fixture, so whatever one read() accepts stays registered and
  // can make a later read() on the same fixture fail.
  RegistryUnderConstruction building;
  // This is the set that decides ownership. It is kept apart from the registry: rival is
  // registered in the constructor but missing here, so it can serve as an identity but is refused
  // as an owner.
  NameSet packageActors{"sailor", "pilot"};

  PresenceFixture() {
    building.addActor("harbor_tales", "sailor", "harbor", "npc");
    building.addActor("harbor_tales", "pilot", "harbor", "npc");
    building.addActor("town_core", "rival", "square", "trainer");
    // The two text keys that observations may name. A key outside this pair, such as harbor.mist
    // in the rules table, is refused as unknown.
    building.write.declareTextKey("harbor.fog");
    building.write.declareTextKey("harbor.bell");
  }

  // Wraps the presences under the section name readPresences looks for and turns the outcome into
  // text. An empty string means the section was accepted, otherwise the text is the refusal.
  std::string read(const Json& presences, const PackageHostContract& contract) {
    return refusalOf([&] {
      readPresences(*building.registry, Json::object({{"npc_presence", presences}}), contract, packageActors);
    });
  }
};

Json observation(std::string_view id, std::string_view key) { return Json::object({{"id", id}, {"key", key}}); }

// The observations field is written even when there are none, so a bare presence(id) is complete.
// The case of a missing identity therefore has to build its object by hand.
Json presence(std::string_view identity, Json observations = Json::array()) {
  return Json::object({{"identity", identity}, {"observations", std::move(observations)}});
}

TEST(PresenceDeclarations, CompilesPresencesAndAnswersObservations) {
  const auto contract = testContract();
  PresenceFixture fixture;
  const Json presences = Json::object(
      {{"sailor",
        presence("sailor", Json::array({observation("fog", "harbor.fog"), observation("bell", "harbor.bell")}))},
       {"pilot", presence("elder")}});
  ASSERT_EQ(fixture.read(presences, contract), "");
  const PackageRegistry& registry = *fixture.building.registry;
  ASSERT_EQ(registry.presences().size(), 2u);
  EXPECT_EQ(registry.presences()[0].actor, "pilot");  // members in key order
  EXPECT_EQ(registry.presences()[0].identity, "elder");
  EXPECT_TRUE(registry.presences()[0].observations.empty());
  ASSERT_EQ(registry.presences()[1].observations.size(), 2u);
  EXPECT_EQ(registry.presences()[1].observations[0].id, "fog");
  EXPECT_EQ(registry.presenceObservation("sailor", "bell"), "harbor.bell");
  // A miss is answered with an empty string, not a refusal. The three lookups cover an id the
  // sailor lacks, an id that exists at the sailor but not at the pilot, and an actor without a
  // presence.
  EXPECT_EQ(registry.presenceObservation("sailor", "tide"), "");
  EXPECT_EQ(registry.presenceObservation("pilot", "fog"), "");
  EXPECT_EQ(registry.presenceObservation("rival", "fog"), "");

  // A JSON object holds one value per key, so a repeated owner cannot come from one section. It
  // takes a second read into the same registry, which still holds the sailor from the first.
  EXPECT_EQ(fixture.read(Json::object({{"sailor", presence("sailor")}}), contract), "Duplicate presence owner");
}

TEST(PresenceDeclarations, HundredTwentyEightPresencesAreAccepted) {
  const auto contract = testContract();
  PresenceFixture fixture;
  Json presences = Json::object();
  // A walker is both owner and identity of its presence, so it has to be registered as an actor
  // and also listed among the package's own actors before the read.
  for (int i = 0; i < 128; ++i) {
    const std::string id = "walker" + std::to_string(i);
    fixture.building.addActor("harbor_tales", id, "harbor", "npc");
    fixture.packageActors.insert(id);
    presences[id] = presence(id);
  }
  EXPECT_EQ(fixture.read(presences, contract), "");
  EXPECT_EQ(fixture.building.registry->presences().size(), 128u);
}

TEST(PresenceDeclarations, Rules) {
  struct Case {
    const char* name;
    Json presences;
    std::string refusal;
  };
  Json tooManyObservations = Json::array();
  // The ids run from o0 to o256 and are distinct, so the refusal can only come from the length of
  // the array and not from the rule against repeated ids.
  for (int i = 0; i < 257; ++i) tooManyObservations.push_back(observation("o" + std::to_string(i), "harbor.fog"));
  Json withExtra = presence("sailor");
  withExtra["mood"] = "calm";
  Json tooMany = Json::object();
  // None of a0 to a128 is an actor of the package, yet the expected refusal is about the object.
  // The size is therefore checked before any owner is looked up. With the accepted 128 above, this
  // fixes the limit exactly.
  for (int i = 0; i < 129; ++i) tooMany["a" + std::to_string(i)] = presence("sailor");
  // An empty refusal means the case is accepted. Owner and identity share one message when the
  // actor is not usable, so the case name tells which of the two is meant. Malformed owner ids
  // fail earlier, with the identity message.
  const Case cases[] = {
      {"identity of a package actor of another package", Json::object({{"sailor", presence("rival")}}), ""},
      {"identity of a base actor showing another", Json::object({{"sailor", presence("elder_double")}}),
       "Unknown or unowned presence actor"},
      {"identity unknown", Json::object({{"sailor", presence("ghost")}}), "Unknown or unowned presence actor"},
      {"owner of another package", Json::object({{"rival", presence("rival")}}), "Unknown or unowned presence actor"},
      {"owner with an upper-case letter", Json::object({{"Sailor", presence("sailor")}}), "Invalid package identity"},
      {"observation id twice",
       Json::object({{"sailor", presence("sailor", Json::array({observation("fog", "harbor.fog"),
                                                                observation("fog", "harbor.bell")}))}}),
       "Duplicate/unknown presence observation"},
      {"observation of an unknown key",
       Json::object({{"sailor", presence("sailor", Json::array({observation("fog", "harbor.mist")}))}}),
       "Duplicate/unknown presence observation"},
      {"observation key of 257 bytes",
       Json::object({{"sailor", presence("sailor", Json::array({observation("fog", std::string(257, 'k'))}))}}),
       "Invalid package text"},
      {"observation id not an identity",
       Json::object({{"sailor", presence("sailor", Json::array({observation("Fog", "harbor.fog")}))}}),
       "Invalid package identity"},
      {"observation with an extra field",
       Json::object({{"sailor", presence("sailor", Json::array({Json::object(
                                                       {{"id", "a"}, {"key", "harbor.fog"}, {"delay", 1}})}))}}),
       "Unsupported package field"},
      {"257 observations", Json::object({{"sailor", presence("sailor", tooManyObservations)}}),
       "Invalid package array"},
      {"observations not an array", Json::object({{"sailor", presence("sailor", Json::object())}}),
       "Invalid package array"},
      {"extra presence field", Json::object({{"sailor", withExtra}}), "Unsupported package field"},
      {"missing identity", Json::object({{"sailor", Json::object({{"observations", Json::array()}})}}),
       "json: [json.exception.out_of_range.403] key 'identity' not found"},
      {"presence not an object", Json::object({{"sailor", "sailor"}}), "Invalid package object"},
      {"129 presences", tooMany, "Invalid package object"},
      {"section not an object", Json::array(), "Invalid package object"},
  };
  const auto contract = testContract();
  for (const auto& c : cases) {
    // A new fixture for each case, because an accepted case leaves the sailor registered and the
    // following ones would then be refused as duplicate owners.
    PresenceFixture fixture;
    EXPECT_EQ(fixture.read(c.presences, contract), c.refusal) << c.name;
  }
  // The same observation id in two presences is fine.
  PresenceFixture fixture;
  // Both presences also share the key harbor.fog, so neither an id nor a text key is used up by
  // the first presence that names it.
  const Json observations = Json::array({observation("fog", "harbor.fog")});
  EXPECT_EQ(fixture.read(Json::object({{"sailor", presence("sailor", observations)},
                                       {"pilot", presence("pilot", observations)}}),
                         contract),
            "");
}

}  // namespace
}  // namespace yorl::scriptPackages
