// Start-up in its fixed order, the start-up error box, and the smoke-test run that this build refuses.
#include "app/game_app.h"

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "app/inert_services.h"
#include "app/legacy_migration.h"
#include "app/session_log.h"
#include "app/start_report.h"
#include "app/startup_error_box.h"
#include "core/localized_text.h"
#include "core/start_step.h"
#include "io/speech/speech_output.h"
#include "platform/bounded_file.h"
#include "platform/program_folders.h"
#include "platform/quit_signals.h"

namespace yorl {

namespace {

std::function<std::unique_ptr<SmokeRun>()>& installedSmokeRun() {
  static std::function<std::unique_ptr<SmokeRun>()> factory;
  return factory;
}

}  // namespace

AppStartup::Environment AppStartup::systemEnvironment() {
  Environment environment;
  environment.userDataFolder = [] { return platform::userDataFolder(kApplicationName); };
  environment.preferredLanguages = preferredUiLanguages;
  environment.errorBox = showStartupErrorBox;
  environment.startReport = [] { return std::make_unique<StartPing>(); };
  environment.legacyMigration = [] { return std::make_unique<LegacyFolderMigration>(); };
  environment.frame.showBeforeContent = true;
  environment.frame.sharedWorld = true;
  environment.smokeRun = installedSmokeRun();
  return environment;
}

void installSmokeRun(std::function<std::unique_ptr<SmokeRun>()> factory) { installedSmokeRun() = std::move(factory); }

void failUnhandled(const std::filesystem::path& report, const std::string& text) {
  std::ofstream out(report, std::ios::binary | std::ios::app);
  out << "FAIL unhandled smoke exception: " << text << "\nSMOKE FAIL\n";
}

bool InertSmokeRun::run(WindowFace&, const std::filesystem::path&) {
  throw std::runtime_error("The built-in smoke test is not part of this build.");
}

void InertSmokeRun::runLive(WindowFace&, const std::filesystem::path&, const std::filesystem::path&,
                            std::function<void()>) {
  throw std::runtime_error("The built-in smoke test is not part of this build.");
}

AppStartup::AppStartup(Environment environment) : environment_(std::move(environment)) {
  if (environment_.startReport)
    startReport_ = environment_.startReport();
  else
    startReport_ = std::make_unique<shell::InertStartReport>();
}

AppStartup::~AppStartup() { stop(); }

void AppStartup::stop() {
  if (startReport_) startReport_->stop();
}

WindowFace* AppStartup::start(const std::vector<std::string>& arguments) {
  try {
    if (wxTheApp != nullptr) wxTheApp->SetAppName(kApplicationName);
    startStep(StartStep::commandLine);
    const StartupOptions options = parseStartupOptions(arguments);
    std::filesystem::path userFolder = environment_.userDataFolder();
    // Without a home folder the window keeps its files beside the program; so does the log.
    if (userFolder.empty()) userFolder = environment_.frame.programFolder;
    if (!options.smokeMode()) {
      startStep(StartStep::legacyFolder);
      // The legacy folder sits beside the user data folder; whether anything moved does not matter here.
      std::unique_ptr<shell::LegacyMigration> migration = environment_.legacyMigration
                                                              ? environment_.legacyMigration()
                                                              : std::make_unique<shell::InertLegacyMigration>();
      migration->migrate(userFolder.parent_path() / "Yorlbrook", userFolder);
    }
    // An unusable user folder is reported by the window; the log then goes beside the program.
    if (!options.smokeMode() && !userFolderProblem(userFolder).empty()) userFolder = environment_.frame.programFolder;
    const StartupFolders folders = startupFolders(options, userFolder);
    startStep(StartStep::sessionLog);
    SessionLog::open(folders.diagnostics);
    logOpened_ = true;
    // Every file the bounded reader refuses from here on (the first words' speech settings included) is logged once.
    platform::setFileRefusalLog([](const std::string& line) { SessionLog::write(line); });
    WindowEnvironment frameEnvironment = environment_.frame;
    if (options.smokeReport) {
      smoke_ = environment_.smokeRun ? environment_.smokeRun() : std::make_unique<InertSmokeRun>();
      if (options.multiplayerFixture)
        smoke_->prepareLive(frameEnvironment, *options.multiplayerFixture);
      else
        smoke_->prepare(frameEnvironment);
    }
    // A window that says its first words before the game exists builds the game afterwards: a failure there is
    // reported as one here would be.
    frameEnvironment.startFailed = [this](const std::exception& error) { reportStartFailure(error); };
    startStep(StartStep::window);
    WindowFace* frame = &openGameWindow(folders.storage, options.debug, std::move(frameEnvironment));
    frame->afterStart([this] { gameBuilt_ = true; });
    frame->window().Show(true);
    if (options.smokeReport) {
      const std::filesystem::path report = *options.smokeReport;
      const std::optional<std::filesystem::path> fixture = options.multiplayerFixture;
      frame->afterStart([this, frame, report, fixture] { runSmoke(frame, report, fixture); });
    }
    startStep(StartStep::startReport);
    startReport_->start(options.smokeMode() || options.debug || options.noStartMetrics);
    return frame;
  } catch (const std::exception& error) {
    reportStartFailure(error);
    return nullptr;
  }
}

namespace {

// One line of the session log made of its label and text; short of memory to join them, the two as lines of their own.
void logLine(std::string_view label, std::string_view text) noexcept {
  try {
    std::string line(label);
    line += text;
    SessionLog::write(line);
  } catch (...) {
    SessionLog::write(label);
    SessionLog::write(text);
  }
}

}  // namespace

void AppStartup::reportStartFailure(const std::exception& error) noexcept {
  exitCode_ = 1;
  bool told = false;
  try {
    tellStartFailure(error, told);
  } catch (...) {
    // Even the box's words or its voice found no memory: standard error still says it, in words that need none.
    if (!told) printBareStartFailure(error);
    SessionLog::write("START ERROR box could not be shown");
  }
}

void AppStartup::tellStartFailure(const std::exception& error, bool& told) {
  const std::vector<std::string> languages =
      environment_.preferredLanguages ? environment_.preferredLanguages() : std::vector<std::string>{"en"};
  // A failure before the log was opened (a refused command line or move of the old folder) still leaves its cause:
  // the log goes where a normal run keeps it, or beside the program when the user folder cannot hold it.
  if (!logOpened_) {
    std::filesystem::path userFolder;
    try {
      userFolder = environment_.userDataFolder ? environment_.userDataFolder() : std::filesystem::path();
    } catch (const std::exception&) {
      // No user folder: beside the program.
    }
    // A user folder not there yet is not made here: the move of the old game's folder would take it for done.
    std::error_code kind;
    const bool usable = !userFolder.empty() && std::filesystem::is_directory(userFolder, kind);
    SessionLog::open((usable ? userFolder : environment_.frame.programFolder) / "diagnostics");
    logOpened_ = true;
  }
  // The box says the error in the game's words (a damaged file of the game), or that the start failed and the log
  // names the cause: the error's own text goes to the log only, never to the box, the voice or the terminal.
  StartupErrorText box;
  // The gate logs the text of an error without words of its own; a damaged file's reader text is logged here.
  bool causeLogged = !carriesPlayerText(error);
  try {
    box = startupErrorText(error, environment_.frame.programFolder, languages);
  } catch (const std::exception&) {
    // Words that cannot be made in any catalog: the start's own English sentence.
    if (isAllocationFailure(error))
      box = outOfMemoryStartupText();
    else
      box = StartupErrorText{"Startup error", "The game could not start. The session log names the cause.", "en"};
    causeLogged = false;
  }
  // The box may go unseen (no display, a player who cannot see it): the log and the terminal
  // carry the same text.
  logLine("START ERROR: ", box.message);
  if (!causeLogged) logLine("START ERROR CAUSE: ", error.what());
  std::cerr << box.title << ": " << box.message << std::endl;
  told = true;
  // Spoken as well: through the screen reader, else the eSpeak NG voice, kept speaking while the box is open.
  std::unique_ptr<SpeechOutput> voice = speakStartupError(box);
  environment_.errorBox(box.title, box.message);
}

std::unique_ptr<SpeechOutput> AppStartup::speakStartupError(const StartupErrorText& box) {
  const WindowEnvironment& frame = environment_.frame;
  if (!frame.primaryReader) return nullptr;
  try {
    auto voice = std::make_unique<SpeechOutput>(
        frame.primaryReader(), frame.secondaryReader ? frame.secondaryReader() : nullptr, frame.espeakExecutable);
    voice->setLog([](const std::string& line, bool) { SessionLog::write(line); });
    voice->setLanguage(box.language);
    voice->speak({SpeechItem{box.title + ". " + box.message, box.language}}, true, "");
    return voice;
  } catch (const std::exception& error) {
    // The box, the log and standard error still carry the text.
    SessionLog::write(std::string("START ERROR could not be spoken: ") + error.what());
    return nullptr;
  }
}

void AppStartup::runSmoke(WindowFace* frame, const std::filesystem::path& report,
                          const std::optional<std::filesystem::path>& fixture) {
  if (!smoke_) smoke_ = environment_.smokeRun ? environment_.smokeRun() : std::make_unique<InertSmokeRun>();
  std::string failure;
  try {
    if (!fixture) {
      if (!smoke_->run(*frame, report)) exitCode_ = 1;
      return;
    }
    // A failing verdict is a failed run: the exit code says so, not only the report.
    smoke_->runLive(*frame, report, *fixture, [this] { exitCode_ = 1; });
    return;
  } catch (const std::exception& error) {
    failure = error.what();
  } catch (...) {
    failure = "unknown exception";
  }
  failUnhandled(report, failure);
  exitCode_ = 1;
  frame->window().Destroy();
  if (wxTheApp != nullptr) wxTheApp->ExitMainLoop();
}

GameApp::GameApp() = default;

bool GameApp::OnInit() {
  platform::catchQuitSignals();
  try {
    startup_.emplace(AppStartup::systemEnvironment());
  } catch (const std::exception& error) {
    // Not even the start's own services found memory: standard error says it, and the toolkit ends the start.
    printBareStartFailure(error);
    return false;
  }
  try {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(argv[i].ToStdString(wxConvUTF8));
    return startup_->start(arguments) != nullptr;
  } catch (const std::exception& error) {
    // The arguments found no memory: told as a start that failed, never handed to the toolkit.
    startup_->reportStartFailure(error);
    return false;
  }
}

int GameApp::OnRun() {
  const int result = wxApp::OnRun();
  return startup_ && startup_->exitCode() != 0 ? startup_->exitCode() : result;
}

bool GameApp::OnExceptionInMainLoop() {
  if (startup_ && !startup_->gameBuilt()) {
    try {
      throw;
    } catch (const std::exception& error) {
      startup_->reportStartFailure(error);
      return false;
    } catch (...) {
      // Not one of ours: the toolkit's own handling below.
    }
  }
  return wxApp::OnExceptionInMainLoop();
}

void GameApp::OnUnhandledException() {
  if (!startup_ || !startup_->gameBuilt()) {
    try {
      throw;
    } catch (const std::exception& error) {
      printBareStartFailure(error);
      return;
    } catch (...) {
      // Not one of ours: the toolkit's own words below.
    }
  }
  wxApp::OnUnhandledException();
}

int GameApp::OnExit() {
  if (startup_) startup_->stop();
  SessionLog::write("EXIT main loop ended");
  return wxApp::OnExit();
}

}  // namespace yorl
