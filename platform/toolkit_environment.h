// Settings the GUI toolkit reads from the process environment, made before the toolkit starts.
#pragma once

namespace yorl::platform {

// The window draws text and controls only, so the toolkit's OpenGL set-up is switched off: on X11 it would
// load the whole software renderer at start and cost a tenth of a second. A choice the user made in the
// environment is kept.
void prepareToolkitEnvironment();

}  // namespace yorl::platform
