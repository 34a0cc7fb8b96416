// GTK reads GDK_GL when it opens the display; "disable" keeps it from probing OpenGL visuals.
#include "platform/toolkit_environment.h"

#include <cstdlib>

namespace yorl::platform {

void prepareToolkitEnvironment() { ::setenv("GDK_GL", "disable", 0); }

}  // namespace yorl::platform
