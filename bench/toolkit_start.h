// The toolkit's start as the program's own main runs it, for the benchmarks that measure the program's start.
#pragma once

#include <cstdio>

#include <wx/app.h>
#include <wx/log.h>

#include "platform/toolkit_environment.h"

namespace yorl::bench {

// Prepares the toolkit's environment, turns its assert dialogs off, starts it with an application object and runs
// its OnInit. The toolkit sees the program name only: a benchmark's own flags are not its options. False, said on
// the error stream, when it cannot start (no display).
inline bool startToolkit(char* programName) {
  platform::prepareToolkitEnvironment();
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  wxApp::SetInstance(new wxApp);
  static int toolkitArgc = 1;
  static char* toolkitArgv[] = {programName, nullptr};
  if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
    std::fprintf(stderr, "The toolkit cannot start (is there a display?)\n");
    return false;
  }
  wxTheApp->CallOnInit();
  return true;
}

}  // namespace yorl::bench
