// One HTTPS exchange through the system's HTTP client, with the caller's checks run while it waits.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace yorl::platform {

// What to send. The address must be https; redirects are never followed and cookies never kept.
struct HttpsCall {
  std::string method;
  std::string url;
  std::string body;
  // Complete header lines ("Name: value"), sent in this order.
  std::vector<std::string> headerLines;
  std::string userAgent;
  std::chrono::milliseconds connectTimeout{5000};
  // The longest quiet time while sending or receiving.
  std::chrono::milliseconds idleTimeout{5000};
};

// The caller's side of one exchange. Every function runs on the calling thread.
struct HttpsCallbacks {
  // Asked at least every 50 ms while waiting and before every step; a non-zero value ends the
  // exchange at once and is returned by performHttps.
  std::function<int()> interrupt;
  // The status line arrived; true to read the body, false to end after the headers.
  std::function<bool(int status)> status;
  // One response header of the final answer (name as sent, value without surrounding blanks);
  // false ends the exchange with HttpsOutcome::refused.
  std::function<bool(std::string_view name, std::string_view value)> header;
  // One piece of the body, at most 8192 bytes; false ends the exchange with HttpsOutcome::refused.
  std::function<bool(std::string_view bytes)> data;
};

enum class HttpsOutcome : int {
  complete = 0,
  // The connection, TLS, sending or receiving failed (certificate checks included).
  failed = -1,
  // A callback refused a header or a piece of the body.
  refused = -2,
  // The client could not be set up.
  unavailable = -3,
};

// The reading of one response as the system's client hands it over: header lines (every status line, interim
// answers included, each header line and the blank line that ends a header block) and then pieces of the body.
// performHttps reads through it; apart from a connection it reads a response that is fed to it.
class HttpsResponseReader {
 public:
  explicit HttpsResponseReader(HttpsCallbacks& callbacks) : callbacks_(callbacks) {}
  // One header line with its line end. False ends the exchange (interrupted, refused, or no body wanted).
  bool headerLine(std::string_view line);
  // A stretch of the body, handed on in pieces of at most 8192 bytes. False ends the exchange.
  bool body(std::string_view bytes);
  // Asks the interrupt once more unless it has already ended the exchange; true when it has.
  bool interrupted();
  // Whether the final answer's headers are complete and its body is being read.
  bool readingBody() const { return readingBody_; }
  // The exchange's outcome (an HttpsOutcome or the interrupt's value), given whether the transfer itself ended
  // well.
  int outcome(bool transferComplete) const;

 private:
  HttpsCallbacks& callbacks_;
  int status_ = 0;
  std::vector<std::pair<std::string, std::string>> pending_;
  bool readingBody_ = false;
  bool endedAfterHeaders_ = false;
  bool refused_ = false;
  int interrupted_ = 0;
};

// Performs the exchange on the calling thread, waking at least every 50 ms. Returns an
// HttpsOutcome as int, or the non-zero value of `interrupt` that ended it.
int performHttps(const HttpsCall& call, HttpsCallbacks& callbacks);

}  // namespace yorl::platform
