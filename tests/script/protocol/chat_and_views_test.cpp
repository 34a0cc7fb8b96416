// Character chat lines and personal view messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/protocol/chat_and_views.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using test::kInvalid;
using test::refusalOf;

// Checks which npc.chat lines and personal view messages the codecs accept, and that accepted
// records come back equal after writing. Small builders return one valid JSON object, a test
// changes single members of it, and refusalOf turns the outcome into text: empty for accepted,
// otherwise the reason. The chat tests share a package registry, because a line is judged against
// its actors, sample and scope. The personal view tests need no registry and put their payload
// into an envelope first. Encoders are also handed broken records and must refuse them.
class ScriptProtocolChat : public ::testing::Test {
 protected:
  test::ProtocolRegistry fixture;
  // Bound to the fixture above, so it must stay declared after it: members are initialised in
  // declaration order.
  const scriptPackages::PackageRegistry& registry = fixture.packages();

  // The room scope carries a generation where the general scope carries a session; the account id
  // is text in both, not a number.
  static json roomScope(json room = "square") {
    return {{"channel", "room"}, {"room", std::move(room)}, {"accountId", "7"}, {"generation", 1}};
  }
  static json generalScope() { return {{"channel", "general"}, {"accountId", "7"}, {"session", 2}}; }
  // Source and speaking actor are the same and the sample is empty, so this line passes on either
  // channel. Tests that change one member depend on that.
  static json line() {
    return {{"sequence", 1},         {"packageRevision", 1}, {"actor", "pedlar"}, {"speaker", "Pedlar"},
            {"text", "Fine wares!"}, {"language", "en"},     {"sample", ""},      {"sourceActor", "pedlar"}};
  }
  // dump() writes no blanks and sorts the keys, so the text ends in the closing brace of the
  // object. The padding in ScopesAndLimits relies on this.
  static std::string chat(const json& scope, const json& payload) {
    return json{{"type", "npc.chat"}, {"scope", scope}, {"payload", payload}}.dump();
  }
  std::string refusal(const std::string& text) {
    return refusalOf([&] { decodeNpcChat(registry, text); });
  }
};

TEST_F(ScriptProtocolChat, ScopesAndLimits) {
  EXPECT_EQ(refusal(chat(roomScope(), line())), "");
  EXPECT_EQ(refusal(chat(generalScope(), line())), "");
  // A room name of 200 characters passes, although 65 are refused for a module name in the view
  // requests.
  EXPECT_EQ(refusal(chat(roomScope(std::string(200, 'r')), line())), "");
  json general = generalScope();
  // Each of the three scopes breaks one thing: a member of the other scope, the case of the
  // channel name, a channel that is not known.
  general["generation"] = 1;
  json channel = roomScope();
  channel["channel"] = "Room";
  json all = generalScope();
  all["channel"] = "all";
  for (const json& scope : {general, channel, all}) EXPECT_EQ(refusal(chat(scope, line())), kInvalid) << scope.dump();

  // 16384 bytes are read, one more is refused before reading.
  const std::string text = chat(roomScope(), line());
  std::string padded = text;
  // Blanks before the closing brace are legal JSON, so only the size changes. The text grows by
  // 16384 minus its own size and lands exactly on the limit; the next insert makes it 16385. The
  // base text has to be shorter than the limit, since the subtraction is unsigned.
  padded.insert(padded.size() - 1, std::string(16384 - text.size(), ' '));
  EXPECT_EQ(refusal(padded), "");
  padded.insert(padded.size() - 1, " ");
  EXPECT_EQ(refusal(padded), kInvalid);
}

TEST_F(ScriptProtocolChat, LineChecks) {
  struct Case {
    const char* name;
    const char* member;
    json value;
    bool accepted;
  };
  // Every case replaces one member of the valid line, in a room scope. Language tags are lower
  // case with single hyphens, so pt-br passes and pt--br does not. A text may be neither empty nor
  // longer than 2000 characters, and holds no line feed. A sample has to belong to the line's own
  // package, so bell passes and gull does not.
  const std::vector<Case> cases = {
      {"language pt-br", "language", "pt-br", true},
      {"language EN", "language", "EN", false},
      {"language pt_br", "language", "pt_br", false},
      {"language pt--br", "language", "pt--br", false},
      {"text with line feed", "text", "a\nb", false},
      {"empty text", "text", "", false},
      {"text of 2000", "text", std::string(2000, 't'), true},
      {"text of 2001", "text", std::string(2001, 't'), false},
      {"own sample", "sample", "bell", true},
      {"sample of another package", "sample", "gull", false},
      {"unknown sample", "sample", "horn", false},
      {"scene speaker of another actor", "actor", "guard", false},
      {"unknown source", "sourceActor", "ghost", false},
  };
  for (const Case& c : cases) {
    // Built anew for each case, so an earlier change cannot leak into the next.
    json payload = line();
    payload[c.member] = c.value;
    EXPECT_EQ(refusal(chat(roomScope(), payload)), c.accepted ? "" : std::string(kInvalid)) << c.name;
  }
  // A stationary actor's scene turns may be spoken by another character.
  json scene = line();
  // The pair of actors decides: guard_friend may speak for guard, while the table above refuses
  // guard for a line that comes from pedlar.
  scene["sourceActor"] = "guard";
  scene["actor"] = "guard_friend";
  EXPECT_EQ(refusal(chat(roomScope(), scene)), "");
  // A world listener speaks only on the general channel and without a sample.
  json crier = line();
  crier["sourceActor"] = "crier";
  crier["actor"] = "crier";
  EXPECT_EQ(refusal(chat(generalScope(), crier)), "");
  // Same line, other scope: only the channel makes the difference between these two checks.
  EXPECT_EQ(refusal(chat(roomScope(), crier)), kInvalid);
  // The pedlar may use bell in the table above; here it is refused even on the channel that is
  // open to the crier.
  crier["sample"] = "bell";
  EXPECT_EQ(refusal(chat(generalScope(), crier)), kInvalid);
  json numberText = line();
  // A number where text belongs is refused with another reason than the bad values above.
  numberText["text"] = 5;
  EXPECT_EQ(refusal(chat(roomScope(), numberText)), "json");
}

// The text is compared byte for byte, which pins the key order at each level: payload before scope
// before type. The numbers 2, 3 and 1 for sequence, package revision and generation differ, so
// swapped fields would show.
TEST_F(ScriptProtocolChat, EncodesInByteOrderAndReadsBack) {
  NpcChat record{RoomChatScope{"square", "7", 1}, 2, 3, NpcChatLine{"pedlar", "Pedlar", "Hi", "en", "bell", "pedlar"}};
  const std::string text = encodeNpcChat(registry, record);
  EXPECT_EQ(text,
            "{\"payload\":{\"actor\":\"pedlar\",\"language\":\"en\",\"packageRevision\":3,\"sample\":\"bell\","
            "\"sequence\":2,\"sourceActor\":\"pedlar\",\"speaker\":\"Pedlar\",\"text\":\"Hi\"},\"scope\":{"
            "\"accountId\":\"7\",\"channel\":\"room\",\"generation\":1,\"room\":\"square\"},\"type\":\"npc.chat\"}");
  EXPECT_EQ(decodeNpcChat(registry, text), record);
  // The encoder checks the line against the registry too, so a record changed in memory to an
  // unknown source cannot be written.
  record.line.sourceActor = "ghost";
  EXPECT_EQ(refusalOf([&] { encodeNpcChat(registry, record); }), kInvalid);
}

// A request without a target carries description as null rather than leaving it out.
json request(json description = nullptr) {
  return {{"sequence", 1},      {"saveGeneration", 2},       {"module", "market_days"},
          {"stateRevision", 0}, {"context", json::object()}, {"description", std::move(description)}};
}

// The four members that depend on each other are parameters, so a test can also build combinations
// that must be refused.
json result(json description, int error, json view, json shortDescription) {
  return {{"sequence", 1},           {"saveGeneration", 2},
          {"module", "market_days"}, {"stateRevision", 0},
          {"error", error},          {"description", std::move(description)},
          {"view", std::move(view)}, {"shortDescription", std::move(shortDescription)}};
}

// The flags alternate starting with true, so view(3, 2) gives true, false, true. With a count of 0
// the member is still there as an empty object, not null.
json view(int actors, int entries) {
  json a = json::object();
  for (int i = 0; i < actors; ++i) a["actor" + std::to_string(i)] = i % 2 == 0;
  json j = json::object();
  for (int i = 0; i < entries; ++i)
    j["entry" + std::to_string(i)] = {{"message", test::messageJson()}, {"recorded", true}, {"completed", false}};
  return {{"actors", a}, {"journal", j}};
}

std::string refusalOfRequest(const json& payload) {
  const std::string text = test::envelopeText("personal.view.request", payload);
  return refusalOf([&] { decodePersonalViewRequest(text); });
}
std::string refusalOfResult(const json& payload) {
  const std::string text = test::envelopeText("personal.view.result", payload);
  return refusalOf([&] { decodePersonalViewResult(text, test::kAnyKey); });
}

TEST(ScriptProtocolPersonalViews, Requests) {
  const json target{{"kind", "item"}, {"id", "potion"}};
  EXPECT_EQ(refusalOfRequest(request()), "");
  EXPECT_EQ(refusalOfRequest(request(target)), "");
  json noContext = request();
  noContext.erase("context");
  json negative = request();
  negative["stateRevision"] = -1;
  json longModule = request();
  longModule["module"] = std::string(65, 'm');
  // A target needs both kind and id, a known kind, and an id that is short enough and has no dot.
  // The context has to be present even when it is empty.
  const std::vector<json> refused = {request({{"kind", "item"}}),
                                     request({{"kind", "place"}, {"id", "x"}}),
                                     request({{"kind", "actor"}, {"id", std::string(65, 'a')}}),
                                     request({{"kind", "actor"}, {"id", "a.b"}}),
                                     noContext,
                                     negative,
                                     longModule};
  for (const json& p : refused) EXPECT_EQ(refusalOfRequest(p), kInvalid) << p.dump();

  PersonalViewRequest record{test::header(),
                             1,
                             2,
                             "market_days",
                             5,
                             {{"k", true}},
                             DescriptionTarget{DescriptionTarget::Kind::actor, "pedlar"}};
  EXPECT_EQ(decodePersonalViewRequest(encodePersonalViewRequest(record)), record);
  // The cast gives the enum a value the encoder has no name for, so it must refuse instead of
  // writing one.
  record.description->kind = static_cast<DescriptionTarget::Kind>(2);
  EXPECT_EQ(refusalOf([&] { encodePersonalViewRequest(record); }), kInvalid);
  // The whole message must stay within 16384 bytes although the payload alone could be larger.
  record.description.reset();
  // Nine values of 1800 characters make 16200, which leaves 184 bytes for names, quotes, the other
  // members and the envelope. That is too little, so the total goes over the limit.
  for (int i = 0; i < 9; ++i) record.context["k" + std::to_string(i)] = std::string(1800, 'x');
  EXPECT_EQ(refusalOf([&] { encodePersonalViewRequest(record); }), kInvalid);
}

TEST(ScriptProtocolPersonalViews, ResultForms) {
  const json target{{"kind", "actor"}, {"id", "pedlar"}};
  struct Case {
    const char* name;
    json payload;
    bool accepted;
  };
  // A result has one of two forms. With error 0 it needs the short description if there is a
  // target, and the view if there is none; with an error both stay null. So target, 0 and a
  // message pass, while the same with a view added fails. The limits of 32 actors and 8 entries
  // are both reached in one accepted case and then exceeded one at a time.
  const std::vector<Case> cases = {
      {"description with text", result(target, 0, nullptr, test::messageJson()), true},
      {"description refused", result(target, 1, nullptr, nullptr), true},
      {"view", result(nullptr, 0, view(1, 1), nullptr), true},
      {"view refused", result(nullptr, 2, nullptr, nullptr), true},
      {"description without text", result(target, 0, nullptr, nullptr), false},
      {"refused description with text", result(target, 2, nullptr, test::messageJson()), false},
      {"description with view", result(target, 0, view(1, 1), test::messageJson()), false},
      {"no view no error", result(nullptr, 0, nullptr, nullptr), false},
      {"view with error", result(nullptr, 1, view(1, 1), nullptr), false},
      {"error 3", result(nullptr, 3, nullptr, nullptr), false},
      {"32 actors and 8 entries", result(nullptr, 0, view(32, 8), nullptr), true},
      {"33 actors", result(nullptr, 0, view(33, 0), nullptr), false},
      {"9 entries", result(nullptr, 0, view(0, 9), nullptr), false},
      {"short description of another kind", result(target, 0, nullptr, {{"kind", "close"}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOfResult(c.payload), c.accepted ? "" : std::string(kInvalid)) << c.name;
  // Journal entries take messages only; another effect kind inside one entry makes the whole
  // result invalid.
  json closeEntry = view(0, 1);
  closeEntry["journal"]["entry0"]["message"] = {{"kind", "close"}};
  EXPECT_EQ(refusalOfResult(result(nullptr, 0, closeEntry, nullptr)), kInvalid);
}

TEST(ScriptProtocolPersonalViews, ResultsRoundTripAndRefuseOtherForms) {
  // One payload for each accepted outcome: a description, a view and a refusal.
  for (const json& payload : {result({{"kind", "item"}, {"id", "potion"}}, 0, nullptr, test::messageJson()),
                              result(nullptr, 0, view(3, 2), nullptr), result(nullptr, 1, nullptr, nullptr)}) {
    const std::string text = test::envelopeText("personal.view.result", payload);
    const PersonalViewResult record = decodePersonalViewResult(text, test::kAnyKey);
    const std::string written = encodePersonalViewResult(record, test::kAnyKey);
    EXPECT_EQ(decodePersonalViewResult(written, test::kAnyKey), record);
    // Parsed before comparing, so key order and spacing do not matter, only the content.
    EXPECT_EQ(json::parse(written), json::parse(text));
  }
  // No view, description or error is filled in, which is the "no view no error" case above, now on
  // the encoder's side.
  PersonalViewResult none;
  none.header = test::header();
  none.module = "market_days";
  std::string written = "untouched";
  // The assignment runs only if the encoder returns, so the unchanged text shows that a refusal
  // hands back no partial message.
  EXPECT_EQ(refusalOf([&] { written = encodePersonalViewResult(none, test::kAnyKey); }), kInvalid);
  EXPECT_EQ(written, "untouched");
}

}  // namespace
}  // namespace yorl::scriptProtocol
