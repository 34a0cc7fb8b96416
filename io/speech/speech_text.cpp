// Joining, converting and measuring the texts the window speaks, and bounding its transcript.
#include "io/speech/speech_text.h"

#include <algorithm>

#include "core/utf8.h"

namespace yorl {

std::string_view trimSpeechText(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A non-blank exists at this point, so the second search cannot fail. For " ab " the first is 1
  // and the last 2, giving length 2.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string joinSpeechItems(const std::vector<SpeechItem>& items) {
  std::string joined;
  for (const auto& item : items) {
    if (!joined.empty()) joined += ' ';
    joined += item.text;
  }
  return joined;
}

std::vector<SpeechItem> speechPieces(const std::vector<SpeechItem>& items) {
  std::vector<SpeechItem> pieces;
  for (const SpeechItem& item : items) {
    const std::string_view text = trimSpeechText(item.text);
    // The view points into the caller's item, so the piece takes its own copy.
    if (!text.empty()) pieces.push_back(SpeechItem{std::string(text), item.language});
  }
  return pieces;
}

std::u16string toWideText(std::string_view text) {
  std::u16string wide;
  // Enough for any input: one to three bytes give one UTF-16 unit, four give two, and an invalid
  // byte gives one.
  wide.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const auto sequence = decodeUtf8(text, position);
    if (!sequence) {
      wide += u'\uFFFD';
      // Skipping a single byte lets decoding resume at the next possible start and keeps the loop
      // moving.
      ++position;
      continue;
    }
    position += sequence->length;
    appendUtf16(wide, sequence->codePoint);
  }
  return wide;
}

std::size_t countUtf8Characters(std::string_view text) {
  std::size_t count = 0;
  std::size_t position = 0;
  while (position < text.size()) {
    const auto sequence = decodeUtf8(text, position);
    position += sequence ? sequence->length : 1;
    ++count;
  }
  return count;
}

std::uint64_t speechHoldMs(std::size_t bytes) {
  // The floor holds up to 20 bytes; 40 bytes give 10000. Bytes are counted, so an umlaut weighs
  // double.
  return std::max<std::uint64_t>(5000, 250 * static_cast<std::uint64_t>(bytes));
}

std::uint64_t musicDuckMs(std::string_view text) {
  // 10 characters give 1250 ms; the cap applies from 315 characters, where the sum would be 18025.
  return std::min<std::uint64_t>(700 + 55 * static_cast<std::uint64_t>(countUtf8Characters(text)), 18000);
}

void appendToTranscript(std::string& transcript, std::string_view text) {
  transcript.append(text);
  transcript += '\n';
  if (transcript.size() <= kTranscriptLimit) return;
  // With 50001 bytes and the first break found at 10020, 10021 bytes go and 39980 stay, so
  // trimming is not needed again at every append.
  const std::size_t lineEnd = transcript.find('\n', kTranscriptCut);
  if (lineEnd == std::string::npos) {
    transcript.clear();
  } else {
    transcript.erase(0, lineEnd + 1);
  }
}

}  // namespace yorl
