// Finding the build record between its markers in the bytes of a program file.
#pragma once

#include <string>
#include <string_view>

namespace yorl {

// The record found between "ORVANE_BUILD_INFO_BEGIN" and "ORVANE_BUILD_INFO_END"; empty when
// the bytes hold no complete record.
std::string buildInfoFromBytes(std::string_view bytes);

}  // namespace yorl
