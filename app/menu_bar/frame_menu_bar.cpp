// The main window's menu bar: building it, relabelling it in the game's language, and its marks and value labels.
#include "app/menu_bar/frame_menu_bar.h"

#include <algorithm>

#include <wx/frame.h>

#include "app/browser_address.h"
#include "game/game_parts.h"
#include "game/links/settings_links.h"
#include "io/speech/speech_output.h"

namespace yorl {

namespace {

// Builds the main window's menu bar from tables of rows and keeps its texts and marks in step with
// the game. Building records the text key and English words of each labelled item under its id,
// and that record later drives the relabelling when the language changes. Commands reach their
// handlers by ranges of ids, so an id decides both where a choice goes and which item a mark or
// value is written to. The update methods read the current state through the host and find the
// items by id, passing over those that are not in the bar.
struct ItemRow {
  int id;
  const char* key;
  const char* english;
  wxItemKind kind;
};

struct Title {
  const char* key;
  const char* english;
};

// The order is that of the bar: build appends the menus by these indices and updateMenuTitles
// relabels them by position, so both must change together.
constexpr Title kTitles[] = {
    {"windows.menu.game", "&Game"}, {"windows.menu.settings", "&Settings"}, {"windows.menu.help", "&Help"}};

constexpr ItemRow kAudioItems[] = {{1007, "windows.menu.music", "&Background music", wxITEM_CHECK},
                                   {1004, "windows.menu.sounds", "&Sounds", wxITEM_CHECK},
                                   {1006, "windows.menu.stereo", "S&tereo", wxITEM_CHECK}};
constexpr ItemRow kControllerItems[] = {
    {1005, "windows.menu.vibration", "&Vibration", wxITEM_CHECK},
    {1015, "windows.menu.vibration_strength", "Set vibration strength", wxITEM_NORMAL},
    {1014, "windows.menu.vibration_test", "&Test vibration", wxITEM_NORMAL}};
// The three ids must stay within the range bound to onLanguageCommand, and updateMenuMarks names
// them one by one.
constexpr ItemRow kLanguageItems[] = {{1070, "windows.menu.language_auto", "Automatic (system language)", wxITEM_RADIO},
                                      {1071, "windows.menu.language_english", "English", wxITEM_RADIO},
                                      {1072, "windows.menu.language_german", "Deutsch", wxITEM_RADIO}};
// The ids follow the clock mode: updateMenuMarks adds it to 1020, so mode 2 marks 1022, Day.
// Reordering the ids would mark the wrong row.
constexpr ItemRow kTimeItems[] = {{1020, "windows.menu.clock", "Use local clock", wxITEM_RADIO},
                                  {1021, "windows.menu.morning", "Morning (test)", wxITEM_RADIO},
                                  {1022, "windows.menu.day", "Day (test)", wxITEM_RADIO},
                                  {1023, "windows.menu.night", "Night (test)", wxITEM_RADIO}};
// The ids follow the weekday override, added to 1040: 0 is the local calendar, 1 is Monday and 7
// is Sunday.
constexpr ItemRow kWeekdayItems[] = {{1040, "windows.menu.calendar", "Use local calendar", wxITEM_RADIO},
                                     {1041, "windows.menu.monday", "Monday (test)", wxITEM_RADIO},
                                     {1042, "windows.menu.tuesday", "Tuesday (test)", wxITEM_RADIO},
                                     {1043, "windows.menu.wednesday", "Wednesday (test)", wxITEM_RADIO},
                                     {1044, "windows.menu.thursday", "Thursday (test)", wxITEM_RADIO},
                                     {1045, "windows.menu.friday", "Friday (test)", wxITEM_RADIO},
                                     {1046, "windows.menu.saturday", "Saturday (test)", wxITEM_RADIO},
                                     {1047, "windows.menu.sunday", "Sunday (test)", wxITEM_RADIO}};
// Labels are UTF-8 and pass through FromUTF8, hence the escaped bytes of the ellipsis. The ids
// need not ascend, because rows appear in table order and commands are bound by id.
constexpr ItemRow kHelpItems[] = {
    {1068, "windows.menu.check_update", "Check for updates\xE2\x80\xA6", wxITEM_NORMAL},
    {1074, "windows.menu.changelog", "Changelog on website\xE2\x80\xA6", wxITEM_NORMAL},
    {1073, "windows.menu.download_installer", "Download Windows installer\xE2\x80\xA6", wxITEM_NORMAL},
    {1069, "windows.menu.download_update", "Download portable Windows ZIP\xE2\x80\xA6", wxITEM_NORMAL},
    {0, nullptr, nullptr, wxITEM_SEPARATOR},
    {1066, "windows.menu.report", "Feedback to developers\xE2\x80\xA6\tShift+F1", wxITEM_NORMAL},
    {1017, "windows.menu.browser_help", "Game manual in &browser", wxITEM_NORMAL},
    {1018, "windows.menu.type_chart", "Type chart in bro&wser", wxITEM_NORMAL},
    {1013, "windows.menu.controller_diagnostics", "&Controller diagnostics", wxITEM_NORMAL},
    {1016, "windows.speech.diagnostics_title", "Screen reader diagnostics", wxITEM_NORMAL}};

}  // namespace

// The host is stored before build runs, since build takes the frame, the texts and the started
// state from it.
FrameMenuBar::FrameMenuBar(std::unique_ptr<MenuBarHost> host, bool debug) : host_(std::move(host)) { build(debug); }

FrameMenuBar::~FrameMenuBar() = default;

wxString FrameMenuBar::label(const std::string& key, const std::string& english) const {
  return wxString::FromUTF8(host_->text(key, english));
}

wxString FrameMenuBar::menuLabel(int id, const std::string& key, const std::string& english) {
  // Recorded even while the English label stands, because updateMenuTitles can relabel only the
  // ids found in this map. A second item with the same id would overwrite the first one's entry.
  menuLabels_[id] = MenuLabel{key, english};
  // Before the content is read there is no catalog yet: the English label stands until the relabelling.
  return host_->started() ? label(key, english) : wxString::FromUTF8(english);
}

void FrameMenuBar::appendSubMenu(wxMenu* parent, wxMenu* sub, int id, const std::string& key,
                                 const std::string& english) {
  // A submenu's entry has an id of its own, so its title is relabelled like any other item. The
  // parent menu takes ownership of the item, and the item of the submenu.
  parent->Append(new wxMenuItem(parent, id, menuLabel(id, key, english), wxEmptyString, wxITEM_NORMAL, sub));
}

void FrameMenuBar::appendItem(wxMenu* menu, int id, const std::string& key, const std::string& english,
                              wxItemKind kind) {
  menu->Append(new wxMenuItem(menu, id, menuLabel(id, key, english), wxEmptyString, kind));
}

void FrameMenuBar::build(bool debug) {
  const auto appendRows = [this](wxMenu* menu, const auto& rows) {
    for (const ItemRow& row : rows) {
      // Tested before the key and label are used: a separator row holds null pointers, which must
      // not be turned into std::string.
      if (row.kind == wxITEM_SEPARATOR)
        menu->AppendSeparator();
      else
        appendItem(menu, row.id, row.key, row.english, row.kind);
    }
  };

  auto* game = new wxMenu;
  appendItem(game, 1033, "windows.menu.import", "Import save slot\xE2\x80\xA6", wxITEM_NORMAL);
  appendItem(game, 1034, "windows.menu.export", "Export save slot\xE2\x80\xA6", wxITEM_NORMAL);
  // Three full stops: the accelerator text follows the tab.
  appendItem(game, 1076, "windows.menu.chat", "Chat...\tF8", wxITEM_NORMAL);
  appendItem(game, 1067, "windows.menu.account_settings", "Manage account on website\xE2\x80\xA6", wxITEM_NORMAL);
  game->AppendSeparator();
  appendItem(game, 1008, "windows.menu.quit", "&Quit", wxITEM_NORMAL);

  auto* settings = new wxMenu;
  auto* audio = new wxMenu;
  appendRows(audio, kAudioItems);
  appendSubMenu(settings, audio, 1101, "windows.menu.audio", "Audio");
  auto* speech = new wxMenu;
  appendItem(speech, 1060, "windows.menu.reader", "Screen reader (default)", wxITEM_RADIO);
  appendItem(speech, 1061, "windows.menu.espeak", "eSpeak NG (optional)", wxITEM_RADIO);
  // Neighbouring radio items form one group; the separator closes the group of the two speech
  // outputs.
  speech->AppendSeparator();
  appendItem(speech, 1062, "windows.menu.speech_rate", "Set eSpeak NG speech rate\xE2\x80\xA6", wxITEM_NORMAL);
  appendItem(speech, 1063, "windows.menu.speech_volume", "Set eSpeak NG volume\xE2\x80\xA6", wxITEM_NORMAL);
  appendSubMenu(settings, speech, 1102, "windows.menu.speech", "Speech");
  auto* controller = new wxMenu;
  appendRows(controller, kControllerItems);
  appendSubMenu(settings, controller, 1103, "windows.menu.controller", "Controller");
  auto* hints = new wxMenu;
  appendItem(hints, 1050, "windows.menu.caught", "Hint: already caught", wxITEM_CHECK);
  appendSubMenu(settings, hints, 1104, "windows.menu.hints", "Game hints");
  auto* language = new wxMenu;
  appendRows(language, kLanguageItems);
  appendSubMenu(settings, language, 1108, "windows.menu.language", "Language");
  // Without debug the ids 1020 to 1023 and 1040 to 1047 have no items, though bindCommands still
  // binds them; nothing can then choose them from the bar.
  if (debug) {
    auto* testing = new wxMenu;
    auto* time = new wxMenu;
    appendRows(time, kTimeItems);
    appendSubMenu(testing, time, 1105, "windows.menu.time", "Time of day");
    auto* weekday = new wxMenu;
    appendRows(weekday, kWeekdayItems);
    appendSubMenu(testing, weekday, 1106, "windows.menu.weekday", "Day of week");
    appendSubMenu(settings, testing, 1107, "windows.menu.testing", "Testing");
  }

  auto* help = new wxMenu;
  appendRows(help, kHelpItems);

  // The menus belong to the bar once appended, and the bar to the frame once set, so the plain new
  // calls here need no delete.
  auto* bar = new wxMenuBar;
  const auto title = [this](const Title& one) {
    return host_->started() ? label(one.key, one.english) : wxString::FromUTF8(one.english);
  };
  bar->Append(game, title(kTitles[0]));
  bar->Append(settings, title(kTitles[1]));
  bar->Append(help, title(kTitles[2]));
  host_->frame().SetMenuBar(bar);
  bindCommands();

  help->AppendSeparator();
  // Goes through appendItem like the rest, so it is recorded for relabelling although the bar is
  // already on the frame.
  appendItem(help, 1075, "windows.menu.about", "About Orvane\xE2\x80\xA6", wxITEM_NORMAL);
  // The callback holds this object's pointer; the listener is owned by keys_, so its lifetime is
  // tied to the object.
  keys_ = std::make_unique<MenuKeyListener>(*bar, [this] { keyPressed(); });
}

// Both ends of the range are included. The binding sits on the frame and captures this object, so
// the object must live as long as the frame can still deliver menu commands.
void FrameMenuBar::bindCommand(int first, int last, std::function<void(wxCommandEvent&)> handler) {
  host_->frame().Bind(
      wxEVT_MENU,
      [this, handler = std::move(handler)](wxCommandEvent& event) {
        // Chosen in the open bar: the toolkit closed its menus before the command runs. Space on a check item
        // toggles it and leaves the menu open: the bar's later closing is then the player's own, and said.
        if (barWasOpen_) chosen_ = true;
        handler(event);
        // Asked after the handler, when it is known whether the bar stayed open.
        if (open()) chosen_ = false;
      },
      first, last);
}

void FrameMenuBar::bindCommands() {
  // Wraps a member function as a plain handler, so that bindCommand can treat members and lambdas
  // alike.
  const auto member = [this](void (FrameMenuBar::*handler)(wxCommandEvent&)) {
    return [this, handler](wxCommandEvent& event) { (this->*handler)(event); };
  };
  // The range covers more than the settings menu: Quit (1008) and the two diagnostics of the help
  // menu (1013 and 1016) arrive here too. A new item with an id in this range goes to
  // onSettingsCommand without a binding of its own.
  bindCommand(1001, 1016, member(&FrameMenuBar::onSettingsCommand));
  bindCommand(1070, 1072, member(&FrameMenuBar::onLanguageCommand));
  bindCommand(1020, 1023, member(&FrameMenuBar::onClockCommand));
  bindCommand(1017, 1018, member(&FrameMenuBar::onHelpCommand));
  bindCommand(1040, 1047, member(&FrameMenuBar::onWeekdayCommand));
  bindCommand(1033, 1034, member(&FrameMenuBar::onSlotFileCommand));
  bindCommand(1076, 1076, [this](wxCommandEvent&) { host_->openChatWindow(); });
  bindCommand(1067, 1067, [this](wxCommandEvent&) { openWebPage(websiteAddress("/account")); });
  bindCommand(1075, 1075, [this](wxCommandEvent&) { showBuildInfo(); });
  bindCommand(1066, 1066, [this](wxCommandEvent&) { sendFeedback(); });
  // The update commands need two ranges, because 1070 to 1072 between them belong to the
  // languages.
  bindCommand(1068, 1069, member(&FrameMenuBar::onUpdateCommand));
  bindCommand(1073, 1074, member(&FrameMenuBar::onUpdateCommand));
  bindCommand(1050, 1050, member(&FrameMenuBar::onCaughtHintCommand));
  bindCommand(1060, 1063, member(&FrameMenuBar::onSpeechCommand));
}

void FrameMenuBar::updateMenuTitles() {
  wxMenuBar* bar = host_->frame().GetMenuBar();
  if (bar == nullptr) return;
  const std::string& language = host_->parts().localization.language();
  // Repeated calls in the same language stop here, so the labels are rewritten only after a
  // change.
  if (menuLanguage_ == language) return;
  for (const auto& [id, entry] : menuLabels_) {
    // This writes the plain recorded text, so the items that show a value (1015, 1062 and 1063)
    // lose it until updateValueMenuLabels runs again. The part after a tab is the accelerator, so
    // a translation must carry it as well.
    if (wxMenuItem* item = bar->FindItem(id)) item->SetItemLabel(label(entry.key, entry.english));
  }
  for (std::size_t position = 0; position < std::size(kTitles); ++position) {
    // The titles of the bar have no id, unlike the items, and are reached by position.
    bar->SetMenuLabel(position, label(kTitles[position].key, kTitles[position].english));
  }
  menuLanguage_ = language;
}

// Joins the entry's text and its value into one label: "Set vibration strength" with "60 percent"
// reads "Set vibration strength. Current: 60 percent" in English.
void FrameMenuBar::valueMenuLabel(int id, const std::string& entry, const std::string& value) {
  wxMenuBar* bar = host_->frame().GetMenuBar();
  if (bar == nullptr) return;
  wxMenuItem* item = bar->FindItem(id);
  if (item == nullptr) return;
  const wxString shown = wxString::FromUTF8(
      host_->text("settings.entry.value", "{entry}. Current: {value}", {{"entry", entry}, {"value", value}}));
  // An unchanged label is left alone, so frequent calls do not touch the menu.
  if (item->GetItemLabel() != shown) item->SetItemLabel(shown);
}

void FrameMenuBar::updateValueMenuLabels() {
  const auto entry = [this](int id) {
    // Throws std::out_of_range for an id that was never recorded; the three ids asked for below
    // are always added by build. The record holds the text without a value, so values do not pile
    // up from call to call.
    const MenuLabel& entry = menuLabels_.at(id);
    return host_->text(entry.key, entry.english);
  };
  const NativeSpeechConfig& preferences = host_->speech().preferences();
  valueMenuLabel(
      1062, entry(1062),
      host_->text("settings.value.rate", "{value} words per minute", {{"value", std::to_string(preferences.rate)}}));
  valueMenuLabel(1063, entry(1063), percentText(preferences.volume));
  valueMenuLabel(1015, entry(1015), percentText(host_->parts().state.vibrationStrength));
}

std::string FrameMenuBar::percentText(int value) const {
  return host_->text("settings.value.percent", "{value} percent", {{"value", std::to_string(value)}});
}

void FrameMenuBar::updateMenuMarks() {
  wxMenuBar* bar = host_->frame().GetMenuBar();
  if (bar == nullptr) return;
  const auto check = [bar](int id, bool on) {
    // Checking a radio item clears the others of its group, so the callers below name only the
    // chosen one. The id must belong to a check or radio item.
    if (wxMenuItem* item = bar->FindItem(id)) item->Check(on);
  };
  const std::string& preference = host_->parts().localization.preference();
  // Follows the stored preference, not the language in use: anything but "en" or "de" marks
  // Automatic, even while the texts are German.
  check(preference == "en" ? 1071 : preference == "de" ? 1072 : 1070, true);
  // The speech output is marked again only when the settings' revision has moved, unlike the other
  // marks, which are written on each call. Output 1 marks eSpeak NG, every other value the screen
  // reader.
  if (menuSpeechRevision_ != host_->parts().feature<SpeechServices>().speechSettingsRevision()) {
    check(host_->parts().feature<Preferences>().speechSettings().output == 1 ? 1061 : 1060, true);
    menuSpeechRevision_ = host_->parts().feature<SpeechServices>().speechSettingsRevision();
  }
  const State& state = host_->parts().state;
  check(1004, state.audio);
  check(1005, state.vibration);
  check(1006, state.stereo);
  check(1007, state.music);
  check(1050, host_->parts().feature<Preferences>().caughtHintEnabled());
  if (host_->parts().debugMode) {
    // A mode outside 0 to 3 is drawn to the nearest end: 7 becomes 3 and marks 1023, Night.
    check(1020 + std::clamp(state.clockMode, 0, 3), true);
    // An override of 5 marks 1045, Friday; 0 marks the local calendar.
    check(1040 + host_->parts().clock().weekdayOverride(), true);
  }
}

}  // namespace yorl
