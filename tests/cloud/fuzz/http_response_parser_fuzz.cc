// libFuzzer target: arbitrary bytes as the response the system's client hands to the transport, read below the
// connection: header lines (up to each line end) go to the response reader until the final answer's headers are
// complete, the rest is the body, in pieces whose size the input chooses. The first byte chooses the response
// limit, whether the body goes to a sink and the piece size. The transport's promises are those of the slower
// http_response target, which serves its input over TLS: a status, a body within the limit and empty for redirects
// and sinks, only the three kept headers with trimmed non-empty values, every other outcome a standard exception.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "cloud/fuzz/response_promises.h"
#include "net/http_response_reading.h"

namespace {

using yorl::net::HttpRequest;
using yorl::net::HttpResponse;

// Hands the text to the reader as the client does, and gives the exchange's outcome.
int read(yorl::platform::HttpsResponseReader& reader, std::string_view text, std::size_t piece) {
  while (!text.empty() && !reader.readingBody()) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    if (!reader.headerLine(text.substr(0, length))) return reader.outcome(false);
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    const std::size_t length = std::min(piece, text.size());
    if (!reader.body(text.substr(0, length))) return reader.outcome(false);
    text.remove_prefix(length);
  }
  // A connection that closes before the headers are complete has failed.
  return reader.outcome(reader.readingBody());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr std::array<std::uint64_t, 4> kLimits = {1, 16, 256, 65536};
  static constexpr std::array<std::size_t, 4> kPieces = {1, 7, 4096, 16384};
  const bool sink = (data[0] & 1) != 0;
  HttpRequest request;
  request.method = "GET";
  request.url = "https://127.0.0.1/fuzz";
  request.responseLimit = kLimits[(data[0] >> 1) & 3];
  std::uint64_t sunk = 0;
  if (sink) request.onData = [&sunk](std::string_view bytes) { sunk += bytes.size(); };
  yorl::net::ResponseCollector collector(request);
  yorl::platform::HttpsResponseReader reader(collector.callbacks());
  const int outcome =
      read(reader, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), kPieces[(data[0] >> 3) & 3]);
  HttpResponse response;
  try {
    response = collector.finish(outcome, nullptr);
  } catch (const std::exception&) {
    return 0;
  }
  yorl::test::checkResponsePromises(request, response, sink, sunk);
  return 0;
}
