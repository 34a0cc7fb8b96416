// What every message of the room's script protocol shares: the input policy, the readers of single members, the
// envelope, the written text form, message parameter maps and script context values. Every refusal throws
// std::invalid_argument "Invalid script protocol message" unless a reader names its own text.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"
#include "script/script_types.h"

namespace yorl::scriptProtocol {

// Whether a text reference names a text the caller knows; an empty function accepts nothing.
using TextRefPredicate = std::function<bool(std::string_view)>;

// The context handed to a script with an input.
using ScriptContextMap = ScriptContext;

// A message parameter map: literal texts and leaf text references by name.
using MessageParameters = std::map<std::string, ScriptParameter>;

inline constexpr std::size_t kMessageTextLimit = 65536;
inline constexpr std::size_t kSmallMessageTextLimit = 16384;
inline constexpr std::uint64_t kLargestProtocolInteger = 9007199254740991;
inline constexpr std::int64_t kLargestSignedProtocolInteger = 9007199254740991;

// The reader's policy for every text of the protocol, message and payload alike.
const JsonInputPolicy& protocolInputPolicy();

// Never returns: throws the protocol error.
[[noreturn]] void invalidMessage();

// Refuses a text over the limit before parsing, then parses it under protocolInputPolicy (the reader's own
// errors pass through).
nlohmann::json parseProtocolText(std::string_view text, std::size_t limit = kMessageTextLimit);

// Compact, members in byte order of their keys, UTF-8 unescaped; a string that is not UTF-8 is refused.
std::string writeProtocolText(const nlohmann::json& value);

// Well-formed UTF-8 of at most 2048 bytes without the refused controls, separators, direction marks and
// noncharacters.
bool isProtocolText(std::string_view text);

std::string readProtocolText(const nlohmann::json& value, bool allowEmpty);
void requireKeys(const nlohmann::json& value, std::initializer_list<std::string_view> required,
                 std::initializer_list<std::string_view> optional = {});
// The value of a member that requireKeys has shown to be there.
const nlohmann::json& member(const nlohmann::json& object, std::string_view key);
std::string readAccountId(const nlohmann::json& value);
std::uint64_t readPositiveInteger(const nlohmann::json& value);
std::int64_t readIntegerInRange(const nlohmann::json& value, std::int64_t minimum, std::int64_t maximum);
std::string readInteractionId(const nlohmann::json& value);
std::string readTextReference(const nlohmann::json& value, const TextRefPredicate& predicate);
bool readBoolean(const nlohmann::json& value);

// A predicate that accepts every well-formed key (context values carry keys the protocol cannot look up).
const TextRefPredicate& anyTextReference();

// The header of an enveloped message.
struct EnvelopeHeader {
  // A protocol text of 1 to 160 bytes.
  std::string room;
  // 1 to 20 ASCII digits, not all zeros; kept as written.
  std::string accountId;
  // 1 to 2^53 - 1.
  std::uint64_t generation = 1;

  bool operator==(const EnvelopeHeader&) const = default;
};

// Checks the five envelope members of a parsed message; the payload is left to the message's decoder.
EnvelopeHeader decodeEnvelope(const nlohmann::json& object, std::string_view expectedType);
// The message object of a payload text (parsed under the policy); the read-back of the whole message checks
// the rest.
nlohmann::json encodeEnvelope(const EnvelopeHeader& header, std::string_view type, std::string_view payloadText);

MessageParameters decodeMessageParameters(const nlohmann::json& value, const TextRefPredicate& predicate);
nlohmann::json encodeMessageParameters(const MessageParameters& parameters);

ScriptContextMap context(const nlohmann::json& value);
nlohmann::json encodeContext(const ScriptContextMap& map);
void writeContextValue(nlohmann::json& object, const std::string& name, bool value);
void writeContextValue(nlohmann::json& object, const std::string& name, std::int64_t value);
void writeContextValue(nlohmann::json& object, const std::string& name, const std::string& value);
void writeContextValue(nlohmann::json& object, const std::string& name, const ScriptTextRef& value);

// The word of a code in a table of words, and the code of a word; unknown ones are refused.
template <std::size_t N>
std::size_t codeOfWord(const std::string_view (&words)[N], std::string_view word) {
  for (std::size_t i = 0; i < N; ++i)
    if (words[i] == word) return i;
  invalidMessage();
}

}  // namespace yorl::scriptProtocol
