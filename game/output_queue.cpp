// The output queue: presentation, the pending queue released one output at a time, and the deferred steps.
#include "game/output_queue.h"

#include <algorithm>
#include <utility>

#include "core/localization.h"

namespace yorl {

namespace {

// Outputs gather in one list until take() hands them over, while a second, pending list is filled
// by truncate() and drained by releasePending(). Once the pending list is empty, releasePending()
// runs the deferred steps one at a time and moves what they present into the pending list, so that
// it too comes out piece by piece. An output that waits sets the waiting flag, and
// releasePending() then does nothing until that flag is cleared.
bool isBattleIntroCue(AudioEvent cue) { return cue == AudioEvent::WildEncounter || cue == AudioEvent::BattleStart; }

bool carriesBattleIntro(const GameOutput& output) {
  return std::any_of(output.cues.begin(), output.cues.end(), isBattleIntroCue);
}

}  // namespace

void removePositionAnnouncements(std::vector<GameOutput>& queue) {
  std::erase_if(queue, [](const GameOutput& output) { return output.positionAnnouncement; });
}

void OutputQueue::prune() {
  std::erase_if(outputs, [](const GameOutput& output) { return output.transient; });
  host_.transientOutputsPruned();
}

void OutputQueue::present(std::string text, AudioEvent cue, bool withCue) {
  // Transient outputs leave before the new one is added. presentCue() skips this and also leaves
  // the last text as it was.
  prune();
  lastText_ = text;
  lastLanguage_ = localization_.language();
  GameOutput output;
  output.text = std::move(text);
  output.language = lastLanguage_;
  output.battleSnapshot = host_.battleSnapshot();
  // In help mode 1 the text interrupts but does not wait, and its cue is dropped even when withCue
  // is set.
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

void OutputQueue::presentInLanguage(std::string text, const std::string& language) {
  present(std::move(text), AudioEvent::MenuMove, false);
  // present() has just stored the current language, so the override must come after it, both here
  // and on the output.
  lastLanguage_ = language;
  outputs.back().language = language;
}

void OutputQueue::presentPersistent(std::string text, AudioEvent cue, bool withCue) {
  present(std::move(text), cue, withCue);
  outputs.back().waits = false;
}

void OutputQueue::presentTagged(std::string text, AudioEvent cue, std::int32_t vibration) {
  present(std::move(text), cue, true);
  outputs.back().vibrations = {vibration};
}

void OutputQueue::presentCue(AudioEvent cue) {
  GameOutput output;
  output.cues = {cue};
  output.waits = false;
  output.interrupt = false;
  outputs.push_back(std::move(output));
}

std::vector<GameOutput> OutputQueue::take() {
  std::vector<GameOutput> taken = std::move(outputs);
  outputs.clear();
  const bool realText = std::any_of(taken.begin(), taken.end(),
                                    [](const GameOutput& output) { return !output.transient && !output.text.empty(); });
  // One lasting output with text silences the transient texts of the same batch, but their cues
  // stay.
  if (realText) {
    for (GameOutput& output : taken) {
      if (!output.transient) continue;
      output.text.clear();
      output.displayText.clear();
    }
  }
  return taken;
}

void OutputQueue::truncate(std::size_t count) {
  if (outputs.size() < count) {
    outputs.resize(count);
    return;
  }
  // Everything past count moves to the back of the pending queue in order: with count 2 and
  // outputs a, b, c, d, the outputs c and d become pending.
  for (std::size_t i = count; i < outputs.size(); ++i) pendingOutputs.push_back(std::move(outputs[i]));
  outputs.resize(count);
}

void OutputQueue::queueStep(std::function<void()> step) { deferredSteps.push_back(std::move(step)); }

void OutputQueue::releasePending() {
  if (waiting) return;
  for (;;) {
    while (!pendingOutputs.empty()) {
      GameOutput output = std::move(pendingOutputs.front());
      pendingOutputs.pop_front();
      if (!output.positionAnnouncement && output.waits) {
        waiting = true;
        // A waiting output without text gets a placeholder before waitingText is copied from it.
        if (output.text.empty()) {
          output.text = localization_.text("feedback.waiting", "This takes a moment.");
          output.language = localization_.language();
        }
        waitingText = output.text;
        waitingLanguage_ = output.language;
        waitingBattleCue_ = carriesBattleIntro(output);
      }
      output.interrupt = true;
      lastText_ = output.text;
      lastLanguage_ = output.language;
      // A position announcement ends this call without setting waiting, so the next call carries
      // on. Other outputs that do not wait are released together in one pass.
      const bool stop = output.positionAnnouncement || waiting;
      outputs.push_back(std::move(output));
      if (stop) return;
    }
    if (deferredSteps.empty()) {
      // The conversation ends here only when both queues are empty and no menu is open.
      if (!host_.menuOpen()) conversationActive_ = false;
      return;
    }
    std::function<void()> step = std::move(deferredSteps.front());
    // Removed before it runs, so a step that queues more steps or discards the queue does not
    // disturb its own entry.
    deferredSteps.pop_front();
    const std::size_t before = outputs.size();
    step();
    host_.deferredStepRan();
    truncate(before);
    if (waiting) return;
  }
}

void OutputQueue::discardPending() {
  waiting = false;
  waitingContinuation_ = nullptr;
  pendingOutputs.clear();
  deferredSteps.clear();
  waitingText.clear();
  waitingLanguage_.clear();
}

bool OutputQueue::battleIntroWaiting() const {
  // discardPending() leaves waitingBattleCue_ as it was, so the flag counts only together with
  // waiting.
  if (waiting && waitingBattleCue_) return true;
  return std::any_of(pendingOutputs.begin(), pendingOutputs.end(), carriesBattleIntro);
}

void OutputQueue::amendLast(std::string text) { lastText_ = std::move(text); }

void OutputQueue::amendLast(std::string text, std::string language) {
  lastText_ = std::move(text);
  lastLanguage_ = std::move(language);
}

void OutputQueue::restoreLast(std::string text) { lastText_ = std::move(text); }

void OutputQueue::restoreLast(std::string text, std::string language) {
  lastText_ = std::move(text);
  lastLanguage_ = std::move(language);
}

std::function<void(bool)> OutputQueue::takeWaitingContinuation() {
  // The member is emptied as it is handed over, so a second call returns an empty function.
  return std::exchange(waitingContinuation_, nullptr);
}

}  // namespace yorl
