// Speech and braille through the running screen reader: the backend interface and its two backends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace yorl {

// One way of reaching a screen reader; the speech router holds its readers through this interface.
// Used only on the user-interface thread; nothing throws.
class SpeechBackend {
 public:
  virtual ~SpeechBackend() = default;
  // The screen reader can take output now.
  virtual bool available() = 0;
  // True when the screen reader accepted the text; `interrupt` cuts off what it is saying.
  virtual bool speak(const std::u16string& text, bool interrupt) = 0;
  // True when the screen reader accepted the text for the braille display.
  virtual bool braille(const std::u16string& text) = 0;
  // Stops what the reader is saying (when the player switches the game voice on or off).
  virtual void silence() {}
  // Whether the reader is still saying the last text it took, as far as it tells; false when it cannot tell.
  virtual bool speaking() { return false; }
  // The language of the texts that follow ("en" or "de"), for readers that choose a voice by it.
  virtual void setLanguage(const std::string&) {}
  // For the diagnostics: 0 while the reader answers, another value when it does not; none when
  // its client library is missing.
  virtual std::optional<std::int32_t> runningStatus() { return std::nullopt; }
  // For the diagnostics: the result code of the reader's last automation step.
  virtual std::int32_t lastResult() const { return 0; }
};

// The primary screen reader, reached through its client library loaded at run time. On Linux this
// is speech-dispatcher's client library: "libspeechd.so.2", else "libspeechd.so". The connection
// is opened once (threaded mode, the daemon started on demand) and opened again when it drops.
// Interrupting speech cancels and speaks at text priority; queued speech uses message priority.
// A daemon that lists no output module counts as unavailable: it would take text and say nothing.
// The daemon's end and cancel notices tell when the last text is over; a text whose notice never comes counts as
// said after a while that grows with its length.
class NvdaSpeech final : public SpeechBackend {
 public:
  explicit NvdaSpeech(const std::filesystem::path& programFolder);
  // The same with an explicit list of client libraries, tried in order.
  NvdaSpeech(const std::filesystem::path& programFolder, const std::vector<std::string>& libraryNames);
  ~NvdaSpeech() override;
  NvdaSpeech(const NvdaSpeech&) = delete;
  NvdaSpeech& operator=(const NvdaSpeech&) = delete;

  bool available() override;
  bool speak(const std::u16string& text, bool interrupt) override;
  // The client has no braille channel on Linux: always false.
  bool braille(const std::u16string& text) override;
  // Silences the reader (used when the player switches the eSpeak NG voice on or off).
  void cancelSpeech();
  void silence() override { cancelSpeech(); }
  bool speaking() override;
  // 0 while the reader answers, another value when it does not; none when no usable client
  // library was found. Read by the speech diagnostics.
  std::optional<std::int32_t> runningStatus() override;
  // Kept across reconnections.
  void setLanguage(const std::string& code) override;

 private:
  struct Client;
  std::unique_ptr<Client> client_;
};

// The secondary screen reader, reached through its automation object. It has no Linux
// counterpart: it is never available and accepts nothing.
class JawsSpeech final : public SpeechBackend {
 public:
  JawsSpeech();
  ~JawsSpeech() override;
  JawsSpeech(const JawsSpeech&) = delete;
  JawsSpeech& operator=(const JawsSpeech&) = delete;

  bool available() override;
  bool speak(const std::u16string& text, bool interrupt) override;
  bool braille(const std::u16string& text) override;
  // An empty "SayString" with interrupt silences this reader.
  void silence() override { sayString(u"", true); }
  // The automation call "SayString".
  bool sayString(const std::u16string& text, bool interrupt);
  // The automation call "RunFunction" with `jawsBrailleCall(text)`.
  bool brailleString(const std::u16string& text);
  // The result code of the last automation step, for the diagnostics.
  std::int32_t lastResult() const override;

 private:
  std::int32_t lastResult_ = 0;
};

// The script call that shows `text` on the braille display: "BrailleString(" + quoted escaped text
// + ")". Quotation marks become U+201D, backslashes slashes, code units below U+0021 blanks.
std::u16string jawsBrailleCall(const std::u16string& text);

}  // namespace yorl
