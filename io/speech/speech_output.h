// The window's speech router: the game voice or the screen reader, braille, preferences and one pending notice.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/localized_message.h"
#include "io/speech/espeak_process.h"
#include "io/speech/native_speech_config.h"
#include "io/speech/speech_item.h"
#include "platform/screen_reader.h"

namespace yorl {

// Which backend took the last speech or braille line.
enum class SpeechBackendId : std::int32_t { None = 0, Primary = 1, Secondary = 2 };

// The way speech currently reaches the player; a change is written to the log.
enum class SpeechPath : std::int32_t {
  Unknown,
  ScreenReader,
  // The player chose the game voice.
  GameVoice,
  // No screen reader took the text, so the eSpeak NG voice speaks it: silence is never the answer.
  FallbackVoice,
  // Neither a screen reader nor the eSpeak NG voice could speak.
  Silent,
};

class SpeechOutput {
 public:
  // Receives one log line; `error` marks lines that also belong on standard error.
  using LogSink = std::function<void(const std::string& line, bool error)>;

  // Starts the eSpeak NG worker over the executable (which need not exist).
  SpeechOutput(std::unique_ptr<SpeechBackend> primary, std::unique_ptr<SpeechBackend> secondary,
               const std::filesystem::path& espeakExecutable);
  ~SpeechOutput();
  SpeechOutput(const SpeechOutput&) = delete;
  SpeechOutput& operator=(const SpeechOutput&) = delete;

  // Speaks through the game voice when it is on, else through the screen readers, and through the
  // eSpeak NG voice when no reader takes it, each text as its piece of `speechPieces`; sends the braille line (the
  // joined text when `braille` is empty). True when something took the text.
  bool speak(const std::vector<SpeechItem>& items, bool interrupt, const std::string& braille);
  // Whether the first screen reader can take output now: its client library loaded and the reader answering.
  bool primaryReaderAvailable() { return primary_ && primary_->available(); }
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
  // Whether the last text is still being said: by the game voice, or by the screen reader that took it as far as
  // the reader tells.
  bool voiceSpeaking() const {
    return espeakSpeaking() || (lastSpeech_ == SpeechBackendId::Primary && primary_ && primary_->speaking());
  }
  SpeechBackendId lastSpeech() const { return lastSpeech_; }
  SpeechPath path() const { return path_; }
  void setLog(LogSink log) { log_ = std::move(log); }
  // Whether the last text went to the eSpeak NG voice only because no reader took it.
  bool usingFallbackVoice() const { return path_ == SpeechPath::FallbackVoice; }
  // The eSpeak NG voice failed while it stood in for the readers: the fallback is given up (the
  // readers are still tried) and the log and standard error say that nothing can speak.
  void fallbackVoiceFailed(const std::string& reason);
  SpeechBackendId lastBraille() const { return lastBraille_; }

  // The text of a message in the player's language: (key, English text, arguments).
  using TextFunction =
      std::function<std::string(const std::string&, const std::string&, std::map<std::string, std::string>)>;
  // Which output is chosen, whether each screen reader can be reached, and which took the last
  // speech and braille line.
  std::string diagnostics(const TextFunction& text);

 private:
  bool speakToReaders(const std::u16string& text, const std::u16string& braille, bool interrupt);
  bool speakThroughFallback(const std::vector<SpeechItem>& items, bool interrupt);
  void usePath(SpeechPath path, const std::string& detail = {});

  std::unique_ptr<SpeechBackend> primary_;
  std::unique_ptr<SpeechBackend> secondary_;
  SpeechPath path_ = SpeechPath::Unknown;
  bool fallbackBroken_ = false;
  LogSink log_;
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
