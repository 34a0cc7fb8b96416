// The opening of a new game played by keys on the main window, on the shipped content in German: every check looks at
// what the window and its game show after the keys, never at how many presses a dialogue or the duel takes.
#include "app/smoke/debug_group_new_game.h"

#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/battle_state.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/naming_links.h"

namespace yorl::smoke {

namespace {

// Both ids serve only the menu bar check below, which passes when the bar holds neither of them.
constexpr int kDebugMenuItem = 1030;
constexpr int kBackupMenuItem = 1031;
// The duel's presses are bounded: a battle or dialogue that never ends cannot hang the run.
constexpr int kDuelPresses = 300;

// A case-sensitive byte search: a part with an umlaut, such as "Startmenü", is found only if the
// spoken text uses the same encoding as this source. The part must not be null.
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void newGameChecks(DebugRun& run) { newGameChecks(run.frame, run.report); }

// The steps form one chain on one game: each key acts on the menu, room or dialogue the step
// before left open, so a key added, dropped or moved changes what later keys do.
void newGameChecks(WindowFace& frame, SmokeReport& report) {
  GameParts& game = frame.parts();
  // These helpers read the live game at each call. A value to be compared after further keys has
  // to be copied first, as the introduction is below.
  const auto text = [&game] { return game.outputQueue().lastText(); };
  const auto waiting = [&game] { return game.outputQueue().waiting(); };
  const auto menuOpen = [&game] { return !game.menus().current().empty(); };
  const auto detailsShown = [&game] { return game.table().tableViewOpen() && game.menus().current() == "details"; };

  // The groups before may have said more since; the start menu was said when the window opened.
  report.check(game.screen().atStartScreen && menuOpen() && contains(frame.transcript(), "Startmenü"),
               "startup opens spoken title menu");

  // The letters are written as int because a braced list in a range-for needs one common element
  // type.
  for (const int key : {int{'K'}, int{'T'}, int{'I'}, keys::kEscape}) pressKey(frame, key);
  report.check(game.screen().atStartScreen && game.state.map == "home",
               "startup shortcuts and Escape cannot enter world");

  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  report.check(game.screen().atStartScreen && contains(frame.lastSpokenText(), "Speicherort"),
               "new game offers storage source first");

  chooseSaveSlot(frame, 1);
  report.check(!game.screen().atStartScreen, "Space begins new game from title");
  report.check(game.feature<NameEntries>().entersPlayerName() && !game.isSafePoint(),
               "new game asks for player identity before entering world");

  // Copied before Space, since the check compares the confirmed name with the one offered. No name
  // is typed, so the walk does not depend on what the draft says.
  const std::string draft = game.feature<NameEntries>().nameDraft();
  pressKey(frame, keys::kSpace);
  report.check(game.state.playerName == draft && game.isSafePoint(), "native name confirmation starts journey");

  report.check(!hasMenuBarItem(frame, kDebugMenuItem) && !hasMenuBarItem(frame, kBackupMenuItem),
               "no duplicate debug and backup menu entries");

  // The description is read before Space, so a changed row order shows up as a failed check on the
  // spoken text and not just as a wrong grant.
  frame.fire(Action::DebugMenu, WindowFace::InputSource::Keyboard);
  pressKey(frame, keys::kDown);
  pressKey(frame, 'E');
  report.check(contains(frame.lastSpokenText(), "Fliegen"), "debug X describes Fly HM");
  pressKey(frame, keys::kSpace);
  // A bag without the item ends the run through its error report.
  report.check(game.state.inventory.at("pt_hm02") == 1, "debug grants Fly HM");

  // The arrows lead from room to room only after the debug menu is left; inside it, Down moved the
  // selection.
  for (int i = 0; i < 3; ++i) pressKey(frame, keys::kEscape);
  pressKey(frame, keys::kDown);
  report.check(game.state.map == "morgenau", "wx down changes room");
  pressKey(frame, keys::kRight);
  report.check(game.state.map == "lab", "wx right reaches laboratory");

  pressKey(frame, 'E');
  report.check(!menuOpen() && contains(text(), "Links: Morgenau"), "E describes room without opening menu");

  pressKey(frame, 'O');
  pressKey(frame, keys::kReturn);
  report.check(waiting() && game.state.party.empty(), "starter introduction precedes choice");
  const std::string introduction = text();
  report.check(!contains(introduction, "Enter"), "dialogue has no recurring key hints");

  frame.fire(Action::Help, WindowFace::InputSource::Keyboard);
  report.check(detailsShown() && waiting(), "on-demand help opens table over pending dialogue");
  pressKey(frame, keys::kSpace);
  report.check(detailsShown() && waiting(), "help data does not advance dialogue");
  pressKey(frame, keys::kEscape);
  report.check(!detailsShown() && text() == introduction, "help Back restores pending dialogue");

  // A held key that got through would replace the introduction with the starter list as the last
  // text, so comparing the text is enough.
  pressKey(frame, keys::kReturn, {.held = true});
  report.check(text() == introduction, "held Enter does not skip dialogue");
  pressKey(frame, keys::kSpace, {.held = true});
  report.check(text() == introduction, "held Space does not skip dialogue");

  pressKey(frame, keys::kSpace);
  const std::string starter = text();
  // The empty party matters here: the next Space on this menu takes a starter, so one press must
  // not do both.
  report.check(!waiting() && menuOpen() && game.state.party.empty() && starter.size() >= 25 &&
                   starter.starts_with("Keimling, Pflanze und Gift"),
               "Space acknowledges introduction without selecting a starter");

  confirmPending(frame);
  pressKey(frame, keys::kSpace);
  report.check(game.state.party.size() == 1, "Space confirms starter selection");
  report.check(waiting() && !game.battle.running, "native starter gift is acknowledged before rival dialogue");

  confirmPending(frame);
  // The size is tested before front(), which is undefined on an empty container.
  report.check(game.battle.running && game.battle.trainerId == "rival_voduz_0" && game.battle.opponents.size() == 1 &&
                   game.battle.opponents.front().level == 5,
               "native first rival duel starts directly after starter");

  // Waiting text counts as well as the battle, so lines left after the last turn are also
  // acknowledged. If the battle still runs after 300 presses, the loop ends and the check below
  // fails.
  for (int press = 0; press < kDuelPresses && (game.battle.running || waiting()); ++press)
    pressKey(frame, keys::kSpace);
  // The winner is not checked: a win or a loss passes if the rival's flag is set, the player is
  // still in the laboratory and the first party member has at least 1 HP.
  report.check(!game.battle.running && game.state.flags.contains("intro_rival:done") && game.state.map == "lab" &&
                   !game.state.party.empty() && game.state.party.front().hp >= 1,
               "native introductory duel ends safely in laboratory");
}

}  // namespace yorl::smoke
