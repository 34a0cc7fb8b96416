// Checking and rendering world text contexts.
#include "content/world_text.h"

#include <stdexcept>

#include "core/localized_message.h"

namespace yorl {

// Takes the text by value and hands it back, so callers can check and store it in one expression.
std::string checkWorldTextContext(std::string context) {
  if (context.empty() || context.size() > 512) {
    throw std::invalid_argument("Invalid world text context");
  }
  for (const char c : context) {
    // Plain ASCII ranges, independent of the locale; every byte of a multi-byte UTF-8 character
    // falls outside them and is refused.
    const bool allowed =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (!allowed) {
      throw std::invalid_argument("Invalid world text context");
    }
  }
  return context;
}

std::string localizeKey(const std::string& key, const Localization& localization) {
  LocalizedMessage message;
  message.key = key;
  return localization.format(message);
}

}  // namespace yorl
