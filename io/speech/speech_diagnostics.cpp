// The speech router's diagnostics text: the chosen output, both screen readers and the last output and braille line.
#include "io/speech/speech_output.h"

namespace yorl {

namespace {

// The code reported when the first reader's client library cannot be used.
constexpr std::int32_t kNoClientLibrary = 127;

}  // namespace

std::string SpeechOutput::diagnostics(const TextFunction& text) {
  // The second reader's test comes first: it may try to reach its reader again.
  const bool secondaryReachable = secondary_ && secondary_->available();
  std::int32_t primaryCode = kNoClientLibrary;
  if (primary_) primaryCode = primary_->runningStatus().value_or(kNoClientLibrary);
  const auto backendName = [&](SpeechBackendId id, const char* key, const char* none) -> std::string {
    if (id == SpeechBackendId::Primary) return "NVDA";
    if (id == SpeechBackendId::Secondary) return "JAWS";
    return text(key, none, {});
  };
  const std::string reachable = text("windows.speech.reachable", "reachable", {});
  const std::string primaryState = primaryCode == 0 ? reachable
                                                    : text("windows.speech.unreachable", "unreachable, error {code}",
                                                           {{"code", std::to_string(primaryCode)}});
  // The second reader has no program of its own to find on this system: unreachable means not active.
  const std::string secondaryState = secondaryReachable ? reachable : text("windows.speech.inactive", "not active", {});
  return text("windows.speech.diagnostics",
              "Selected output: {output}. NVDA: {nvda}. JAWS: {jaws}. Last successful output: {active}. Braille "
              "message passed to API: {braille}. NVDA has priority for screen reader output.",
              {{"output", preferences_.espeak ? std::string("eSpeak NG")
                                              : text("windows.speech.reader_name", "screen reader", {})},
               {"nvda", primaryState},
               {"jaws", secondaryState},
               {"active", backendName(lastSpeech_, "windows.speech.none", "none")},
               {"braille", backendName(lastBraille_, "windows.speech.braille_none", "none")}});
}

}  // namespace yorl
