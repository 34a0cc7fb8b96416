// Nickname editing from the profile (character by character and through the text dialog), the player settings with
// the rename prompt and F3, the shifted menu shortcuts, and the regional sighting book that describes without
// changing anything.
#include <optional>
#include <set>
#include <string>

#include "app/smoke/debug_path.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_fixtures.h"
#include "app/smoke/smoke_modal.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/game_parts.h"
#include "game/links/naming_links.h"

namespace yorl::smoke {

namespace {

constexpr const char* kShiftShortcutsFlag = "setting:shift-menu-shortcuts";

// The last argument also activates the row it finds, so a call does what choosing that row does.
// The evolution checks pass false there and press Space themselves.
bool seek(WindowFace& frame, const std::string& label) { return focusRowByLabel(frame, label, true); }

// The rename's confirmation or cancellation comes first; the focus stays on the rename row, spoken right after it.
bool renameRowSpoken(const std::string& spoken) {
  const std::string row = "Spielername ändern";
  return spoken.starts_with(row) || spoken.find(". " + row) != std::string::npos;
}

// An empty party gives an empty name, since front() on an empty vector is undefined; the result
// alone does not tell a missing member from one without a nickname.
std::string nickname(GameParts& game) {
  return game.state.party.empty() ? std::string() : game.state.party.front().nickname;
}

}  // namespace

void nameAndSettingsChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();
  // Kept unchanged as the common start: installing it again drops the nickname and settings of the
  // steps before.
  const State schlafbaer = oneSchlafbaerState(frame.database());

  installSmokeState(frame, schlafbaer);
  pressKey(frame, letters::kT);
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  report.check(seek(frame, "Spitzname"), "native profile exposes nickname editing");

  // Seeking already opens the character list; the Space after it takes the first character, "A",
  // which reaches only the draft until "Name speichern" is activated.
  seek(frame, "Zeichen hinzufügen");
  pressKey(frame, keys::kSpace);
  report.check(game.feature<NameEntries>().nameDraft() == "A" && nickname(game).empty(),
               "controller-equivalent nickname character changes only draft");
  seek(frame, "Name speichern");
  report.check(nickname(game) == "A", "controller-equivalent nickname confirms name");

  seek(frame, "Spitzname");
  // Activating this row must not yet touch the member: after Escape the nickname is still "A".
  seek(frame, "Artname verwenden");
  pressKey(frame, keys::kEscape);
  report.check(nickname(game) == "A", "native nickname cancellation preserves original");

  seek(frame, "Spitzname");
  // The answer has to be queued before the row is activated, because that row opens the dialog
  // within the same call. A nullopt answer stands for cancelling it.
  queueTextEntryAnswer("Änne");
  seek(frame, "Mit Tastatur eingeben");
  report.check(nickname(game) == "Änne", "native text dialog sends Unicode nickname through engine validation");
  seek(frame, "Spitzname");
  queueTextEntryAnswer(std::nullopt);
  seek(frame, "Mit Tastatur eingeben");
  report.check(nickname(game) == "Änne", "native text dialog cancellation preserves nickname");

  installSmokeState(frame, schlafbaer);
  game.startScreen().chooseMainMenuEntry("settings");
  frame.refresh();
  report.check(seek(frame, "Spieler und Spielverhalten"), "native game settings are reachable");
  queueTextEntryAnswer("Neue Änne");
  report.check(seek(frame, "Spielername ändern"), "native rename opens text input directly");
  report.check(game.playerName() == "Neue Änne" && renameRowSpoken(frame.lastSpokenText()),
               "native rename saves and retains selected option");
  // F3 must lead to the same dialog: the queued cancellation keeps the name from the step before,
  // and the rename row is spoken again.
  queueTextEntryAnswer(std::nullopt);
  pressKey(frame, letters::kF3);
  report.check(game.playerName() == "Neue Änne" && renameRowSpoken(frame.lastSpokenText()),
               "native F3 opens the same player editor and cancels without losing its option");

  // The seek itself switches the setting, so the flag must be unset beforehand for the next check
  // to find it.
  report.check(seek(frame, "Menü-Kurzbefehle mit Umschalt"), "native shifted-menu setting is reachable");
  report.check(game.state.flags.contains(kShiftShortcutsFlag),
               "native shifted-menu setting enables through the regular settings menu");

  // Focus starts on Evolet and the next row, Emberkit, begins with E too. Plain E therefore has a
  // row to move to, while a description would leave the focus on Evolet.
  game.startScreen().openSlotsMenu({"Evolet", "Emberkit", "Quakling"}, 0, "Buchstaben");
  frame.refresh();
  pressKey(frame, letters::kE, KeyOptions{.character = U'e'});
  // The letter search moves to the next row beginning with the letter.
  report.check(frame.lastSpokenText().starts_with("Emberkit."),
               "native plain E finds entries when shifted shortcuts are enabled");
  pressKey(frame, letters::kE, KeyOptions{.shift = true, .character = U'e'});
  report.check(!game.menus().current().empty(), "native Shift E describes without leaving the menu");
  // Plain E describes only while the flag is unset, which the sighting book step below relies on.
  game.state.flags.erase(kShiftShortcutsFlag);

  State sighting = schlafbaer;
  sighting.flags.insert("dexplace:25:walking:0:morgenau");
  installSmokeState(frame, sighting);
  // Copied after the installation, so the comparison covers just what opening and describing the
  // book do to the flags.
  const std::set<std::string> sightingFlags = game.state.flags;
  game.startScreen().chooseMainMenuByLabel("Zariviv");
  frame.refresh();
  report.check(seek(frame, "Regionales Sichtungsbuch"), "native Zareruz exposes regional sighting book");
  pressKey(frame, keys::kSpace);
  pressKey(frame, keys::kSpace);
  pressKey(frame, letters::kE);
  const std::string presented = game.outputQueue().lastText();
  // Comparing the whole set catches a flag added as well as one removed, not only a change to the
  // sighting.
  report.check(presented.starts_with("Zapril.") &&
                   presented.find("Beobachtete Tageszeiten: morgens") != std::string::npos &&
                   game.state.flags == sightingFlags,
               "native regional sightings describe own location without state changes");
}

}  // namespace yorl::smoke
