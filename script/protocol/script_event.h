// The "script.event" message: what the game server tells the client about a running script interaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "script/protocol/protocol_json.h"
#include "script/protocol/script_effect_json.h"
#include "script/script_effects.h"

namespace yorl::scriptProtocol {

// Declares the values of one script event message and the functions that turn them into text and
// back. A message is an EnvelopeHeader plus exactly one of an output, an ending or an error. The
// functions work at three levels: the whole message, the event payload alone and an output alone.
// Each of those takes a TextRefPredicate from the caller.
struct ScriptStepToken {
  std::uint64_t session = 1;
  std::uint64_t step = 1;

  bool operator==(const ScriptStepToken&) const = default;
};

struct ScriptPrize {
  std::uint64_t sequence = 1;
  DailyPrizeRequest request;
  // A zone of the calendar zone table.
  std::string calendarZone;
  // YYYYMMDD of a valid date, kept as read.
  std::string calendarDay;

  bool operator==(const ScriptPrize&) const = default;
};

struct ScriptOutput {
  std::string interactionId;
  std::uint64_t interactionGeneration = 1;
  std::uint64_t inputSequence = 1;
  ScriptStepToken token;
  // At most 32, obeying the placement rules of the effect kinds.
  std::vector<ScriptEffect> effects;
  // Empty when the output carries no prize. An output with a default ScriptPrize is not equal to
  // one with none.
  std::optional<ScriptPrize> prize;
  bool duplicate = false;

  // Compares the effects in order and includes the duplicate flag, so a repeat that differs only
  // in that flag is unequal to the first output.
  bool operator==(const ScriptOutput&) const = default;
};

// The numbers are written out, so reordering the names does not change their codes.
enum class ScriptEndReason : std::uint32_t {
  cancelled = 0,
  moved = 1,
  disconnected = 2,
  expired = 3,
  package_changed = 4
};
enum class ScriptErrorCode : std::uint32_t { unavailable = 0, busy = 1, invalid = 2, expired = 3 };

struct ScriptEnded {
  std::string interactionId;
  std::uint64_t interactionGeneration = 1;
  ScriptEndReason reason = ScriptEndReason::cancelled;

  bool operator==(const ScriptEnded&) const = default;
};

struct ScriptError {
  std::uint64_t inputSequence = 1;
  ScriptErrorCode code = ScriptErrorCode::unavailable;

  bool operator==(const ScriptError&) const = default;
};

using ScriptEvent = std::variant<ScriptOutput, ScriptEnded, ScriptError>;

struct ScriptEventMessage {
  EnvelopeHeader header;
  ScriptEvent event;

  bool operator==(const ScriptEventMessage&) const = default;
};

std::string encodeScriptEvent(const ScriptEventMessage& message, const TextRefPredicate& predicate);
ScriptEventMessage decodeScriptEvent(std::string_view text, const TextRefPredicate& predicate);
std::string encodeScriptEventPayload(const ScriptEvent& event, const TextRefPredicate& predicate);
ScriptEvent decodeScriptEventPayload(std::string_view text, const TextRefPredicate& predicate);
std::string encodeScriptOutputPayload(const ScriptOutput& output, const TextRefPredicate& predicate);
ScriptOutput decodeScriptOutputPayload(std::string_view text, const TextRefPredicate& predicate);

// These three return a json value instead of text and take no predicate.
nlohmann::json encodeScriptOutput(const ScriptOutput& output);
nlohmann::json encodeScriptEnded(const ScriptEnded& ended);
nlohmann::json encodeScriptError(const ScriptError& error);

}  // namespace yorl::scriptProtocol
