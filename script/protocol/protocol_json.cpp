// The shared readers and writers of the room's script protocol.
#include "script/protocol/protocol_json.h"

#include <stdexcept>

#include "script/script_text.h"

namespace yorl::scriptProtocol {
namespace {

// Holds the bounded parser, the strict field readers and the matching writers on which the
// protocol's messages are built. Text enters through parseProtocolText, which applies one shared
// input policy; the readers then check kind, range and form of single values, and decodeEnvelope,
// decodeMessageParameters and context combine them into structs. Failed checks end in
// invalidMessage, which throws, so the code after a check can rely on it. The only shared state is
// two constants built on first use, the policy and the accept-all predicate.
constexpr std::size_t kRoomMaxBytes = 160;
constexpr std::size_t kParameterLimit = 16;
// Counts bytes of names and values together over the whole parameter object, not for each
// parameter.
constexpr std::size_t kParameterBytesLimit = 2048;
constexpr std::size_t kContextMemberLimit = 128;
constexpr std::size_t kContextBytesLimit = 16384;

JsonInputPolicy makePolicy() {
  JsonInputPolicy policy;
  policy.inputByteLimit = 65536;
  policy.decodedTokenByteLimit = 2048;
  policy.containerDepthLimit = 16;
  policy.valueNodeLimit = 8192;
  policy.structureCostLimit = 4194304;
  policy.objectCost = 512;
  policy.arrayCost = 128;
  policy.keyCost = 256;
  policy.scalarCost = 32;
  policy.decodedByteCost = 1;
  // Duplicates have to be refused while parsing: a nlohmann::json object keeps one entry per key,
  // so the later readers could not notice a second one.
  policy.rejectDuplicateKeys = true;
  policy.requireObjectRoot = true;
  policy.rejectByteOrderMark = true;
  policy.rejectRawNul = true;
  policy.canonicalIntegers = true;
  policy.integerMagnitudeLimit = kLargestProtocolInteger;
  return policy;
}

}  // namespace

const JsonInputPolicy& protocolInputPolicy() {
  // Built once on first use and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing.
  static const JsonInputPolicy policy = makePolicy();
  return policy;
}

// Does not return. The readers depend on this, for example member, which dereferences its iterator
// right after the check.
void invalidMessage() { throw std::invalid_argument("Invalid script protocol message"); }

nlohmann::json parseProtocolText(std::string_view text, std::size_t limit) {
  // A caller can tighten the size with its own limit, but cannot widen it, since the policy's byte
  // limit applies as well.
  if (text.size() > limit) invalidMessage();
  return parseBoundedJson(text.data(), text.data() + text.size(), protocolInputPolicy());
}

std::string writeProtocolText(const nlohmann::json& value) {
  try {
    // Writes compact text with non-ASCII characters as plain UTF-8, not as escapes. The strict
    // handler makes invalid UTF-8 throw, which the catch turns into the protocol's own exception.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::type_error&) {
    invalidMessage();
  }
}

bool isProtocolText(std::string_view text) {
  // The limit is in bytes and is tested first, so overlong text is not scanned.
  return text.size() <= kScriptTextMaxBytes && scriptTextLength(text).has_value();
}

std::string readProtocolText(const nlohmann::json& value, bool allowEmpty) {
  if (!value.is_string()) invalidMessage();
  const auto& text = value.get_ref<const std::string&>();
  // Names and ids are read with allowEmpty false; nicknames and literal values may be empty.
  if ((!allowEmpty && text.empty()) || !isProtocolText(text)) invalidMessage();
  return text;
}

// Accepts a closed set of keys: each required one must be there, and a key in neither list is
// refused, not ignored. With sequence and team required, an additional key such as "note" fails
// the message.
void requireKeys(const nlohmann::json& value, std::initializer_list<std::string_view> required,
                 std::initializer_list<std::string_view> optional) {
  if (!value.is_object()) invalidMessage();
  for (std::string_view key : required)
    if (!value.contains(key)) invalidMessage();
  for (const auto& [key, unused] : value.items()) {
    bool listed = false;
    for (std::string_view k : required) listed = listed || k == key;
    for (std::string_view k : optional) listed = listed || k == key;
    if (!listed) invalidMessage();
  }
}

const nlohmann::json& member(const nlohmann::json& object, std::string_view key) {
  // Uses find because the const index operator has no defined result for a missing key.
  const auto it = object.find(key);
  if (it == object.end()) invalidMessage();
  return *it;
}

// Accepts 1 to 20 decimal digits that are not all zero. The id stays text, so "007" is accepted
// and keeps its zeros, while "000" is refused.
std::string readAccountId(const nlohmann::json& value) {
  std::string text = readProtocolText(value, false);
  if (text.size() > 20) invalidMessage();
  bool nonZero = false;
  for (char c : text) {
    if (c < '0' || c > '9') invalidMessage();
    nonZero = nonZero || c != '0';
  }
  if (!nonZero) invalidMessage();
  return text;
}

std::int64_t readIntegerInRange(const nlohmann::json& value, std::int64_t minimum, std::int64_t maximum) {
  std::int64_t number = 0;
  // Must be tested before is_number_integer, which is also true for unsigned numbers. Values above
  // INT64_MAX are stopped before the cast, where 9223372036854775808 would turn negative and could
  // slip under the maximum.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) invalidMessage();
    number = static_cast<std::int64_t>(u);
  } else if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
  } else {
    // Floating-point numbers end here too, so 3.0 is refused where 3 is accepted.
    invalidMessage();
  }
  if (number < minimum || number > maximum) invalidMessage();
  return number;
}

std::uint64_t readPositiveInteger(const nlohmann::json& value) {
  return static_cast<std::uint64_t>(readIntegerInRange(value, 1, static_cast<std::int64_t>(kLargestProtocolInteger)));
}

std::string readInteractionId(const nlohmann::json& value) {
  std::string text = readProtocolText(value, false);
  // Exactly 48 lowercase hexadecimal digits; refusing capitals leaves one spelling for each id.
  if (text.size() != 48) invalidMessage();
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) invalidMessage();
  return text;
}

std::string readTextReference(const nlohmann::json& value, const TextRefPredicate& predicate) {
  std::string text = readProtocolText(value, false);
  // The form is checked before the predicate is asked, and an empty predicate refuses every key
  // instead of being called.
  if (!isScriptTextRefKey(text) || !predicate || !predicate(text)) invalidMessage();
  return text;
}

bool readBoolean(const nlohmann::json& value) {
  if (!value.is_boolean()) invalidMessage();
  return value.get<bool>();
}

// For places with no registry to ask: a key still has to pass isScriptTextRefKey, but need not be
// known.
const TextRefPredicate& anyTextReference() {
  static const TextRefPredicate accept = [](std::string_view) { return true; };
  return accept;
}

// Checks the four header members and only the presence of the payload, whose content is left to
// the reader of the message type.
EnvelopeHeader decodeEnvelope(const nlohmann::json& object, std::string_view expectedType) {
  requireKeys(object, {"type", "room", "accountId", "generation", "payload"});
  const auto& type = member(object, "type");
  if (!type.is_string() || type.get_ref<const std::string&>() != expectedType) invalidMessage();
  EnvelopeHeader header;
  header.room = readProtocolText(member(object, "room"), false);
  // Rooms have a tighter bound here than readProtocolText gives, counted in bytes: 160 pass, 161
  // do not.
  if (header.room.size() > kRoomMaxBytes) invalidMessage();
  header.accountId = readAccountId(member(object, "accountId"));
  header.generation = readPositiveInteger(member(object, "generation"));
  return header;
}

nlohmann::json encodeEnvelope(const EnvelopeHeader& header, std::string_view type, std::string_view payloadText) {
  // Parsing the payload text puts it under the input policy, including the demand for an object at
  // the root. The header fields are copied unchecked, so callers that need them checked must
  // decode the result.
  nlohmann::json payload = parseProtocolText(payloadText);
  nlohmann::json message = nlohmann::json::object();
  message["type"] = type;
  message["room"] = header.room;
  message["accountId"] = header.accountId;
  message["generation"] = header.generation;
  message["payload"] = std::move(payload);
  return message;
}

MessageParameters decodeMessageParameters(const nlohmann::json& value, const TextRefPredicate& predicate) {
  if (!value.is_object() || value.size() > kParameterLimit) invalidMessage();
  MessageParameters parameters;
  std::size_t total = 0;
  for (const auto& [key, entry] : value.items()) {
    // Wraps the key in a json string so that names obey the same text rules as values; an empty
    // name is refused.
    std::string name = readProtocolText(nlohmann::json(key), false);
    // Both tests must precede the index below, which needs an object that has the key.
    if (!entry.is_object() || !entry.contains("type")) invalidMessage();
    const std::string type = readProtocolText(entry["type"], false);
    ScriptParameter parameter;
    if (type == "leaf") {
      requireKeys(entry, {"type", "key"});
      parameter = ScriptTextRef{readTextReference(entry["key"], predicate)};
      total += std::get<ScriptTextRef>(parameter).key.size();
    } else if (type == "literal") {
      requireKeys(entry, {"type", "value"});
      parameter = readProtocolText(entry["value"], true);
      total += std::get<std::string>(parameter).size();
    } else {
      invalidMessage();
    }
    total += name.size();
    // Only names and their key or value count: "who" with the literal "Ann" adds 6 bytes. A total
    // of exactly 2048 passes.
    if (total > kParameterBytesLimit) invalidMessage();
    parameters.emplace(std::move(name), std::move(parameter));
  }
  return parameters;
}

nlohmann::json encodeMessageParameters(const MessageParameters& parameters) {
  // Measures with the same sums as the decoder and before building anything, so an oversized map
  // fails early.
  if (parameters.size() > kParameterLimit) invalidMessage();
  std::size_t total = 0;
  for (const auto& [name, parameter] : parameters) {
    total += name.size();
    total += std::holds_alternative<std::string>(parameter) ? std::get<std::string>(parameter).size()
                                                            : std::get<ScriptTextRef>(parameter).key.size();
  }
  if (total > kParameterBytesLimit) invalidMessage();
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, parameter] : parameters) {
    if (const auto* literal = std::get_if<std::string>(&parameter))
      object[name] = {{"type", "literal"}, {"value", *literal}};
    else
      object[name] = {{"type", "leaf"}, {"key", std::get<ScriptTextRef>(parameter).key}};
  }
  return object;
}

// The JSON kind alone selects the stored type: boolean, integer, string, or an object with the
// single member "key" for a text reference. Null, arrays and fractions are refused.
ScriptContextMap context(const nlohmann::json& value) {
  if (!value.is_object() || value.size() > kContextMemberLimit) invalidMessage();
  ScriptContextMap map;
  std::size_t total = 0;
  for (const auto& [key, entry] : value.items()) {
    std::string name = readProtocolText(nlohmann::json(key), false);
    total += name.size();
    ScriptContextValue item;
    if (entry.is_boolean()) {
      item = entry.get<bool>();
    } else if (entry.is_number_integer()) {
      // The range is symmetric around zero, unlike that of the revision counters, which start at
      // 1.
      item = readIntegerInRange(entry, -static_cast<std::int64_t>(kLargestProtocolInteger),
                                static_cast<std::int64_t>(kLargestProtocolInteger));
    } else if (entry.is_string()) {
      std::string text = readProtocolText(entry, true);
      total += text.size();
      item = std::move(text);
    } else if (entry.is_object()) {
      requireKeys(entry, {"key"});
      // No predicate is passed in, so the reference is checked for form only.
      ScriptTextRef ref{readTextReference(entry["key"], anyTextReference())};
      total += ref.key.size();
      item = std::move(ref);
    } else {
      invalidMessage();
    }
    // Booleans and integers add only their names: {"a": true, "bc": "xyz"} counts 1 + 2 + 3 = 6
    // bytes.
    if (total > kContextBytesLimit) invalidMessage();
    map.emplace(std::move(name), std::move(item));
  }
  return map;
}

void writeContextValue(nlohmann::json& object, const std::string& name, bool value) { object[name] = value; }
void writeContextValue(nlohmann::json& object, const std::string& name, std::int64_t value) { object[name] = value; }
void writeContextValue(nlohmann::json& object, const std::string& name, const std::string& value) {
  object[name] = value;
}
// The wrapping object is what tells a reference from a plain string when context reads it back.
void writeContextValue(nlohmann::json& object, const std::string& name, const ScriptTextRef& value) {
  object[name] = nlohmann::json{{"key", value.key}};
}

nlohmann::json encodeContext(const ScriptContextMap& map) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& entry : map) {
    const std::string& name = entry.first;
    // The overload is chosen by the alternative's exact type, so a new alternative in the variant
    // needs its own writeContextValue and a branch in context.
    std::visit([&](const auto& alternative) { writeContextValue(object, name, alternative); }, entry.second);
  }
  // Reads the finished object back only to apply the limits and text rules; the resulting map is
  // dropped.
  context(object);
  return object;
}

}  // namespace yorl::scriptProtocol
