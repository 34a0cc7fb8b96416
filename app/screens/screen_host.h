// What a screen of the window reaches of it: the running game, the texts, the speech, the dialogs and the other
// save screens' answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/spoken_dialogs.h"
#include "app/spoken_form.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "saves/slot_transaction.h"

class wxWindow;

namespace yorl {

class Database;
class GameParts;
class SpeechOutput;
class TradePayloads;
class WindowController;

// The kind of the field a dialog opens on.
enum class DialogField { text, password, choice, textarea };

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  virtual GameParts& parts() = 0;
  virtual const Database& database() const = 0;
  // The player's data folder: the save slots lie there.
  virtual const std::filesystem::path& userFolder() const = 0;
  virtual std::string text(const std::string& key, const std::string& english,
                           std::map<std::string, std::string> arguments = {}) const = 0;
  virtual void announce(const std::string& line) = 0;
  // Answers a key the screen has no use for with the no-effect sound, as every key without use is answered.
  virtual void noEffect() = 0;
  // Says the line and then where the player stands in the game: the open menu's focused row with its place, else
  // the room, else the last text.
  virtual void sayWithGameFocus(const std::string& line) = 0;
  // Speaks what the game queued and brings the window in line with the game.
  virtual void refresh() = 0;
  // The modal text entry; nothing when cancelled.
  virtual std::optional<std::string> askText(const std::string& prompt, const std::string& caption,
                                             const std::string& current, int limit) = 0;
  // The file dialog of an import (true) or export; nothing when cancelled.
  virtual std::optional<std::filesystem::path> transferFile(bool importing, int slot) = 0;
  // The keyboard focus back on the game's panel after a dialog.
  virtual void focusPanel() = 0;
  // ---- the speech and keys around the rooms' chat and the trade ----
  // The window in front, with the keyboard focus on the game's panel.
  virtual void raise() = 0;
  virtual SpeechOutput& speech() = 0;
  virtual WindowController& controller() = 0;
  // A second press of the same key within 450 ms on the same text copies that text; true when it did.
  virtual bool copyRepeatedPress(Action action, std::uint64_t time, const std::string& text) = 0;
  // Remembers a press on a text for that copy, or forgets the press remembered before.
  virtual void rememberPress(Action action, std::uint64_t time, const std::string& text) = 0;
  virtual void forgetPress() = 0;
  virtual const TradePayloads& tradePayloads() = 0;
  // Begins a new journey under the signed-in account's name.
  virtual void startNewJourney() = 0;
  // Hands the speech settings to the game, as a new game keeps them.
  virtual void speechStateToGame() = 0;
  // Opens the online saves for a new game or a load.
  virtual void openOnlineSaves(bool newGame) = 0;
  // The last text is still being said, by the window's own voice or by the screen reader as far as it tells.
  virtual bool voiceSpeaking() const = 0;
  // Runs a modal dialogue: the window is busy and the controller's presses are forgotten meanwhile, and a failure of
  // it is spoken. The dialogue's answer, false when it failed.
  virtual bool runModal(const std::function<bool()>& dialogue) = 0;

  // ---- the dialogs a screen opens itself ----
  // The toolkit window they open over.
  virtual wxWindow& window() = 0;
  // Whether a modal dialog holds the window; the window takes no key while it does.
  virtual bool busy() const = 0;
  virtual void setBusy(bool busy) = 0;
  // Speaks what the game queued, without the rest of a refresh: a dialog about to open is heard after it. A queued
  // text equal to `saidByDialog` (the reason a submitted form came back, which the form says itself) is left out.
  virtual void speakQueued(const std::string& saidByDialog) = 0;
  // What a dialog says as it opens: its title, the question and the focused field with its value, never a
  // password's; with more fields, that Tab reaches them.
  virtual std::string dialogOpening(const std::string& title, const std::string& prompt, DialogField field,
                                    const std::string& value, bool moreFields) const = 0;
  // Whether the window holds the focus, so that what the game says now is heard.
  virtual bool windowActive() const = 0;
  // The voice of the window's dialogs: heard while a dialog holds the focus, although the window does not.
  virtual FormVoice dialogVoice() = 0;
  // How the window's spoken dialogs open: at once while the window is heard, else on the dialog's first focus.
  virtual DialogIntroduction dialogIntroduction() = 0;
  // The dialog's OK and Cancel buttons in the game's language.
  virtual void localizeDialogButtons(wxWindow& dialog) = 0;
  // Puts the text on the clipboard; true when it is there.
  virtual bool writeClipboard(const std::u16string& text) = 0;

  // ---- the other save screens ----
  // A confirmed cloud save is being installed.
  virtual bool cloudInstalling() const = 0;
  // The running game belongs to a bound online save.
  virtual bool playsOnlineSave() const = 0;
  virtual void unbindOnlineSave() = 0;
  // The running game is a OneDrive working copy: saving asks for its cloud slot, quick saving writes it.
  virtual bool cloudSaving() = 0;
  virtual void chooseCloudSaveSlot() = 0;
  virtual void quickSaveCloudCopy() = 0;
  // Says that another writer changed the working copy, when it did; true when refused.
  virtual bool refuseChangedCloudCopy(const std::filesystem::path& file, const SaveFileVersion& expected) = 0;
};

// A refusal of a screen's command: the text of a catalog key, spoken by the window as an unavailable action.
[[noreturn]] inline void refuse(const ScreenHost&, const char* key, const char* english) {
  throw LocalizedError<std::runtime_error>(localizedText(key, english, {}));
}

}  // namespace yorl
