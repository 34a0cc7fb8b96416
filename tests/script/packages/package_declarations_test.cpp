// Compiling a package: header, API gates and the simple declarations.
#include <gtest/gtest.h>

#include <functional>

#include "package_test_support.h"
#include "script/packages/package_declarations.h"

namespace yorl::scriptPackages {
namespace {

using namespace testing;

// One row of a table: the name labels a failure, the change edits a fresh minimal package, and the
// refusal is the exact text expected, empty when the package should compile.
struct DeclarationCase {
  const char* name;
  // A std::function is used because the rows hold lambdas of different types, one of which carries
  // a captured value.
  std::function<void(Json& package)> change;
  std::string refusal;
};

// Compiles the package as a set of one and returns the refusal text, which is empty when nothing
// was refused. The registry itself is dropped, so tests that inspect records call readSet
// directly.
std::string compileRefusal(const Json& package, const PackageHostContract& contract,
                           PackageRepresentation representation = PackageRepresentation::executable) {
  return refusalOf([&] { readSet(packageSet(Json::array({package})), contract, representation); });
}

void runCases(std::span<const DeclarationCase> cases) {
  const auto contract = testContract();
  for (const auto& c : cases) {
    // Built anew for each row, so an edit cannot leak into the next. The contract is const and can
    // be shared.
    Json package = minimalPackage("harbor_tales");
    c.change(package);
    // EXPECT lets the remaining rows run after a mismatch, and the name tells which row failed.
    EXPECT_EQ(compileRefusal(package, contract), c.refusal) << c.name;
  }
}

Json& runtimeOf(Json& package) { return package["runtime"]; }
// Indexing a mutable Json object adds a missing member, so a row can assign an optional
// declaration such as "audio" without creating it first.
Json& declarationsOf(Json& package) { return package["runtime"]["declarations"]; }

TEST(PackageDeclarations, PackageObjectAndHeader) {
  // A revision is 64 lower-case hex digits: 63 digits or a "g" fail the format, while 65 already
  // fail the text limit. Schema 1 is the sole accepted number, with different refusals below and
  // above it. Source may have 65536 bytes but not 65537, must not be empty, and must not start
  // with the escape byte that marks precompiled Lua.
  const DeclarationCase cases[] = {
      {"minimal", [](Json&) {}, ""},
      {"extra package member", [](Json& p) { p["notes"] = ""; }, "Unsupported package field"},
      {"revision with an upper-case digit", [](Json& p) { p["revision"] = std::string(63, 'a') + "A"; },
       "Invalid package revision"},
      {"revision of 63 digits", [](Json& p) { p["revision"] = std::string(63, '0'); }, "Invalid package revision"},
      {"revision of 65 digits", [](Json& p) { p["revision"] = std::string(65, '0'); }, "Invalid package text"},
      {"revision of letters past f", [](Json& p) { p["revision"] = std::string(64, 'g'); }, "Invalid package revision"},
      {"extra runtime member", [](Json& p) { runtimeOf(p)["module"] = ""; }, "Unsupported package field"},
      {"schema 2", [](Json& p) { runtimeOf(p)["schema"] = 2; }, "Package unsigned integer outside bounds"},
      {"schema 0", [](Json& p) { runtimeOf(p)["schema"] = 0; }, "Package integer outside bounds"},
      {"schema text", [](Json& p) { runtimeOf(p)["schema"] = "1"; }, "Expected package integer"},
      {"client capability offered", [](Json& p) { runtimeOf(p)["clientCapabilities"] = Json::array({"voice"}); }, ""},
      {"client capability not offered",
       [](Json& p) {
         // The host contract offers "voice" but not "vibration"; one capability that is not
         // offered refuses the package even beside one that is.
         runtimeOf(p)["clientCapabilities"] = Json::array({"voice", "vibration"});
       },
       "Unsupported package client capability"},
      {"client capability twice",
       [](Json& p) {
         runtimeOf(p)["clientCapabilities"] = Json::array({"voice", "voice"});
       },
       "Duplicate package list member"},
      {"65 client capabilities",
       [](Json& p) {
         Json list = Json::array();
         // The names differ, so there is no duplicate, and they are not offered either; the list
         // length is reported ahead of that.
         for (int i = 0; i < 65; ++i) list.push_back("voice" + std::to_string(i));
         runtimeOf(p)["clientCapabilities"] = list;
       },
       "Invalid package array"},
      {"empty source", [](Json& p) { runtimeOf(p)["source"] = ""; }, "Invalid executable package source"},
      {"precompiled source", [](Json& p) { runtimeOf(p)["source"] = "\x1bLua"; }, "Invalid executable package source"},
      {"source of 65536 bytes", [](Json& p) { runtimeOf(p)["source"] = std::string(65536, '-'); }, ""},
      {"source of 65537 bytes", [](Json& p) { runtimeOf(p)["source"] = std::string(65537, '-'); },
       "Invalid package text"},
      {"declarations not an object", [](Json& p) { runtimeOf(p)["declarations"] = Json::array(); },
       "Invalid package object"},
      {"unknown declaration", [](Json& p) { declarationsOf(p)["weather"] = Json::array(); },
       "Unsupported package field"},
  };
  runCases(cases);
}

TEST(PackageDeclarations, RequiredRuntimeMembersPassTheLibraryError) {
  const auto contract = testContract();
  // These members have no refusal text of their own. Leaving one out surfaces the Json library's
  // out_of_range message, which names the missing key, so the test searches for both parts and
  // does not compare the full text.
  for (const char* member : {"dailyRewards", "environment", "declarations", "api", "source"}) {
    Json package = minimalPackage("harbor_tales");
    runtimeOf(package).erase(member);
    const std::string refusal = compileRefusal(package, contract);
    EXPECT_NE(refusal.find("out_of_range"), std::string::npos) << member << ": " << refusal;
    EXPECT_NE(refusal.find(member), std::string::npos) << member;
  }
}

TEST(PackageDeclarations, ApiVersions) {
  struct ApiCase {
    const char* api;
    std::string refusal;
  };
  // Two kinds of refusal are kept apart. A well-formed version is unsupported if its major differs
  // from the host's or it is newer than 8.4.0; 8.3.999999 passes because its lower minor outweighs
  // the patch. Text that is not three plain numbers, with leading zeros, signs, blanks or a part
  // of 1000000, is an invalid API, and so is a major of 0.
  const ApiCase cases[] = {
      {"8.4.0", ""},
      {"8.0.0", ""},
      {"8.3.999999", ""},
      {"8.4.1", "Unsupported package Lua API"},
      {"8.5.0", "Unsupported package Lua API"},
      {"7.9.9", "Unsupported package Lua API"},
      {"9.0.0", "Unsupported package Lua API"},
      {"8.04.0", "Invalid package API"},
      {"8.4", "Invalid package API"},
      {"8.4.0.1", "Invalid package API"},
      {"0.1.0", "Invalid package API"},
      {"8.4.0 ", "Invalid package API"},
      {"8.-0.0", "Invalid package API"},
      {"8.+4.0", "Invalid package API"},
      {"8..0", "Invalid package API"},
      {"1000000.0.0", "Invalid package API"},
      {"8.4.99999999999", "Invalid package API"},
      {"", "Invalid package API"},
  };
  const auto contract = testContract();
  for (const auto& c : cases) {
    Json package = minimalPackage("harbor_tales");
    runtimeOf(package)["api"] = c.api;
    EXPECT_EQ(compileRefusal(package, contract), c.refusal) << c.api;
  }
  Json longApi = minimalPackage("harbor_tales");
  // 33 characters exceed the text limit, which is checked before the version is parsed, hence a
  // different refusal from the malformed versions above.
  runtimeOf(longApi)["api"] = std::string(33, '1');
  EXPECT_EQ(compileRefusal(longApi, contract), "Invalid package text");

  PackageHostContract brokenHost = testContract();
  // A patch of 1000000 is beyond the 999999 that a version part may reach. The package is the
  // plain minimal one, so the refusal stems from the host's own version.
  brokenHost.apiVersion = ScriptApiVersion{8, 4, 1000000};
  EXPECT_EQ(compileRefusal(minimalPackage("harbor_tales"), brokenHost), "Unsupported package Lua API");
}

TEST(PackageDeclarations, ApiVersionHelpers) {
  EXPECT_EQ(parsePackageApi("8.3.0"), (ScriptApiVersion{8, 3, 0}));
  // Covers the largest allowed part, a lone zero and a number that ends in zero; the ban on
  // leading zeros must not catch the last two.
  EXPECT_EQ(parsePackageApi("999999.0.10"), (ScriptApiVersion{999999, 0, 10}));
  // The first argument is the package's version and the second the minimum, which is inclusive.
  EXPECT_TRUE(packageApiAtLeast({8, 3, 0}, {8, 3, 0}));
  EXPECT_TRUE(packageApiAtLeast({8, 4, 0}, {8, 3, 0}));
  // Parts are compared from major to patch: 9.0.0 meets 8.4.0 despite its lower minor, and 8.3.9
  // below fails 8.4.0 despite its higher patch.
  EXPECT_TRUE(packageApiAtLeast({9, 0, 0}, {8, 4, 0}));
  EXPECT_FALSE(packageApiAtLeast({8, 2, 9}, {8, 3, 0}));
  EXPECT_FALSE(packageApiAtLeast({8, 3, 9}, {8, 4, 0}));
}

TEST(PackageDeclarations, ClientProjectionSource) {
  const auto contract = testContract();
  Json package = minimalPackage("harbor_tales");
  // In a client projection the source member must be absent altogether. Even an empty one is
  // refused, and with another text than the one an executable package gets for an empty source.
  runtimeOf(package)["source"] = "";
  EXPECT_EQ(compileRefusal(package, contract, PackageRepresentation::clientProjection),
            "Executable source in client projection");
}

TEST(PackageDeclarations, SimpleDeclarations) {
  Json tooMuchAudio = Json::array();
  // 65 copies of a known audio name are duplicates as well, but the expected refusal is the one
  // for length. The row below captures this list by value and so keeps its own copy.
  for (int i = 0; i < 65; ++i) tooMuchAudio.push_back("bell");
  const DeclarationCase cases[] = {
      {"journey introduction", [](Json& p) { declarationsOf(p)["journey_introduction"] = true; }, ""},
      {"journey introduction not a boolean", [](Json& p) { declarationsOf(p)["journey_introduction"] = 1; },
       "Invalid journey introduction declaration"},
      {"unknown text dependency", [](Json& p) { declarationsOf(p)["text_dependencies"] = Json::array({"nowhere"}); },
       "Unknown package text dependency"},
      {"257 text dependencies",
       [](Json& p) {
         Json list = Json::array();
         // None of these names needs to exist, since a list of 257 is refused for its length
         // before the texts are looked up.
         for (int i = 0; i < 257; ++i) list.push_back("t" + std::to_string(i));
         declarationsOf(p)["text_dependencies"] = list;
       },
       "Invalid package array"},
      {"text dependency of 129 bytes",
       [](Json& p) { declarationsOf(p)["text_dependencies"] = Json::array({std::string(129, 't')}); },
       "Invalid package text"},
      {"audio",
       [](Json& p) {
         declarationsOf(p)["audio"] = Json::array({"bell", "chime"});
       },
       ""},
      {"audio twice",
       [](Json& p) {
         // Audio has its own duplicate text, unlike client capabilities, where a repeat gives
         // "Duplicate package list member".
         declarationsOf(p)["audio"] = Json::array({"bell", "bell"});
       },
       "Duplicate package audio"},
      {"unknown audio", [](Json& p) { declarationsOf(p)["audio"] = Json::array({"gong"}); }, "Unknown package audio"},
      {"audio over 64", [tooMuchAudio](Json& p) { declarationsOf(p)["audio"] = tooMuchAudio; },
       "Invalid package array"},
      {"audio not an array", [](Json& p) { declarationsOf(p)["audio"] = "bell"; }, "Invalid package array"},
      {"general chat", [](Json& p) { declarationsOf(p)["capabilities"] = Json::array({"general_chat"}); }, ""},
      {"general chat twice",
       [](Json& p) {
         // The repeat is refused as an invalid array, not as a duplicate.
         declarationsOf(p)["capabilities"] = Json::array({"general_chat", "general_chat"});
       },
       "Invalid package array"},
      {"unknown capability", [](Json& p) { declarationsOf(p)["capabilities"] = Json::array({"voice_chat"}); },
       "Unknown package capability"},
      {"dependency list over 16",
       [](Json& p) {
         Json list = Json::array();
         // 17 packages that are not in the set; the length refusal comes before the one for a
         // missing package.
         for (int i = 0; i < 17; ++i) list.push_back("d" + std::to_string(i));
         declarationsOf(p)["package_dependencies"] = list;
       },
       "Invalid package array"},
      {"dependency on a package not in the set",
       [](Json& p) { declarationsOf(p)["package_dependencies"] = Json::array({"elsewhere"}); },
       "Required package is missing"},
  };
  runCases(cases);
}

TEST(PackageDeclarations, SimpleDeclarationsAcrossPackages) {
  const auto contract = testContract();
  Json first = minimalPackage("one");
  declarationsOf(first)["journey_introduction"] = true;
  declarationsOf(first)["audio"] = Json::array({"bell"});
  declarationsOf(first)["capabilities"] = Json::array({"general_chat"});
  Json second = minimalPackage("two");
  // An explicit false makes no claim to the introduction, so "one" stays its single owner. Both
  // packages may declare the same audio, because audio is recorded per package.
  declarationsOf(second)["journey_introduction"] = false;
  declarationsOf(second)["audio"] = Json::array({"bell"});
  const auto registry = readSet(packageSet(Json::array({first, second})), contract);
  ASSERT_NE(registry->journeyIntroductionPackage(), nullptr);
  EXPECT_EQ(registry->journeyIntroductionPackage()->id, "one");
  EXPECT_TRUE(registry->packages()[0].generalChat);
  EXPECT_FALSE(registry->packages()[1].generalChat);
  EXPECT_TRUE(registry->declaresAudio("one", "bell"));
  EXPECT_TRUE(registry->declaresAudio("two", "bell"));
  // The host knows "chime", as the audio row above shows, but package "two" did not declare it,
  // and the declaration is what this call reports.
  EXPECT_FALSE(registry->declaresAudio("two", "chime"));

  // With both packages claiming the introduction the set is refused as a whole, though either
  // package would compile alone.
  declarationsOf(second)["journey_introduction"] = true;
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({first, second})), contract);
            }),
            "Duplicate journey introduction owner");
  // Two packages with equal content still clash, because an id may occur once in a set.
  Json twin = minimalPackage("one");
  EXPECT_EQ(refusalOf([&] {
              readSet(packageSet(Json::array({minimalPackage("one"), twin})), contract);
            }),
            "Duplicate package identity");
}

}  // namespace
}  // namespace yorl::scriptPackages
