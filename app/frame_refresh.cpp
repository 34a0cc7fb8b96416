// Refreshing the screen: settings to the devices, the scene to the audio thread, the game's outputs spoken.
#include <algorithm>
#include <stdexcept>

#include "app/game_frame.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "app/session_log.h"
#include "game/game.h"
#include "game/links/battle_links.h"
#include "game/links/settings_links.h"
#include "io/speech/speech_text.h"

namespace yorl {

namespace {

// The day period in which the outdoor ambience turns to wind.
constexpr std::int32_t kNightPeriod = 2;

}  // namespace

BattleSnapshot GameFrame::battleSnapshot() const {
  BattleSnapshot snapshot;
  snapshot.inBattle = game_->battleRunning();
  snapshot.wild = game_->battle.wild;
  snapshot.opponent = game_->battle.trainerId;
  if (const shell::OnlineAccount* account = screens_->account().account(); account && account->linkBattleActive()) {
    snapshot.inBattle = true;
    snapshot.wild = false;
  }
  return snapshot;
}

void GameFrame::applyAudioSettings() {
  const State& state = game_->state;
  audio_->soundsEnabled.store(state.audio);
  audio_->musicEnabled.store(state.music);
  audio_->masterVolume.store(state.volume);
  audio_->stereo.store(state.stereo);
  audio_->musicLevel.store(state.mix.music);
  audio_->effectsLevel.store(state.mix.effects);
  audio_->ambienceLevel.store(state.mix.ambience);
  audio_->duckingLevel.store(state.mix.ducking);
}

SceneRoom GameFrame::currentRoom() const {
  const std::string& map = game_->state.map;
  const auto found = database_->maps.find(map);
  // The loader guarantees every room the player can stand in; anything else is a fault of ours.
  if (found == database_->maps.end()) throw std::logic_error("Current map missing from the content database: " + map);
  SceneRoom room;
  room.kind = found->second.areaKind;
  room.terrain = found->second.terrain;
  room.music = found->second.music;
  // The room's surface names its ambience ("forest", "birds", "wind", "water", "cave"; anything else is quiet).
  room.ambience = found->second.surface;
  return room;
}

void GameFrame::applyScene(bool waiting) {
  // The game holds no music override yet.
  setScene(*audio_, audioScene(currentRoom(), battleSnapshot(), clockPhase_ == kNightPeriod, {}, waiting));
}

void GameFrame::applyControllerSettings() {
  const std::int32_t strength = std::clamp(game_->state.vibrationStrength, 0, 100);
  if (strength != controller_->strength) controller_->stopVibration();
  controller_->strength = strength;
  controller_->enabled = game_->state.vibration;
  if (!controller_->enabled) {
    controller_->testRequested = false;
    controller_->stopVibration();
  }
}

void GameFrame::writeSpeechStateToGame() {
  const NativeSpeechConfig& preferences = speech_->preferences();
  SpeechSettings settings;
  settings.output = preferences.espeak ? 1 : 0;
  settings.rate = preferences.rate;
  settings.volume = preferences.volume;
  settings.chatBraille = preferences.chatBraille;
  game_->feature<SpeechServices>().setSpeechSettings(settings);
  speechRevision_ = game_->feature<SpeechServices>().speechSettingsRevision();
}

void GameFrame::applyGameSpeechSettings() {
  if (game_->feature<SpeechServices>().speechSettingsRevision() == speechRevision_) return;
  // The game has already checked and limited the values.
  const SpeechSettings& wanted = game_->feature<Preferences>().speechSettings();
  NativeSpeechConfig& preferences = speech_->preferences();
  if (preferences.chatBraille != wanted.chatBraille || preferences.rate != wanted.rate ||
      preferences.volume != wanted.volume) {
    preferences.chatBraille = wanted.chatBraille;
    preferences.rate = wanted.rate;
    preferences.volume = wanted.volume;
    speech_->savePreferences();
  }
  // A missing voice package keeps the screen reader; the router then records its notice.
  if (preferences.espeak != (wanted.output == 1)) speech_->setEspeakEnabled(wanted.output == 1);
  writeSpeechStateToGame();
}

void GameFrame::refresh() {
  NativeSpeechConfig& preferences = speech_->preferences();
  if (game_->screen().oneDriveVisible && preferences.onedrive != game_->screen().oneDriveVisible) {
    preferences.onedrive = game_->screen().oneDriveVisible;
    speech_->savePreferences();
  }
  speech_->setLanguage(game_->localization.language());
  if (preferences.language != game_->localization.preference()) {
    preferences.language = game_->localization.preference();
    speech_->savePreferences();
  }
  applyGameSpeechSettings();
  clockPhase_ = game_->clock().dayPeriod();
  applyAudioSettings();
  applyScene(game_->battleMessageWaiting() || (onlineAccount() != nullptr && onlineAccount()->narrationHasCue()));
  applyControllerSettings();
  speakOutputs();
  menuBar_->updateMenuTitles();
  menuBar_->updateValueMenuLabels();
  menuBar_->updateMenuMarks();
  answerRequests();
  // A screen answers the rows chosen in its menus once the game's words of that choice are said.
  try {
    if (screens_) screens_->refresh();
  } catch (const std::exception& error) {
    reportActionError(error);
  }
}

void GameFrame::answerRequests() {
  if (!screens_) return;
  bool asked = true;
  while (asked) {
    try {
      asked = screens_->answerRequest();
    } catch (const std::exception& error) {
      reportActionError(error);
    }
  }
}

void GameFrame::speakOutputs() {
  std::vector<GameOutput> outputs = game_->takeOutputs();
  // What an action did is heard before where the cursor stands: a feature that reopens its menu and then presents
  // the result would otherwise have the result follow the row's position.
  std::stable_partition(outputs.begin(), outputs.end(),
                        [](const GameOutput& output) { return !output.positionAnnouncement || output.text.empty(); });
  const bool active = isActive();
  // While the player works in the chat window it speaks the room's chat; the rest waits for the player's return.
  const bool chatApart = !active && screens_ && screens_->multiplayer().chatHoldsFocus();
  std::vector<SpeechItem> chatItems;
  bool chatInterrupt = false;
  std::vector<SpeechItem> items;
  std::string braille;
  bool interrupt = false;
  bool transientOnly = !outputs.empty();
  const std::string unavailable = text("game.unavailable", "This is not available yet.");
  for (const GameOutput& output : outputs) {
    // Refusals of what is not built yet are logged, so a tester's report can say where they met one.
    if (output.text.find(unavailable) != std::string::npos) {
      SessionLog::write("UNAVAILABLE menu=" + game_->menus().current() +
                        " row=" + std::to_string(game_->menus().selection()) + ": " + output.text);
    }
    if (!output.transient && !output.text.empty()) transientOnly = false;
    // In the background a passing notice is never spoken with the screen; the chat window would
    // speak it itself while it holds the focus.
    if (!active && output.transient) continue;
    if (!output.excludedFromDisplay) {
      const std::string& line = output.displayText.empty() ? output.text : output.displayText;
      if (!line.empty()) {
        if (!braille.empty()) braille += ' ';
        braille += line;
      }
    }
    // A text is spoken as it was made, closing blank included; one of blanks alone says nothing.
    if (!trimSpeechText(output.text).empty()) {
      const std::string& spoken = output.text;
      if (chatApart && output.chat) {
        chatItems.push_back(SpeechItem{std::string(spoken), output.language});
        chatInterrupt = chatInterrupt || output.interrupt;
      } else {
        items.push_back(SpeechItem{std::string(spoken), output.language});
        interrupt = interrupt || output.interrupt;
      }
    }
    if (!active) continue;
    for (const std::string& sound : output.sounds) audio_->playNamed(sound, 1.0);
    for (const std::string& sound : output.quietSounds) audio_->playNamed(sound, 0.5);
    for (const std::string& cry : output.cries) audio_->playNamed(cry, 1.0);
    for (std::size_t i = 0; i < output.cues.size(); ++i) {
      audio_->playEvent(static_cast<std::uint32_t>(output.cues[i]), i == 0 ? output.cueSound : std::string());
    }
    if (controller_->enabled && controller_->pad.connected && !controller_->testRunning) {
      for (const std::int32_t pattern : output.vibrations) controller_->queuePattern(pattern);
    }
  }
  if (!chatItems.empty()) speak(chatItems, chatInterrupt, false, "", true);
  speak(items, interrupt, transientOnly, braille);
}

}  // namespace yorl
