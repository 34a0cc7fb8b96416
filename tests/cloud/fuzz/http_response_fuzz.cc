// libFuzzer target: arbitrary bytes as the raw answer of an HTTPS server to the transport's request, served over
// TLS by the loopback stand-in. The first byte chooses the response limit and whether the body goes to a sink.
// A returned response must keep the transport's promises (a status, a body within the limit and empty for
// redirects, only the three kept headers with trimmed non-empty values); every other outcome must be a standard
// exception. A crash, sanitizer report or a broken promise is a fault. Each input costs a TLS connection (about a
// hundred a second): this is the slow smoke target of the whole path; http_response_parser reads the same inputs
// below the connection, many times faster.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "cloud/fuzz/response_promises.h"
#include "doubles/https_stand_in.h"
#include "doubles/loopback_trust.h"
#include "net/http_transport.h"

namespace {

using yorl::net::HttpRequest;
using yorl::net::HttpResponse;

// The stand-in answers every connection with the current reply. It is replaced now and then: it keeps every
// request and the thread of every connection until it stops.
class Server {
 public:
  std::string url(std::string_view reply) {
    {
      const std::lock_guard lock(mutex_);
      reply_ = reply;
    }
    if (!standIn_ || ++served_ % 1000 == 0) {
      standIn_.reset();
      standIn_ = std::make_unique<yorl::test::HttpsStandIn>(
          identity_, [this](const yorl::test::RecordedRequest&, yorl::test::ReplyChannel& channel) {
            std::string reply;
            {
              const std::lock_guard lock(mutex_);
              reply = reply_;
            }
            channel.write(reply);
          });
    }
    return standIn_->url("/fuzz");
  }

 private:
  const yorl::test::ServerIdentity identity_ = yorl::test::trustedAuthority().issueServer();
  std::mutex mutex_;
  std::string reply_;
  std::unique_ptr<yorl::test::HttpsStandIn> standIn_;
  int served_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static Server server;
  static constexpr std::array<std::uint64_t, 4> kLimits = {1, 16, 256, 65536};
  const bool sink = (data[0] & 1) != 0;
  HttpRequest request;
  request.method = "GET";
  request.url = server.url(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  request.responseLimit = kLimits[(data[0] >> 1) & 3];
  std::uint64_t sunk = 0;
  if (sink) request.onData = [&sunk](std::string_view bytes) { sunk += bytes.size(); };
  yorl::net::TransportTimes times;
  times.connect = std::chrono::milliseconds(5000);
  times.idle = std::chrono::milliseconds(2000);
  times.deadline = std::chrono::milliseconds(5000);
  yorl::net::HttpsTransport transport(yorl::net::kGameServerMode, yorl::net::productionEndpoints(), times);
  HttpResponse response;
  try {
    response = transport.request(request, nullptr);
  } catch (const std::exception&) {
    return 0;
  }
  yorl::test::checkResponsePromises(request, response, sink, sunk);
  return 0;
}
