// The application object: command line, session log, the one main window, the smoke-test hand-over and the exit code.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/startup.h"
#include "app/window_face.h"
#include "shell/shell_services.h"

namespace yorl {

// The built-in smoke test of the whole window, run once the main loop has started.
class SmokeRun {
 public:
  virtual ~SmokeRun() = default;
  // Called in a smoke start before the main window is built, with the environment the window will be built with.
  virtual void prepare(WindowEnvironment& /*frame*/) {}
  // The same for a live multiplayer start (`--smoke-multiplayer`), which plays against a server outside the program,
  // with the path of its fixture.
  virtual void prepareLive(WindowEnvironment& /*frame*/, const std::filesystem::path& /*fixture*/) {}
  // Runs the self-test on the window and writes its report; true when every check passed.
  virtual bool run(WindowFace& frame, const std::filesystem::path& report) = 0;
  // The live multiplayer smoke described by the fixture; throws on a set-up failure. It ends later, in the window's
  // events: `failed` is called when its verdict fails, so the process ends with 1.
  virtual void runLive(WindowFace& frame, const std::filesystem::path& report, const std::filesystem::path& fixture,
                       std::function<void()> failed) = 0;
};

// The smoke test of this build: it has no self-test, so every smoke run fails.
class InertSmokeRun : public SmokeRun {
 public:
  bool run(WindowFace& frame, const std::filesystem::path& report) override;
  void runLive(WindowFace& frame, const std::filesystem::path& report, const std::filesystem::path& fixture,
               std::function<void()> failed) override;
};

// The smoke test the program's entry hands over before the toolkit starts; the inert one when none was installed.
void installSmokeRun(std::function<std::unique_ptr<SmokeRun>()> factory);

// The report of a smoke run ended by an exception: "FAIL unhandled smoke exception: " with the text, then
// "SMOKE FAIL", appended to the report (created when missing).
void failUnhandled(const std::filesystem::path& report, const std::string& text);

// Everything the application object does at start-up, apart from the toolkit's own entry.
class AppStartup {
 public:
  struct Environment {
    WindowEnvironment frame = systemWindowEnvironment();
    std::function<std::filesystem::path()> userDataFolder;
    std::function<std::vector<std::string>()> preferredLanguages;
    // The modal start-up error box (title, message): OK button, error icon, no parent; it ends on a quit signal and
    // the window manager's close as well.
    std::function<void(const std::string& title, const std::string& message)> errorBox;
    std::function<std::unique_ptr<shell::StartReport>()> startReport;
    std::function<std::unique_ptr<shell::LegacyMigration>()> legacyMigration;
    std::function<std::unique_ptr<SmokeRun>()> smokeRun;
  };
  static Environment systemEnvironment();

  explicit AppStartup(Environment environment);
  ~AppStartup();
  AppStartup(const AppStartup&) = delete;
  AppStartup& operator=(const AppStartup&) = delete;

  // The start-up steps over the command line; the shown main window, or null after the error box.
  WindowFace* start(const std::vector<std::string>& arguments);
  // Stops the start report; called at exit.
  void stop();
  // 1 when the start failed or a smoke run fails.
  int exitCode() const { return exitCode_; }
  // Whether the window this start opened has built its game.
  bool gameBuilt() const { return gameBuilt_; }

  // A start that failed: its box shown, spoken, logged and written to standard error; the exit code 1. Never throws:
  // short of memory for the box, standard error says it.
  void reportStartFailure(const std::exception& error) noexcept;

  // The deferred smoke call: any failure is reported, the exit code set and the window closed.
  void runSmoke(WindowFace* frame, const std::filesystem::path& report,
                const std::optional<std::filesystem::path>& fixture);

 private:
  // Speaks the start-up error; the returned voice must live while the box is shown.
  std::unique_ptr<SpeechOutput> speakStartupError(const StartupErrorText& box);
  // The report of a failed start; `told` is set once standard error has the box's text.
  void tellStartFailure(const std::exception& error, bool& told);

  Environment environment_;
  std::unique_ptr<shell::StartReport> startReport_;
  // The smoke test of a smoke start, made before the main window.
  std::unique_ptr<SmokeRun> smoke_;
  int exitCode_ = 0;
  bool gameBuilt_ = false;
  // Whether this start opened the session log; a failure before then opens it where a normal run keeps it.
  bool logOpened_ = false;
};

class GameApp : public wxApp {
 public:
  GameApp();
  bool OnInit() override;
  int OnRun() override;
  int OnExit() override;
  // An exception that left an event handler before the game was built (the early start's queued build, a held key):
  // told as the start's failure, and the main loop ends; later ones as the toolkit handles them.
  bool OnExceptionInMainLoop() override;
  // One that reached the toolkit's entry itself before the game was built: standard error says it in the start's
  // words, not the toolkit's.
  void OnUnhandledException() override;

 private:
  // Made when the toolkit initializes the application, where a failure to make it is told as a failed start.
  std::optional<AppStartup> startup_;
};

}  // namespace yorl
