// Reading and writing of the "script.input" message and its seven payload kinds.
#include "script/protocol/script_input.h"

#include <stdexcept>

#include "core/calendar/calendar_zone.h"

namespace yorl::scriptProtocol {
namespace {

using nlohmann::json;

// Turns script inputs into JSON text and back, refusing values that break the rules of their kind.
// A word's position in this table is also the index of its alternative in ScriptInput and its case
// number in decodeScriptInputPayload, so all three orders must change together. The single
// encoders only build objects. encodeScriptInputPayload and encodeScriptInput then decode their
// own text before returning it, so the reading rules also guard what is written. decodeScriptInput
// takes the envelope apart first and passes the payload on.
constexpr std::string_view kInputPayloadWords[] = {"script.begin",       "script.choose",         "script.back",
                                                   "script.ack",         "script.service_result", "script.acknowledge",
                                                   "script.grid_control"};
// Positions must match the alternatives of ScriptServiceOutcome, because encodeServiceResult picks
// the word by outcome.index(). For example, "rest" is word 4 and RestResult is alternative 4.
constexpr std::string_view kServiceWords[] = {"shop",    "excavation", "personal_transaction", "contact", "rest",
                                              "trainer", "wild"};
// The largest code of each service, in the order of the service words (rest has its own record).
constexpr std::int64_t kLargestServiceCode[] = {1, 11, 4, 5, 0, 3, 3};
constexpr std::string_view kPrizeOutcomeWords[] = {"awarded", "bag_full", "daily", "date_error", "none"};
// The position is the numeric value of the ScriptGridControl, for writing as well as reading.
constexpr std::string_view kGridControlWords[] = {"save", "quick_save", "back"};

[[noreturn]] void invalidRestResult() { throw std::invalid_argument("Invalid rest result"); }

// The service number is a position in kServiceWords. Rest leaves first because its outcome is an
// object, not a number, so its 0 in kLargestServiceCode is never used as a limit. With 4 gone, the
// default case stands for 6, wild.
ScriptServiceOutcome serviceOutcome(std::size_t service, const json& value) {
  if (service == 4) return decodeRestResult(value);
  // The limit depends on the service: contact (3) takes 0 to 5, shop (0) only 0 or 1. With the
  // range applied first, the narrowing to 32 bits loses nothing.
  const auto code = static_cast<std::int32_t>(readIntegerInRange(value, 0, kLargestServiceCode[service]));
  switch (service) {
    case 0:
      return static_cast<ScriptShopOutcome>(code);
    case 1:
      return ExcavationOutcomeCode{code};
    case 2:
      return TransactionOutcomeCode{code};
    case 3:
      return ContactOutcomeCode{code};
    case 5:
      return TrainerOutcomeCode{code};
    default:
      return WildOutcomeCode{code};
  }
}

// Writes a rest as an object and the other outcomes as a bare number. The lambda names json as its
// return type because std::visit needs the same type from every alternative. Code limits are not
// applied here but when encodeScriptInputPayload reads its text back.
json serviceOutcomeJson(const ScriptServiceOutcome& outcome) {
  return std::visit(
      [](const auto& alternative) -> json {
        using T = std::decay_t<decltype(alternative)>;
        if constexpr (std::is_same_v<T, RestResult>)
          return encodeRestResult(alternative);
        else if constexpr (std::is_same_v<T, ScriptShopOutcome>)
          return static_cast<std::int64_t>(alternative);
        else
          return static_cast<std::int64_t>(alternative.code);
      },
      outcome);
}

// The case numbers follow the order of the ScriptInput variant. A valueless variant would also
// reach the default case, where std::get throws std::bad_variant_access.
json inputPayloadObject(const ScriptInput& input) {
  switch (input.index()) {
    case 0:
      return encodeScriptBegin(std::get<0>(input));
    case 1:
      return encodeScriptChoose(std::get<1>(input));
    case 2:
      return encodeScriptBack(std::get<2>(input));
    case 3:
      return encodeScriptAck(std::get<3>(input));
    case 4:
      return encodeServiceResult(std::get<4>(input));
    case 5:
      return encodeScriptAcknowledge(std::get<5>(input));
    default:
      return encodeGridControl(std::get<6>(input));
  }
}

}  // namespace

std::string readCalendarZone(const json& value) {
  std::string zone = readProtocolText(value, false);
  // Called only for its exception on an unknown zone. The index it finds is dropped and the text
  // is returned as read.
  calendarZoneIndex(zone);
  return zone;
}

RestResult decodeRestResult(const json& value) {
  // Must come before the lookups, since operator[] on a const json has no defined result for a key
  // that is absent.
  requireKeys(value, {"status", "healedCount"});
  RestResult result;
  result.status = static_cast<std::uint32_t>(readIntegerInRange(value["status"], 0, 1));
  result.healedCount = static_cast<std::uint32_t>(readIntegerInRange(value["healedCount"], 0, 6));
  // Status 0 with 6 healed and status 1 with 0 healed both pass, while status 1 with 3 healed is
  // refused although each number is within its own range.
  if (result.status == 1 && result.healedCount != 0) invalidRestResult();
  return result;
}

json encodeRestResult(const RestResult& result) {
  // Applies the same limits as decodeRestResult. Both fields are unsigned, so upper bounds are
  // enough.
  if (result.status > 1 || result.healedCount > 6 || (result.status == 1 && result.healedCount != 0))
    invalidRestResult();
  return json{{"status", result.status}, {"healedCount", result.healedCount}};
}

DailyPrizeOutcome decodeDailyPrizeOutcome(const json& value) {
  // The position of the word is the enum value, so "date_error" at position 3 becomes
  // DailyPrizeOutcome::date_error.
  return static_cast<DailyPrizeOutcome>(codeOfWord(kPrizeOutcomeWords, readProtocolText(value, false)));
}

// Copies the fields without checking them. The zone and account rules take effect when the payload
// text is decoded again.
json encodeScriptBegin(const ScriptBeginInput& input) {
  return json{{"type", kInputPayloadWords[0]}, {"sequence", input.sequence},
              {"actor", input.actor},          {"zone", input.zone},
              {"accountId", input.accountId},  {"context", encodeContext(input.context)}};
}

json encodeScriptChoose(const ScriptChooseInput& input) {
  return json{{"type", kInputPayloadWords[1]}, {"interactionId", input.interactionId},
              {"sequence", input.sequence},    {"menu", input.menu},
              {"option", input.option},        {"context", encodeContext(input.context)}};
}

json encodeScriptBack(const ScriptBackInput& input) {
  return json{{"type", kInputPayloadWords[2]},
              {"interactionId", input.interactionId},
              {"sequence", input.sequence},
              {"context", encodeContext(input.context)}};
}

json encodeScriptAck(const ScriptAckInput& input) {
  const auto code = static_cast<std::uint32_t>(input.outcome);
  // Guards the table lookup below: the last word, "none", is at 4, and a cast value of 5 would
  // read past the end.
  if (code > 4) throw std::invalid_argument("Invalid daily prize outcome");
  return json{{"type", kInputPayloadWords[3]},
              {"interactionId", input.interactionId},
              {"sequence", input.sequence},
              {"prizeSequence", input.prizeSequence},
              {"outcome", kPrizeOutcomeWords[code]}};
}

// The service word and the outcome both come from the same variant, so they cannot disagree. The
// distinct code structs make this possible: the number 3 alone would not tell a trainer outcome
// from a wild one.
json encodeServiceResult(const ScriptServiceResultInput& input) {
  return json{{"type", kInputPayloadWords[4]},
              {"interactionId", input.interactionId},
              {"sequence", input.sequence},
              {"requestId", input.requestId},
              {"service", kServiceWords[input.outcome.index()]},
              {"outcome", serviceOutcomeJson(input.outcome)},
              {"context", encodeContext(input.context)}};
}

json encodeScriptAcknowledge(const ScriptAcknowledgeInput& input) {
  return json{{"type", kInputPayloadWords[5]},
              {"interactionId", input.interactionId},
              {"sequence", input.sequence},
              {"requestId", input.requestId},
              {"context", encodeContext(input.context)}};
}

json encodeGridControl(const ScriptGridInput& input) {
  const auto control = static_cast<std::uint32_t>(input.control);
  // Keeps the index inside the three control words. The cell is not checked here; its range is
  // applied when the text is read back.
  if (control > 2) invalidMessage();
  return json{{"type", kInputPayloadWords[6]},
              {"interactionId", input.interactionId},
              {"sequence", input.sequence},
              {"control", kGridControlWords[control]},
              {"cell", static_cast<std::int64_t>(input.cell)},
              {"context", encodeContext(input.context)}};
}

ScriptInput decodeScriptInputPayload(std::string_view text) {
  const json value = parseProtocolText(text);
  // An array or a plain number has no "type" to look up, so the shape is settled before the key is
  // used.
  if (!value.is_object() || !value.contains("type")) invalidMessage();
  const std::size_t kind = codeOfWord(kInputPayloadWords, readProtocolText(value["type"], false));
  // Each case checks the keys of its kind before it reads them, then returns its own struct, which
  // converts to the matching alternative of ScriptInput.
  switch (kind) {
    case 0: {
      requireKeys(value, {"type", "sequence", "actor", "zone", "accountId", "context"});
      ScriptBeginInput input;
      input.accountId = readAccountId(value["accountId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.actor = readProtocolText(value["actor"], false);
      input.zone = readCalendarZone(value["zone"]);
      input.context = context(value["context"]);
      return input;
    }
    case 1: {
      requireKeys(value, {"type", "interactionId", "sequence", "menu", "option", "context"});
      ScriptChooseInput input;
      input.interactionId = readInteractionId(value["interactionId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.menu = readProtocolText(value["menu"], false);
      input.option = readProtocolText(value["option"], false);
      input.context = context(value["context"]);
      return input;
    }
    case 2: {
      requireKeys(value, {"type", "interactionId", "sequence", "context"});
      ScriptBackInput input;
      input.interactionId = readInteractionId(value["interactionId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.context = context(value["context"]);
      return input;
    }
    case 3: {
      // The only kind without a context; the other six carry one.
      requireKeys(value, {"type", "interactionId", "sequence", "prizeSequence", "outcome"});
      ScriptAckInput input;
      input.outcome = decodeDailyPrizeOutcome(value["outcome"]);
      input.interactionId = readInteractionId(value["interactionId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.prizeSequence = readPositiveInteger(value["prizeSequence"]);
      return input;
    }
    case 4: {
      requireKeys(value, {"type", "interactionId", "sequence", "requestId", "service", "outcome", "context"});
      ScriptServiceResultInput input;
      input.interactionId = readInteractionId(value["interactionId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.requestId = readProtocolText(value["requestId"], false);
      input.context = context(value["context"]);
      // The service has to be known before the outcome is read, because it selects the limit and
      // the type. Outcome 5 is valid beside "contact" but out of range beside "trainer".
      const std::size_t service = codeOfWord(kServiceWords, readProtocolText(value["service"], false));
      input.outcome = serviceOutcome(service, value["outcome"]);
      return input;
    }
    case 5: {
      requireKeys(value, {"type", "interactionId", "sequence", "requestId", "context"});
      ScriptAcknowledgeInput input;
      input.interactionId = readInteractionId(value["interactionId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.requestId = readProtocolText(value["requestId"], false);
      input.context = context(value["context"]);
      return input;
    }
    default: {
      requireKeys(value, {"type", "interactionId", "sequence", "control", "cell", "context"});
      ScriptGridInput input;
      input.control =
          static_cast<ScriptGridControl>(codeOfWord(kGridControlWords, readProtocolText(value["control"], false)));
      input.interactionId = readInteractionId(value["interactionId"]);
      input.sequence = readPositiveInteger(value["sequence"]);
      input.cell = static_cast<std::int32_t>(readIntegerInRange(value["cell"], 0, 15));
      input.context = context(value["context"]);
      return input;
    }
  }
}

std::string encodeScriptInputPayload(const ScriptInput& input) {
  std::string text = writeProtocolText(inputPayloadObject(input));
  // The decoded value is thrown away; the call is there for its exceptions. A grid input with cell
  // 16, for example, is built without complaint by encodeGridControl and then meets the 0 to 15
  // range here.
  decodeScriptInputPayload(text);
  return text;
}

ScriptInputMessage decodeScriptInput(std::string_view text) {
  const json value = parseProtocolText(text);
  ScriptInputMessage message;
  message.header = decodeEnvelope(value, "script.input");
  // The payload is already parsed, but decodeScriptInputPayload takes text, so it is written out
  // again. This keeps one decoder for bare payloads and for payloads in an envelope.
  message.input = decodeScriptInputPayload(writeProtocolText(value["payload"]));
  return message;
}

std::string encodeScriptInput(const ScriptInputMessage& message) {
  const std::string payload = encodeScriptInputPayload(message.input);
  std::string text = writeProtocolText(encodeEnvelope(message.header, "script.input", payload));
  // Reads back the whole message, so the header is checked together with the payload. The payload
  // is decoded a second time here, after the check in encodeScriptInputPayload.
  decodeScriptInput(text);
  return text;
}

}  // namespace yorl::scriptProtocol
