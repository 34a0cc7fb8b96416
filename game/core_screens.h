// The core's services the window and the sessions use beside the menu stack: the start screen and session menus,
// the window's input helpers, the game's language and the table screen. Each works on the game it was made for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/base/action.h"
#include "game/base/menu_types.h"
#include "game/tables/table_model.h"

namespace yorl {

class Game;

// The start screen and the session menus the main window opens (the slot, cloud and backup menus), the main menu's
// entries chosen by id or label and the OneDrive entry.
class StartScreen {
 public:
  explicit StartScreen(Game& game) : game_(game) {}
  void openSelectionMenu(const std::string& id, std::vector<std::string> menuRows, int selectedRow,
                         const std::string& title);
  int openSlotsMenu(std::vector<std::string> labels, int selectedRow, const std::string& title);
  int openCloudMenu(std::vector<std::string> entries, int selectedRow, const std::string& title);
  void openSlotConfirm(const std::string& actionLabel);
  void showMessage(std::string text);
  // Opens the start menu, unless a return the window asked for waits: that is handed over instead.
  void startMenu();
  // The start menu built and opened as it stands now, a waiting return left waiting (a rebuild in place).
  void showStartMenu();
  // Says the start menu's title and its focused row again, the focus unmoved.
  void sayStartMenuPosition();
  // Puts the game's name and the start menu's title before the announcement just made.
  void titleStartMenuAnnouncement();
  void openBackupsMenu(std::vector<std::string> labels);
  bool sessionChoice(const std::string& id, int row);
  // The localized label of each entry id of the start (flag set) or main entries, in order.
  std::vector<std::string> mainMenuLabels(const std::vector<std::string>& entries, bool startMenu) const;
  // The main-menu entry with the id chosen as if the player had confirmed it: the main menu first,
  // then the more menu, where it stops when neither holds the entry. Only what the choice presents stays queued.
  void chooseMainMenuEntry(const std::string& entry);
  // The entry by its German label (the German catalog's label of a main or more menu entry), else the first row of the
  // main, then the more menu shown exactly as the label; nothing is chosen when neither shows it.
  void chooseMainMenuByLabel(const std::string& label);
  // Drops the queued outputs and confirms the selected row of the main or more menu.
  void chooseFocusedMainMenuRow();
  // Shows or hides the OneDrive entry of the start and more menus, keeps the choice as a progress
  // flag and re-opens either menu while it is open so that the entry follows at once.
  void setOneDriveVisible(bool visible);
  bool isCloudMenuShown() const;
  std::optional<int> selectedSlot();
  void openSlotsAgain();
  // The window's screens that answer the rows chosen in the menus they opened (the slots, their confirmation, the
  // backup restore and the cloud menu): true when a screen took the row. Without one, the row waits as a requested
  // action.
  using WindowRows = std::function<bool(std::string_view menu, int row)>;
  void setWindowRows(WindowRows rows) { windowRows_ = std::move(rows); }

 private:
  // Hands the chosen row to the window's screen that owns the menu, else requests the action that answers it.
  void handToWindow(std::string_view menu, int row, Action fallback);

  Game& game_;
  WindowRows windowRows_;
};

// The input helpers the window asks before it maps a key: the focused row's kind, letter shortcuts and type-ahead,
// the cry, horizontal keys and the waiting message read again.
class KeyInput {
 public:
  explicit KeyInput(Game& game) : game_(game) {}
  std::optional<MenuZevuduzEntry> focusedZevuduzEntry() const;
  // A battle menu of a Link Battle is open.
  bool linkBattleMenuOpen() const;
  std::optional<Action> letterShortcutAction(std::string_view typed) const;
  bool focusedEntryHelpOrCry(bool cry);
  bool rereadWaitingMessage(Action action, std::string_view text, const std::string& language);
  bool menuUsesHorizontalKeys() const;
  bool consumeHorizontalKey(Action action);
  // One typed character: true when it was a shortcut or searched the open menu (the shell then
  // refreshes), false when the shell's key map goes on with it.
  bool menuLetterShortcut(std::string_view text, bool shift, bool repeat);
  // Moves the cursor to the next row that begins with the typed letter; true when consumed.
  bool menuTypeAhead(std::string_view text);

 private:
  Game& game_;
};

// The game's language: switching it, counting the switches and rendering the open menu again in the new language.
class MenuLanguage {
 public:
  explicit MenuLanguage(Game& game) : game_(game) {}
  // "auto", "en" or "de". A change of the preference or the active language advances the menu-language generation;
  // a change of the active language also renders the open menu again. An unsupported value changes nothing.
  void setLanguage(const std::string& preference);
  // The system's preferred languages, most preferred first (at most 100); when the active language changes, the
  // generation advances and the open menu is rendered again.
  void setLanguagePreferences(std::vector<std::string> languages);
  // Renders the open menu again in the current language: the table view on "details", the features that render
  // their own menus, the profile lists, else the renderer bound to the menu id.
  void refreshMenuLanguage();
  // Renders the kept "online" rows again into the open "online" menu, keeps the selection inside them and announces
  // the focused row once more; nothing on another menu or without kept rows.
  void refreshOnlineMenu();
  // Advanced by every language change, so that texts rendered earlier can tell they are stale; 0 at construction.
  std::uint64_t menuLanguageGeneration() const { return generation_; }

 private:
  Game& game_;
  std::uint64_t generation_ = 0;
};

// The table screen: a provider's table shown cell by cell, the detail lists and the controls card.
class TableScreen {
 public:
  explicit TableScreen(Game& game) : game_(game) {}
  // Opens the provider's table on its first data cell; a table without rows says "No entries." instead.
  // The provider is called again on every render; its validation errors reach the caller.
  void openTableView(TableProvider provider);
  // A one-column table: the title (or "Information") as column header, one row per text.
  void openDetailList(std::function<std::vector<std::string>()> rowsProvider,
                      std::function<std::string()> titleProvider);
  // The controls and help card of ordinary play.
  void openControlsHelp();
  void renderTableView();
  // Presents the cursor's cell: spoken with the headers asked for, shown and brailled with both.
  void tableCellText(bool withColumnHeader, bool withRowHeader, const std::string& prefix);
  // True when the open table took the action; every action reaches it first.
  bool tableAction(Action a);
  // The answer to a key the open table does not take: it is closed with Escape first.
  void refuseKey();
  void leaveTableView();
  bool tableViewOpen() const;

 private:
  Game& game_;
};

}  // namespace yorl
