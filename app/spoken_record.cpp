/*
 * Grows the transcript while the last screen is replaced whole, and keeps the away marks and the
 * voice deadline for later questions.
 */
#include "app/spoken_record.h"

#include <utility>

#include "io/speech/speech_text.h"

namespace yorl {

void SpokenRecord::append(const std::string& joined, const std::function<void(std::string_view)>& watcher) {
  appendToTranscript(transcript_, joined);
  if (watcher) watcher(joined);
}

void SpokenRecord::keepLast(const std::string& joined, const std::vector<SpeechItem>& items) {
  lastText_ = joined;
  lastItems_ = items;
}

void SpokenRecord::restore(Last last) {
  lastText_ = std::move(last.text);
  lastItems_ = std::move(last.items);
}

bool SpokenRecord::takeReturn() {
  // Both marks are cleared before either is tested; a short-circuit would leave the second to
  // repeat the text on the next return.
  const bool missed = std::exchange(missed_, false);
  const bool left = std::exchange(left_, false);
  return missed || left;
}

void SpokenRecord::holdVoice(std::uint64_t now, std::size_t bytes) { voiceDeadline_ = now + speechHoldMs(bytes); }

}  // namespace yorl
