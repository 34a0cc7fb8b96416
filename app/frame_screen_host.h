// The window as its screens reach it: the running game, the texts, the speech, the dialogs and the other save
// screens, over the window's own parts.
#pragma once

#include "app/screens/screen_host.h"

namespace yorl {

// Gives the window's screens one object through which they reach the window, its dialogs and each
// other, holding nothing but a reference to the window. GameFrame is only declared here, so the
// bodies that use its members stand in app/frame_screens.cpp.
class GameFrame;

// Unlike the menu bar's host, this class is not nested in GameFrame, so it has no access to the
// window's private members unless GameFrame grants it.
class FrameScreenHost : public ScreenHost {
 public:
  explicit FrameScreenHost(GameFrame& frame) : frame_(frame) {}

  GameParts& parts() override;
  const Database& database() const override;
  const std::filesystem::path& userFolder() const override;
  std::string text(const std::string& key, const std::string& english,
                   std::map<std::string, std::string> arguments) const override;
  void announce(const std::string& line) override;
  void noEffect() override;
  void sayWithGameFocus(const std::string& line) override;
  void refresh() override;
  std::optional<std::string> askText(const std::string& prompt, const std::string& caption, const std::string& current,
                                     int limit) override;
  std::optional<std::filesystem::path> transferFile(bool importing, int slot) override;
  void focusPanel() override;
  void raise() override;
  SpeechOutput& speech() override;
  WindowController& controller() override;
  bool copyRepeatedPress(Action action, std::uint64_t time, const std::string& text) override;
  void rememberPress(Action action, std::uint64_t time, const std::string& text) override;
  void forgetPress() override;
  const TradePayloads& tradePayloads() override;
  void startNewJourney() override;
  void speechStateToGame() override;
  void openOnlineSaves(bool newGame) override;
  bool voiceSpeaking() const override;
  // Returns the dialogue's own answer, and false as well when the dialogue throws; a caller cannot
  // tell the two apart by the result.
  bool runModal(const std::function<bool()>& dialogue) override;
  wxWindow& window() override;
  bool busy() const override;
  // For a screen that runs a dialog without runModal: it must clear the flag itself on every way
  // out, failures included.
  void setBusy(bool busy) override;
  void speakQueued(const std::string& saidByDialog) override;
  std::string dialogOpening(const std::string& title, const std::string& prompt, DialogField field,
                            const std::string& value, bool moreFields) const override;
  bool windowActive() const override;
  FormVoice dialogVoice() override;
  DialogIntroduction dialogIntroduction() override;
  void localizeDialogButtons(wxWindow& dialog) override;
  bool writeClipboard(const std::u16string& text) override;
  // While this is true, the window refuses actions such as Save, Load and NewGame.
  bool cloudInstalling() const override;
  bool playsOnlineSave() const override;
  void unbindOnlineSave() override;
  // Tells whether a cloud front exists, not whether a save is being uploaded at the moment.
  bool cloudSaving() override;
  void chooseCloudSaveSlot() override;
  void quickSaveCloudCopy() override;
  bool refuseChangedCloudCopy(const std::filesystem::path& file, const SaveFileVersion& expected) override;

 private:
  // Not owned; the window must outlive this host.
  GameFrame& frame_;
};

}  // namespace yorl
