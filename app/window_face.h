// The main window as its drivers see it: the program's start, the built-in smoke run and the window tests fire actions,
// tick, listen and read the running parts through this face instead of the window's own header.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include "app/emblem_panel.h"
#include "app/key_input.h"
#include "app/window_environment.h"
#include "content/database.h"
#include "core/localized_message.h"
#include "core/localized_text.h"
#include "game/base/action.h"
#include "io/audio/audio_thread.h"
#include "io/controller/window_controller.h"
#include "io/speech/speech_item.h"
#include "io/speech/speech_output.h"
#include "saves/trade_payloads.h"
#include "shell/shell_services.h"

class wxDialog;

namespace yorl {

namespace onedrive {
struct DevicePrompt;
}  // namespace onedrive
namespace net {
struct TransportEndpoints;
struct HttpRequest;
struct HttpResponse;
}  // namespace net
class WindowsCloudUi;
class FrameMenuBar;
class ScreenList;
class GameParts;

class WindowFace {
 public:
  enum class InputSource : std::int32_t { Keyboard = 0, Controller = 1 };
  // Sees each request the window's online sessions send to the game server as it goes (reply null) and again with
  // the reply that came back, on the thread that sends it.
  using GameServerObserver = std::function<void(const net::HttpRequest&, const net::HttpResponse*)>;

  virtual ~WindowFace() = default;

  // The toolkit's window behind the face: its menu bar, events, focus and closing.
  virtual wxFrame& window() = 0;

  // ---- the start ----
  // The start menu's first words made from the catalogs before the game exists; empty once the game is built or when
  // the window was built without early catalogs.
  virtual const std::string& earlyWords() const = 0;
  // Whether the game is built (a window started with early catalogs builds it in a queued call).
  virtual bool started() const = 0;
  // Runs the action in a queued call once the game is built (at once queued when it is).
  virtual void afterStart(std::function<void()> action) = 0;

  // ---- the input road ----
  // The one road of every input action; never lets a standard exception escape.
  virtual void fire(Action action, InputSource source) = 0;
  // Speaks what the game queued and brings the window's devices in line with the game.
  virtual void refresh() = 0;
  // The 20 ms background step.
  virtual void tick() = 0;
  // The key handler's decision for one key: true when consumed.
  virtual bool handleKey(const KeyPress& press) = 0;
  // The character handler of the client panel: true when consumed.
  virtual bool handleChar(char32_t character) = 0;
  // Whether a key is held down now, as the key-down and key-up events told.
  virtual const HeldKeys& heldKeys() const = 0;
  // Disarms the remembered press and empties its text, so that the next press starts a new gesture.
  virtual void forgetRepeatedPress() = 0;
  // "load", "quit" or "new": the start menu's action, else the main menu's entry; refused while a text waits for
  // confirmation.
  virtual void guardDialogue(const std::string& command) = 0;
  // Whether a modal step of the window runs; the timer's steps wait meanwhile.
  virtual bool busy() const = 0;
  virtual void setBusy(bool busy) = 0;
  virtual wxTimer& tickTimer() = 0;

  // ---- what the window says ----
  virtual const std::string& transcript() const = 0;
  virtual const std::string& lastSpokenText() const = 0;
  virtual void announce(const std::string& text) = 0;
  virtual std::string text(const std::string& key, const std::string& english,
                           std::map<std::string, std::string> arguments = {}) const = 0;
  virtual wxString wxText(const std::string& key, const std::string& english) const = 0;
  virtual std::string failureText(const std::exception& error) const = 0;

  // ---- the menu bar and the browser ----
  // The bar with its labels, help, About and diagnostics commands; made with the window's devices, before the game.
  virtual FrameMenuBar& menuBar() = 0;
  // A web address in the browser, or the notice to open it by hand; true when the browser started.
  virtual bool openBrowser(const std::string& address) = 0;

  // ---- the running parts ----
  // The running game's parts by the game's names, for the checks and tests that read and drive it.
  virtual GameParts& parts() = 0;
  virtual const Database& database() const = 0;
  // The loaded content, for a smoke group's edits in memory: some put a record back before the next group, others
  // (a raised encounter rate, a trainer's team) hold for the rest of the run.
  virtual Database& editableContent() = 0;
  virtual SpeechOutput& speech() = 0;
  virtual AudioThread& audio() = 0;
  virtual WindowController& controller() = 0;
  virtual EmblemPanel* panel() = 0;
  virtual const std::filesystem::path& userFolder() const = 0;
  virtual const std::string& apiUrl() const = 0;
  // The window's screens in their order; the smoke run and the tests read and drive the save screens through them.
  virtual ScreenList& screens() = 0;
  // The online account behind the online screens.
  virtual shell::OnlineAccount* onlineAccount() = 0;
  // The one set of the game's trade payload formats, bound to its content and clock service.
  virtual const TradePayloads& tradePayloads() = 0;

  // ---- the OneDrive front's side of the window ----
  // Puts the sign-in code on the clipboard and says whether it is there.
  virtual void copySignInCode(const std::string& code) = 0;
  // Says the device code, shows the sign-in dialog and opens the sign-in page when asked; false when cancelled.
  virtual bool showSignInCode(const onedrive::DevicePrompt& prompt) = 0;
  // A OneDrive front over this window's callbacks and local slots, with its own client id file, folder and endpoints.
  virtual std::unique_ptr<WindowsCloudUi> makeCloudFront(const std::filesystem::path& clientIdFile,
                                                         const std::filesystem::path& cloudFolder,
                                                         const net::TransportEndpoints& endpoints) = 0;

  // ---- what the built-in smoke run drives and reads ----
  // Begins a new journey as "New game" does (under the signed-in account's name) and applies the preferences again.
  virtual void reapplyPreferences() = 0;
  // The game-server address the online sessions of this window talk to.
  virtual std::string gameServerAddress() const = 0;
  // The game's requests the window holds and has not walked yet, the oldest first.
  virtual std::vector<Action> requestsWaiting() const = 0;
  // Seats the observer of the game server's traffic; while none is set the transports are made and used exactly as
  // without one.
  virtual void observeGameServer(GameServerObserver observer) = 0;
  // Sees every text as it joins the transcript: the transcript keeps only the tail of a long run. Empty by default.
  std::function<void(std::string_view)> transcriptWatcher_;

  // ---- replaceable outside effects (working defaults) ----
  // Puts the text on the system clipboard; true when it is there.
  std::function<bool(const std::u16string&)> clipboardWriter_;
  // Whether the keyboard focus is inside the window.
  std::function<bool()> activeCheck_;
  // A modal Yes/No question (message, title, yes label, no label); true for Yes.
  std::function<bool(const std::string&, const std::string&, const std::string&, const std::string&)> questionBox_;
  // Opens an address in the default browser; true when the browser started.
  std::function<bool(const wxString&)> helpBrowserLauncher_;
  // The "HTML help" error box.
  std::function<void(const wxString&)> helpErrorReporter_;
  // A modal number dialog (message, prompt, title, value, minimum, maximum); negative when cancelled.
  std::function<long(const std::string&, const std::string&, const std::string&, long, long, long)> numberDialog_;
  // A modal message box with an OK button (message, title).
  std::function<void(const std::string&, const std::string&)> messageBox_;
  // The file dialog of import (true) or export (false) for a slot; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>(bool, int)> transferFileChooser_;
  // A modal text entry (prompt, title, value, maximum length); nothing when cancelled.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&, int)>
      textEntryDialog_;
  // Runs the OneDrive sign-in dialog modally and answers its return code (ShowModal when empty).
  std::function<int(wxDialog&)> signInDialogRunner_;
  // Runs the window's spoken dialogs (the file chooser, a message, a question, a number entry) modally and answers
  // their return code (ShowModal when empty).
  std::function<int(wxDialog&)> spokenDialogRunner_;
};

// Builds the main window and answers its face; throws when the content cannot be loaded, a thread cannot be started,
// or in isolated mode (non-empty storage) when the storage folder cannot be created. The toolkit owns the window:
// it ends through `window().Destroy()` or its close.
WindowFace& openGameWindow(const std::filesystem::path& storage, bool debug,
                           WindowEnvironment environment = systemWindowEnvironment());

}  // namespace yorl
