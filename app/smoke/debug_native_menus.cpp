// The main window's own menus: where the focus starts, the three menus and their relabelling between English and
// German without touching the game, the help and transfer entries, OneDrive hidden on a fresh profile and shown by
// the game's saving preferences, and the online account screen opened from the start screen and left with Escape.
#include <optional>
#include <stdexcept>
#include <string>

#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include "app/menu_bar/frame_menu_bar.h"
#include "app/smoke/debug_path.h"
#include "app/smoke/save_drivers.h"
#include "app/smoke/smoke_drivers.h"
#include "app/smoke/smoke_report.h"
#include "app/window_face.h"
#include "game/base/action.h"
#include "game/game_parts.h"
#include "io/speech/speech_output.h"
#include "shell/shell_services.h"

namespace yorl::smoke {

namespace {

// These identifiers must equal the ones the menu bar was built with: every lookup here goes
// through FindItem, so a number changed only in the bar makes a present item count as missing.
constexpr int kMenusDiagnosticsItem = 1016;
constexpr int kMenusBrowserHelpItem = 1017;
constexpr int kMenusTypeChartItem = 1018;
constexpr int kMenusImportItem = 1033;
constexpr int kMenusExportItem = 1034;
// Commands this build keeps out of the menu bar: OneDrive and the online account live in the game's menus.
constexpr int kMenusOneDriveItem = 1035;
constexpr int kMenusOnlineAccountItem = 1064;
// Key in the state's flag set; the settings steps below compare its presence before and after.
constexpr const char* kQuickSave = "setting:quick-save";

// A missing bar or item yields an empty string, so a label comparison fails as a check instead of
// dereferencing null. The text comes without mnemonics and accelerators, as UTF-8.
std::string itemLabel(WindowFace& frame, int id) {
  wxMenuBar* bar = frame.window().GetMenuBar();
  wxMenuItem* item = bar != nullptr ? bar->FindItem(id) : nullptr;
  return item != nullptr ? item->GetItemLabelText().utf8_string() : std::string();
}

// OneDrive is offered when the game shows it and the window's kept preference agrees.
bool oneDriveOffered(WindowFace& frame) {
  // Both values are optional and an unset one counts as no, so a profile that never chose is not
  // offered OneDrive.
  const std::optional<bool> kept = frame.speech().preferences().onedrive;
  return frame.parts().screen().oneDriveVisible.value_or(false) && kept.value_or(false);
}

bool accountScreenOpen(WindowFace& frame) {
  shell::OnlineAccount* account = frame.onlineAccount();
  return account != nullptr && account->isOpen();
}

// Searches the whole text, because a screen may speak its title before the focused row.
bool spokenSomewhere(WindowFace& frame, const std::string& text) {
  return frame.lastSpokenText().find(text) != std::string::npos;
}

}  // namespace

void nativeMenuChecks(DebugRun& run) {
  WindowFace& frame = run.frame;
  SmokeReport& report = run.report;
  GameParts& game = frame.parts();

  // No focus at all passes too; only a focused text control fails.
  wxWindow* focused = wxWindow::FindFocus();
  report.check(focused == nullptr || dynamic_cast<wxTextCtrl*>(focused) == nullptr, "start focus is not a text entry");
  wxMenuBar* bar = frame.window().GetMenuBar();
  report.check(bar != nullptr && bar->GetMenuCount() == 3 && hasMenuBarItem(frame, kMenusDiagnosticsItem),
               "native menus and screenreader diagnosis");

  // Taken before the switch to English and compared after the switch back, so one comparison
  // covers both relabellings.
  const std::string before = snapshotSaveText(frame);
  game.language().setLanguage("en");
  frame.menuBar().updateMenuTitles();
  // The bar fetched before the switch is read again here. A failed check does not stop the group,
  // hence the repeated null test. Menu index 1 is the second menu, and the escaped bytes are the
  // UTF-8 ellipsis.
  report.check(itemLabel(frame, kMenusImportItem) == "Import save slot\xE2\x80\xA6" && bar != nullptr &&
                   bar->GetMenuLabelText(1).utf8_string() == "Settings",
               "native menu labels follow English without rebuilding menus");
  game.language().setLanguage("de");
  frame.menuBar().updateMenuTitles();
  const std::string after = snapshotSaveText(frame);
  report.check(itemLabel(frame, kMenusImportItem) == "Speicherplatz importieren\xE2\x80\xA6" && after == before,
               "native language label refresh preserves gameplay save state");

  game.startScreen().startMenu();
  frame.refresh();
  report.check(hasMenuBarItem(frame, kMenusBrowserHelpItem) && hasMenuBarItem(frame, kMenusTypeChartItem),
               "offline manual and type help menu entries");
  report.check(hasMenuBarItem(frame, kMenusImportItem) && hasMenuBarItem(frame, kMenusExportItem),
               "native slot import and export menu entries");
  report.check(!oneDriveOffered(frame) && !hasMenuBarItem(frame, kMenusOneDriveItem),
               "native fresh profile hides OneDrive by default");

  const bool quickSave = game.state.flags.contains(kQuickSave);
  const std::string settings = game.localize("menu.settings", "Settings") + ".";
  // Tests before each press, so an entry already spoken costs no key; the limit ends the loop if
  // the entry never comes.
  for (int press = 0; press < 24 && !spokenSomewhere(frame, settings); ++press) pressKey(frame, keys::kDown);
  // Throws rather than reporting a failed check: the keys that follow would otherwise act on
  // whatever row has the focus.
  if (!spokenSomewhere(frame, settings)) throw std::runtime_error("Smoke settings entry missing");
  pressKey(frame, keys::kSpace);
  const std::string saving = game.localize("settings.save", "Saving preferences");
  for (int press = 0; press < 16 && !frame.lastSpokenText().starts_with(saving); ++press) {
    pressKey(frame, keys::kDown);
  }
  if (!frame.lastSpokenText().starts_with(saving)) throw std::runtime_error("Smoke saving preferences missing");
  pressKey(frame, keys::kSpace);
  // Two rows down is a fixed position, not a search. If the rows are reordered, the exact spoken
  // confirmation below no longer matches.
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kDown);
  pressKey(frame, keys::kSpace);
  // Being offered in the game must not add a menu bar item, and the quick save flag must be as it
  // was before the settings opened.
  report.check(oneDriveOffered(frame) && !hasMenuBarItem(frame, kMenusOneDriveItem) &&
                   frame.lastSpokenText() == "OneDrive wird angezeigt." &&
                   game.state.flags.contains(kQuickSave) == quickSave,
               "native settings explicitly enable OneDrive without changing saving mode");

  // One Escape for the saving preferences and one for the settings, back to the start menu.
  pressKey(frame, keys::kEscape);
  pressKey(frame, keys::kEscape);
  // The prefix ends with the settings entry, so it proves the selection returned there and not to
  // the first row.
  report.check(game.screen().atStartScreen && frame.lastSpokenText().starts_with(
                                                  "Orvane \xE2\x80\x93 Brindlewake. Startmen\xC3\xBC. Einstellungen."),
               "native OneDrive setting restores start settings selection");

  // Fired as an action, since the menu bar holds no item for it.
  frame.fire(Action::AccountMenu, WindowFace::InputSource::Keyboard);
  report.check(accountScreenOpen(frame) && !hasMenuBarItem(frame, kMenusOnlineAccountItem),
               "native online account menu is reachable");
  pressKey(frame, keys::kEscape);
  report.check(game.screen().atStartScreen && !accountScreenOpen(frame), "native online Escape preserves start screen");
}

}  // namespace yorl::smoke
