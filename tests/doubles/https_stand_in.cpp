// The HTTPS stand-in: Asio with OpenSSL, one thread per accepted connection.
#include "doubles/https_stand_in.h"

#include <sys/socket.h>
#include <sys/time.h>

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>

#include <mutex>
#include <thread>

namespace yorl::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

std::string reasonOf(int status) {
  switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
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

std::string httpAnswer(int status, const std::string& body,
                       const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) + "\r\n";
  for (const auto& [name, value] : headers) answer += name + ": " + value + "\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return answer + body;
}

std::string chunkedAnswer(int status, const std::string& body, std::size_t chunk) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
                       "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t offset = 0; offset < body.size(); offset += chunk) {
    const std::size_t size = std::min(chunk, body.size() - offset);
    std::string length;
    for (std::size_t value = size; value != 0; value >>= 4) length.insert(length.begin(), kHex[value & 15]);
    answer += length + "\r\n" + body.substr(offset, size) + "\r\n";
  }
  return answer + "0\r\n\r\n";
}

ReplyScript fixedReply(std::string answer) {
  return [answer = std::move(answer)](const RecordedRequest&, ReplyChannel& channel) { channel.write(answer); };
}

class HttpsStandIn::Impl {
 public:
  Impl(const ServerIdentity& identity, ReplyScript script)
      : tls_(asio::ssl::context::tls_server), acceptor_(io_), script_(std::move(script)) {
    tls_.use_certificate_chain(asio::buffer(identity.certificatePem));
    tls_.use_private_key(asio::buffer(identity.keyPem), asio::ssl::context::pem);
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen();
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
    acceptThread_ = std::thread([this] { acceptLoop(); });
  }

  ~Impl() { stop(); }

  void stop() {
    if (stopping_.exchange(true)) return;
    if (acceptThread_.joinable()) acceptThread_.join();
    {
      const std::lock_guard lock(mutex_);
      for (const int fd : openSockets_) ::shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& thread : connectionThreads_) thread.join();
  }

  class Channel : public ReplyChannel {
   public:
    Channel(asio::ssl::stream<tcp::socket>& stream, const std::atomic<bool>& stopping)
        : stream_(stream), stopping_(stopping) {}
    bool write(std::string_view bytes) override {
      boost::system::error_code error;
      asio::write(stream_, asio::buffer(bytes.data(), bytes.size()), error);
      return !error;
    }
    bool pause(std::chrono::milliseconds time) override {
      const auto end = std::chrono::steady_clock::now() + time;
      while (std::chrono::steady_clock::now() < end) {
        if (stopping_) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      return !stopping_;
    }

   private:
    asio::ssl::stream<tcp::socket>& stream_;
    const std::atomic<bool>& stopping_;
  };

  void acceptLoop() {
    while (!stopping_) {
      boost::system::error_code error;
      tcp::socket socket(io_);
      acceptor_.accept(socket, error);
      if (error) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      socket.non_blocking(false);
      socket.set_option(tcp::no_delay(true), error);
      timeval limit{5, 0};
      ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      const std::lock_guard lock(mutex_);
      ++connections_;
      openSockets_.push_back(socket.native_handle());
      connectionThreads_.emplace_back([this, s = std::move(socket)]() mutable { serve(std::move(s)); });
    }
  }

  void serve(tcp::socket socket) {
    asio::ssl::stream<tcp::socket> stream(std::move(socket), tls_);
    boost::system::error_code error;
    stream.handshake(asio::ssl::stream_base::server, error);
    if (error) return finish(stream);
    asio::streambuf buffer;
    const std::size_t headerEnd = asio::read_until(stream, buffer, "\r\n\r\n", error);
    if (error) return finish(stream);
    std::string head(asio::buffers_begin(buffer.data()), asio::buffers_begin(buffer.data()) + headerEnd);
    buffer.consume(headerEnd);
    RecordedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    request.method = requestLine.substr(0, requestLine.find(' '));
    const std::size_t targetStart = requestLine.find(' ') + 1;
    request.target = requestLine.substr(targetStart, requestLine.rfind(' ') - targetStart);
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
    if (buffer.size() < expected) asio::read(stream, buffer, asio::transfer_exactly(expected - buffer.size()), error);
    if (error) return finish(stream);
    request.body.assign(asio::buffers_begin(buffer.data()), asio::buffers_begin(buffer.data()) + expected);
    ReplyScript script;
    {
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
      script = script_;
    }
    Channel channel(stream, stopping_);
    if (script) script(request, channel);
    finish(stream);
  }

  void finish(asio::ssl::stream<tcp::socket>& stream) {
    boost::system::error_code ignored;
    stream.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
    const std::lock_guard lock(mutex_);
    std::erase(openSockets_, stream.lowest_layer().native_handle());
    stream.lowest_layer().close(ignored);
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  ReplyScript script_;
  std::vector<RecordedRequest> requests_;
  std::vector<int> openSockets_;
  int connections_ = 0;
  std::thread acceptThread_;
  std::vector<std::thread> connectionThreads_;
};

HttpsStandIn::HttpsStandIn(const ServerIdentity& identity, ReplyScript script)
    : impl_(std::make_unique<Impl>(identity, std::move(script))) {}
HttpsStandIn::~HttpsStandIn() = default;

std::uint16_t HttpsStandIn::port() const { return impl_->port_; }

std::string HttpsStandIn::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(impl_->port_) + std::string(path);
}

void HttpsStandIn::setScript(ReplyScript script) {
  const std::lock_guard lock(impl_->mutex_);
  impl_->script_ = std::move(script);
}

std::vector<RecordedRequest> HttpsStandIn::requests() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->requests_;
}

int HttpsStandIn::connections() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->connections_;
}

void HttpsStandIn::stop() { impl_->stop(); }

}  // namespace yorl::test
