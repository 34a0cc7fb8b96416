// The window's side of its screens and its menu bar: what they reach of it, and the slot state the smoke run and the
// other save screens read through the window.
#include "app/frame_menu_host.h"
#include "app/frame_screen_host.h"
#include "app/game_frame.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/online_saves/online_saves_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "app/screens/update/update_screen.h"
#include "app/session_log.h"
#include "game/game_parts.h"

namespace yorl {

// Carries the requests of the screens and the menu bar to the window. Most bodies hand their
// arguments straight to a window member, while those about cloud saves, online saves, feedback and
// updates go on through the window's screen list to the screen that does the work, so one screen
// can use another without holding it. runModal has logic of its own, marking the window busy
// around a dialogue and catching its failures. Except in onlineAccount, the screen list is used
// without a check, so it must exist before these calls are made.
GameParts& FrameScreenHost::parts() { return frame_.parts(); }
const Database& FrameScreenHost::database() const { return frame_.database(); }
const std::filesystem::path& FrameScreenHost::userFolder() const { return frame_.userFolder(); }
std::string FrameScreenHost::text(const std::string& key, const std::string& english,
                                  std::map<std::string, std::string> arguments) const {
  // The map was taken by value, so it can be moved on without a second copy.
  return frame_.text(key, english, std::move(arguments));
}
void FrameScreenHost::announce(const std::string& line) { frame_.announce(line); }
void FrameScreenHost::noEffect() { frame_.playNoEffect(); }
void FrameScreenHost::sayWithGameFocus(const std::string& line) { frame_.sayWithGameFocus(line); }
void FrameScreenHost::refresh() { frame_.refresh(); }
std::optional<std::string> FrameScreenHost::askText(const std::string& prompt, const std::string& caption,
                                                    const std::string& current, int limit) {
  return frame_.askText(prompt, caption, current, limit);
}
std::optional<std::filesystem::path> FrameScreenHost::transferFile(bool importing, int slot) {
  return frame_.transferFileChooser_(importing, slot);
}
void FrameScreenHost::focusPanel() {
  // Without a panel the call does nothing and the focus stays where it is.
  if (frame_.panel_ != nullptr) frame_.panel_->SetFocus();
}
// The order matters: the frame comes to the front and takes the focus, then the panel takes it
// over. If there is no panel, the frame keeps it.
void FrameScreenHost::raise() {
  frame_.Raise();
  frame_.SetFocus();
  focusPanel();
}
SpeechOutput& FrameScreenHost::speech() { return frame_.speech(); }
WindowController& FrameScreenHost::controller() { return frame_.controller(); }
bool FrameScreenHost::copyRepeatedPress(Action action, std::uint64_t time, const std::string& text) {
  return frame_.copyRepeatedPress(action, time, text);
}
void FrameScreenHost::rememberPress(Action action, std::uint64_t time, const std::string& text) {
  frame_.presses_.remember(action, time, text);
}
void FrameScreenHost::forgetPress() { frame_.presses_.forget(); }
const TradePayloads& FrameScreenHost::tradePayloads() { return frame_.tradePayloads(); }
void FrameScreenHost::startNewJourney() { frame_.startNewJourney(); }
void FrameScreenHost::speechStateToGame() { frame_.writeSpeechStateToGame(); }
void FrameScreenHost::openOnlineSaves(bool newGame) { frame_.screens_->onlineSaves().open(newGame); }
bool FrameScreenHost::voiceSpeaking() const { return frame_.speech_->voiceSpeaking(); }
// Runs a dialogue with the window marked busy and turns a std::exception into a log line and an
// announcement, so the calling screen needs no handler for it. A dialogue that returns true gives
// true; one that throws gives false.
bool FrameScreenHost::runModal(const std::function<bool()>& dialogue) {
  // Set before the dialogue starts, because the multiplayer rooms ask this flag through their
  // dialogOpen hook to learn that a dialog is open.
  frame_.busy_ = true;
  // Presses recorded up to now are dropped before the dialogue takes over, as fire does for
  // keyboard input.
  frame_.controller_->resetPresses();
  // Stays false when the dialogue throws, since the assignment below is then never completed.
  bool answer = false;
  try {
    answer = dialogue();
  } catch (const std::exception& error) {
    // The log gets the exception's own text, while the player hears the wording that failureText
    // makes of it.
    SessionLog::write(std::string("DIALOG ERROR: ") + error.what());
    frame_.announceFailure(frame_.failureText(error));
  }
  // Also reached after a caught failure, because the handler does not throw the error on;
  // otherwise the window would stay busy after a failed dialogue.
  frame_.busy_ = false;
  return answer;
}
wxWindow& FrameScreenHost::window() { return frame_; }
bool FrameScreenHost::busy() const { return frame_.busy_; }
void FrameScreenHost::setBusy(bool busy) { frame_.busy_ = busy; }
void FrameScreenHost::speakQueued(const std::string& saidByDialog) { frame_.speakOutputs(saidByDialog); }
std::string FrameScreenHost::dialogOpening(const std::string& title, const std::string& prompt, DialogField field,
                                           const std::string& value, bool moreFields) const {
  return frame_.dialogOpening(title, prompt, field, value, moreFields);
}
bool FrameScreenHost::windowActive() const { return frame_.isActive(); }
FormVoice FrameScreenHost::dialogVoice() { return frame_.dialogVoice(); }

DialogIntroduction FrameScreenHost::dialogIntroduction() { return frame_.dialogIntroduction(); }
void FrameScreenHost::localizeDialogButtons(wxWindow& dialog) { frame_.localizeDialogButtons(&dialog); }
bool FrameScreenHost::writeClipboard(const std::u16string& text) { return frame_.clipboardWriter_(text); }
// The same state that refuseWhileCloudInstalls checks before a save action reaches the game.
bool FrameScreenHost::cloudInstalling() const { return frame_.screens_->cloud().installing(); }
bool FrameScreenHost::playsOnlineSave() const { return frame_.screens_->onlineSaves().playsBoundSave(); }
void FrameScreenHost::unbindOnlineSave() { frame_.screens_->onlineSaves().unbindSave(); }
// The front is also what tradeSaveTargets hands to a finished trade as its cloud target; null
// counts as no cloud saving.
bool FrameScreenHost::cloudSaving() { return frame_.screens_->cloud().front() != nullptr; }
void FrameScreenHost::chooseCloudSaveSlot() { frame_.screens_->cloud().chooseCloudSaveSlot(); }
void FrameScreenHost::quickSaveCloudCopy() { frame_.screens_->cloud().quickSaveCloudCopy(); }
bool FrameScreenHost::refuseChangedCloudCopy(const std::filesystem::path& file, const SaveFileVersion& expected) {
  return frame_.screens_->cloud().refuseChangedCloudCopy(file, expected);
}

// Moves the focus only, without raising the window as FrameScreenHost::raise does.
void GameFrame::MenuHost::focusPanel() {
  if (frame_.panel_ != nullptr) frame_.panel_->SetFocus();
}
bool GameFrame::MenuHost::openFeedbackForm() { return frame_.screens_->account().openFeedbackForm(); }
void GameFrame::MenuHost::checkForUpdate() { frame_.screens_->update().checkNow(); }

// Null has two causes, no screen list yet or no account in it, and callers must allow for both.
// refresh tests the pointer before asking for narration, and makeMultiplayerRooms falls back to
// inert rooms, since a dynamic_cast of null is null.
shell::OnlineAccount* GameFrame::onlineAccount() { return screens_ ? screens_->account().account() : nullptr; }

// Returns the slots screen's own record and not a copy, so what ActiveSaveSeat::bind or
// storeLocally assigns is at once what that screen holds. There is no null check here, unlike in
// onlineAccount: call it only while the screen list exists.
ActiveSave& GameFrame::activeSave() { return screens_->slots().active(); }

}  // namespace yorl
