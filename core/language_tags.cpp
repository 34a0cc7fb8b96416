// Language tags: canonical form and the supported languages they name.
#include "core/localization.h"

namespace yorl {

namespace {

// Tags are brought to lowercase with hyphens, then shortened from the right until a supported
// language is left. A malformed tag becomes an empty string, which the lookups treat as no match,
// and only languageForTag replaces that with English.
constexpr std::size_t kLanguageTagLimit = 64;

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string canonicalLanguageTag(std::string_view tag) {
  if (tag.empty() || tag.size() > kLanguageTagLimit) return {};
  std::string out;
  out.reserve(tag.size());
  for (std::size_t i = 0; i < tag.size(); ++i) {
    const char c = tag[i];
    if (isAsciiLetter(c)) {
      out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    } else if (isAsciiDigit(c)) {
      out.push_back(c);
    } else if (c == '-' || c == '_') {
      // Refuses "-de", "de--at" and "de-", so no part between hyphens is empty.
      const bool afterAlnum = i > 0 && (isAsciiLetter(tag[i - 1]) || isAsciiDigit(tag[i - 1]));
      if (!afterAlnum || i + 1 == tag.size()) return {};
      out.push_back('-');
    } else {
      return {};
    }
  }
  return out;
}

std::string supportedLanguageForTag(std::string_view tag) {
  std::string t = canonicalLanguageTag(tag);
  while (!t.empty()) {
    if (t == "en" || t == "de") return t;
    // "de_AT" arrives as "de-at" and is cut to "de"; "fr-CA" ends at "fr", with no hyphen left,
    // and gives nothing.
    const auto dash = t.rfind('-');
    if (dash == std::string::npos) return {};
    t.resize(dash);
  }
  return {};
}

std::string languageForTag(std::string_view tag) {
  std::string language = supportedLanguageForTag(tag);
  return language.empty() ? std::string("en") : language;
}

// Compares exactly, without canonicalizing: "DE" and "de-at" are refused.
bool isSupportedLanguageCode(std::string_view code) { return code == "en" || code == "de"; }

}  // namespace yorl
