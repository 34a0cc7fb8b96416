// The output queue: presentation, the pending queue released one output at a time, and the deferred steps.
#include "game/base/output_queue.h"

#include <algorithm>
#include <utility>

#include "core/localization.h"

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

void OutputQueue::dropPositionAnnouncements() { removePositionAnnouncements(outputs_); }

// Moves the step out before the pop destroys its slot; the caller then runs it.
std::function<void()> OutputQueue::takeStep() {
  std::function<void()> step = std::move(deferredSteps_.front());
  deferredSteps_.pop_front();
  return step;
}

// Calls the host on each prune, also when no output was transient.
void OutputQueue::prune() {
  std::erase_if(outputs_, [](const GameOutput& output) { return output.transient; });
  host_.transientOutputsPruned();
}

void OutputQueue::present(std::string text, AudioEvent cue, bool withCue) {
  prune();
  // Copied here because the move below leaves `text` unspecified.
  lastText_ = text;
  lastLanguage_ = localization_.language();
  GameOutput output;
  output.text = std::move(text);
  output.language = lastLanguage_;
  output.battleSnapshot = host_.battleSnapshot();
  output.interrupt = withCue || helpMode_ == 1;
  output.waits = true;
  // Help mode wins over `withCue`: the output gets no cue and does not wait, though it still
  // interrupts.
  if (helpMode_ == 1) {
    output.displayText = output.text;
    output.waits = false;
  } else if (withCue) {
    output.cues = {cue};
  }
  outputs_.push_back(std::move(output));
}

// `present` stamps the game's language on the output and on `lastLanguage_`, so both are
// overwritten afterwards. `MenuMove` is only a filler, as no cue is asked for.
void OutputQueue::presentInLanguage(std::string text, const std::string& language) {
  present(std::move(text), AudioEvent::MenuMove, false);
  lastLanguage_ = language;
  outputs_.back().language = language;
}

void OutputQueue::presentPersistent(std::string text, AudioEvent cue, bool withCue) {
  present(std::move(text), cue, withCue);
  outputs_.back().waits = false;
}

void OutputQueue::presentTagged(std::string text, AudioEvent cue, std::int32_t vibration) {
  present(std::move(text), cue, true);
  outputs_.back().vibrations = {vibration};
}

// Bypasses `present`, so passing notices stay queued and the repeat key keeps its text.
void OutputQueue::presentCue(AudioEvent cue) {
  GameOutput output;
  output.cues = {cue};
  output.waits = false;
  output.interrupt = false;
  outputs_.push_back(std::move(output));
}

void OutputQueue::presentClosable(std::string text, AudioEvent cue, bool withCue) {
  present(std::move(text), cue, withCue);
  if (helpMode_ == 1) return;
  // The empty step makes the text wait once it is released; the empty answer lets Escape close it as Enter does.
  queueStep([] {});
  waitingContinuation_ = [](bool) {};
}

void OutputQueue::escapeLeadsTo(std::function<void()> back, int messages) {
  if (messages < 1 || helpMode_ == 1) return;
  waitingContinuation_ = [this, back = std::move(back), messages](bool confirmed) {
    if (confirmed) {
      // Counts down by arming itself again: with 2 messages, the first confirm arms 1, and the
      // second passes 0, which the guard above turns into no continuation.
      escapeLeadsTo(back, messages - 1);
      return;
    }
    // Must come before `back`, or it would also wipe the steps and pending outputs that `back`
    // adds.
    discardPending();
    back();
  };
}

std::vector<GameOutput> OutputQueue::take() {
  std::vector<GameOutput> taken = std::move(outputs_);
  outputs_.clear();
  const bool realText = std::any_of(taken.begin(), taken.end(),
                                    [](const GameOutput& output) { return !output.transient && !output.text.empty(); });
  // A notice loses only its texts; its cues and sounds are still handed over.
  if (realText) {
    for (GameOutput& output : taken) {
      if (!output.transient) continue;
      output.text.clear();
      output.displayText.clear();
    }
  }
  return taken;
}

void OutputQueue::deferAfter(std::size_t count) {
  if (outputs_.size() < count) {
    outputs_.resize(count);
    return;
  }
  // With 5 outputs and a count of 3, those at indexes 3 and 4 move to the pending queue, and the
  // resize drops their emptied slots.
  for (std::size_t i = count; i < outputs_.size(); ++i) pendingOutputs_.push_back(std::move(outputs_[i]));
  outputs_.resize(count);
}

void OutputQueue::queueStep(std::function<void()> step) { deferredSteps_.push_back(std::move(step)); }

// Moves pending outputs to `outputs_` until one waits or is a position announcement. With A not
// waiting, B waiting and C behind them, one call releases A and B; C stays until `waiting_` is
// cleared and this is called again.
void OutputQueue::releasePending() {
  if (waiting_) return;
  for (;;) {
    while (!pendingOutputs_.empty()) {
      GameOutput output = std::move(pendingOutputs_.front());
      pendingOutputs_.pop_front();
      if (!output.positionAnnouncement && output.waits) {
        waiting_ = true;
        // A waiting output without text gets a spoken line, so the player is not held in silence.
        if (output.text.empty()) {
          output.text = localization_.text("feedback.waiting", "This takes a moment.");
          output.language = localization_.language();
        }
        waitingText_ = output.text;
        waitingLanguage_ = output.language;
        waitingBattleCue_ = carriesBattleIntro(output);
      }
      output.interrupt = true;
      lastText_ = output.text;
      lastLanguage_ = output.language;
      // A position announcement ends this call too, but leaves `waiting_` false, so the next call
      // carries on.
      const bool stop = output.positionAnnouncement || waiting_;
      outputs_.push_back(std::move(output));
      if (stop) return;
    }
    if (deferredSteps_.empty()) {
      if (!host_.menuOpen()) conversationActive_ = false;
      return;
    }
    // Taken off the queue before it runs, since the step may itself queue steps or discard them
    // all.
    std::function<void()> step = std::move(deferredSteps_.front());
    deferredSteps_.pop_front();
    // Whatever the step, or the host after it, adds beyond this size goes to the pending queue,
    // and the next round releases it one output at a time.
    const std::size_t before = outputs_.size();
    step();
    host_.deferredStepRan();
    deferAfter(before);
    // The step may have set `waiting_` itself.
    if (waiting_) return;
  }
}

// Outputs already in `outputs_` stay, and so does the conversation flag.
void OutputQueue::discardPending() {
  waiting_ = false;
  waitingContinuation_ = nullptr;
  pendingOutputs_.clear();
  deferredSteps_.clear();
  waitingText_.clear();
  waitingLanguage_.clear();
}

bool OutputQueue::battleIntroWaiting() const {
  // `waitingBattleCue_` keeps its value after the wait ends, so it counts only together with
  // `waiting_`.
  if (waiting_ && waitingBattleCue_) return true;
  return std::any_of(pendingOutputs_.begin(), pendingOutputs_.end(), carriesBattleIntro);
}

// Changes only what is repeated; the queued output and the language stay as they are.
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

// Emptying the member first lets the continuation run from the caller's copy: it may arm a new one
// or call `discardPending`, and either would otherwise destroy the function while it runs.
std::function<void(bool)> OutputQueue::takeWaitingContinuation() {
  return std::exchange(waitingContinuation_, nullptr);
}

}  // namespace yorl
