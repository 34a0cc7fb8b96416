// Linux keeps the nice value per thread: PRIO_PROCESS with a thread id changes that thread alone.
#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace yorl::platform {

bool lowerThisThreadPriority() {
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  errno = 0;
  const int current = ::getpriority(PRIO_PROCESS, thread);
  if (current == -1 && errno != 0) return false;
  return ::setpriority(PRIO_PROCESS, thread, std::max(current, kBackgroundPriority)) == 0;
}

}  // namespace yorl::platform
