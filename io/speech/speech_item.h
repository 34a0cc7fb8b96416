// One text to speak with the language code of its words.
#pragma once

#include <string>

namespace yorl {

struct SpeechItem {
  std::string text;      // UTF-8
  std::string language;  // "en" or "de" for texts the eSpeak NG voice may speak
};

}  // namespace yorl
