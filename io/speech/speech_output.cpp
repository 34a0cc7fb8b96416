// Routing speech to the game voice or the screen readers, with braille and the speech notices.
#include "io/speech/speech_output.h"

#include <system_error>

#include "io/speech/speech_text.h"
#include "platform/program_folders.h"

namespace yorl {

namespace {

LocalizedMessage message(std::string key, std::string english) {
  LocalizedMessage result;
  result.key = std::move(key);
  result.fallback = std::move(english);
  return result;
}

}  // namespace

std::filesystem::path espeakExecutablePath(const std::filesystem::path& programFolder) {
  const std::filesystem::path package = programFolder / "speech" / "espeak-ng" / "espeak-ng";
  std::error_code error;
  // With the error code overload a folder that cannot be examined counts as having no package, and
  // the search goes on.
  if (std::filesystem::is_regular_file(package, error)) return package;
  const std::filesystem::path installed = platform::findInstalledProgram("espeak-ng");
  // Returning the package path even when nothing was found gives the log line about a missing
  // voice a place to name.
  return installed.empty() ? package : installed;
}

SpeechOutput::SpeechOutput(std::unique_ptr<SpeechBackend> primary, std::unique_ptr<SpeechBackend> secondary,
                           const std::filesystem::path& espeakExecutable)
    : primary_(std::move(primary)),
      secondary_(std::move(secondary)),
      espeakExecutable_(espeakExecutable),
      espeak_(espeakExecutable) {
  // The reader must be told the starting language here, because setLanguage returns early when the
  // code equals the current one.
  if (primary_) primary_->setLanguage(language_);
}

// Joins the worker while the other members still exist; the member's own destructor then stops it
// a second time, which is allowed.
SpeechOutput::~SpeechOutput() { espeak_.stop(); }

bool SpeechOutput::espeakExecutableExists() const {
  std::error_code error;
  return std::filesystem::is_regular_file(espeakExecutable_, error);
}

bool SpeechOutput::sendBraille(const std::string& line) {
  const std::u16string wide = toWideText(line);
  // A reader that is absent, unavailable or declines the line passes it on to the second one. If
  // both fail, lastBraille_ keeps naming the last success.
  if (primary_ && primary_->available() && primary_->braille(wide)) {
    lastBraille_ = SpeechBackendId::Primary;
    return true;
  }
  if (secondary_ && secondary_->available() && secondary_->braille(wide)) {
    lastBraille_ = SpeechBackendId::Secondary;
    return true;
  }
  return false;
}

bool SpeechOutput::speak(const std::vector<SpeechItem>& texts, bool interrupt, const std::string& braille) {
  const std::vector<SpeechItem> items = speechPieces(texts);
  const std::string joined = joinSpeechItems(items);
  const std::string& brailleLine = braille.empty() ? joined : braille;
  if (preferences_.espeak) {
    // False means that the executable is missing or that an item's language is neither "en" nor
    // "de". The preference is then switched off in memory without being saved here, and the same
    // text goes on to the readers below.
    if (espeak_.speak(items, preferences_.rate, preferences_.volume, interrupt)) {
      sendBraille(brailleLine);
      usePath(SpeechPath::GameVoice);
      return true;
    }
    preferences_.espeak = false;
    setNotice(message("windows.speech.failed", "eSpeak NG is unavailable. Screen reader output is active again."));
  }
  const bool taken = speakToReaders(toWideText(joined), toWideText(brailleLine), interrupt);
  // Must come before the lastSpeech_ test: for empty text speakToReaders returns at once, and
  // lastSpeech_ would still describe an earlier text.
  if (joined.empty()) return taken;
  // The returned flag is also true when only braille was delivered, so lastSpeech_, just set by
  // speakToReaders, decides whether the text was heard.
  if (lastSpeech_ != SpeechBackendId::None) {
    usePath(SpeechPath::ScreenReader);
    return true;
  }
  // A braille line alone is not enough: the text must be heard.
  return speakThroughFallback(items, interrupt) || taken;
}

bool SpeechOutput::speakThroughFallback(const std::vector<SpeechItem>& items, bool interrupt) {
  // Once the voice has failed it is not started again for each text; the flag holds until a reader
  // speaks again.
  if (!fallbackBroken_ && espeak_.speak(items, preferences_.rate, preferences_.volume, interrupt)) {
    usePath(SpeechPath::FallbackVoice,
            "no screen reader took the text (speech-dispatcher unreachable or "
            "without a working output module)");
    return true;
  }
  usePath(SpeechPath::Silent, fallbackBroken_ ? "the eSpeak NG voice failed earlier"
                                              : "the eSpeak NG voice is missing at " + espeakExecutable_.string());
  return false;
}

void SpeechOutput::fallbackVoiceFailed(const std::string& reason) {
  // Set before the path changes to Silent. Leaving ScreenReader this way guarantees that the next
  // reader success is a change of path, which clears the flag.
  fallbackBroken_ = true;
  usePath(SpeechPath::Silent, "the eSpeak NG voice failed: " + reason);
}

void SpeechOutput::usePath(SpeechPath path, const std::string& detail) {
  // Only changes are logged: ten texts in a row through the fallback give one line, even if the
  // detail differs.
  if (path == path_) return;
  path_ = path;
  // A reader that answers again also makes the eSpeak NG voice worth trying the next time.
  if (path == SpeechPath::ScreenReader) fallbackBroken_ = false;
  // The path and the flag are already updated, so they stay right without a log sink.
  if (!log_) return;
  switch (path) {
    case SpeechPath::ScreenReader:
      log_("SPEECH PATH: screen reader (speech-dispatcher)", false);
      break;
    case SpeechPath::GameVoice:
      log_("SPEECH PATH: eSpeak NG game voice", false);
      break;
    case SpeechPath::FallbackVoice:
      log_("SPEECH PATH: eSpeak NG voice, because " + detail, false);
      break;
    case SpeechPath::Silent:
      log_("SPEECH ERROR: nothing can speak: no screen reader took the text and " + detail, true);
      break;
    case SpeechPath::Unknown:
      break;
  }
}

bool SpeechOutput::speakToReaders(const std::u16string& text, const std::u16string& braille, bool interrupt) {
  // Empty text counts as taken and leaves lastSpeech_ and lastBraille_ alone.
  if (text.empty()) return true;
  bool brailleDelivered = false;
  if (primary_ && primary_->available()) {
    const bool spoke = primary_->speak(text, interrupt);
    // Tried even if speaking failed, since a reader may take one and not the other.
    if (!braille.empty() && primary_->braille(braille)) {
      brailleDelivered = true;
      lastBraille_ = SpeechBackendId::Primary;
    }
    if (spoke) {
      // The second reader gets only the braille line here; handing it the text too would have it
      // spoken twice.
      if (!brailleDelivered && !braille.empty() && secondary_ && secondary_->available() &&
          secondary_->braille(braille)) {
        brailleDelivered = true;
        lastBraille_ = SpeechBackendId::Secondary;
      }
      lastSpeech_ = SpeechBackendId::Primary;
      return true;
    }
  }
  // Reached when the first reader did not speak. Braille it has already taken is not sent again.
  if (secondary_ && secondary_->available()) {
    const bool spoke = secondary_->speak(text, interrupt);
    if (!brailleDelivered && !braille.empty() && secondary_->braille(braille)) {
      brailleDelivered = true;
      lastBraille_ = SpeechBackendId::Secondary;
    }
    if (spoke) {
      lastSpeech_ = SpeechBackendId::Secondary;
      return true;
    }
  }
  // None is the signal that makes speak turn to the fallback voice.
  lastSpeech_ = SpeechBackendId::None;
  return brailleDelivered;
}

void SpeechOutput::speakToScreenReader(const std::string& text) {
  // Bypasses the game voice and the fallback and does not change the path, yet lastSpeech_ is
  // updated, to None if no reader speaks.
  speakToReaders(toWideText(trimSpeechText(text)), {}, false);
}

void SpeechOutput::setNotice(LocalizedMessage notice) { notice_ = std::move(notice); }

std::optional<LocalizedMessage> SpeechOutput::takeNotice() {
  std::optional<LocalizedMessage> taken = std::move(notice_);
  // A moved-from optional still holds a value, so without the reset the next call would return a
  // hollow notice.
  notice_.reset();
  return taken;
}

void SpeechOutput::savePreferences() {
  if (!writeNativeSpeechConfig(preferences_, preferencesPath_)) {
    setNotice(message("windows.preferences.unsaved",
                      "Your setting could not be saved. It applies only until you close the game."));
  }
}

bool SpeechOutput::setEspeakEnabled(bool on) {
  // Comes first so that switching in either direction, or failing to, cuts off what the voice is
  // saying.
  espeak_.cancel();
  if (on && !espeakExecutableExists()) {
    preferences_.espeak = false;
    setNotice(message("windows.speech.package_missing",
                      "The optional eSpeak NG voice package is missing. Screen reader output remains active."));
    return false;
  }
  // The readers are silenced only after the executable was found; a failed switch leaves them
  // talking.
  if (primary_) primary_->silence();
  if (secondary_) secondary_->silence();
  preferences_.espeak = on;
  // A failed save sets a notice but does not undo the switch, which still returns true.
  savePreferences();
  return true;
}

void SpeechOutput::setLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  if (primary_) primary_->setLanguage(code);
}

}  // namespace yorl
