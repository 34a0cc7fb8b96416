// Speaking through the window and refreshing it: the game's outputs spoken and recorded, the settings brought to
// the devices, the scene to the audio thread, the copy of a repeated press.
#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/game_frame.h"
#include "app/menu_bar/frame_menu_bar.h"
#include "app/screens/account/account_screen.h"
#include "app/screens/screen_list.h"
#include "app/session_log.h"
#include "core/localized_text.h"
#include "game/base/menu_stack.h"
#include "game/base/output_queue.h"
#include "game/base/terms.h"
#include "game/game.h"
#include "game/game_parts.h"
#include "game/links/battle_links.h"
#include "game/links/settings_links.h"
#include "io/audio/audio_event.h"
#include "io/speech/speech_text.h"
#include "platform/tick_count.h"

namespace yorl {

bool GameFrame::isActive() const { return activeCheck_ ? activeCheck_() : false; }

void GameFrame::speak(const std::vector<SpeechItem>& spokenItems, bool interrupt, bool transientOnly,
                      const std::string& braille, bool chat) {
  std::vector<SpeechItem> items = spokenItems;
  // Failure words are heard whole: what follows them before the player's next input waits behind them.
  if (failureHeld_) interrupt = false;
  // Spoken with the first screen the player hears, so that no later screen cuts it off.
  if (record_.startNoticeWaits() && isActive()) {
    items.insert(items.begin(), SpeechItem{text(*record_.takeStartNotice()), run_.parts().localization.language()});
  }
  const std::string joined = joinSpeechItems(items);
  // The game's first words equal to the early ones the player already heard are recorded, not said again.
  const bool heardEarly = early_.takeHeard(joined);
  if (joined.empty()) {
    if (isActive() && !braille.empty()) speech_->sendBraille(braille);
    return;
  }
  if (transientOnly && speech_->espeakSpeaking()) return;
  const std::uint64_t now = platform::tickCountMs();
  record_.holdVoice(now, joined.size());
  if (chat && !isActive() && screens_ && screens_->multiplayer().chatHoldsFocus()) {
    // Heard in the chat window: the screen reader speaks it there, without the game's braille or music ducking. The
    // game's own last screen stays what the player hears again on return.
    record_.append(joined, transcriptWatcher_);
    speech_->speak(items, interrupt, "");
    return;
  }
  if (!transientOnly) {
    record_.keepLast(joined, items);
  }
  record_.append(joined, transcriptWatcher_);
  if (!isActive()) {
    if (!transientOnly) record_.missedWhileAway();
    return;
  }
  // Heard now, where the player stands needs no waiting return.
  if (returnDeferred_ && !transientOnly) {
    returnDeferred_ = false;
    record_.takeReturn();
  }
  if (heardEarly) {
    if (!braille.empty()) speech_->sendBraille(braille);
    return;
  }
  audio_->speakingUntil.store(now + musicDuckMs(joined));
  speech_->speak(items, interrupt, braille);
}

void GameFrame::speakOnReturn() {
  if (busy_) {
    // A menu whose close the toolkit has not told yet, or a dialog on its way out, still holds the window: taken now,
    // the return would be lost with the line said meanwhile in the background. The tick says it once the window is
    // free.
    returnDeferred_ = true;
    return;
  }
  returnDeferred_ = false;
  if (!record_.takeReturn() || record_.lastItems().empty()) return;
  // A form just sent gets its answer with the screen the player stands on: said now, the last screen would come
  // before the answer and once more after it.
  if (screens_ && screens_->account().account() != nullptr && screens_->account().account()->requestRunning()) return;
  const std::vector<SpeechItem> items = record_.lastItems();
  // The focus settling after a dialog looks like a leave and a return: words the window is still saying in the
  // foreground (what a closed dialog changed) are not cut off by it, the return comes after them.
  const bool stillSaying = platform::tickCountMs() < audio_->speakingUntil.load();
  speak(items, !stillSaying, false, "");
}

void GameFrame::sayInOwnWindow(const std::string& line) {
  if (trimSpeechText(line).empty()) return;
  record_.append(line, transcriptWatcher_);
  speech_->speak({SpeechItem{line, run_.parts().localization.language()}}, true, "");
}

FormVoice GameFrame::dialogVoice() {
  FormVoice voice;
  voice.text = [this](const std::string& key, const std::string& english, std::map<std::string, std::string> words) {
    return text(key, english, std::move(words));
  };
  voice.counted = [this](const std::string& key, const std::string& singular, const std::string& plural,
                         std::size_t count) {
    return run_.parts().localization.countedText(key, singular, plural, count);
  };
  voice.say = [this](const std::string& line) {
    ++dialogLinesSaid_;
    sayInOwnWindow(line);
  };
  voice.heard = [this] { return dialogLinesSaid_; };
  return voice;
}

void GameFrame::speakReturnFromChat() {
  record_.takeReturn();
  if (busy_) return;
  sayWithGameFocus(GetTitle().utf8_string(), true);
}

void GameFrame::sayWithGameFocus(const std::string& line, bool lineHeardAgain) {
  if (!run_.started()) return;
  GameParts& game = run_.parts();
  MenuStack& menus = game.menus();
  OutputQueue& outputs = game.outputQueue();
  const std::string language = game.localization.language();
  // What the player hears again on return is where they stand, without the line (unless it belongs there); a line
  // said while the window is away waits for the return with it.
  const auto keepWhere = [this, &line, lineHeardAgain](SpokenRecord::Last where) {
    if (!line.empty() && !lineHeardAgain && isActive()) record_.restore(std::move(where));
  };
  // A message waiting for Enter, and a battle, are where the player stands: the last text says them.
  if (!outputs.waiting() && !menus.current().empty() && !menus.rows().empty()) {
    menus.announceFocused(std::nullopt, {});
    const std::string row = outputs.last().text;
    if (!line.empty()) outputs.last().text = titledText(line, row);
    refresh();
    keepWhere({row, {SpeechItem{row, language}}});
    return;
  }
  if (!outputs.waiting() && !game.battleRunning()) {
    std::string room;
    try {
      room = localizedRoomName(game.localization, game.state.map);
    } catch (const std::invalid_argument&) {
      // A room without a name of its own: the last text tells the place instead.
    }
    if (!room.empty()) {
      GameOutput place;
      place.text = line.empty() ? room : titledText(line, room);
      place.language = language;
      place.interrupt = true;
      place.waits = false;
      outputs.push(std::move(place));
      refresh();
      keepWhere({room, {SpeechItem{room, language}}});
      return;
    }
  }
  if (!outputs.outputs().empty()) refresh();
  const SpokenRecord::Last kept = record_.last();
  if (kept.items.empty()) {
    if (!line.empty()) announce(line);
    return;
  }
  std::vector<SpeechItem> items = kept.items;
  if (!line.empty()) items.front().text = titledText(line, items.front().text);
  speak(items, true, false, "");
  // The line goes before the last text but never becomes part of it.
  if (isActive()) record_.restore(kept);
}

void GameFrame::playNoEffect() { audio_->playEvent(static_cast<std::uint32_t>(AudioEvent::EmptyRoom), ""); }

void GameFrame::announce(const std::string& line) {
  speak({SpeechItem{line, run_.parts().localization.language()}}, true, false, "");
}

void GameFrame::announceFailure(const std::string& line) {
  announce(line);
  failureHeld_ = true;
}

std::string GameFrame::text(const std::string& key, const std::string& english,
                            std::map<std::string, std::string> arguments) const {
  return run_.parts().localization.text(key, english, std::move(arguments));
}

std::string GameFrame::text(const LocalizedMessage& message) const { return run_.parts().localization.format(message); }

std::string GameFrame::failureText(const std::exception& error) const {
  try {
    return exceptionText(error).render(run_.parts().localization);
  } catch (...) {
    // A text that cannot be rendered says no more than a library's.
  }
  return text("windows.action.internal", "The game could not finish this. The session log names the cause.");
}

bool GameFrame::copyRepeatedPress(Action action, std::uint64_t time, const std::string& spoken) {
  const std::optional<std::string> repeated = presses_.takeRepeated(action, time, spoken);
  if (!repeated) return false;
  const bool copied = clipboardWriter_(toWideText(*repeated));
  SpokenRecord::Last kept = record_.last();
  const std::string notice =
      copied ? text("windows.clipboard.copied", "Copied to clipboard.")
             : text("windows.clipboard.failed", "Clipboard currently unavailable. Please try again.");
  announce(notice);
  record_.restore(std::move(kept));
  audio_->playEvent(static_cast<std::uint32_t>(copied ? AudioEvent::MenuConfirm : AudioEvent::InvalidAction), "");
  return true;
}

void GameFrame::forgetRepeatedPress() { presses_.disarm(); }

namespace {

// The day period in which the outdoor ambience turns to wind.
constexpr std::int32_t kNightPeriod = 2;

}  // namespace

BattleSnapshot GameFrame::battleSnapshot() const {
  BattleSnapshot snapshot;
  snapshot.inBattle = run_.game().battleRunning();
  snapshot.wild = run_.game().battle.wild;
  snapshot.opponent = run_.game().battle.trainerId;
  if (const shell::OnlineAccount* account = screens_->account().account(); account && account->linkBattleActive()) {
    snapshot.inBattle = true;
    snapshot.wild = false;
  }
  return snapshot;
}

void GameFrame::applyAudioSettings() {
  const State& state = run_.game().state;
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
  const std::string& map = run_.game().state.map;
  const auto found = run_.content().maps.find(map);
  // The loader guarantees every room the player can stand in; anything else is a fault of ours.
  if (found == run_.content().maps.end())
    throw std::logic_error("Current map missing from the content database: " + map);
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
  const std::int32_t strength = std::clamp(run_.game().state.vibrationStrength, 0, 100);
  if (strength != controller_->strength) controller_->stopVibration();
  controller_->strength = strength;
  controller_->enabled = run_.game().state.vibration;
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
  run_.game().feature<SpeechServices>().setSpeechSettings(settings);
  speechRevision_ = run_.game().feature<SpeechServices>().speechSettingsRevision();
}

void GameFrame::applyGameSpeechSettings() {
  if (run_.game().feature<SpeechServices>().speechSettingsRevision() == speechRevision_) return;
  // The game has already checked and limited the values.
  const SpeechSettings& wanted = run_.game().feature<Preferences>().speechSettings();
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
  if (run_.game().screen().oneDriveVisible && preferences.onedrive != run_.game().screen().oneDriveVisible) {
    preferences.onedrive = run_.game().screen().oneDriveVisible;
    speech_->savePreferences();
  }
  speech_->setLanguage(run_.game().localization.language());
  if (preferences.language != run_.game().localization.preference()) {
    preferences.language = run_.game().localization.preference();
    speech_->savePreferences();
  }
  applyGameSpeechSettings();
  clockPhase_ = run_.game().clock().dayPeriod();
  applyAudioSettings();
  applyScene(run_.game().battleMessageWaiting() || (onlineAccount() != nullptr && onlineAccount()->narrationHasCue()));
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
  // One at a time, in the order handed over; a walk that hands over more adds them behind.
  while (!requests_.empty()) {
    const Action request = requests_.front();
    requests_.pop_front();
    try {
      walk(request, ActionOrigin::request);
    } catch (const std::exception& error) {
      reportActionError(error);
    }
  }
}

void GameFrame::speakOutputs(const std::string& saidByDialog) {
  std::vector<GameOutput> outputs = run_.game().takeOutputs();
  if (!saidByDialog.empty()) {
    const std::string_view said = trimSpeechText(saidByDialog);
    std::erase_if(outputs, [said](const GameOutput& output) { return trimSpeechText(output.text) == said; });
  }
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
      SessionLog::write("UNAVAILABLE menu=" + run_.game().menus().current() +
                        " row=" + std::to_string(run_.game().menus().selection()) + ": " + output.text);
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
