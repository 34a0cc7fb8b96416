// The help pages and website group of the developer path.
#pragma once

namespace yorl::smoke {

struct DebugRun;

// The help page's file address, a browser that does not start, a missing page, the website and download entries of
// the Help menu and the controller entries; puts the window's own help hooks back at its end.
void helpPageChecks(DebugRun& run);

}  // namespace yorl::smoke
