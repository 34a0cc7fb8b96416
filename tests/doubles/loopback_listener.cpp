// The listener of the stand-ins: an accept loop woken by each connection and one thread per connection.
#include "doubles/loopback_listener.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

// Boost 1.74 Asio uses std::exchange without including <utility> itself.
#include <utility>

#include <boost/asio.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace yorl::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

class LoopbackListener::Impl {
 public:
  Impl(std::function<void(int)> serve, std::uint16_t port) : acceptor_(io_), serve_(std::move(serve)) {
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    acceptor_.open(endpoint.protocol());
    // A fixed port is taken again at once after an earlier run's server ended.
    if (port != 0) acceptor_.set_option(tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
    acceptThread_ = std::thread([this] { acceptLoop(); });
  }

  void acceptLoop() {
    while (!stopping_) {
      // Wakes as soon as a connection waits; the short timeout only bounds how late a stop is seen.
      pollfd waiting{acceptor_.native_handle(), POLLIN, 0};
      if (::poll(&waiting, 1, 2) <= 0) continue;
      boost::system::error_code error;
      tcp::socket socket(io_);
      acceptor_.accept(socket, error);
      if (error) continue;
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
    {
      // Under the lock, so that a pause between its check and its wait cannot miss the wake-up.
      const std::lock_guard lock(mutex_);
      if (stopping_.exchange(true)) return;
    }
    stopped_.notify_all();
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
  mutable std::condition_variable stopped_;
  std::vector<int> open_;
  int connections_ = 0;
  std::thread acceptThread_;
  std::vector<std::thread> threads_;
};

LoopbackListener::LoopbackListener(std::function<void(int)> serve)
    : impl_(std::make_unique<Impl>(std::move(serve), 0)) {}

LoopbackListener::LoopbackListener(std::function<void(int)> serve, std::uint16_t port)
    : impl_(std::make_unique<Impl>(std::move(serve), port)) {}

LoopbackListener::~LoopbackListener() { stop(); }

std::uint16_t LoopbackListener::port() const { return impl_->port_; }

int LoopbackListener::connections() const {
  const std::lock_guard lock(impl_->mutex_);
  return impl_->connections_;
}

bool LoopbackListener::pause(std::chrono::milliseconds time) const {
  std::unique_lock lock(impl_->mutex_);
  return !impl_->stopped_.wait_for(lock, time, [this] { return impl_->stopping_.load(); });
}

void LoopbackListener::stop() { impl_->stop(); }

}  // namespace yorl::test
