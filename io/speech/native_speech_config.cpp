// Reading and durably rewriting "native-speech.cfg", and the texts of the eSpeak NG failure codes.
#include "io/speech/native_speech_config.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/file_refusal_words.h"
#include "io/speech/espeak_process.h"
#include "platform/bounded_file.h"
#include "platform/file_replace.h"

namespace yorl {
namespace {

// A whole 32-bit decimal integer: an optional minus sign, then digits only.
std::optional<std::int32_t> parseWholeInt(const std::string& text) {
  // Index of the first digit: 1 behind a minus sign, otherwise 0.
  std::size_t digits = (!text.empty() && text.front() == '-') ? 1 : 0;
  // Catches "" and a lone "-", which the digit test below would let through because it holds for
  // an empty range.
  if (digits == text.size()) return std::nullopt;
  if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits alone can still be too large: "2147483648" reports a range error here, so the reader
  // skips that pair and the setting keeps its earlier value.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The reader and the writer share this test, so a language that was saved is also accepted when it
// is loaded.
bool knownLanguage(const std::string& language) { return language == "en" || language == "de" || language == "auto"; }

}  // namespace

NativeSpeechConfig readNativeSpeechConfig(const std::filesystem::path& path, std::optional<LocalizedMessage>* refusal) {
  NativeSpeechConfig config;
  // The player's own folder may hold anything at this name: a FIFO or a device must not hold the first words up.
  const platform::FileRead read = platform::readBoundedFile(path, platform::FileKind::speechSettings);
  if (!read) {
    // Only faults that count as refusals produce a notice; for the others the defaults are
    // returned without a word.
    if (refusal != nullptr && isFileRefusal(read.fault)) {
      LocalizedMessage notice;
      notice.key = "windows.speech.settings_refused";
      notice.fallback = "{refusal} The speech settings stay at their defaults.";
      // Fills the {refusal} placeholder of the fallback text with a message of its own, so the
      // inner text keeps its own key.
      notice.nestedArguments["refusal"] = std::make_shared<const LocalizedMessage>(fileRefusalText(path, read));
      *refusal = std::move(notice);
    }
    return config;
  }
  std::istringstream in(read.bytes);
  std::string key;
  std::string value;
  // Pairs are split at any white space, not at line ends. A key without a value therefore takes
  // the next word: "rate" followed by "volume 60" reads as rate = "volume", which is dropped, and
  // 60 becomes the next key. When a key occurs twice, the later usable value wins.
  while (in >> key >> value) {
    // Handled ahead of the number parsing, which would discard a word such as "de".
    if (key == "language") {
      if (knownLanguage(value)) config.language = value;
      continue;
    }
    std::optional<std::int32_t> number = parseWholeInt(value);
    if (!number) continue;
    if (key == "espeak") {
      // Any number other than 1 switches this off, whereas the two flags further down ignore
      // numbers other than 0 and 1.
      config.espeak = *number == 1;
    } else if (key == "rate") {
      // Numbers out of range are pulled to the nearest bound instead of being ignored: 900 becomes
      // 450 and 10 becomes 80.
      config.rate = std::clamp(*number, 80, 450);
    } else if (key == "volume") {
      config.volume = std::clamp(*number, 1, 100);
    } else if (key == "chatBraille") {
      if (*number == 0 || *number == 1) config.chatBraille = *number == 1;
    } else if (key == "onedrive") {
      // A value such as 7 leaves the option absent, so it still counts as not chosen.
      if (*number == 0 || *number == 1) config.onedrive = *number == 1;
    }
  }
  return config;
}

bool writeNativeSpeechConfig(const NativeSpeechConfig& config, const std::filesystem::path& path) {
  // Tested before the temporary file is opened, so a refused language touches nothing on disk.
  if (!knownLanguage(config.language)) return false;
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::trunc);
    if (!out) return false;
    // The bounds match the reader's, so the numbers written here come back unchanged.
    out << "espeak " << (config.espeak ? 1 : 0) << '\n'
        << "rate " << std::clamp(config.rate, 80, 450) << '\n'
        << "volume " << std::clamp(config.volume, 1, 100) << '\n'
        << "language " << config.language << '\n'
        << "chatBraille " << (config.chatBraille ? 1 : 0) << '\n';
    // Left out while no choice was made, which keeps "absent" intact through saving and loading.
    if (config.onedrive) out << "onedrive " << (*config.onedrive ? 1 : 0) << '\n';
    // Buffered text may reach the disk only now, so the stream is tested after flushing and
    // closing; a full disk would otherwise go unnoticed and a cut-off file would replace the good
    // one.
    out.flush();
    out.close();
    if (!out) return false;
  }
  if (!platform::replaceFileDurably(temporary, path)) {
    // The error code overload keeps a failed clean-up from throwing; the caller just gets false.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

LocalizedMessage nativeSpeechErrorText(std::int32_t code) {
  LocalizedMessage message;
  switch (code) {
    case kNativeSpeechPipeUnavailable:
      message.key = "speech.native.pipe_unavailable";
      message.fallback = "The connection to eSpeak NG could not be opened.";
      break;
    case kNativeSpeechOutputUnavailable:
      message.key = "speech.native.output_unavailable";
      message.fallback = "The eSpeak NG audio output could not be prepared.";
      break;
    case kNativeSpeechStartFailed:
      message.key = "speech.native.start_failed";
      message.fallback = "eSpeak NG could not be started. Please check the speech package.";
      break;
    case kNativeSpeechPlaybackFailed:
      message.key = "speech.native.playback_failed";
      message.fallback = "eSpeak NG stopped speaking. Please check the speech package and audio device.";
      break;
    default:
      break;
  }
  return message;
}

}  // namespace yorl
