// The WebSocket stand-in: Beast over Asio, one thread per accepted connection.
#include "doubles/websocket_stand_in.h"

#include <sys/socket.h>
#include <sys/time.h>

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <mutex>
#include <thread>

namespace yorl::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

template <class Next>
class Peer : public WebSocketPeer {
 public:
  Peer(Next&& next, http::request<http::string_body> request, const std::atomic<bool>& stopping)
      : socket_(std::move(next)), request_(std::move(request)), stopping_(stopping) {}

  bool accept() override {
    boost::system::error_code error;
    socket_.read_message_max(4 * 1024 * 1024);
    socket_.accept(request_, error);
    return !error;
  }
  bool writeRaw(std::string_view bytes) override {
    boost::system::error_code error;
    asio::write(socket_.next_layer(), asio::buffer(bytes.data(), bytes.size()), error);
    return !error;
  }
  std::optional<std::string> readText() override {
    beast::flat_buffer buffer;
    boost::system::error_code error;
    socket_.read(buffer, error);
    if (error) return std::nullopt;
    return beast::buffers_to_string(buffer.data());
  }
  bool writeText(std::string_view text) override {
    boost::system::error_code error;
    socket_.text(true);
    socket_.write(asio::buffer(text.data(), text.size()), error);
    return !error;
  }
  bool writeFragments(std::string_view text, std::size_t piece) override {
    boost::system::error_code error;
    socket_.text(true);
    for (std::size_t offset = 0; offset < text.size() && !error; offset += piece) {
      const std::size_t size = std::min(piece, text.size() - offset);
      socket_.write_some(offset + size == text.size(), asio::buffer(text.data() + offset, size), error);
    }
    return !error;
  }
  bool writeBinary(std::string_view bytes) override {
    boost::system::error_code error;
    socket_.binary(true);
    socket_.write(asio::buffer(bytes.data(), bytes.size()), error);
    return !error;
  }
  bool writeClose() override {
    boost::system::error_code error;
    socket_.close(websocket::close_code::normal, error);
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
  websocket::stream<Next> socket_;
  http::request<http::string_body> request_;
  const std::atomic<bool>& stopping_;
};

}  // namespace

class WebSocketStandIn::Impl {
 public:
  Impl(const ServerIdentity* identity, WebSocketScript script)
      : tls_(asio::ssl::context::tls_server), acceptor_(io_), secure_(identity != nullptr), script_(std::move(script)) {
    if (identity != nullptr) {
      tls_.use_certificate_chain(asio::buffer(identity->certificatePem));
      tls_.use_private_key(asio::buffer(identity->keyPem), asio::ssl::context::pem);
    }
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
    for (std::thread& thread : threads_) thread.join();
  }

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
      timeval limit{10, 0};
      ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      const std::lock_guard lock(mutex_);
      openSockets_.push_back(socket.native_handle());
      threads_.emplace_back([this, s = std::move(socket)]() mutable { serve(std::move(s)); });
    }
  }

  template <class Next>
  void converse(Next&& next) {
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    boost::system::error_code error;
    http::read(next, buffer, request, error);
    if (error) return;
    WebSocketScript script;
    {
      const std::lock_guard lock(mutex_);
      targets_.emplace_back(request.target());
      agents_.emplace_back(request[http::field::user_agent]);
      script = script_;
    }
    Peer<std::remove_reference_t<Next>> peer(std::move(next), std::move(request), stopping_);
    if (script) script(peer);
  }

  void serve(tcp::socket socket) {
    const int fd = socket.native_handle();
    if (secure_) {
      beast::ssl_stream<tcp::socket> stream(std::move(socket), tls_);
      boost::system::error_code error;
      stream.handshake(asio::ssl::stream_base::server, error);
      if (!error) converse(std::move(stream));
    } else {
      converse(std::move(socket));
    }
    const std::lock_guard lock(mutex_);
    std::erase(openSockets_, fd);
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  tcp::acceptor acceptor_;
  bool secure_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  WebSocketScript script_;
  std::vector<std::string> targets_;
  std::vector<std::string> agents_;
  std::vector<int> openSockets_;
  std::thread acceptThread_;
  std::vector<std::thread> threads_;
};

WebSocketStandIn::WebSocketStandIn(const ServerIdentity* identity, WebSocketScript script)
    : impl_(std::make_unique<Impl>(identity, std::move(script))) {}
WebSocketStandIn::~WebSocketStandIn() = default;

std::string WebSocketStandIn::url(std::string_view path, std::string_view host) const {
  return std::string(impl_->secure_ ? "wss://" : "ws://") + std::string(host) + ":" + std::to_string(impl_->port_) +
         std::string(path);
}

std::vector<std::string> WebSocketStandIn::targets() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->targets_;
}

std::vector<std::string> WebSocketStandIn::userAgents() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->agents_;
}

void WebSocketStandIn::stop() { impl_->stop(); }

}  // namespace yorl::test
