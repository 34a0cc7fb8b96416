// Work that nobody waits for yet: a thread that gives way to the threads answering the player.
#pragma once

namespace yorl::platform {

// The scheduling priority ("nice" value) a thread of background work runs at.
inline constexpr int kBackgroundPriority = 10;

// Lowers the calling thread alone to the background priority, unless it already runs lower; threads it starts from
// then on inherit it. An ordinary process can never raise it again, so only a thread that ends with its work should
// ask. False when the system refused (the thread then runs on as it was).
bool lowerThisThreadPriority();

}  // namespace yorl::platform
