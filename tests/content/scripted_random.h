// A random source for tests that plays back a script of draws and checks the bounds of every draw,
// so the order of draws is pinned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/random.h"

namespace yorl::testing {

struct ScriptedDraw {
  std::int32_t lo;
  std::int32_t hi;
  std::int32_t value;
};

class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::vector<ScriptedDraw> draws) : draws_(std::move(draws)) {}
  // Every scripted draw must have been made, none more.
  ~ScriptedRandom() override { EXPECT_EQ(next_, draws_.size()) << "scripted draws left over"; }

  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override {
    if (next_ >= draws_.size()) {
      ADD_FAILURE() << "unscripted draw " << next_ << " in [" << lo << ", " << hi << "]";
      // Stops a caller that would keep drawing until it gets a value it wants.
      throw std::logic_error("unscripted draw");
    }
    const ScriptedDraw& draw = draws_[next_];
    EXPECT_EQ(draw.lo, lo) << "lower bound of draw " << next_;
    EXPECT_EQ(draw.hi, hi) << "upper bound of draw " << next_;
    ++next_;
    return draw.value;
  }

  std::size_t drawsMade() const { return next_; }

 private:
  std::vector<ScriptedDraw> draws_;
  std::size_t next_ = 0;
};

}  // namespace yorl::testing
