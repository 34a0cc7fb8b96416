// The transport's promises about a returned response, checked by both HTTP response fuzz targets: a status, a body
// within the limit and empty for redirects and sinks, only the three kept headers with trimmed non-empty values.
// A broken promise names its line and aborts, so the fuzzer records the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "net/http_transport.h"

namespace yorl::test {

inline void requirePromise(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "broken promise at line %d of %s\n", line, __FILE__);
  std::abort();
}

inline bool trimmedValue(std::string_view value) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  return !value.empty() && !blank(value.front()) && !blank(value.back());
}

// `sunk` counts the bytes handed to the request's sink; `sink` says whether the request had one.
inline void checkResponsePromises(const net::HttpRequest& request, const net::HttpResponse& response, bool sink,
                                  std::uint64_t sunk) {
  requirePromise(response.status >= 100 && response.status <= 999, __LINE__);
  const bool redirect = response.status >= 300 && response.status <= 399;
  requirePromise(response.body.size() + sunk <= request.responseLimit, __LINE__);
  requirePromise(!(sink || redirect) || (response.body.empty() && (!redirect || sunk == 0)), __LINE__);
  for (const auto& [name, value] : response.headers) {
    requirePromise(name == "location" || name == "retry-after" || name == "etag", __LINE__);
    requirePromise(trimmedValue(value) && value.size() <= 65536, __LINE__);
  }
}

}  // namespace yorl::test
