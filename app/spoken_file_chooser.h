// The game's own file chooser for an export or import, said as its menus are: the folder, its entries as the rows of
// a list, and the file name typed in a field. The system's chooser is a native window whose controls the game's
// speech cannot follow.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "app/spoken_dialogs.h"
#include "app/spoken_form.h"

class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace yorl {

struct FileChoice {
  // An existing file is chosen to be read; otherwise a file is named to be written.
  bool opening = false;
  std::string title;
  // The folder the chooser starts in.
  std::filesystem::path folder;
  // The name the file field starts with.
  std::string proposedName;
  // The toolkit's filter text, "description|*.a;*.b": the description is shown, and only files whose names end in
  // one of the patterns' extensions are listed beside the folders.
  std::string filter;
};

class SpokenFileChooser : public wxDialog {
 public:
  SpokenFileChooser(wxWindow* parent, FormVoice voice, FileChoice choice);
  ~SpokenFileChooser() override;

  SpokenForm& spoken() { return *spoken_; }
  // The control the focus starts on: the file name when saving, the list when opening.
  wxWindow& firstFocus() const;
  // What the chooser says as it opens, the focus on `focused`.
  std::string opening(wxWindow& focused) const;

  // Shows the folder's entries and says where the chooser now is; false (and said why) when it cannot be read.
  bool openFolder(const std::filesystem::path& folder);
  // Enter on the list: a folder opens, a file is chosen.
  void activateEntry();
  // Enter in the file name or the OK button: the named file is chosen, a named folder opens, or the chooser says
  // why it stays open. A file named to be written gets the extension of its kind when it has none of the kinds.
  void confirm();
  // The list's row as it is said: its text with its position, "Saves, folder. 2 of 3".
  std::string rowLine(int row) const;
  // A key on the list that would leave the selection where it is (Down on the last row, Up on the first, Home on the
  // first, End on the last): Down and Up go round to the other end as the game's menus do, the others say the row
  // again. True when the key was answered so.
  bool answerEdgeKey(int keyCode);

  const std::filesystem::path& folder() const { return folder_; }
  wxListBox& list() const { return *list_; }
  wxTextCtrl& nameField() const { return *name_; }
  // The file chosen once the chooser ended with OK.
  const std::optional<std::filesystem::path>& chosen() const { return chosen_; }

 private:
  struct Entry {
    // The name as the file system holds it, which opens the entry.
    std::string name;
    bool folder = false;
    bool up = false;
  };

  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments = {}) const;
  std::vector<Entry> entriesOf(const std::filesystem::path& folder, bool& readable) const;
  // Fills the list with the folder's entries, without a word; false when the folder cannot be read.
  bool show(const std::filesystem::path& folder);
  void choose(const std::filesystem::path& file);
  void resetName();
  // Why a name typed for a file to be written names no file the import would show again: it is empty, only the
  // extension, or hidden by its first dot; nothing when it is a name.
  std::optional<std::string> writtenNameRefusal(const std::string& name) const;
  // The file named to be written with the extension of its kind when it has none of the chooser's kinds.
  std::filesystem::path ofItsKind(const std::filesystem::path& file) const;

  FormVoice voice_;
  FileChoice choice_;
  std::vector<std::string> extensions_;
  std::filesystem::path folder_;
  std::vector<Entry> entries_;
  std::optional<std::filesystem::path> chosen_;
  wxStaticText* where_ = nullptr;
  wxListBox* list_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  std::unique_ptr<SpokenForm> spoken_;
};

// Runs the chooser modally, said as it opens; the chosen file, or nothing when cancelled.
std::optional<std::filesystem::path> chooseFileSpoken(wxWindow* parent, const DialogIntroduction& introduction,
                                                      FileChoice choice,
                                                      const std::function<void(wxWindow&)>& localizeButtons);

}  // namespace yorl
