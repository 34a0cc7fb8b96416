// Back to normal play after the chat fixture: the tick timer runs again, one step leads from the laboratory onto the
// first route, the journal and the travel radio open through the window's Game menu road, the radio's description
// changes nothing, and the settings menu leads by keys to the sound settings and one lowering of each level control.
#include <array>
#include <cstdint>
#include <set>
#include <string>

#include <wx/timer.h>

#include "app/smoke/debug_group_route_audio.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/settings/audio_controls.h"

namespace yorl::smoke {

namespace {

constexpr int kTickMilliseconds = 20;
constexpr int kTelephoneItem = 1056;
// The settings entry is found by its spoken label within this many rows of the main menu.
constexpr int kMainMenuRows = 12;
// One pass through the sound settings' rows reaches any of them, also in a menu that does not wrap.
constexpr int kAudioRows = 10;
// The steps the Repel of the entry state lasts: the two steps to the route meet no wild Zevuduz, and the Repel is not
// used up on them (its last step announces its end and lets the grass act).
constexpr std::int32_t kRepelSteps = 3;

// A level control of the sound settings: its row and the level it speaks after one lowering from the new game's.
struct LevelRow {
  std::int32_t row;
  const char* level;
};
constexpr std::array<LevelRow, 5> kLevelRows = {{{0, "70"}, {2, "90"}, {4, "90"}, {5, "90"}, {7, "62"}}};

bool startsWith(const std::string& text, const std::string& head, std::size_t least) {
  return text.size() >= least && text.starts_with(head);
}

}  // namespace

State routeStepEntryState(State state) {
  state.map = "lab";
  // The first duel may end either way; the run goes on as after a won one, so that the rival's words stay out of the
  // route step.
  state.flags.insert("intro_rival:done");
  state.defeated.insert("rival_voduz_0");
  state.repel = kRepelSteps;
  state.music = true;
  for (const AudioControl& control : audioControls) audioLevel(state, control.index) = control.defaultLevel;
  return state;
}

void routeAndAudioChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const auto text = [&game] { return game.outputQueue().lastText(); };

  installSmokeState(frame, routeStepEntryState(game.state));

  frame.tickTimer().Start(kTickMilliseconds, wxTIMER_CONTINUOUS);
  pressKey(frame, keys::kLeft);
  pressKey(frame, keys::kDown);
  report.check(game.state.map == "route1", "keyboard route transition");

  frame.guardDialogue("journal");
  report.check(startsWith(text(), "Offene Aufträge", 16), "native journal opens spoken categories");

  pressKey(frame, keys::kEscape);
  pressKey(frame, keys::kEscape);
  frame.guardDialogue("radio");
  report.check(startsWith(text(), "Rangerbericht des Tages", 23), "native radio opens spoken channels");

  const std::set<std::string> flags = game.state.flags;
  pressKey(frame, letters::kE);
  report.check(game.state.flags == flags && text().find("Ranger") != std::string::npos,
               "native radio description is read only");

  pressKey(frame, keys::kEscape);
  pressKey(frame, keys::kEscape);
  report.check(game.menus().current().empty(), "native journal and radio return through main menu");

  pressKey(frame, letters::kM);
  for (int row = 0; row < kMainMenuRows && !startsWith(text(), "Einstellungen", 13); ++row)
    pressKey(frame, keys::kDown);
  for (const int key : {keys::kReturn, keys::kDown, keys::kReturn, keys::kDown, keys::kReturn}) pressKey(frame, key);
  report.check(!game.state.music, "audio settings through spoken menu");

  report.check(!hasMenuBarItem(frame, kTelephoneItem), "telephone remains in game menu only");

  for (const LevelRow& level : kLevelRows) {
    for (int press = 0; press < kAudioRows && game.menus().selection() != level.row; ++press)
      pressKey(frame, keys::kDown);
    pressKey(frame, keys::kReturn);
    pressKey(frame, keys::kReturn);
    report.check(text().find(level.level) != std::string::npos, "audio control keyboard adjustment");
    pressKey(frame, keys::kEscape);
    report.check(game.menus().selection() == level.row, "audio control parent focus");
  }
}

}  // namespace yorl::smoke
