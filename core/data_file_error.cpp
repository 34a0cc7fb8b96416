// The place a reader names in its error text, and the refusals of the one bounded reader as data file errors.
#include "core/data_file_error.h"

#include <charconv>
#include <utility>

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

RefusedDataFile::RefusedDataFile(std::filesystem::path file, platform::FileFault fault, std::uintmax_t bound)
    : DataFileError(file, {}, "Cannot read " + file.string() + ": " + platform::fileFaultWords(fault, bound)),
      fault_(fault),
      bound_(bound) {}

void refuseDataFile(const std::filesystem::path& file, platform::FileFault fault, std::uintmax_t bound,
                    const std::string& missingWords) {
  if (fault == platform::FileFault::none) return;
  if (fault == platform::FileFault::missing) {
    throw MissingDataFile(file, missingWords.empty() ? "Cannot open " + file.string() : missingWords);
  }
  throw RefusedDataFile(file, fault, bound);
}

std::string readDataFile(const std::filesystem::path& file, platform::FileKind kind, const std::string& missingWords) {
  platform::FileRead read = platform::readBoundedFile(file, kind);
  refuseDataFile(file, read.fault, read.bound, missingWords);
  return std::move(read.bytes);
}

TextPlace jsonErrorPlace(std::string_view readerText) {
  TextPlace place;
  place.line = numberAfter(readerText, "at line ");
  if (place.line != 0) place.column = numberAfter(readerText, ", column ");
  return place;
}

}  // namespace yorl
