// The "script.input" message: the seven payload kinds, service outcomes, daily prize outcomes and grid controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/protocol/script_input.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using test::kInteraction;
using test::kInvalid;
using test::refusalOf;

// Builds an accepted payload for one kind, so a test can spoil one thing and know what caused the
// refusal. The common keys come first and each branch then adds or erases keys. script.back has no
// branch because the common keys are its whole payload.
json inputPayload(std::string_view type) {
  json p{{"type", type}, {"interactionId", kInteraction}, {"sequence", 2}, {"context", json::object()}};
  if (type == "script.begin") {
    p.erase("interactionId");
    p["actor"] = "pedlar";
    p["zone"] = "Europe/Berlin";
    // The leading zeros would be lost if the id ever passed through a number, and the round trip
    // test would then see a different payload.
    p["accountId"] = "007";
  } else if (type == "script.choose") {
    p["menu"] = "main";
    p["option"] = "buy";
  } else if (type == "script.ack") {
    p.erase("context");
    p["prizeSequence"] = 5;
    p["outcome"] = "daily";
  } else if (type == "script.service_result") {
    p["requestId"] = "r1";
    p["service"] = "rest";
    // Six is the highest healedCount that is accepted with status 0; ServiceOutcomes shows 7
    // refused.
    p["outcome"] = {{"status", 0}, {"healedCount", 6}};
  } else if (type == "script.acknowledge") {
    p["requestId"] = "r1";
  } else if (type == "script.grid_control") {
    p["control"] = "quick_save";
    p["cell"] = 15;
  }
  return p;
}

// Keep this list in step with the branches of inputPayload. A kind listed here without a branch
// there would get just the common keys, as script.back does.
const std::vector<std::string> kKinds = {"script.begin",       "script.choose",         "script.back",
                                         "script.ack",         "script.service_result", "script.acknowledge",
                                         "script.grid_control"};

// Sends the payload through its text form, so the JSON parser is tested along with the key checks.
// The case tables write an empty string for a payload that is accepted.
std::string refusalOfInput(const json& p) {
  return refusalOf([&] { decodeScriptInputPayload(p.dump()); });
}

TEST(ScriptProtocolInput, EveryKindReadsAndRoundTrips) {
  for (const std::string& kind : kKinds) {
    const ScriptInput input = decodeScriptInputPayload(inputPayload(kind).dump());
    const ScriptInputMessage message{test::header(), input};
    const std::string text = encodeScriptInput(message);
    // The three checks differ: the message must survive as a value, its text must come out byte
    // for byte the same the second time, and the payload must keep exactly its original keys
    // whatever their order.
    EXPECT_EQ(decodeScriptInput(text), message) << kind;
    EXPECT_EQ(encodeScriptInput(decodeScriptInput(text)), text) << kind;
    EXPECT_EQ(json::parse(encodeScriptInputPayload(input)), inputPayload(kind)) << kind;
  }
  // A round trip would still pass if reading and writing mixed up two words in the same way, so
  // the enum values are also checked by name.
  const auto grid = std::get<ScriptGridInput>(decodeScriptInputPayload(inputPayload("script.grid_control").dump()));
  EXPECT_EQ(grid.control, ScriptGridControl::quick_save);
  EXPECT_EQ(grid.cell, 15);
  EXPECT_EQ(std::get<ScriptAckInput>(decodeScriptInputPayload(inputPayload("script.ack").dump())).outcome,
            DailyPrizeOutcome::daily);
}

TEST(ScriptProtocolInput, KeySetsAndTypeWordsAreExact) {
  json ackWithContext = inputPayload("script.ack");
  // The context added is empty, so it is the presence of the key that is refused and not its
  // content.
  ackWithContext["context"] = json::object();
  EXPECT_EQ(refusalOfInput(ackWithContext), kInvalid);
  for (const std::string& kind : kKinds) {
    // script.ack is built without a context, so there is nothing to erase; the check above covers
    // its rule.
    if (kind == "script.ack") continue;
    json without = inputPayload(kind);
    without.erase("context");
    EXPECT_EQ(refusalOfInput(without), kInvalid) << kind;
    json badId = inputPayload(kind);
    // script.begin carries no interactionId and so has nothing to spoil here. In the id built
    // below, just the last of the 48 characters is upper case.
    if (badId.contains("interactionId")) {
      badId["interactionId"] = std::string(47, 'a') + "A";
      EXPECT_EQ(refusalOfInput(badId), kInvalid) << kind;
    }
  }
  // The same menu value is accepted in script.choose, so the allowed keys depend on the kind.
  json backWithMenu = inputPayload("script.back");
  backWithMenu["menu"] = "main";
  EXPECT_EQ(refusalOfInput(backWithMenu), kInvalid);
  json upper = inputPayload("script.back");
  upper["type"] = "Script.Back";
  json missingType = inputPayload("script.back");
  missingType.erase("type");
  for (const json& p : {upper, missingType}) EXPECT_EQ(refusalOfInput(p), kInvalid) << p.dump();
  // This is well-formed JSON, but its root is an array. That gives the "json" refusal, while an
  // object with wrong keys gives kInvalid.
  EXPECT_EQ(refusalOf([] { decodeScriptInputPayload("[1]"); }), "json");
}

TEST(ScriptProtocolInput, GridControlsAndCells) {
  struct Case {
    json control;
    json cell;
    std::string refusal;
  };
  // Cells run from 0 to 15. A whole number outside that range is kInvalid, but a number with a
  // fraction is refused earlier as "json" because it has the wrong type.
  const std::vector<Case> cases = {{"save", 0, ""},
                                   {"back", 15, ""},
                                   {"QUICK_SAVE", 1, std::string(kInvalid)},
                                   {"save", 16, std::string(kInvalid)},
                                   {"save", -1, std::string(kInvalid)},
                                   {"save", 1.5, "json"}};
  for (const Case& c : cases) {
    json p = inputPayload("script.grid_control");
    p["control"] = c.control;
    p["cell"] = c.cell;
    EXPECT_EQ(refusalOfInput(p), c.refusal) << p.dump();
  }
  std::string fraction = inputPayload("script.grid_control").dump();
  // dump() without an indent writes no spaces, so the nine characters are found as spelled here.
  // 1.0 equals a whole number but is written as a fraction, and is refused just like 1.5.
  fraction.replace(fraction.find("\"cell\":15"), 9, "\"cell\":1.0");
  EXPECT_EQ(refusalOf([&] { decodeScriptInputPayload(fraction); }), "json");
  // Built by hand, this value never passed the decoder, so the encoder has to check the range
  // itself.
  ScriptGridInput outside{kInteraction, 1, ScriptGridControl::save, 16, {}};
  EXPECT_EQ(refusalOf([&] { encodeScriptInputPayload(outside); }), kInvalid);
  // The cell goes back into range so that the control is the one thing left to refuse.
  outside.cell = 0;
  outside.control = static_cast<ScriptGridControl>(3);
  EXPECT_EQ(refusalOf([&] { encodeGridControl(outside); }), kInvalid);
}

TEST(ScriptProtocolInput, ServiceOutcomes) {
  struct Case {
    const char* service;
    json outcome;
    std::string refusal;
  };
  // rest takes an object and the other services a plain number with a limit of their own:
  // excavation takes 11 but not 12, shop 1 but not 2, contact 5 but not 6. Status 1 with 2 healed
  // gets past the checks that answer kInvalid and fails as a combination, hence its separate text.
  const std::vector<Case> cases = {
      {"rest", 1, std::string(kInvalid)},
      {"rest", {{"status", 1}, {"healedCount", 2}}, "Invalid rest result"},
      {"rest", {{"status", 0}, {"healedCount", 6}}, ""},
      {"rest", {{"status", 0}, {"healedCount", 7}}, std::string(kInvalid)},
      {"rest", {{"status", 2}, {"healedCount", 0}}, std::string(kInvalid)},
      {"rest", {{"status", 0}, {"healedCount", 0}, {"extra", 1}}, std::string(kInvalid)},
      {"excavation", 11, ""},
      {"excavation", 12, std::string(kInvalid)},
      {"shop", 1, ""},
      {"shop", 2, std::string(kInvalid)},
      {"contact", 5, ""},
      {"contact", 6, std::string(kInvalid)},
      {"personal_transaction", 4, ""},
      {"trainer", 4, std::string(kInvalid)},
      {"wild", 3, ""},
      {"Rest", 0, std::string(kInvalid)},
  };
  for (const Case& c : cases) {
    json p = inputPayload("script.service_result");
    p["service"] = c.service;
    p["outcome"] = c.outcome;
    EXPECT_EQ(refusalOfInput(p), c.refusal) << p.dump();
    if (c.refusal.empty()) {
      // An accepted outcome must also be written back in the shape it came in, an object for rest
      // and a number for the others.
      EXPECT_EQ(json::parse(encodeScriptInputPayload(decodeScriptInputPayload(p.dump()))), p);
    }
  }
  // The encoder gives one text for all three, although the decoder answers kInvalid for status 2
  // and for a count of 7.
  EXPECT_EQ(refusalOf([] { encodeRestResult(RestResult{1, 1}); }), "Invalid rest result");
  EXPECT_EQ(refusalOf([] { encodeRestResult(RestResult{2, 0}); }), "Invalid rest result");
  EXPECT_EQ(refusalOf([] { encodeRestResult(RestResult{0, 7}); }), "Invalid rest result");
}

TEST(ScriptProtocolInput, DailyPrizeOutcomeWords) {
  json upper = inputPayload("script.ack");
  upper["outcome"] = "DAILY";
  EXPECT_EQ(refusalOfInput(upper), kInvalid);
  // No word belongs to the value 5, so the encoder throws its own text here, where the decoder
  // answered kInvalid to an unknown word.
  ScriptAckInput ack{kInteraction, 1, 1, static_cast<DailyPrizeOutcome>(5)};
  EXPECT_EQ(refusalOf([&] { encodeScriptAck(ack); }), "Invalid daily prize outcome");
}

TEST(ScriptProtocolInput, BeginZonesAndActor) {
  json outside = inputPayload("script.begin");
  // A zone that is filled in but not supported gets its own text, while an empty zone fails as
  // kInvalid.
  outside["zone"] = "Mars/Olympus_Mons";
  EXPECT_EQ(refusalOfInput(outside), "Unsupported calendar zone");
  json empty = inputPayload("script.begin");
  empty["zone"] = "";
  EXPECT_EQ(refusalOfInput(empty), kInvalid);
  std::string written = "untouched";
  const ScriptInputMessage noActor{test::header(), ScriptBeginInput{1, "", "Etc/UTC", "1", {}}};
  // The assignment happens only if encodeScriptInput returns. The old text still being there shows
  // that the empty actor was refused before any result was handed out.
  EXPECT_EQ(refusalOf([&] { written = encodeScriptInput(noActor); }), kInvalid);
  EXPECT_EQ(written, "untouched");
}

}  // namespace
}  // namespace yorl::scriptProtocol
