// Scanning bytes for the build record's markers.
#include "app/build_record_text.h"

namespace yorl {

std::string buildInfoFromBytes(std::string_view bytes) {
  constexpr std::string_view kBeginMarker = "ORVANE_BUILD_INFO_BEGIN";
  constexpr std::string_view kEndMarker = "ORVANE_BUILD_INFO_END";
  // The record is JSON text: it never holds the end marker, so the first one after the begin closes it.
  std::size_t begin = bytes.find(kBeginMarker);
  while (begin != std::string_view::npos) {
    const std::size_t start = begin + kBeginMarker.size();
    const std::size_t end = bytes.find(kEndMarker, start);
    if (end == std::string_view::npos) return {};
    const std::string_view record = bytes.substr(start, end - start);
    // The scanning code itself holds the begin marker without a record after it.
    if (record.starts_with("{")) return std::string(record);
    begin = bytes.find(kBeginMarker, start);
  }
  return {};
}

}  // namespace yorl
