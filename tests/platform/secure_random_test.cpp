// Tests of the system secure random layer.
#include "platform/secure_random.h"

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace {

TEST(SystemSecureRandom, FillsBufferAndDiffersBetweenCalls) {
  std::array<std::byte, 64> a{};
  std::array<std::byte, 64> b{};
  ASSERT_TRUE(yorl::platform::systemSecureRandom(a));
  ASSERT_TRUE(yorl::platform::systemSecureRandom(b));
  // 512 random bits twice alike, or all zero, would mean the buffer was never written.
  EXPECT_NE(a, b);
  EXPECT_FALSE(std::all_of(a.begin(), a.end(), [](std::byte x) { return x == std::byte{0}; }));
}

TEST(SystemSecureRandom, EmptyBufferSucceeds) { EXPECT_TRUE(yorl::platform::systemSecureRandom({})); }

}  // namespace
