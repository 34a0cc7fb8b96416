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

WindowsCloudUi* GameFrame::cloudFront() { return screens_->cloud().front(); }

std::unique_ptr<shell::CloudSaves> GameFrame::exchangeCloudSaves(std::unique_ptr<shell::CloudSaves> next) {
  return screens_->cloud().exchange(std::move(next));
}

void GameFrame::playCloudSave(const std::filesystem::path& file, int slot, const SaveFileVersion& expected,
                              bool newGame) {
  screens_->cloud().playCloudSave(file, slot, expected, newGame);
}

void GameFrame::selectSlot(int slot, bool recordSnapshot) { screens_->slots().selectSlot(slot, recordSnapshot); }

void GameFrame::openSlotMenu(int slot, const std::string& title) { screens_->slots().openSlotMenu(slot, title); }

int GameFrame::activeSlot() const { return screens_->slots().active().slot; }

std::filesystem::path GameFrame::saveSlotFile(int slot) const { return screens_->slots().slotPath(slot); }

const std::filesystem::path& GameFrame::activeSavePath() const { return screens_->slots().active().file; }

bool GameFrame::playsCloudCopy() const { return screens_->slots().active().cloudCopy; }

void GameFrame::reloadKnownSlotContent() {
  ActiveSave& active = activeSave();
  active.known = readSaveFileIfPresent(active.file);
  active.loaded = active.known;
}

void GameFrame::bindCloudCopy(int slot, const std::filesystem::path& file) {
  ActiveSave& active = activeSave();
  active.cloudCopy = true;
  active.slot = slot;
  active.file = file;
  active.known = readSaveFileIfPresent(file);
}

Action GameFrame::pendingSlotCommand() const { return screens_->slots().pendingCommand(); }

void GameFrame::setPendingSlotCommand(Action action) { screens_->slots().setPendingCommand(action); }

// One instance for the window's lifetime: its hour is read from the game's clock service when a trade arrives.
const TradePayloads& GameFrame::tradePayloads() {
  if (!tradePayloads_) {
    tradePayloads_ = std::make_unique<TradeDocuments>(*database_, [this] { return parts_->clock().hour(); });
  }
  return *tradePayloads_;
}

}  // namespace yorl
