// Joining, converting and measuring the texts the window speaks, and bounding its transcript.
#include "io/speech/speech_text.h"

#include <algorithm>

namespace yorl {

namespace {

// The length of the valid UTF-8 sequence at `position` and its code point; 0 when none starts there.
std::size_t validSequence(std::string_view text, std::size_t position, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(position);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (position + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(position + i);
    if ((next & 0xC0) != 0x80) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  codePoint = value;
  return length;
}

}  // namespace

std::string joinSpeechItems(const std::vector<SpeechItem>& items) {
  std::string joined;
  for (const auto& item : items) {
    if (!joined.empty()) joined += ' ';
    joined += item.text;
  }
  return joined;
}

std::u16string toWideText(std::string_view text) {
  std::u16string wide;
  wide.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    char32_t codePoint = 0;
    const std::size_t length = validSequence(text, position, codePoint);
    if (length == 0) {
      wide += u'\uFFFD';
      ++position;
      continue;
    }
    position += length;
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      wide += static_cast<char16_t>(0xD800 + (codePoint >> 10));
      wide += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
      wide += static_cast<char16_t>(codePoint);
    }
  }
  return wide;
}

std::size_t countUtf8Characters(std::string_view text) {
  std::size_t count = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    char32_t ignored = 0;
    const std::size_t length = validSequence(text, position, ignored);
    position += length == 0 ? 1 : length;
    ++count;
  }
  return count;
}

std::uint64_t speechHoldMs(std::size_t bytes) { return std::max<std::uint64_t>(5000, 250 * static_cast<std::uint64_t>(bytes)); }

std::uint64_t musicDuckMs(std::string_view text) {
  return std::min<std::uint64_t>(700 + 55 * static_cast<std::uint64_t>(countUtf8Characters(text)), 18000);
}

void appendToTranscript(std::string& transcript, std::string_view text) {
  transcript.append(text);
  transcript += '\n';
  if (transcript.size() <= kTranscriptLimit) return;
  const std::size_t lineEnd = transcript.find('\n', kTranscriptCut);
  if (lineEnd == std::string::npos) {
    transcript.clear();
  } else {
    transcript.erase(0, lineEnd + 1);
  }
}

}  // namespace yorl
