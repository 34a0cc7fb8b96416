// Strict JSON reading under an input policy of hard limits and strictness rules.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <iterator>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace yorl {

// Limits, costs and rules of one kind of document. Only read by the reader, so one constant
// record may serve any number of parses at once. A limit of 0 allows nothing of its kind.
struct JsonInputPolicy {
  // Most bytes taken from the input, byte-order mark and whitespace included.
  std::uint64_t inputByteLimit = 16777216;
  // Most bytes of one string or key after unescaping.
  std::uint64_t decodedTokenByteLimit = 65536;
  // Most objects and arrays open at once; a root container is level 1.
  std::uint64_t containerDepthLimit = 32;
  // Most values, containers included, keys not.
  std::uint64_t valueNodeLimit = 1500000;
  // Most total structure cost.
  std::uint64_t structureCostLimit = 218103808;
  std::uint64_t objectCost = 512;
  std::uint64_t arrayCost = 128;
  std::uint64_t keyCost = 256;
  // Cost of each string, number, true, false and null.
  std::uint64_t scalarCost = 32;
  // Cost of each decoded byte of a string or key.
  std::uint64_t decodedByteCost = 1;
  bool rejectDuplicateKeys = true;
  bool requireObjectRoot = true;
  // The input may not begin with the byte 0xEF.
  bool rejectByteOrderMark = true;
  // A NUL where a token may begin is an error rather than the end of the input.
  bool rejectRawNul = true;
  // Numbers must be canonical integers within integerMagnitudeLimit.
  bool canonicalIntegers = true;
  std::uint64_t integerMagnitudeLimit = 9007199254740991;
  // The input holds secrets: the reader's own buffers take the length of a byte range at once, so they never move
  // and leave no copy behind, and are wiped before they are freed; error texts leave out the bytes last read. The
  // values parsed are the caller's to wipe.
  bool holdsSecrets = false;
};

// Every limit out of reach, every cost 0 and every rule off: what a parse without a policy reads under, for a
// caller that wants one rule alone.
JsonInputPolicy unboundedJsonPolicy();

// The reader itself: the grammar, tokens, values and error texts of nlohmann json, with the
// policy's limits and rules on top; no policy switches every limit and rule off. Failures
// are nlohmann json's parse_error (id 101 for the policy's own refusals).
class BoundedJsonParser {
 public:
  using Callback = nlohmann::json::parser_callback_t;

  // Each constructor reads the first token, so a limit broken within it throws here.
  BoundedJsonParser(const char* first, const char* last, Callback callback = nullptr, bool allowExceptions = true,
                    bool ignoreComments = false, const JsonInputPolicy* policy = nullptr);
  explicit BoundedJsonParser(std::string_view text, Callback callback = nullptr, bool allowExceptions = true,
                             bool ignoreComments = false, const JsonInputPolicy* policy = nullptr);
  // Reads one byte at a time from the stream's buffer, never past the first byte beyond the
  // input limit; afterwards the stream is left at end-of-file if that was reached, else good.
  explicit BoundedJsonParser(std::istream& stream, Callback callback = nullptr, bool allowExceptions = true,
                             bool ignoreComments = false, const JsonInputPolicy* policy = nullptr);
  ~BoundedJsonParser();
  BoundedJsonParser(const BoundedJsonParser&) = delete;
  BoundedJsonParser& operator=(const BoundedJsonParser&) = delete;

  // Fills in the value; strict requires nothing but whitespace after it. Without exceptions
  // a failure leaves the discarded value (the input, token and cost limits still throw).
  void parse(bool strict, nlohmann::json& result);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Strict parse of a contiguous byte range under the policy; throws on any failure.
nlohmann::json parseBoundedJson(const char* first, const char* last, const JsonInputPolicy& policy);

template <std::contiguous_iterator Iterator>
requires(sizeof(std::iter_value_t<Iterator>) == 1) nlohmann::json
    parseBoundedJson(Iterator first, Iterator last, const JsonInputPolicy& policy) {
  const auto* begin = reinterpret_cast<const char*>(std::to_address(first));
  return parseBoundedJson(begin, begin + (last - first), policy);
}

// Strict parse of a contiguous byte range without an input policy: the filter may drop
// elements; without exceptions an unreadable text gives the discarded value.
nlohmann::json parseBoundedJson(const char* first, const char* last, const BoundedJsonParser::Callback& filter,
                                bool allowExceptions, bool ignoreComments);
// The same over a text whose length is known in advance.
nlohmann::json parseBoundedJson(std::string_view text, const BoundedJsonParser::Callback& filter, bool allowExceptions,
                                bool ignoreComments);

}  // namespace yorl
