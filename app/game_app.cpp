// Start-up in its fixed order, the start-up error box, and the smoke-test run that this build refuses.
#include "app/game_app.h"

#include <fstream>
#include <stdexcept>

#include <wx/msgdlg.h>

#include "app/session_log.h"
#include "platform/program_folders.h"

namespace yorl {

AppStartup::Environment AppStartup::systemEnvironment() {
  Environment environment;
  environment.userDataFolder = [] { return platform::userDataFolder(kApplicationName); };
  environment.preferredLanguages = preferredUiLanguages;
  environment.errorBox = [](const std::string& title, const std::string& message) {
    wxMessageBox(wxString::FromUTF8(message), wxString::FromUTF8(title), wxOK | wxICON_ERROR, nullptr);
  };
  environment.startReport = [] { return shell::makeInertStartReport(); };
  return environment;
}

AppStartup::AppStartup(Environment environment) : environment_(std::move(environment)) {
  startReport_ = environment_.startReport ? environment_.startReport() : shell::makeInertStartReport();
}

AppStartup::~AppStartup() { stop(); }

void AppStartup::stop() {
  if (startReport_) startReport_->stop();
}

GameFrame* AppStartup::start(const std::vector<std::string>& arguments) {
  try {
    if (wxTheApp != nullptr) wxTheApp->SetAppName(kApplicationName);
    const StartupOptions options = parseStartupOptions(arguments);
    // The legacy data folder migration is not part of this build.
    const StartupFolders folders = startupFolders(options, environment_.userDataFolder());
    SessionLog::open(folders.diagnostics);
    auto* frame = new GameFrame(folders.storage, options.debug, environment_.frame);
    frame->Show(true);
    if (options.smokeReport) {
      const std::filesystem::path report = *options.smokeReport;
      frame->CallAfter([this, frame, report] { runSmoke(frame, report); });
    }
    startReport_->start(options.smokeMode() || options.debug || options.noStartMetrics);
    return frame;
  } catch (const std::exception& error) {
    const StartupErrorText box = startupErrorText(
        error.what(), environment_.frame.programFolder,
        environment_.preferredLanguages ? environment_.preferredLanguages() : std::vector<std::string>{"en"});
    environment_.errorBox(box.title, box.message);
    return nullptr;
  }
}

void AppStartup::runSmoke(GameFrame* frame, const std::filesystem::path& report) {
  // The self-test of the whole window belongs to the built-in smoke test, which this build does
  // not have: the run fails the way an unhandled smoke error does.
  const std::string message = "The built-in smoke test is not part of this build.";
  std::ofstream out(report, std::ios::binary | std::ios::app);
  out << "FAIL unhandled smoke exception: " << message << "\nSMOKE FAIL\n";
  exitCode_ = 1;
  frame->Destroy();
  if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
}

GameApp::GameApp() : startup_(AppStartup::systemEnvironment()) {}

bool GameApp::OnInit() {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(argv[i].ToStdString(wxConvUTF8));
  return startup_.start(arguments) != nullptr;
}

int GameApp::OnRun() {
  const int result = wxApp::OnRun();
  return startup_.exitCode() != 0 ? startup_.exitCode() : result;
}

int GameApp::OnExit() {
  startup_.stop();
  return wxApp::OnExit();
}

}  // namespace yorl
