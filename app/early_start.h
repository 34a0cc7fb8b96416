// The window's start before the game exists: the start menu's first words made from the early catalogs, the player's
// events held until the game is built and then given to the window in their order, the pending wait for the content
// and what waits for the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>

#include "io/speech/speech_item.h"

class wxWindow;

namespace yorl {

class EarlyStart {
 public:
  // started: whether the game is built; from then on the panel's events are no longer held.
  explicit EarlyStart(std::function<bool()> started);
  ~EarlyStart();
  EarlyStart(const EarlyStart&) = delete;
  EarlyStart& operator=(const EarlyStart&) = delete;

  // Begins the early start with its first words: the panel's characters, key-ups and focus losses are held from now
  // on (the panel's own handlers come with the game).
  void begin(wxWindow& panel, SpeechItem words, bool debug);
  // Whether the window started early and still holds the panel's events.
  bool holding() const { return holding_; }
  // The debug flag of the start, for the devices made after the first words.
  bool debug() const { return debug_; }
  const SpeechItem& words() const { return words_; }

  // Keeps an event for the target until the game is built.
  void hold(wxEvtHandler& target, const wxEvent& event);
  // The first words to say once, when the window first holds the focus; nothing when said already or when none.
  std::optional<SpeechItem> wordsToSay();
  // True once for the game's first words when they equal the early words the player already heard: those are
  // recorded, not said again. Any first text ends the wait for them.
  bool takeHeard(const std::string& joined);

  // Keeps the pending call that builds the game once the content is in; dropping it withdraws the call.
  void awaitContent(std::shared_ptr<void> wait) { contentWait_ = std::move(wait); }
  void stopWaiting() { contentWait_.reset(); }
  // Runs the action once the game is built (see takeAfterStart).
  void afterStart(std::function<void()> action) { afterStart_.push_back(std::move(action)); }
  std::vector<std::function<void()>> takeAfterStart();
  // The start failed: nothing held is replayed and nothing waiting runs.
  void abandon();

  // Stops holding the panel's events.
  void release();
  // Stops holding and gives every held event to its target in its order; a key-down the game answered makes no
  // character, as the toolkit would not have sent it.
  void replay();

 private:
  // An event that came before the game existed, and the handler it was meant for.
  struct HeldEvent {
    wxEvtHandler* target = nullptr;
    std::unique_ptr<wxEvent> event;
  };
  void holdPanelEvent(wxEvent& event);

  std::function<bool()> started_;
  wxWindow* panel_ = nullptr;
  bool holding_ = false;
  bool debug_ = false;
  SpeechItem words_;
  // The early words once said: the game's first words equal to them are recorded but not said again.
  std::string heard_;
  std::vector<HeldEvent> held_;
  std::shared_ptr<void> contentWait_;
  std::vector<std::function<void()>> afterStart_;
};

}  // namespace yorl
