// The "script.input" message: the player's answers to a script interaction that runs on the game server.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "script/protocol/protocol_json.h"
#include "script/script_types.h"

namespace yorl::scriptProtocol {

struct ScriptBeginInput {
  std::uint64_t sequence = 1;
  std::string actor;
  // A zone of the calendar zone table.
  std::string zone;
  std::string accountId;
  ScriptContextMap context;

  bool operator==(const ScriptBeginInput&) const = default;
};

struct ScriptChooseInput {
  std::string interactionId;
  std::uint64_t sequence = 1;
  std::string menu;
  std::string option;
  ScriptContextMap context;

  bool operator==(const ScriptChooseInput&) const = default;
};

struct ScriptBackInput {
  std::string interactionId;
  std::uint64_t sequence = 1;
  ScriptContextMap context;

  bool operator==(const ScriptBackInput&) const = default;
};

enum class DailyPrizeOutcome : std::uint32_t { awarded = 0, bag_full = 1, daily = 2, date_error = 3, none = 4 };

struct ScriptAckInput {
  std::string interactionId;
  std::uint64_t sequence = 1;
  std::uint64_t prizeSequence = 1;
  DailyPrizeOutcome outcome = DailyPrizeOutcome::awarded;

  bool operator==(const ScriptAckInput&) const = default;
};

// The outcome of a rest: status 0 applied, 1 unavailable (which heals nobody).
struct RestResult {
  std::uint32_t status = 0;
  std::uint32_t healedCount = 0;

  bool operator==(const RestResult&) const = default;
};

// Outcome codes of the services; on the wire only the number travels, beside the service word.
struct ExcavationOutcomeCode {
  std::int32_t code = 0;
  bool operator==(const ExcavationOutcomeCode&) const = default;
};
struct TransactionOutcomeCode {
  std::int32_t code = 0;
  bool operator==(const TransactionOutcomeCode&) const = default;
};
struct ContactOutcomeCode {
  std::int32_t code = 0;
  bool operator==(const ContactOutcomeCode&) const = default;
};
struct TrainerOutcomeCode {
  std::int32_t code = 0;
  bool operator==(const TrainerOutcomeCode&) const = default;
};
struct WildOutcomeCode {
  std::int32_t code = 0;
  bool operator==(const WildOutcomeCode&) const = default;
};

// In the order shop, excavation, personal_transaction, contact, rest, trainer, wild.
using ScriptServiceOutcome = std::variant<ScriptShopOutcome, ExcavationOutcomeCode, TransactionOutcomeCode,
                                          ContactOutcomeCode, RestResult, TrainerOutcomeCode, WildOutcomeCode>;

struct ScriptServiceResultInput {
  std::string interactionId;
  std::uint64_t sequence = 1;
  std::string requestId;
  ScriptServiceOutcome outcome;
  ScriptContextMap context;

  bool operator==(const ScriptServiceResultInput&) const = default;
};

struct ScriptAcknowledgeInput {
  std::string interactionId;
  std::uint64_t sequence = 1;
  std::string requestId;
  ScriptContextMap context;

  bool operator==(const ScriptAcknowledgeInput&) const = default;
};

struct ScriptGridInput {
  std::string interactionId;
  std::uint64_t sequence = 1;
  ScriptGridControl control = ScriptGridControl::save;
  // 0 to 15.
  std::int32_t cell = 0;
  ScriptContextMap context;

  bool operator==(const ScriptGridInput&) const = default;
};

using ScriptInput = std::variant<ScriptBeginInput, ScriptChooseInput, ScriptBackInput, ScriptAckInput,
                                 ScriptServiceResultInput, ScriptAcknowledgeInput, ScriptGridInput>;

struct ScriptInputMessage {
  EnvelopeHeader header;
  ScriptInput input;

  bool operator==(const ScriptInputMessage&) const = default;
};

std::string encodeScriptInput(const ScriptInputMessage& message);
ScriptInputMessage decodeScriptInput(std::string_view text);
std::string encodeScriptInputPayload(const ScriptInput& input);
ScriptInput decodeScriptInputPayload(std::string_view text);

nlohmann::json encodeScriptBegin(const ScriptBeginInput& input);
nlohmann::json encodeScriptChoose(const ScriptChooseInput& input);
nlohmann::json encodeScriptBack(const ScriptBackInput& input);
// std::invalid_argument "Invalid daily prize outcome" for a code above 4.
nlohmann::json encodeScriptAck(const ScriptAckInput& input);
nlohmann::json encodeServiceResult(const ScriptServiceResultInput& input);
nlohmann::json encodeScriptAcknowledge(const ScriptAcknowledgeInput& input);
nlohmann::json encodeGridControl(const ScriptGridInput& input);

// "Invalid rest result" for status 1 with a healedCount other than 0.
RestResult decodeRestResult(const nlohmann::json& value);
// "Invalid rest result" for any record outside the rule.
nlohmann::json encodeRestResult(const RestResult& result);
DailyPrizeOutcome decodeDailyPrizeOutcome(const nlohmann::json& value);

// The zone must be in the calendar zone table: std::invalid_argument "Unsupported calendar zone".
std::string readCalendarZone(const nlohmann::json& value);

}  // namespace yorl::scriptProtocol
