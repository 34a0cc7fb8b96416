// The window's side of its screens: what they reach of it, and the slot state the smoke run and the other save
// screens read through the window.
#include "app/frame_screen_host.h"
#include "app/game_frame.h"
#include "app/screens/cloud/cloud_screen.h"
#include "app/screens/screen_list.h"
#include "app/screens/slots/slots_screen.h"
#include "game/game_parts.h"
#include "online/trade_documents.h"

namespace yorl {

GameParts& FrameScreenHost::parts() { return frame_.parts(); }
const Database& FrameScreenHost::database() const { return frame_.database(); }
const std::filesystem::path& FrameScreenHost::userFolder() const { return frame_.userFolder(); }
std::string FrameScreenHost::text(const std::string& key, const std::string& english,
                                  std::map<std::string, std::string> arguments) const {
  return frame_.text(key, english, std::move(arguments));
}
void FrameScreenHost::announce(const std::string& line) { frame_.announce(line); }
void FrameScreenHost::refresh() { frame_.refresh(); }
std::optional<std::string> FrameScreenHost::askText(const std::string& prompt, const std::string& caption,
                                                    const std::string& current, int limit) {
  return frame_.askText(prompt, caption, current, limit);
}
std::optional<std::filesystem::path> FrameScreenHost::transferFile(bool importing, int slot) {
  return frame_.transferFileChooser_(importing, slot);
}
void FrameScreenHost::focusPanel() {
  if (frame_.panel_ != nullptr) frame_.panel_->SetFocus();
}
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
  frame_.pressRecord_ = RepeatedPress{actionValue(action), true, time, text};
}
void FrameScreenHost::forgetPress() { frame_.pressRecord_ = RepeatedPress{}; }
const TradePayloads& FrameScreenHost::tradePayloads() { return frame_.tradePayloads(); }
void FrameScreenHost::startNewJourney() { frame_.startNewJourney(); }
void FrameScreenHost::speechStateToGame() { frame_.writeSpeechStateToGame(); }
void FrameScreenHost::openOnlineSaves(bool newGame) {
  frame_.saves_->open(newGame ? "new" : "load");
  frame_.refresh();
}
bool FrameScreenHost::cloudInstalling() const { return frame_.screens_->cloud().installing(); }
bool FrameScreenHost::playsOnlineSave() const { return frame_.saves_ && frame_.saves_->hasBoundSave(); }
void FrameScreenHost::unbindOnlineSave() {
  if (frame_.saves_) frame_.saves_->unbindLoadedSave();
}
bool FrameScreenHost::cloudSaving() { return frame_.screens_->cloud().front() != nullptr; }
void FrameScreenHost::chooseCloudSaveSlot() { frame_.screens_->cloud().chooseCloudSaveSlot(); }
void FrameScreenHost::quickSaveCloudCopy() { frame_.screens_->cloud().quickSaveCloudCopy(); }
bool FrameScreenHost::refuseChangedCloudCopy(const std::filesystem::path& file, const SaveFileVersion& expected) {
  return frame_.screens_->cloud().refuseChangedCloudCopy(file, expected);
}

ActiveSave& GameFrame::activeSave() { return screens_->slots().active(); }

// One instance for the window's lifetime: its hour is read from the game's clock service when a trade arrives.
const TradePayloads& GameFrame::tradePayloads() {
  if (!tradePayloads_) {
    tradePayloads_ = std::make_unique<TradeDocuments>(*database_, [this] { return parts_->clock().hour(); });
  }
  return *tradePayloads_;
}

}  // namespace yorl
