// The "script.event" message: outputs with their effect placement and daily prize rules, ended and error payloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/protocol/script_event.h"
#include "tests/script/protocol/protocol_fixture.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;
using test::kInteraction;
using test::kInvalid;
using test::refusalOf;

json audio() { return {{"kind", "audio"}, {"sample", "bell"}}; }
json ack() { return {{"kind", "await_acknowledgement"}, {"requestId", "a1"}}; }
json close() { return {{"kind", "close"}}; }
json rest() { return {{"kind", "rest"}, {"requestId", "r1"}, {"sourceId", "pedlar"}}; }
// Used for the effect and for the prize record alike, so the two requests are equal unless a test
// gives them different "earned" values.
json prizeRequest(bool earned) { return {{"requestId", "p1"}, {"sourceId", "pedlar"}, {"earned", earned}}; }
json dailyPrize(bool earned) { return {{"kind", "daily_prize"}, {"request", prizeRequest(earned)}}; }
// The smallest menu used here: one option, empty parameter maps and an explicit null for the
// absent grid.
json menu() {
  return {{"kind", "menu"},
          {"id", "main"},
          {"presentation", "menu"},
          {"back", "cancel"},
          {"grid", nullptr},
          {"options", json::array({{{"id", "a"},
                                    {"key", "o.a"},
                                    {"descriptionKey", "o.a.d"},
                                    {"parameters", json::object()},
                                    {"descriptionParameters", json::object()}}})}};
}

// An accepted output whose effects and prize are up to the caller. Without a prize the member is
// still present as null.
json output(json effects, json prize = nullptr) {
  return {{"type", "script.output"},
          {"interactionId", kInteraction},
          {"interactionGeneration", 1},
          {"inputSequence", 2},
          {"token", {{"session", 3}, {"step", 4}}},
          {"effects", std::move(effects)},
          {"prize", std::move(prize)},
          {"duplicate", false}};
}

// The default day is 29 February of a leap year, so it also shows that the date check knows leap
// days.
json prize(bool earned, std::string day = "20240229") {
  return {{"sequence", 9}, {"request", prizeRequest(earned)}, {"calendarZone", "Europe/Berlin"}, {"calendarDay", day}};
}

// Passes the payload text without an envelope and with a predicate that knows any key, so header
// rules and unknown text references play no part in the result.
std::string refusalOfEvent(const json& p) {
  return refusalOf([&] { decodeScriptEventPayload(p.dump(), test::kAnyKey); });
}

TEST(ScriptProtocolEvent, EffectPlacement) {
  struct Case {
    const char* name;
    json effects;
    bool accepted;
  };
  // Order and company both count. Audio needs a message but may come before or after it; an
  // acknowledgement needs a message ahead of it and may not follow a close; nothing in these rows
  // may follow a menu or a close; a rest stands by itself. Saving may precede a message.
  const std::vector<Case> cases = {
      {"empty", json::array(), true},
      {"menu then message", json::array({menu(), test::messageJson()}), false},
      {"message audio ack", json::array({test::messageJson(), audio(), ack()}), true},
      {"ack alone", json::array({ack()}), false},
      {"message close message", json::array({test::messageJson(), close(), test::messageJson()}), false},
      {"audio without message", json::array({audio()}), false},
      {"audio then message", json::array({audio(), test::messageJson()}), true},
      {"rest alone", json::array({rest()}), true},
      {"rest with message", json::array({test::messageJson(), rest()}), false},
      {"message then menu", json::array({test::messageJson(), menu()}), true},
      {"ack after menu", json::array({test::messageJson(), close(), ack()}), false},
      {"continue save free", json::array({{{"kind", "continue_save"}}, test::messageJson()}), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(refusalOfEvent(output(c.effects)), c.accepted ? "" : std::string(kInvalid)) << c.name;
}

TEST(ScriptProtocolEvent, AtMostThirtyTwoEffectsInReaderAndWriter) {
  json effects = json::array();
  for (int i = 0; i < 32; ++i) effects.push_back(test::messageJson());
  EXPECT_EQ(refusalOfEvent(output(effects)), "");
  effects.push_back(test::messageJson());
  EXPECT_EQ(refusalOfEvent(output(effects)), kInvalid);

  // The reader would refuse 33 effects, so the record for the writer is decoded from an empty
  // output and filled afterwards. Its other members stay valid, which leaves the count as the
  // reason for refusal.
  ScriptOutput record = std::get<ScriptOutput>(decodeScriptEventPayload(output(json::array()).dump(), test::kAnyKey));
  record.effects.assign(33, ScriptMessage{"npc.hello", {}, std::nullopt});
  EXPECT_EQ(refusalOf([&] { encodeScriptOutput(record); }), kInvalid);
}

TEST(ScriptProtocolEvent, PrizeMustMatchItsOneEffect) {
  struct Case {
    const char* name;
    json effects;
    json prize;
    std::string refusal;
  };
  // A prize and a single daily prize effect require each other, and their requests must be equal,
  // "earned" included. Days fail in two ways: text that is not eight digits gets the general
  // refusal, while eight digits that name no real day get the calendar's own. For example,
  // "2024-229" has the right length but a hyphen, and 20230229 is all digits but 2023 has no such
  // day.
  const std::vector<Case> cases = {
      {"matching", json::array({dailyPrize(true)}), prize(true), ""},
      {"no prize with daily prize effect", json::array({dailyPrize(true)}), nullptr, std::string(kInvalid)},
      {"prize without effect", json::array(), prize(true), std::string(kInvalid)},
      {"prize with two effects", json::array({test::messageJson(), dailyPrize(true)}), prize(true),
       std::string(kInvalid)},
      {"earned differs", json::array({dailyPrize(false)}), prize(true), std::string(kInvalid)},
      {"common year", json::array({dailyPrize(true)}), prize(true, "20230229"), "Calendar date out of range"},
      {"year zero", json::array({dailyPrize(true)}), prize(true, "00000101"), "Calendar date out of range"},
      {"seven digits", json::array({dailyPrize(true)}), prize(true, "2024022"), std::string(kInvalid)},
      {"nine digits", json::array({dailyPrize(true)}), prize(true, "202402290"), std::string(kInvalid)},
      {"hyphen", json::array({dailyPrize(true)}), prize(true, "2024-229"), std::string(kInvalid)},
  };
  for (const Case& c : cases) EXPECT_EQ(refusalOfEvent(output(c.effects, c.prize)), c.refusal) << c.name;
  json noZone = prize(true);
  // An empty zone is refused as a malformed message, whereas a name that is no known zone gets a
  // separate text.
  noZone["calendarZone"] = "";
  EXPECT_EQ(refusalOfEvent(output(json::array({dailyPrize(true)}), noZone)), kInvalid);
  noZone["calendarZone"] = "Nowhere/Town";
  EXPECT_EQ(refusalOfEvent(output(json::array({dailyPrize(true)}), noZone)), "Unsupported calendar zone");
}

TEST(ScriptProtocolEvent, OutputMembers) {
  // The number 0 is not taken for false, the token allows no further member, and steps count from
  // 1.
  json numberDuplicate = output(json::array());
  numberDuplicate["duplicate"] = 0;
  json extraToken = output(json::array());
  extraToken["token"]["extra"] = 1;
  json stepZero = output(json::array());
  stepZero["token"]["step"] = 0;
  for (const json& p : {numberDuplicate, extraToken, stepZero}) EXPECT_EQ(refusalOfEvent(p), kInvalid) << p.dump();
}

TEST(ScriptProtocolEvent, EndedAndErrorWords) {
  const json ended{{"type", "script.ended"},
                   {"interactionId", kInteraction},
                   {"interactionGeneration", 1},
                   {"reason", "package_changed"}};
  EXPECT_EQ(std::get<ScriptEnded>(decodeScriptEventPayload(ended.dump(), test::kAnyKey)).reason,
            ScriptEndReason::package_changed);
  // An error names the input it answers by its sequence and carries no interaction id, unlike the
  // ended payload.
  const json error{{"type", "script.error"}, {"inputSequence", 4}, {"code", "busy"}};
  EXPECT_EQ(std::get<ScriptError>(decodeScriptEventPayload(error.dump(), test::kAnyKey)).code, ScriptErrorCode::busy);
  // End reasons and error codes are separate word lists: "busy" is a valid code but no reason, and
  // "moved" is a valid reason but no code.
  json endedBusy = ended;
  endedBusy["reason"] = "busy";
  json errorMoved = error;
  errorMoved["code"] = "moved";
  json inputType = error;
  inputType["type"] = "script.input";
  for (const json& p : {endedBusy, errorMoved, inputType}) EXPECT_EQ(refusalOfEvent(p), kInvalid) << p.dump();
  // The payload is a valid event, as shown above, but this reader takes outputs and nothing else.
  EXPECT_EQ(refusalOf([&] { decodeScriptOutputPayload(ended.dump(), test::kAnyKey); }), kInvalid);
  // The cast yields a value the writer must refuse instead of putting some word in the text. The
  // same goes for the error code below.
  EXPECT_EQ(refusalOf([] {
              encodeScriptEnded(ScriptEnded{kInteraction, 1, static_cast<ScriptEndReason>(5)});
            }),
            kInvalid);
  EXPECT_EQ(refusalOf([] { encodeScriptError(ScriptError{1, static_cast<ScriptErrorCode>(4)}); }), kInvalid);
}

TEST(ScriptProtocolEvent, MessagesRoundTripWithStableBytes) {
  // Between them the payloads cover the three event types, and the outputs include explicit nulls
  // for prize, grid and count.
  const std::vector<json> payloads = {
      output(json::array({test::messageJson(), audio(), ack()})),
      output(json::array({dailyPrize(false)}), prize(false)),
      output(json::array({test::messageJson(), menu()})),
      {{"type", "script.ended"}, {"interactionId", kInteraction}, {"interactionGeneration", 7}, {"reason", "moved"}},
      {{"type", "script.error"}, {"inputSequence", 4}, {"code", "expired"}},
  };
  for (const json& p : payloads) {
    // The record comes from the reader, so the test does not have to build the nested effects by
    // hand. The header is added afterwards because the payload text has none.
    const ScriptEventMessage message{test::header(), decodeScriptEventPayload(p.dump(), test::kAnyKey)};
    const std::string text = encodeScriptEvent(message, test::kAnyKey);
    EXPECT_EQ(decodeScriptEvent(text, test::kAnyKey), message) << p.dump();
    // Writing what was read gives the same bytes again, so the text can be compared as it stands.
    EXPECT_EQ(encodeScriptEvent(decodeScriptEvent(text, test::kAnyKey), test::kAnyKey), text);
    // Compares with the JSON the test began with. A round trip alone would miss a member that
    // reader and writer both drop, such as a null prize.
    EXPECT_EQ(json::parse(text)["payload"], p);
  }
}

}  // namespace
}  // namespace yorl::scriptProtocol
