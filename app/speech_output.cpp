// Routing speech to the game voice or the screen readers, with braille and the speech notices.
#include "app/speech_output.h"

#include <system_error>

#include "app/speech_text.h"
#include "platform/program_folders.h"
#include "platform/screen_reader.h"

namespace yorl {

namespace {

// Text goes to the game voice while its preference is on, and to the primary and then the
// secondary reader when it is off or the voice refuses. The two adapters here put both speech
// libraries behind one ScreenReader interface. Braille is routed apart from speech, so one reader
// can speak a line while the other shows it. Failures do not throw at the caller: they leave one
// pending notice, which takeNotice hands over and clears.
class PrimaryReader final : public ScreenReader {
 public:
  explicit PrimaryReader(const std::filesystem::path& programFolder) : speech_(programFolder) {}
  bool available() override { return speech_.available(); }
  bool speak(const std::u16string& text, bool interrupt) override { return speech_.speak(text, interrupt); }
  bool braille(const std::u16string& text) override { return speech_.braille(text); }
  void silence() override { speech_.cancelSpeech(); }
  void setLanguage(const std::string& code) override { speech_.setLanguage(code); }

 private:
  NvdaSpeech speech_;
};

class SecondaryReader final : public ScreenReader {
 public:
  bool available() override { return speech_.available(); }
  bool speak(const std::u16string& text, bool interrupt) override { return speech_.speak(text, interrupt); }
  bool braille(const std::u16string& text) override { return speech_.braille(text); }
  // An empty text with interrupt silences this reader.
  void silence() override { speech_.sayString(u"", true); }
  // The language code is dropped for this reader; the router hands it to the primary one only.
  void setLanguage(const std::string&) override {}

 private:
  JawsSpeech speech_;
};

LocalizedMessage message(std::string key, std::string english) {
  LocalizedMessage result;
  result.key = std::move(key);
  result.fallback = std::move(english);
  return result;
}

}  // namespace

std::unique_ptr<ScreenReader> makePrimaryScreenReader(const std::filesystem::path& programFolder) {
  return std::make_unique<PrimaryReader>(programFolder);
}

std::unique_ptr<ScreenReader> makeSecondaryScreenReader() { return std::make_unique<SecondaryReader>(); }

std::filesystem::path espeakExecutablePath(const std::filesystem::path& programFolder) {
  const std::filesystem::path package = programFolder / "speech" / "espeak-ng" / "espeak-ng";
  std::error_code error;
  // The error_code overload makes a missing or unreadable path count as "not a file" instead of
  // throwing.
  if (std::filesystem::is_regular_file(package, error)) return package;
  const std::filesystem::path installed = platform::findInstalledProgram("espeak-ng");
  return installed.empty() ? package : installed;
}

// Either reader may be null; every later use tests the pointer first.
SpeechOutput::SpeechOutput(std::unique_ptr<ScreenReader> primary, std::unique_ptr<ScreenReader> secondary,
                           const std::filesystem::path& espeakExecutable)
    : primary_(std::move(primary)),
      secondary_(std::move(secondary)),
      espeakExecutable_(espeakExecutable),
      espeak_(espeakExecutable) {
  // The starting language must be sent here, because setLanguage returns early when the code is
  // unchanged and would never pass on the first "en".
  if (primary_) primary_->setLanguage(language_);
}

SpeechOutput::~SpeechOutput() { espeak_.stop(); }

bool SpeechOutput::espeakExecutableExists() const {
  std::error_code error;
  return std::filesystem::is_regular_file(espeakExecutable_, error);
}

// When neither reader takes the line, lastBraille_ keeps the backend of the last line that was
// taken.
bool SpeechOutput::sendBraille(const std::string& line) {
  const std::u16string wide = toWideText(line);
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

bool SpeechOutput::speak(const std::vector<SpeechItem>& items, bool interrupt, const std::string& braille) {
  const std::string joined = joinSpeechItems(items);
  const std::string& brailleLine = braille.empty() ? joined : braille;
  if (preferences_.espeak) {
    if (espeak_.speak(items, preferences_.rate, preferences_.volume)) {
      // The result is ignored: the voice has already taken the text, so speak succeeds with or
      // without a braille display.
      sendBraille(brailleLine);
      return true;
    }
    // Only the value in memory changes here; the file follows at the next savePreferences. Control
    // then falls through, so the text the voice refused still reaches the readers.
    preferences_.espeak = false;
    setNotice(message("windows.speech.failed", "eSpeak NG is unavailable. Screen reader output is active again."));
  }
  return speakToReaders(toWideText(joined), toWideText(brailleLine), interrupt);
}

bool SpeechOutput::speakToReaders(const std::u16string& text, const std::u16string& braille, bool interrupt) {
  // Empty text counts as delivered: no speech or braille goes out, and the last backends stay as
  // they were.
  if (text.empty()) return true;
  bool brailleDelivered = false;
  if (primary_ && primary_->available()) {
    const bool spoke = primary_->speak(text, interrupt);
    // Braille is tried even when the primary reader failed to speak, since the two can succeed
    // separately.
    if (!braille.empty() && primary_->braille(braille)) {
      brailleDelivered = true;
      lastBraille_ = SpeechBackendId::Primary;
    }
    if (spoke) {
      // Reached when the primary reader spoke but took no braille. The secondary reader is asked
      // for the braille alone, so the text is not spoken twice.
      if (!brailleDelivered && !braille.empty() && secondary_ && secondary_->available() && secondary_->braille(braille)) {
        brailleDelivered = true;
        lastBraille_ = SpeechBackendId::Secondary;
      }
      lastSpeech_ = SpeechBackendId::Primary;
      return true;
    }
  }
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
  lastSpeech_ = SpeechBackendId::None;
  // A line shown in braille but spoken by nobody still returns true, with lastSpeech_ at None.
  return brailleDelivered;
}

void SpeechOutput::speakToScreenReader(const std::string& text) { speakToReaders(toWideText(text), {}, false); }

void SpeechOutput::setNotice(LocalizedMessage notice) { notice_ = std::move(notice); }

std::optional<LocalizedMessage> SpeechOutput::takeNotice() {
  std::optional<LocalizedMessage> taken = std::move(notice_);
  // A moved-from optional still counts as holding a value, so without this reset the next call
  // would return an emptied notice.
  notice_.reset();
  return taken;
}

// A failed write leaves the preferences in memory as they are, so the setting still applies to
// this run.
void SpeechOutput::savePreferences() {
  if (!writeNativeSpeechConfig(preferences_, preferencesPath_)) {
    setNotice(message("windows.preferences.unsaved",
                      "Your setting could not be saved. It applies only until you close the game."));
  }
}

bool SpeechOutput::setEspeakEnabled(bool on) {
  // Cancelled before any check, so running speech stops whether the voice is being switched on,
  // switched off or turns out to be missing.
  espeak_.cancel();
  if (on && !espeakExecutableExists()) {
    preferences_.espeak = false;
    setNotice(message("windows.speech.package_missing",
                      "The optional eSpeak NG voice package is missing. Screen reader output remains active."));
    return false;
  }
  // Both readers are silenced for switching off as well as on, so old speech does not run into
  // what follows.
  if (primary_) primary_->silence();
  if (secondary_) secondary_->silence();
  preferences_.espeak = on;
  // A failed save still returns true, because the switch itself took effect; the notice carries
  // the failure.
  savePreferences();
  return true;
}

void SpeechOutput::setLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  if (primary_) primary_->setLanguage(code);
}

}  // namespace yorl
