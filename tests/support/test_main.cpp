// The entry of every test program: Google Test's run, with one more answer. A run in which every test was skipped
// (the window tests without a display, for example) ends with the code the test runner reads as "skipped", so that
// a run whose only test failed is never mistaken for one.
#include <gtest/gtest.h>

namespace {

constexpr int kAllSkipped = 77;

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
  if (result == 0 && run.successful_test_count() == 0 && run.skipped_test_count() > 0) return kAllSkipped;
  return result;
}
