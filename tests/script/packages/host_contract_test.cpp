// The host contract of the bootstrap document: every member rule, checked on a three-room host.
#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// Loads bootstrap documents built from a fixture host and a package registry, and compares either
// the resulting contract or the text of the refusal. An empty refusal means that the document
// loaded. The helper joins host, registry and version into one load, and tests that need a broken
// root or an unparsable text call loadBootstrap themselves. The rule table changes one fresh host
// per row, so its exact messages also pin down which check comes first when several could apply.
std::string loadRefusal(const Json& host, const Json& registry = packageSet(Json::array()),
                        ScriptApiVersion version = kHostApi) {
  return refusalOf([&] { loadBootstrap(bootstrapText(host, registry), version); });
}

// The expected values mirror the fixture host, so a change to the shared test support has to be
// matched here.
TEST(HostContract, LoadsTheFixtureHost) {
  const PackageHostContract contract = testContract();
  EXPECT_EQ(contract.apiVersion, kHostApi);
  EXPECT_EQ(contract.baseWorld, "brindle");
  EXPECT_EQ(contract.rooms, (TextSet{"harbor", "market", "square"}));
  EXPECT_TRUE(contract.music.contains("battle_theme"));
  // The ASSERT stops the test before at() would throw for a missing room.
  ASSERT_TRUE(contract.roomBounds.contains("square"));
  EXPECT_EQ(contract.roomBounds.at("square").width, 10);
  EXPECT_EQ(contract.roomBounds.at("square").height, 5);
  EXPECT_EQ(contract.roomExits.at("market")[2], "harbor");
  // The same pair is looked up in both sets: market to harbor is a directed exit without being an
  // ordinary one, so the two sets must stay separate.
  EXPECT_TRUE(contract.directedExits.contains({"market", "harbor"}));
  EXPECT_FALSE(contract.ordinaryExits.contains({"market", "harbor"}));
  ASSERT_EQ(contract.basePhysicalActors.size(), 1u);
  EXPECT_EQ(contract.basePhysicalActors[0].room, "square");
  EXPECT_EQ(contract.basePhysicalActors[0].description, "");
  // The species check is a callable that can be unset, so it is tested before it is called.
  ASSERT_TRUE(contract.species);
  EXPECT_TRUE(contract.species(25));
  // 26 lies within the number range but isn't listed by the host, while 0 and 494 lie outside the
  // range. All three get a plain false instead of an exception.
  EXPECT_FALSE(contract.species(26));
  EXPECT_FALSE(contract.species(0));
  EXPECT_FALSE(contract.species(494));
  ASSERT_NE(contract.registry, nullptr);
  EXPECT_EQ(contract.registry->baseWorld(), "brindle");
  EXPECT_TRUE(contract.registry->packages().empty());
  // True here with an empty registry. The last test of this file expects false once a package is
  // loaded.
  EXPECT_TRUE(contract.moveLegality);
}

TEST(HostContract, VersionIsCheckedBeforeParsing) {
  // The empty text could not be parsed, so getting the version message proves that the version is
  // judged first. A first number of 0 is refused, as are 1000000 and negative numbers.
  EXPECT_EQ(refusalOf([] { loadBootstrap("", ScriptApiVersion{0, 1, 0}); }), "Invalid host Lua API");
  EXPECT_EQ(refusalOf([] { loadBootstrap("", ScriptApiVersion{1000000, 0, 0}); }), "Invalid host Lua API");
  EXPECT_EQ(refusalOf([] { loadBootstrap("", ScriptApiVersion{1, 1000000, 0}); }), "Invalid host Lua API");
  EXPECT_EQ(refusalOf([] { loadBootstrap("", ScriptApiVersion{1, 0, -1}); }), "Invalid host Lua API");
  // 999999 is the highest accepted value in all three places.
  EXPECT_EQ(loadRefusal(hostMembers(), packageSet(Json::array()), ScriptApiVersion{999999, 999999, 999999}), "");
  // With a valid version the same empty text reaches the parser. Only the prefix is compared,
  // which keeps the library's own wording out of the test.
  EXPECT_EQ(refusalOf([] { loadBootstrap("", kHostApi); }).substr(0, 6), "json: ");
}

TEST(HostContract, RootMembers) {
  const Json host = hostMembers();
  const Json registry = packageSet(Json::array());
  EXPECT_EQ(refusalOf([&] {
              // Schema 1 is the only value these tests load. 2 is reported as a number above its
              // range, not as an unknown schema.
              loadBootstrap(Json::object({{"schema", 2}, {"host", host}, {"registry", registry}}).dump(), kHostApi);
            }),
            "Package unsigned integer outside bounds");
  EXPECT_EQ(refusalOf([&] {
              loadBootstrap(Json::object({{"schema", 1}, {"host", host}, {"registry", registry}, {"extra", 1}}).dump(),
                            kHostApi);
            }),
            "Unsupported package field");
  EXPECT_EQ(refusalOf([&] {
              // The first 36 characters end within the error number, so the test requires an
              // out_of_range error of the 400 group but not the rest of the message.
              loadBootstrap(Json::object({{"schema", 1}, {"host", host}}).dump(), kHostApi);
            }).substr(0, 36),
            "json: [json.exception.out_of_range.4");
}

TEST(HostContract, HostMemberRules) {
  struct Case {
    const char* name;
    // Edits the host in place before it is written out as text. It may replace a member by a wrong
    // type, which is why it works on the Json and not on a typed host.
    std::function<void(Json&)> change;
    std::string refusal;
  };
  // Arrays of fixed length fail in two ways. One entry too many hits the general array limit and
  // gives "Invalid package array"; one too few passes that limit and gets the message of the
  // member's own check. Bounds, exits, edges and base actors each have a row for both sides.
  const Case cases[] = {
      {"without music and sealed rooms", [](Json& h) { h.erase("music"); }, ""},
      {"with sealed rooms", [](Json& h) { h["sealedRooms"] = Json::array({"harbor"}); }, ""},
      {"unknown member", [](Json& h) { h["weather"] = Json::array(); }, "Unsupported package field"},
      {"duplicate room", [](Json& h) { h["rooms"].push_back("square"); }, "Duplicate bootstrap resource"},
      {"rooms not an array", [](Json& h) { h["rooms"] = "square"; }, "Invalid package array"},
      {"capability list over 256",
       [](Json& h) {
         // The 256 names are added to those the fixture already lists, so the row relies on that
         // list not being empty. Numbering keeps the added names distinct.
         for (int i = 0; i < 256; ++i) h["clientCapabilities"].push_back("c" + std::to_string(i));
       },
       "Invalid package array"},
      {"resource of 257 bytes", [](Json& h) { h["items"].push_back(std::string(257, 'i')); }, "Invalid package text"},
      {"base world of 129 bytes", [](Json& h) { h["baseWorld"] = std::string(129, 'w'); }, "Invalid package text"},
      {"bounds missing for a room", [](Json& h) { h["roomBounds"].erase("harbor"); }, "Missing host room bounds"},
      {"bounds of zero width",
       [](Json& h) {
         // A number below its range gives "Package integer outside bounds", while one above it
         // gives the "unsigned" message, as the next row shows. The two texts tell which end was
         // crossed.
         h["roomBounds"]["harbor"] = Json::array({0, 4});
       },
       "Package integer outside bounds"},
      {"bounds of 1025 height",
       [](Json& h) {
         // 1025 is refused by the fixed range of a bound, with no regard to other rooms.
         h["roomBounds"]["harbor"] = Json::array({4, 1025});
       },
       "Package unsigned integer outside bounds"},
      {"bounds of three numbers",
       [](Json& h) {
         h["roomBounds"]["harbor"] = Json::array({4, 4, 4});
       },
       "Invalid package array"},
      {"bounds of one number", [](Json& h) { h["roomBounds"]["harbor"] = Json::array({4}); },
       "Invalid room bounds identity"},
      {"bounds of an unknown room",
       [](Json& h) {
         // The size is valid here, so only the room name can be at fault. The message is the same
         // as for a size of one number.
         h["roomBounds"]["cellar"] = Json::array({4, 4});
       },
       "Invalid room bounds identity"},
      {"bounds not an object", [](Json& h) { h["roomBounds"] = Json::array(); }, "Invalid package object"},
      {"exits missing for a room", [](Json& h) { h["roomExits"].erase("harbor"); }, "Missing host room exits"},
      {"transit exit to a host room", [](Json& h) { h["roomExits"]["harbor"][4] = "square"; },
       "Environment transit is not supported"},
      {"north exit unknown before transit",
       [](Json& h) {
         // Two slots are wrong at once. The message for slot 0 wins, which fixes the order:
         // unknown destinations are reported before the transit slot 4.
         h["roomExits"]["harbor"][0] = "cellar";
         // On its own this value gives the transit message, as the row above shows, although
         // square is a known room.
         h["roomExits"]["harbor"][4] = "square";
       },
       "Unknown room exit destination"},
      {"exits of six slots", [](Json& h) { h["roomExits"]["harbor"].erase(6); }, "Invalid room exits identity"},
      {"exits of eight slots", [](Json& h) { h["roomExits"]["harbor"].push_back(""); }, "Invalid package array"},
      {"edge of one room", [](Json& h) { h["directedExits"].push_back(Json::array({"square"})); }, "Invalid host edge"},
      {"edge of three rooms",
       [](Json& h) {
         // All three rooms exist, so the length alone is refused.
         h["directedExits"].push_back(Json::array({"square", "market", "harbor"}));
       },
       "Invalid package array"},
      {"edge to an unknown room", [](Json& h) { h["directedExits"].push_back(edge("square", "cellar")); },
       "Invalid host edge identity"},
      {"repeated edge", [](Json& h) { h["directedExits"].push_back(edge("square", "market")); },
       "Invalid host edge identity"},
      {"edge with a non-identity room", [](Json& h) { h["directedExits"].push_back(edge("Square", "market")); },
       "Invalid package identity"},
      {"ordinary exit without its reverse", [](Json& h) { h["ordinaryExits"].erase(1); }, "Invalid ordinary topology"},
      {"ordinary exit that is not directed",
       [](Json& h) { h["directedExits"] = Json::array({edge("market", "square")}); }, "Invalid ordinary topology"},
      {"unknown ordinary room", [](Json& h) { h["ordinaryRooms"].push_back("cellar"); }, "Unknown ordinary room"},
      {"unknown stable room", [](Json& h) { h["stableRooms"].push_back("cellar"); }, "Unknown stable room"},
      {"unknown sealed room", [](Json& h) { h["sealedRooms"] = Json::array({"cellar"}); }, "Unknown sealed room"},
      {"species 493 and 1",
       [](Json& h) {
         // Both ends of the species range load, and the descending order shows that the list
         // needn't be sorted. It replaces the fixture's list, so 25 isn't required either.
         h["species"] = Json::array({493, 1});
       },
       ""},
      {"species 494", [](Json& h) { h["species"].push_back(494); }, "Package unsigned integer outside bounds"},
      {"species 0", [](Json& h) { h["species"].push_back(0); }, "Package integer outside bounds"},
      {"species twice", [](Json& h) { h["species"].push_back(25); }, "Duplicate host species"},
      {"base actor of four members", [](Json& h) { h["basePhysicalActors"][0].erase(4); }, "Invalid base participant"},
      {"base actor of six members", [](Json& h) { h["basePhysicalActors"][0].push_back(""); }, "Invalid package array"},
      {"base actor repeated",
       [](Json& h) {
         // The first member repeats the fixture's actor, while the room and the name key are the
         // ones accepted in the next row. A repeat gets the same message as an unknown resource.
         h["basePhysicalActors"].push_back(Json::array({"elder", "elder_double", "market", "host.elder.name", ""}));
       },
       "Unknown base participant resource"},
      {"base actor with a described identity",
       [](Json& h) {
         // The last member may be a text key or, as in the fixture's own entry, empty. This row
         // covers the filled form, with a first member not used before.
         h["basePhysicalActors"].push_back(
             Json::array({"elder_double", "elder", "market", "host.elder.name", "host.elder.about"}));
       },
       ""},
      {"base actor with an unknown description", [](Json& h) { h["basePhysicalActors"][0][4] = "host.nobody"; },
       "Unknown base participant resource"},
      {"base actor in an unknown room", [](Json& h) { h["basePhysicalActors"][0][2] = "cellar"; },
       "Unknown base participant resource"},
      {"base actor that is no base actor", [](Json& h) { h["basePhysicalActors"][0][0] = "stranger"; },
       "Unknown base participant resource"},
  };
  for (const auto& c : cases) {
    // A fresh host per row keeps one row's change from reaching the next.
    Json host = hostMembers();
    c.change(host);
    EXPECT_EQ(loadRefusal(host), c.refusal) << c.name;
  }
}

TEST(HostContract, RegistryIsReadAgainstTheContractBeingBuilt) {
  // The registry's base world must equal the host's; a package may name the host's resources.
  EXPECT_EQ(loadRefusal(hostMembers(), packageSet(Json::array(), "Brindle")), "Package base world mismatch");
  // The package is otherwise minimal, so the audio entry is the only resource it names.
  Json package = minimalPackage("harbor_tales");
  package["runtime"]["declarations"]["audio"] = Json::array({"bell"});
  const auto contract = loadBootstrap(bootstrapText(hostMembers(), packageSet(Json::array({package}))), kHostApi);
  // The count is asserted first because the checks below make sense only if the package was kept.
  ASSERT_EQ(contract.registry->packages().size(), 1u);
  EXPECT_TRUE(contract.registry->declaresAudio("harbor_tales", "bell"));
  EXPECT_EQ(contract.registry->representation(), PackageRepresentation::executable);
  // The counterpart of the fixture test, where the registry is empty and the value is true.
  EXPECT_FALSE(contract.moveLegality);
}

}  // namespace
}  // namespace yorl::scriptPackages
