// An HTTPS server on 127.0.0.1 that records each request and answers it as the test scripts.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doubles/test_authority.h"

namespace yorl::test {

struct RecordedRequest {
  std::string method;
  std::string target;
  // Header lines in the order received, names as sent.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // The value of the first header of that name (any letter case); empty when absent.
  std::string header(std::string_view name) const;
};

// The server's side of one connection while a reply is scripted.
class ReplyChannel {
 public:
  virtual ~ReplyChannel() = default;
  // Writes raw bytes; false once the peer has gone.
  virtual bool write(std::string_view bytes) = 0;
  // Waits, ending early when the server stops; false when it stopped.
  virtual bool pause(std::chrono::milliseconds time) = 0;
};

// A scripted reply: whatever it writes is the answer; returning ends the connection.
using ReplyScript = std::function<void(const RecordedRequest&, ReplyChannel&)>;

// A complete HTTP/1.1 answer with Content-Length.
std::string httpAnswer(int status, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& headers = {});
// The same answer with its body sent in chunks of the given size.
std::string chunkedAnswer(int status, const std::string& body, std::size_t chunk);
// A script that always sends the same answer.
ReplyScript fixedReply(std::string answer);

class HttpsStandIn {
 public:
  HttpsStandIn(const ServerIdentity& identity, ReplyScript script);
  // The same on that port of 127.0.0.1 (a free one for 0); throws when it is taken.
  HttpsStandIn(const ServerIdentity& identity, ReplyScript script, std::uint16_t port);
  ~HttpsStandIn();
  HttpsStandIn(const HttpsStandIn&) = delete;
  HttpsStandIn& operator=(const HttpsStandIn&) = delete;

  std::uint16_t port() const;
  // "https://127.0.0.1:<port>" followed by the path.
  std::string url(std::string_view path) const;
  void setScript(ReplyScript script);
  std::vector<RecordedRequest> requests() const;
  // Connections accepted so far, whether or not a request arrived on them.
  int connections() const;
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl::test
