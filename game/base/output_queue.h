// The output queue: what the game presents, the pending outputs released one at a time, and the deferred steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/audio_event.h"
#include "core/scope_restore.h"
#include "game/base/output.h"

namespace yorl {

class Localization;

class OutputQueue {
 public:
  // What the queue asks of the game it serves.
  class Host {
   public:
    virtual ~Host() = default;
    // The battle as a new output carries it; nullptr when there is none to carry.
    virtual std::shared_ptr<const BattlePresentationState> battleSnapshot() const = 0;
    // Transient notices were just removed from the queue; what announced them idly stops too.
    virtual void transientOutputsPruned() = 0;
    // One deferred step has run; the game tidies what a step may leave behind.
    virtual void deferredStepRan() = 0;
    // Whether a menu is open: a conversation ends when the steps run out with none.
    virtual bool menuOpen() const = 0;
  };

  // Both are referred to and must outlive the queue.
  OutputQueue(Host& host, const Localization& localization) : host_(host), localization_(localization) {}
  OutputQueue(const OutputQueue&) = delete;
  OutputQueue& operator=(const OutputQueue&) = delete;

  // Queues a text in the game's language; with the cue it interrupts. In help mode it is shown and never waits.
  void present(std::string text, AudioEvent cue, bool withCue);
  // A text in another language than the game's.
  void presentInLanguage(std::string text, const std::string& language);
  // A text that never makes the game wait.
  void presentPersistent(std::string text, AudioEvent cue, bool withCue);
  // A text with its cue and one controller vibration pattern.
  void presentTagged(std::string text, AudioEvent cue, std::int32_t vibration);
  // A cue alone: no text, no waiting, no interruption.
  void presentCue(AudioEvent cue);
  // A text the player takes in over the open screen, as over a list of its own: it waits until Enter or Escape
  // closes it, and the focus it was said on is said again after it. In help mode it is only shown, as every text.
  void presentClosable(std::string text, AudioEvent cue, bool withCue);
  // The next `messages` waiting messages of a conversation lead on to a menu: Escape on one of them goes where Escape
  // on that menu goes (`back`, after the rest of the way to the menu is dropped), not out of the conversation.
  void escapeLeadsTo(std::function<void()> back, int messages = 1);
  // Hands the queued outputs over; passing notices lose their text when real text comes with them.
  std::vector<GameOutput> take();
  // Keeps the first count outputs (padding with empty ones) and defers the ones after them: they move, in order, to the
  // back of the pending queue, which releasePending hands out one at a time. What an action said is held back so; to
  // withdraw outputs for good, keepFirst drops them.
  void deferAfter(std::size_t count);
  // Releases pending outputs until one waits for the player, running deferred steps when none are left.
  void releasePending();
  // Removes the passing notices from the queue.
  void prune();
  // Runs after the pending outputs before it are released.
  void queueStep(std::function<void()> step);
  // Forgets pending outputs, deferred steps and the waiting message with its continuation.
  void discardPending();
  // A battle's opening message waits for the player or is still pending.
  bool battleIntroWaiting() const;

  // The text and language of the last output presented or released: what the repeat key says again.
  const std::string& lastText() const { return lastText_; }
  const std::string& lastLanguage() const { return lastLanguage_; }
  // The last output was changed after it was presented (a result put in front, a title added): the repeat key says
  // the amended text, in the given language when one is given.
  void amendLast(std::string text);
  void amendLast(std::string text, std::string language);
  // What the repeat key said before a silent reopening or refresh, given back to it.
  void restoreLast(std::string text);
  void restoreLast(std::string text, std::string language);

  // A conversation goes on while its steps run; it ends when they run out with no menu open, or when ended.
  bool inConversation() const { return conversationActive_; }
  void startConversation() { conversationActive_ = true; }
  void endConversation() { conversationActive_ = false; }
  // The waiting output's language, and whether it announces a battle.
  const std::string& waitingLanguage() const { return waitingLanguage_; }
  bool waitingBattleCue() const { return waitingBattleCue_; }
  // Answers the waiting message instead of releasing it: true for confirm, false for back.
  void answerWaitingWith(std::function<void(bool)> continuation) { waitingContinuation_ = std::move(continuation); }
  const std::function<void(bool)>& waitingContinuation() const { return waitingContinuation_; }
  // The continuation handed over to run; the waiting message has none left.
  std::function<void(bool)> takeWaitingContinuation();

  // The outputs presented since the last take, in order.
  const std::vector<GameOutput>& outputs() const { return outputs_; }
  // A ready-made output joins the presented ones as it is (no pruning, no help-mode change).
  void push(GameOutput output) { outputs_.push_back(std::move(output)); }
  // The last output presented (one must have been), for what is added to it: sounds, vibrations, a snapshot.
  GameOutput& last() { return outputs_.back(); }
  // One presented output by its index, for what changes it after later ones joined.
  GameOutput& presentedAt(std::size_t index) { return outputs_.at(index); }
  // Withdraws the last output presented; nothing when none was.
  void dropLast() {
    if (!outputs_.empty()) outputs_.pop_back();
  }
  // Withdraws every presented output after the first count; when fewer are left (notices pruned meanwhile), silent
  // empty outputs fill up to the count, as deferAfter does.
  void keepFirst(std::size_t count) { outputs_.resize(count); }
  void dropIf(const std::function<bool(const GameOutput&)>& withdrawn) { std::erase_if(outputs_, withdrawn); }
  // Removes every position announcement from the presented outputs.
  void dropPositionAnnouncements();
  void clearOutputs() { outputs_.clear(); }
  // The presented outputs handed over for a while, none left; putBack gives them (or a copy kept) back instead of
  // whatever was presented since.
  std::vector<GameOutput> setAside() { return std::exchange(outputs_, {}); }
  void putBack(std::vector<GameOutput> kept) { outputs_ = std::move(kept); }

  // The steps waiting to run after the pending outputs before them.
  const std::deque<std::function<void()>>& deferredSteps() const { return deferredSteps_; }
  // The first step handed over to run (there must be one); it no longer waits.
  std::function<void()> takeStep();
  void clearSteps() { deferredSteps_.clear(); }
  // The outputs not released yet.
  const std::deque<GameOutput>& pendingOutputs() const { return pendingOutputs_; }
  // An output waits behind the pending ones, as one that deferAfter moved there.
  void pend(GameOutput output) { pendingOutputs_.push_back(std::move(output)); }
  void clearPending() { pendingOutputs_.clear(); }
  // A released output waits for the player's acknowledgement; its text is read again on request.
  bool waiting() const { return waiting_; }
  void setWaiting(bool waiting) { waiting_ = waiting; }
  // Waiting as given for the length of the scope; what it was comes back after.
  [[nodiscard]] ScopeRestore<bool> waitingWhile(bool waiting) { return ScopeRestore<bool>(waiting_, waiting); }
  const std::string& waitingText() const { return waitingText_; }
  void setWaitingText(std::string text) { waitingText_ = std::move(text); }
  // 1 while an explanation is spoken: presentations are shown and never wait.
  int helpMode() const { return helpMode_; }
  void setHelpMode(int mode) { helpMode_ = mode; }
  // The help mode for the length of the scope; the mode before it comes back after.
  [[nodiscard]] ScopeRestore<int> helpModeWhile(int mode) { return ScopeRestore<int>(helpMode_, mode); }

 private:
  std::vector<GameOutput> outputs_;
  std::deque<std::function<void()>> deferredSteps_;
  std::deque<GameOutput> pendingOutputs_;
  bool waiting_ = false;
  std::string waitingText_;
  int helpMode_ = 0;
  std::string lastText_;
  std::string lastLanguage_;
  bool conversationActive_ = false;
  std::string waitingLanguage_;
  bool waitingBattleCue_ = false;
  std::function<void(bool)> waitingContinuation_;
  Host& host_;
  const Localization& localization_;
};

}  // namespace yorl
