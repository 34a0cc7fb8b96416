// The speech preferences kept outside save slots ("native-speech.cfg") and the eSpeak NG error notices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/localized_message.h"

namespace yorl {

struct NativeSpeechConfig {
  bool espeak = false;            // speak through eSpeak NG instead of the screen reader
  std::int32_t rate = 350;        // words per minute, 80..450
  std::int32_t volume = 80;       // 1..100
  std::string language = "auto";  // "auto", "en" or "de"
  std::optional<bool> onedrive;   // absent until the player chose
  bool chatBraille = false;
};

// Never fails: a missing file gives the defaults; unknown keys, bad values and a malformed tail
// are ignored. A file the bounded reader refuses (not a regular file, larger than its bound) gives the defaults too,
// and `refusal`, when given, receives the player's notice that names the file and its fault.
NativeSpeechConfig readNativeSpeechConfig(const std::filesystem::path& path,
                                          std::optional<LocalizedMessage>* refusal = nullptr);

// Replaces the file durably through path + ".tmp". False when the language is not "auto", "en"
// or "de" (nothing written) or when writing fails (the old file stays).
bool writeNativeSpeechConfig(const NativeSpeechConfig& config, const std::filesystem::path& path);

// The notice for an eSpeak NG failure code; an empty message for any other code.
LocalizedMessage nativeSpeechErrorText(std::int32_t code);

}  // namespace yorl
