#include "app/early_start.h"

#include <new>
#include <utility>

#include <wx/window.h>

namespace yorl {

EarlyStart::EarlyStart(std::function<bool()> started) : started_(std::move(started)) {}

EarlyStart::~EarlyStart() { release(); }

void EarlyStart::begin(wxWindow& panel, SpeechItem words, bool debug) {
  panel_ = &panel;
  words_ = std::move(words);
  debug_ = debug;
  holding_ = true;
  panel.Bind(wxEVT_CHAR, &EarlyStart::holdPanelEvent, this);
  panel.Bind(wxEVT_KEY_UP, &EarlyStart::holdPanelEvent, this);
  panel.Bind(wxEVT_KILL_FOCUS, &EarlyStart::holdPanelEvent, this);
}

void EarlyStart::holdPanelEvent(wxEvent& event) {
  event.Skip();
  if (!started_()) hold(*panel_, event);
}

void EarlyStart::hold(wxEvtHandler& target, const wxEvent& event) {
  // Called from the toolkit's event dispatch, where no exception may go: an event without memory to keep is dropped.
  try {
    std::unique_ptr<wxEvent> copy(event.Clone());
    if (copy) held_.push_back({&target, std::move(copy)});
  } catch (const std::bad_alloc&) {
  }
}

std::optional<SpeechItem> EarlyStart::wordsToSay() {
  if (!heard_.empty() || words_.text.empty()) return std::nullopt;
  heard_ = words_.text;
  return words_;
}

bool EarlyStart::takeHeard(const std::string& joined) {
  return !joined.empty() && !heard_.empty() && std::exchange(heard_, {}) == joined;
}

std::vector<std::function<void()>> EarlyStart::takeAfterStart() { return std::exchange(afterStart_, {}); }

void EarlyStart::abandon() {
  held_.clear();
  afterStart_.clear();
}

void EarlyStart::release() {
  // The panel outlives the window's own members (the toolkit destroys children last) and still sends a focus loss
  // while it goes: its hold must not reach a start that is already gone.
  if (!holding_ || panel_ == nullptr) return;
  panel_->Unbind(wxEVT_CHAR, &EarlyStart::holdPanelEvent, this);
  panel_->Unbind(wxEVT_KEY_UP, &EarlyStart::holdPanelEvent, this);
  panel_->Unbind(wxEVT_KILL_FOCUS, &EarlyStart::holdPanelEvent, this);
  holding_ = false;
}

void EarlyStart::replay() {
  words_ = {};
  release();
  std::vector<HeldEvent> held = std::exchange(held_, {});
  bool keyTaken = false;
  for (HeldEvent& entry : held) {
    const wxEventType type = entry.event->GetEventType();
    if (type == wxEVT_CHAR && keyTaken) continue;
    entry.event->Skip(false);
    const bool handled = entry.target->ProcessEvent(*entry.event);
    if (type == wxEVT_CHAR_HOOK) keyTaken = handled;
  }
}

}  // namespace yorl
