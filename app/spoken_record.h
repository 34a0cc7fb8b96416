// What the window has said: the run's transcript, the last screen the player heard (said again on request and on the
// player's return), whether text went by while the player was away, how long the last text holds the voice, and the
// start-up problem still waiting to be said before the first text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/localized_message.h"
#include "io/speech/speech_item.h"

namespace yorl {

class SpokenRecord {
 public:
  const std::string& transcript() const { return transcript_; }
  const std::string& lastText() const { return lastText_; }
  const std::vector<SpeechItem>& lastItems() const { return lastItems_; }

  // Adds a said text to the transcript and shows it to the watcher, when one is seated.
  void append(const std::string& joined, const std::function<void(std::string_view)>& watcher);
  // The screen the player hears again on request and on return.
  void keepLast(const std::string& joined, const std::vector<SpeechItem>& items);

  // The last screen as it stands, to be put back after a passing notice.
  struct Last {
    std::string text;
    std::vector<SpeechItem> items;
  };
  Last last() const { return {lastText_, lastItems_}; }
  void restore(Last last);

  // Text went by while the window had no focus, or the player switched to another window: the window's return says
  // the last text again, so the player hears where they are.
  void missedWhileAway() { missed_ = true; }
  void leftByPlayer() { left_ = true; }
  // Whether the return should say the last text again; clears both marks.
  bool takeReturn();

  // The voice counts as busy with the last text until the time its length allows.
  void holdVoice(std::uint64_t now, std::size_t bytes);
  bool voiceHeld(std::uint64_t now) const { return now < voiceDeadline_; }

  // A start-up problem, said before the first text the player hears (or alone by the tick).
  void setStartNotice(LocalizedMessage notice) { startNotice_ = std::move(notice); }
  bool startNoticeWaits() const { return startNotice_.has_value(); }
  std::optional<LocalizedMessage> takeStartNotice() { return std::exchange(startNotice_, std::nullopt); }

 private:
  std::string transcript_;
  std::string lastText_;
  std::vector<SpeechItem> lastItems_;
  bool missed_ = false;
  bool left_ = false;
  std::uint64_t voiceDeadline_ = 0;
  std::optional<LocalizedMessage> startNotice_;
};

}  // namespace yorl
