// The two games of the shipped script packages, played with real keys: Jorunn's Reedwing herded through Shepherd's
// Wood (a stop counts only after a real step into its room from the required side; the end pays one Berry), then
// Arnulf's noughts and crosses in the table view (reading and moving change nothing, one confirmation places a cross
// and a circle, a marked square costs no turn, the board survives F5 and F9 and is resumed by talking again).
#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/package_drivers.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"

namespace yorl::smoke {

namespace {

constexpr int kF1 = 340;
constexpr int kF5 = 344;
constexpr int kF9 = 348;

bool spokenHas(WindowFace& frame, const char* part) { return frame.lastSpokenText().find(part) != std::string::npos; }

bool boardShown(GameParts& game) { return game.table().tableViewOpen() && game.menus().current() == "details"; }

// The focused column of the open table, counted among its data columns.
int focusedDataColumn(GameParts& game) {
  const TableView& view = game.screen().tableView->view;
  return view.cursorColumn - view.headerColumnOffset();
}

State stateIn(const char* room) {
  State state;
  state.map = room;
  return state;
}

void herdingChecks(WindowFace& frame, SmokeReport& report) {
  installSmokeState(frame, stateIn("nw_heath_route_3_2"));

  talkToCharacter(frame, report, "schilfling_return");
  report.check(herdingPhase(frame) == 1, "native Schilfling starts through authored dialogue");

  pressKey(frame, keys::kUp);
  talkToCharacter(frame, report, "schilfling_path");
  report.check(herdingPhase(frame) == 1, "native Schilfling rejects absent arrival evidence");

  pressKey(frame, keys::kRight);
  pressKey(frame, keys::kLeft);
  const State arrived = frame.parts().state;
  pressKey(frame, letters::kE);
  report.check(frame.parts().state.flags == arrived.flags, "native Schilfling room description has no effect");

  talkToCharacter(frame, report, "schilfling_path");
  report.check(herdingPhase(frame) == 2, "native Schilfling accepts actual approach from east");

  pressKey(frame, keys::kUp);
  pressKey(frame, keys::kLeft);
  pressKey(frame, keys::kDown);
  talkToCharacter(frame, report, "schilfling_turn");
  report.check(herdingPhase(frame) == 3, "native Schilfling can be circled through actual forest rooms");

  pressKey(frame, keys::kLeft);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kRight);
  talkToCharacter(frame, report, "schilfling_grass");
  pressKey(frame, keys::kRight);
  talkToCharacter(frame, report, "schilfling_return");
  report.check(herdingPhase(frame) == 5 && frame.parts().state.bagCount("berry") == 1,
               "native Schilfling reaches Jorunn and awards one berry");
}

void boardChecks(WindowFace& frame, SmokeReport& report) {
  GameParts& game = frame.parts();
  installSmokeState(frame, stateIn("weiden_market"));

  talkToCharacter(frame, report, "tic_tac_toe_arnulf");
  pressKey(frame, keys::kSpace);
  report.check(boardShown(game), "native NPC opens authored tic-tac-toe grid");

  const State opened = game.state;
  const AuthoredBoard board = ticTacToeBoard(frame);
  pressKey(frame, kF1);
  report.check(spokenHas(frame, "Steuerkreuz") && ticTacToeBoard(frame) == board,
               "native F1 explains board without changing it");

  pressKey(frame, letters::kE);
  report.check(spokenHas(frame, "Zeile 3") && ticTacToeBoard(frame) == board,
               "native E reads all three board rows without a move");

  pressKey(frame, keys::kRight);
  report.check(boardShown(game) && focusedDataColumn(game) == 1 && game.state.map == opened.map &&
                   game.state.steps == opened.steps && ticTacToeBoard(frame) == board,
               "native grid arrows change focus without world steps or durable writes");

  pressKey(frame, keys::kSpace);
  const State played = game.state;
  const AuthoredBoard playedBoard = ticTacToeBoard(frame);
  report.check(spokenHas(frame, "Kreuz") && spokenHas(frame, "Kreis"),
               "native confirmation places one mark for each player");

  pressKey(frame, keys::kSpace);
  report.check(ticTacToeBoard(frame) == playedBoard, "native occupied board field cannot spend another turn");

  pressKey(frame, keys::kEscape);
  report.check(!boardShown(game) && ticTacToeBoard(frame) == playedBoard,
               "native Escape checkpoints and preserves board");

  pressKey(frame, kF5);
  chooseSaveSlot(frame, 1);
  State richer = game.state;
  richer.money += 31;
  installSmokeState(frame, std::move(richer));
  // F9 opens the choice of where the game lives with this device first; the slot walk takes that row itself.
  pressKey(frame, kF9);
  chooseSaveSlot(frame, 1);
  report.check(ticTacToeBoard(frame) == playedBoard && game.state.money == played.money,
               "native F5 F9 roundtrip preserves authored board progress");

  talkToCharacter(frame, report, "tic_tac_toe_arnulf");
  pressKey(frame, keys::kSpace);
  report.check(boardShown(game) && ticTacToeBoard(frame) == playedBoard, "native NPC resumes saved authored board");
  pressKey(frame, keys::kEscape);
}

}  // namespace

void packageGameChecks(DebugRun& run) {
  herdingChecks(run.frame, run.report);
  boardChecks(run.frame, run.report);
}

}  // namespace yorl::smoke
