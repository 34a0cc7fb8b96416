// The random source through which every random draw of the game goes; both bounds are included.
#pragma once

#include <cstdint>

namespace yorl {

// Interface only: local play, link battles and tests each supply their own generator.
class Random {
 public:
  virtual ~Random() = default;

  // A number in [lo, hi], both bounds included; callers pass lo <= hi.
  virtual std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) = 0;
};

// A random source that draws from whichever generator is seated in it. The game hands its features the seat, so
// seating another generator (a link battle's shared seed, a test's scripted draws) reaches every feature at once.
class RandomSeat : public Random {
 public:
  explicit RandomSeat(Random* seated = nullptr) : seated_(seated) {}
  RandomSeat(const RandomSeat&) = delete;
  RandomSeat& operator=(const RandomSeat&) = delete;
  RandomSeat& operator=(Random* seated) {
    seated_ = seated;
    return *this;
  }

  Random* get() const { return seated_; }
  Random* operator->() const { return seated_; }
  Random& operator*() const { return *seated_; }
  operator Random*() const { return seated_; }

  std::int32_t nextInRange(std::int32_t lo, std::int32_t hi) override { return seated_->nextInRange(lo, hi); }

 private:
  Random* seated_;
};

}  // namespace yorl
