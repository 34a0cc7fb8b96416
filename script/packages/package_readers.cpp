// Strict readers of package document members, shared by every reader of package documents.
#include "script/packages/package_readers.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace yorl::scriptPackages {

namespace {

// Checks and extracts single values from package JSON and from delimited text, so that callers
// receive either a value within its bounds or an exception. The readers build on each other: an
// identity is read as text first, and an optional boolean goes through the member lookup. They
// keep no state between calls apart from one constant input policy. Results that are pointers or
// string views refer to the caller's data and must not outlive it.
constexpr std::size_t kMaxObjectMembers = 256;
constexpr std::size_t kMaxArrayElements = 256;
constexpr std::size_t kMaxListPieces = 256;

}  // namespace

const JsonInputPolicy& packageInputPolicy() {
  // Built by the lambda on the first call and shared afterwards; the language makes this
  // initialisation safe across threads.
  static const JsonInputPolicy policy = [] {
    JsonInputPolicy p;
    p.inputByteLimit = 50331648;
    p.decodedTokenByteLimit = 8388608;
    p.containerDepthLimit = 32;
    p.valueNodeLimit = 3000000;
    p.structureCostLimit = 268435456;
    p.objectCost = 512;
    p.arrayCost = 128;
    p.keyCost = 256;
    p.scalarCost = 32;
    p.decodedByteCost = 1;
    p.rejectDuplicateKeys = true;
    p.requireObjectRoot = true;
    p.rejectByteOrderMark = true;
    p.rejectRawNul = true;
    p.canonicalIntegers = true;
    p.integerMagnitudeLimit = 9007199254740991;
    return p;
  }();
  return policy;
}

void checkPackageFields(const Json& value, std::initializer_list<std::string_view> allowed) {
  // The span points into the initializer list's temporary array, which lives until the call
  // returns, so it must not be kept.
  checkPackageFields(value, std::span<const std::string_view>(allowed.begin(), allowed.size()));
}

// Absent members pass: this limits what may appear, not what must. Callers fetch required members
// with at() and optional ones with findPackageMember.
void checkPackageFields(const Json& value, std::span<const std::string_view> allowed) {
  if (!value.is_object() || value.size() > kMaxObjectMembers) {
    throw std::invalid_argument("Invalid package object");
  }
  for (const auto& member : value.items()) {
    const std::string& name = member.key();
    if (std::find(allowed.begin(), allowed.end(), std::string_view(name)) == allowed.end()) {
      throw std::invalid_argument("Unsupported package field");
    }
  }
}

std::int64_t readPackageInteger(const Json& value, std::int32_t minimum, std::uint32_t maximum) {
  // A number written as 1.0 is a float to the JSON library and is refused although its value is
  // whole.
  if (!value.is_number_integer()) throw std::invalid_argument("Expected package integer");
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // The upper bound is tested before the cast. Since maximum fits in 32 bits, a number that
    // passes also fits in a signed 64-bit integer and cannot turn negative. With bounds 1 to 100,
    // 101 fails here and 0 fails at the minimum below.
    if (number > maximum) throw std::invalid_argument("Package unsigned integer outside bounds");
    const auto result = static_cast<std::int64_t>(number);
    if (result < minimum) throw std::invalid_argument("Package integer outside bounds");
    return result;
  }
  const auto number = value.get<std::int64_t>();
  // A value built in code may hold a non-negative number as signed; it is judged like a parsed one.
  if (number >= 0 && static_cast<std::uint64_t>(number) > maximum) {
    throw std::invalid_argument("Package unsigned integer outside bounds");
  }
  if (number < minimum) throw std::invalid_argument("Package integer outside bounds");
  return number;
}

std::string readPackageText(const Json& value, std::size_t maximumBytes) {
  if (!value.is_string()) throw std::invalid_argument("Expected package text");
  const auto& text = value.get_ref<const std::string&>();
  if (text.size() > maximumBytes || text.find('\0') != std::string::npos) {
    throw std::invalid_argument("Invalid package text");
  }
  return text;
}

bool isPackageIdentity(std::string_view text) {
  if (text.empty() || text.size() > 64) return false;
  if (text.front() < 'a' || text.front() > 'z') return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string readPackageIdentity(const Json& value) {
  std::string text = readPackageText(value, 64);
  if (!isPackageIdentity(text)) throw std::invalid_argument("Invalid package identity");
  return text;
}

bool packageArrayContains(const Json& value, std::string_view text) {
  if (!value.is_array() || value.size() > kMaxArrayElements) {
    throw std::invalid_argument("Invalid package array");
  }
  return std::any_of(value.begin(), value.end(), [text](const Json& element) {
    return element.is_string() && element.get_ref<const std::string&>() == text;
  });
}

// The pieces are views into the given text, so that text must outlive them. With ',' as delimiter,
// "a,b" gives "a" and "b", while "a,,b" fails at its second piece, where start and stop are both
// 2.
std::vector<std::string_view> readPackageListText(std::string_view text, char delimiter) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(delimiter, start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    // The count is tested before the push, so 256 pieces pass and the next one throws.
    if (stop == start || pieces.size() == kMaxListPieces) {
      throw std::invalid_argument("Invalid package list text");
    }
    pieces.push_back(text.substr(start, stop - start));
    if (end == std::string_view::npos) return pieces;
    // Caught here to give its own message; otherwise the next round would report an empty piece
    // instead.
    if (end + 1 == text.size()) throw std::invalid_argument("Trailing package list delimiter");
    start = end + 1;
  }
}

std::int64_t readDecimalPackageField(std::string_view text, std::int64_t maximum) {
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  const auto [stop, error] = std::from_chars(first, last, value, 10);
  // Parsing must reach the end of the text: "12a" stops at the letter and fails. A leading plus
  // sign or space fails too, as does a number too large for 64 bits, whereas "007" is read as 7.
  if (text.empty() || error != std::errc() || stop != last || value < 1 || value > maximum) {
    throw std::invalid_argument("Invalid decimal package field");
  }
  return value;
}

// A value that is not an object counts as lacking the member. A member holding JSON null is
// present, so the result is then a pointer to that null.
const Json* findPackageMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

bool readOptionalPackageBoolean(const Json& object, std::string_view name, bool fallback) {
  const Json* member = findPackageMember(object, name);
  // The fallback covers only a missing member; an explicit JSON null reaches get<bool>() and
  // throws.
  return member == nullptr ? fallback : member->get<bool>();
}

}  // namespace yorl::scriptPackages
