// The client metadata over release documents, the build record, the browser allow-list, the JSON entry and
// condition observations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/browser_address.h"
#include "app/build_info.h"
#include "app/build_record_text.h"
#include "app/condition_observations.h"
#include "core/bounded_json.h"
#include "script/packages/package_registry.h"
#include "script/packages/package_registry_writer.h"

namespace yorl {
namespace {

// Checks the texts the program gives out about itself and the filters it puts on texts and values
// it takes in. For the metadata tests, clientMetadataJson joins a build record, a platform, a
// release document and a language; the record stays fixed, so the release document alone decides
// the package status. The remaining tests cover the embedded record, browser addresses, JSON
// parsing and condition values, and they need nothing from one another.
const std::string kCore(64, 'c');
// The coreId is kCore, which releaseText repeats, so its documents pass the core comparison. The
// inputs, target and toolchain do not show up in the client metadata.
const std::string kRecord = R"({"coreId":")" + kCore + R"(","inputs":")" + std::string(64, 'd') +
                            R"(","schema":1,"sourceDate":1700000000,"sourceModified":true,)"
                            R"("sourceRevision":")" +
                            std::string(40, 'e') + R"(","target":"linux-x86_64-release","toolchain":"GNU-12.2.0-"})";

// The members are pasted directly behind the coreId, so a non-empty argument must begin with a
// comma.
std::string releaseText(const std::string& members) { return R"({"coreId":")" + kCore + "\"" + members + "}"; }

TEST(ClientMetadata, ReleaseDocumentsAreMatchedOnlyInTheirExactForm) {
  const std::string hex16 = "0123456789abcdef";
  struct Case {
    std::string name;
    std::string release;
    std::string status;
  };
  // A match takes the same coreId, a release of exactly 16 or 64 lower-case hexadecimal digits,
  // and a whole publishedAt from 0 to 253402300799. Text that breaks a rule, or is no JSON object,
  // is a "mismatch"; empty text is "missing".
  const Case cases[] = {
      {"16 lower-case digits and time 0", releaseText(R"(,"release":")" + hex16 + R"(","publishedAt":0)"), "matched"},
      {"64 lower-case digits", releaseText(R"(,"release":")" + std::string(64, 'a') + R"(","publishedAt":5)"),
       "matched"},
      {"upper case", releaseText(R"(,"release":"0123456789ABCDEF","publishedAt":5)"), "mismatch"},
      {"40 characters", releaseText(R"(,"release":")" + std::string(40, 'a') + R"(","publishedAt":5)"), "mismatch"},
      {"last second of 9999", releaseText(R"(,"release":")" + hex16 + R"(","publishedAt":253402300799)"), "matched"},
      {"year 10000", releaseText(R"(,"release":")" + hex16 + R"(","publishedAt":253402300800)"), "mismatch"},
      {"negative time", releaseText(R"(,"release":")" + hex16 + R"(","publishedAt":-1)"), "mismatch"},
      {"fractional time", releaseText(R"(,"release":")" + hex16 + R"(","publishedAt":1.5)"), "mismatch"},
      {"coreId missing", R"({"release":")" + hex16 + R"(","publishedAt":5})", "mismatch"},
      {"coreId a number", R"({"coreId":5,"release":")" + hex16 + R"(","publishedAt":5})", "mismatch"},
      {"another core", R"({"coreId":"x","release":")" + hex16 + R"(","publishedAt":5})", "mismatch"},
      {"not JSON", "{release", "mismatch"},
      {"an array", "[1]", "mismatch"},
      {"empty", "", "missing"},
  };
  for (const Case& c : cases) {
    const nlohmann::json metadata = nlohmann::json::parse(clientMetadataJson(kRecord, "linux", c.release, "en"));
    EXPECT_EQ(metadata["packageStatus"], c.status) << c.name;
    if (c.status == "matched") {
      EXPECT_EQ(metadata["packageId"], nlohmann::json::parse(c.release)["release"]) << c.name;
      EXPECT_EQ(metadata["publishedAt"], nlohmann::json::parse(c.release)["publishedAt"]) << c.name;
    } else {
      // A refused document leaves no trace: even a well-formed release or time in it is replaced
      // by the empty value.
      EXPECT_EQ(metadata["packageId"], "") << c.name;
      EXPECT_EQ(metadata["publishedAt"], 0) << c.name;
    }
  }
}

TEST(ClientMetadata, TheSizeLimitIsFourThousandNinetySixBytes) {
  std::string document = releaseText(R"(,"release":"0123456789abcdef","publishedAt":7)");
  // JSON allows white space after the value, so the blanks change the size and nothing else.
  document.append(4096 - document.size(), ' ');
  EXPECT_EQ(nlohmann::json::parse(clientMetadataJson(kRecord, "linux", document, "en"))["packageStatus"], "matched");
  // At 4097 bytes the document counts as "missing", not as a "mismatch", although its content
  // would still match.
  document += ' ';
  EXPECT_EQ(nlohmann::json::parse(clientMetadataJson(kRecord, "linux", document, "en"))["packageStatus"], "missing");
}

TEST(ClientMetadata, IsCompactWithNamesInByteOrderAndUnescapedText) {
  const std::string text = clientMetadataJson(kRecord, "linux", "", "d\xC3\xA9");
  EXPECT_EQ(text, R"({"compatibility":{"mechanics":9,"network":22,"roster":6,"save":10,"scriptApi":8,"world":31},)"
                  R"("coreId":")" +
                      kCore +
                      R"(","language":"d)"
                      "\xC3\xA9"
                      R"(","packageId":"","packageStatus":"missing","platform":"linux","publishedAt":0,"schema":1,)"
                      R"("sourceDate":1700000000,"sourceModified":true,"sourceRevision":")" +
                      std::string(40, 'e') + R"("})");
  // The capabilities are a subset of the compatibility numbers, without mechanics and roster, so a
  // changed number has to be changed in both expectations.
  EXPECT_EQ(clientCapabilities().dump(), R"({"network":22,"save":10,"scriptApi":8,"world":31})");
}

TEST(BuildRecord, TheProgramCarriesAWellFormedRecordBetweenItsMarkers) {
  const nlohmann::json record = nlohmann::json::parse(buildInfoText());
  for (const char* name : {"coreId", "inputs"}) {
    const std::string digest = record.at(name).get<std::string>();
    EXPECT_EQ(digest.size(), 64u) << name;
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
  }
  EXPECT_EQ(record.at("schema"), 1);
  EXPECT_TRUE(record.at("sourceModified").is_boolean());
  EXPECT_TRUE(record.at("sourceDate").is_number_unsigned());
  // dump sorts the names and writes no white space, so equality shows that the embedded text
  // already has that form.
  EXPECT_EQ(record.dump(), buildInfoText()) << "compact, names in byte order";

  // The first begin marker is followed by a blank and a second marker, not by a record; the text
  // is taken from behind the second one.
  EXPECT_EQ(buildInfoFromBytes("xx ORVANE_BUILD_INFO_BEGIN ORVANE_BUILD_INFO_BEGIN{\"a\":1}ORVANE_BUILD_INFO_END\0"),
            "{\"a\":1}");
  // Without an end marker the answer is empty, not the rest of the bytes.
  EXPECT_EQ(buildInfoFromBytes("ORVANE_BUILD_INFO_BEGIN{\"a\":1}"), "");
}

TEST(BrowserAddresses, OnlyTheWebsiteAndTheHelpPagesReachTheOpener) {
  struct Case {
    std::string address;
    bool allowed;
  };
  // Several refused addresses start just like the website's. A longer host name or a port makes it
  // another origin, and text before an @ is only user information, so the host there is
  // example.org. Help pages need a known file name directly in the data folder; a step up is
  // refused both as ".." and as its percent form "%2e%2e", while an encoded blank in a folder name
  // is accepted.
  const Case cases[] = {
      {"https://www.orvane.invalid/account", true},
      {"https://www.orvane.invalid", true},
      {"https://www.orvane.invalid/downloads/Orvane-Windows-x64.zip", true},
      {"http://www.orvane.invalid/account", false},
      {"https://www.orvane.invalid.example.org/", false},
      {"https://www.orvane.invalid@example.org/", false},
      {"https://www.orvane.invalid:8080/", false},
      {"https://example.org/", false},
      {"https://www.orvane.invalid/a b", false},
      {"file:///opt/Orvane/data/bedienung.en.html", true},
      {"file:///home/Meine%20Spiele/Orvane/data/typen.html", true},
      {"file:///opt/Orvane/data/../secret/typen.html", false},
      {"file:///opt/Orvane/data/%2e%2e/typen.html", false},
      {"file:///opt/Orvane/data/other.html", false},
      {"file:///opt/Orvane/bedienung.html", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isAllowedBrowserAddress(c.address), c.allowed) << c.address;
}

TEST(BoundedJsonEntry, ReadsExactlyOneValue) {
  // The third argument chooses between throwing and a discarded value on bad input, the fourth
  // whether comments are skipped.
  EXPECT_EQ(parseBoundedJson(" \n{\"a\":1}\t ", nullptr, false, false), nlohmann::json({{"a", 1}}));
  EXPECT_TRUE(parseBoundedJson("{\"a\":1} {\"b\":2}", nullptr, false, false).is_discarded());
  EXPECT_THROW(parseBoundedJson("{\"a\":1} {\"b\":2}", nullptr, true, false), nlohmann::json::parse_error);
  EXPECT_EQ(parseBoundedJson("/* note */ [1]", nullptr, true, true), nlohmann::json::array({1}));
  // The parser asks this for each key and value, and false drops it. The keys "a" and "d" are met
  // at depth 1 and stay; "b" is met at depth 2 and goes with all it holds, which leaves "a" as an
  // empty object.
  const auto shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth < 2; };
  EXPECT_EQ(parseBoundedJson(R"({"a":{"b":{"c":1}},"d":2})", shallow, true, false),
            nlohmann::json::parse(R"({"a":{},"d":2})"));
}

TEST(ConditionObservations, UndeclaredEntriesGoAndDeclaredOnesMustBeBooleans) {
  auto registry = scriptPackages::PackageRegistry::underConstruction(scriptPackages::PackageRepresentation::executable);
  scriptPackages::PackageRegistryWriter write(*registry);
  write.add(scriptPackages::ConditionDeclaration{"harbour", "met_keeper", ""});
  write.add(scriptPackages::ConditionDeclaration{"other", "met_guard", ""});

  // Only names starting with exactly "condition_" are examined. The guard's condition is declared,
  // but by "other", so for "harbour" it goes like the unknown "condition_old". The names without
  // the underscore or with a capital letter stay, as does the counter.
  PackageValues values = {{"condition_met_keeper", true},  {"condition_old", false},
                          {"condition_met_guard", true},   {"conditionmet", true},
                          {"Condition_met_keeper", false}, {"counter", std::int64_t{3}}};
  checkConditionObservations(*registry, values, "harbour");
  const PackageValues kept = {{"Condition_met_keeper", false},
                              {"condition_met_keeper", true},
                              {"conditionmet", true},
                              {"counter", std::int64_t{3}}};
  EXPECT_EQ(values, kept);

  // "quiet" declares no condition, so each condition entry goes and nothing is required.
  PackageValues undeclared = {{"condition_a", true}, {"name", std::string("x")}};
  checkConditionObservations(*registry, undeclared, "quiet");
  EXPECT_EQ(undeclared, (PackageValues{{"name", std::string("x")}}));

  // The integer 1 does not pass for true. The undeclared entry is removed all the same, so a
  // caller that catches the exception holds changed values.
  PackageValues wrongKind = {{"condition_met_keeper", std::int64_t{1}}, {"condition_gone", true}};
  EXPECT_THROW(checkConditionObservations(*registry, wrongKind, "harbour"), std::invalid_argument);
  EXPECT_EQ(wrongKind.count("condition_gone"), 0u) << "the drops are made before the check fails";
  // A declared condition must be present: an empty set of values fails just like one of the wrong
  // kind.
  PackageValues missing;
  EXPECT_THROW(checkConditionObservations(*registry, missing, "harbour"), std::invalid_argument);
}

}  // namespace
}  // namespace yorl
