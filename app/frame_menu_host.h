// The window as its menu bar reaches it: the frame, the running game, the texts, the speech and the window's
// dialogs and screens, over the window's own parts.
#pragma once

#include "app/game_frame.h"
#include "app/menu_bar/menu_bar_host.h"

namespace yorl {

// Passes the menu bar's requests to the one window it holds by reference, mostly as a single call,
// and keeps no state of its own. Being nested in GameFrame, it has the window's own access and
// reads members such as busy_ and speechRevision_ directly. focusPanel, openFeedbackForm and
// checkForUpdate have their bodies in app/frame_screens.cpp, where the screen classes they need
// are included.
class GameFrame::MenuHost : public MenuBarHost {
 public:
  explicit MenuHost(GameFrame& frame) : frame_(frame) {}

  wxFrame& frame() override { return frame_; }
  bool started() const override { return frame_.started(); }
  GameParts& parts() override { return frame_.parts(); }
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments) const override {
    return frame_.text(key, english, std::move(arguments));
  }
  void announce(const std::string& line) override { frame_.announce(line); }
  void sayWithGameFocus(const std::string& line) override { frame_.sayWithGameFocus(line); }
  void refresh() override { frame_.refresh(); }
  // A menu choice counts as keyboard input, so GameFrame::fire first resets the controller's
  // presses. A std::exception thrown while the action is routed is reported there and does not
  // come back to the menu.
  void fire(Action action) override { frame_.fire(action, InputSource::Keyboard); }
  void guardDialogue(const std::string& command) override { frame_.guardDialogue(command); }
  bool active() const override { return frame_.isActive(); }
  bool busy() const override { return frame_.busy_; }
  // The same flag that FrameScreenHost::runModal sets and that the multiplayer rooms read as an
  // open dialog. Whoever sets it here must also clear it.
  void setBusy(bool busy) override { frame_.busy_ = busy; }
  void focusPanel() override;
  SpeechOutput& speech() override { return frame_.speech(); }
  WindowController& controller() override { return frame_.controller(); }
  // Needed after the speech preferences are changed directly: the game still holds the old values,
  // and applyGameSpeechSettings would copy them back at the next revision difference.
  void speechStateToGame() override { frame_.writeSpeechStateToGame(); }
  std::uint64_t appliedSpeechRevision() const override { return frame_.speechRevision_; }
  void openChatWindow() override { frame_.openChatWindow(); }
  bool openBrowser(const std::string& address) override { return frame_.openBrowser(address); }
  // Null while the window has no screen list or the account screen has no account.
  shell::OnlineAccount* onlineAccount() override { return frame_.onlineAccount(); }
  bool openFeedbackForm() override;
  void checkForUpdate() override;
  const std::filesystem::path& programFolder() const override { return frame_.environment_.programFolder; }

  void messageBox(const std::string& message, const std::string& title) override { frame_.messageBox_(message, title); }
  long numberDialog(const std::string& message, const std::string& prompt, const std::string& title, long value,
                    long minimum, long maximum) override {
    return frame_.numberDialog_(message, prompt, title, value, minimum, maximum);
  }
  bool writeClipboard(const std::u16string& text) override { return frame_.clipboardWriter_(text); }
  bool launchBrowser(const wxString& address) override { return frame_.helpBrowserLauncher_(address); }
  void reportHelpError(const wxString& message) override { frame_.helpErrorReporter_(message); }
  void localizeDialogButtons(wxWindow& dialog) override { frame_.localizeDialogButtons(&dialog); }
  DialogIntroduction dialogIntroduction() override { return frame_.dialogIntroduction(); }

 private:
  GameFrame& frame_;
};

}  // namespace yorl
