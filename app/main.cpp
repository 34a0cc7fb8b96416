// The program entry: toolkit assertions off, log level Info, then the toolkit runs the application object.
#include <wx/app.h>
#include <wx/log.h>

#include "app/game_app.h"

wxIMPLEMENT_APP_NO_MAIN(yorl::GameApp);

int main(int argc, char** argv) {
  wxSetAssertHandler(nullptr);
  wxLog::SetLogLevel(wxLOG_Info);
  return wxEntry(argc, argv);
}
