// How caught errors become texts: a typed persistence error follows the language while its log text stays English,
// a plain error (even one that looks like a message template) is heard as the game's own sentence. Then the process
// itself: a program started as a window has no console, and its personal data lies in a folder named after the
// application.
#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include <wx/app.h>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_report.h"
#include "app/startup.h"
#include "app/window_face.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "game/base/save_name_rule.h"
#include "game/game_parts.h"
#include "platform/program_folders.h"

namespace yorl::smoke {

namespace {

constexpr const char* kLongNameEnglish = "The save name is longer than 192 UTF-8 bytes.";
constexpr const char* kLongNameGerman = "Der Spielstandname ist l\xC3\xA4nger als 192 UTF-8-Bytes.";
constexpr const char* kHistoricError = "Historischer Fehler {name}";
constexpr const char* kUnexplainedEnglish = "The game could not finish this. The session log names the cause.";
constexpr const char* kUnexplainedGerman =
    "Das Spiel konnte das nicht zu Ende f\xC3\xBChren. Das Sitzungsprotokoll nennt die Ursache.";

// A desktop start leaves the process without a controlling terminal; a start from a shell keeps one.
bool hasControllingTerminal() {
  const int terminal = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return false;
  ::close(terminal);
  return true;
}

}  // namespace

void typedPersistenceErrorChecks(GameParts& game, SmokeReport& report, const ErrorNotice& notice,
                                 const std::function<void(std::string_view)>& validate) {
  try {
    validate(std::string(193, 'a'));
  } catch (const std::exception& error) {
    const LocalizedText snapshot = exceptionText(error);
    game.language().setLanguage("en");
    report.check(notice(error) == kLongNameEnglish, "native typed persistence error English");
    game.language().setLanguage("de");
    const std::string german = notice(error);
    report.check(german == kLongNameGerman, "native typed persistence error German");
    report.check(snapshot.render(game.localization) == german, "native stored error snapshot follows locale");
    report.check(std::string(error.what()) == kLongNameEnglish, "native error log diagnostic stays English");
    return;
  }
  // A rule that lets one byte too many through would otherwise pass unseen: none of the four checks could run.
  report.check(false, "native typed persistence error English");
}

void errorTextChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  GameParts& game = frame.parts();
  const std::string language = game.localization.language();

  typedPersistenceErrorChecks(
      game, run.report, [&frame](const std::exception& error) { return frame.failureText(error); },
      [](std::string_view name) { validateSaveName(name); });

  // An error without words for the player, even one that looks like a message template, is never read out: the
  // game's sentence stands for it in each language.
  const std::runtime_error historic(kHistoricError);
  game.language().setLanguage("en");
  run.report.check(frame.failureText(historic) == kUnexplainedEnglish,
                   "native untyped error heard in the game's words");
  game.language().setLanguage("de");
  run.report.check(frame.failureText(historic) == kUnexplainedGerman,
                   "native untyped error heard in the game's German words");
  game.language().setLanguage(language);

  run.report.check(!hasControllingTerminal(), "GUI launch has no attached console window");

  const bool named = wxTheApp != nullptr && wxTheApp->GetAppName() == kApplicationName;
  run.report.check(named && platform::userDataFolder(kApplicationName).filename() == kApplicationName,
                   "application uses the Orvane personal-data directory");
}

}  // namespace yorl::smoke
