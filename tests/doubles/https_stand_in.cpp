// The HTTPS stand-in: Asio with OpenSSL, one thread per accepted connection.
#include "doubles/https_stand_in.h"

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <mutex>

#include "doubles/loopback_listener.h"

namespace yorl::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// Changes ASCII letters only, independent of the locale: 'A' is 65 and becomes 97, 'a'. Other
// bytes stay as they are.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::string reasonOf(int status) {
  switch (status) {
    case 101:
      return "Switching Protocols";
    case 200:
      return "OK";
    case 302:
      return "Found";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      // Codes without an entry still give a complete status line, such as "HTTP/1.1 409 Status".
      return "Status";
  }
}

}  // namespace

std::string RecordedRequest::header(std::string_view name) const {
  const std::string wanted = lower(name);
  for (const auto& [key, value] : headers) {
    if (lower(key) == wanted) return value;
  }
  return {};
}

// Content-Length and Connection are added after the given headers, so callers leave these two out.
// The close matches serve, which handles one request per connection.
std::string httpAnswer(int status, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
  for (const auto& [name, value] : headers) answer += name + ": " + value + "\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return answer + body;
}

// The chunk size must be above 0, because the loop advances by it. An empty body yields just the
// closing zero chunk.
std::string chunkedAnswer(int status, const std::string& body, std::size_t chunk) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
                       "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t offset = 0; offset < body.size(); offset += chunk) {
    const std::size_t size = std::min(chunk, body.size() - offset);
    std::string length;
    // Takes the lowest four bits first and puts each digit in front: 26 gives 'a', then '1', so
    // "1a".
    for (std::size_t value = size; value != 0; value >>= 4) length.insert(length.begin(), kHex[value & 15]);
    answer += length + "\r\n" + body.substr(offset, size) + "\r\n";
  }
  return answer + "0\r\n\r\n";
}

ReplyScript fixedReply(std::string answer) {
  return [answer = std::move(answer)](const RecordedRequest&, ReplyChannel& channel) { channel.write(answer); };
}

// The listener calls serve on a separate thread for each connection. Those threads share tls_,
// script_ and requests_ with the test's thread; mutex_ guards the last two.
class HttpsStandIn::Impl {
 public:
  Impl(const ServerIdentity& identity, ReplyScript script, std::uint16_t port)
      : tls_(asio::ssl::context::tls_server),
        script_(std::move(script)),
        listener_([this](int descriptor) { serve(descriptor); }, port) {
    tls_.use_certificate_chain(asio::buffer(identity.certificatePem));
    tls_.use_private_key(asio::buffer(identity.keyPem), asio::ssl::context::pem);
  }

  ~Impl() { listener_.stop(); }

  // Holds references to serve's local stream and to the listener, so a script must not keep the
  // channel after it returns.
  class Channel : public ReplyChannel {
   public:
    Channel(asio::ssl::stream<tcp::socket>& stream, const LoopbackListener& listener)
        : stream_(stream), listener_(listener) {}
    bool write(std::string_view bytes) override {
      boost::system::error_code error;
      // Blocks until all bytes are written or an error occurs; the error becomes false instead of
      // an exception.
      asio::write(stream_, asio::buffer(bytes.data(), bytes.size()), error);
      return !error;
    }
    bool pause(std::chrono::milliseconds time) override { return listener_.pause(time); }

   private:
    asio::ssl::stream<tcp::socket>& stream_;
    const LoopbackListener& listener_;
  };

  void serve(int descriptor) {
    // The stream takes over the descriptor and closes it on every way out of this method.
    asio::ssl::stream<tcp::socket> stream(tcp::socket(io_, tcp::v4(), descriptor), tls_);
    boost::system::error_code error;
    stream.handshake(asio::ssl::stream_base::server, error);
    // A failed handshake leaves no recorded request, though the listener has already counted the
    // connection.
    if (error) return;
    asio::streambuf buffer;
    // The read may go past the blank line. headerEnd counts only the header bytes, and what
    // follows them in the buffer is the start of the body.
    const std::size_t headerEnd = asio::read_until(stream, buffer, "\r\n\r\n", error);
    if (error) return;
    std::string head(asio::buffers_begin(buffer.data()), asio::buffers_begin(buffer.data()) + headerEnd);
    buffer.consume(headerEnd);
    RecordedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    request.method = requestLine.substr(0, requestLine.find(' '));
    const std::size_t targetStart = requestLine.find(' ') + 1;
    // The target lies between the first and the last space: "GET /a HTTP/1.1" gives "/a".
    request.target = requestLine.substr(targetStart, requestLine.rfind(' ') - targetStart);
    // lineEnd stands on the line break that closed the previous line, so the next line starts 2
    // further on. The blank line at the end of the head stops the loop.
    while (lineEnd + 2 < head.size()) {
      const std::size_t next = head.find("\r\n", lineEnd + 2);
      const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
      lineEnd = next;
      if (line.empty()) break;
      const std::size_t colon = line.find(':');
      std::string value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.erase(value.begin());
      request.headers.emplace_back(line.substr(0, colon), value);
    }
    const std::string length = request.header("content-length");
    const std::size_t expected = length.empty() ? 0 : std::stoull(length);
    // Reads only what is still missing: with a length of 100 and 30 bytes already buffered, 70
    // more.
    if (buffer.size() < expected) asio::read(stream, buffer, asio::transfer_exactly(expected - buffer.size()), error);
    // A request whose body breaks off is neither recorded nor answered.
    if (error) return;
    request.body.assign(asio::buffers_begin(buffer.data()), asio::buffers_begin(buffer.data()) + expected);
    ReplyScript script;
    {
      // The request is recorded before the script runs, so a test can see it while the reply is
      // still being written. The script is copied and runs outside the lock, so a slow reply does
      // not block setScript or requests.
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
      script = script_;
    }
    Channel channel(stream, listener_);
    // With an empty script the connection ends without an answer.
    if (script) script(request, channel);
    // Shuts down the TCP socket directly, without a TLS close_notify; an error here no longer
    // matters.
    stream.lowest_layer().shutdown(tcp::socket::shutdown_both, error);
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  mutable std::mutex mutex_;
  ReplyScript script_;
  std::vector<RecordedRequest> requests_;
  // Last, so that its connection threads end before the state they use goes.
  LoopbackListener listener_;
};

HttpsStandIn::HttpsStandIn(const ServerIdentity& identity, ReplyScript script)
    : impl_(std::make_unique<Impl>(identity, std::move(script), 0)) {}

HttpsStandIn::HttpsStandIn(const ServerIdentity& identity, ReplyScript script, std::uint16_t port)
    : impl_(std::make_unique<Impl>(identity, std::move(script), port)) {}
HttpsStandIn::~HttpsStandIn() = default;

std::uint16_t HttpsStandIn::port() const { return impl_->listener_.port(); }

std::string HttpsStandIn::url(std::string_view path) const {
  // The path is appended as it stands, so it has to bring its own leading slash.
  return "https://127.0.0.1:" + std::to_string(impl_->listener_.port()) + std::string(path);
}

// Applies to requests that have not yet picked up their script; a reply under way keeps its copy.
void HttpsStandIn::setScript(ReplyScript script) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->script_ = std::move(script);
}

std::vector<RecordedRequest> HttpsStandIn::requests() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->requests_;
}

int HttpsStandIn::connections() const { return impl_->listener_.connections(); }

// Shuts down open connections and waits for their threads, so a script must not call it from its
// own thread. A repeated call, such as the destructor's, returns at once.
void HttpsStandIn::stop() { impl_->listener_.stop(); }

}  // namespace yorl::test
