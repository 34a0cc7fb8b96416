// libFuzzer target: the bounded JSON reader against nlohmann json on the same bytes. Without a policy the two must
// agree on every input (value, refusal and its message), with and without comments, strict or not, from a byte
// range or a stream, with a filter callback; under a policy the bounded reader must accept exactly what nlohmann
// json accepts within the policy's limits and rules, with the same value. A crash, sanitizer report or any
// disagreement is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/bounded_json.h"

namespace {

using Json = nlohmann::json;

// A broken rule names its line before the fuzzer records the input.
#define require(condition) requireAt((condition), __LINE__)
void requireAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "broken rule at line %d of %s\n", line, __FILE__);
  std::abort();
}

// What one read gave: the value written out, or the refusal's id and message.
struct Outcome {
  bool accepted = false;
  std::string text;

  bool operator==(const Outcome&) const = default;
};

template <class Call>
Outcome outcomeOf(Call call) {
  try {
    const Json value = call();
    return {true, value.dump(-1, ' ', false, Json::error_handler_t::strict)};
  } catch (const Json::exception& error) {
    return {false, std::to_string(error.id) + " " + error.what()};
  }
}

// Drops members whose key begins with "_" and null values inside containers.
bool keepEvent(int depth, Json::parse_event_t event, Json& parsed) {
  if (event == Json::parse_event_t::key) return !parsed.get<std::string>().starts_with("_");
  return !(event == Json::parse_event_t::value && depth > 0 && parsed.is_null());
}

// The reading modes in which the bounded reader without a policy must be nlohmann json itself.
void compareUnbounded(std::string_view text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  for (const bool comments : {false, true}) {
    require(outcomeOf([&] { return Json::parse(first, last, nullptr, true, comments); }) ==
            outcomeOf([&] { return yorl::parseBoundedJson(text, nullptr, true, comments); }));
    require(outcomeOf([&] { return Json::parse(first, last, keepEvent, true, comments); }) ==
            outcomeOf([&] { return yorl::parseBoundedJson(first, last, keepEvent, true, comments); }));
    // Without exceptions a refusal gives the discarded value in both.
    require(outcomeOf([&] { return Json::parse(first, last, nullptr, false, comments); }) ==
            outcomeOf([&] { return yorl::parseBoundedJson(text, nullptr, false, comments); }));
  }
  // The first value only, the rest left unread.
  const Outcome loose = outcomeOf([&] {
    Json value;
    nlohmann::detail::json_sax_dom_parser<Json> sax(value, true);
    Json::sax_parse(first, last, &sax, Json::input_format_t::json, false);
    return value;
  });
  require(loose == outcomeOf([&] {
            Json value;
            yorl::BoundedJsonParser(text).parse(false, value);
            return value;
          }));
  // From a stream: the same outcome, and the stream left in the same state at the same place.
  std::istringstream theirs{std::string(text)};
  std::istringstream ours{std::string(text)};
  require(outcomeOf([&] { return Json::parse(theirs); }) == outcomeOf([&] {
            Json value;
            yorl::BoundedJsonParser(ours).parse(true, value);
            return value;
          }));
  require(theirs.rdstate() == ours.rdstate() && theirs.tellg() == ours.tellg());
}

// What the policy measures of a document nlohmann json accepted.
class Measure {
 public:
  std::uint64_t depth = 0;
  std::uint64_t values = 0;
  std::uint64_t longestToken = 0;
  std::uint64_t cost = 0;
  bool duplicateKey = false;
  bool nonCanonical = false;
  std::uint64_t largestMagnitude = 0;
  bool objectRoot = false;

  explicit Measure(const yorl::JsonInputPolicy& policy) : policy_(policy) {}

  bool null() { return scalar(); }
  bool boolean(bool) { return scalar(); }
  bool number_integer(Json::number_integer_t value) {
    largest(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value));
    return scalar();
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    largest(value);
    return scalar();
  }
  bool number_float(Json::number_float_t, const std::string&) {
    nonCanonical = true;
    return scalar();
  }
  bool string(std::string& value) {
    token(value);
    return scalar();
  }
  bool binary(Json::binary_t&) { return scalar(); }
  bool start_object(std::size_t) {
    if (values == 0) objectRoot = true;
    open(policy_.objectCost);
    keys_.emplace_back();
    return true;
  }
  bool key(std::string& name) {
    token(name);
    add(policy_.keyCost);
    if (!keys_.back().insert(name).second) duplicateKey = true;
    return true;
  }
  bool end_object() {
    keys_.pop_back();
    --open_;
    return true;
  }
  bool start_array(std::size_t) {
    open(policy_.arrayCost);
    return true;
  }
  bool end_array() {
    --open_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  bool scalar() {
    ++values;
    add(policy_.scalarCost);
    return true;
  }
  void open(std::uint64_t price) {
    ++values;
    add(price);
    depth = std::max(depth, ++open_);
  }
  void token(const std::string& value) {
    longestToken = std::max<std::uint64_t>(longestToken, value.size());
    for (std::size_t byte = 0; byte < value.size(); ++byte) add(policy_.decodedByteCost);
  }
  // Costs saturate, so a sum past every limit stays past it.
  void add(std::uint64_t price) { cost = price > std::numeric_limits<std::uint64_t>::max() - cost ? price : cost + price; }
  void largest(std::uint64_t magnitude) { largestMagnitude = std::max(largestMagnitude, magnitude); }

  const yorl::JsonInputPolicy& policy_;
  std::uint64_t open_ = 0;
  std::vector<std::set<std::string>> keys_;
};

// "-0" as a number token of a text that is valid JSON up to its end or first NUL.
bool hasNegativeZero(std::string_view text) {
  bool inString = false;
  for (std::size_t at = 0; at < text.size() && text[at] != '\0'; ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '-' && at + 1 < text.size() && text[at + 1] == '0') {
      const char next = at + 2 < text.size() ? text[at + 2] : '\0';
      if (next != '.' && next != 'e' && next != 'E') return true;
    }
  }
  return false;
}

// Whether a text nlohmann json accepted keeps within the policy's limits and rules.
bool withinPolicy(std::string_view text, const yorl::JsonInputPolicy& policy) {
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos && policy.rejectRawNul) return false;
  // The reader stops taking bytes at a NUL that ends the input.
  const std::uint64_t taken = nul == std::string_view::npos ? text.size() : nul + 1;
  if (taken > policy.inputByteLimit) return false;
  if (policy.rejectByteOrderMark && !text.empty() && static_cast<unsigned char>(text[0]) == 0xEF) return false;
  Measure measure(policy);
  require(Json::sax_parse(text.data(), text.data() + text.size(), &measure));
  if (policy.requireObjectRoot && !measure.objectRoot) return false;
  if (measure.depth > policy.containerDepthLimit || measure.values > policy.valueNodeLimit ||
      measure.longestToken > policy.decodedTokenByteLimit || measure.cost > policy.structureCostLimit) {
    return false;
  }
  if (policy.rejectDuplicateKeys && measure.duplicateKey) return false;
  if (policy.canonicalIntegers && (measure.nonCanonical || measure.largestMagnitude > policy.integerMagnitudeLimit ||
                                   hasNegativeZero(text))) {
    return false;
  }
  return true;
}

void compareBounded(std::string_view text, const Outcome& plain, const yorl::JsonInputPolicy& policy) {
  const Outcome bounded =
      outcomeOf([&] { return yorl::parseBoundedJson(text.data(), text.data() + text.size(), policy); });
  if (bounded.accepted) require(bounded == plain);
  require(bounded.accepted == (plain.accepted && withinPolicy(text, policy)));
}

yorl::JsonInputPolicy tightPolicy(bool rules) {
  yorl::JsonInputPolicy policy;
  policy.inputByteLimit = 200;
  policy.decodedTokenByteLimit = 12;
  policy.containerDepthLimit = 4;
  policy.valueNodeLimit = 20;
  policy.structureCostLimit = 2500;
  policy.rejectDuplicateKeys = rules;
  policy.requireObjectRoot = rules;
  policy.rejectByteOrderMark = rules;
  policy.rejectRawNul = rules;
  policy.canonicalIntegers = rules;
  policy.integerMagnitudeLimit = 1000;
  return policy;
}

const yorl::JsonInputPolicy kDefault{};
const yorl::JsonInputPolicy kTightStrict = tightPolicy(true);
const yorl::JsonInputPolicy kTightLenient = tightPolicy(false);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  compareUnbounded(text);
  const Outcome plain = outcomeOf([&] { return Json::parse(text.data(), text.data() + text.size()); });
  for (const yorl::JsonInputPolicy* policy : {&kDefault, &kTightStrict, &kTightLenient}) {
    compareBounded(text, plain, *policy);
  }
  return 0;
}
