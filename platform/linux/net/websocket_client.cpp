// The WebSocket client over Boost.Beast and Asio, with OpenSSL's peer and host-name verification.
#include "platform/websocket_client.h"

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <array>
#include <atomic>
#include <charconv>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/tls_trust.h"

namespace yorl::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using PlainSocket = websocket::stream<beast::tcp_stream>;
using SecureSocket = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

namespace {
constexpr std::size_t kReadPieceBytes = 8192;
// The largest message the client lets Beast gather; the owner refuses long before.
constexpr std::size_t kMessageCeiling = 1048576;
// Beast answers a frame that breaks the protocol (a text that is not UTF-8, a bad opcode or length) by
// sending a close frame and then waiting, inside the pending read, until the peer hangs up; its own
// timeouts do not cover that wait. So an open connection looks at the stream this often, and once Beast
// has begun to close it the peer has the grace below to hang up before the connection is dropped.
constexpr std::chrono::milliseconds kOpenWatch{200};
constexpr std::chrono::milliseconds kCloseGrace{1000};
}  // namespace

class WebSocketClient::Impl {
 public:
  Impl() : tls_(asio::ssl::context::tls_client), timer_(io_), resolver_(io_) {}

  bool run(const WebSocketEndpoint& endpoint, std::chrono::milliseconds handshakeLimit, WebSocketCallbacks& callbacks) {
    callbacks_ = &callbacks;
    endpoint_ = endpoint;
    if (!numericEndpoints()) return false;
    if (endpoint.secure) {
      // The same authorities as the HTTPS client, from the one place that names them.
      const TrustAnchors anchors = trustAnchors();
      boost::system::error_code error;
      tls_.set_verify_mode(asio::ssl::verify_peer, error);
      if (!error && !anchors.file.empty()) tls_.load_verify_file(anchors.file, error);
      if (!error && !anchors.folder.empty()) tls_.add_verify_path(anchors.folder, error);
      if (error) return false;
      auto& socket = socket_.emplace<SecureSocket>(io_, tls_);
      if (SSL_set_tlsext_host_name(socket.next_layer().native_handle(), endpoint.host.c_str()) != 1) return false;
      socket.next_layer().set_verify_callback(asio::ssl::host_name_verification(endpoint.host));
    } else {
      socket_.emplace<PlainSocket>(io_);
    }
    timer_.expires_after(handshakeLimit);
    timer_.async_wait([this](boost::system::error_code error) {
      if (!error && !open_) fail();
    });
    if (!numeric_.empty()) {
      asio::post(io_, [this] { connect(numeric_); });
    } else {
      resolver_.async_resolve(endpoint.host, endpoint.port,
                              [this](boost::system::error_code error, const tcp::resolver::results_type& results) {
                                if (error) return fail();
                                connect(results);
                              });
    }
    io_.run();
    closeQuietly();
    return !failed_ && stopping_;
  }

  void wake() {
    asio::post(io_, [this] { pump(); });
  }

  void stop() {
    stopping_ = true;
    io_.stop();
  }

 private:
  template <class Visitor>
  void withSocket(Visitor&& visitor) {
    if (auto* plain = std::get_if<PlainSocket>(&socket_))
      visitor(*plain);
    else if (auto* secure = std::get_if<SecureSocket>(&socket_))
      visitor(*secure);
  }

  // Reads the given numeric addresses without any lookup. Plain traffic must stay on this
  // machine, so a plain connection needs addresses and each one must be a loopback address.
  bool numericEndpoints() {
    if (!endpoint_.secure && endpoint_.addresses.empty()) return false;
    if (endpoint_.addresses.empty()) return true;
    unsigned port = 0;
    const char* first = endpoint_.port.data();
    const char* last = first + endpoint_.port.size();
    const auto [end, error] = std::from_chars(first, last, port);
    if (error != std::errc() || end != last || port < 1 || port > 65535) return false;
    for (const std::string& text : endpoint_.addresses) {
      boost::system::error_code invalid;
      const asio::ip::address address = asio::ip::make_address(text, invalid);
      if (invalid || (!endpoint_.secure && !address.is_loopback())) return false;
      numeric_.emplace_back(address, static_cast<unsigned short>(port));
    }
    return true;
  }

  template <class Endpoints>
  void connect(const Endpoints& endpoints) {
    withSocket([&](auto& socket) {
      beast::get_lowest_layer(socket).async_connect(endpoints,
                                                    [this](boost::system::error_code error, const tcp::endpoint&) {
                                                      if (error) return fail();
                                                      if (endpoint_.secure) return secureHandshake();
                                                      upgrade();
                                                    });
    });
  }

  void secureHandshake() {
    auto& socket = std::get<SecureSocket>(socket_);
    socket.next_layer().async_handshake(asio::ssl::stream_base::client, [this](boost::system::error_code error) {
      if (error) return fail();
      upgrade();
    });
  }

  void upgrade() {
    withSocket([&](auto& socket) {
      socket.read_message_max(kMessageCeiling);
      socket.set_option(websocket::stream_base::decorator(
          [agent = endpoint_.userAgent](websocket::request_type& r) { r.set(beast::http::field::user_agent, agent); }));
      const std::string host = endpoint_.host + ":" + endpoint_.port;
      socket.async_handshake(host, endpoint_.target, [this](boost::system::error_code error) {
        if (error) return fail();
        open_ = true;
        timer_.cancel();
        if (!callbacks_->opened()) return fail();
        withSocket([](auto& s) { s.text(true); });
        watchClosing();
        readNext();
        pump();
      });
    });
  }

  void readNext() {
    withSocket([&](auto& socket) {
      socket.async_read_some(asio::buffer(buffer_), [this](boost::system::error_code error, std::size_t bytes) {
        if (error) return fail();
        bool text = false;
        bool last = false;
        withSocket([&](auto& s) {
          text = s.got_text();
          last = s.is_message_done();
        });
        if (!callbacks_->received(std::string_view(buffer_.data(), bytes), text, last)) return fail();
        readNext();
      });
    });
  }

  // Drops the connection kCloseGrace after Beast began to close it.
  void watchClosing() {
    timer_.expires_after(kOpenWatch);
    timer_.async_wait([this](boost::system::error_code error) {
      if (error) return;
      bool open = true;
      withSocket([&](auto& socket) { open = socket.is_open(); });
      if (open) return watchClosing();
      timer_.expires_after(kCloseGrace);
      timer_.async_wait([this](boost::system::error_code waited) {
        if (!waited) fail();
      });
    });
  }

  void pump() {
    if (failed_ || !open_) return;
    if (callbacks_->failed()) return fail();
    if (writing_) return;
    std::optional<std::string> next = callbacks_->nextOutgoing();
    if (!next) return;
    sending_ = std::move(*next);
    writing_ = true;
    withSocket([&](auto& socket) {
      socket.async_write(asio::buffer(sending_), [this](boost::system::error_code error, std::size_t) {
        writing_ = false;
        sending_.clear();
        if (error) return fail();
        pump();
      });
    });
  }

  void fail() {
    if (stopping_) return;
    failed_ = true;
    io_.stop();
  }

  void closeQuietly() {
    withSocket([](auto& socket) {
      boost::system::error_code ignored;
      beast::get_lowest_layer(socket).socket().shutdown(tcp::socket::shutdown_both, ignored);
      beast::get_lowest_layer(socket).socket().close(ignored);
    });
  }

  asio::io_context io_;
  asio::ssl::context tls_;
  asio::steady_timer timer_;
  tcp::resolver resolver_;
  std::variant<std::monostate, PlainSocket, SecureSocket> socket_;
  WebSocketEndpoint endpoint_;
  std::vector<tcp::endpoint> numeric_;
  WebSocketCallbacks* callbacks_ = nullptr;
  std::array<char, kReadPieceBytes> buffer_{};
  std::string sending_;
  bool open_ = false;
  bool writing_ = false;
  bool failed_ = false;
  std::atomic<bool> stopping_{false};
};

WebSocketClient::WebSocketClient() : impl_(std::make_unique<Impl>()) {}
WebSocketClient::~WebSocketClient() = default;

bool WebSocketClient::run(const WebSocketEndpoint& endpoint, std::chrono::milliseconds handshakeLimit,
                          WebSocketCallbacks& callbacks) {
  return impl_->run(endpoint, handshakeLimit, callbacks);
}

void WebSocketClient::wake() { impl_->wake(); }
void WebSocketClient::stop() { impl_->stop(); }

}  // namespace yorl::platform
