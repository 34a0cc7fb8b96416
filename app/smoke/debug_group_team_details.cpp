// The team screen's query keys on a focused member (C, a held C, Right, and the letter search once shortcuts move to
// Shift), the spoken detail pages of one member with their passive rows, and the team comparison table with its
// column exchange, its passive data cells and the way back to the team menu.
#include <cstdint>
#include <string>
#include <vector>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/action.h"
#include "game/base/menu_stack.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "game/settings/option_flags.h"

namespace yorl::smoke {

namespace {

constexpr int kC = 67;

bool spokenPart(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Presses Down until the spoken text holds the part (looked at before each press), at most `presses` times.
bool downUntilSpoken(WindowFace& frame, const std::string& part, int presses) {
  for (int press = 0; press < presses && !spokenPart(frame.lastSpokenText(), part); ++press)
    pressKey(frame, keys::kDown);
  return spokenPart(frame.lastSpokenText(), part);
}

bool comparisonShown(GameParts& game) { return game.table().tableViewOpen() && game.menus().current() == "details"; }

// The data columns on show, the header column counted as one more.
std::size_t comparisonColumns(GameParts& game) {
  const TableView& view = game.screen().tableView->view;
  return view.columnOrder.size() + (view.table.rowHeaders.empty() ? 0 : 1);
}

// The data column shown first; -1 when none is.
std::int32_t firstShownColumn(GameParts& game) {
  const std::vector<std::int32_t>& order = game.screen().tableView->view.columnOrder;
  return order.empty() ? -1 : order.front();
}

}  // namespace

void teamDetailChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  const State schlafbaer = oneSchlafbaerState(frame.database());
  const auto sameSpokenAndRow = [&frame, &game](const std::string& spoken, std::int32_t row) {
    return frame.lastSpokenText() == spoken && game.menus().selection() == row;
  };

  State queries = schlafbaer;
  queries.party = {fixtureSchlafbaer(frame.database()), fixtureSchlafbaer(frame.database())};
  queries.party[0].nickname = "Alpha";
  queries.party[1].nickname = "Charlie";
  installSmokeState(frame, queries);
  frame.fire(Action::Party, WindowFace::InputSource::Keyboard);
  std::string spoken = frame.lastSpokenText();
  const std::int32_t row = game.menus().selection();
  pressKey(frame, kC, KeyOptions{.character = U'c'});
  report.check(sameSpokenAndRow(spoken, row) && !game.menus().current().empty(),
               "native C queries focused Zevuduz without speaking or selecting");
  pressKey(frame, kC, KeyOptions{.held = true, .character = U'c'});
  report.check(sameSpokenAndRow(spoken, row), "native held C does not navigate or open chat");
  pressKey(frame, keys::kRight);
  report.check(sameSpokenAndRow(spoken, row), "native Right queries Zevuduz without list navigation");

  game.feature<Preferences>().setShiftMenuShortcuts(true);
  pressKey(frame, kC, KeyOptions{.character = U'c'});
  report.check(game.menus().selection() == 1 && spokenPart(frame.lastSpokenText(), "Charlie"),
               "native shifted policy preserves plain C letter search");
  spoken = frame.lastSpokenText();
  pressKey(frame, kC, KeyOptions{.shift = true, .character = U'c'});
  report.check(sameSpokenAndRow(spoken, 1), "native Shift C invokes entry feature");
  game.state.flags.erase(std::string(kShiftMenuShortcutsFlag));

  installSmokeState(frame, schlafbaer);
  for (const int key : {letters::kT, keys::kReturn, keys::kReturn}) pressKey(frame, key);
  report.check(spokenPart(frame.lastSpokenText(), "Allgemeine Angaben"), "native Zevuduz detail categories");
  report.check(focusRowByLabel(frame, "Aussehen und Verhalten", true), "native appearance section reachable");
  report.check(spokenPart(frame.lastSpokenText(), "Schlafbär"), "native Zevuduz portrait identity row");
  report.check(downUntilSpoken(frame, "Durchschnittliches Gewicht", 12), "native Zevuduz portrait dimensions row");
  // Activating a passive row changes nothing; the row is said again.
  spoken = frame.lastSpokenText();
  const std::int32_t detailRow = game.menus().selection();
  pressKey(frame, keys::kSpace);
  report.check(game.menus().selection() == detailRow && frame.lastSpokenText().ends_with(spoken),
               "native passive detail ignores Space");
  pressKey(frame, keys::kEscape);
  report.check(frame.lastSpokenText().starts_with("Aussehen und Verhalten"), "native detail Back restores category");
  report.check(focusRowByLabel(frame, "Werte und Fähigkeit", true), "native stats section reachable");
  report.check(downUntilSpoken(frame, "Initiative", 15), "native Zevuduz stats row");

  State comparison = schlafbaer;
  comparison.party.push_back(fixtureSchlafbaer(frame.database()));
  comparison.party.back().level = 35;
  installSmokeState(frame, comparison);
  frame.fire(Action::Party, WindowFace::InputSource::Keyboard);
  report.check(focusRowByLabel(frame, "Teamwerte vergleichen", true), "native public team comparison opens");
  report.check(comparisonShown(game) && comparisonColumns(game) == 3,
               "native comparison columns include both party slots");
  for (const int key : {keys::kUp, keys::kSpace, keys::kRight, keys::kSpace}) pressKey(frame, key);
  report.check(comparisonShown(game) && firstShownColumn(game) == 1, "native header exchange changes view order");
  pressKey(frame, keys::kDown);
  // Activating a data cell changes nothing in the table; the cell is said again.
  spoken = frame.lastSpokenText();
  pressKey(frame, keys::kSpace);
  report.check(comparisonShown(game) && firstShownColumn(game) == 1 && frame.lastSpokenText().ends_with(spoken),
               "native table data cell ignores activation");
  pressKey(frame, keys::kEscape);
  report.check(frame.lastSpokenText().starts_with("Teamwerte vergleichen"),
               "native comparison Back restores team selection");
}

}  // namespace yorl::smoke
