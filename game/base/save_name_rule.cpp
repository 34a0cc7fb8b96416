// The rule every stored name follows: at most 192 bytes of complete, valid UTF-8 without control characters.
#include "game/base/save_name_rule.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "core/localized_text.h"
#include "core/utf8.h"

namespace yorl {
namespace {

constexpr std::size_t kSaveNameByteLimit = 192;

enum class Decoded { character, invalid, incomplete };

// Decodes the character at `at` strictly; a sequence that fits so far but is cut off by the end of
// the name is incomplete rather than invalid.
Decoded decodeCharacter(std::string_view text, std::size_t& at, std::uint32_t& character) {
  if (const auto sequence = decodeUtf8(text, at)) {
    character = sequence->codePoint;
    at += sequence->length;
    return Decoded::character;
  }
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || text.size() - at >= length) return Decoded::invalid;
  for (std::size_t index = at + 1; index < text.size(); ++index) {
    if ((static_cast<unsigned char>(text[index]) & 0xC0u) != 0x80u) return Decoded::invalid;
  }
  return Decoded::incomplete;
}

}  // namespace

void validateSaveName(std::string_view name) {
  const auto refuse = [](const char* key, const char* english) {
    throw LocalizedError<std::invalid_argument>(localizedText(key, english, {}));
  };
  if (name.size() > kSaveNameByteLimit)
    refuse("persistence.name.long", "The save name is longer than 192 UTF-8 bytes.");
  std::size_t at = 0;
  while (at < name.size()) {
    std::uint32_t character = 0;
    switch (decodeCharacter(name, at, character)) {
      case Decoded::invalid:
        refuse("persistence.name.utf8", "The save name contains invalid UTF-8 text.");
        break;
      case Decoded::incomplete:
        refuse("persistence.name.utf8_incomplete", "The save name contains incomplete UTF-8 text.");
        break;
      case Decoded::character:
        if (isControlCharacter(character))
          refuse("persistence.name.controls", "The save name contains control characters.");
        break;
    }
  }
}

}  // namespace yorl
