// The window's dialogs that the game's speech says: the file chooser of an import or export, the question before
// closing, the message boxes and the number entry, each built of the toolkit's own controls.
#include <wx/button.h>

#include "app/game_frame.h"
#include "app/spoken_dialogs.h"
#include "app/spoken_file_chooser.h"
#include "game/game_parts.h"
#include "platform/program_folders.h"
#include "saves/slot_listing.h"

namespace yorl {

namespace {

// Fills the frame's dialog hooks with closures that open spoken dialogs, so the rest of the frame
// calls a hook and gets back a plain path, yes or no, or number. setUpSpokenDialogs() must run
// before the first hook is used. Each closure asks dialogIntroduction() for a fresh introduction
// when its dialog opens, so the voice is the one in force then.
constexpr const char* kTransferGameName = "Orvane \xE2\x80\x93 Brindlewake";

}  // namespace

DialogIntroduction GameFrame::dialogIntroduction() {
  DialogIntroduction introduction;
  introduction.voice = dialogVoice();
  // Returns false without speaking when the window is not active, so the caller knows the line was
  // not said.
  introduction.sayNow = [this](const std::string& line) {
    if (!isActive()) return false;
    announce(line);
    return true;
  };
  introduction.runner = spokenDialogRunner_;
  return introduction;
}

// The closures keep a bare this, so they must not be called once the frame is gone. The file
// chooser and the help reporter set busy_ themselves; the question, message and number hooks leave
// that to their caller, as onSpeechCommand() does.
void GameFrame::setUpSpokenDialogs() {
  transferFileChooser_ = [this](bool importing, int slot) -> std::optional<std::filesystem::path> {
    const bool wasBusy = busy_;
    busy_ = true;
    const std::map<std::string, std::string> name{{"gameName", kTransferGameName}};
    FileChoice choice;
    choice.opening = importing;
    // The player's own folder: the program's folder may be anywhere, and an installed game's is not the player's.
    choice.folder = platform::documentsFolder();
    if (choice.folder.empty()) choice.folder = std::filesystem::current_path();
    if (importing) {
      choice.title = text("windows.dialog.import", "Import file into {slot}",
                          {{"slot", saveSlotLabel(SaveSlots{run_.userFolder()}, static_cast<unsigned>(slot),
                                                  run_.parts().localization)}});
      choice.filter = text("windows.dialog.file_filter", "{gameName} saves (*.orvane;*.yorl)|*.orvane;*.yorl", name);
    } else {
      choice.title = text("windows.dialog.export", "Export saved slot (without unsaved progress)");
      // Slots count from zero inside the program and from one for the player: slot 0 proposes
      // "Orvane-slot-1.orvane".
      choice.proposedName = "Orvane-slot-" + std::to_string(slot + 1) + ".orvane";
      choice.filter = text("windows.dialog.export_filter", "{gameName} saves (*.orvane)|*.orvane", name);
    }
    std::optional<std::filesystem::path> chosen;
    try {
      chosen = chooseFileSpoken(this, dialogIntroduction(), std::move(choice),
                                [this](wxWindow& dialog) { localizeDialogButtons(&dialog); });
    } catch (...) {
      // Without this a failed chooser would leave busy_ set, and isAttentive() would stay false
      // after the dialog had gone.
      busy_ = wasBusy;
      throw;
    }
    busy_ = wasBusy;
    return chosen;
  };
  questionBox_ = [this](const std::string& message, const std::string& title, const std::string& yes,
                        const std::string& no) {
    // Only an explicit Yes gives true; every other result counts as No.
    return showSpokenMessage(this, dialogIntroduction(), title, message, {{wxID_YES, yes}, {wxID_NO, no}}, wxID_NO,
                             wxID_NO) == wxID_YES;
  };
  messageBox_ = [this](const std::string& message, const std::string& title) {
    showSpokenMessage(this, dialogIntroduction(), title, message, {{wxID_OK, text("windows.dialog.ok", "OK")}}, wxID_OK,
                      wxID_OK);
  };
  helpErrorReporter_ = [this](const wxString& message) {
    const bool wasBusy = busy_;
    busy_ = true;
    showSpokenMessage(this, dialogIntroduction(), text("windows.help.title", "HTML help"), message.utf8_string(),
                      {{wxID_OK, text("windows.dialog.ok", "OK")}}, wxID_OK, wxID_OK);
    busy_ = wasBusy;
  };
  numberDialog_ = [this](const std::string& message, const std::string& prompt, const std::string& title, long value,
                         long minimum, long maximum) {
    // The result is passed on as it comes. Since onSpeechCommand() reads a negative number as no
    // entry, a range that reaches below zero would not suit such a caller.
    return askSpokenNumber(this, dialogIntroduction(), message, prompt, title, value, minimum, maximum,
                           [this](wxWindow& dialog) { localizeDialogButtons(&dialog); });
  };
}

}  // namespace yorl
