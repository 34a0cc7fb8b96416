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

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "doubles/loopback_listener.h"

namespace yorl::test {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Runs a WebSocket server on loopback whose behaviour a test supplies as a script. For each
// accepted connection the listener calls serve, which does the TLS handshake if an identity was
// given; converse then reads the HTTP upgrade request, records its target and user agent, and
// hands a peer to the script. The script decides whether to accept the upgrade and what to send or
// read. Writing mostly goes through Beast, while reading takes frames apart from a buffer of its
// own. The records are shared between connection threads and the test, under one mutex.
template <class Next>
class Peer : public WebSocketPeer {
 public:
  // Takes over the connection and the request already read from it. The listener is only
  // referenced and must outlive the peer.
  Peer(Next&& next, http::request<http::string_body> request, const LoopbackListener& listener)
      : socket_(std::move(next)), request_(std::move(request)), listener_(listener) {}

  bool accept() override {
    boost::system::error_code error;
    socket_.read_message_max(4 * 1024 * 1024);
    // Passing the request makes Beast answer it rather than wait for another one on the
    // connection.
    socket_.accept(request_, error);
    return !error;
  }
  bool writeRaw(std::string_view bytes) override {
    boost::system::error_code error;
    // Writes below the WebSocket layer, so the bytes go out without framing and a script can send
    // malformed frames. On a secure connection they are still encrypted.
    asio::write(socket_.next_layer(), asio::buffer(bytes.data(), bytes.size()), error);
    return !error;
  }
  std::optional<std::string> readText() override {
    // The frames are taken apart here rather than by Beast, which reads ahead of the message it returns: a message
    // that arrived with the one before it would sit in its buffer, unseen by readable().
    std::string message;
    for (;;) {
      std::optional<ClientFrame> frame = takeFrame();
      if (!frame) return std::nullopt;
      switch (frame->opcode) {
        case 0x0:
        case 0x1:
        case 0x2:
          // Limits the whole message, since fragments that are each small enough could add up to
          // more than the maximum.
          if (message.size() + frame->payload.size() > kMessageMax) return std::nullopt;
          message += frame->payload;
          // Text, binary and continuation frames are joined alike until one carries the final
          // flag. A ping between two fragments is answered without disturbing the part collected
          // so far.
          if (frame->fin) return message;
          break;
        case 0x9: {
          boost::system::error_code error;
          // A control frame carries at most 125 bytes, which is also all that ping_data can hold.
          socket_.pong(websocket::ping_data(frame->payload.data(), std::min<std::size_t>(frame->payload.size(), 125)),
                       error);
          if (error) return std::nullopt;
          break;
        }
        case 0xA:
          break;
        default:
          // A close (answered with the same status, as Beast would) or an unknown opcode ends the connection.
          if (frame->opcode == 0x8) {
            // Byte 0x88 is the final flag plus opcode 8. A close with status 1000 is answered with
            // 88 02 03 E8, and one without a status with 88 00.
            std::string answer{static_cast<char>(0x88),
                               static_cast<char>(std::min<std::size_t>(frame->payload.size(), 2))};
            answer += frame->payload.substr(0, 2);
            (void)writeRaw(answer);
          }
          return std::nullopt;
      }
    }
  }
  // Looks first at frames already buffered, then at bytes waiting in the socket. True does not
  // promise a whole message, so readText may still block; an error also counts as readable, so
  // that the next read reports it.
  bool readable() override {
    if (frameWaiting()) return true;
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
    // Ten bytes with a piece of 4 go out as 4, 4 and 2, and only the last carries the final flag.
    // The piece must be above zero, because the offset advances by it. Empty text sends nothing
    // and returns true.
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
    // Beast sends the close frame and then reads until the client's close arrives, so this blocks
    // until the client answers or the connection fails.
    socket_.close(websocket::close_code::normal, error);
    return !error;
  }
  // Takes just the next frame and sends no reply. Any other frame, or a close without a status, is
  // consumed and gives nothing.
  std::optional<std::uint16_t> readCloseUnanswered() override {
    // A client's frame: opcode, masked length (at most 125 for a close frame), mask, masked payload.
    const std::optional<ClientFrame> frame = takeFrame();
    if (!frame || frame->opcode != 0x8 || frame->payload.size() < 2) return std::nullopt;
    // The status is in network byte order: 03 E8 gives 3 * 256 + 232 = 1000. The unsigned casts
    // keep a byte above 0x7F from turning negative.
    const unsigned high = static_cast<unsigned char>(frame->payload[0]);
    const unsigned low = static_cast<unsigned char>(frame->payload[1]);
    return static_cast<std::uint16_t>(high << 8 | low);
  }
  bool pause(std::chrono::milliseconds time) override { return listener_.pause(time); }

 private:
  static constexpr std::size_t kMessageMax = 4 * 1024 * 1024;

  struct ClientFrame {
    bool fin = false;
    unsigned opcode = 0;
    std::string payload;
  };

  // Where the first frame of the bytes read so far lies: its header length, payload length and whether it is
  // masked; none while its header is not in.
  struct FrameShape {
    std::size_t header = 0;
    std::uint64_t payload = 0;
    bool masked = false;
  };

  // Only looks at the buffer and takes nothing from it, so it can be called again after each read.
  std::optional<FrameShape> frameShape() const {
    if (received_.size() < 2) return std::nullopt;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(received_[at]); };
    FrameShape shape;
    shape.masked = (byte(1) & 0x80) != 0;
    shape.payload = byte(1) & 0x7F;
    std::size_t extended = 0;
    // Lengths up to 125 sit in the second byte itself; 126 and 127 announce a 2-byte or 8-byte
    // length after it. A masked frame with length bytes 7E 01 00 has a payload of 256 and a header
    // of 2 + 2 + 4 = 8.
    if (shape.payload == 126) extended = 2;
    if (shape.payload == 127) extended = 8;
    shape.header = 2 + extended + (shape.masked ? 4 : 0);
    if (received_.size() < shape.header) return std::nullopt;
    if (extended != 0) {
      shape.payload = 0;
      for (std::size_t at = 2; at < 2 + extended; ++at) shape.payload = shape.payload << 8 | byte(at);
    }
    return shape;
  }

  bool frameWaiting() const {
    const std::optional<FrameShape> shape = frameShape();
    // Subtracts the header instead of adding it to the payload length, because a client can claim
    // a 64-bit length that would overflow the sum. frameShape has already ensured that the header
    // is in the buffer.
    return shape && received_.size() - shape->header >= shape->payload;
  }

  // The next frame of the client, reading more of the connection until it is whole; none when the connection ends
  // or the frame is longer than a message may be.
  std::optional<ClientFrame> takeFrame() {
    while (!frameWaiting()) {
      // Checked before each read, so an oversized frame is refused as soon as its header is in,
      // without collecting its payload.
      if (const std::optional<FrameShape> shape = frameShape(); shape && shape->payload > kMessageMax)
        return std::nullopt;
      std::array<char, 4096> chunk{};
      boost::system::error_code error;
      // A read may bring part of a frame or several at once; whatever follows the first frame
      // stays in received_ for the next call.
      const std::size_t read = socket_.next_layer().read_some(asio::buffer(chunk), error);
      if (error) return std::nullopt;
      received_.append(chunk.data(), read);
    }
    const FrameShape shape = *frameShape();
    ClientFrame frame;
    frame.fin = (static_cast<unsigned char>(received_[0]) & 0x80) != 0;
    frame.opcode = static_cast<unsigned char>(received_[0]) & 0x0F;
    frame.payload = received_.substr(shape.header, static_cast<std::size_t>(shape.payload));
    if (shape.masked) {
      const std::size_t maskAt = shape.header - 4;
      // The four mask bytes end the header and repeat over the payload: byte 5 is combined with
      // mask byte 1.
      for (std::size_t at = 0; at < frame.payload.size(); ++at) frame.payload[at] ^= received_[maskAt + at % 4];
    }
    received_.erase(0, shape.header + static_cast<std::size_t>(shape.payload));
    return frame;
  }

  websocket::stream<Next> socket_;
  // Bytes of the client read from the connection and not yet taken as frames.
  std::string received_;
  http::request<http::string_body> request_;
  const LoopbackListener& listener_;
};

}  // namespace

class WebSocketStandIn::Impl {
 public:
  // The identity is only read during construction; null means plain WebSocket. The listener's
  // callback uses this object, so listener_ is initialised after the other members.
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
      // Recorded before the script runs, so a connection whose upgrade the script refuses is
      // listed too.
      targets_.emplace_back(request.target());
      agents_.emplace_back(request[http::field::user_agent]);
      // The copy lets the script run without the mutex, so connections do not wait for each other
      // and the test can call targets() meanwhile.
      script = script_;
    }
    Peer<std::remove_reference_t<Next>> peer(std::move(next), std::move(request), listener_);
    // With an empty script the peer is destroyed at once, which closes the connection without an
    // answer to the upgrade.
    if (script) script(peer);
  }

  void serve(int descriptor) {
    // The socket takes ownership of the descriptor and closes it when the conversation ends. All
    // calls on it are synchronous, so nothing has to run io_.
    tcp::socket socket(io_, tcp::v4(), descriptor);
    if (secure_) {
      beast::ssl_stream<tcp::socket> stream(std::move(socket), tls_);
      boost::system::error_code error;
      stream.handshake(asio::ssl::stream_base::server, error);
      // After a failed handshake, such as a client rejecting the certificate, the connection ends
      // and no target is recorded.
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

// The path is appended as given, so it needs its leading slash. The host is only put into the
// text; over TLS it should be a name or address that the certificate covers.
std::string WebSocketStandIn::url(std::string_view path, std::string_view host) const {
  return std::string(impl_->secure_ ? "wss://" : "ws://") + std::string(host) + ":" +
         std::to_string(impl_->listener_.port()) + std::string(path);
}

// Returns a copy made under the lock, since connection threads may be adding to the list.
std::vector<std::string> WebSocketStandIn::targets() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->targets_;
}

std::vector<std::string> WebSocketStandIn::userAgents() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->agents_;
}

// Ends only the listener; the recorded targets and user agents can still be read afterwards.
void WebSocketStandIn::stop() { impl_->listener_.stop(); }

}  // namespace yorl::test
