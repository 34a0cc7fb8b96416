// What the menu bar reaches of its window: the toolkit frame it hangs on, the running game, the texts, the speech
// and the controller, the window's dialogs and the screens its commands open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "app/spoken_dialogs.h"
#include "game/base/action.h"

class wxFrame;
class wxString;
class wxWindow;

namespace yorl {

class GameParts;
class SpeechOutput;
class WindowController;

namespace shell {
class OnlineAccount;
}  // namespace shell

class MenuBarHost {
 public:
  virtual ~MenuBarHost() = default;

  // The frame the bar hangs on; its menu events reach the bar through it.
  virtual wxFrame& frame() = 0;
  // Whether the game is built: before it there is no catalog and no game to command.
  virtual bool started() const = 0;
  virtual GameParts& parts() = 0;
  virtual std::string text(const std::string& key, const std::string& english,
                           std::map<std::string, std::string> arguments = {}) const = 0;
  virtual void announce(const std::string& line) = 0;
  // Says the line (may be empty) and then where the player stands in the game: the open menu's focused row with
  // its place, else the room, else the last text; what the game queued meanwhile is said first.
  virtual void sayWithGameFocus(const std::string& line) = 0;
  // Speaks what the game queued and brings the window in line with the game (the bar's marks among it).
  virtual void refresh() = 0;
  // An action on the window's one input road, as a key press sends it.
  virtual void fire(Action action) = 0;
  // "load", "quit" or "new": the start menu's action, else the main menu's entry.
  virtual void guardDialogue(const std::string& command) = 0;
  // The keyboard focus is inside the window.
  virtual bool active() const = 0;
  // Whether a modal dialog holds the window; the window takes no key while it does.
  virtual bool busy() const = 0;
  virtual void setBusy(bool busy) = 0;
  virtual void focusPanel() = 0;
  virtual SpeechOutput& speech() = 0;
  virtual WindowController& controller() = 0;
  // Hands the router's speech state to the game; the revision the window applied last.
  virtual void speechStateToGame() = 0;
  virtual std::uint64_t appliedSpeechRevision() const = 0;
  virtual void openChatWindow() = 0;
  // Opens a page of the game's website in the browser; false when it could not (the player heard why).
  virtual bool openBrowser(const std::string& address) = 0;
  // The online account behind the About dialog and the feedback form; none before the game is built.
  virtual shell::OnlineAccount* onlineAccount() = 0;
  // Opens the feedback form; false while it cannot be opened.
  virtual bool openFeedbackForm() = 0;
  virtual void checkForUpdate() = 0;
  // The folder of the program: the help pages lie in "data" beside it.
  virtual const std::filesystem::path& programFolder() const = 0;

  // ---- the window's replaceable dialogs and outside effects ----
  virtual void messageBox(const std::string& message, const std::string& title) = 0;
  // A modal number dialog; negative when cancelled.
  virtual long numberDialog(const std::string& message, const std::string& prompt, const std::string& title, long value,
                            long minimum, long maximum) = 0;
  virtual bool writeClipboard(const std::u16string& text) = 0;
  // Opens an address in the default browser; true when the browser started.
  virtual bool launchBrowser(const wxString& address) = 0;
  // Shows why a help page did not open, in a box titled with "windows.help.title"; returns once it closed.
  virtual void reportHelpError(const wxString& message) = 0;
  virtual void localizeDialogButtons(wxWindow& dialog) = 0;
  // How the bar's own dialogs open and speak over the window.
  virtual DialogIntroduction dialogIntroduction() = 0;
};

}  // namespace yorl
