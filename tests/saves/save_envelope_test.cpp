// The save document envelope: every refusal with its reason, kept unknowns and the size limit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "saves/save_envelope.h"
#include "saves/save_fixture.h"

namespace yorl {
namespace {

using Json = nlohmann::json;

// Starts from one envelope that the parser accepts, changes a single part, and compares the exact
// exception text or the parsed result. Changes that a Json value can hold are made on the value
// and then dumped. Forms it cannot hold, such as a repeated key or 10.0 beside 10, are edited into
// the text. An accepted document makes test::errorOf return "no error", so a refusal that stops
// happening fails the comparison.
Json emptyRequirements() { return {{"read", Json::array()}, {"write", Json::array()}}; }

// Sections come from kKnownSaveSections, so a newly known section is added here by itself. Each
// section asks for nothing, which is a subset of any root set, so cases can change the root
// requirements without tripping the subset rule.
Json validEnvelope() {
  Json sections = Json::object();
  for (const std::string_view name : kKnownSaveSections) {
    sections[std::string(name)] = {{"version", 1}, {"requires", emptyRequirements()}, {"data", Json::object()}};
  }
  return {{"format", "yorl-save"},
          {"generation", 10},
          {"writer", "orvane"},
          {"worldRevision", 31},
          {"requires", {{"read", {"save.core/1"}}, {"write", {"save.core/1"}}}},
          {"sections", sections}};
}

// The label is printed only when a case fails. The reason is just the part after the shared
// message prefix.
struct EnvelopeCase {
  const char* label;
  std::function<void(Json&)> change;
  std::string reason;
};

TEST(SaveEnvelope, RefusalsNameTheirRule) {
  const std::string envelope = "Invalid save document envelope: ";
  // A reason also pins which check answers first: with both format and generation gone, "missing
  // format" is expected. Cases with a bad capability append to a set that still holds save.core/1,
  // so the missing baseline cannot be the cause of their refusal.
  const EnvelopeCase cases[] = {
      {"no format and no generation", [](Json& d) { d.erase("format"), d.erase("generation"); }, "missing format"},
      {"format with a trailing blank", [](Json& d) { d["format"] = "yorl-save "; }, "format"},
      {"generation 11", [](Json& d) { d["generation"] = 11; }, "generation"},
      {"generation as text", [](Json& d) { d["generation"] = "10"; }, "generation"},
      {"writer a number", [](Json& d) { d["writer"] = 5; }, "writer must be a string"},
      {"world revision 0", [](Json& d) { d["worldRevision"] = 0; }, "worldRevision must be a positive integer"},
      {"world revision -1", [](Json& d) { d["worldRevision"] = -1; }, "worldRevision must be a positive integer"},
      {"requires an array", [](Json& d) { d["requires"] = Json::array(); }, "requires is not an object"},
      {"read missing", [](Json& d) { d["requires"].erase("read"); }, "missing read"},
      {"read a string", [](Json& d) { d["requires"]["read"] = "save.core/1"; }, "requires set is not an array"},
      {"capability a number", [](Json& d) { d["requires"]["read"].push_back(1); }, "capability is not a string"},
      {"duplicate capability", [](Json& d) { d["requires"]["read"].push_back("save.core/1"); },
       "invalid or duplicate capability"},
      {"upper-case capability", [](Json& d) { d["requires"]["write"].push_back("Save.x/1"); },
       "invalid or duplicate capability"},
      {"leading zero version", [](Json& d) { d["requires"]["write"].push_back("save.x/01"); },
       "invalid or duplicate capability"},
      {"nothing after the slash", [](Json& d) { d["requires"]["write"].push_back("save.x/"); },
       "invalid or duplicate capability"},
      {"nothing before the slash", [](Json& d) { d["requires"]["write"].push_back("/1"); },
       "invalid or duplicate capability"},
      {"two slashes", [](Json& d) { d["requires"]["write"].push_back("save/x/1"); }, "invalid or duplicate capability"},
      {"empty capability", [](Json& d) { d["requires"]["write"].push_back(""); }, "invalid or duplicate capability"},
      {"no baseline", [](Json& d) { d["requires"]["write"] = {"save.other/1"}; },
       "missing baseline save.core/1 capability"},
      {"reserved member in requires", [](Json& d) { d["requires"]["version"] = 1; }, "reserved extension name"},
      {"sections an array", [](Json& d) { d["sections"] = Json::array(); }, "sections must be an object"},
      {"journey missing", [](Json& d) { d["sections"].erase("journey"); }, "missing known section journey"},
      {"section a string", [](Json& d) { d["sections"]["extra"] = "x"; }, "section envelope is not an object"},
      {"section version 0", [](Json& d) { d["sections"]["player"]["version"] = 0; },
       "section version must be a positive integer"},
      {"section data missing", [](Json& d) { d["sections"]["player"].erase("data"); }, "missing data"},
      {"section asks more than the root",
       [](Json& d) { d["sections"]["transactions"]["requires"]["read"] = {"save.trade-checkpoint/3"}; },
       "section requirements are not subsets of corresponding root requirements"},
      {"player data a number", [](Json& d) { d["sections"]["player"]["data"] = 5; },
       "known section data must be an object: player"},
      {"version at the root", [](Json& d) { d["version"] = 1; }, "reserved extension name"},
  };
  for (const EnvelopeCase& c : cases) {
    // A fresh document for each case keeps one change from hiding the next.
    Json document = validEnvelope();
    c.change(document);
    EXPECT_EQ(test::errorOf([&] { parseSaveJson(document.dump()); }), envelope + c.reason) << c.label;
  }
}

TEST(SaveEnvelope, FractionsFailInTheBoundedReader) {
  std::string text = validEnvelope().dump();
  // The match is exact because dump() without an indent writes no blanks: the quoted key, the
  // colon and 10 are 15 characters. The edit has to be made in the text, since 10.0 must reach the
  // reader as written.
  text.replace(text.find("\"generation\":10"), 15, "\"generation\":10.0");
  const std::string error = test::errorOf([&] { parseSaveJson(text); });
  // rfind with position 0 can match only at the very start, so this is a prefix test. The prefix
  // differs from the envelope's own, which shows that the reader refused the number before the
  // generation rule saw it.
  EXPECT_EQ(error.rfind("[json.exception.parse_error.101]", 0), 0u) << error;
}

TEST(SaveEnvelope, InputPolicyBoundsDepthIntegersAndDuplicates) {
  const std::string text = validEnvelope().dump();
  // Without its opening brace the body can follow any new first member: "{\"big\":1," + body is
  // again one object.
  const std::string body = text.substr(1);
  // Only a parse error 101 becomes "policy". A refusal by a later layer keeps its own text and an
  // accepted document gives "no error", so neither can pass for a policy refusal.
  const auto refused = [](const std::string& document) {
    const std::string error = test::errorOf([&] { parseSaveJson(document); });
    return error.rfind("[json.exception.parse_error.101]", 0) == 0 ? std::string("policy") : error;
  };
  // The root object counts as a level: 31 arrays inside it make 32 levels and pass, 32 arrays make
  // 33 and are refused.
  std::string deep = "{\"deep\":" + std::string(31, '[') + std::string(31, ']') + "," + body;
  EXPECT_NO_THROW(parseSaveJson(deep));
  deep = "{\"deep\":" + std::string(32, '[') + std::string(32, ']') + "," + body;
  EXPECT_EQ(refused(deep), "policy");
  // 9007199254740991 is 2^53 - 1. The next integer is refused, and so is its negative, so the
  // range is the same on both sides of zero.
  EXPECT_NO_THROW(parseSaveJson("{\"big\":9007199254740991," + body));
  EXPECT_EQ(refused("{\"big\":9007199254740992," + body), "policy");
  EXPECT_EQ(refused("{\"big\":-9007199254740992," + body), "policy");
  // The body already has a writer, so this makes the key appear twice.
  EXPECT_EQ(refused("{\"writer\":\"x\"," + body), "policy");
  EXPECT_EQ(refused("\xEF\xBB\xBF" + text), "policy");
  EXPECT_EQ(refused("[]"), "policy");
}

TEST(SaveEnvelope, KeepsUnknownsAndReportsWhatItCannotUse) {
  Json document = validEnvelope();
  document["requires"]["read"].push_back("save.future/2");
  document["requires"]["hint"] = "kept";
  document["comment"] = {{"a", 1}};
  document["worldRevision"] = 9007199254740991;
  // A known section in a version that cannot be used is reported, not refused, and its content has
  // to survive.
  document["sections"]["player"]["version"] = 2;
  document["sections"]["player"]["note"] = true;
  // The data may be text here because only known sections must hold an object.
  document["sections"]["zzz"] = {{"version", 4}, {"requires", emptyRequirements()}, {"data", "text"}};

  const SaveEnvelope envelope = parseSaveJson(document.dump());
  EXPECT_EQ(envelope.worldRevision, 9007199254740991);
  EXPECT_EQ(envelope.unknownReadCapabilities, std::set<std::string>{"save.future/2"});
  EXPECT_TRUE(envelope.unknownWriteCapabilities.empty());
  // The list must have an entry before it is indexed. The size of 1 also shows that zzz, a section
  // with an unknown name, is not listed here.
  ASSERT_EQ(envelope.unsupportedSections.size(), 1u);
  EXPECT_EQ(envelope.unsupportedSections[0], (std::pair<std::string, std::int64_t>{"player", 2}));
  // Extension fields stay at the level where they were found: the root has only the comment, while
  // hint belongs to the requirements and note to the player section.
  EXPECT_EQ(envelope.extensionFields.get(), (Json{{"comment", {{"a", 1}}}}));
  // Writing back must give the same JSON value, the unknown capability and the hint included.
  EXPECT_EQ(writeSaveRequirements(envelope.requirements), document["requires"]);
  EXPECT_EQ(writeSectionEnvelope(envelope.sections.at("player")), document["sections"]["player"]);
  EXPECT_EQ(writeSectionEnvelope(envelope.sections.at("zzz")), document["sections"]["zzz"]);
}

TEST(SaveEnvelope, SizeLimitComesBeforeParsing) {
  std::string text = validEnvelope().dump();
  // Trailing blanks are legal JSON whitespace, so only the size changes. The envelope must be
  // shorter than the limit, or the unsigned subtraction would wrap.
  text.append(kSaveByteLimit - text.size(), ' ');
  EXPECT_NO_THROW(parseSaveJson(text));
  // One byte past the limit is enough, though the JSON itself is still well-formed.
  text.push_back(' ');
  EXPECT_EQ(test::errorOf([&] { parseSaveJson(text); }),
            "[json.exception.parse_error.101] parse error: save JSON input byte limit exceeded");
}

TEST(SaveEnvelope, WritingRefusesKnownNamesInExtensions) {
  Json document = validEnvelope();
  document["requires"]["extra"] = 1;
  SaveRequirements requirements = parseSaveJson(document.dump()).requirements;
  EXPECT_NO_THROW(writeSaveRequirements(requirements));
  // With no known names passed, the check lets "read" through. The writer therefore has to catch
  // the clash itself, or "read" would stand for both a requirement set and an extension.
  requirements.extensionFields = checkExtensionFields(Json{{"read", 1}}, {});
  EXPECT_EQ(test::errorOf([&] { writeSaveRequirements(requirements); }), "Known name in extension fields");
}

}  // namespace
}  // namespace yorl
