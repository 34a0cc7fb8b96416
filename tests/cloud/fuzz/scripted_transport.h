// A stand-in transport whose answers come from a fuzz input, and a runtime whose clock moves only when the client
// sleeps: the OneDrive readers take their replies in the order they ask, as from the network, without waiting.
//
// The input is a list of replies separated by the byte 0xFF. A reply's first byte chooses its status; a redirect
// carries the rest as its "location", an answer 429 or 503 as its "retry-after", every other status as its body.
// Past the last reply every request fails as a lost connection does.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/onedrive_reply.h"
#include "net/http_transport.h"

namespace yorl::fuzz {

class ScriptedTransport final : public net::HttpTransport {
 public:
  explicit ScriptedTransport(std::string_view input) {
    std::size_t start = 0;
    while (start <= input.size()) {
      const std::size_t end = std::min(input.find('\xFF', start), input.size());
      replies_.push_back(input.substr(start, end - start));
      start = end + 1;
    }
  }

  net::HttpResponse request(const net::HttpRequest& request, const std::atomic<bool>*) override {
    // What the real transport refuses before sending must never reach it.
    if (!request.url.starts_with("https://") || request.responseLimit == 0) std::abort();
    if (next_ >= replies_.size()) throw std::runtime_error("The connection was lost.");
    ++sent;
    const std::string_view reply = replies_[next_++];
    static constexpr std::int32_t kStatuses[] = {200, 200, 200, 201, 400, 401, 404, 409, 429, 503, 302, 307, 500};
    net::HttpResponse response;
    if (reply.empty()) return response;
    response.status = kStatuses[static_cast<unsigned char>(reply[0]) % std::size(kStatuses)];
    const std::string rest(reply.substr(1));
    if (response.status >= 300 && response.status <= 399) {
      if (!rest.empty()) response.headers.emplace("location", rest);
    } else if (response.status == 429 || response.status == 503) {
      if (!rest.empty()) response.headers.emplace("retry-after", rest);
    } else {
      // The transport ends an answer longer than the caller accepts, as the real one does.
      if (rest.size() > request.responseLimit) throw std::runtime_error("The answer is too long.");
      response.body = rest;
    }
    return response;
  }

  std::size_t sent = 0;

 private:
  std::vector<std::string_view> replies_;
  std::size_t next_ = 0;
};

// A runtime whose monotonic clock moves only by the sleeps asked of it, with a fixed wall clock.
inline onedrive::Runtime steppedRuntime(std::int64_t& clock) {
  onedrive::Runtime runtime;
  runtime.now = [&clock] { return std::chrono::milliseconds(clock); };
  runtime.sleep = [&clock](std::chrono::milliseconds pause, const std::atomic<bool>*) { clock += pause.count(); };
  runtime.utcNow = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000)); };
  return runtime;
}

}  // namespace yorl::fuzz
