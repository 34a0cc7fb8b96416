// Reading and writing of the "script.event" message with its output, ended and error payloads.
#include "script/protocol/script_event.h"

#include "core/calendar/calendar_days.h"
#include "script/protocol/script_input.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;

// Reads and writes script events, which are an output, an end or an error, both as bare payload
// text and inside the room envelope. Decoding goes from text to JSON, picks the payload by its
// "type" word, and for an output checks each effect, then the batch, then its match with the
// prize. Encoding builds the JSON with few checks, writes it and decodes the result again, so a
// text is returned only if the reader accepts it. The text functions are therefore the strict way
// out, while the functions that return JSON leave most rules unchecked. The word's position here
// is also the case number in decodeScriptEventPayload.
constexpr std::string_view kEventPayloadWords[] = {"script.output", "script.ended", "script.error"};
// The position is the numeric value of ScriptEndReason, used as an index when writing and cast
// back when reading. Reordering either the words or the enum alone would swap reasons without an
// error.
constexpr std::string_view kEndReasonWords[] = {"cancelled", "moved", "disconnected", "expired", "package_changed"};
// Tied by position to the values of ScriptErrorCode in the same way.
constexpr std::string_view kErrorCodeWords[] = {"unavailable", "busy", "invalid", "expired"};

template <class T>
bool is(const ScriptEffect& effect) {
  return std::holds_alternative<T>(effect);
}

// Where each kind of effect may stand in one batch.
void checkEffectList(const std::vector<ScriptEffect>& effects) {
  // Messages are looked for in the whole batch first, because an audio effect may stand before its
  // message: audio then message passes, audio alone does not.
  bool anyMessage = false;
  for (const ScriptEffect& effect : effects) anyMessage = anyMessage || is<ScriptMessage>(effect);
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const ScriptEffect& effect = effects[i];
    const bool last = i + 1 == effects.size();
    if (is<RequestDailyPrize>(effect) || is<RequestShop>(effect) || is<RequestExcavation>(effect) ||
        is<RequestPersonalTransaction>(effect) || is<RequestContact>(effect) || is<RequestRest>(effect) ||
        is<RequestTrainer>(effect) || is<RequestWild>(effect)) {
      // A request must be the only effect of its batch, not even accompanied by a message.
      if (effects.size() != 1) invalidMessage();
    } else if (is<ScriptMenu>(effect) || is<ScriptClose>(effect)) {
      // Being last also limits a batch to one of these: with a menu and then a close, the menu is
      // not last and is refused.
      if (!last) invalidMessage();
    } else if (is<ScriptAwaitAcknowledgement>(effect)) {
      // The acknowledgement ends the batch and needs something before it, and the loop allows only
      // messages and audio there. Audio then acknowledgement still fails, since the audio rule
      // wants a message.
      if (!last || i == 0) invalidMessage();
      for (std::size_t j = 0; j < i; ++j)
        if (!is<ScriptMessage>(effects[j]) && !is<ScriptAudio>(effects[j])) invalidMessage();
    } else if (is<ScriptAudio>(effect)) {
      if (!anyMessage) invalidMessage();
    }
  }
}

// Checks a day written as eight digits, year, month, day, and returns the text unchanged.
std::string readCalendarDay(const json& value) {
  std::string day = readProtocolText(value, false);
  if (day.size() != 8) invalidMessage();
  // Must precede std::stoi, which would accept signs and leading spaces, so that "+4" would pass
  // as a month.
  for (char c : day)
    if (c < '0' || c > '9') invalidMessage();
  const auto number = [&](std::size_t at, std::size_t length) { return std::stoi(day.substr(at, length)); };
  // The result is dropped; the call serves only to let makeCalendarDay refuse the date. "20240315"
  // is passed as 2024, 3, 15.
  makeCalendarDay(number(0, 4), number(4, 2), number(6, 2));
  return day;
}

ScriptOutput readOutput(const json& value, const TextRefPredicate& predicate) {
  requireKeys(value, {"type", "interactionId", "interactionGeneration", "inputSequence", "token", "effects", "prize",
                      "duplicate"});
  ScriptOutput output;
  output.interactionId = readInteractionId(value["interactionId"]);
  output.interactionGeneration = readPositiveInteger(value["interactionGeneration"]);
  output.inputSequence = readPositiveInteger(value["inputSequence"]);
  const json& token = value["token"];
  requireKeys(token, {"session", "step"});
  output.token.session = readPositiveInteger(token["session"]);
  output.token.step = readPositiveInteger(token["step"]);
  output.duplicate = readBoolean(value["duplicate"]);
  const json& effects = value["effects"];
  // An empty list is accepted here, and checkEffectList has nothing to object to in it.
  if (!effects.is_array() || effects.size() > kScriptEffectLimit) invalidMessage();
  for (const json& effect : effects) output.effects.push_back(decodeEffect(effect, predicate));
  checkEffectList(output.effects);
  const json& prize = value["prize"];
  if (!prize.is_null()) {
    requireKeys(prize, {"sequence", "request", "calendarZone", "calendarDay"});
    ScriptPrize record;
    record.sequence = readPositiveInteger(prize["sequence"]);
    record.request = decodeDailyPrizeRequest(prize["request"]);
    record.calendarZone = readCalendarZone(prize["calendarZone"]);
    record.calendarDay = readCalendarDay(prize["calendarDay"]);
    output.prize = std::move(record);
  }
  // Prize and effect go together: a prize needs exactly one effect, a daily prize request equal to
  // the one in the prize, and without a prize no such effect may appear.
  if (output.prize) {
    if (output.effects.size() != 1 || !is<RequestDailyPrize>(output.effects.front()) ||
        std::get<RequestDailyPrize>(output.effects.front()) != output.prize->request)
      invalidMessage();
  } else {
    for (const ScriptEffect& effect : output.effects)
      if (is<RequestDailyPrize>(effect)) invalidMessage();
  }
  return output;
}

// Selects by the variant's index, so the order of alternatives in ScriptEvent must stay output,
// ended, error.
json eventPayloadObject(const ScriptEvent& event) {
  switch (event.index()) {
    case 0:
      return encodeScriptOutput(std::get<0>(event));
    case 1:
      return encodeScriptEnded(std::get<1>(event));
    default:
      return encodeScriptError(std::get<2>(event));
  }
}

}  // namespace

// Tests only the number of effects itself. The batch order and the match between prize and effect
// are checked when encodeScriptEventPayload reads the text back.
json encodeScriptOutput(const ScriptOutput& output) {
  if (output.effects.size() > kScriptEffectLimit) invalidMessage();
  json effects = json::array();
  for (const ScriptEffect& effect : output.effects) effects.push_back(encodeEffect(effect));
  json prize = nullptr;
  if (output.prize)
    prize = json{{"sequence", output.prize->sequence},
                 {"request", encodeDailyPrizeRequest(output.prize->request)},
                 {"calendarZone", output.prize->calendarZone},
                 {"calendarDay", output.prize->calendarDay}};
  return json{{"type", kEventPayloadWords[0]},
              {"interactionId", output.interactionId},
              {"interactionGeneration", output.interactionGeneration},
              {"inputSequence", output.inputSequence},
              {"token", json{{"session", output.token.session}, {"step", output.token.step}}},
              {"effects", std::move(effects)},
              {"prize", std::move(prize)},
              {"duplicate", output.duplicate}};
}

json encodeScriptEnded(const ScriptEnded& ended) {
  const auto reason = static_cast<std::uint32_t>(ended.reason);
  // The cast to unsigned turns a negative value into a large one, -1 into 4294967295, so one
  // comparison guards the table index at both ends.
  if (reason > 4) invalidMessage();
  return json{{"type", kEventPayloadWords[1]},
              {"interactionId", ended.interactionId},
              {"interactionGeneration", ended.interactionGeneration},
              {"reason", kEndReasonWords[reason]}};
}

json encodeScriptError(const ScriptError& error) {
  const auto code = static_cast<std::uint32_t>(error.code);
  if (code > 3) invalidMessage();
  return json{{"type", kEventPayloadWords[2]}, {"inputSequence", error.inputSequence}, {"code", kErrorCodeWords[code]}};
}

ScriptEvent decodeScriptEventPayload(std::string_view text, const TextRefPredicate& predicate) {
  const json value = parseProtocolText(text);
  if (!value.is_object() || !value.contains("type")) invalidMessage();
  // codeOfWord refuses unknown words, so it yields 0, 1 or 2 and the default branch is the error
  // payload.
  switch (codeOfWord(kEventPayloadWords, readProtocolText(value["type"], false))) {
    case 0:
      return readOutput(value, predicate);
    case 1: {
      requireKeys(value, {"type", "interactionId", "interactionGeneration", "reason"});
      ScriptEnded ended;
      ended.reason =
          static_cast<ScriptEndReason>(codeOfWord(kEndReasonWords, readProtocolText(value["reason"], false)));
      ended.interactionId = readInteractionId(value["interactionId"]);
      ended.interactionGeneration = readPositiveInteger(value["interactionGeneration"]);
      return ended;
    }
    default: {
      requireKeys(value, {"type", "inputSequence", "code"});
      ScriptError error;
      error.code = static_cast<ScriptErrorCode>(codeOfWord(kErrorCodeWords, readProtocolText(value["code"], false)));
      error.inputSequence = readPositiveInteger(value["inputSequence"]);
      return error;
    }
  }
}

// The predicate takes part in writing too, because the read-back asks it about the text
// references; an event with an unknown reference is refused here.
std::string encodeScriptEventPayload(const ScriptEvent& event, const TextRefPredicate& predicate) {
  std::string text = writeProtocolText(eventPayloadObject(event));
  decodeScriptEventPayload(text, predicate);
  return text;
}

std::string encodeScriptOutputPayload(const ScriptOutput& output, const TextRefPredicate& predicate) {
  return encodeScriptEventPayload(ScriptEvent{output}, predicate);
}

// Accepts the output payload only; a well-formed ended or error payload gets the protocol error as
// well.
ScriptOutput decodeScriptOutputPayload(std::string_view text, const TextRefPredicate& predicate) {
  ScriptEvent event = decodeScriptEventPayload(text, predicate);
  if (!std::holds_alternative<ScriptOutput>(event)) invalidMessage();
  return std::get<ScriptOutput>(std::move(event));
}

ScriptEventMessage decodeScriptEvent(std::string_view text, const TextRefPredicate& predicate) {
  const json value = parseProtocolText(text);
  ScriptEventMessage message;
  message.header = decodeEnvelope(value, "script.event");
  // The payload is written out again and parsed on its own, so it passes through the same reader
  // as a bare payload. decodeEnvelope has to run first, since it checks the members that this
  // lookup relies on.
  message.event = decodeScriptEventPayload(writeProtocolText(value["payload"]), predicate);
  return message;
}

// The payload is checked alone and then again within the envelope. The second check matters for
// size: a payload just under the 65536 byte limit passes alone but is refused once the envelope
// members push the message over it.
std::string encodeScriptEvent(const ScriptEventMessage& message, const TextRefPredicate& predicate) {
  const std::string payload = encodeScriptEventPayload(message.event, predicate);
  std::string text = writeProtocolText(encodeEnvelope(message.header, "script.event", payload));
  decodeScriptEvent(text, predicate);
  return text;
}

}  // namespace yorl::scriptProtocol
