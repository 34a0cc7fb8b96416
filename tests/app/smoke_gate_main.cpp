// The smoke gate: a main window built without an isolated storage folder talks to the production game server, so the
// smoke run refuses it before opening its report. The refusal is appended to what the report held; the run ends with
// exit code 1. A program of its own, so that the sanitizer build runs it as well.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <wx/app.h>
#include <wx/init.h>

#include "app/game_app.h"
#include "app/smoke/smoke_run.h"
#include "platform/toolkit_environment.h"
#include "support/temp_folder.h"

namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("DISPLAY") == nullptr) {
    std::cout << "No display: the smoke gate needs one.\n";
    return 77;
  }
  yorl::platform::prepareToolkitEnvironment();
  wxSetAssertHandler(nullptr);
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::cout << "The toolkit could not start.\n";
    return 1;
  }
  int result = 1;
  {
    const yorl::test::TempFolder folder;
    const std::filesystem::path report = folder.write("report.txt", "earlier line\n");
    yorl::AppStartup::Environment environment = yorl::AppStartup::systemEnvironment();
    environment.frame.programFolder = ORVANE_SOURCE_DIR;
    environment.frame.userDataFolder = [&folder] { return folder.path("user"); };
    // The smoke run is made and prepared as in a smoke start (its stand-ins run), but the window gets no storage.
    std::unique_ptr<yorl::SmokeRun> prepared = yorl::smoke::makeSmokeRun();
    yorl::WindowEnvironment frameEnvironment = environment.frame;
    prepared->prepare(frameEnvironment);
    environment.smokeRun = [&prepared] { return std::move(prepared); };
    yorl::AppStartup startup(environment);
    auto* frame = &yorl::openGameWindow({}, false, frameEnvironment);
    frame->window().Show(true);
    startup.runSmoke(frame, report, std::nullopt);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();

    const std::string expected =
        "earlier line\nFAIL unhandled smoke exception: GUI smoke requires the test API\nSMOKE FAIL\n";
    const std::string written = readAll(report);
    if (written == expected && startup.exitCode() == 1) {
      std::cout << "the gate refused the window without the test API\n";
      result = 0;
    } else {
      std::cout << "exit code " << startup.exitCode() << ", report:\n" << written;
    }
  }
  wxEntryCleanup();
  return result;
}
