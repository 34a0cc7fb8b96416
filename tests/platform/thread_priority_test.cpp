// A thread of background work gives way: it alone drops to the background priority, never climbs back, and the
// threads it starts afterwards run as low.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/thread_priority.h"

namespace yorl::platform {
namespace {

int ownPriority() {
  errno = 0;
  return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
}

TEST(ThreadPriority, LowersTheCallingThreadAndWhatItStartsOnly) {
  const int mainBefore = ownPriority();
  if (mainBefore >= kBackgroundPriority) GTEST_SKIP() << "the test runs at the background priority already";
  int lowered = mainBefore;
  int started = mainBefore;
  int startedBefore = kBackgroundPriority;
  std::thread worker([&] {
    // A thread started before the call keeps its priority.
    std::thread early([&] { startedBefore = ownPriority(); });
    early.join();
    ASSERT_TRUE(lowerThisThreadPriority());
    lowered = ownPriority();
    std::thread late([&] { started = ownPriority(); });
    late.join();
  });
  worker.join();
  EXPECT_EQ(lowered, kBackgroundPriority);
  EXPECT_EQ(started, kBackgroundPriority) << "a thread started afterwards inherits the lower priority";
  EXPECT_EQ(startedBefore, mainBefore);
  EXPECT_EQ(ownPriority(), mainBefore) << "the other threads run on as they were";
}

TEST(ThreadPriority, NeverRaisesAThreadThatRunsLowerAlready) {
  int after = 0;
  std::thread worker([&] {
    ASSERT_EQ(::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kBackgroundPriority + 5), 0);
    ASSERT_TRUE(lowerThisThreadPriority());
    ASSERT_TRUE(lowerThisThreadPriority());
    after = ownPriority();
  });
  worker.join();
  EXPECT_EQ(after, kBackgroundPriority + 5);
}

}  // namespace
}  // namespace yorl::platform
