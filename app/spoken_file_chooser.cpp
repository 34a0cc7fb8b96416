// The game's own file chooser: a folder's entries as a list, the file name as a field, all said by the game's speech.
#include "app/spoken_file_chooser.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include <wx/utils.h>

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

#include "core/utf8.h"

namespace yorl {

namespace {

std::string lowerFileName(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The extensions of the filter's patterns ("*.orvane;*.yorl"), in lower case.
std::vector<std::string> filterExtensions(const std::string& filter) {
  std::vector<std::string> extensions;
  const std::size_t bar = filter.find('|');
  std::string patterns = bar == std::string::npos ? std::string() : filter.substr(bar + 1);
  std::size_t start = 0;
  while (start <= patterns.size()) {
    const std::size_t end = std::min(patterns.find(';', start), patterns.size());
    const std::string pattern = patterns.substr(start, end - start);
    if (pattern.starts_with("*.")) extensions.push_back(lowerFileName(pattern.substr(1)));
    start = end + 1;
  }
  return extensions;
}

// A path or name as it is shown and said: bytes of another encoding and control characters (a line break, a tab, an
// escape) become replacement characters, so that no row and no folder name is silent or read as a raw byte. The path
// itself keeps its bytes and opens the entry.
std::string pathText(const std::filesystem::path& path) { return sayableText(path.string()); }

bool hasExtension(const std::string& name, const std::vector<std::string>& extensions) {
  const std::string lowered = lowerFileName(name);
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const std::string& e) { return lowered.size() > e.size() && lowered.ends_with(e); });
}

// The name without the dots and blanks it ends in: they name nothing, and the extension that follows brings its own
// dot.
std::string withoutClosingDots(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

// Selects the row and puts the toolkit's keyboard cursor on it. GTK's list keeps its cursor apart from the selection
// and moves on from the cursor: a row selected by the game alone (Down on the last row going round to the first)
// would leave the cursor behind, and the next Down would try to move on from the last row and do nothing.
void selectRow(wxListBox& list, int row) {
  list.SetSelection(row);
#if defined(__WXGTK__)
  // The native library is loaded already with the toolkit; its headers are not part of the build.
  using NewPath = void* (*)(const char*);
  using SetCursor = void (*)(void* view, void* path, void* column, int startEditing);
  using FreePath = void (*)(void*);
  static const auto newPath = reinterpret_cast<NewPath>(dlsym(RTLD_DEFAULT, "gtk_tree_path_new_from_string"));
  static const auto setCursor = reinterpret_cast<SetCursor>(dlsym(RTLD_DEFAULT, "gtk_tree_view_set_cursor"));
  static const auto freePath = reinterpret_cast<FreePath>(dlsym(RTLD_DEFAULT, "gtk_tree_path_free"));
  if (newPath == nullptr || setCursor == nullptr || freePath == nullptr || list.m_treeview == nullptr) return;
  void* path = newPath(std::to_string(row).c_str());
  if (path == nullptr) return;
  // The cursor selects its row again: no change the form would say a second time.
  list.GTKDisableEvents();
  setCursor(list.m_treeview, path, nullptr, 0);
  list.GTKEnableEvents();
  freePath(path);
#endif
}

// The folder written plainly: no "." or ".." parts and no closing separator, as it is said.
std::filesystem::path plainFolder(const std::filesystem::path& folder) {
  std::filesystem::path plain = folder.lexically_normal();
  if (plain.has_relative_path() && plain.filename().empty()) plain = plain.parent_path();
  return plain;
}

}  // namespace

SpokenFileChooser::SpokenFileChooser(wxWindow* parent, FormVoice voice, FileChoice choice)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(choice.title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "filedlg"),
      voice_(std::move(voice)),
      choice_(std::move(choice)),
      extensions_(filterExtensions(choice_.filter)) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  where_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  const std::string shown = choice_.filter.substr(0, choice_.filter.find('|'));
  auto* kinds =
      new wxStaticText(this, wxID_ANY, wxString::FromUTF8(shown), wxDefaultPosition, wxDefaultSize, 0, "staticText");
  auto* nameLabel = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(text("windows.file.name", "File name")),
                                     wxDefaultPosition, wxDefaultSize, 0, "staticText");
  // The focus starts on the first control, and Tab follows the order they were made in: the name first when
  // saving, the list first when opening.
  const auto makeName = [this] {
    name_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(choice_.proposedName), wxDefaultPosition, wxSize(480, -1),
                           wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    name_->SetName(wxString::FromUTF8(text("windows.file.name", "File name")));
  };
  const auto makeList = [this] {
    list_ = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(480, 220), 0, nullptr, wxLB_SINGLE,
                          wxDefaultValidator, "listBox");
  };
  if (choice_.opening) {
    makeList();
    makeName();
  } else {
    makeName();
    makeList();
  }
  sizer->Add(where_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(kinds, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  sizer->Add(list_, 1, wxEXPAND | wxALL, 10);
  sizer->Add(nameLabel, 0, wxLEFT | wxRIGHT, 10);
  sizer->Add(name_, 0, wxEXPAND | wxALL, 10);
  // The buttons without a default one: the toolkit presses a default button a moment after an Enter anywhere in the
  // dialog, also after the list's own Enter, and by then the player may have moved on to the name. Enter is the
  // focused control's own instead: the list opens its entry, the name confirms it.
  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK));
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->Realize();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
  CentreOnParent();

  // Enter on the list comes as a double click.
  list_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { activateEntry(); });
  list_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (!answerEdgeKey(event.GetKeyCode())) event.Skip();
  });
  name_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { confirm(); });
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { confirm(); }, wxID_OK);

  // Filled without a word: the opening says where the chooser starts. A folder that cannot be read leaves the
  // chooser at the top of the file system, where the player can still go anywhere.
  if (!show(choice_.folder)) show(choice_.folder.root_path().empty() ? "/" : choice_.folder.root_path());
  spoken_ = std::make_unique<SpokenForm>(*this, voice_);
  spoken_->sayRows(*list_, [this](int row) { return rowLine(row); });
  firstFocus().SetFocus();
}

SpokenFileChooser::~SpokenFileChooser() = default;

std::string SpokenFileChooser::text(const std::string& key, const std::string& english,
                                    std::map<std::string, std::string> arguments) const {
  return voice_.text(key, english, std::move(arguments));
}

wxWindow& SpokenFileChooser::firstFocus() const {
  if (choice_.opening) return *list_;
  return *name_;
}

std::string SpokenFileChooser::opening(wxWindow& focused) const {
  const std::map<std::string, std::string> words{
      {"title", choice_.title}, {"folder", pathText(folder_)}, {"focus", spoken_->describe(focused)}};
  if (choice_.opening) {
    return text("windows.file.opened_open",
                "{title}. {focus} Up and Down choose a file, Enter opens a folder or chooses the file, Tab reaches "
                "the file name, Escape cancels.",
                words);
  }
  return text("windows.file.opened_save",
              "{title}. Folder {folder}. {focus} Enter saves under this name, Tab reaches the folder's files, Escape "
              "cancels.",
              words);
}

std::vector<SpokenFileChooser::Entry> SpokenFileChooser::entriesOf(const std::filesystem::path& folder,
                                                                   bool& readable) const {
  std::vector<Entry> folders;
  std::vector<Entry> files;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  readable = !error;
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Hidden entries are the system's and the programs' own, not the player's.
    if (name.empty() || name.front() == '.') continue;
    std::error_code kind;
    if (it->is_directory(kind)) {
      folders.push_back(Entry{name, true, false});
      continue;
    }
    const bool shown = extensions_.empty() || hasExtension(name, extensions_);
    if (shown && it->is_regular_file(kind)) files.push_back(Entry{name, false, false});
  }
  const auto byName = [](const Entry& a, const Entry& b) {
    const std::string left = lowerFileName(a.name);
    const std::string right = lowerFileName(b.name);
    return left != right ? left < right : a.name < b.name;
  };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  std::vector<Entry> entries;
  if (folder.has_relative_path()) entries.push_back(Entry{"", true, true});
  entries.insert(entries.end(), folders.begin(), folders.end());
  entries.insert(entries.end(), files.begin(), files.end());
  return entries;
}

bool SpokenFileChooser::openFolder(const std::filesystem::path& folder) {
  if (!show(folder)) {
    voice_.say(text("windows.file.unreadable", "The folder {folder} cannot be opened.",
                    {{"folder", pathText(plainFolder(folder))}}));
    return false;
  }
  voice_.say(spoken_->describe(*list_));
  return true;
}

bool SpokenFileChooser::show(const std::filesystem::path& folder) {
  bool readable = true;
  const std::filesystem::path target = plainFolder(folder);
  std::vector<Entry> entries = entriesOf(target, readable);
  if (!readable) return false;
  folder_ = target;
  entries_ = std::move(entries);
  list_->Clear();
  int firstFile = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.up) {
      list_->Append(wxString::FromUTF8(text("windows.file.up", "Up one folder")));
    } else if (entry.folder) {
      list_->Append(
          wxString::FromUTF8(text("windows.file.folder_entry", "{name}, folder", {{"name", pathText(entry.name)}})));
    } else {
      list_->Append(wxString::FromUTF8(pathText(entry.name)));
      if (firstFile < 0) firstFile = static_cast<int>(i);
    }
  }
  // Opening a file, the first file is what the player most likely came for.
  if (!entries_.empty()) selectRow(*list_, choice_.opening && firstFile >= 0 ? firstFile : 0);
  const std::string where = text("windows.file.list", "Folder {folder}", {{"folder", pathText(folder_)}});
  list_->SetName(wxString::FromUTF8(where));
  where_->SetLabel(wxString::FromUTF8(where));
  return true;
}

std::string SpokenFileChooser::rowLine(int row) const {
  if (row < 0 || static_cast<unsigned>(row) >= list_->GetCount()) return {};
  return text("windows.file.row", "{entry}. {position} of {count}",
              {{"entry", list_->GetString(static_cast<unsigned>(row)).utf8_string()},
               {"position", std::to_string(row + 1)},
               {"count", std::to_string(list_->GetCount())}});
}

bool SpokenFileChooser::answerEdgeKey(int keyCode) {
  const int count = static_cast<int>(list_->GetCount());
  const int selected = list_->GetSelection();
  const bool down = keyCode == WXK_DOWN || keyCode == WXK_NUMPAD_DOWN;
  const bool up = keyCode == WXK_UP || keyCode == WXK_NUMPAD_UP;
  const bool towardsEnd =
      keyCode == WXK_END || keyCode == WXK_NUMPAD_END || keyCode == WXK_PAGEDOWN || keyCode == WXK_NUMPAD_PAGEDOWN;
  const bool towardsStart =
      keyCode == WXK_HOME || keyCode == WXK_NUMPAD_HOME || keyCode == WXK_PAGEUP || keyCode == WXK_NUMPAD_PAGEUP;
  if (!down && !up && !towardsEnd && !towardsStart) return false;
  if (count == 0) {
    voice_.say(spoken_->describe(*list_));
    return true;
  }
  const bool atEnd = selected == count - 1;
  const bool atStart = selected == 0;
  if (down && atEnd) {
    selectRow(*list_, 0);
  } else if (up && atStart) {
    selectRow(*list_, count - 1);
  } else if (!((towardsEnd && atEnd) || (towardsStart && atStart))) {
    // The list moves its selection itself and says the new row.
    return false;
  }
  voice_.say(rowLine(list_->GetSelection()));
  return true;
}

void SpokenFileChooser::activateEntry() {
  const int selected = list_->GetSelection();
  if (selected == wxNOT_FOUND || static_cast<std::size_t>(selected) >= entries_.size()) return;
  const Entry entry = entries_[static_cast<std::size_t>(selected)];
  if (entry.up) {
    openFolder(folder_.parent_path());
  } else if (entry.folder) {
    openFolder(folder_ / entry.name);
  } else {
    choose(folder_ / entry.name);
  }
}

void SpokenFileChooser::resetName() {
  name_->ChangeValue(choice_.opening ? wxString() : wxString::FromUTF8(choice_.proposedName));
  spoken_->follow(*name_);
}

void SpokenFileChooser::choose(const std::filesystem::path& file) {
  chosen_ = file;
  spoken_->hush();
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    SetReturnCode(wxID_OK);
  }
}

void SpokenFileChooser::confirm() {
  const std::string typed = name_->GetValue().Strip(wxString::both).utf8_string();
  if (typed.empty()) {
    // Opening, Enter on the button chooses the file the list stands on.
    const int selected = list_->GetSelection();
    if (choice_.opening && selected != wxNOT_FOUND && !entries_[static_cast<std::size_t>(selected)].folder) {
      activateEntry();
      return;
    }
    voice_.say(text("windows.file.no_name", "Type a file name or choose a file in the list."));
    return;
  }
  // A control character (typed through the toolkit's Unicode entry, or pasted) would go into the file's name, where
  // no list can say it and no player can type it again.
  if (containsControlCharacter(typed)) {
    voice_.say(text("windows.file.control_character",
                    "A file name cannot hold a control character, such as a tab or a line break. Type the name "
                    "without it."));
    return;
  }
  std::filesystem::path named(typed);
  if (typed == "~" || typed.starts_with("~/")) {
    named =
        std::filesystem::path(wxGetHomeDir().utf8_string()) / std::filesystem::path(typed.substr(1)).relative_path();
  }
  std::filesystem::path path = (named.is_absolute() ? named : folder_ / named).lexically_normal();
  std::error_code error;
  // A file written without the extension of its kind would be missing from the list that imports it again.
  if (!choice_.opening && !std::filesystem::is_directory(path, error)) {
    const std::string name = path.filename().string();
    if (const std::optional<std::string> refusal = name.empty() ? std::nullopt : writtenNameRefusal(name)) {
      voice_.say(*refusal);
      return;
    }
    path = ofItsKind(path);
  }
  if (std::filesystem::is_directory(path, error)) {
    if (openFolder(path)) resetName();
    return;
  }
  if (choice_.opening) {
    if (!std::filesystem::is_regular_file(path, error)) {
      voice_.say(text("windows.file.missing", "There is no file {file} in the folder {folder}.",
                      {{"file", pathText(path.filename())}, {"folder", pathText(path.parent_path())}}));
      return;
    }
  } else if (!std::filesystem::is_directory(path.parent_path(), error)) {
    voice_.say(text("windows.file.no_folder", "The folder {folder} does not exist.",
                    {{"folder", pathText(path.parent_path())}}));
    return;
  }
  choose(path);
}

std::optional<std::string> SpokenFileChooser::writtenNameRefusal(const std::string& name) const {
  const std::string stem = withoutClosingDots(name);
  if (stem.empty()) return text("windows.file.no_name", "Type a file name or choose a file in the list.");
  if (stem.front() != '.') return std::nullopt;
  // The file system hides a name that begins with a dot, and so does the list that imports it again.
  const std::string lowered = lowerFileName(stem);
  if (std::find(extensions_.begin(), extensions_.end(), lowered) != extensions_.end()) {
    return text("windows.file.only_extension", "{name} is only the extension. Type a name in front of it.",
                {{"name", pathText(stem)}});
  }
  return text("windows.file.hidden_name",
              "A name that begins with a dot makes a hidden file, which the list of saves does not show. Type the "
              "name without the dot.");
}

std::filesystem::path SpokenFileChooser::ofItsKind(const std::filesystem::path& file) const {
  if (extensions_.empty() || file.filename().empty() || hasExtension(file.filename().string(), extensions_)) {
    return file;
  }
  // The first kind of the filter is the one the file is written as, after the name's own closing dots: "export1."
  // is written as "export1.orvane", never with a doubled dot.
  return file.parent_path() / (withoutClosingDots(file.filename().string()) + extensions_.front());
}

std::optional<std::filesystem::path> chooseFileSpoken(wxWindow* parent, const DialogIntroduction& introduction,
                                                      FileChoice choice,
                                                      const std::function<void(wxWindow&)>& localizeButtons) {
  SpokenFileChooser chooser(parent, introduction.voice, std::move(choice));
  if (localizeButtons) localizeButtons(chooser);
  introduceDialog(chooser.spoken(), introduction, chooser.firstFocus(),
                  [&chooser](wxWindow& focused) { return chooser.opening(focused); });
  const int answer = introduction.runner ? introduction.runner(chooser) : chooser.ShowModal();
  chooser.spoken().hush();
  if (answer != wxID_OK) return std::nullopt;
  return chooser.chosen();
}

}  // namespace yorl
