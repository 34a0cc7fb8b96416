// The accepting side shared by the stand-ins: a listener on 127.0.0.1 that serves each connection on its own thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace yorl::test {

class LoopbackListener {
 public:
  // `serve` gets each accepted socket's descriptor (blocking, receive and send
  // limits of thirty seconds, no delay) and owns it from then on.
  explicit LoopbackListener(std::function<void(int descriptor)> serve);
  // The same on that port of 127.0.0.1; throws when it is taken.
  LoopbackListener(std::function<void(int descriptor)> serve, std::uint16_t port);
  ~LoopbackListener();
  LoopbackListener(const LoopbackListener&) = delete;
  LoopbackListener& operator=(const LoopbackListener&) = delete;

  std::uint16_t port() const;
  int connections() const;
  // Waits, ending early when the listener stops; false when it stopped.
  bool pause(std::chrono::milliseconds time) const;
  // Stops accepting, wakes every connection still open and joins their threads.
  void stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace yorl::test
