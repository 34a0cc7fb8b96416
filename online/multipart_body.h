// The multipart/form-data wrapping of a game-API request text whose payload is too large for a plain JSON body.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace yorl {

// Largest request text that may be wrapped, and largest whole body.
inline constexpr std::size_t kMultipartRequestLimit = 33558528;
inline constexpr std::size_t kMultipartBodyLimit = kMultipartRequestLimit + 4096;

// The "Content-Type" value and the body: one part named "request" holding the text unchanged. The boundary is
// "YorlSaveUpload", lengthened by "x" until the text no longer contains it. Throws std::runtime_error "API JSON
// request is too large", "API multipart boundary is too large" or "API multipart request is too large".
std::pair<std::string, std::string> multipartRequestBody(const std::string& request);

}  // namespace yorl
