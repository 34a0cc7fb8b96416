// A screen reader for tests that records every call and answers as configured.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "io/speech/speech_output.h"

namespace yorl::test {

// Stands in for a speech backend and keeps what it was sent. The log is shared through a pointer,
// so a test can hand the reader over, go on reading the recorded calls and change the answers
// between calls.
struct ReaderLog {
  struct Spoken {
    std::u16string text;
    bool interrupt;
  };
  std::vector<Spoken> spoken;
  std::vector<std::u16string> braille;
  std::vector<std::string> languages;
  int silenced = 0;
  bool available = true;
  bool acceptsSpeech = true;
  bool acceptsBraille = true;
};

class RecordingReader final : public SpeechBackend {
 public:
  explicit RecordingReader(std::shared_ptr<ReaderLog> log) : log_(std::move(log)) {}
  bool available() override { return log_->available; }
  bool speak(const std::u16string& text, bool interrupt) override {
    // Refused text is not recorded, so `spoken` holds accepted text only, and braille() does the
    // same. Neither looks at `available`, which a test sets separately.
    if (!log_->acceptsSpeech) return false;
    log_->spoken.push_back({text, interrupt});
    return true;
  }
  bool braille(const std::u16string& text) override {
    if (!log_->acceptsBraille) return false;
    log_->braille.push_back(text);
    return true;
  }
  void silence() override { ++log_->silenced; }
  void setLanguage(const std::string& code) override { log_->languages.push_back(code); }

 private:
  std::shared_ptr<ReaderLog> log_;
};

}  // namespace yorl::test
