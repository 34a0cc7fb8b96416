// The speech menu offers the optional eSpeak NG output and its rate, speech settings set in the game reach the
// window's speech adapter, and the two HTML help commands open an existing page of the chosen language without
// touching the game. The help captures stay in the window's hooks for the help and website group that follows.
#include <filesystem>
#include <string>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/menu.h>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "core/localization.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/speech_settings.h"
#include "game/base/state.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "io/speech/speech_output.h"

namespace yorl::smoke {

namespace {

constexpr int kHelpReaderItem = 1060;
constexpr int kHelpEspeakItem = 1061;
constexpr int kHelpSpeechRateItem = 1062;
constexpr int kHelpManualItem = 1017;
constexpr int kHelpTypeChartItem = 1018;

}  // namespace

void speechAndHelpChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();

  report.check(hasMenuBarItem(frame, kHelpReaderItem) && hasMenuBarItem(frame, kHelpEspeakItem) &&
                   hasMenuBarItem(frame, kHelpSpeechRateItem),
               "optional native eSpeak choice and speaking rate menu entries");

  SpeechServices& speech = game.feature<SpeechServices>();
  SpeechSettings saved = game.feature<Preferences>().speechSettings();
  SpeechSettings wanted;
  wanted.output = 0;
  wanted.rate = 205;
  wanted.volume = 65;
  wanted.browserRate = 150;
  speech.setSpeechSettings(wanted);
  frame.refresh();
  const NativeSpeechConfig& adapter = frame.speech().preferences();
  report.check(adapter.rate == 205 && adapter.volume == 65 && !adapter.espeak,
               "in-game speech preferences reach the native adapter");
  speech.setSpeechSettings(saved);
  frame.refresh();

  // The captures stay installed for the next group, which puts the window's own hooks back.
  run.help.savedBrowser = std::move(frame.helpBrowserLauncher_);
  run.help.savedError = std::move(frame.helpErrorReporter_);
  HelpCaptures& help = run.help;
  frame.helpBrowserLauncher_ = [&help](const wxString& address) {
    help.address = address;
    ++help.browserCalls;
    return true;
  };
  frame.helpErrorReporter_ = [&help](const wxString& message) { help.error = message; };

  const State before = game.state;
  const bool menuOpen = !game.menus().current().empty();
  const bool waiting = game.outputQueue().waiting();
  const struct {
    const char* language;
    int item;
    const char* file;
  } pages[] = {{"de", kHelpManualItem, "bedienung.html"},
               {"de", kHelpTypeChartItem, "typen.html"},
               {"en", kHelpManualItem, "bedienung.en.html"},
               {"en", kHelpTypeChartItem, "typen.en.html"}};
  for (const auto& page : pages) {
    if (game.localization.language() != page.language) {
      game.language().setLanguage(page.language);
      frame.menuBar().updateMenuTitles();
    }
    sendMenuCommand(frame, page.item);
    const std::string address = help.address.utf8_string();
    bool opened = false;
    if (help.error.empty() && address.starts_with("file:")) {
      const std::filesystem::path file(wxFileSystem::URLToFileName(help.address).GetFullPath().utf8_string());
      opened = std::filesystem::is_regular_file(file) && file.filename() == page.file;
    }
    report.check(opened, "HTML help menu resolves existing file in chosen language");
  }
  game.language().setLanguage("de");
  frame.menuBar().updateMenuTitles();
  const State& after = game.state;
  report.check(help.browserCalls == 4 && after.map == before.map && after.flags == before.flags &&
                   after.inventory == before.inventory && after.money == before.money &&
                   !game.menus().current().empty() == menuOpen && game.outputQueue().waiting() == waiting,
               "HTML help leaves game state and menu unchanged");
}

}  // namespace yorl::smoke
