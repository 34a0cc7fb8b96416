// What the transport makes of one answer, apart from the connection that carries it.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

#include "net/http_transport.h"
#include "platform/http_client.h"

namespace yorl::net {

// The values the transport's interrupt ends an exchange with.
inline constexpr int kExchangeCancelled = 1;
inline constexpr int kExchangeTimedOut = 2;

// Collects the status, the kept headers and the body of one answer within the request's limits, from the callbacks
// the system's client calls, and turns the exchange's outcome into the response or the transport's error.
class ResponseCollector {
 public:
  // The request must outlive the collector.
  explicit ResponseCollector(const HttpRequest& request);
  ResponseCollector(const ResponseCollector&) = delete;
  ResponseCollector& operator=(const ResponseCollector&) = delete;

  // The status, header and data callbacks; the interrupt is the caller's to add.
  platform::HttpsCallbacks& callbacks() { return callbacks_; }
  // The response of an exchange that ended with `outcome` (performHttps's value), or the error the transport
  // throws for it.
  HttpResponse finish(int outcome, const std::atomic<bool>* cancel);

 private:
  const HttpRequest& request_;
  HttpResponse response_;
  std::uint64_t received_ = 0;
  bool headerTooLarge_ = false;
  bool bodyTooLarge_ = false;
  std::exception_ptr sinkError_;
  platform::HttpsCallbacks callbacks_;
};

}  // namespace yorl::net
