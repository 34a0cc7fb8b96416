// The WebSocket stand-in: Beast over Asio, one thread per accepted connection.
#include "doubles/websocket_stand_in.h"

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>
#include <mutex>
#include <vector>

#include "doubles/loopback_listener.h"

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
  Peer(Next&& next, http::request<http::string_body> request, const LoopbackListener& listener)
      : socket_(std::move(next)), request_(std::move(request)), listener_(listener) {}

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
  bool readable() override {
    boost::system::error_code error;
    const std::size_t waiting = beast::get_lowest_layer(socket_).available(error);
    return error || waiting > 0;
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
  std::optional<std::uint16_t> readCloseUnanswered() override {
    // A client's frame: opcode, masked length (at most 125 for a close frame), mask, masked payload.
    std::array<unsigned char, 6> head{};
    boost::system::error_code error;
    asio::read(socket_.next_layer(), asio::buffer(head), error);
    if (error || (head[0] & 0x0F) != 0x8 || (head[1] & 0x80) == 0) return std::nullopt;
    std::vector<unsigned char> payload(head[1] & 0x7F);
    asio::read(socket_.next_layer(), asio::buffer(payload), error);
    if (error || payload.size() < 2) return std::nullopt;
    const unsigned high = payload[0] ^ head[2];
    const unsigned low = payload[1] ^ head[3];
    return static_cast<std::uint16_t>(high << 8 | low);
  }
  bool pause(std::chrono::milliseconds time) override { return listener_.pause(time); }

 private:
  websocket::stream<Next> socket_;
  http::request<http::string_body> request_;
  const LoopbackListener& listener_;
};

}  // namespace

class WebSocketStandIn::Impl {
 public:
  Impl(const ServerIdentity* identity, WebSocketScript script)
      : tls_(asio::ssl::context::tls_server),
        secure_(identity != nullptr),
        script_(std::move(script)),
        listener_([this](int descriptor) { serve(descriptor); }) {
    if (identity != nullptr) {
      tls_.use_certificate_chain(asio::buffer(identity->certificatePem));
      tls_.use_private_key(asio::buffer(identity->keyPem), asio::ssl::context::pem);
    }
  }

  ~Impl() { listener_.stop(); }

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
    Peer<std::remove_reference_t<Next>> peer(std::move(next), std::move(request), listener_);
    if (script) script(peer);
  }

  void serve(int descriptor) {
    tcp::socket socket(io_, tcp::v4(), descriptor);
    if (secure_) {
      beast::ssl_stream<tcp::socket> stream(std::move(socket), tls_);
      boost::system::error_code error;
      stream.handshake(asio::ssl::stream_base::server, error);
      if (!error) converse(std::move(stream));
    } else {
      converse(std::move(socket));
    }
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  bool secure_;
  mutable std::mutex mutex_;
  WebSocketScript script_;
  std::vector<std::string> targets_;
  std::vector<std::string> agents_;
  // Last, so that its connection threads end before the state they use goes.
  LoopbackListener listener_;
};

WebSocketStandIn::WebSocketStandIn(const ServerIdentity* identity, WebSocketScript script)
    : impl_(std::make_unique<Impl>(identity, std::move(script))) {}
WebSocketStandIn::~WebSocketStandIn() = default;

std::string WebSocketStandIn::url(std::string_view path, std::string_view host) const {
  return std::string(impl_->secure_ ? "wss://" : "ws://") + std::string(host) + ":" +
         std::to_string(impl_->listener_.port()) + std::string(path);
}

std::vector<std::string> WebSocketStandIn::targets() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->targets_;
}

std::vector<std::string> WebSocketStandIn::userAgents() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->agents_;
}

void WebSocketStandIn::stop() { impl_->listener_.stop(); }

}  // namespace yorl::test
