// Text helpers of the window's speech: joining items, wide text, deadlines and the transcript bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/speech/speech_item.h"

namespace yorl {

// The text without the blanks, tabs and line breaks around it.
std::string_view trimSpeechText(std::string_view text);

// The item texts joined with single blanks (a blank only between non-empty parts).
std::string joinSpeechItems(const std::vector<SpeechItem>& items);

// The pieces the voice and the screen readers are handed: each item's text without the blanks around it, and no
// piece of blanks alone. A reader cuts what it gets into sentences, and a text that closes with a blank (as the
// game's texts may) would leave it a last, empty utterance; the texts themselves, and the transcript, keep their
// blanks.
std::vector<SpeechItem> speechPieces(const std::vector<SpeechItem>& items);

// UTF-8 to the UTF-16 text the screen readers take; an invalid byte becomes U+FFFD.
std::u16string toWideText(std::string_view text);

// Characters of UTF-8 text; a byte that starts no valid sequence counts as one.
std::size_t countUtf8Characters(std::string_view text);

// How long a spoken text is expected to take for the idle tick: max(5000, 250 x bytes) ms.
std::uint64_t speechHoldMs(std::size_t bytes);

// How long the music is lowered for a spoken text: min(700 + 55 x characters, 18000) ms.
std::uint64_t musicDuckMs(std::string_view text);

// The transcript keeps at most about 50000 bytes of whole lines.
inline constexpr std::size_t kTranscriptLimit = 50000;
inline constexpr std::size_t kTranscriptCut = 10000;

// Appends the text and "\n"; when the transcript then exceeds the limit, drops everything up to
// and including the first line break at or after byte 10000 (everything when there is none).
void appendToTranscript(std::string& transcript, std::string_view text);

}  // namespace yorl
