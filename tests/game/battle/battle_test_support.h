// Helpers shared by the battle rule tests: checking an exception's type and exact text.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"

namespace yorl::testing {

template <class E>
void expectError(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "accepted, expected " << message;
  } catch (const E& error) {
    EXPECT_EQ(std::string(error.what()), message);
  } catch (const std::exception& other) {
    ADD_FAILURE() << "wrong exception type: " << other.what();
  }
}

// Hands out the queued values in order and records the bounds of every draw.
class QueuedRandom final : public Random {
 public:
  explicit QueuedRandom(std::deque<std::int32_t> values = {}) : values_(std::move(values)) {}

  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override {
    bounds.emplace_back(lo, hi);
    if (values_.empty()) {
      throw std::logic_error("no queued random value");
    }
    const std::int32_t value = values_.front();
    values_.pop_front();
    if (value < lo || value > hi) {
      throw std::logic_error("queued random value outside the drawn range");
    }
    return value;
  }

  std::vector<std::pair<std::int32_t, std::int32_t>> bounds;

 private:
  std::deque<std::int32_t> values_;
};

}  // namespace yorl::testing
