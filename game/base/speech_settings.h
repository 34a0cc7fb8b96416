// The player's speech preferences as the game object holds them: output, eSpeak rate and volume, browser voice.
#pragma once

#include <cstdint>
#include <string>

namespace yorl {

struct SpeechSettings {
  // 0 the running screen reader, 1 the eSpeak NG voice, 2 a browser voice.
  std::int32_t output = 0;
  // eSpeak NG words per minute, 80..450.
  std::int32_t rate = 350;
  // Percent, 1..100.
  std::int32_t volume = 80;
  // Percent of the browser voice's normal speed, 50..300.
  std::int32_t browserRate = 150;
  // The chosen browser voice; empty for the automatic choice. At most 4096 bytes.
  std::string voice;
  // Chat messages also go to the braille line.
  bool chatBraille = false;

  bool operator==(const SpeechSettings&) const = default;
};

// A voice the browser offers: its identifier and the name spoken for it, each 1 to 4096 bytes.
struct BrowserVoice {
  std::string id;
  std::string label;

  bool operator==(const BrowserVoice&) const = default;
};

}  // namespace yorl
