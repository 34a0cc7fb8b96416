// The multipart request body: the boundary grows until the request cannot contain it.
#include "online/multipart_body.h"

#include <stdexcept>

namespace yorl {

namespace {

constexpr std::size_t kBoundaryLimit = 1989;
constexpr const char* kPartHead =
    "\r\nContent-Disposition: form-data; name=\"request\"; filename=\"request.json\"\r\nContent-Type: "
    "application/json\r\n\r\n";

}  // namespace

std::pair<std::string, std::string> multipartRequestBody(const std::string& request) {
  // Checked before the boundary search, which would otherwise scan an oversized text.
  if (request.size() > kMultipartRequestLimit) throw std::runtime_error("API JSON request is too large");
  std::string boundary = "YorlSaveUpload";
  while (request.find(boundary) != std::string::npos) {
    boundary.push_back('x');
    if (boundary.size() >= kBoundaryLimit) throw std::runtime_error("API multipart boundary is too large");
  }
  std::string body;
  body.reserve(request.size() + 2 * boundary.size() + 119);
  body.append("--").append(boundary).append(kPartHead).append(request);
  body.append("\r\n--").append(boundary).append("--\r\n");
  if (body.size() > kMultipartBodyLimit) throw std::runtime_error("API multipart request is too large");
  return {"multipart/form-data; boundary=" + boundary, std::move(body)};
}

}  // namespace yorl
