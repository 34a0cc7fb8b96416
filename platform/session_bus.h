// The desktop session's message bus, looked up once for the whole process before its first thread starts.
#pragma once

namespace yorl::platform {

// The libraries under the window look the session bus up on their own: the toolkit's accessibility bridge while
// the toolkit starts, SDL whenever a subsystem starts (the sound on its own thread, the controller). When the
// environment names no bus they launch one, forking the launcher from whichever thread they run on while the
// content loads on another. The launcher's child allocates before it runs the launcher, which a child forked
// beside other threads must not do: under an allocator whose locks a fork does not release (the sanitizer's), it
// can wait for good, and the start with it.
//
// Called first in main, before the content's load and the toolkit start their threads: the bus is looked up once
// (the address in the environment, the user's runtime bus, else the X11 launcher) and the answer is written to the
// environment, so that every later lookup reads it and starts no process. Without any bus the environment says
// "disabled:", which both bus libraries refuse at once instead of launching one. An address already in the environment
// is kept.
void settleSessionBus();

}  // namespace yorl::platform
