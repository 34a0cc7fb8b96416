// The envelope, the member readers, the written text form, message parameter maps and context values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/protocol/protocol_json.h"
#include "script/protocol/script_input.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using test::kInvalid;
using test::refusalOf;

// A "script.back" payload: the smallest enveloped message whose header is all that varies here.
const json kBackPayload = {
    {"type", "script.back"}, {"interactionId", test::kInteraction}, {"sequence", 1}, {"context", json::object()}};

// Each row changes one header member away from accepted values, so a refusal can be traced to that
// member. The rows sit on both sides of the limits: rooms hold 1 to 160 bytes, account ids 1 to 20
// digits with at least one that is not zero, and generations run from 1 to 9007199254740991 (2^53
// - 1).
TEST(ScriptProtocolEnvelope, HeaderMembersAreCheckedOneByOne) {
  struct Case {
    const char* name;
    // Held as JSON rather than as C++ types so that a row can carry a value of the wrong kind,
    // such as the account id given as the number 7.
    json room;
    json accountId;
    json generation;
    // The expected result of refusalOf, where an empty string means that the call returned and the
    // text was accepted.
    std::string refusal;
  };
  // Twenty nines pass although the number is larger than an unsigned 64-bit integer can hold
  // (18446744073709551615), so an account id must not be squeezed into an integer type.
  const std::vector<Case> cases = {
      {"room of 160 bytes", std::string(160, 'r'), "007", 3, ""},
      {"room of 161 bytes", std::string(161, 'r'), "007", 3, std::string(kInvalid)},
      {"empty room", "", "007", 3, std::string(kInvalid)},
      {"leading zeros", "square", "0000000000000000007", 3, ""},
      {"zeros only", "square", "000", 3, std::string(kInvalid)},
      {"empty account", "square", "", 3, std::string(kInvalid)},
      {"letter in account", "square", "12a", 3, std::string(kInvalid)},
      {"21 digits", "square", std::string(21, '1'), 3, std::string(kInvalid)},
      {"20 digits", "square", std::string(20, '9'), 3, ""},
      {"account as number", "square", 7, 3, std::string(kInvalid)},
      {"largest generation", "square", "007", 9007199254740991ULL, ""},
      {"generation 0", "square", "007", 0, std::string(kInvalid)},
      {"negative generation", "square", "007", -1, std::string(kInvalid)},
  };
  for (const Case& c : cases) {
    const std::string text = test::envelopeText("script.input", kBackPayload, c.room, c.accountId, c.generation);
    EXPECT_EQ(refusalOf([&] { decodeScriptInput(text); }), c.refusal) << c.name;
  }
  // The id comes back as the text that was sent. Turning "007" into "7" on the way would break
  // this check.
  EXPECT_EQ(decodeScriptInput(test::envelopeText("script.input", kBackPayload, "square", "007")).header.accountId,
            "007");
}

// These texts are refused while the JSON is being read, so the result is "json" and not the
// protocol's own refusal text. The number 9007199254740992 is one above the largest accepted
// generation; 1.0 and 1e2 are whole values, but written in floating-point notation.
TEST(ScriptProtocolEnvelope, TheReaderRefusesNumbersBeyondItsPolicy) {
  const std::string base = test::envelopeText("script.input", kBackPayload);
  for (const char* generation : {"9007199254740992", "1.0", "1e2"}) {
    std::string text = base;
    // The 14 is the length of "generation":3 with its quotes, so the replacement swaps name and
    // value together. Editing the text keeps the spelling 1e2, which a json value would write out
    // differently. A new default generation in envelopeText needs a change here too.
    text.replace(text.find("\"generation\":3"), 14, std::string("\"generation\":") + generation);
    EXPECT_EQ(refusalOf([&] { decodeScriptInput(text); }), "json") << generation;
  }
  std::string duplicate = base;
  // Position 1 is just after the opening brace, which gives the object two "room" members. It has
  // to be done in the text because a json object holds one value per key.
  duplicate.insert(1, "\"room\":\"x\",");
  EXPECT_EQ(refusalOf([&] { decodeScriptInput(duplicate); }), "json");
}

TEST(ScriptProtocolEnvelope, KeySetAndTypeWordAreExact) {
  json message = json::parse(test::envelopeText("script.input", kBackPayload));
  json extra = message;
  extra["extra"] = 1;
  json missing = message;
  missing.erase("payload");
  json numberType = message;
  numberType["type"] = 1;
  json otherType = message;
  otherType["type"] = "script.event";
  // These texts are well-formed JSON, so the refusal comes from the message rules: one member too
  // many, one too few, a type that is no string, and the type word of a different message.
  for (const json& broken : {extra, missing, numberType, otherType})
    EXPECT_EQ(refusalOf([&] { decodeScriptInput(broken.dump()); }), kInvalid) << broken.dump();
  // Spaces after the closing brace are legal JSON, so the total of 65537 bytes, one more than 64
  // KiB, is the sole reason for refusal. The subtraction relies on the message being shorter than
  // that, as the sizes are unsigned.
  const std::string padded = message.dump() + std::string(65537 - message.dump().size(), ' ');
  EXPECT_EQ(refusalOf([&] { decodeScriptInput(padded); }), kInvalid);
}

TEST(ScriptProtocolEnvelope, WrittenTextIsCompactSortedAndUnescaped) {
  ScriptInputMessage message{test::header("h\xC3\xA4user"), ScriptBackInput{test::kInteraction, 4, {}}};
  const std::string text = encodeScriptInput(message);
  EXPECT_EQ(text, "{\"accountId\":\"007\",\"generation\":3,\"payload\":{\"context\":{},\"interactionId\":\"" +
                      test::kInteraction +
                      "\",\"sequence\":4,\"type\":\"script.back\"},\"room\":\"h\xC3\xA4user\",\"type\":"
                      "\"script.input\"}");
  EXPECT_EQ(decodeScriptInput(text), message);
}

// The writer holds to the same 160-byte room limit as the reader. It throws before it returns, so
// the assignment does not happen and the target keeps its old value.
TEST(ScriptProtocolEnvelope, EncoderWithAnOverlongRoomWritesNothing) {
  std::string written = "untouched";
  const ScriptInputMessage message{test::header(std::string(161, 'r')), ScriptBackInput{test::kInteraction, 4, {}}};
  EXPECT_EQ(refusalOf([&] { written = encodeScriptInput(message); }), kInvalid);
  EXPECT_EQ(written, "untouched");
}

TEST(ScriptProtocolReaders, ProtocolTextRule) {
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
  };
  // Tab and line feed pass, while carriage return, other controls, line separators, direction
  // marks, the byte order mark, noncharacters and malformed UTF-8 do not. The limit of 2048 counts
  // bytes, so an accented letter uses two of them.
  const std::vector<Case> cases = {
      {"tab and line feed", "a\tb\nc", true},
      {"carriage return", "a\rb", false},
      {"U+0085", "a\xC2\x85", false},
      {"U+2028", "a\xE2\x80\xA8", false},
      {"U+202E", "a\xE2\x80\xAE", false},
      {"U+2066", "a\xE2\x81\xA6", false},
      {"U+FEFF", "a\xEF\xBB\xBF", false},
      {"U+FFFE", "a\xEF\xBF\xBE", false},
      {"U+1FFFF", "a\xF0\x9F\xBF\xBF", false},
      {"overlong slash", "a\xC0\xAF", false},
      {"2048 bytes", std::string(2048, 'x'), true},
      {"2049 bytes", std::string(2049, 'x'), false},
      {"accented letter", "caf\xC3\xA9", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isProtocolText(c.text), c.accepted) << c.name;
    // Where JSON can carry the bytes, the reader of a member agrees.
    if (c.text.find('\xC0') == std::string::npos) {
      EXPECT_EQ(refusalOf([&] { readProtocolText(json(c.text), false); }).empty(), c.accepted) << c.name;
    }
  }
  // The second argument tells whether empty text is allowed. It does not relax the kind: a number
  // is refused even when it is true.
  EXPECT_EQ(refusalOf([] { readProtocolText(json(""), false); }), kInvalid);
  EXPECT_EQ(readProtocolText(json(""), true), "");
  EXPECT_EQ(refusalOf([] { readProtocolText(json(5), true); }), kInvalid);
}

TEST(ScriptProtocolReaders, InteractionIdsAndTextReferences) {
  EXPECT_EQ(readInteractionId(json(std::string(47, '0') + "f")), std::string(47, '0') + "f");
  // An id is 48 lowercase hexadecimal digits. The three refused ones differ in a single respect:
  // an uppercase digit, one digit too few, one too many.
  for (const std::string& id : {std::string(47, '0') + "F", std::string(47, '0'), std::string(49, '0')})
    EXPECT_EQ(refusalOf([&] { readInteractionId(json(id)); }), kInvalid) << id;

  // Accepts whatever it is given, so the refusals that follow it stem from the length limit of 512
  // bytes or the permitted characters and not from an unknown key.
  const TextRefPredicate all = [](std::string_view) { return true; };
  EXPECT_EQ(readTextReference(json(std::string(512, 'k')), all), std::string(512, 'k'));
  EXPECT_EQ(readTextReference(json("a-b.c/d:e_F9"), all), "a-b.c/d:e_F9");
  for (const std::string& key :
       {std::string(513, 'k'), std::string("a b"), std::string("a+b"), std::string("k\xC3\xA4")})
    EXPECT_EQ(refusalOf([&] { readTextReference(json(key), all); }), kInvalid) << key;
  // An empty predicate means refusal, not that any key will do. The key itself is well formed.
  EXPECT_EQ(refusalOf([] { readTextReference(json("known"), TextRefPredicate{}); }), kInvalid);
  const TextRefPredicate onlyKnown = [](std::string_view key) { return key == "known"; };
  EXPECT_EQ(refusalOf([&] { readTextReference(json("other"), onlyKnown); }), kInvalid);
}

// The lower bound belongs to the range, as -5 is accepted for -5 to 5. A fraction, a boolean and a
// number beyond the signed 64-bit range are refused rather than converted.
TEST(ScriptProtocolReaders, IntegersInRange) {
  EXPECT_EQ(readIntegerInRange(json(-5), -5, 5), -5);
  EXPECT_EQ(refusalOf([] { readIntegerInRange(json(6), -5, 5); }), kInvalid);
  EXPECT_EQ(refusalOf([] { readIntegerInRange(json(1.5), 0, 5); }), kInvalid);
  EXPECT_EQ(refusalOf([] { readIntegerInRange(json(true), 0, 5); }), kInvalid);
  EXPECT_EQ(refusalOf([] { readIntegerInRange(json(18446744073709551615ULL), 0, 5); }), kInvalid);
  EXPECT_EQ(refusalOf([] { readPositiveInteger(json(9007199254740992ULL)); }), kInvalid);
}

TEST(ScriptProtocolParameters, MapRulesInBothDirections) {
  const TextRefPredicate all = [](std::string_view) { return true; };
  EXPECT_TRUE(decodeMessageParameters(json::object(), all).empty());
  EXPECT_EQ(encodeMessageParameters({}), json::object());

  MessageParameters sixteen;
  // The names run from p10 to p25, so p99 below is new to the map and really makes a seventeenth
  // entry.
  for (int i = 0; i < 16; ++i) sixteen.emplace("p" + std::to_string(i + 10), std::string("v"));
  EXPECT_EQ(decodeMessageParameters(encodeMessageParameters(sixteen), all), sixteen);
  MessageParameters seventeen = sixteen;
  seventeen.emplace("p99", ScriptTextRef{"leaf.key"});
  EXPECT_EQ(refusalOf([&] { encodeMessageParameters(seventeen); }), kInvalid);
  // The writer refuses seventeen entries, so the oversized input for the reader is made by writing
  // sixteen and adding one to the JSON.
  json seventeenJson = encodeMessageParameters(sixteen);
  seventeenJson["p99"] = {{"type", "leaf"}, {"key", "leaf.key"}};
  EXPECT_EQ(refusalOf([&] { decodeMessageParameters(seventeenJson, all); }), kInvalid);

  // Two parameters whose names and texts add up to exactly 2048 bytes, then one byte more.
  const MessageParameters full = {{"a", std::string(1535, 'x')}, {"b", ScriptTextRef{std::string(511, 'k')}}};
  // Names count towards the total: 1 + 1535 for "a" and 1 + 511 for "b" make 2048. With 1536 bytes
  // in "a" the sum is 2049.
  EXPECT_EQ(decodeMessageParameters(encodeMessageParameters(full), all), full);
  const MessageParameters over = {{"a", std::string(1536, 'x')}, {"b", ScriptTextRef{std::string(511, 'k')}}};
  EXPECT_EQ(refusalOf([&] { encodeMessageParameters(over); }), kInvalid);
  json overJson = encodeMessageParameters(full);
  overJson["a"]["value"] = std::string(1536, 'x');
  EXPECT_EQ(refusalOf([&] { decodeMessageParameters(overJson, all); }), kInvalid);
}

TEST(ScriptProtocolParameters, EntryShapes) {
  const TextRefPredicate all = [](std::string_view) { return true; };
  const TextRefPredicate none = [](std::string_view) { return false; };
  EXPECT_EQ(decodeMessageParameters(json{{"n", {{"type", "literal"}, {"value", ""}}}}, all).at("n"),
            ScriptParameter(std::string()));
  EXPECT_EQ(decodeMessageParameters(json{{"n", {{"type", "leaf"}, {"key", "a.b"}}}}, all).at("n"),
            ScriptParameter(ScriptTextRef{"a.b"}));
  // The predicate is chosen per row. The third row is the entry accepted above, refused here just
  // because its key is unknown. An empty key is refused although an empty literal is fine.
  const std::vector<std::pair<json, const TextRefPredicate*>> refused = {
      {json{{"n", {{"type", "leaf"}, {"key", ""}}}}, &all},
      {json{{"n", {{"type", "leaf"}, {"key", "a b"}}}}, &all},
      {json{{"n", {{"type", "leaf"}, {"key", "a.b"}}}}, &none},
      {json{{"n", {{"type", "literal"}, {"value", "v"}, {"key", "k"}}}}, &all},
      {json{{"n", {{"type", "Leaf"}, {"key", "a.b"}}}}, &all},
      {json{{"n", "plain"}}, &all},
      {json{{"", {{"type", "literal"}, {"value", "v"}}}}, &all},
  };
  for (const auto& entry : refused)
    EXPECT_EQ(refusalOf([&] { decodeMessageParameters(entry.first, *entry.second); }), kInvalid) << entry.first.dump();
}

TEST(ScriptProtocolContext, ValuesAndLimits) {
  const ScriptContextMap map = {{"flag", true},
                                {"zero", std::int64_t{0}},
                                {"low", std::int64_t{-9007199254740991}},
                                {"empty", std::string()},
                                {"ref", ScriptTextRef{"a-b.c/d:e_f"}}};
  const json written = encodeContext(map);
  // A text reference in a context is an object with just "key", without the "type" member that
  // message parameters carry.
  EXPECT_EQ(written.dump(),
            "{\"empty\":\"\",\"flag\":true,\"low\":-9007199254740991,\"ref\":{\"key\":\"a-b.c/d:e_f\"},\"zero\":0}");
  EXPECT_EQ(context(written), map);

  // The names k1000 to k1127 make 128 members, the most a context may hold, and k9999 is the
  // 129th.
  json members = json::object();
  for (int i = 0; i < 128; ++i) members["k" + std::to_string(1000 + i)] = i;
  EXPECT_EQ(context(members).size(), 128u);
  members["k9999"] = 1;
  EXPECT_EQ(refusalOf([&] { context(members); }), kInvalid);

  // Keys and texts of 16384 bytes in all, then one more.
  json big = json::object();
  // Seven entries of 2 + 2046 bytes make 14336, and "z" with 1 + 2047 adds 2048, which gives
  // 16384. One more byte in "z" takes the sum over the limit.
  for (int i = 0; i < 7; ++i) big["k" + std::to_string(i)] = std::string(2046, 'x');
  big["z"] = std::string(2047, 'x');
  EXPECT_EQ(refusalOf([&] { context(big); }), "");
  big["z"] = std::string(2048, 'x');
  EXPECT_EQ(refusalOf([&] { context(big); }), kInvalid);

  for (const json& value :
       {json(nullptr), json::array(), json(1.5), json{{"key", "a"}, {"other", 1}}, json{{"key", "a b"}}})
    EXPECT_EQ(refusalOf([&] { context(json{{"k", value}}); }), kInvalid) << value.dump();
  EXPECT_EQ(refusalOf([] { context(json{{"", 1}}); }), kInvalid);
}

}  // namespace
}  // namespace yorl::scriptProtocol
