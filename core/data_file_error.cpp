// The place a reader names in its error text.
#include "core/data_file_error.h"

#include <charconv>

namespace yorl {
namespace {

// The decimal number at the start of `text` after `label`, or 0.
std::uint64_t numberAfter(std::string_view text, std::string_view label) {
  const std::size_t at = text.find(label);
  if (at == std::string_view::npos) return 0;
  const char* begin = text.data() + at + label.size();
  std::uint64_t value = 0;
  const auto [end, fault] = std::from_chars(begin, text.data() + text.size(), value);
  return fault == std::errc() && end != begin ? value : 0;
}

}  // namespace

DataFileInfo::~DataFileInfo() = default;

TextPlace jsonErrorPlace(std::string_view readerText) {
  TextPlace place;
  place.line = numberAfter(readerText, "at line ");
  if (place.line != 0) place.column = numberAfter(readerText, ", column ");
  return place;
}

}  // namespace yorl
