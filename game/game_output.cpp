// The output queue: presentation, the pending queue released one output at a time, and battle snapshots.
#include <algorithm>

#include "game/game.h"

namespace yorl {

namespace {

bool isBattleIntroCue(AudioEvent cue) { return cue == AudioEvent::WildEncounter || cue == AudioEvent::BattleStart; }

bool carriesBattleIntro(const GameOutput& output) {
  return std::any_of(output.cues.begin(), output.cues.end(), isBattleIntroCue);
}

}  // namespace

void removePositionAnnouncements(std::vector<GameOutput>& queue) {
  std::erase_if(queue, [](const GameOutput& output) { return output.positionAnnouncement; });
}

void Game::pruneMenuStack() {
  std::erase_if(outputs, [](const GameOutput& output) { return output.transient; });
  idleAmbience = false;
}

void Game::present(std::string text, AudioEvent cue, bool withCue) {
  pruneMenuStack();
  lastText = text;
  lastLanguage = localization.language();
  GameOutput output;
  output.text = std::move(text);
  output.language = lastLanguage;
  output.battleSnapshot = battlePresentationSnapshot();
  output.interrupt = withCue || helpMode == 1;
  output.waits = true;
  if (helpMode == 1) {
    output.displayText = output.text;
    output.waits = false;
  } else if (withCue) {
    output.cues = {cue};
  }
  outputs.push_back(std::move(output));
}

void Game::presentInLanguage(std::string text, const std::string& language) {
  present(std::move(text), AudioEvent::MenuMove, false);
  lastLanguage = language;
  outputs.back().language = language;
}

void Game::presentPersistent(std::string text, AudioEvent cue, bool withCue) {
  present(std::move(text), cue, withCue);
  outputs.back().waits = false;
}

void Game::presentTagged(std::string text, AudioEvent cue, std::int32_t vibration) {
  present(std::move(text), cue, true);
  outputs.back().vibrations = {vibration};
}

void Game::presentCue(AudioEvent cue) {
  GameOutput output;
  output.cues = {cue};
  output.waits = false;
  output.interrupt = false;
  outputs.push_back(std::move(output));
}

std::vector<GameOutput> Game::takeOutputs() {
  std::vector<GameOutput> taken = std::move(outputs);
  outputs.clear();
  const bool realText = std::any_of(taken.begin(), taken.end(),
                                    [](const GameOutput& output) { return !output.transient && !output.text.empty(); });
  if (realText) {
    for (GameOutput& output : taken) {
      if (!output.transient) continue;
      output.text.clear();
      output.displayText.clear();
    }
  }
  return taken;
}

void Game::truncateOutputs(std::size_t count) {
  if (outputs.size() < count) {
    outputs.resize(count);
    return;
  }
  for (std::size_t i = count; i < outputs.size(); ++i) pendingOutputs.push_back(std::move(outputs[i]));
  outputs.resize(count);
}

void Game::queueStep(std::function<void()> step) { deferredSteps.push_back(std::move(step)); }

void Game::releasePendingOutputs() {
  if (waiting) return;
  for (;;) {
    while (!pendingOutputs.empty()) {
      GameOutput output = std::move(pendingOutputs.front());
      pendingOutputs.pop_front();
      if (!output.positionAnnouncement && output.waits) {
        waiting = true;
        if (output.text.empty()) {
          output.text = localize("feedback.waiting", "This takes a moment.");
          output.language = localization.language();
        }
        waitingText = output.text;
        waitingLanguage = output.language;
        waitingBattleCue = carriesBattleIntro(output);
      }
      output.interrupt = true;
      lastText = output.text;
      lastLanguage = output.language;
      const bool stop = output.positionAnnouncement || waiting;
      outputs.push_back(std::move(output));
      if (stop) return;
    }
    if (deferredSteps.empty()) {
      if (menuId.empty()) conversationActive = false;
      return;
    }
    std::function<void()> step = std::move(deferredSteps.front());
    deferredSteps.pop_front();
    const std::size_t before = outputs.size();
    step();
    state.dropStaleApproachPaths();
    world().checkWaterTripShore();
    truncateOutputs(before);
    if (waiting) return;
  }
}

bool Game::battleMessageWaiting() const {
  if (!battle.running) return false;
  if (waiting && waitingBattleCue) return true;
  return std::any_of(pendingOutputs.begin(), pendingOutputs.end(), carriesBattleIntro);
}

bool Game::dropStaleBattleMessages() {
  if (!conversationActive || battle.running || activity().holdsPlayer) return false;
  waiting = false;
  conversationActive = false;
  waitingContinuation = nullptr;
  pendingOutputs.clear();
  deferredSteps.clear();
  waitingText.clear();
  waitingLanguage.clear();
  clearMenu();
  menuSearchText = nullptr;
  menuHistory.clear();
  menuKey.clear();
  afterBattleText.clear();
  return true;
}

std::shared_ptr<const BattlePresentationState> Game::battlePresentationSnapshot() const {
  if (!presentBattleSnapshots || !battle.running) return nullptr;
  auto snapshot = std::make_shared<BattlePresentationState>();
  snapshot->party = state.party;
  snapshot->opponents = battle.opponents;
  snapshot->playerActive = battle.playerActive;
  snapshot->opponentActive = battle.opponentActive;
  snapshot->playerTailwind = battle.playerTailwind > 0;
  snapshot->opponentTailwind = battle.opponentTailwind > 0;
  // The weather kind and its negation come from the battle rules once battles run (weather stays none).
  return snapshot;
}

}  // namespace yorl
