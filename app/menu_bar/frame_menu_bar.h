// The main window's menu bar: its items in the game's language, their marks and value labels, and the commands
// they send to the game, the speech, the help pages and the About dialog.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <wx/menu.h>

#include "app/menu_bar/menu_bar_host.h"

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

  // The open bar said as the game's menus are: a menu as it opens, then each item as it is highlighted.
  void menuOpened(const wxMenu* menu);
  void itemHighlighted(int id);
  // An item's name with its kind, mark or key, and its place in its menu.
  std::string itemLine(int id) const;

  // The feedback form (the help menu's item and Shift+F1); refused while the player is elsewhere or busy.
  void sendFeedback();
  // A help page of the data folder in the game's language, in the browser.
  void openHelpInBrowser(const wxString& page);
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

  std::unique_ptr<MenuBarHost> host_;
  std::map<int, MenuLabel> menuLabels_;
  std::string menuLanguage_;
  // The menu that opened last and its name, said with the first item highlighted in it.
  std::pair<const wxMenu*, std::string> openedMenu_;
  // The revision whose output the speech radio items last showed.
  std::optional<std::uint64_t> menuSpeechRevision_;
};

}  // namespace yorl
