// The window's speech router: the game voice or the screen reader, braille, preferences and one pending notice.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localized_message.h"
#include "io/speech/espeak_process.h"
#include "io/speech/native_speech_config.h"
#include "io/speech/speech_item.h"

namespace yorl {

// A screen reader as the router uses it. Used on the user-interface thread only; nothing throws.
class ScreenReader {
 public:
  virtual ~ScreenReader() = default;
  virtual bool available() = 0;
  virtual bool speak(const std::u16string& text, bool interrupt) = 0;
  virtual bool braille(const std::u16string& text) = 0;
  // Stops what the reader is saying (when the player switches the game voice on).
  virtual void silence() = 0;
  // The language of the texts that follow ("en" or "de").
  virtual void setLanguage(const std::string& code) = 0;
};

// The primary reader (speech-dispatcher on Linux) and the secondary one (never present on Linux).
std::unique_ptr<ScreenReader> makePrimaryScreenReader(const std::filesystem::path& programFolder);
std::unique_ptr<ScreenReader> makeSecondaryScreenReader();

// Which backend took the last speech or braille line.
enum class SpeechBackendId : std::int32_t { None = 0, Primary = 1, Secondary = 2 };

class SpeechOutput {
 public:
  // Starts the eSpeak NG worker over the executable (which need not exist).
  SpeechOutput(std::unique_ptr<ScreenReader> primary, std::unique_ptr<ScreenReader> secondary,
               const std::filesystem::path& espeakExecutable);
  ~SpeechOutput();
  SpeechOutput(const SpeechOutput&) = delete;
  SpeechOutput& operator=(const SpeechOutput&) = delete;

  // Speaks through the game voice when it is on, else through the screen readers; sends the
  // braille line (the joined text when `braille` is empty). True when something took the text.
  bool speak(const std::vector<SpeechItem>& items, bool interrupt, const std::string& braille);
  // One text to the screen readers, not interrupting and without a braille line.
  void speakToScreenReader(const std::string& text);
  // The braille line alone: to the primary reader when it takes it, else the secondary.
  bool sendBraille(const std::string& line);

  // Keeps one notice for the tick; a later one replaces it.
  void setNotice(LocalizedMessage notice);
  std::optional<LocalizedMessage> takeNotice();

  // Writes the preferences file; on failure sets the notice "windows.preferences.unsaved".
  void savePreferences();
  // Switches the game voice; false (with the notice "windows.speech.package_missing") when it
  // is asked for and the eSpeak NG executable is not a regular file.
  bool setEspeakEnabled(bool on);
  bool espeakExecutableExists() const;

  // The language of spoken text ("en" or "de"); handed on to the primary reader.
  void setLanguage(const std::string& code);
  const std::string& language() const { return language_; }

  NativeSpeechConfig& preferences() { return preferences_; }
  const NativeSpeechConfig& preferences() const { return preferences_; }
  void setPreferencesPath(std::filesystem::path path) { preferencesPath_ = std::move(path); }
  const std::filesystem::path& preferencesPath() const { return preferencesPath_; }

  EspeakProcess& espeak() { return espeak_; }
  // Whether the game voice is on and still speaking.
  bool espeakSpeaking() const { return preferences_.espeak && espeak_.busy(); }
  SpeechBackendId lastSpeech() const { return lastSpeech_; }
  SpeechBackendId lastBraille() const { return lastBraille_; }

 private:
  bool speakToReaders(const std::u16string& text, const std::u16string& braille, bool interrupt);

  std::unique_ptr<ScreenReader> primary_;
  std::unique_ptr<ScreenReader> secondary_;
  SpeechBackendId lastSpeech_ = SpeechBackendId::None;
  SpeechBackendId lastBraille_ = SpeechBackendId::None;
  std::filesystem::path espeakExecutable_;
  EspeakProcess espeak_;
  NativeSpeechConfig preferences_;
  std::filesystem::path preferencesPath_;
  std::optional<LocalizedMessage> notice_;
  std::string language_ = "en";
};

// The eSpeak NG executable the router uses: the optional voice package beside the program
// (program folder / "speech" / "espeak-ng" / "espeak-ng"), else an installed "espeak-ng";
// the package path when neither exists.
std::filesystem::path espeakExecutablePath(const std::filesystem::path& programFolder);

}  // namespace yorl
