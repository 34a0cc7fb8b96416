// The program entry: the session bus settled, the content's load started, toolkit environment, assertions off, log
// level Info, then the toolkit runs the application object.
#include <wx/app.h>
#include <wx/log.h>

#include <exception>

#include "app/early_content.h"
#include "app/game_app.h"
#include "app/smoke/smoke_run.h"
#include "app/startup.h"
#include "platform/program_folders.h"
#include "platform/session_bus.h"
#include "platform/toolkit_environment.h"

wxIMPLEMENT_APP_NO_MAIN(yorl::GameApp);

int main(int argc, char** argv) {
  try {
    // Before the first thread: the libraries that would otherwise launch a session bus from their own threads find
    // the answer in the environment.
    yorl::platform::settleSessionBus();
    // The content is read while the toolkit starts; the window takes it when it needs it.
    const yorl::EarlyContent content(yorl::platform::programFolder() / "data");
    yorl::platform::prepareToolkitEnvironment();
    yorl::installSmokeRun(yorl::smoke::makeSmokeRun);
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // A start that failed (its error already shown, spoken, logged and written to standard error) ends with 1, not
    // with the toolkit's -1.
    const int code = wxEntry(argc, argv);
    return code < 0 ? 1 : code;
  } catch (const std::exception& error) {
    // Memory that ran out before the toolkit started: no catalog is read yet, standard error says it in English.
    yorl::printBareStartFailure(error);
    return 1;
  }
}
