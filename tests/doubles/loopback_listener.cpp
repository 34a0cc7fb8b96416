// The listener of the stand-ins: a non-blocking accept loop and one thread per connection.
#include "doubles/loopback_listener.h"

#include <sys/socket.h>
#include <sys/time.h>

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace yorl::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class LoopbackListener::Impl {
 public:
  explicit Impl(std::function<void(int)> serve) : acceptor_(io_), serve_(std::move(serve)) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.bind(endpoint);
    acceptor_.listen();
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
    acceptThread_ = std::thread([this] { acceptLoop(); });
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
      socket.set_option(tcp::no_delay(true), error);
      timeval limit{30, 0};
      ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
      const int descriptor = socket.release();
      const std::lock_guard lock(mutex_);
      ++connections_;
      open_.push_back(descriptor);
      threads_.emplace_back([this, descriptor] {
        serve_(descriptor);
        const std::lock_guard done(mutex_);
        std::erase(open_, descriptor);
      });
    }
  }

  void stop() {
    if (stopping_.exchange(true)) return;
    if (acceptThread_.joinable()) acceptThread_.join();
    {
      const std::lock_guard lock(mutex_);
      for (const int descriptor : open_) ::shutdown(descriptor, SHUT_RDWR);
    }
    for (std::thread& thread : threads_) thread.join();
  }

  asio::io_context io_;
  tcp::acceptor acceptor_;
  std::function<void(int)> serve_;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<int> open_;
  int connections_ = 0;
  std::thread acceptThread_;
  std::vector<std::thread> threads_;
};

LoopbackListener::LoopbackListener(std::function<void(int)> serve) : impl_(std::make_unique<Impl>(std::move(serve))) {}

LoopbackListener::~LoopbackListener() { stop(); }

std::uint16_t LoopbackListener::port() const { return impl_->port_; }

int LoopbackListener::connections() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->connections_;
}

bool LoopbackListener::pause(std::chrono::milliseconds time) const {
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end) {
    if (impl_->stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !impl_->stopping_;
}

void LoopbackListener::stop() { impl_->stop(); }

}  // namespace yorl::test
