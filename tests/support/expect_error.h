// Checks that a call throws the expected exception type with the exact text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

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

}  // namespace yorl::testing
