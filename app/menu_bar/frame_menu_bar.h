// The main window's menu bar: its items in the game's language, their marks and value labels, and the commands
// they send to the game, the speech, the help pages and the About dialog.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <wx/menu.h>

#include "app/menu_bar/menu_bar_host.h"
#include "app/menu_bar/menu_keys.h"

class wxCommandEvent;

namespace yorl {

class FrameMenuBar {
 public:
  struct MenuLabel {
    std::string key;
    std::string english;
  };

  // Builds the bar on the host's frame and binds its commands there; made while the content loads (labels in
  // English until the game relabels them in its language).
  FrameMenuBar(std::unique_ptr<MenuBarHost> host, bool debug);
  FrameMenuBar(const FrameMenuBar&) = delete;
  FrameMenuBar& operator=(const FrameMenuBar&) = delete;
  ~FrameMenuBar();

  // Relabels the bar after a change of the game's language.
  void updateMenuTitles();
  // The rate, volume and vibration strength items with their current values.
  void updateValueMenuLabels();
  // The check and radio marks as the game's settings stand.
  void updateMenuMarks();
  const std::map<int, MenuLabel>& menuLabels() const { return menuLabels_; }

  // The open bar said as the game's menus are: a menu as it opens, then each item as it is highlighted (an id below
  // zero: the highlighted item lost its highlight). A key the menus answer with no event of their own says where
  // the focus stands, Left out of a submenu the submenu's item; the bar closed without a command says so and where
  // the player stands in the game.
  void menuOpened(const wxMenu* menu);
  void menuClosed(const wxMenu* menu);
  void itemHighlighted(int id);
  // A key reached the open bar, before its menus handle it.
  void keyPressed();
  // Whether a menu of the bar is open.
  bool open() const { return !openMenus_.empty(); }
  // An item's name with its kind, mark or key, and its place in its menu.
  std::string itemLine(int id) const;

  // The feedback form (the help menu's item and Shift+F1); refused while the player is elsewhere or busy.
  void sendFeedback();
  // A help page of the data folder in the game's language, in the browser.
  void openHelpInBrowser(const wxString& page);
  // A page of the game's website in the browser; a page that opens is said with where the game's focus stays.
  void openWebPage(const std::string& address);
  // The box of a help page that did not open has closed.
  void helpErrorClosed();
  // The speech router's diagnostics in the game's language.
  std::string speechDiagnostics();
  std::string controllerDiagnostics();
  // The About dialog and the summary it shows.
  void showBuildInfo();
  std::string buildSummary(const wxString& date) const;
  // What the About dialog's copy button puts on the clipboard; false when it could not.
  bool copyBuildInformation();

 private:
  wxString label(const std::string& key, const std::string& english) const;
  wxString menuLabel(int id, const std::string& key, const std::string& english);
  void appendSubMenu(wxMenu* parent, wxMenu* sub, int id, const std::string& key, const std::string& english);
  void appendItem(wxMenu* menu, int id, const std::string& key, const std::string& english, wxItemKind kind);
  void build(bool debug);
  void bindCommands();
  // Binds the command handler of the ids; a command chosen in the open bar says itself, not the bar's closing.
  void bindCommand(int first, int last, std::function<void(wxCommandEvent&)> handler);
  void valueMenuLabel(int id, const std::string& entry, const std::string& value);
  // "{value} percent" in the game's language.
  std::string percentText(int value) const;

  void onSettingsCommand(wxCommandEvent& event);
  void onLanguageCommand(wxCommandEvent& event);
  void onClockCommand(wxCommandEvent& event);
  void onHelpCommand(wxCommandEvent& event);
  void onWeekdayCommand(wxCommandEvent& event);
  void onSlotFileCommand(wxCommandEvent& event);
  void onSpeechCommand(wxCommandEvent& event);
  void onCaughtHintCommand(wxCommandEvent& event);
  void onUpdateCommand(wxCommandEvent& event);
  // The end of every speech command: the preferences to the game, labels and the radio mark.
  void finishSpeechCommand();
  void showReport(const std::string& report, const std::string& titleKey, const std::string& titleEnglish);
  // Says the line through the bar's voice.
  void say(const std::string& line);
  // Once the toolkit's events of a key or a change have run: a menu that opened without a highlighted item is named,
  // a key that moved nothing says where the focus stands, and a bar that closed without a command says so.
  void settleLater();
  void settle();
  // What has the focus in the open bar: the highlighted item, the submenu's item after Left, else the open menu.
  std::string focusLine();

  std::unique_ptr<MenuBarHost> host_;
  std::map<int, MenuLabel> menuLabels_;
  std::string menuLanguage_;
  // The menu that opened last and its name, said with the first item highlighted in it. A menu of the bar itself is
  // named alone when no item is highlighted in it by then (`namedAlone_`).
  std::pair<const wxMenu*, std::string> openedMenu_;
  bool namedAlone_ = false;
  // The bar's menus and submenus shown now.
  std::set<const wxMenu*> openMenus_;
  // The item highlighted now, and the item that lost its highlight with no other highlighted after it.
  int highlighted_ = -1;
  int left_ = -1;
  // The bar opened and its closing is not settled yet; a command was chosen in it.
  bool barWasOpen_ = false;
  bool chosen_ = false;
  // Since the last settling: a key reached the bar, the bar said something; a settling waits to run.
  bool keySinceSettle_ = false;
  bool saidSinceSettle_ = false;
  bool settleWaits_ = false;
  std::unique_ptr<MenuKeyListener> keys_;
  // The revision whose output the speech radio items last showed.
  std::optional<std::uint64_t> menuSpeechRevision_;
};

}  // namespace yorl
